// The board views' calls into the Edit Layer window: the layer button's menu, opening the window
// on a layer, and the selections of cursor modes 42, 78 and 43.
#include <memory>

#include "app/views/layer_edit_form.h"
#include "app/views/main_views_calls.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

int32_t MainViewsCalls::RunLayerMenu() {
  MenuChoices().gLayerMenuChoice = -1;
  if (!MenuForm().Popup("LayerMenu")) return -1;
  return MenuChoices().gLayerMenuChoice;
}

void MainViewsCalls::ShowLayerWindow(qsb::Layer* layer, qsb::CircuitBoard* board) {
  if (!layer || !board) return;
  std::shared_ptr<qsb::CircuitBoard> heldBoard;
  try {
    heldBoard = board->shared_from_this();
  } catch (const std::bad_weak_ptr&) {
    return;  // a board nothing holds is not edited
  }
  std::shared_ptr<qsb::Layer> heldLayer;
  if (board->Layers())
    for (const auto& each : *board->Layers())
      if (each.get() == layer) heldLayer = each;
  if (!heldLayer) return;
  gfrmLayer().SetLayer(heldLayer, heldBoard);
  ShowForm("frmLayer");
}

void MainViewsCalls::SetInsideSelectedArea(float x1, float y1, float x2, float y2, int32_t shift) {
  gfrmLayer().SetInsideSelectedArea(x1, y1, x2, y2, shift);
}

void MainViewsCalls::SetOutsideSelectedArea(float x1, float y1, float x2, float y2) {
  gfrmLayer().SetOutsideSelectedArea(x1, y1, x2, y2);
}

void MainViewsCalls::SetSelectOnMouseClick(float x, float y) { gfrmLayer().SetSelectOnMouseClick(x, y); }

}  // namespace qx
