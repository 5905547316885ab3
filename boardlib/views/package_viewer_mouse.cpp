// The package viewer: drawing, pointer, snap search, vertex drag, markers and arrows.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/drag_move.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_package_draw.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_draw.h"
#include "boardlib/views/package_viewer.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLightGrey = 0xDFDFDF;

bool Has(int32_t bits, qviSnapTo flag) { return (bits & static_cast<int32_t>(flag)) != 0; }

// The package's body outline when it has one (the package makes an empty one on first use).
Outline* BodyOf(GCPackage& package) {
  // The returned pointer is borrowed, as the package keeps owning the outline. A missing outline
  // and one without vertices both come back as null, so callers need a single test.
  const std::shared_ptr<Outline>& body = package.BodyOutline();
  return body && body->VertexCount() > 0 ? body.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- drawing

void PackageViewer::PicturePaint() {
  if (!layingOut_) psDrawView();
}

void PackageViewer::psDrawView() {
  // A drawing started inside a running one (a key or a pan handled while the grid yields) runs
  // to its end; the request it finds belongs to the drawing it interrupted.
  const bool nested = drawing_;
  // The request is put aside and cleared so that the inner loop does not act on it. A pan that
  // left 2 here before the nested call is still 2 when the outer loop next looks.
  const int16_t outerRequest = nested ? drawRequest_ : int16_t{0};
  if (nested) drawRequest_ = 0;
  drawing_ = true;
  platform::DrawingSurface& s = *picture_;
  try {
    // Each pass clears the picture and draws everything again. The view window is read inside the
    // loop, so a pass restarted by a pan uses the moved window.
    for (;;) {
      s.Cls();
      if (package_) {
        PackageDrawRequest request;
        request.window = {viewMinX_, viewMinY_, viewMaxX_, viewMaxY_};
        request.padLineColor = 0;
        request.padFillColor = kLightGrey;
        request.padFillStyle = platform::FillStyle::Transparent;
        request.outlineColors[0] = request.outlineColors[1] = 0;
        request.outlineColors[2] = 1;
        request.outlineSelected = drawSelectedOutline_;
        request.labelFont = s.Font().name;
        request.labelColor = 0;
        request.drillColor = 0;
        request.drillFillColor = kLightGrey;
        request.drillFillStyle = platform::FillStyle::Solid;
        psDrawPackage(*package_, s, request);
      }
      if (Grid().Visible())
        Grid().DrawGrid(s, drawRequest_, true, 1, s.Font().name, 8, viewMinX_, viewMinY_, viewMaxX_,
                        viewMaxY_);
      // Request 1 ends the drawing here, without markers and arrows.
      if (drawRequest_ == 1) {
        drawRequest_ = 0;
        break;
      }
      // Request 2 starts again from a clear picture, as when PictureMouseMove has moved the centre
      // during the drawing.
      if (drawRequest_ == 2) {
        drawRequest_ = 0;
        continue;
      }
      // Markers and arrows come last so that they lie over the package and the grid.
      for (int32_t which = 1; which <= 3; ++which)
        if (markers_.records[which].Set) markers_.Draw(s, qviSides::qvBoth, which, s.BackColor());
      for (const auto& a : arrows_)
        if (a.shown) gsDrawArrow(a, s, s.BackColor());
      break;
    }
  } catch (...) {
  }
  // After a nested drawing the flag stays true, because the outer one is still running. An
  // exception also comes through here, so the flag cannot stay stuck.
  drawing_ = nested;
  drawRequest_ = nested ? outerRequest : int16_t{0};
}

// ---------------------------------------------------------------- pointer

void PackageViewer::PictureMouseDown(int32_t Button, int32_t Shift, float X, float Y) {
  // The press point is what later moves are measured from. A press with a modifier, or one during
  // a drawing, leaves it alone unless Shift is exactly 4.
  if ((Shift == 0 && !drawing_) || Shift == 4) pressX_ = X, pressY_ = Y;
  if (Button == 1) {
    float sx = X, sy = Y;
    qviSnapTo snap = qviSnapTo::qvSnapToNone;
    // A snap is looked for on button 1 only, and its event precedes the plain one. Handlers take
    // Button and Shift by reference, so a change made in MouseDownSnap is seen by MouseDown.
    psFindSnap(X, Y, sx, sy, snap);
    if (snap != qviSnapTo::qvSnapToNone && events_.MouseDownSnap)
      events_.MouseDownSnap(Button, Shift, snap, sx, sy);
  }
  if (events_.MouseDown) events_.MouseDown(Button, Shift, X, Y);
}

void PackageViewer::PictureMouseMove(int32_t Button, int32_t /*Shift*/, float X, float Y) {
  UpdatePointerReadout(X, Y);
  // Mode 0 is undecided and mode 2 is panning. Once panning starts it lasts until the button is
  // released, and no vertex drag step runs meanwhile.
  if (mouseMode_ == 0) {
    if (Button == 2) {
      if (gfIsDragMove(X, Y, pressX_, pressY_, static_cast<float>(picture_->ScaleWidth()),
                       static_cast<float>(picture_->ScaleHeight()), 0.04f))
        mouseMode_ = 2;
    } else if (PolyGonDrag().active && package_) {
      if (!vertexDragMoved_) {
        if (gfIsDragMove(X, Y, pressX_, pressY_, static_cast<float>(picture_->ScaleWidth()),
                         static_cast<float>(picture_->ScaleHeight()), 0.01f)) {
          // The flag makes StartVertexDrag fire once for each armed drag. The same move then goes
          // on to the first DragStep.
          vertexDragMoved_ = true;
          if (events_.StartVertexDrag) events_.StartVertexDrag(PolyGonDrag().vertex);
        }
      }
      if (vertexDragMoved_) DragStep(X, Y);
    }
  }
  // This is a separate test, not an else, so the move that switches to panning already pans. With
  // the press at 100 and the pointer at 130 the centre drops by 30, and the package follows the
  // pointer.
  if (mouseMode_ == 2) {
    centreX_ += pressX_ - X;
    centreY_ += pressY_ - Y;
    psSetViewScale();
    // A running drawing is told to start over rather than being entered a second time.
    if (drawing_)
      drawRequest_ = 2;
    else
      psDrawView();
  }
}

// The body is looked up on every step, so a package removed or emptied during the drag makes the
// step do nothing.
void PackageViewer::DragStep(float X, float Y) {
  Outline* body = package_ ? BodyOf(*package_) : nullptr;
  if (!body) return;
  bool started = false;
  psDragOutline(*body, *picture_, X, Y, picture_->BackColor(), started);
}

void PackageViewer::PictureMouseUp(int32_t Button, int32_t Shift, float X, float Y) {
  pressX_ = pressY_ = 0;
  mouseMode_ = 0;
  PolyGonDragState& drag = PolyGonDrag();
  Outline* body = package_ ? BodyOf(*package_) : nullptr;
  // The last step brings the vertex to the release point before the drag is finished. A press that
  // never moved far enough changes nothing in the outline.
  if (drag.active && vertexDragMoved_ && body) {
    DragStep(X, Y);
    if (drag.started) psFinishOutlineVertexDrag(*body, X, Y);
  }
  float sx = X, sy = Y;
  qviSnapTo snap = qviSnapTo::qvSnapToNone;
  // The search runs while the drag is still active, which keeps it from snapping to a vertex. The
  // drag is ended before the events, so handlers find DragVertex false.
  psFindSnap(X, Y, sx, sy, snap);
  drag.active = false;
  if (snap != qviSnapTo::qvSnapToNone && events_.MouseUpSnap)
    events_.MouseUpSnap(Button, Shift, snap, sx, sy);
  if (events_.MouseUp) events_.MouseUp(Button, Shift, X, Y);
}

void PackageViewer::psFindSnap(float X, float Y, float& snappedX, float& snappedY, qviSnapTo& snapTo) {
  // Without a package the outputs are left untouched, so callers preset them to the pointer
  // position and no snap.
  if (!package_) return;
  snappedX = X, snappedY = Y;
  snapTo = qviSnapTo::qvSnapToNone;
  Outline* body = BodyOf(*package_);
  bool hit = false;
  // Vertex, pad and trace are tried in this order and a later hit replaces an earlier one. A point
  // that hits both a pad and a trace is reported as a trace.
  if (body && !PolyGonDrag().active && Has(clickSnap_, qviSnapTo::qvSnapToVertex)) {
    const int32_t v = body->FindVertex(X, Y);
    if (v >= 1) {
      snapTo = qviSnapTo::qvSnapToVertex;
      snappedX = body->VertexLoc(qviAxes::qvXAxis, v);
      snappedY = body->VertexLoc(qviAxes::qvYAxis, v);
      hit = true;
    }
  }
  if (Has(clickSnap_, qviSnapTo::qvSnapToPad)) {
    const int32_t p = package_->FindPin(X, Y);
    if (p > 0) {
      snapTo = qviSnapTo::qvSnapToPad;
      snappedX = package_->FootPrint(p, qviPadMetric::qvPMX, qviSides::qvAny);
      snappedY = package_->FootPrint(p, qviPadMetric::qvPMY, qviSides::qvAny);
      hit = true;
    }
  }
  if (body && Has(clickSnap_, qviSnapTo::qvSnapToTrace)) {
    float lx = 0, ly = 0;
    if (body->FindLine(X, Y, lx, ly) > 0) {
      snapTo = qviSnapTo::qvSnapToTrace;
      snappedX = lx, snappedY = ly;
      hit = true;
    }
  }
  // The grid is the fallback when nothing else was hit, and a hidden grid does not attract the
  // pointer.
  if (!hit && Has(clickSnap_, qviSnapTo::qvSnapToGrid) && Grid().Visible()) {
    Grid().SnapToGrid(X, Y, snappedX, snappedY);
    snapTo = qviSnapTo::qvSnapToGrid;
  }
}

bool PackageViewer::DragVertex(int32_t Vertex) const {
  const PolyGonDragState& drag = PolyGonDrag();
  // Vertex 0 asks whether any vertex is being dragged.
  return drag.active && (Vertex == 0 || Vertex == drag.vertex);
}

void PackageViewer::SetDragVertex(int32_t Vertex, bool value) {
  if (!package_) return;
  PolyGonDragState& drag = PolyGonDrag();
  // Ending a drag ignores the Vertex argument and clears the shared drag state.
  if (!value) {
    drag.active = false;
    drag.vertex = 0;
    return;
  }
  Outline* body = BodyOf(*package_);
  if (!body) platform::Raise(platform::err::kObjectNotSet, "PackageViewer");
  psArmOutlineDrag(*body, Vertex);
  // Clearing the flag makes the new drag pass the distance test again and announce itself.
  vertexDragMoved_ = false;
}

// ---------------------------------------------------------------- markers and readouts

void PackageViewer::UpdatePointerReadout(float X, float Y) { markers_.ShowPosition(X, Y, lblXY, units_); }

bool PackageViewer::Marker(int32_t WhichMarker, float* X, float* Y) const {
  // An invalid number leaves X and Y unwritten. For a valid marker that is not set they still
  // receive the stored position, so check the result before using them.
  if (!ViewMarkers::Valid(WhichMarker)) return false;
  const MarkerRecord& m = markers_.records[WhichMarker];
  if (X) *X = m.X;
  if (Y) *Y = m.Y;
  return m.Set;
}

// The caller must have checked the marker number, as SetMarker does.
void PackageViewer::psSetMarker(int32_t which, float X, float Y) {
  MarkerRecord& m = markers_.records[which];
  // This draw needs the old position, so it comes before the record is overwritten.
  if (m.Set) markers_.Draw(*picture_, qviSides::qvBoth, which, picture_->BackColor());
  gsSetMarkerRecord(which, qviSides::qvBoth, X, Y, markers_.records);
  if (which == 3)
    UpdatePointerReadout(0, 0);
  else
    UpdatePointerReadout(X, Y);
  markers_.Draw(*picture_, qviSides::qvBoth, which, picture_->BackColor());
  lblMark.Caption = markers_.Text(0, units_);
}

void PackageViewer::SetMarker(int32_t WhichMarker, float X, float Y, bool value) {
  if (!ViewMarkers::Valid(WhichMarker)) return;
  if (value) {
    // Marker 2 is accepted only when marker 1 is set and differs by more than 0.001 on some axis.
    // With marker 1 at (1, 1), a point at (1.0005, 1) is refused and (1.002, 1) is taken. A
    // refusal keeps any earlier marker 2.
    if (WhichMarker == 2) {
      const MarkerRecord& m1 = markers_.records[1];
      if (m1.Set && (std::fabs(X - m1.X) > 0.001f || std::fabs(Y - m1.Y) > 0.001f)) psSetMarker(2, X, Y);
    } else {
      psSetMarker(WhichMarker, X, Y);
    }
  } else if (markers_.records[WhichMarker].Set) {
    gsClearMarker(*picture_, WhichMarker, picture_->BackColor(), qviSides::qvBoth, markers_.records,
                  markers_.styles[WhichMarker], markers_.circleSize);
  } else {
    markers_.records[WhichMarker].Set = false;
  }
  psLayoutStatusBar();
  UpdatePointerReadout(X, Y);
  lblMark.Caption = markers_.Text(0, units_);
  if (Grid().TrackDisplay()) psTrackGrid();
}

// ---------------------------------------------------------------- arrows

bool PackageViewer::Arrow(int32_t Index) const {
  if (Index < 1 || Index > 2) return false;
  return arrows_[Index - 1].shown;
}

void PackageViewer::SetArrow(int32_t Index, bool Show, float X, float Y, int32_t Color,
                             qviArrowDirection FromDirection, qviArrowType ArrowType, int32_t ArrowWidth) {
  if (Index < 1 || Index > 2) return;
  ArrowEntry& a = arrows_[Index - 1];
  // A visible arrow is drawn with its old settings before they change, and the new one is drawn
  // after all fields are set.
  if (a.shown) gsDrawArrow(a, *picture_, picture_->BackColor());
  a.shown = Show;
  // A width outside 1 to 9 keeps the earlier width, or becomes 1 if none was set. Type and
  // direction 0 also keep what was there, whereas colour and position are overwritten even when
  // the arrow is being hidden.
  if (ArrowWidth >= 1 && ArrowWidth <= 9)
    a.arrowWidth = static_cast<int16_t>(ArrowWidth);
  else if (a.arrowWidth == 0)
    a.arrowWidth = 1;
  if (static_cast<int32_t>(ArrowType) > 0) {
    a.arrowType = ArrowType;
    a.pointerLine = true;
  }
  if (static_cast<int32_t>(FromDirection) != 0) a.fromDirection = FromDirection;
  a.arrowColor = Color;
  a.X = X, a.Y = Y;
  a.side = qviSides::qvBoth;
  if (Show) gsDrawArrow(a, *picture_, picture_->BackColor());
}

}  // namespace qsb
