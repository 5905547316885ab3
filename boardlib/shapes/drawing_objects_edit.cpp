// The editing side of a drawing object: finding the element under a point, selection and drag
// flags, the drag outline, moving, mirroring, exchanging X and Y and quarter turns.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/view_helpers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

using Shape = qviDrawingShapes;

int32_t EditKind(Shape shape) { return static_cast<int32_t>(shape); }

// Kinds whose start and end point are the two ends of the figure itself: their points are never
// put in order, which would turn a falling line into a rising one.
bool IsDirected(int32_t kind) { return kind == 1 || kind == 6 || kind == 7 || kind == 111; }

// Whether the end point is a point of the figure and so moves, mirrors and turns with it.
// Centred kinds (texts, gun sights, the symbols 12 to 19, probe tips, fiducials, special symbols)
// hold nothing there: moved, that unused (0, 0) would become a point the extents take in, and
// mirrored it would be exchanged with the centre. Pressure rods and guide pins hold two further
// radii there. All of these stay as they are.
bool EndIsPoint(int32_t kind) {
  return pfShapeHasEndPoint(static_cast<Shape>(kind)) && !(kind >= 21 && kind <= 33) && kind != 50 &&
         kind != 51 && kind < 1000;
}

bool HitTest(const DrawingElement& e, float X, float Y) {
  switch (EditKind(e.shape)) {
    case 2:
    case 4:
    case 5:
    case 10:
    case 11: return gfPointInRect(X, Y, e.xStart, e.yStart, e.xEnd, e.yEnd);
    case 1002:
    case 1003:
    case 1004:  // squares about the start point, the radius their half size
      return gfPointInRect(X, Y, e.xStart - e.radius, e.yStart - e.radius, e.xStart + e.radius,
                           e.yStart + e.radius);
    case 3:
    case 8:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 1001: return gfPointInCircle(X, Y, e.xStart, e.yStart, e.radius);
    case 50:
    case 51:
      return gfPointInCircle(X, Y, e.xStart, e.yStart, e.radius) ||
             gfPointInCircle(X, Y, e.xStart, e.yStart, e.xEnd) ||
             gfPointInCircle(X, Y, e.xStart, e.yStart, e.yEnd);
    default: return false;
  }
}

}  // namespace

bool pfShapeHasEndPoint(qviDrawingShapes shape) {
  const int32_t kind = EditKind(shape);
  return !(kind == 3 || kind == 8 || kind == 9 || (kind >= 12 && kind <= 19) || kind == 40);
}

int32_t DrawingObject::ElementFind(float X, float Y, int32_t StartAtIndex) const {
  for (int32_t i = std::max(StartAtIndex, 1); i <= static_cast<int32_t>(elements_.size()); ++i)
    if (HitTest(Slot(i), X, Y)) return i;
  return 0;
}

bool DrawingObject::ElementHit(int32_t Index, float X, float Y) const {
  return InSlots(Index) && HitTest(Slot(Index), X, Y);
}

bool DrawingObject::ElementSelected(int32_t Index) const { return InSlots(Index) && Slot(Index).selected; }

void DrawingObject::SetElementSelected(int32_t Index, bool v) {
  if (!InSlots(Index) || Slot(Index).selected == v) return;
  Slot(Index).selected = v;
  Slot(Index).selectionChanged = true;
  RenderingState().drawingObjectsChanged = true;
}

bool DrawingObject::ElementDrag(int32_t Index) const {
  if (!InSlots(Index)) platform::Raise(platform::err::kSubscriptOutOfRange, "DrawingObject");
  return Slot(Index).drag;
}

void DrawingObject::SetElementDrag(int32_t Index, bool v) {
  if (!InSlots(Index)) return;
  DragState& drag = ModelRootState().drag;
  Slot(Index).drag = v;
  if (v) drag.outlineDrawn = false;
  const bool anyDragged =
      std::any_of(elements_.begin(), elements_.end(), [](const DrawingElement& e) { return e.drag; });
  std::shared_ptr<DrawingObject>& current = ModelRootState().currentDrawingObject;
  if (anyDragged) {
    drag.elementDrag = true;
    drag.dragStarted = false;
    drag.objectDrag = false;
    drag.mouseModeDrag = false;
    ViewsState().mouse.bandActive = false;  // the moves drag the element, not a band
    elementDrag_ = true;
    current = weak_from_this().lock();
    return;
  }
  current.reset();
  drag.elementDrag = false;
  drag.dragStarted = false;
  elementDrag_ = false;
}

void DrawingObject::SetDrag(bool v) {
  DragState& drag = ModelRootState().drag;
  const float minX = MinX(), minY = MinY(), maxX = MaxX(), maxY = MaxY();
  drag.width = std::fabs(maxX - minX);
  drag.height = std::fabs(maxY - minY);
  drag.centreX = minX + (maxX - minX) / 2;
  drag.centreY = minY + (maxY - minY) / 2;
  drag.offsetX = 0;
  drag.offsetY = 0;
  if (v) {
    drag.objectDrag = true;
    objectDrag_ = true;
  }
}

void DrawingObject::psDrawDragOutline(platform::DrawingSurface& surface, float X, float Y) {
  constexpr int32_t kWhite = 16777215;
  const int32_t color = gfViewColor(static_cast<size_t>(qviHighlightTypes::qvHLDraggingObject)).Screen;
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  surface.SetDrawStyle(platform::DrawStyle::Solid);
  surface.SetDrawWidth(1);
  surface.SetFillStyle(platform::FillStyle::Solid);
  if (!State().fixedColorDraw) {
    surface.SetForeColor(color);
    surface.SetFillColor(kWhite);
  }
  gsSetDrawPen(surface, color, 1, kWhite, 10, 1, 0);
  DragState& drag = ModelRootState().drag;
  const bool erase = drag.outlineDrawn;
  for (const DrawingElement& e : elements_) {
    if (!e.drag) continue;
    switch (e.shape) {
      case Shape::qvDSLine: {
        // Half the line's run and rise, signed, so that a falling line keeps its slope.
        const float dx = (e.xEnd - e.xStart) / 2, dy = (e.yEnd - e.yStart) / 2;
        if (erase) surface.Line(lastDragX_ - dx, lastDragY_ - dy, lastDragX_ + dx, lastDragY_ + dy);
        surface.Line(X - dx, Y - dy, X + dx, Y + dy);
        break;
      }
      case Shape::qvDSRectangle:
        if (erase)
          surface.Box(lastDragX_ + e.xStart, lastDragY_ + e.yStart, lastDragX_ + e.xEnd, lastDragY_ + e.yEnd,
                      false);
        surface.Box(X + e.xStart, Y + e.yStart, X + e.xEnd, Y + e.yEnd, false);
        break;
      case Shape::qvDSCircle:
        if (erase) surface.Circle(lastDragX_ + e.xStart, lastDragY_ + e.yStart, e.radius);
        surface.Circle(X + e.xStart, Y + e.yStart, e.radius);
        break;
      default: break;
    }
  }
  drag.outlineDrawn = true;
  lastDragX_ = X;
  lastDragY_ = Y;
}

void DrawingObject::ElementMove(int32_t Index, float DeltaX, float DeltaY) {
  if (InSlots(Index) && Slot(Index).shape != Shape::qvDSDrawNone) {
    DrawingElement& e = Slot(Index);
    e.xStart += DeltaX;
    e.yStart += DeltaY;
    if (EndIsPoint(EditKind(e.shape))) {
      e.xEnd += DeltaX;
      e.yEnd += DeltaY;
    }
  }
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::Move(float DeltaX, float DeltaY) {
  offsetX_ += DeltaX;
  offsetY_ += DeltaY;
  for (int32_t i = 1; i <= static_cast<int32_t>(elements_.size()); ++i) ElementMove(i, DeltaX, DeltaY);
  if (textObjects_) textObjects_->psMoveTextObjects(DeltaX, DeltaY);
  psSetDrawingObjectExtentsChanged(true);
}

// The element-wide transformations below also mark the extents changed, so that the object's
// extents read afterwards are those of the moved elements.
void DrawingObject::psMoveDrawingElements(float DeltaX, float DeltaY) {
  for (DrawingElement& e : elements_) {
    if (e.shape == Shape::qvDSDrawNone) continue;
    e.xStart += DeltaX;
    e.yStart += DeltaY;
    if (EndIsPoint(EditKind(e.shape))) {
      e.xEnd += DeltaX;
      e.yEnd += DeltaY;
    }
  }
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psMirrorDrawingObjectTopToBottom(float sum) {
  for (DrawingElement& e : elements_) {
    if (e.shape == Shape::qvDSDrawNone) continue;
    e.yStart = sum - e.yStart;
    const int32_t kind = EditKind(e.shape);
    if (!EndIsPoint(kind)) continue;
    e.yEnd = sum - e.yEnd;
    if (!IsDirected(kind) && e.yStart > e.yEnd) std::swap(e.yStart, e.yEnd);
  }
  if (textObjects_) psMirrorTextObjectsTopToBottom(*textObjects_, sum);
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psMirrorDrawingObjectLeftToRight(float sum) {
  for (DrawingElement& e : elements_) {
    if (e.shape == Shape::qvDSDrawNone) continue;
    e.xStart = sum - e.xStart;
    const int32_t kind = EditKind(e.shape);
    if (!EndIsPoint(kind)) continue;
    e.xEnd = sum - e.xEnd;
    if (!IsDirected(kind) && e.xStart > e.xEnd) std::swap(e.xStart, e.xEnd);
  }
  if (textObjects_) psMirrorTextObjectsLeftToRight(*textObjects_, sum);
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psSwapDrawingObjectXY(float offsetX, float offsetY) {
  for (DrawingElement& e : elements_) {
    if (e.shape == Shape::qvDSDrawNone) continue;
    const float x = e.xStart;
    e.xStart = e.yStart + offsetX;
    e.yStart = x + offsetY;
    if (!EndIsPoint(EditKind(e.shape))) continue;
    const float xEnd = e.xEnd;
    e.xEnd = e.yEnd + offsetX;
    e.yEnd = xEnd + offsetY;
  }
  if (textObjects_) psSwapTextObjectsXY(*textObjects_, offsetX, offsetY);
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::SetRotate(qviRotateDirection direction) {
  if (direction == qviRotateDirection::qvDCLKW) {
    psSwapDrawingObjectXY(0, 0);
    psMirrorDrawingObjectTopToBottom(0);
  } else if (direction == qviRotateDirection::qvDCCLKW) {
    psSwapDrawingObjectXY(0, 0);
    psMirrorDrawingObjectLeftToRight(0);
  } else {
    return;
  }
  psSetDrawingObjectExtentsChanged(true);
}

void DrawingObject::psSwapDrawingObjectSides() {
  for (DrawingElement& e : elements_) {
    if (e.side == qviSides::qvTop)
      e.side = qviSides::qvBottom;
    else if (e.side == qviSides::qvBottom)
      e.side = qviSides::qvTop;
  }
}

}  // namespace qsb
