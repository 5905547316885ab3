// Moving the main view to a net.
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/views/view_helpers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/views/quorvex.h"

namespace qx {

bool gfLocateNetInView(qsb::Quorvex& view, qsb::CircuitBoard* board, qsb::Net* net) {
  if (!board || !net) return false;
  const int32_t shown = view.Side() == qsb::qviSides::qvBottom ? 2 : 1;
  for (int32_t side : {shown, 3 - shown}) {
    auto layer = gfGetSideLayer(board, side);
    if (!layer) continue;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      if (layer->PadNetID(i) != net->ID()) continue;
      const float x = layer->PadX(i), y = layer->PadY(i);
      view.SetSide(static_cast<qsb::qviSides>(side), x, y);
      MainWindow().CenterViewPorts(x, y, side);
      return true;
    }
  }
  return false;
}

}  // namespace qx
