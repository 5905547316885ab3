#include "boardlib/geometry/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/conversions.h"
#include "platform/ui/system_colors.h"

namespace qsb {

namespace {

constexpr double kAxisTol = 1e-6;

// Brings an angle into 0 .. 2 pi, whatever the number of turns.
double OneTurn(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPiD);
  if (a < 0) a += kTwoPiD;
  return a;
}

// The point at distance r in direction theta (0 .. 2 pi), exact on the axes.
void PolarPoint(double r, double theta, double& x, double& y) {
  if (std::fabs(theta) < kAxisTol || std::fabs(theta - kTwoPiD) < kAxisTol) {
    x = r;
    y = 0;
  } else if (std::fabs(theta - kHalfPiD) < kAxisTol) {
    x = 0;
    y = r;
  } else if (std::fabs(theta - kPiD) < kAxisTol) {
    x = -r;
    y = 0;
  } else if (std::fabs(theta - 3 * kHalfPiD) < kAxisTol) {
    x = 0;
    y = -r;
  } else {
    x = r * std::cos(theta);
    y = r * std::sin(theta);
  }
}

}  // namespace

float gfGetVectorAngle(double dxIn, double dyIn) {
  const float dx = static_cast<float>(dxIn), dy = static_cast<float>(dyIn);
  if (std::fabs(dx) <= 0.0001f) {
    if (dy > 0) return kHalfPiS;
    if (dy < 0) return kThreeHalfPiS;
    return 0.0f;
  }
  if (std::fabs(dy) <= 0.0001f) return dx < 0 ? kPiS : 0.0f;
  const double a = std::atan(static_cast<double>(dy) / dx);
  if (dx < 0) return static_cast<float>(a + kPiD);
  // Just below +X this rounds to the full turn in single precision, the top of the range.
  if (dy < 0) return static_cast<float>(a + kTwoPiD);
  return static_cast<float>(a);
}

float gfGetCornerBisector(float prevX, float prevY, float cornerX, float cornerY, float nextX, float nextY,
                          float& cornerAngle) {
  double a = gfGetVectorAngle(static_cast<double>(prevX) - cornerX, static_cast<double>(prevY) - cornerY);
  double b = gfGetVectorAngle(static_cast<double>(nextX) - cornerX, static_cast<double>(nextY) - cornerY);
  if (static_cast<float>(a) > kPiS) a -= kTwoPiD;
  if (static_cast<float>(b) > kPiS) b -= kTwoPiD;
  const double diff = std::fabs(a - b);
  cornerAngle = static_cast<float>(diff);
  double h = std::min(a, b) + diff / 2;
  if (h < 0) h += kTwoPiD;
  return static_cast<float>(h);
}

void gsGetXYFromAngleAndRadius(double radius, double angle, float& x, float& y) {
  double px, py;
  PolarPoint(radius, OneTurn(angle), px, py);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

void gsRotatePointAbout(float x, float y, double angle, float& newX, float& newY, float centerX,
                        float centerY) {
  const double dx = static_cast<double>(x) - centerX, dy = static_cast<double>(y) - centerY;
  const double r = std::sqrt(dx * dx + dy * dy);
  double px, py;
  PolarPoint(r, OneTurn(gfGetVectorAngle(dx, dy) + angle), px, py);
  newX = static_cast<float>(px + centerX);
  newY = static_cast<float>(py + centerY);
}

bool gfIsRightAngle(float angle) {
  const double a = std::fabs(static_cast<double>(angle));
  auto near = [a](double v) { return std::fabs(a - v) < 0.001; };
  if (a < 0.001) return true;
  if (a >= 85) return near(180) || near(360) || near(90) || near(270);
  return near(kPiD) || near(kTwoPiD) || near(kHalfPiD) || near(3 * kHalfPiD);
}

void gsFlipArcAnglesX(double& startAngle, double& endAngle) {
  auto low = [](double v) { return v >= 0 && v <= kPiS; };
  auto high = [](double v) { return v > kPiS && v <= kTwoPiS; };
  const double s = startAngle, e = endAngle;
  double ns, ne;
  if (!(low(s) || high(s)) || !(low(e) || high(e))) return;
  ns = (low(e) ? kPiD : 3 * kPiD) - e;
  ne = (low(s) ? kPiD : 3 * kPiD) - s;
  startAngle = std::fabs(ns) < 0.001 ? 0 : ns;
  endAngle = std::fabs(ne) < 0.001 ? 0 : ne;
}

void gsSingleQuadrantCentre(double startX, double startY, double endX, double endY, double i, double j,
                            bool clockwise, double& centreX, double& centreY) {
  const double I = std::fabs(i), J = std::fabs(j);
  const bool right = endX > startX, up = endY >= startY;
  const int signX = clockwise ? (up ? 1 : -1) : (up ? -1 : 1);
  const int signY = clockwise ? (right ? -1 : 1) : (right ? 1 : -1);
  centreX = startX + signX * I;
  centreY = startY + signY * J;
  // The signs above hold only for an arc that stays inside one quadrant; one that crosses an axis
  // turns about another of the four points. The centre is the one as far from the end as from the
  // start whose arc in the given direction sweeps at most a quarter turn (a little more allows for
  // coordinates rounded in the file); of equal ones the signs above win.
  constexpr double kSweepTol = 0.05;
  const int tries[4][2] = {{signX, signY}, {-signX, signY}, {signX, -signY}, {-signX, -signY}};
  double bestMiss = std::numeric_limits<double>::infinity();
  for (const auto& t : tries) {
    const double cx = startX + t[0] * I, cy = startY + t[1] * J;
    const double fromStart = std::atan2(startY - cy, startX - cx), fromEnd = std::atan2(endY - cy, endX - cx);
    const double sweep = OneTurn(clockwise ? fromStart - fromEnd : fromEnd - fromStart);
    if (sweep > kHalfPiD + kSweepTol && kTwoPiD - sweep > 1e-9) continue;
    const double miss = std::fabs(std::hypot(startX - cx, startY - cy) - std::hypot(endX - cx, endY - cy));
    if (miss < bestMiss - 1e-12) {
      bestMiss = miss;
      centreX = cx;
      centreY = cy;
    }
  }
}

void gsFlipArcAnglesY(double& startAngle, double& endAngle) {
  const double s = startAngle;
  startAngle = kTwoPiD - endAngle;
  endAngle = kTwoPiD - s;
}

double gfGetDirectionAngle(double dx, double dy) {
  if (dx != 0) return std::atan(dy / dx) + (dx < 0 ? kPiD : 0.0);
  return dy >= 0 ? kHalfPiD : 3 * kHalfPiD;
}

int32_t gfColorGreyLevel(int32_t color) {
  const int32_t c = platform::ResolveColor(color);
  const int32_t r = c % 256, g = (c / 256) % 256, b = (c / 65536) % 256;
  return static_cast<int32_t>(platform::RoundHalfEven((77.0 * r + 150.0 * g + 28.0 * b) / 255.0));
}

}  // namespace qsb
