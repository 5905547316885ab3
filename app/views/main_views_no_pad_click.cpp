// A plain left click that found no pad: what it selects depends on the design panel shown (a
// cutout of the current plate, a bead keep-out or cut-down region, a probes keep-out) and, on the
// other panels, a Ctrl or Ctrl+Shift click on an edge of the board outline being edited sets a
// marker there.
#include <memory>

#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_cutdowns.h"
#include "app/model/board_keepout_ops.h"
#include "app/views/main_views.h"
#include "app/views/plates_page.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

constexpr int32_t kNoPadPolygonShape = 17;
constexpr int32_t kAnySide = 4;

}  // namespace

// Ctrl (2) marks the point with marker 1, Ctrl+Shift (3) with marker 2, on both sides.
void MainViews::MarkOutlineEdgePoint(float x, float y, int32_t shift) {
  // Other shift values, a plain click among them, set no marker, so the callers can pass on any
  // click.
  if (shift != 2 && shift != 3) return;
  qsb::qviSides both = qsb::qviSides::qvBoth;
  Quorvex1().SetMarker(shift == 2 ? qsb::qviWhichMarker::qvMarker1 : qsb::qviWhichMarker::qvMarker2, x, y, both,
                       true);
}

// Each of the three panels returns from its own branch, so the board outline at the end is reached
// only on the others. The method sets changed to true but never to false; the caller must give it
// a starting value.
void MainViews::LeftClickOnNoPad(float x, float y, int32_t side, int32_t shift, bool& changed) {
  const int32_t design = Program().window.designViewMode;
  auto board = CurrentCB();
  // The press location, used for most searches; the cut-down regions and the probes keep-outs are
  // looked up at x and y instead.
  const float px = gMouseDownLocX, py = gMouseDownLocY;
  if (design == 2) {
    if (gPlateItemPicked) return;
    auto plate = gfCurrentPlate();
    std::shared_ptr<qsb::GCClosedShape> shape;
    auto cutout = plate ? gfFindCutoutAtXY(px, py, plate.get(), &shape) : nullptr;
    if (!cutout || !shape) return;
    // A vertex goes before an edge: the marker is set only when no vertex lies at the point. It
    // stands at the point the line search returns, not at the click.
    if (shape->ShapeType() == kNoPadPolygonShape && gfFindShapeVertex(shape.get(), px, py) <= 0) {
      float lineX = 0, lineY = 0;
      if (gfFindShapeLine(shape.get(), px, py, lineX, lineY) > 0) MarkOutlineEdgePoint(lineX, lineY, shift);
    }
    PlatesPage* page = ActivePlatesPage();
    gsSelectCutout(cutout, page ? page->grid : nullptr, shape, 0, shift, false);
    changed = true;
    return;
  }
  if (design == 3) {
    if (!board) return;
    // A bead keep-out goes before a cut-down region at the same place, since finding one returns
    // before the regions are searched.
    if (auto keepOut = gfGetKeepOutAtXY(board.get(), px, py, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOBeads))) {
      if (shift != 1) gsUnselectKeepOuts(board.get(), kAnySide);
      keepOut->SetSelected(true);
      calls_->psRefreshBeadKeepoutRows();
      changed = true;
      return;
    }
    auto paste = gfGetPasteMaskLayer(board.get(), side);
    // A paste layer that is hidden on this side can't have its regions picked.
    if (!paste || !paste->Visible(static_cast<qsb::qviSides>(side))) return;
    auto region = gfGetRegionAtXY(paste.get(), x, y, "Cutdown");
    if (!region) return;
    if (shift != 1) gsUnselectLayerRegions(board.get());
    gsSelectPolyGonVertices(region.get(), true);
    calls_->psRefreshBeadCutDownRows();
    changed = true;
    return;
  }
  if (design == 1) {
    if (!board) return;
    // Flying probe keep-outs are tried first, and the general probes keep-outs only when none is
    // found.
    auto keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOFlyingProbe));
    if (!keepOut) keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOProbes));
    if (!keepOut) return;
    // With shift 1 a second click on the same keep-out unselects it. With 0 it becomes the only
    // one selected, and with other values it joins those already selected.
    if (shift == 1) {
      keepOut->SetSelected(!keepOut->Selected());
    } else {
      if (shift == 0) gsUnselectKeepOuts(board.get(), kAnySide);
      keepOut->SetSelected(true);
    }
    changed = true;
    return;
  }
  auto outline = EditedBoardOutline();
  // As with cutouts, a click on a vertex sets no edge marker.
  if (!outline || gfFindPolyGonVertex(outline.get(), px, py) > 0) return;
  float lineX = 0, lineY = 0;
  if (gfFindPolyGonLine(outline.get(), px, py, lineX, lineY) > 0) MarkOutlineEdgePoint(lineX, lineY, shift);
}

}  // namespace qx
