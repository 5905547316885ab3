// Drawing a closed shape and its grab handles.
#include "boardlib/core/library_state.h"
#include "boardlib/geometry/view_scale.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/symbol_outlines.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

using CS = qviClosedShapeType;

// size is half the box's side: a size of 3 at (10, 10) covers 7 to 13 on both axes.
void DrawHandleBox(platform::DrawingSurface& surface, float x, float y, float size) {
  surface.Box(x - size, y - size, x + size, y + size, true, 0);
}

}  // namespace

void GCClosedShape::psDrawCircleHandles(platform::DrawingSurface& surface, float cx, float cy, float r) {
  // The size follows the surface's current view scale and stays in the shape, so HandleSize()
  // reports the value of the last handle drawing.
  handleSize_ = gfGetViewScaleFactor(&surface);
  // The caller's draw mode is put back at the end; otherwise later drawing on this surface would
  // go on inverting pixels.
  const auto mode = surface.DrawMode();
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  DrawHandleBox(surface, cx, cy + r, handleSize_);
  DrawHandleBox(surface, cx + r, cy, handleSize_);
  DrawHandleBox(surface, cx, cy - r, handleSize_);
  DrawHandleBox(surface, cx - r, cy, handleSize_);
  surface.SetDrawMode(mode);
}

// The corners may come in any order, because each box is centred on one pairing of an x with a y.
void GCClosedShape::psDrawRectHandles(platform::DrawingSurface& surface, float x1, float y1, float x2,
                                      float y2) {
  handleSize_ = gfGetViewScaleFactor(&surface);
  const auto mode = surface.DrawMode();
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  DrawHandleBox(surface, x1, y1, handleSize_);
  DrawHandleBox(surface, x1, y2, handleSize_);
  DrawHandleBox(surface, x2, y1, handleSize_);
  DrawHandleBox(surface, x2, y2, handleSize_);
  surface.SetDrawMode(mode);
}

// Settles pen mode and handles first, then sets up the surface, then draws by shapeType_. The draw
// mode, width and colours set here are not restored, so callers must set their own afterwards.
void GCClosedShape::psDrawClosedShape(bool& cancel, platform::DrawingSurface& surface, bool toScreen,
                                      int32_t /*polyMode*/, bool xFlipped, bool yFlipped, float originX,
                                      float originY, float winMinX, float winMinY, float winMaxX,
                                      float winMaxY, float /*pixelSize*/, int32_t backColor,
                                      bool containerSelected, bool selectedOnly, bool dragImage,
                                      int32_t keepColor, bool fill, int32_t fillColor) {
  platform::DrawMode mode = platform::DrawMode::CopyPen;
  bool handles = false;
  if (dragImage) {
    // A backColor of 0 is black and takes XOR; any other value takes not-XOR.
    mode = backColor != 0 ? platform::DrawMode::NotXorPen : platform::DrawMode::XorPen;
    handles = true;
    fill = false;
  } else if (selectedOnly) {
    // The drag case is tested first, so a drag image is drawn even with selectedOnly set. This
    // return leaves the surface untouched.
    return;
  } else if (RenderingState().overlayPen != 0) {
    mode = platform::DrawMode::NotXorPen;  // the views draw in their overlay pen
  }
  if (containerSelected || selected_) handles = true;
  // Must follow the selection test, so that keepColor 1 hides the handles of a selected shape too.
  // Other values keep them, though any nonzero keepColor stops a drag image taking the shape's own
  // colour.
  if (dragImage && keepColor == 1) handles = false;

  const bool fixed = State().fixedColorDraw;
  const float cx = originX + offset_[0], cy = originY + offset_[1];
  // Half sizes: a circle with Size1 60 gets w = 30 as its radius, while an 80 by 40 oval spans 40
  // and 20 either side of its centre.
  const float w = desc_.Size1 / 2, h = desc_.Size2 / 2;
  if (!toScreen) gsSetPrinterDrawWidth(5);
  surface.SetDrawMode(mode);
  surface.SetDrawWidth(2);
  // A color_ of 0 means no colour of its own: the surface's current fore colour stays.
  if (color_ != 0 && !fixed && !(dragImage && keepColor != 0)) surface.SetForeColor(color_);

  switch (shapeType_) {
    case CS::qvCSCircle:
      // The printer path takes its colours from the surface and leaves before the handles, which
      // are for the screen only.
      if (!toScreen) {
        gsPrintCircle(
            cx, cy, w,
            static_cast<int32_t>(fill ? platform::FillStyle::Solid : platform::FillStyle::Transparent),
            surface.ForeColor(), surface.FillColor(), 3);
        break;
      }
      if (fill && !fixed) {
        surface.SetFillStyle(platform::FillStyle::Solid);
        surface.SetFillColor(fillColor);
      }
      surface.Circle(cx, cy, w);
      if (handles) psDrawCircleHandles(surface, cx, cy, w);
      break;
    case CS::qvCSDiamond:
    case CS::qvCSHexagon:
    case CS::qvCSOctagon:
      if (shapeType_ == CS::qvCSDiamond)
        gsDrawDiamond(surface, toScreen, desc_.Size1, desc_.Size2, cx, cy, 0, 0, 0, 0);
      else if (shapeType_ == CS::qvCSHexagon)
        gsDrawHexagon(surface, toScreen, desc_.Size1, cx, cy, 0, 0, 0);
      else
        gsDrawOctagon(surface, toScreen, desc_.Size1, cx, cy, 0, 0, 0);
      // Resets the fore colour, so a following shape without its own colour does not inherit this
      // one's.
      if (!fixed) surface.SetForeColor(0);
      break;
    case CS::qvCSOval:
      gsDrawOvalOutline(surface, toScreen, xFlipped, yFlipped, desc_.Size1, desc_.Size2, cx, cy, 0, winMinX, winMinY,
                    winMaxX, winMaxY, surface.ForeColor());
      if (toScreen && handles) psDrawRectHandles(surface, cx - w, cy - h, cx + w, cy + h);
      break;
    case CS::qvCSRectCenter:
      // Unturned: one box in the fore colour, filled by the surface's own fill style and colour.
      gsDrawRectPad(surface, toScreen, desc_.Size1, desc_.Size2, cx, cy, 0, surface.ForeColor(), fillColor);
      break;
    case CS::qvCSRectRound:
      gsDrawRoundedRectangle(surface, toScreen, xFlipped, yFlipped, cx - w, cy - h, cx + w, cy + h,
                             desc_.Size3, winMinX, winMinY, winMaxX, winMaxY, fill, fillColor);
      if (toScreen && handles) psDrawRectHandles(surface, cx - w, cy - h, cx + w, cy + h);
      break;
    // The handles flag is passed on to the polygon's drawing; without a polygon nothing is drawn.
    case CS::qvCSPolygon:
      if (polyGon_)
        psDrawPolyGon(*polyGon_, cancel, surface, toScreen, xFlipped, yFlipped, cx, cy, handles, false, fill,
                      fillColor);
      break;
    // Reference kinds such as qvCSCircleRef end here, so a shape is visible only while shapeType_
    // holds one of the kinds above.
    default:
      // The other kinds draw nothing.
      break;
  }
}

}  // namespace qsb
