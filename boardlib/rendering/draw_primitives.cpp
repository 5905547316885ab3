#include "boardlib/rendering/draw_primitives.h"

#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr double kJustUnderTwoPi = 6.28268530717958;  // 2 pi less 0.0005

platform::DrawingSurface& Target(platform::DrawingSurface& surface, bool toScreen) {
  if (!toScreen && RenderingState().printer) return *RenderingState().printer;
  return surface;
}

// Device angles from model angles: each mirrored axis mirrors the pair (and reverses its
// sense); both together make a half turn.
void ToDeviceAngles(double& a1, double& a2, bool xMirrored, bool yDown) {
  if (xMirrored) gsFlipArcAnglesX(a1, a2);
  if (yDown) gsFlipArcAnglesY(a1, a2);
}

// Angles computed in single precision may pass 2 pi by a rounding step; the surface takes at
// most one turn.
double AtMostOneTurn(double a) { return a > kTwoPiD ? kTwoPiD : a; }

}  // namespace

float gfGetArcMidAngle(float startX, float startY, float centerX, float centerY, float endX, float endY,
                       float& sweep) {
  double a1 = gfGetVectorAngle(static_cast<double>(startX) - centerX, static_cast<double>(startY) - centerY);
  double a2 = gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY);
  if (a1 > kPiS) a1 -= kTwoPiD;
  if (a2 > kPiS) a2 -= kTwoPiD;
  double mid;
  if (a1 > a2) {
    sweep = static_cast<float>(a1 - a2);
    mid = a2 + (a1 - a2) / 2;
  } else {
    sweep = static_cast<float>(a2 - a1);
    mid = a1 + (a2 - a1) / 2;
  }
  if (mid < 0) mid += kTwoPiD;
  return static_cast<float>(mid);
}

void gsDrawArc(platform::DrawingSurface& surface, bool toScreen, float startX, float startY, float centerX,
               float centerY, float endX, float endY, bool clockwise, bool xMirrored, bool yDown, bool pie) {
  try {
    platform::DrawingSurface& target = Target(surface, toScreen);
    const double sx = static_cast<double>(startX) - centerX, sy = static_cast<double>(startY) - centerY;
    const double r = std::sqrt(sx * sx + sy * sy);
    if (!(r > 0) || !std::isfinite(r)) return;
    if (startX == endX && startY == endY) {
      if (toScreen) target.SetFillStyle(pie ? platform::FillStyle::Solid : platform::FillStyle::Transparent);
      target.Circle(centerX, centerY, r);
      return;
    }
    double a1 = gfGetVectorAngle(sx, sy);
    double a2 = gfGetVectorAngle(static_cast<double>(endX) - centerX, static_cast<double>(endY) - centerY);
    // An arc that starts (clockwise) or ends (counter-clockwise) on +X runs to the full turn.
    if (!clockwise && std::fabs(a2) <= 0.005) a2 = kTwoPiD;
    if (clockwise && std::fabs(a1) <= 0.005) a1 = kJustUnderTwoPi;
    // Too small is judged on the sweep in the arc's own direction, so near-full arcs draw.
    double sweep = clockwise ? a1 - a2 : a2 - a1;
    if (sweep < 0) sweep += kTwoPiD;
    if (sweep < 0.005) return;
    if (clockwise) std::swap(a1, a2);
    ToDeviceAngles(a1, a2, xMirrored, yDown);
    if (std::fabs(a2) <= 0.005) a2 = kJustUnderTwoPi;
    a1 = AtMostOneTurn(a1);
    a2 = AtMostOneTurn(a2);
    if (pie) {
      if (a1 == 0) a1 = 0.000001;
      if (a2 == 0) a2 = 0.000001;
      target.Arc(centerX, centerY, r, -a1, -a2);
    } else {
      target.Arc(centerX, centerY, r, a1, a2);
    }
  } catch (const platform::Error&) {
    // A surface that rejects the arc leaves it undrawn.
  }
}

void gsDrawQuadrantArc(platform::DrawingSurface& surface, bool toScreen, float startX, float startY,
                       float offsetI, float offsetJ, float endX, float endY, bool clockwise, bool xMirrored,
                       bool yDown) {
  try {
    platform::DrawingSurface& target = Target(surface, toScreen);
    double cx = 0, cy = 0;
    gsSingleQuadrantCentre(startX, startY, endX, endY, offsetI, offsetJ, clockwise, cx, cy);
    const double I = std::fabs(offsetI), J = std::fabs(offsetJ);
    const double r = std::sqrt(I * I + J * J);
    double a1 = gfGetVectorAngle(startX - cx, startY - cy);
    double a2 = gfGetVectorAngle(endX - cx, endY - cy);
    if (!clockwise) {
      if (a2 >= 0 && a2 <= 0.05) a2 = kTwoPiS;
    } else {
      if (std::fabs(a1) < 0.005) a1 = kTwoPiS;
      if (std::fabs(a2 - 6.28) < 0.2 && a1 < a2) a2 = 0;
    }
    if (clockwise) std::swap(a1, a2);
    if (a1 > a2) std::swap(a1, a2);
    ToDeviceAngles(a1, a2, xMirrored, yDown);
    if (r == 0 || std::fabs(static_cast<float>(a1 - a2)) <= 0.01f) return;
    target.Arc(cx, cy, r, AtMostOneTurn(a1), AtMostOneTurn(a2));
  } catch (const platform::Error&) {
  }
}

void gsGetSurfaceFlip(const platform::DrawingSurface& surface, bool& xMirrored, bool& yDown) {
  if (surface.ScaleWidth() < 0) xMirrored = true;
  if (surface.ScaleHeight() > 0) yDown = true;
}

}  // namespace qsb
