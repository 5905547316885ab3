/*
 * Finds drill tables by scanning the board's collection for a hole type, name or layer span, and
 * adds, moves or deletes tooling holes in them. Functions that add a hole look for a table first
 * and make one only when the search fails, through one helper that sets the key, name, span and
 * hole type. Holes are located with FindDrillPoint, whose result counts as a hit only above 0.
 */
#include "app/model/board_drills.h"

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// `base`, else base + 2, 3, ... : the first key no table of the collection holds.
std::string FreeDrillTableKey(const qsb::DrillCollection& drills, const std::string& base) {
  // With "Main" and "Main2" taken, the loop tries n = 2, then n = 3, and returns "Main3". The
  // number is put on the base each time, not on the last key tried.
  std::string key = base;
  for (int32_t n = 2; drills.Item(key); ++n) key = base + std::to_string(n);
  return key;
}

// A table of the name from "Top" to "Bottom", every point shown, keyed by the first free key of
// the name. `keyedById`: keyed by its ID, as a table added without a key is, unless that text
// already names another table (which would leave the new one out of the board).
std::shared_ptr<qsb::Drill> AddNamedDrillTable(qsb::CircuitBoard& board, const std::string& name,
                                               qsb::qviGCHoleType type, bool keyedById = false) {
  auto drills = board.DrillCollection();
  if (!drills) return nullptr;
  std::shared_ptr<qsb::Drill> drill;
  if (keyedById) {
    drill = drills->Add("2");
    // Looking the new table up by its own key shows whether the collection really leads to it. If
    // another table answers, the pointer is dropped and the add below runs with a free key
    // instead.
    if (drill && drills->Item(drill->Key()) != drill) drill = nullptr;
  }
  if (!drill) drill = drills->Add({}, FreeDrillTableKey(*drills, name));
  drill->SetName(name);
  drill->SetFromLayer("Top");
  drill->SetToLayer("Bottom");
  drill->SetHoleType(type);
  drill->SetView(qsb::qviDrillView::qvDrillViewAll);
  return drill;
}

}  // namespace

std::shared_ptr<qsb::Drill> gfGetToolingDrill(qsb::CircuitBoard* board) {
  if (!board || !board->DrillCollection()) return nullptr;
  // There is no early exit: each match overwrites the one before, so the latest tooling table in
  // the collection is the one that holes are counted in, moved from and deleted from.
  std::shared_ptr<qsb::Drill> last;
  for (const auto& drill : *board->DrillCollection())
    if (drill && drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) last = drill;
  return last;
}

std::shared_ptr<qsb::Drill> gfAddToolingDrill(qsb::CircuitBoard* board) {
  return board ? AddNamedDrillTable(*board, "Tooling", qsb::qviGCHoleType::qvHTTooling) : nullptr;
}

std::shared_ptr<qsb::Drill> gfGetOrAddToolingDrill(qsb::CircuitBoard* board) {
  auto drill = gfGetToolingDrill(board);
  // A null board also gives a null drill, so it has to be caught here, before the next line
  // dereferences it.
  if (drill || !board) return drill;
  return AddNamedDrillTable(*board, "Tooling", qsb::qviGCHoleType::qvHTTooling, true);
}

std::shared_ptr<qsb::Drill> gfGetMainElectricalDrill(qsb::CircuitBoard* board) {
  if (!board || !board->DrillCollection()) return nullptr;
  for (const auto& drill : *board->DrillCollection())
    if (drill && drill->HoleType() == qsb::qviGCHoleType::qvHTElectrical &&
        platform::ContainsNoCase(drill->Name(), "Main"))
      return drill;
  return nullptr;
}

int32_t gfToolingHoleCount(qsb::CircuitBoard* board) {
  auto drill = gfGetToolingDrill(board);
  return drill ? drill->DrillCount() : 0;
}

std::string gfHoleTypeName(int32_t holeType) {
  // Value 2 has no case of its own and shares the default with unknown numbers, so an unexpected
  // type reads as electrical and not as empty text.
  switch (holeType) {
    case 1:
      return "Mechanical";
    case 3:
      return "Tooling";
    default:
      return "Electrical";
  }
}

std::shared_ptr<qsb::Drill> gfGetThroughHoleDrill(qsb::CircuitBoard* board) {
  if (!board || !board->DrillCollection()) return nullptr;
  for (const auto& drill : *board->DrillCollection()) {
    // A tooling table runs from "Top" to "Bottom" too, but is never where tooling holes go back to.
    if (!drill || drill->HoleType() == qsb::qviGCHoleType::qvHTTooling) continue;
    const std::string& from = drill->FromLayer();
    const std::string& to = drill->ToLayer();
    // New tables made in AddNamedDrillTable get exactly these spellings, so a "Main" table made
    // for one returned hole is found again for the next. Changing the text in one place only would
    // break that.
    if ((from == "Top" && to == "Bottom") || (from == "Bottom" && to == "Top")) return drill;
  }
  return nullptr;
}

void gsAddToolingHole(qsb::CircuitBoard* board, float x, float y, float diameter) {
  auto drill = gfGetToolingDrill(board);
  if (!drill) drill = gfAddToolingDrill(board);
  if (drill) drill->DrillAdd(x, y, diameter, false, 0);
}

void gsAddToolingHoleAtXY(qsb::CircuitBoard* board, float x, float y, bool exact, float diameter) {
  if (!board || !board->DrillCollection()) return;
  // A diameter of 0 doubles as the sign that no hole was found; it is tested after the loop.
  float foundDiameter = 0, foundX = 0, foundY = 0;
  std::shared_ptr<qsb::Drill> tooling;
  for (const auto& drill : *board->DrillCollection()) {
    if (!drill) continue;
    const auto type = drill->HoleType();
    if (type == qsb::qviGCHoleType::qvHTElectrical || type == qsb::qviGCHoleType::qvHTMechanical) {
      const int32_t index = drill->FindDrillPoint(x, y);
      if (index > 0) {
        // The new hole takes the stored centre and size of the hole that was hit, not the point
        // passed in. The scan goes on after a hit, because the tooling table may still follow.
        foundDiameter = drill->DrillDiameter(index);
        foundX = drill->DrillX(index);
        foundY = drill->DrillY(index);
      }
    } else if (type == qsb::qviGCHoleType::qvHTTooling) {
      tooling = drill;
    }
  }
  // With `exact` the caller's values replace any hit, and the scan then serves only to find the
  // tooling table.
  if (exact) {
    foundDiameter = diameter;
    foundX = x;
    foundY = y;
  }
  // Tested before a table is made, so a miss does not leave an empty tooling table on the board.
  if (foundDiameter <= 0) return;
  if (!tooling) tooling = gfAddToolingDrill(board);
  if (tooling) tooling->DrillAdd(foundX, foundY, foundDiameter, false, 0);
}

void gsToolingHoleToThroughHole(qsb::CircuitBoard* board, float x, float y) {
  auto tooling = gfGetToolingDrill(board);
  if (!tooling) return;
  const int32_t index = tooling->FindDrillPoint(x, y);
  if (index <= 0) return;
  // Size and position are read before the deletion, because afterwards the index no longer stands
  // for this hole.
  const float diameter = tooling->DrillDiameter(index);
  const float holeX = tooling->DrillX(index);
  const float holeY = tooling->DrillY(index);
  tooling->DrillDelete(index);
  if (diameter <= 0) return;
  auto through = gfGetThroughHoleDrill(board);
  // The board is known to be non-null here, since a tooling table was found on it. The new table
  // is electrical, so gfGetThroughHoleDrill does not skip it as tooling, and
  // gfGetMainElectricalDrill can find it by its name.
  if (!through) through = AddNamedDrillTable(*board, "Main", qsb::qviGCHoleType::qvHTElectrical);
  if (through) through->DrillAdd(holeX, holeY, diameter, false, 0);
}

bool gfDeleteToolingHoleAtXY(qsb::CircuitBoard* board, float x, float y) {
  auto tooling = gfGetToolingDrill(board);
  if (!tooling) return false;
  const int32_t index = tooling->FindDrillPoint(x, y);
  if (index <= 0) return false;
  tooling->DrillDelete(index);
  return true;
}

}  // namespace qx
