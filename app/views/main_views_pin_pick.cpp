// A click on a fixture pin overlay or a test head pin grid picks that pin.
#include "app/base/program_state.h"
#include "app/testers/blocked_pins.h"
#include "app/views/main_views.h"
#include "app/views/test_head_overlays.h"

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

void MainViews::SetCurrentPersonalityPin(std::shared_ptr<qsb::DrawingObject> drawing, int32_t index) {
  currentPinDrawing_ = std::move(drawing);
  currentPinIndex_ = currentPinDrawing_ ? index : 0;
}

}  // namespace qx
