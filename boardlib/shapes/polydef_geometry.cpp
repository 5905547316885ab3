#include "boardlib/shapes/polydef_geometry.h"

#include <cmath>

#include "boardlib/geometry/polydef.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

bool IsPolyDefStart(const PolyGonVertex& v) { return v.VertexType == qviPolyGonElementType::qvPGDStartAt; }

// The definition's vertex list with every contour closed: a definition that does not begin with
// a start record begins at its first element's point, and a contour whose last element does not
// end at its start, and is no closing record, gets the closing line.
VertexList ClosedPolyDefList(const PolyDefEntry& entry) {
  VertexList list = gfPolyDefVertexList(entry);
  if (list.size() > 1 && !IsPolyDefStart(list[1])) {
    PolyGonVertex start;
    start.VertexType = qviPolyGonElementType::qvPGDStartAt;
    start.EndX = list[1].EndX;
    start.EndY = list[1].EndY;
    list.insert(list.begin() + 1, start);
  }
  VertexList closed = gfEmptyVertexList();
  closed.reserve(list.size() + 4);
  float startX = 0, startY = 0;
  auto closeContour = [&] {
    const PolyGonVertex& last = closed.back();
    if (closed.size() < 2 || IsPolyDefStart(last) || gfIsEndRecord(last)) return;
    if (last.EndX == startX && last.EndY == startY) return;
    PolyGonVertex line;
    line.VertexType = qviPolyGonElementType::qvPGDLINETO;
    line.EndX = startX;
    line.EndY = startY;
    closed.push_back(line);
  };
  for (size_t i = 1; i < list.size(); ++i) {
    if (IsPolyDefStart(list[i])) {
      closeContour();
      startX = list[i].EndX;
      startY = list[i].EndY;
    }
    closed.push_back(list[i]);
  }
  closeContour();
  return closed;
}

}  // namespace

float gfPolyDefArea(float& area, float /*tolerance*/, const PolyDefEntry& entry) {
  area = gfGetPolyGonArea(ClosedPolyDefList(entry));
  return area;
}

void gsGetPolyDefSize(const PolyDefEntry& entry, float& width, float& height) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  gsGetPolyGonExtents(gfPolyDefVertexList(entry), minX, minY, maxX, maxY, 0, 0, false);
  width = minX <= maxX ? maxX - minX : 0;
  height = minY <= maxY ? maxY - minY : 0;
}

bool gfPointInPolyDef(const PolyDefEntry& entry, float x, float y, float originX, float originY,
                      float allowance) {
  if (entry.Elements.size() < 3) return false;
  const VertexList list = ClosedPolyDefList(entry);
  if (allowance != 0.0f) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    gsGetPolyGonExtents(list, minX, minY, maxX, maxY, originX, originY, false);
    const float a = 2.0f * allowance;
    return x >= minX - a && x <= maxX + a && y >= minY - a && y <= maxY + a;
  }
  return gfPointInPolyGon(list, x, y, originX, originY, 0);
}

bool gfPolyDefCenterOfMass(const PolyDefEntry& entry, float& x, float& y) {
  // Signed areas and first moments: the chords by the shoelace sum, each arc adding the circular
  // segment between its chord and itself (positive when the arc turns counter-clockwise).
  double area = 0, momentX = 0, momentY = 0;
  const VertexList list = ClosedPolyDefList(entry);
  PolyGonEdgeWalk walk(list, true);
  for (PolyGonEdge e; walk.Next(e);) {
    const double x0 = e.FromX, y0 = e.FromY, x1 = e.ToX, y1 = e.ToY;
    const double cross = x0 * y1 - x1 * y0;
    area += cross / 2;
    momentX += (x0 + x1) * cross / 6;
    momentY += (y0 + y1) * cross / 6;
    if (!e.IsArc()) continue;
    const PolyGonVertex& v = list[static_cast<size_t>(e.Index)];
    const double cx = v.CenterX, cy = v.CenterY;
    const double r = std::hypot(x0 - cx, y0 - cy);
    if (r == 0) continue;
    const double a0 = std::atan2(y0 - cy, x0 - cx), a1 = std::atan2(y1 - cy, x1 - cx);
    const bool ccw = v.Dir == qviRotateDirection::qvDCCLKW;
    double sweep = ccw ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += 2 * M_PI;
    const double segment = r * r / 2 * (sweep - std::sin(sweep));
    if (segment <= 0) continue;
    // The segment's centre of mass lies on the radius through the arc's middle.
    const double middle = ccw ? a0 + sweep / 2 : a0 - sweep / 2;
    const double d = 4 * r * std::pow(std::sin(sweep / 2), 3) / (3 * (sweep - std::sin(sweep)));
    const double sign = ccw ? 1 : -1;
    area += sign * segment;
    momentX += sign * segment * (cx + d * std::cos(middle));
    momentY += sign * segment * (cy + d * std::sin(middle));
  }
  if (std::fabs(area) < 1e-12) return false;
  x = static_cast<float>(momentX / area);
  y = static_cast<float>(momentY / area);
  return true;
}

}  // namespace qsb
