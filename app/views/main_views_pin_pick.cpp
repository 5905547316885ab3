// A click on a fixture pin overlay or a test head pin grid picks that pin.
#include "app/base/program_state.h"
#include "app/testers/blocked_pins.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/views/main_views.h"
#include "app/views/test_head_overlays.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The held overlay the search found, so the pick keeps it alive.
std::shared_ptr<qsb::DrawingObject> HeldPinOverlay(qsb::DrawingObject* found) {
  // The searches return a bare pointer, so the owner is found by comparing addresses. An object
  // held neither as an overlay nor in the grid bank gives null.
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  for (const auto* holder : {&held.personalityPins, &held.drilledPins, &held.blockedPins})
    if (holder->get() == found) return *holder;
  for (const auto& grid : gTesterPinGrids().bank)
    if (grid.get() == found) return grid;
  return nullptr;
}

}  // namespace

std::shared_ptr<qsb::DrawingObject> MainViews::FixturePinAt(float x, float y, int32_t& index) {
  // Zeroed first, so every failed search leaves the caller with 0, which is no valid element
  // number.
  index = 0;
  const std::string& tester = Program().tables.currentTesterKey;
  // Pins can be picked only with no tester key set or with this one.
  if (!tester.empty() && tester != "KZ3070|") return nullptr;
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  qsb::DrawingObject* found = nullptr;
  int32_t hit = gfFindFixturePinElement(x, y, held.personalityPins.get(), held.drilledPins.get(),
                                        held.blockedPins.get(), found);
  if (hit <= 0) {
    // The fixture overlays go before the tester grids. The pointer is cleared so that nothing from
    // the first search can pass for a result of the second.
    found = nullptr;
    hit = gfFindBRCGridElement(x, y, gTesterPinGrids().bank[0].get(), gTesterPinGrids().bank[1].get(), found);
  }
  if (hit <= 0 || !found) return nullptr;
  index = hit;
  return HeldPinOverlay(found);
}

bool MainViews::PickFixturePinAt(float x, float y) {
  int32_t index = 0;
  std::shared_ptr<qsb::DrawingObject> found = FixturePinAt(x, y, index);
  if (!found) return false;
  SetCurrentPersonalityPin(std::move(found), index);
  return true;
}

void MainViews::SetCurrentPersonalityPin(std::shared_ptr<qsb::DrawingObject> drawing, int32_t index,
                                         platform::TreeView* tree) {
  if (!tree) return;
  try {
    // Cleared before the checks, so a pick that fails leaves an empty tree and not the previous
    // pin.
    tree->Clear();
    auto product = CurrentProduct();
    // Element numbers run from 1 to ElementCount, both included.
    if (!product || !drawing || index <= 0 || index > drawing->ElementCount()) return;
    std::shared_ptr<qsb::DrawingObject> list = drawing;
    const platform::TreeNode* node =
        gfAddProductPinNode(*tree, nullptr, list, index, drawing->ElementTag(index), *product);
    if (!node) return;
    // The key is copied because the node may be replaced when it is expanded, and its pointer must
    // not be used after that.
    const std::string key = node->Key();
    tree->SetExpanded(key, true);
    // Expanding may have made the children anew: the node is looked up again.
    if (const platform::TreeNode* shown = tree->Find(key); shown && !shown->Children().empty())
      tree->SetExpanded(shown->Children().front()->Key(), true);
    // Comes last, so the arrow moves only when the tree got a node for the pin.
    SetPersonalityPinArrow(drawing.get(), index);
  } catch (...) {
  }
}

void MainViews::SetPersonalityPinArrow(const qsb::DrawingObject* drawing, int32_t index) {
  if (!drawing || index <= 0) return;
  gsSetViewArrow(drawing->XStart(index), drawing->YStart(index), static_cast<int32_t>(qsb::qviSides::qvBoth), true);
}

}  // namespace qx
