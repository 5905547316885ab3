#include "boardlib/shapes/polydef_geometry.h"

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

}  // namespace qsb
