#include "boardlib/rendering/draw_primitives.h"

#include <cmath>

#include "boardlib/rendering/geometry.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

double Normalize(double a) {
  a = std::fmod(a, kTwoPiD);
  if (a < 0) a += kTwoPiD;
  return a;
}

}  // namespace

void gsGetSurfaceFlip(const platform::DrawingSurface& surface, bool& xFlipped, bool& yFlipped) {
  xFlipped = surface.ScaleWidth() < 0;
  yFlipped = surface.ScaleHeight() > 0;
}

void gsDrawArc(platform::DrawingSurface& surface, bool /*toScreen*/, float startX, float startY, float centerX,
               float centerY, float endX, float endY, bool clockwise, bool xFlipped, bool yFlipped, bool filled) {
  const double r = std::hypot(static_cast<double>(startX) - centerX, static_cast<double>(startY) - centerY);
  if (r <= 0) return;
  double a = gfGetVectorAngle(static_cast<double>(startX) - centerX, static_cast<double>(startY) - centerY);
  double b = gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY);
  // Angles as they appear on the surface: each mirrored axis mirrors the angles and reverses the
  // sense of the arc.
  bool ccw = !clockwise;
  if (yFlipped) {
    a = -a;
    b = -b;
    ccw = !ccw;
  }
  if (xFlipped) {
    a = kPiD - a;
    b = kPiD - b;
    ccw = !ccw;
  }
  a = Normalize(a);
  b = Normalize(b);
  // The surface draws counter-clockwise from its start angle to its end angle.
  double from = ccw ? a : b, to = ccw ? b : a;
  if (std::fabs(from - to) < 1e-9) to = from + kTwoPiD - 1e-9;  // start equal to end: a full turn
  if (to > kTwoPiD) to -= kTwoPiD;
  if (filled) surface.Pie(centerX, centerY, r, from, to);
  else surface.Arc(centerX, centerY, r, from, to);
}

}  // namespace qsb
