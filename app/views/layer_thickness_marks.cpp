// The layer thickness window's commands that reach the main view's markers, the polygon being
// drawn and the view's vertex selection: they live here, above the board views' helpers.
#include "app/base/layer_regions.h"
#include "app/base/main_window_services.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/polygon_edit.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/probes/layer_thickness.h"
#include "app/views/click_record.h"
#include "app/views/cut_down_drawing.h"
#include "boardlib/layers/layer.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"

namespace qx {

bool frmLayerThickness::AddCutDownFromMarkers() {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  qsb::qviSides markSide = qsb::qviSides::qvNone;
  if (!gfGetMarkers(MainView(), "Add Layer Cut Down", x1, y1, x2, y2, markSide) || !cb_) return false;
  const int32_t side = MainViewSide();
  auto layer = gfGetPasteMaskLayer(cb_.get(), side);
  if (!layer) return false;
  gCutDownLayer() = layer;
  gsUnselectLayerRegions(cb_.get());
  const auto area = gfAddLayerRegionRect(layer.get(), x1, y1, x2, y2, "CutDown");
  if (!area) return false;
  gsSelectPolyGonVertices(area.get(), true);
  if (side == 1)
    layer->SetViewTop(true);
  else
    layer->SetViewBottom(true);
  Program().maskLayersOutOfDate = true;
  CurrentSession().SetProjectChanged(true);
  MainWindow().CancelCursor();
  MainWindow().RedrawViewPorts();
  return true;
}

bool frmLayerThickness::AddLineToDrawnPolygon(bool toMark1) {
  const auto polygon = gfCutDownPolygonBeingDrawn();
  if (!polygon) return false;
  if (toMark1)
    gsAddLineToMark(polygon, 1, 0);
  else
    gsAddLineToPolygon(polygon, 0, true);
  MainWindow().RedrawViewPorts();
  return true;
}

void frmLayerThickness::CutDownRowChanged(int32_t grid, int32_t row, bool modifierHeld) {
  if (grid != 1 && grid != 2) return;
  const auto area = gfGetCutdownRegion(cb_.get(), grid, row + 1);
  if (!area) return;
  if (!modifierHeld) {
    // The layer that takes drawn cut-downs is the paste stencil of the row's own side.
    gCutDownLayer() = gfGetPasteMaskLayer(cb_.get(), grid);
    gsUnselectLayerRegions(cb_.get());
  }
  gsSelectPolyGonVertices(area.get(), true);
  MainView().SetSide(grid == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, gfGetPolyGonCenter(area.get(), 1),
                     gfGetPolyGonCenter(area.get(), 2));
}

}  // namespace qx
