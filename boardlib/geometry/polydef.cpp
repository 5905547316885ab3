#include "boardlib/geometry/polydef.h"

#include <cmath>

namespace qsb {

VertexList gfPolyDefVertexList(const PolyDefEntry& entry) {
  VertexList list = gfEmptyVertexList();
  list.reserve(entry.Elements.size() + 1);
  for (const PolyDefElement& el : entry.Elements) {
    PolyGonVertex v;
    v.VertexType = el.VertexType;
    v.EndX = el.EndX;
    v.EndY = el.EndY;
    v.CenterX = el.CenterX;
    v.CenterY = el.CenterY;
    v.Focus2X = el.Focus2X;
    v.Focus2Y = el.Focus2Y;
    v.Dir = el.Dir;
    list.push_back(v);
  }
  return list;
}

float gfPolyDefArea(float& area, float /*tolerance*/, const PolyDefEntry& entry) {
  double sum = 0.0;
  const auto& e = entry.Elements;
  for (size_t i = 0; i + 1 < e.size(); ++i)
    sum += double(e[i].EndX) * e[i + 1].EndY - double(e[i + 1].EndX) * e[i].EndY;
  if (e.size() > 2) sum += double(e.back().EndX) * e.front().EndY - double(e.front().EndX) * e.back().EndY;
  area = static_cast<float>(std::fabs(sum) / 2.0);
  return area;
}

bool gfPointInPolyDef(const PolyDefEntry& entry, float x, float y, float originX, float originY,
                      float allowance) {
  const auto& e = entry.Elements;
  if (e.size() < 3) return false;
  const double px = double(x) - originX, py = double(y) - originY;
  if (allowance != 0.0f) {
    double minX = e[0].EndX, maxX = e[0].EndX, minY = e[0].EndY, maxY = e[0].EndY;
    for (const auto& v : e) {
      minX = std::min<double>(minX, v.EndX);
      maxX = std::max<double>(maxX, v.EndX);
      minY = std::min<double>(minY, v.EndY);
      maxY = std::max<double>(maxY, v.EndY);
    }
    const double a = 2.0 * allowance;
    return px >= minX - a && px <= maxX + a && py >= minY - a && py <= maxY + a;
  }
  bool inside = false;
  for (size_t i = 0, j = e.size() - 1; i < e.size(); j = i++) {
    const double xi = e[i].EndX, yi = e[i].EndY, xj = e[j].EndX, yj = e[j].EndY;
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace qsb
