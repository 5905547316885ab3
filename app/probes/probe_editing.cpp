#include "app/probes/probe_editing.h"

#include <cmath>
#include <string>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/probe_selection.h"
#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/base/product_markers.h"
#include "app/base/project_trees.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;
using qsb::Fixture;

namespace {

void MarkProjectChangedByEdit() { Program().flags.gbDataChanged = true; }

bool Affected(const Fixture& set, int32_t i, bool all) { return all || gfIsTestPointSelected(set, i); }

bool AskYesNo(const std::string& text, const std::string& title) {
  return platform::MsgBox(text, MsgBoxStyle::YesNo, title) == MsgBoxResult::Yes;
}

// The board's counts recounted and shown again on its nodes of the project tree, its open
// probe lists filled anew.
void RecountBoardProbesInTree(clsMyCircuitBoard& b) {
  b.UpdateProbeCounts(ProjectTree(trees::kCircuitBoard), true);
}

// Every per-board object of the fixture object, in collection order.
template <typename Each>
void ForEachMyCB(Each each) {
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b && b->CB) each(*b);
}

// Moves the board's test points as the move and centre commands do.
void MoveBoardProbes(clsMyCircuitBoard& b, float dx, float dy, bool selectedOnly) {
  if (selectedOnly) {
    b.MoveSelectedTestPointsOnCB(dx, dy);
  } else {
    b.MoveAllTestPointsOnCB(b.movCBTestPoints.get(), dx, dy);
    if (auto alternates = gfGetFixture(b.CB.get(), "ALTF|"))
      b.MoveAllTestPointsOnCB(alternates.get(), dx, dy);
  }
  RecountBoardProbesInTree(b);
}

// Runs one step of a command; a failing step is passed over.
template <typename Step>
void Skipping(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

bool gfPromptTestPointNumber(int32_t index, int32_t& number, Fixture* set) {
  if (!set) return false;
  const int32_t current = set->TPNumber(index);
  const std::string reply =
      platform::InputBox("Enter the new number!", "Edit Test Point", std::to_string(current));
  if (reply.empty()) return false;
  const double value = std::nearbyint(platform::LeadingNumber(reply));  // halves to even
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
    platform::MsgBox("'" + reply + "' is not a valid value!", MsgBoxStyle::OK, "Edit Test Point");
    return false;
  }
  number = static_cast<int32_t>(value);
  if (set->TPIndex(std::to_string(number), qsb::qviListTestPoints::qvLTPByNumber) > 0 &&
      !AskYesNo(std::to_string(number) + " is already assigned. Continue?", kProgramTitle))
    return false;
  set->SetTPNumber(index, number);
  MarkProjectChangedByEdit();
  return true;
}

int32_t gfRotateTestPoints(Fixture* set, int16_t direction, float centerX, float centerY, bool all) {
  int32_t count = 0;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!Affected(*set, i, all)) continue;
    float dx = set->TPX(i) - centerX, dy = set->TPY(i) - centerY;
    gsRotateXY90(dx, dy, direction);
    set->SetTPX(i, centerX + dx);
    set->SetTPY(i, centerY + dy);
    ++count;
  }
  MarkProjectChangedByEdit();
  return count;
}

int32_t gfMirrorTestPoints(Fixture* set, int16_t axis, float centerX, float centerY, bool all) {
  int32_t count = 0;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!Affected(*set, i, all)) continue;
    float dx = set->TPX(i) - centerX, dy = set->TPY(i) - centerY;
    if (axis == 2) dx = -dx;
    if (axis == 1) dy = -dy;
    set->SetTPX(i, centerX + dx);
    set->SetTPY(i, centerY + dy);
    ++count;
  }
  MarkProjectChangedByEdit();
  return count;
}

void gfMoveSelectedTestPoints(Fixture* set, float dX, float dY) {
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!Affected(*set, i, false)) continue;
    set->SetTPX(i, set->TPX(i) + dX);
    set->SetTPY(i, set->TPY(i) + dY);
  }
  MarkProjectChangedByEdit();
}

int32_t gfRotateSelectedTestPoints(Fixture* set, int16_t direction, float centerX, float centerY, bool all) {
  return gfRotateTestPoints(set, direction, centerX, centerY, all);
}

int32_t gfMirrorSelectedTestPoints(Fixture* set, int16_t mirror, float centerX, float centerY, bool all) {
  return gfMirrorTestPoints(set, mirror, centerX, centerY, all);
}

int32_t gfFlipTestPointSides(Fixture* set, bool all) {
  int32_t count = 0;
  for (int32_t i = 1; set && i <= set->TPCount(); ++i) {
    if (!Affected(*set, i, all)) continue;
    const int32_t net = set->TPNetID(i);
    const auto side = set->TPSide(i);
    if (side == qsb::qviSides::qvTop)
      set->SetTPSide(i, qsb::qviSides::qvBottom);
    else if (side == qsb::qviSides::qvBottom)
      set->SetTPSide(i, qsb::qviSides::qvTop);
    if (set->TPNetID(i) == 0 && net != 0) set->SetTPPNetID(i, net);
    ++count;
  }
  MarkProjectChangedByEdit();
  return count;
}

bool gfMainSetOnBottomPads(qsb::CircuitBoard* board) {
  // A board without any set gets an empty main set, which answers False.
  auto set = gfGetFixture(board, kMainFixtureKey);
  if (!set || set->TPCount() == 0) return false;
  auto layer = gfGetSideLayer(board, 2);
  if (!layer) return false;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (layer->FindPad(set->TPX(i), set->TPY(i)) == 0) return false;
    if (i == set->TPCount() || i == 51) return true;
  }
  return false;
}

int32_t gfRotateOrMirrorProbes(int16_t operation, bool selectedOnly) {
  float markX = 0, markY = 0;
  if (!gfGetProductMarker(1, "Set Mark 1 as the rotation point!", markX, markY)) return 0;
  const std::string scope = selectedOnly ? "selected probes" : "all probes";
  std::string question;
  switch (operation) {
    case 0: question = "Rotate " + scope + " clockwise?"; break;
    case 1: question = "Rotate " + scope + " counter-clockwise?"; break;
    case 3: question = "Mirror " + scope + " left to right?"; break;
    case 4: question = "Mirror " + scope + " top to bottom?"; break;
    default: break;
  }
  if (!question.empty() && !AskYesNo(question, kProgramTitle)) return 0;
  MainWindow().SetWaitCursor(true);
  int32_t total = 0;
  ForEachMyCB([&](clsMyCircuitBoard& b) {
    for (const auto& set : *b.CB->Fixtures()) {
      if (!set) continue;
      if (operation == 0 || operation == 1)
        total += gfRotateTestPoints(set.get(), operation, markX, markY, !selectedOnly);
      else if (operation == 3 || operation == 4)
        total += gfMirrorTestPoints(set.get(), operation == 3 ? 2 : 1, markX, markY, !selectedOnly);
      RecountBoardProbesInTree(b);
    }
  });
  MainWindow().SetWaitCursor(false);
  platform::MsgBox("Rotated " + std::to_string(total) + " probes!", MsgBoxStyle::OK, kProgramTitle);
  return total;
}

void gsEditProbes(int16_t operation, bool selectedOnly) {
  const std::string scope = selectedOnly ? "selected probes" : "all probes";
  const char* kTitle = "Edit Probes";
  switch (operation) {
    case 0: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!gfGetBothMarkers("Move Probes", x1, y1, x2, y2)) return;
      if (!AskYesNo("Move " + scope + " on the current fixture from Mark1 to Mark2?", kTitle)) return;
      MainWindow().SetWaitCursor(true);
      ForEachMyCB([&](clsMyCircuitBoard& b) {
        Skipping([&] { MoveBoardProbes(b, x2 - x1, y2 - y1, selectedOnly); });
      });
      break;
    }
    case 3: {
      if (!AskYesNo("Auto Align Probes To Layer?", kTitle)) return;
      MainWindow().SetWaitCursor(true);
      ForEachMyCB([&](clsMyCircuitBoard& b) {
        Skipping([&] {
          auto set = gfGetFixture(b.CB.get(), kMainFixtureKey);
          if (!set || gfMainSetOnBottomPads(b.CB.get())) return;
          if (set->AlignTestPoints())
            RecountBoardProbesInTree(b);
          else
            platform::MsgBox("Could not align probes on " + gfGetCircuitBoardCaption(b.CB.get(), false) + "!",
                             MsgBoxStyle::OK, kProgramTitle);
        });
      });
      break;
    }
    case 5: {
      if (!AskYesNo("Flip " + scope + " on the fixture to the opposite side?", kTitle)) return;
      MainWindow().SetWaitCursor(true);
      int32_t total = 0;
      ForEachMyCB([&](clsMyCircuitBoard& b) {
        for (const auto& set : *b.CB->Fixtures()) {
          if (!set || !gfIsTestPointSetInEditScope(set.get())) continue;
          Skipping([&] {
            total += gfFlipTestPointSides(set.get(), !selectedOnly);
            RecountBoardProbesInTree(b);
          });
        }
      });
      platform::MsgBox("Changed sides of " + std::to_string(total) + " probes.", MsgBoxStyle::OK,
                       kProgramTitle);
      break;
    }
    case 7: {
      if (!AskYesNo("Center " + scope + " on the circuit board?", kTitle)) return;
      MainWindow().SetWaitCursor(true);
      ForEachMyCB([&](clsMyCircuitBoard& b) {
        Skipping([&] {
          float cx = 0, cy = 0, bx = 0, by = 0;
          b.GetTestPointsCenter(cx, cy, selectedOnly);
          b.GetOuterTraceLayersCenter(bx, by);
          MoveBoardProbes(b, bx - cx, by - cy, selectedOnly);
        });
      });
      break;
    }
    default: return;
  }
  MainWindow().SetWaitCursor(false);
}

int32_t gfPasteProbesToBoard(qsb::CircuitBoard* source, qsb::CircuitBoard* target, int16_t rotation,
                             float sourceX, float sourceY, float targetX, float targetY,
                             int32_t numberOffset) {
  if (!target) return 0;
  auto fromCB = gfGetMyCB(source);
  auto toCB = gfGetMyCB(target);
  if (fromCB) fromCB->InitUndoPasteProbes();
  if (toCB) toCB->InitUndoPasteProbes();
  auto from = gfGetFixture(source, kMainFixtureKey);
  auto to = gfGetFixture(target, kMainFixtureKey);
  if (!from || !to || !toCB) return 0;
  int32_t count = 0;
  // The paste deselects each source, so the selection is read first.
  std::vector<int32_t> selected;
  for (int32_t i = 1; i <= from->TPCount(); ++i)
    if (gfIsTestPointSelected(*from, i)) selected.push_back(from->TPID(i));
  for (int32_t id : selected) {
    const int32_t i = from->TPIndex(std::to_string(id), qsb::qviListTestPoints::qvLTPByID);
    if (i <= 0) continue;
    float dx = from->TPX(i) - sourceX, dy = from->TPY(i) - sourceY;
    if (rotation == 90) {
      const float t = dx;
      dx = -dy;
      dy = t;
    } else if (rotation == 180) {
      dx = -dx;
      dy = -dy;
    } else if (rotation == 270) {
      const float t = dx;
      dx = dy;
      dy = -t;
    }
    const float x = targetX + dx, y = targetY + dy;
    if (to->FindTestPoint(x, y, from->TPSide(i)) != 0) continue;
    const int32_t added =
        toCB->PasteTestPoint(*from, *to, i, x, y, static_cast<int32_t>(from->TPSide(i)), numberOffset);
    if (added <= 0) continue;
    if (fromCB) fromCB->AddUndoPasteProbe(i, false);
    toCB->AddUndoPasteProbe(added, true);
    ++count;
  }
  if (count > 0) RecountBoardProbesInTree(*toCB);
  return count;
}

}  // namespace qx
