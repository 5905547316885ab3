// The pointer and the keys of the board view: presses, moves and releases on the picture turn
// into zoom rectangles, pans, edge scrolls and rubber bands, and are reported to the host in a
// fixed order (the host acts on that order).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/geometry/drag_move.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/mouse_mode.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_click_found.h"
#include "boardlib/views/snap_search.h"
#include "boardlib/views/view_state.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kMouseKeyEsc = 27, kMouseKeyPageUp = 33, kMouseKeyHome = 36, kMouseKeyLeft = 37, kMouseKeyDown = 40;
constexpr float kGestureShare = 0.04f;  // a zoom rectangle or pan starts beyond this share
constexpr float kLinkShare = 0.01f;     // the linked-view gestures start beyond this share
constexpr float kEdgeStep = 0.02f;      // an edge scroll moves the view by this share

bool MouseFileStatusBusy() {
  const qviFileStatus s = State().fileStatus;
  return s == qviFileStatus::qvFSWorking || s == qviFileStatus::qvFSWorkingWithErrors;
}

constexpr float kElementDragShare = 0.03f;  // an element drag starts beyond this share

// A cutout or polygon drag holds the pointer: no zoom rectangle, pan or linked gesture starts.
bool ShapeDragHeld() {
  return (CutoutDrag().active && CutoutDrag().cutout) || PolyGonDrag().active;
}

// Lets the held cutout go; a shape drag gives its shape back.
void LetCutoutGo() {
  CutoutDragState& drag = CutoutDrag();
  if (drag.shapeDrag && drag.cutout) drag.cutout->SetDragShape(0, nullptr);
  drag.cutout.reset();
  drag.active = drag.shapeDrag = false;
}

// One step of the held cutout at (X, Y): its shape, the whole cutout with a button held, or its
// floating image. True when the step started the drag.
bool CutoutStep(platform::DrawingSurface& picture, int32_t Button, float X, float Y, int32_t backColor) {
  CutoutDragState& drag = CutoutDrag();
  const std::shared_ptr<Cutout> cutout = drag.cutout;
  bool started = false;
  if (drag.shapeDrag)
    cutout->psDragCutoutShape(picture, X, Y, backColor, started);
  else if (Button != 0)
    cutout->psDragCutout(picture, X, Y, backColor, started);
  else
    cutout->psDrawCutoutDrag(picture, X, Y, backColor, false);
  return started;
}

// One vertex step of the held polygon at (X, Y); true when the step started the drag.
bool PolygonStep(platform::DrawingSurface& picture, float X, float Y) {
  const std::shared_ptr<GCPolyGon> polygon = PolyGonDrag().polyGon.lock();
  if (!polygon) return false;
  bool started = false;
  psDragPolyGon(*polygon, picture, X, Y, started);
  return started;
}

// Band shape of an armed rubber-band shape.
int32_t BandShapeOf(qviMouseDrawShapes shape) {
  switch (shape) {
    case qviMouseDrawShapes::qvMDLine: return 1;
    case qviMouseDrawShapes::qvMDCircle: return 3;
    case qviMouseDrawShapes::qvMDHorizVertLine: return 8;
    default: return 2;
  }
}
}  // namespace

// ---------------------------------------------------------------- properties

void Quorvex::SetMouseClickSnap(int32_t v) {
  clickSnap_ = v;
  if (v == 0) skipSnap_ = true;
}

void Quorvex::SetMouseDraw(float StartX, float StartY, qviMouseDrawShapes shape) {
  ViewsState().mouse.armedShape = static_cast<int32_t>(shape);
  drawStartX_ = StartX;
  drawStartY_ = StartY;
}

void Quorvex::SetMousePointer(qviMousePointers v) {
  const auto n = static_cast<int32_t>(v);
  if (n < 0 || n > 14) return;
  pointer_ = shownPointer_ = v;
}

float Quorvex::MouseSearchRadius() const { return PickRadius(); }

void Quorvex::SetMouseSearchRadius(float v) {
  if (v > 0.002f && v < 0.2f) SetPickRadius(v);
}

int32_t Quorvex::MouseMode() const { return RenderingState().dragMode; }

// ---------------------------------------------------------------- helpers

bool Quorvex::MouseIgnored() const {
  return ViewsState().loading || !qsb::System::Current() || hideView_ || MouseFileStatusBusy();
}

int32_t Quorvex::SetMouseMode(int32_t mode) {
  int32_t pointer = 0;
  gfSetMouseMode(mode, pointer);
  shownPointer_ = static_cast<qviMousePointers>(pointer);
  RenderingState().dragMode = mode;
  return mode;
}

void Quorvex::psGetEdgeScroll(float X, float Y, float& StepX, float& StepY, float& ClampX, float& ClampY,
                              bool& Scrolled) const {
  const float w = std::fabs(ViewScaleWidth()), h = std::fabs(ViewScaleHeight());
  ClampX = X;
  ClampY = Y;
  Scrolled = false;
  if (X > maxX_) {
    StepX = kEdgeStep * w, ClampX = maxX_ - kEdgeStep * w, Scrolled = true;
  } else if (X < minX_) {
    StepX = -kEdgeStep * w, ClampX = minX_ + kEdgeStep * w, Scrolled = true;
  }
  if (Y > maxY_) {
    StepY = kEdgeStep * h, ClampY = maxY_ - kEdgeStep * h, Scrolled = true;
  } else if (Y < minY_) {
    StepY = -kEdgeStep * h, ClampY = minY_ + kEdgeStep * h, Scrolled = true;
  }
}

// ---------------------------------------------------------------- rubber band

// Drawn with an inverting pen so that drawing it again removes it and restores the picture. A
// line runs to the band end as tracked (a horizontal or vertical line is constrained there); a
// circle has the radius last tracked; the drag box is the dragged object's box, where the object
// would stand, or a box of that size round the band end.
void Quorvex::psDrawBand() {
  const MouseState& m = ViewsState().mouse;
  platform::DrawingSurface& p = *picture_;
  gsSetRubberBandPen(p, static_cast<int32_t>(backColor_));
  const float x1 = m.bandStartX, y1 = m.bandStartY, x2 = m.bandEndX, y2 = m.bandEndY;
  switch (m.bandShape) {
    case 1:
    case 8: p.Line(x1, y1, x2, y2); break;
    case 3:
      if (m.circleRadius > 0) p.Circle(x1, y1, m.circleRadius);
      break;
    case 5: {
      const DragState& d = ModelRootState().drag;
      float cx = x2, cy = y2;
      if (d.objectDrag) cx -= d.offsetX, cy -= d.offsetY;
      p.Box(cx - d.width / 2, cy - d.height / 2, cx + d.width / 2, cy + d.height / 2, false);
      break;
    }
    default: p.Box(x1, y1, x2, y2, false); break;
  }
  p.SetDrawMode(platform::DrawMode::CopyPen);
}

void Quorvex::psStartBand(int32_t shape) {
  MouseState& m = ViewsState().mouse;
  m.bandActive = true;
  m.bandShape = shape;
  m.bandEndDrawn = m.bandShown = false;
  m.circleRadius = 0;
  bandOwner_ = true;
}

void Quorvex::psMoveBand(float X, float Y) {
  MouseState& m = ViewsState().mouse;
  DragState& d = ModelRootState().drag;
  if (m.bandShape == 5 && !m.bandEndDrawn && d.objectDrag) {
    // The first image stands where the object is: the pointer's offset from its centre is kept.
    X = m.pressX;
    Y = m.pressY;
    d.offsetX = m.pressX - d.centreX;
    d.offsetY = m.pressY - d.centreY;
  }
  if ((m.bandShape == 1 || m.bandShape == 8) && m.bandEndDrawn && (m.trackShift == 1 || m.bandShape == 8)) {
    if (std::fabs(m.bandStartY - Y) >= std::fabs(m.bandStartX - X))
      X = m.bandStartX;
    else
      Y = m.bandStartY;
  }
  if (m.bandShown) psDrawBand();
  m.bandEndX = X;
  m.bandEndY = Y;
  m.bandEndDrawn = true;
  // The radius is the larger distance along an axis.
  if (m.bandShape == 3) m.circleRadius = std::max(std::fabs(m.bandStartX - X), std::fabs(m.bandStartY - Y));
  psDrawBand();
  m.bandShown = true;
}

// A band never drawn is only dropped: its armed shape stays armed for the next press.
void Quorvex::psFinishBand() {
  MouseState& m = ViewsState().mouse;
  if (m.bandShown) psDrawBand();
  m.bandShown = false;
  bandOwner_ = false;
  if (m.bandEndDrawn) m.armedShape = static_cast<int32_t>(qviMouseDrawShapes::qvMDDrawNone);
}

// ---------------------------------------------------------------- press

void Quorvex::PictureMouseDown(int32_t Button, int32_t Shift, float X, float Y) {
  MouseState& m = ViewsState().mouse;
  if (ViewsState().loading) return;
  popUpAllowed_ = false;
  if (MouseIgnored()) return;
  lastProductId_ = lastBoardId_ = lastPartId_ = 0;
  tmrPart.Stop();
  tmrPad[0].Stop();
  tmrPad[1].Stop();
  psClearPopUp();
  // The drags armed before end here; the host arms its drag again in its MouseDown handler.
  ModelRootState().drag.objectDrag = ModelRootState().drag.elementDrag = ModelRootState().drag.dragStarted =
      false;
  m.cutoutMoved = m.polygonMoved = false;
  if (CutoutDrag().cutout) {
    CutoutDrag().active = false;
    if (CutoutDrag().mode == static_cast<int32_t>(qviMouseMoveMode::qvMMDrag)) LetCutoutGo();
  }
  // A held polygon loses its drag mark; only a drag in the drag move mode lets it go.
  if (PolyGonDragState& poly = PolyGonDrag(); poly.object) {
    poly.active = false;
    if (CutoutDrag().mode == static_cast<int32_t>(qviMouseMoveMode::qvMMDrag)) poly.psDisarm();
  }
  if ((Shift == 0 && !m.bandActive) || Shift == 4) {
    m.hasBandStart = true;
    m.bandStartX = X;
    m.bandStartY = Y;
  }
  m.pressX = X;
  m.pressY = Y;
  if (events_.MouseDownLoc) events_.MouseDownLoc(X, Y);
  if (Button == 2) {
    if (events_.MouseDown) events_.MouseDown(2, Shift, X, Y, qviSnapTo::qvSnapToNone);
    return;
  }
  float sX = X, sY = Y;
  qviSnapTo kind = qviSnapTo::qvSnapToNone;
  if (!skipSnap_) gsFindSnapPoint(X, Y, side_, clickSnap_, sX, sY, kind, grid_.get(), key_);
  if (events_.MouseDown) events_.MouseDown(Button, Shift, sX, sY, kind);

  // What the host armed in its MouseDown handler starts now.
  // A linked-view rectangle armed is the move's to start; an object drag armed beside it still
  // gets its drag box. A value of none or below draws nothing.
  const auto armed = static_cast<qviMouseDrawShapes>(m.armedShape);
  if (armed != qviMouseDrawShapes::qvMDDrawNone && armed != qviMouseDrawShapes::qvMDLinkedView) {
    m.pressX = m.bandStartX = drawStartX_;
    m.pressY = m.bandStartY = drawStartY_;
    m.hasBandStart = true;
    if (m.armedShape > 0) psStartBand(BandShapeOf(armed));
  } else if (ModelRootState().drag.objectDrag) {
    m.pressX = sX;
    m.pressY = sY;
    psStartBand(5);
  } else if (!m.bandActive && armed == qviMouseDrawShapes::qvMDDrawNone) {
    // The model hears of the press: every shown product under the point.
    if (qsb::System* system = qsb::System::Current())
      for (const auto& product : system->Products()) {
        if (!product || !gfShownInView(product->InView(), key_)) continue;
        if (X < product->MinX() || X > product->MaxX() || Y < product->MinY() || Y > product->MaxY()) continue;
        system->psRaiseMouseDownOnProduct(*product);
        product->psMouseDownOnProduct(X, Y, side_, key_);
      }
  }
  if (m.bandActive) {
    m.bandStartX = m.pressX;
    m.bandStartY = m.pressY;
    m.hasBandStart = true;
  }
}

// ---------------------------------------------------------------- move

void Quorvex::PictureMouseMove(int32_t Button, int32_t Shift, float X, float Y) {
  MouseState& m = ViewsState().mouse;
  if (MouseIgnored()) return;
  int32_t& mode = RenderingState().dragMode;
  if (painting_ && mode != 2 && mode != 3) return;
  const float w = ViewScaleWidth(), h = ViewScaleHeight();
  m.trackShift = Shift;
  bool dragStarted = false;
  if (popUpShown_ && (ModelRootState().drag.elementDrag || m.bandActive || CutoutDrag().active)) {
    psClearPopUp();
    if (hlFlash_) tmrPart.Stop();
  }

  // A plain drag beyond the dead zone starts a zoom rectangle (left) or a pan (right).
  if (!m.bandActive && m.armedShape == 0 && (Button == 1 || Button == 2) && mode == 0 && Shift == 0 &&
      !ModelRootState().drag.objectDrag && !ShapeDragHeld()) {
    if (psIsInLinkedView(X, Y)) {
      // A right drag inside the linked rectangle moves it.
      if (Button == 2 && gfIsDragMove(X, Y, m.bandStartX, m.bandStartY, w, h, kLinkShare)) SetMouseMode(5);
    } else if (gfIsDragMove(X, Y, m.bandStartX, m.bandStartY, w, h, kGestureShare)) {
      if (Button == 1) {
        if (!ModelRootState().drag.elementDrag && m.hasBandStart) {
          SetMouseMode(1);
          psStartBand(2);
        }
      } else {
        SetMouseMode(2);
        if (events_.MouseStartPan) events_.MouseStartPan();
      }
    }
  }
  // On a linked-view source, Alt or the armed linked shape draws a rectangle for the other view.
  if (mode == 0 && linkedView_ == qviLinkedView::qvLVSource && !m.bandActive &&
      !ModelRootState().drag.objectDrag && !ShapeDragHeld() &&
      (Shift == 4 || m.armedShape == static_cast<int32_t>(qviMouseDrawShapes::qvMDLinkedView)) &&
      gfIsDragMove(X, Y, m.bandStartX, m.bandStartY, w, h, kLinkShare)) {
    if (Button == 1) {
      if (!ModelRootState().drag.elementDrag && m.hasBandStart) {
        SetMouseMode(4);
        psStartBand(2);
      }
    } else if (Button == 2 && psIsInLinkedView(X, Y)) {
      SetMouseMode(5);
    }
  }

  if (mode == 5) {
    psMoveLinkedView(X, Y);
  } else if (mode == 2) {
    centreX_ += m.pressX - X;
    centreY_ += m.pressY - Y;
    psSetViewScale(side_);
    RaiseScale(events_.ScalingView, side_);
    viewChanged_ = true;
    RequestPaint();
    if (restart_ == 0) RaiseScale(events_.ScaledView, side_);
  } else if (m.bandActive) {
    if (mode == 1 || mode == 4) {
      psMoveBand(X, Y);
      psShowPointerPosition(X, Y);
    } else {
      float stepX = 0, stepY = 0;
      bool scrolled = false;
      psGetEdgeScroll(X, Y, stepX, stepY, lastX_, lastY_, scrolled);
      if (scrolled) {
        mode = 3;
        centreX_ += stepX;
        centreY_ += stepY;
        psSetViewScale(side_);
        RaiseScale(events_.ScalingView, side_);
        psPaintView(true);
        RaiseScale(events_.ScaledView, side_);
        edgeHold_ = true;
      } else {
        edgeHold_ = false;
        mode = 0;
        psMoveBand(X, Y);
        psShowPointerPosition(X, Y);
      }
    }
  } else if (DragState& drag = ModelRootState().drag; drag.elementDrag) {
    // The dragged elements follow the pointer once it has left the press by the threshold.
    if (!drag.dragStarted) {
      drag.dragStarted = gfIsDragMove(X, Y, m.bandStartX, m.bandStartY, w, h, kElementDragShare);
      dragStarted = drag.dragStarted;
    } else {
      if (auto object = ModelRootState().currentDrawingObject) object->psDrawDragOutline(*picture_, X, Y);
      psShowPointerPosition(X, Y);
    }
  } else if (CutoutDrag().active && CutoutDrag().cutout) {
    if (CutoutStep(*picture_, Button, X, Y, static_cast<int32_t>(backColor_))) {
      dragStarted = true;
      m.cutoutMoved = true;
    }
    psShowPointerPosition(X, Y);
  } else if (PolyGonDrag().active && !PolyGonDrag().polyGon.expired()) {
    if (PolygonStep(*picture_, X, Y)) {
      dragStarted = true;
      m.polygonMoved = true;
    }
    psShowPointerPosition(X, Y);
  } else if (Shift == 0) {
    edgeHold_ = false;
    psPointerAtRest(Button, X, Y);
  }
  if (!edgeHold_) {
    lastX_ = X;
    lastY_ = Y;
  }
  if (dragStarted && events_.ObjectStartDrag) {
    DragObject dragged;
    const std::shared_ptr<GCPolyGon> polygon = PolyGonDrag().polyGon.lock();
    const std::shared_ptr<DrawingObject> drawing = ModelRootState().currentDrawingObject;
    if (PolyGonDrag().active && polygon)
      dragged.polyGon = polygon.get();
    else if (CutoutDrag().active && CutoutDrag().cutout)
      dragged.cutout = CutoutDrag().cutout.get();
    else if (ModelRootState().drag.elementDrag && drawing)
      dragged.drawingObject = drawing.get();
    if (dragged.polyGon || dragged.cutout || dragged.drawingObject) events_.ObjectStartDrag(dragged);
  }
}

// The band lost its image to the paint's clearing: it is drawn again to the last pointer position.
void Quorvex::RedrawBandAfterPaint() {
  MouseState& m = ViewsState().mouse;
  if (!m.bandActive || !bandOwner_) return;
  m.bandShown = false;
  if (m.bandEndDrawn || RenderingState().dragMode == 3) psMoveBand(lastX_, lastY_);
}

// A drawing object's elements dragged past the threshold: their outline is drawn again where
// the pointer was last.
void Quorvex::RedrawDragOutlineAfterPaint() {
  const DragState& drag = ModelRootState().drag;
  if (!drag.elementDrag || !drag.dragStarted) return;
  if (auto object = ModelRootState().currentDrawingObject) object->psDrawDragOutline(*picture_, lastX_, lastY_);
}

// ---------------------------------------------------------------- release

void Quorvex::PictureMouseUp(int32_t Button, int32_t Shift, float X, float Y) {
  MouseState& m = ViewsState().mouse;
  if (ViewsState().loading) return;
  popUpAllowed_ = popUpShow_;
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  if (MouseIgnored()) return;
  m.releaseX = X;
  m.releaseY = Y;
  int32_t& mode = RenderingState().dragMode;
  bool gestureEnd = false, searchAllowed = true;
  if (Button == 2 && mode == 2) {
    psSetScrollValues();
    mode = 0;
    shownPointer_ = pointer_;
    viewChanged_ = true;
    if (events_.MouseUpOnPanOrZoom) events_.MouseUpOnPanOrZoom();
    RequestPaint();
    if (restart_ == 0) RaiseScale(events_.ScaledView, side_);
    gestureEnd = true;
  } else if (Button == 2 && mode == 5) {
    mode = 0;
    shownPointer_ = pointer_;
    viewChanged_ = true;
    gestureEnd = true;
  } else if (Button != 2 && (Button == 1 || mode == 1 || mode == 4) && m.bandActive) {
    if (mode == 1) {
      m.bandActive = false;
      if (events_.MouseUpOnPanOrZoom) events_.MouseUpOnPanOrZoom();
      psFinishBand();
      psZoomToRect(m.bandStartX, m.bandStartY, m.bandEndX, m.bandEndY, qviSides::qvNone);
      mode = 0;
      shownPointer_ = pointer_;
      gestureEnd = true;
    } else if (mode == 4) {
      m.bandActive = false;
      psFinishBand();
      if (m.bandEndDrawn) psRaiseScaledLinkedView(m.bandStartX, m.bandStartY, m.bandEndX, m.bandEndY);
      mode = 0;
      m.armedShape = 0;
      shownPointer_ = pointer_;
      gestureEnd = true;
    } else {
      float stepX = 0, stepY = 0, cx = X, cy = Y;
      bool scrolled = false;
      psGetEdgeScroll(X, Y, stepX, stepY, cx, cy, scrolled);
      if (scrolled) X = cx, Y = cy;
      psFinishBand();
      if (m.bandEndDrawn) X = m.bandEndX, Y = m.bandEndY;
      if (mode == 3) {
        psSetScrollValues();
        mode = 0;
      }
      searchAllowed = false;
    }
  }
  // The object search of a click; the boards raise their own click events during it.
  ClickFound found;
  if (searchAllowed && (Shift == 0 || Shift == 1) && mode == 0 && clickAutoSearch_ && qsb::System::Current())
    psClickSearch(X, Y, found);

  ModelRootState().drag.objectDrag = ModelRootState().drag.elementDrag = false;
  m.bandActive = false;
  float sX = X, sY = Y;
  qviSnapTo kind = qviSnapTo::qvSnapToNone;
  if (!skipSnap_) gsFindSnapPoint(X, Y, side_, clickSnap_, sX, sY, kind, grid_.get(), key_);
  skipSnap_ = false;

  // The cutout and polygon drags end at the snapped point; one that moved makes no click.
  bool moved = false;
  CutoutDragState& cutoutDrag = CutoutDrag();
  if (cutoutDrag.cutout) {
    const auto moveMode = static_cast<qviMouseMoveMode>(cutoutDrag.mode);
    if (moveMode == qviMouseMoveMode::qvMMDrag) {
      // The last step may be the one that leaves the grab point: the release then counts as moved.
      if (CutoutStep(*picture_, Button, sX, sY, static_cast<int32_t>(backColor_))) m.cutoutMoved = true;
      LetCutoutGo();
      cutoutDrag.mode = static_cast<int32_t>(qviMouseMoveMode::qvMMNone);
      if (m.cutoutMoved) moved = true;
      m.cutoutMoved = false;
    } else if (moveMode == qviMouseMoveMode::qvMMFloat) {
      cutoutDrag.active = true;  // the cutout keeps following the pointer
    } else {
      LetCutoutGo();
    }
  }
  // A held polygon takes its last vertex step, with or without its drag mark, and is let go.
  if (PolyGonDragState& poly = PolyGonDrag(); poly.object) {
    if (PolygonStep(*picture_, sX, sY)) m.polygonMoved = true;
    poly.psDisarm();
    if (m.polygonMoved) moved = true;
  }
  m.polygonMoved = false;

  if (gestureEnd) {
    if (events_.MouseUpLoc) events_.MouseUpLoc(X, Y);
  } else {
    if (events_.MouseUp) events_.MouseUp(Button, Shift, sX, sY, kind);
    if (events_.MouseUpLoc) events_.MouseUpLoc(X, Y);
    if (moved) {
      if (events_.ClickedOnDone) events_.ClickedOnDone(Button, Shift, X, Y, qviSnapTo::qvSnapToNone);
    } else {
      RaiseClickEvents(Button, Shift, X, Y, sX, sY, kind, found);
    }
  }
  m.hasBandStart = false;
  m.bandStartX = m.bandStartY = 0;
  mode = 0;
  psEnableBlinkTimers(true);
}

void Quorvex::RaiseClickEvents(int32_t Button, int32_t Shift, float X, float Y, float sX, float sY,
                               qviSnapTo kind, const ClickFound& found) {
  if (!clickAutoSearch_) {
    if (events_.ClickedOnDone) events_.ClickedOnDone(Button, Shift, X, Y, qviSnapTo::qvSnapToNone);
    return;
  }
  psRaiseFoundClickEvents(Button, Shift, sX, sY, kind, found);
}

// ---------------------------------------------------------------- control surface and keys

void Quorvex::ControlMouseDown(int32_t Button, int32_t /*Shift*/, float X, float Y) {
  if (MouseFileStatusBusy()) return;
  const bool inside = X >= sideBoxLeft_ && X <= sideBoxLeft_ + sideBoxWidth_ && Y >= sideBoxTop_ &&
                      Y <= sideBoxTop_ + sideBoxHeight_;
  if (!inside) return;
  if (Button != 1) {
    ShowAboutBox();
    return;
  }
  if (events_.ClickedOnSideIndicator) events_.ClickedOnSideIndicator(side_);
}

void Quorvex::ControlKeyDown(int32_t& KeyCode, int32_t Shift) {
  if (MouseFileStatusBusy() || !keyboardEnabled_) return;
  psClearPopUp();
  auto raise = [&] {
    if (events_.KeyDown) events_.KeyDown(KeyCode, Shift);
  };
  if (KeyCode == kMouseKeyEsc) {
    // Only a zoom rectangle is cancelled; the next paint removes its band.
    if (RenderingState().dragMode == 1) {
      swallowRelease_ = true;
      ViewsState().mouse.bandActive = false;
      ViewsState().mouse.bandShown = false;
      RenderingState().dragMode = 0;
      shownPointer_ = pointer_;
      ViewsState().mouse.hasBandStart = false;
      ViewsState().mouse.bandStartX = ViewsState().mouse.bandStartY = 0;
      RequestPaint();
    }
  } else if (KeyCode >= kMouseKeyPageUp && KeyCode <= kMouseKeyHome) {
    if (Shift > 2)
      raise();
    else
      psViewKey(KeyCode, Shift);
  } else if (KeyCode >= kMouseKeyLeft && KeyCode <= kMouseKeyDown) {
    if (Shift > 2) {
      raise();
    } else {
      if (painting_) restart_ = 1;
      psPanKey(KeyCode);
    }
  } else {
    raise();
  }
  KeyCode = 0;
}

}  // namespace qsb
