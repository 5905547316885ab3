// Cursor mode 63's release: the box becomes a cut-down area of the layer the cut-down command
// chose (the paste stencil of the side shown), the only area selected.
#include "app/base/layer_regions.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/views/main_views_calls.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

void MainViewsCalls::DrawCutDownRegion(qsb::CircuitBoard* board, int32_t side, float x1, float y1, float x2,
                                       float y2) {
  const auto layer = gCutDownLayer().lock();
  if (!layer) return;
  gsUnselectLayerRegions(board);
  const auto region = gfAddLayerRegionRect(layer.get(), x1, y1, x2, y2, "CutDown");
  if (!region) return;
  gsSelectPolyGonVertices(region.get(), true);
  if (side == 1)
    layer->SetViewTop(true);
  else
    layer->SetViewBottom(true);
}

}  // namespace qx
