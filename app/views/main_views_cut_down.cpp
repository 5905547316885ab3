// Cut-down areas drawn in the board view on the layer the cut-down command chose (the paste
// stencil of the side shown): cursor mode 63's box and mode 67's polygon, each the only area
// selected.
#include "app/base/layer_regions.h"
#include "app/base/program_state.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/bead_edit.h"
#include "app/views/cut_down_drawing.h"
#include "app/views/main_views_calls.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"

namespace qx {

namespace {

// Side 1 is the top and any other value the bottom. The layer is only switched on for that side;
// its visibility on the other is not touched.
void ShowCutDownLayerOnSide(qsb::Layer& layer, int32_t side) {
  if (side == 1)
    layer.SetViewTop(true);
  else
    layer.SetViewBottom(true);
}

}  // namespace

// Returns the current polygon only if it is still open and is itself one of the cut-down layer's
// regions, so an open polygon drawn for another purpose is never mistaken for a cut-down.
std::shared_ptr<qsb::GCPolyGon> gfCutDownPolygonBeingDrawn() {
  auto polygon = gfCurrentPolygon();
  const auto layer = gCutDownLayer().lock();
  if (!polygon || polygon->Closed() || !layer || !layer->Regions()) return nullptr;
  for (const auto& region : *layer->Regions())
    if (region == polygon) return polygon;
  return nullptr;
}

std::shared_ptr<qsb::GCPolyGon> gfStartCutDownPolygon(qsb::CircuitBoard* board, int32_t side, float x1, float y1,
                                                      float x2, float y2) {
  const auto layer = gCutDownLayer().lock();
  if (!layer) return nullptr;
  // Done after the layer check, so a missing layer leaves the selection alone.
  gsUnselectLayerRegions(board);
  auto region = gfAddOpenLayerRegion(layer.get(), "CutDown");
  if (!region) return nullptr;
  gsStartPolyGonLine(region.get(), x1, y1, x2, y2);
  // Making the region current is what lets gfCutDownPolygonBeingDrawn find it on later clicks.
  gsSetCurrentPolygon(region);
  ShowCutDownLayerOnSide(*layer, side);
  return region;
}

bool gfEndCutDownPolygon() {
  const auto polygon = gfCutDownPolygonBeingDrawn();
  if (!polygon) return false;
  // Cleared for both outcomes; the local pointer keeps the polygon alive until it is closed or
  // removed.
  gsSetCurrentPolygon(nullptr);
  if (polygon->VertexCount() >= 3) {
    polygon->SetClosed(true);
    return true;
  }
  if (const auto layer = gCutDownLayer().lock(); layer && layer->Regions())
    layer->Regions()->Remove(polygon->Key());
  return false;
}

void gsSelectCutDownMaskLayer() {
  // The cast is unchecked: beadDesign must hold a clsBeadEdit or be null.
  const auto design = std::static_pointer_cast<clsBeadEdit>(Program().beadDesign);
  const auto layer = gCutDownLayer().lock();
  if (design && layer) design->SetSelectedMaskLayer(layer);
}

void MainViewsCalls::DrawCutDownRegion(qsb::CircuitBoard* board, int32_t side, float x1, float y1, float x2,
                                       float y2) {
  const auto layer = gCutDownLayer().lock();
  if (!layer) return;
  gsUnselectLayerRegions(board);
  // Unlike the polygon, the box is complete at once and never becomes the current polygon.
  const auto region = gfAddLayerRegionRect(layer.get(), x1, y1, x2, y2, "CutDown");
  if (!region) return;
  gsSelectPolyGonVertices(region.get(), true);
  ShowCutDownLayerOnSide(*layer, side);
}

}  // namespace qx
