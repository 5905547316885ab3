// Moving the main view to a net.
#include <memory>

#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

std::shared_ptr<qsb::CircuitBoard> HeldBoard(qsb::CircuitBoard* board) {
  for (const auto& product : CurrentSession().System().Products())
    if (product)
      for (const auto& held : product->CircuitBoards())
        if (held.get() == board) return held;
  return nullptr;
}

}  // namespace

bool gfLocateNetInView(qsb::Quorvex& view, qsb::CircuitBoard* board, qsb::Net* net) {
  if (!board || !net) return false;
  const int32_t shown = view.Side() == qsb::qviSides::qvBottom ? 2 : 1;
  MainViews* views = gfMainViews();
  auto held = HeldBoard(board);
  // The side shown first; a net with no pad there is looked for on the other side.
  for (int32_t side : {shown, 3 - shown}) {
    auto layer = gfGetSideLayer(board, side);
    float x = 0, y = 0;
    // Each call finds the net's next pad on the layer; after its last pad the first again.
    if (!layer || (!layer->LocateNet(net->Name(), x, y) && !layer->LocateNet(net->Name(), x, y))) continue;
    if (views && held) {
      // The main window is clicked there: the pad's net current, the view turned to the pad.
      bool changed = false;
      views->LeftMouseClickNoCursor(&view, held, x, y, side, false, false, false, 0, changed);
    } else {
      view.SetSide(static_cast<qsb::qviSides>(side), x, y);
      MainWindow().CenterViewPorts(x, y, side);
    }
    return true;
  }
  return false;
}

}  // namespace qx
