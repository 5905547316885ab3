// The exact area of a vertex list: one pass over the edges (shoelace sums with the circular
// segments of arcs), then the even-odd rule between contours.
#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

// One edge, in coordinates relative to the list's first point (keeps the sums exact far from the
// origin). An arc keeps its centre, radius, start angle and signed sweep (counter-clockwise > 0).
struct AreaEdge {
  double x0, y0, x1, y1;
  bool arc = false;
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;
};

struct AreaContour {
  std::vector<AreaEdge> edges;
  double twiceArea = 0;  // signed, counter-clockwise > 0
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  double startX = 0, startY = 0;

  void Widen(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// Turns the angle into [0, 2 pi).
double Normalized(double a) {
  a = std::fmod(a, kTwoPiD);
  return a < 0 ? a + kTwoPiD : a;
}

void AddEdge(AreaContour& c, AreaEdge e) {
  c.twiceArea += e.x0 * e.y1 - e.x1 * e.y0;
  c.Widen(e.x1, e.y1);
  if (e.arc) {
    // The circular segment between the chord and the arc, signed by the sweep.
    c.twiceArea += e.r * e.r * (e.sweep - std::sin(e.sweep));
    c.Widen(e.cx - e.r, e.cy - e.r);
    c.Widen(e.cx + e.r, e.cy + e.r);
  }
  c.edges.push_back(e);
}

AreaEdge ArcEdge(double x0, double y0, double x1, double y1, double cx, double cy, qviRotateDirection dir) {
  AreaEdge e{x0, y0, x1, y1};
  e.arc = true;
  e.cx = cx;
  e.cy = cy;
  e.r = std::hypot(x0 - cx, y0 - cy);
  e.a0 = std::atan2(y0 - cy, x0 - cx);
  const double a1 = std::atan2(y1 - cy, x1 - cx);
  const bool ccw = dir == qviRotateDirection::qvDCCLKW;
  double turn = Normalized(ccw ? a1 - e.a0 : e.a0 - a1);
  // An arc back to its own start is a whole turn (as the extents take it).
  if (turn < 0.0001 || turn > kTwoPiD - 0.0001) turn = kTwoPiD;
  e.sweep = ccw ? turn : -turn;
  return e;
}

// Crossings of the ray from (x, y) toward +X with the edge; half-open in Y so that a ray through
// a shared end counts once.
int32_t RayCrossings(const AreaEdge& e, double x, double y) {
  if (!e.arc) {
    if ((e.y0 > y) == (e.y1 > y)) return 0;
    const double cross = e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
    return cross > x ? 1 : 0;
  }
  const double dy = y - e.cy;
  if (std::fabs(dy) >= e.r) return 0;
  const double dx = std::sqrt(e.r * e.r - dy * dy);
  int32_t count = 0;
  for (const double cx : {e.cx - dx, e.cx + dx}) {
    if (cx <= x) continue;
    // The point's place along the sweep, from 0 at the start to |sweep| at the end.
    const double a = std::atan2(dy, cx - e.cx);
    const double along = Normalized(e.sweep > 0 ? a - e.a0 : e.a0 - a);
    if (along < std::fabs(e.sweep)) ++count;
  }
  return count;
}

bool Contains(const AreaContour& c, double x, double y) {
  if (x < c.minX || x > c.maxX || y < c.minY || y > c.maxY) return false;
  int32_t crossings = 0;
  for (const auto& e : c.edges) crossings += RayCrossings(e, x, y);
  return crossings % 2 == 1;
}

}  // namespace

float gfGetPolyGonArea(const VertexList& list) {
  std::vector<AreaContour> contours;
  bool haveOrigin = false;
  double originX = 0, originY = 0;
  int32_t lastIndex = -1;
  PolyGonEdgeWalk walk(list, true);
  for (PolyGonEdge edge; walk.Next(edge);) {
    // A start record between this edge and the one before begins a contour.
    bool starts = contours.empty();
    for (int32_t i = lastIndex + 1; i < edge.Index && !starts; ++i)
      starts = list[static_cast<size_t>(i)].VertexType == qviPolyGonElementType::qvPGDStartAt;
    lastIndex = edge.Index;
    if (!haveOrigin) {
      originX = edge.FromX;
      originY = edge.FromY;
      haveOrigin = true;
    }
    const double x0 = edge.FromX - originX, y0 = edge.FromY - originY;
    const double x1 = edge.ToX - originX, y1 = edge.ToY - originY;
    if (starts) {
      contours.emplace_back();
      contours.back().startX = x0;
      contours.back().startY = y0;
      contours.back().Widen(x0, y0);
    }
    AreaContour& c = contours.back();
    if (edge.IsArc()) {
      const PolyGonVertex& v = list[static_cast<size_t>(edge.Index)];
      AddEdge(c, ArcEdge(x0, y0, x1, y1, v.CenterX - originX, v.CenterY - originY, v.Dir));
    } else {
      AddEdge(c, AreaEdge{x0, y0, x1, y1});
    }
  }
  // Contours left open are closed by a straight edge back to their start.
  for (auto& c : contours) {
    if (c.edges.empty()) continue;
    const AreaEdge& last = c.edges.back();
    if (last.x1 != c.startX || last.y1 != c.startY)
      AddEdge(c, AreaEdge{last.x1, last.y1, c.startX, c.startY});
  }
  double area = 0;
  for (size_t i = 0; i < contours.size(); ++i) {
    const double own = std::fabs(contours[i].twiceArea) / 2;
    if (own == 0) continue;
    // Inside an odd number of the other contours: a hole.
    int32_t depth = 0;
    if (contours.size() > 1)
      for (size_t j = 0; j < contours.size(); ++j)
        if (j != i && Contains(contours[j], contours[i].startX, contours[i].startY)) ++depth;
    area += depth % 2 == 0 ? own : -own;
  }
  const float result = static_cast<float>(std::fabs(area));
  return std::isfinite(result) ? result : 0.0f;
}

}  // namespace qsb
