// The right click's menus of the design panels: the plates panel's cutouts, plate outline, parts
// and edit menu, and the bead panel's keep-out and cut-down region vertices and lines.
#include <memory>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plates.h"
#include "app/fixture/polygon_edit.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_cutdowns.h"
#include "app/model/board_keepout_ops.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"

namespace qx {

namespace {

constexpr int32_t kPolygonShape = 17;

// The vertex menu on a selected vertex other than the first, else the line menu on an edge at the
// point. True when one showed.
bool VertexOrLineMenu(const std::shared_ptr<qsb::GCPolyGon>& polygon, float x, float y, int32_t vertexMode) {
  if (!polygon) return false;
  const int32_t vertex = gfFindPolyGonVertex(polygon.get(), x, y);
  if (vertex > 1 && polygon->VertexSelect(vertex)) {
    RunVertexMenu(true, polygon, vertex, vertexMode);
    return true;
  }
  float lineX = 0, lineY = 0;
  const int32_t line = gfFindPolyGonLine(polygon.get(), x, y, lineX, lineY);
  if (line < 1) return false;
  RunEditLineMenu(polygon, line, lineX, lineY);
  return true;
}

}  // namespace

qsb::Part* MainViews::PartAtXYInView(qsb::Quorvex& view, float x, float y) {
  auto board = CurrentCB();
  if (!board || !board->InView()->Visible(view.Key())) return nullptr;
  const int32_t side = gLastClickSide != 0 ? gLastClickSide : static_cast<int32_t>(view.Side());
  return board->Parts()->Find(x, y, static_cast<qsb::qviSides>(side)).get();
}

// A polygon's vertex or line menu may have changed what the overviews show.
void MainViews::RedrawThumbNails() {
  ThumbNail1().Redraw();
  ThumbNail2().Redraw();
}

bool MainViews::PlatesRightClick(qsb::Quorvex& view, float x, float y) {
  auto plate = gfCurrentPlate();
  if (!plate) return false;
  // The part under the point, else the plates editor's edit menu.
  auto partOrEditMenu = [&] {
    if (qsb::Part* part = PartAtXYInView(view, x, y))
      calls_->RunPartMenu(part);
    else
      calls_->RunPlatesEditMenu();
    return true;
  };
  std::shared_ptr<qsb::GCClosedShape> shape;
  auto cutout = gfFindCutoutAtXY(x, y, plate.get(), &shape);
  if (!cutout) {
    if (plate->pfHasOutline() && VertexOrLineMenu(plate->SharedOutline(), x, y, 3)) {
      RedrawThumbNails();
      return true;
    }
    return partOrEditMenu();
  }
  if (!shape || shape->ShapeType() != kPolygonShape) return partOrEditMenu();
  auto polygon = shape->PolyGon("", "", "");
  float hx = 0, hy = 0;
  int32_t handle = 0;
  if (cutout->FindShapeHighlight(qsb::qviSides::qvAny, x, y, hx, hy, handle) && handle > 0) {
    RunVertexMenu(true, polygon, handle, 0);
    RedrawThumbNails();
    return true;
  }
  float lineX = 0, lineY = 0;
  const int32_t line = polygon ? gfFindPolyGonLine(polygon.get(), x, y, lineX, lineY) : 0;
  if (line >= 1) {
    RunEditLineMenu(polygon, line, lineX, lineY);
    RedrawThumbNails();
    return true;
  }
  calls_->RunPlatesEditMenu();
  return true;
}

bool MainViews::BeadRightClick(qsb::Quorvex& view, float x, float y) {
  auto board = CurrentCB();
  if (!board) return false;
  const int32_t side = static_cast<int32_t>(view.Side());
  std::shared_ptr<qsb::GCPolyGon> polygon;
  if (auto keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOBeads))) {
    polygon = keepOut->SharedOutline();
  } else if (auto layer = gfGetPasteMaskLayer(board.get(), side); layer && layer->Visible(view.Side())) {
    polygon = gfGetRegionAtXY(layer.get(), x, y, "Cutdown");
  }
  return VertexOrLineMenu(polygon, x, y, 3);
}

bool MainViews::DesignViewRightClick(qsb::Quorvex& view, float x, float y) {
  switch (Program().window.designViewMode) {
    case 2: return PlatesRightClick(view, x, y);
    case 3: return BeadRightClick(view, x, y);
    default: return false;
  }
}

}  // namespace qx
