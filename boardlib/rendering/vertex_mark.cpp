/*
 * Marks a vertex with a square that a second drawing removes, and measures how far a point lies
 * outside a rectangle.
 */
#include "boardlib/rendering/vertex_mark.h"

#include <cmath>

#include "boardlib/geometry/view_scale.h"
#include "platform/ui/surface.h"

namespace qsb {

void gsDrawVertexMark(platform::DrawingSurface& surface, float X, float Y, int32_t colour) {
  const float d = gfGetViewScaleFactor(&surface);
  const platform::DrawMode mode = surface.DrawMode();
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  surface.Box(X - d, Y - d, X + d, Y + d, true, colour);
  surface.SetDrawMode(mode);
}

float gfGetEdgeSeparation(float X, float Y, float MinX, float MinY, float MaxX, float MaxY) {
  // Zones are 0 at or below the low edge, 2 at or above the high one, 1 between. For a rectangle
  // from 0 to 10, (13, 14) is nearest to corner (10, 10), distance 5.
  auto zone = [](float v, float lo, float hi) { return v <= lo ? 0 : (v >= hi ? 2 : 1); };
  const int zx = zone(X, MinX, MaxX), zy = zone(Y, MinY, MaxY);
  if (zx == 1 && zy == 1) return -1;
  if (zx == 1) return std::fabs(zy == 0 ? Y - MinY : MaxY - Y);
  if (zy == 1) return std::fabs(zx == 0 ? MinX - X : MaxX - X);
  const double cx = zx == 0 ? MinX : MaxX, cy = zy == 0 ? MinY : MaxY;
  return static_cast<float>(std::hypot(cx - X, cy - Y));
}

}  // namespace qsb
