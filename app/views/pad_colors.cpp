#include "app/views/pad_colors.h"

#include <memory>

#include "app/analysis/dft_analysis.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"

namespace qx {

namespace {

constexpr int32_t kProbedPadColor = 65280;  // green

template <typename Each>
void ForEachOuterLayer(qsb::Product* product, Each each) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    for (const std::shared_ptr<qsb::Layer>& layer : {gfGetTopLayer(board.get()), gfGetBottomLayer(board.get())})
      if (layer) each(*board, *layer, layer == gfGetTopLayer(board.get()));
  }
}

}  // namespace

void gsColorPadsByAccess(qsb::Product* product, bool clear) {
  ForEachOuterLayer(product, [clear](qsb::CircuitBoard&, qsb::Layer& layer, bool) { gsColorLayerPadsByAccess(layer, clear); });
}

void gsColorProbedPads(qsb::Product* product, bool clear) {
  ForEachOuterLayer(product, [clear](qsb::CircuitBoard& board, qsb::Layer& layer, bool top) {
    if (clear) {
      for (int32_t pad = 1; pad <= layer.PadCount(); ++pad) layer.SetPadColor(pad, 0);
      return;
    }
    auto my = gfGetMyCB(&board);
    qsb::Fixture* set = my ? my->movCBTestPoints.get() : nullptr;
    if (!set) return;
    // A test point on the top takes the top layer's pad; any other side (both too) the bottom's.
    for (int32_t tp = 1; tp <= set->TPCount(); ++tp) {
      if ((set->TPSide(tp) == qsb::qviSides::qvTop) != top) continue;
      const int32_t pad = layer.FindPad(set->TPX(tp), set->TPY(tp));
      if (pad > 0) layer.SetPadColor(pad, kProbedPadColor);
    }
  });
}

}  // namespace qx
