/*
 * Converts between vectors, angles and points, calculating in double precision and returning
 * floats. Angles within a small tolerance of an axis are treated as lying on it, so that
 * right-angle turns add no rounding noise. The polar and rotation functions share NormalizeAngle
 * and QuarterTurn for this, and the corner bisector builds on gfGetVectorAngle.
 */
#include "boardlib/rendering/geometry.h"

#include <algorithm>
#include <cmath>

namespace qsb {

namespace {

// Brings an angle into 0 to 2 pi.
double NormalizeAngle(double a) {
  // An infinite or NaN angle counts as 0, since fmod would return NaN and spread it into the
  // coordinates.
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPiD);
  if (a < 0) a += kTwoPiD;
  return a;
}

// The quarter turn (0 to 3) an angle in 0 to 2 pi sits on, or -1.
int QuarterTurn(double a) {
  // Angles often arrive as 32-bit floats: pi/2 in single precision is 4.4e-8 off.
  constexpr double kTol = 1e-6;
  // q runs up to 4 so that an angle just below 2 pi also counts as quarter 0.
  for (int q = 0; q <= 4; ++q)
    if (std::fabs(a - q * (kTwoPiD / 4)) <= kTol) return q % 4;
  return -1;
}

}  // namespace

float gfGetVectorAngle(double dx, double dy) {
  const bool zeroX = std::fabs(dx) <= 0.0001;
  const bool zeroY = std::fabs(dy) <= 0.0001;
  if (zeroX && zeroY) return 0.0f;
  if (zeroX) return dy > 0 ? kHalfPiS : kThreeHalfPiS;
  if (zeroY) return dx > 0 ? 0.0f : kPiS;
  double a = std::atan2(dy, dx);
  if (a < 0) a += kTwoPiD;
  float r = static_cast<float>(a);
  // Rounding to float can lift an angle just under 2 pi up to kTwoPiS, as for (1000000, -0.001);
  // folding it to 0 keeps the result below 2 pi.
  if (r >= kTwoPiS) r = 0.0f;
  return r;
}

float gfGetCornerBisector(float prevX, float prevY, float cornerX, float cornerY, float nextX, float nextY,
                          float& cornerAngle) {
  double a = gfGetVectorAngle(static_cast<double>(prevX) - cornerX, static_cast<double>(prevY) - cornerY);
  double b = gfGetVectorAngle(static_cast<double>(nextX) - cornerX, static_cast<double>(nextY) - cornerY);
  // Moves both directions into -pi to pi, so neighbours on either side of +X are close: 350 and 10
  // degrees become -10 and 10, with difference 20 and bisector 0.
  if (static_cast<float>(a) > kPiS) a -= kTwoPiD;
  if (static_cast<float>(b) > kPiS) b -= kTwoPiD;
  const double diff = std::fabs(a - b);
  cornerAngle = static_cast<float>(diff);
  double h = std::min(a, b) + diff / 2;
  if (h < 0) h += kTwoPiD;
  return static_cast<float>(h);
}

void gsGetXYFromAngleAndRadius(double radius, double angle, float& x, float& y) {
  const double a = NormalizeAngle(angle);
  switch (QuarterTurn(a)) {
    case 0: x = static_cast<float>(radius); y = 0; return;
    case 1: x = 0; y = static_cast<float>(radius); return;
    case 2: x = static_cast<float>(-radius); y = 0; return;
    case 3: x = 0; y = static_cast<float>(-radius); return;
    default: break;
  }
  x = static_cast<float>(radius * std::cos(a));
  y = static_cast<float>(radius * std::sin(a));
}

void gsRotatePointAbout(float x, float y, double angle, float& newX, float& newY, float centerX, float centerY) {
  const double dx = static_cast<double>(x) - centerX;
  const double dy = static_cast<double>(y) - centerY;
  double c = 0, s = 0;
  switch (QuarterTurn(NormalizeAngle(angle))) {
    case 0: c = 1; s = 0; break;
    case 1: c = 0; s = 1; break;
    case 2: c = -1; s = 0; break;
    case 3: c = 0; s = -1; break;
    // The angle needs no normalizing here, as sine and cosine are periodic.
    default: c = std::cos(angle); s = std::sin(angle); break;
  }
  // (3, 1) turned by pi/2 about (1, 1) has dx 2, dy 0, c 0 and s 1, which gives (1, 3).
  newX = static_cast<float>(centerX + dx * c - dy * s);
  newY = static_cast<float>(centerY + dx * s + dy * c);
}

}  // namespace qsb
