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
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  for (const auto* holder : {&held.personalityPins, &held.drilledPins, &held.blockedPins})
    if (holder->get() == found) return *holder;
  for (const auto& grid : gTesterPinGrids().bank)
    if (grid.get() == found) return grid;
  return nullptr;
}

}  // namespace

bool MainViews::PickFixturePinAt(float x, float y) {
  const std::string& tester = Program().tables.currentTesterKey;
  if (!tester.empty() && tester != "KZ3070|") return false;
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  qsb::DrawingObject* found = nullptr;
  int32_t index = gfFindFixturePinElement(x, y, held.personalityPins.get(), held.drilledPins.get(),
                                          held.blockedPins.get(), found);
  if (index <= 0) {
    found = nullptr;
    index = gfFindBRCGridElement(x, y, gTesterPinGrids().bank[0].get(), gTesterPinGrids().bank[1].get(), found);
  }
  if (index <= 0 || !found) return false;
  SetCurrentPersonalityPin(HeldPinOverlay(found), index);
  return true;
}

void MainViews::SetCurrentPersonalityPin(std::shared_ptr<qsb::DrawingObject> drawing, int32_t index,
                                         platform::TreeView* tree) {
  currentPinDrawing_ = std::move(drawing);
  currentPinIndex_ = currentPinDrawing_ ? index : 0;
  if (!tree) return;
  try {
    tree->Clear();
    auto product = CurrentProduct();
    if (!product || !currentPinDrawing_ || index <= 0 || index > currentPinDrawing_->ElementCount()) return;
    std::shared_ptr<qsb::DrawingObject> list = currentPinDrawing_;
    const platform::TreeNode* node =
        gfAddProductPinNode(*tree, nullptr, list, index, currentPinDrawing_->ElementTag(index), *product);
    if (!node) return;
    const std::string key = node->Key();
    tree->SetExpanded(key, true);
    // Expanding may have made the children anew: the node is looked up again.
    if (const platform::TreeNode* shown = tree->Find(key); shown && !shown->Children().empty())
      tree->SetExpanded(shown->Children().front()->Key(), true);
    SetPersonalityPinArrow(currentPinDrawing_.get(), index);
  } catch (...) {
  }
}

void MainViews::SetPersonalityPinArrow(const qsb::DrawingObject* drawing, int32_t index) {
  if (!drawing || index <= 0) return;
  gsSetViewArrow(drawing->XStart(index), drawing->YStart(index), static_cast<int32_t>(qsb::qviSides::qvBoth), true);
}

}  // namespace qx
