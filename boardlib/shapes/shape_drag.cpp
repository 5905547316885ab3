/*
 * Performs one mouse step of a drag by erasing, moving and redrawing an image. The callbacks do
 * the drawing and change the object, while the shared drag state decides whether the whole object
 * or one vertex moves.
 */
#include "boardlib/shapes/shape_drag.h"

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

constexpr int32_t kWhite = 16777215;
constexpr float kDeadZone = 0.01f;  // of the view's width or height

}  // namespace

void gsDragShapeStep(platform::DrawingSurface& surface, ShapeDragPoints& points, float X, float Y,
                     int32_t penColor, bool& started,
                     const std::function<void(bool flipX, bool flipY)>& drawImage,
                     const std::function<void(float dx, float dy)>& moveWhole,
                     const std::function<void(int32_t vertex, float X, float Y)>& moveVertex) {
  PolyGonDragState& d = PolyGonDrag();
  bool flipX = false, flipY = false;
  gsGetSurfaceFlip(surface, flipX, flipY);
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  surface.SetDrawStyle(platform::DrawStyle::Solid);
  surface.SetDrawWidth(2);
  surface.SetFillStyle(platform::FillStyle::Solid);
  if (!State().fixedColorDraw) {
    surface.SetForeColor(penColor);
    // Under NotXorPen a white fill leaves the pixels below it unchanged.
    surface.SetFillColor(kWhite);
  }
  if (d.psDeadZoneStep(points, X, Y, static_cast<float>(surface.ScaleWidth()),
                       static_cast<float>(surface.ScaleHeight()), kDeadZone, started))
    return;
  // Must come before the move, since only drawing the same image again erases it.
  drawImage(flipX, flipY);  // takes the previous image away
  if (d.vertex < 1) {
    moveWhole(X - points.lastX, Y - points.lastY);
    // Advancing the last point keeps steps relative: from (10, 10) to (12, 11) the object moves by
    // (2, 1).
    points.lastX = X;
    points.lastY = Y;
  } else {
    moveVertex(d.vertex, X, Y);
  }
  drawImage(flipX, flipY);
}

}  // namespace qsb
