/*
 * Colours pads on the outer layers of a product's boards, either by access kind or by the test
 * points that land on them. Access colouring hands whole layers to a per-layer call, while
 * probed-pad colouring walks a fixture's test points and looks up the pad at each position.
 * Clearing the probed colours goes through the access clearing, so it covers whole outer layers
 * and not just the green pads.
 */
#include "app/views/pad_colors.h"

#include <memory>

#include "app/analysis/dft_analysis.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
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
      if (layer) each(*layer);
  }
}

}  // namespace

void gsColorPadsByAccess(qsb::Product* product, bool clear) {
  ForEachOuterLayer(product, [clear](qsb::Layer& layer) { gsColorLayerPadsByAccess(layer, clear); });
}

void psColorTestPointPads(qsb::CircuitBoard* board, qsb::Fixture* testPointSet, int32_t colour) {
  if (!board || !testPointSet) return;
  const std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board), bottom = gfGetBottomLayer(board);
  // Test points are numbered from 1 to TPCount inclusive.
  for (int32_t tp = 1; tp <= testPointSet->TPCount(); ++tp) {
    // A test point on the top takes the top layer's pad; any other side (both too) the bottom's.
    qsb::Layer* layer = (testPointSet->TPSide(tp) == qsb::qviSides::qvTop ? top : bottom).get();
    if (!layer) continue;
    const int32_t pad = layer->FindPad(testPointSet->TPX(tp), testPointSet->TPY(tp));
    // Pad numbers start at 1; a lower result means no pad lies at the test point, which is then
    // passed over.
    if (pad >= 1) layer->SetPadColor(pad, colour);
  }
}

void gsColorProbedPads(qsb::Product* product, bool clear) {
  if (clear) {
    gsColorPadsByAccess(product, true);
    return;
  }
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    // The board's main set, made when the board has none.
    const std::shared_ptr<qsb::Fixture> set = gfGetFixture(board.get(), kMainFixtureKey);
    // Nothing is cleared first, so pads without a test point keep the colour they had.
    psColorTestPointPads(board.get(), set.get(), kProbedPadColor);
  }
}

}  // namespace qx
