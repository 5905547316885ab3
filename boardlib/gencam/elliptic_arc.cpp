#include "boardlib/gencam/elliptic_arc.h"

#include <algorithm>
#include <cmath>

#include "boardlib/geometry/geometry.h"

namespace qsb {

std::vector<GCPoint> gfEllipticArcPoints(GCPoint start, GCPoint end, GCPoint focus1, GCPoint focus2,
                                         bool counterClockwise) {
  const double cx = (double(focus1.X) + focus2.X) / 2, cy = (double(focus1.Y) + focus2.Y) / 2;
  const double fx = double(focus2.X) - focus1.X, fy = double(focus2.Y) - focus1.Y;
  const double c = std::hypot(fx, fy) / 2;
  // The sum of the distances to the foci is the major axis.
  const double a = (std::hypot(start.X - double(focus1.X), start.Y - double(focus1.Y)) +
                    std::hypot(start.X - double(focus2.X), start.Y - double(focus2.Y))) /
                   2;
  const double b = std::sqrt(std::max(a * a - c * c, 0.0));
  if (!(a > 0) || !(b > 0) || !std::isfinite(a)) return {start, end};
  const double turn = c > 0 ? std::atan2(fy, fx) : 0.0, co = std::cos(turn), si = std::sin(turn);
  // A point's parameter on the ellipse, in its own axes.
  auto parameter = [&](GCPoint p) {
    const double dx = p.X - cx, dy = p.Y - cy;
    return std::atan2((-si * dx + co * dy) / b, (co * dx + si * dy) / a);
  };
  const double from = parameter(start);
  double sweep = counterClockwise ? parameter(end) - from : from - parameter(end);
  while (sweep <= 1e-9) sweep += kTwoPiD;
  if (!counterClockwise) sweep = -sweep;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kTwoPiD / 64) - 1e-9)));
  std::vector<GCPoint> points;
  points.reserve(static_cast<size_t>(steps) + 1);
  points.push_back(start);
  for (int i = 1; i < steps; ++i) {
    const double u = from + sweep * i / steps;
    const double ex = a * std::cos(u), ey = b * std::sin(u);
    points.push_back(
        {static_cast<float>(cx + co * ex - si * ey), static_cast<float>(cy + si * ex + co * ey)});
  }
  points.push_back(end);
  return points;
}

}  // namespace qsb
