#include "boardlib/rendering/fill_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/surface.h"

namespace qsb {

namespace {

using Point = std::array<double, 2>;

std::array<Point, 4> Corners(const FillWindow& w) {
  return {Point{w.minX, w.minY}, Point{w.maxX, w.minY}, Point{w.maxX, w.maxY}, Point{w.minX, w.maxY}};
}

// The least over the window of a convex function that is least at (cx, cy): there when the
// window holds that point, else on the window's border.
double LeastOnWindow(const FillWindow& w, const std::function<double(double, double)>& f, double cx, double cy) {
  if (cx >= w.minX && cx <= w.maxX && cy >= w.minY && cy <= w.maxY) return f(cx, cy);
  const auto c = Corners(w);
  double least = f(c[0][0], c[0][1]);
  for (int e = 0; e < 4; ++e) {
    const Point a = c[e], b = c[(e + 1) % 4];
    auto at = [&](double t) { return f(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])); };
    double lo = 0, hi = 1;
    for (int k = 0; k < 100; ++k) {  // ternary search: the function is convex along the edge
      const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (at(m1) < at(m2))
        hi = m2;
      else
        lo = m1;
    }
    least = std::min({least, at(lo), at(0), at(1)});
  }
  return least;
}

// The greatest of a convex function over the window lies at a corner.
double GreatestOnWindow(const FillWindow& w, const std::function<double(double, double)>& f) {
  double most = -INFINITY;
  for (const Point& p : Corners(w)) most = std::max(most, f(p[0], p[1]));
  return most;
}

}  // namespace

FillWindow gfFillWindow(const platform::DrawingSurface& s, double margin) {
  FillWindow w{s.ScaleLeft(), s.ScaleTop(), s.ScaleLeft() + s.ScaleWidth(), s.ScaleTop() + s.ScaleHeight()};
  if (w.minX > w.maxX) std::swap(w.minX, w.maxX);
  if (w.minY > w.maxY) std::swap(w.minY, w.maxY);
  margin = std::fabs(margin);
  w.minX -= margin, w.minY -= margin, w.maxX += margin, w.maxY += margin;
  return w;
}

void gsWindowProjection(const FillWindow& w, double originX, double originY, double ux, double uy, double& lo,
                        double& hi) {
  lo = INFINITY, hi = -INFINITY;
  for (const Point& p : Corners(w)) {
    const double t = (p[0] - originX) * ux + (p[1] - originY) * uy;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
}

void gsVisibleOutlines(const FillWindow& w, double centreX, double centreY, int64_t last,
                       const std::function<double(int64_t, double, double)>& gauge, int64_t& first,
                       int64_t& lastVisible) {
  // Outline i crosses the window when some window point lies inside or on it (least gauge <= 1)
  // and some outside or on it (greatest gauge >= 1). Both tests change once along i, as each
  // outline lies inside the one before.
  auto reaches = [&](int64_t i) {  // some window point inside or on outline i
    return LeastOnWindow(w, [&](double x, double y) { return gauge(i, x, y); }, centreX, centreY) <= 1;
  };
  auto leaves = [&](int64_t i) {  // some window point outside or on outline i
    return GreatestOnWindow(w, [&](double x, double y) { return gauge(i, x, y); }) >= 1;
  };
  // first: the least i that the window leaves; lastVisible: the greatest i that it reaches.
  int64_t lo = 1, hi = last + 1;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (leaves(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  first = lo;
  lo = 0, hi = last;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    if (reaches(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  lastVisible = lo;
}

}  // namespace qsb
