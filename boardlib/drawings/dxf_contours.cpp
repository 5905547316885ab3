#include "boardlib/drawings/dxf_contours.h"

#include <cmath>

#include "boardlib/geometry/geometry.h"

namespace qsb {

namespace {

// The bulge of an arc from one point to another about a centre: tan of a quarter of the swept
// angle, negative when it runs clockwise.
double ArcBulge(double fromX, double fromY, double toX, double toY, double cx, double cy, bool clockwise) {
  const double a0 = std::atan2(fromY - cy, fromX - cx), a1 = std::atan2(toY - cy, toX - cx);
  double sweep = clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0) sweep += 2 * kPiExact;
  while (sweep > 2 * kPiExact) sweep -= 2 * kPiExact;
  const double bulge = std::tan(sweep / 4);
  return clockwise ? -bulge : bulge;
}

}  // namespace

std::vector<DXFContour> gfDXFContoursOf(const VertexList& list, float offsetX, float offsetY) {
  std::vector<DXFContour> contours;
  PolyGonEdgeWalk walk(list, offsetX, offsetY, true);
  for (PolyGonEdge edge; walk.Next(edge);) {
    if (contours.empty() || contours.back().points.empty() || contours.back().points.back().x != edge.FromX ||
        contours.back().points.back().y != edge.FromY) {
      contours.emplace_back();
      contours.back().points.push_back(DXFPolyPoint{edge.FromX, edge.FromY, 0});
    }
    DXFContour& c = contours.back();
    if (edge.IsArc()) {
      const PolyGonVertex& v = list[static_cast<size_t>(edge.Index)];
      const double cx = offsetX + v.CenterX, cy = offsetY + v.CenterY;
      const bool clockwise = v.Dir != qviRotateDirection::qvDCCLKW;
      if (edge.FromX == edge.ToX && edge.FromY == edge.ToY) {
        // A full circle: two half arcs through the opposite point.
        const float ox = static_cast<float>(2 * cx - edge.FromX),
                    oy = static_cast<float>(2 * cy - edge.FromY);
        c.points.back().bulge = clockwise ? -1.0 : 1.0;
        c.points.push_back(DXFPolyPoint{ox, oy, clockwise ? -1.0 : 1.0});
      } else {
        c.points.back().bulge = ArcBulge(edge.FromX, edge.FromY, edge.ToX, edge.ToY, cx, cy, clockwise);
      }
    }
    c.points.push_back(DXFPolyPoint{edge.ToX, edge.ToY, 0});
  }
  for (DXFContour& c : contours) {
    if (c.points.size() > 2 && c.points.front().x == c.points.back().x &&
        c.points.front().y == c.points.back().y) {
      c.points.pop_back();  // the closed flag joins the last point to the first
      c.closed = true;
    }
  }
  return contours;
}

}  // namespace qsb
