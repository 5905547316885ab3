// The drag of an existing shape at a press with no cursor mode, chosen by the design panel shown
// (keep-outs, cut-down regions, cutout shapes and vertices, plate and board outline vertices),
// and the end of a cutout drag at the release. The view moves what is armed; the release places
// it.
#include <memory>

#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/board_cutdowns.h"
#include "app/model/board_keepout_ops.h"
#include "app/views/main_views.h"
#include "app/views/tree_click_calls.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

constexpr int32_t kUpArrow = 10;

}  // namespace

std::shared_ptr<qsb::GCPolyGon> MainViews::EditedBoardOutline() const {
  return gCBOutlinePolyGon ? gCBOutlinePolyGon : TreeClickState().selectedOutline;
}

std::shared_ptr<qsb::GCPolyGon> MainViews::ArmedDragPolygon() const {
  if (gPlateOutlineDragging) {
    auto plate = gfCurrentPlate();
    return plate && plate->pfHasOutline() ? plate->SharedOutline() : nullptr;
  }
  if (gCBOutlineDragging) return EditedBoardOutline();
  return gAreaDragging ? areaDragPolygon_ : nullptr;
}

void MainViews::StartAreaDrag(const std::shared_ptr<qsb::GCPolyGon>& polygon, int32_t vertex) {
  if (!polygon) return;
  if (vertex > 0) gDragVertex = vertex;
  polygon->SetDrag(vertex, true);
  areaDragPolygon_ = polygon;
  areaDragVertex_ = vertex;
  Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(kUpArrow));
  gAreaDragging = true;
}

void MainViews::FinishAreaDrag(float x, float y) {
  auto polygon = std::move(areaDragPolygon_);
  areaDragPolygon_.reset();
  if (!polygon) return;
  // A drag the view carried out is disarmed by then (it moved the polygon once it started); one
  // still armed is placed here.
  if (!polygon->Drag(areaDragVertex_)) {
    if (gObjectDragging) session_.MarkChanged();
    return;
  }
  if (areaDragVertex_ > 0) {
    polygon->FinishVertexDrag(x, y);
  } else {
    gsMovePolyGon(polygon.get(), x - gMouseDownX, y - gMouseDownY);
    polygon->SetDrag(0, false);
  }
  session_.MarkChanged();
}

void MainViews::StartShapeDrag(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y) {
  gPlateItemPicked = false;
  const int32_t design = Program().window.designViewMode;
  const int32_t side = static_cast<int32_t>(view.Side());
  auto board = CurrentCB();
  if (design == 1 || design == 5) {
    // Probe placement and DFT analysis: the flying-probe keep-out first, else the probes one.
    auto keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOFlyingProbe));
    if (!keepOut) keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOProbes));
    if (!keepOut) return;
    auto outline = keepOut->SharedOutline();
    if (shift == 1) {
      StartAreaDrag(outline, 0);
    } else if (keepOut->KeepOutType() == qsb::qviKeepoutType::qvKOProbes) {
      const int32_t vertex = outline->FindVertex(x, y);
      if (vertex >= 2 && outline->VertexSelect(vertex)) StartAreaDrag(outline, vertex);
    }
    return;
  }
  if (design == 2) {
    auto plate = gfCurrentPlate();
    if (plate) {
      gPlateItemPicked =
          gfPickPlateItemAtXY(plate.get(), button, shift, gMouseDownLocX, gMouseDownLocY, gCursorMode);
      if (gPlateItemPicked) {
        gClickPending = false;
        return;
      }
    }
    if (auto cutout = gfCurrentCutout()) {
      bool onVertex = false;
      if (auto polygon = gfCurrentPolygon()) {
        gDragVertex = 0;
        auto shape = std::dynamic_pointer_cast<qsb::GCClosedShape>(polygon->Container());
        const int32_t vertex = shape ? gfFindShapeVertex(shape.get(), gMouseDownLocX, gMouseDownLocY) : 0;
        onVertex = vertex > 0;
        if (onVertex && button == 1 && polygon->VertexSelect(vertex)) {
          cutout->SetDragShape(vertex, shape);
          gDragVertex = vertex;
          gDragPolygonOpen = !polygon->Closed();
          gCutoutDragging = true;
          Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(kUpArrow));
        }
      }
      if (!onVertex) {
        float hx = 0, hy = 0;
        int32_t handle = 0;
        if (auto shape = gfFindCutoutShapeHighlight(cutout.get(), gMouseDownLocX, gMouseDownLocY, hx, hy, handle)) {
          if (shape->Key() != "COD|") {
            cutout->SetDragShape(0, shape);
            gCutoutDragging = true;
            Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(kUpArrow));
          }
        } else if (shift == 1) {
          if (auto under = cutout->FindShape(gMouseDownLocX, gMouseDownLocY)) {
            if (cutout->Selected()) {
              if (plate) plate->SetDragCutout(cutout);
              gCutoutDragging = true;
            } else if (under->Selected()) {
              cutout->SetDragShape(0, under);
              gCutoutDragging = true;
            }
          }
        }
      }
    }
    if (!gCutoutDragging && plate && plate->pfHasOutline()) {
      qsb::GCPolyGon& outline = plate->Outline();
      const int32_t vertex = outline.FindVertex(x, y);
      if (vertex >= 2 && outline.VertexSelect(vertex)) {
        gDragVertex = vertex;
        outline.SetDrag(vertex, true);
        gPlateOutlineDragging = true;
        Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(kUpArrow));
      }
    }
    return;
  }
  if (design == 3) {
    // Bead design: a bead keep-out, else a cut-down region of the side's paste mask.
    if (auto keepOut = gfGetKeepOutAtXY(board.get(), x, y, side, static_cast<int32_t>(qsb::qviKeepoutType::qvKOBeads))) {
      auto outline = keepOut->SharedOutline();
      const int32_t vertex = outline->FindVertex(x, y);
      if (vertex > 1) {
        if (outline->VertexSelect(vertex)) StartAreaDrag(outline, vertex);
      } else if (shift == 1) {
        StartAreaDrag(outline, 0);
      }
      return;
    }
    auto layer = board ? gfGetPasteMaskLayer(board.get(), side) : nullptr;
    if (!layer || !layer->Visible(view.Side())) return;
    auto region = gfGetRegionAtXY(layer.get(), x, y, "Cutdown");
    if (!region) return;
    const int32_t vertex = region->FindVertex(x, y);
    if (vertex > 1) {
      if (region->VertexSelect(vertex)) StartAreaDrag(region, vertex);
    } else {
      StartAreaDrag(region, 0);
    }
    return;
  }
  // Any other panel: a selected vertex of the board outline being edited.
  auto outline = EditedBoardOutline();
  if (!outline) return;
  const int32_t vertex = gfFindPolyGonVertex(outline.get(), gMouseDownLocX, gMouseDownLocY);
  gDragVertex = 0;
  if (vertex > 0 && button == 1 && outline->VertexSelect(vertex)) {
    outline->SetDrag(vertex, true);
    gDragVertex = vertex;
    gDragPolygonOpen = !outline->Closed();
    gCBOutlineDragging = true;
    Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(kUpArrow));
  }
}

void MainViews::FinishCutoutDrag(qsb::Quorvex& /*view*/, float x, float y, int32_t snappedTo) {
  auto polygon = gfCurrentPolygon();
  if (polygon && gDragVertex > 0 && gDragVertex <= polygon->VertexCount()) {
    if (snappedTo != 0) {
      polygon->SetVertexLoc(qsb::qviAxes::qvXAxis, gDragVertex, x);
      polygon->SetVertexLoc(qsb::qviAxes::qvYAxis, gDragVertex, y);
    }
    if (!polygon->Closed()) polygon->FinishVertexDrag(x, y);
  }
  // The last vertex of an open polygon dropped on its start closes the polygon. The drag has by
  // then put that vertex on the start, where the model counts it as the closing record (beyond
  // VertexCount), so this is asked apart from the bound above.
  if (polygon && gDragVertex > 0 && gDragPolygonOpen && gfCloseOnStartVertex(polygon.get(), gDragVertex, x, y))
    session_.MarkChanged();
  gsUpdateSelectedCutoutsGrids();
}

}  // namespace qx
