/*
 * Finds layers and net points on a board by side; gfLocateNetOnSide keeps no state itself, so the
 * step from pad to pad rests with the layer's LocateNet.
 */
#include "app/model/layer_lookups.h"

#include "app/base/model_lookups.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

bool gfLocateNetOnSide(qsb::CircuitBoard* board, const std::string& net, int32_t side, float& x, float& y) {
  if (!board) return false;
  const auto layer = side == 1 ? gfGetTopLayer(board) : gfGetBottomLayer(board);
  if (!layer) return false;
  return layer->LocateNet(net, x, y);
}

std::shared_ptr<qsb::Layer> gfGetVisiblePadLayer(qsb::CircuitBoard* board, int32_t side) {
  if (!board || !board->Layers()) return nullptr;
  for (const auto& layer : *board->Layers()) {
    // Collection order decides between several visible pad layers, so a solder mask listed before
    // the trace layer is the one returned.
    if (!layer || !layer->Visible(static_cast<qsb::qviSides>(side))) continue;
    const auto type = layer->LayerType();
    if (type == qsb::qviLayerTypes::qvLTTrace || type == qsb::qviLayerTypes::qvLTSolderMask ||
        type == qsb::qviLayerTypes::qvLTPasteMask)
      return layer;
  }
  return nullptr;
}

}  // namespace qx
