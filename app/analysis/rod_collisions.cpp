// Pressure-rod collision checks of the revision compare.
#include "app/analysis/rod_collisions.h"

#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/hold_down_defs.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr int32_t kRodElementID = -4;
}  // namespace

// Replaces the records of an earlier run. A rod of plate P over part U7 gives "2|P|U7|" followed
// by its X and Y.
void gsFindRodCollisions(qsb::Product& product1, qsb::CircuitBoard& board2) {
  std::vector<std::string>& records = gCompareState().RodCollisions;
  // Record 0 is an empty placeholder, so collisions start at 1 and a size of 1 means none were
  // found.
  records.assign(1, std::string());
  const float allowance = gfRodToPartAllowance();
  for (const auto& plate : product1.Plates()) {
    if (!plate) continue;
    auto rods = gfGetPlateRodsObject(plate.get());
    if (!rods) continue;
    // Element numbers run from 1 up to and including ElementCount.
    for (int32_t i = 1; i <= rods->ElementCount(); ++i) {
      if (rods->ElementID(i) != kRodElementID) continue;
      const float x = rods->XStart(i), y = rods->YStart(i);
      // One search per rod, so a rod adds at most one record.
      auto part = board2.Parts()->FindBody(x, y, qsb::qviSides::qvTop, allowance);
      if (!part) continue;
      // The position is written with "." whatever the locale.
      records.push_back("2|" + plate->Name() + "|" + part->Name() + "|" + platform::FormatSingle(x) + "|" +
                        platform::FormatSingle(y));
    }
  }
}

// The rods come from the session's current product, so that product must be current before the
// call. Only its pressure plate is read, whereas gsFindRodCollisions walks all plates of the
// product it is given.
void gsAddCollisionNodes(platform::TreeView& tree, const platform::TreeNode& parent,
                         qsb::CircuitBoard& board) {
  auto product = CurrentSession().CurrentProduct();
  auto plate = product ? gfGetPressurePlate(product.get()) : nullptr;
  auto rods = plate ? gfGetPlateRodsObject(plate.get()) : nullptr;
  if (!rods) return;
  const float allowance = gfRodToPartAllowance();
  for (int32_t i = 1; i <= rods->ElementCount(); ++i) {
    if (rods->ElementID(i) != kRodElementID) continue;
    auto part = board.Parts()->Find(rods->XStart(i), rods->YStart(i), qsb::qviSides::qvTop, allowance);
    // The node carries the rod's element number in this plate's rods object, not a position in
    // RodCollisions.
    if (part) gfAddCompareItemNode(i, tree, parent, "Collision: " + part->Name());
  }
}

}  // namespace qx
