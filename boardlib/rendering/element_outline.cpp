/*
 * Picks the surface calls for one element from its shape. Lines, boxes and circles go straight to
 * the surface, while rounded boxes are handed to gsDrawRoundedRectangle. An oblong is put together
 * in Oblong, from two lines and two gsDrawArc half circles as an outline, or from a box and two
 * circles otherwise.
 */
#include "boardlib/rendering/element_outline.h"

#include <algorithm>
#include <cmath>

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// The slot inside the box, its ends as half circles on the short sides.
void Oblong(platform::DrawingSurface& s, bool xMirrored, bool yDown, float x1, float y1, float x2, float y2,
            bool outlineOnly) {
  // Sorting lets the two points be any pair of opposite corners: (5, 1) and (1, 3) give x 1 to 5,
  // y 1 to 3, dx 4 and dy 2.
  const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
  const float dx = maxX - minX, dy = maxY - minY;
  // Half circle from a to b counter-clockwise about (cx, cy).
  auto end = [&](float ax, float ay, float cx, float cy, float bx, float by) {
    gsDrawArc(s, true, ax, ay, cx, cy, bx, by, false, xMirrored, yDown, false);
  };
  if (dx > dy) {
    // A box from (0, 0) to (10, 4) gives r 2, cy 2, lx 2 and rx 8, so the straight sides run from
    // x 2 to 8.
    const float r = dy / 2, cy = minY + r, lx = minX + r, rx = maxX - r;
    if (outlineOnly) {
      s.Line(lx, minY, rx, minY);
      s.Line(lx, maxY, rx, maxY);
      // The order of the end points matters: the arc runs counter-clockwise, so the left end goes
      // from top to bottom. Swapped points would bend it into the slot.
      end(lx, maxY, lx, cy, lx, minY);
      end(rx, minY, rx, cy, rx, maxY);
    } else {
      s.Circle(lx, cy, r);
      s.Circle(rx, cy, r);
      s.Box(lx, minY, rx, maxY, false);
    }
  } else {
    // A square box also comes here. From (0, 0) to (4, 4) both by and ty are 2, so the sides
    // shrink to points and the two halves form one circle.
    const float r = dx / 2, cx = minX + r, by = minY + r, ty = maxY - r;
    if (outlineOnly) {
      s.Line(minX, by, minX, ty);
      s.Line(maxX, by, maxX, ty);
      end(maxX, ty, cx, ty, minX, ty);
      end(minX, by, cx, by, maxX, by);
    } else {
      s.Box(minX, by, maxX, ty, false);
      s.Circle(cx, ty, r);
      s.Circle(cx, by, r);
    }
  }
}

}  // namespace

void gsDrawElementOutline(platform::DrawingSurface& surface, bool xMirrored, bool yDown,
                          qviDrawingShapes shape, float x1, float y1, float x2, float y2, float radius,
                          int32_t outlineOnly, float winX1, float winY1, float winX2, float winY2) {
  using DS = qviDrawingShapes;
  // A failing call skips the remaining strokes of the shape.
  try {
    switch (shape) {
      case DS::qvDSLine:
      case DS::qvDSArrow: surface.Line(x1, y1, x2, y2); break;
      case DS::qvDSRectangle: surface.Box(x1, y1, x2, y2, false); break;
      case DS::qvDSCircle: surface.Circle(x1, y1, radius); break;
      case DS::qvDSRoundedRectangle:
        gsDrawRoundedRectangle(surface, true, xMirrored, yDown, x1, y1, x2, y2, radius, winX1, winY1, winX2,
                               winY2, false, 0);
        break;
      case DS::qvDSGunSight: {
        const double r = radius;
        surface.Circle(x1, y1, r);
        // Each hair reaches one radius beyond the circle: radius 1 at (5, 5) gives a line from (5,
        // 7) to (5, 3).
        surface.Line(x1, y1 + 2 * r, x1, y1 - 2 * r);
        surface.Line(x1 + 2 * r, y1, x1 - 2 * r, y1);
        break;
      }
      case DS::qvDSOblong: Oblong(surface, xMirrored, yDown, x1, y1, x2, y2, outlineOnly != 0); break;
      default: break;
    }
  } catch (const platform::Error&) {
  }
}

}  // namespace qsb
