#pragma once
// Free procedures over vertex lists: extents, areas, closing and counting rules, ray crossings,
// point-in-polygon, nearest line and distance, transforms and construction.
//
// Stored points are relative to their owner; most procedures take the owner's offset, which is
// added to every stored point. Angles are radians counter-clockwise from +X. Ray directions:
// 0 toward -X, 1 toward +X, 2 toward +Y, 3 toward -Y.
#include <cstdint>
#include <optional>
#include <string_view>

#include "boardlib/geometry/polygon_vertex.h"

namespace platform {
class TextReader;
template <typename T>
class KeyedCollection;
}  // namespace platform

namespace qsb {

class GCPolyGon;

// Extents of the list (arcs by their true bulge). Without `accumulate` the limits start at
// 1000000 / -1000000.
void gsGetPolyGonExtents(const VertexList& list, float& minX, float& minY, float& maxX, float& maxY,
                         float offsetX, float offsetY, bool accumulate);
// Box of the circular arc from start to end about the centre in the direction.
void gsGetArcExtents(float startX, float startY, float endX, float endY, float centerX, float centerY,
                     qviRotateDirection dir, float& minX, float& minY, float& maxX, float& maxY);
// Whether the angle lies on the arc from angle a to angle b in the direction (all in 0 to 2 pi).
bool gfAngleOnArc(float angle, float startAngle, float endAngle, qviRotateDirection dir);

// The area enclosed by the list, exact: straight edges and the circular segments of arcs (arcs by
// their centre, their start's radius and their direction; a closing arc ends at its contour's
// start). Each start record begins a contour, closed back to its start. Contours count by the
// even-odd rule: one inside an odd number of others is a hole. Elliptical arcs are passed over.
// 0 for a list that measures nothing finite.
float gfGetPolyGonArea(const VertexList& list);

int32_t gfGetFirstStartIndex(const VertexList& list);
bool gfIsContourClosed(const VertexList& list);
int32_t gfGetVertexCount(const VertexList& list);
bool gfIsPolyGonClosed(const VertexList& list);
bool gfIsAxisRectangle(const VertexList& list);
bool gfIsRotatedRectangle(const VertexList& list, float& width, float& height, float& angle);

// Whether the ray from the point in the direction (0 .. 3) crosses the segment, and where; with
// nearOnly the crossing also has to lie closer to the point than nearRadius.
bool gfRayCrossesSegment(float x, float y, float x1, float y1, float x2, float y2, int32_t direction,
                         bool nearOnly, float& crossX, float& crossY, float nearRadius = 0.0f);
// Number of crossings of the ray from the absolute point with the list's edges (arcs as chords),
// the record numbered `skipped` left out; the nearest crossing goes out.
int32_t gfGetHorizontalCrossings(const VertexList& list, float x, float y, float offsetX, float offsetY,
                                 int32_t direction, float& nearestX, float& nearestY, int32_t skipped);
// Whether the point lies between the arc and its chord.
bool gfPointInArcSegment(float x, float y, float startX, float startY, float endX, float endY, float centerX,
                         float centerY, qviRotateDirection dir);
// The reach of a list's edges and arcs (every vertex the point test reads, the origin too when an
// edge comes before the first start, and every arc's whole circle); unknown when a value is no
// finite number or the list has no edge.
struct VertexReach {
  double minX = 1000000.0, minY = 1000000.0, maxX = -1000000.0, maxY = -1000000.0, largest = 0;
  bool known = false;
};
VertexReach gfVertexReach(const VertexList& list, float offsetX, float offsetY);
// True when the point lies beyond the known reach by a margin that float rounding cannot cross:
// gfPointInVertices answers false for it.
bool gfOutsideVertexReach(const VertexReach& reach, float x, float y);
bool gfPointInVertices(const VertexList& list, float x, float y, float offsetX, float offsetY);
// As gfPointInVertices; a non-zero allowance tests against the list grown by it.
bool gfPointInPolyGon(const VertexList& list, float x, float y, float offsetX, float offsetY,
                      float allowance = 0);
// Whether an arc record's centre lies inside its list (2) or outside (1): the value the hatch
// fill caches in CenterSide.
int16_t gfDecideArcCenterSide(const VertexList& list, int32_t record);

// Record whose straight line lies within the pick radius (PickRadius()) of the point (0 when none).
int32_t gfFindPolyGonLine(const VertexList& list, float x, float y, float offsetX, float offsetY,
                          float& lineX, float& lineY);
// The same within a radius of the caller's own.
int32_t gfFindPolyGonLineWithin(const VertexList& list, float x, float y, float offsetX, float offsetY,
                                float radius, float& lineX, float& lineY);
float gfGetPolyGonDistance(float x, float y, float step, const VertexList& list, float offsetX, float offsetY,
                           float& nearestX, float& nearestY);
float gfGetAngleDifference(float& angleA, float& angleB);
bool gfProjectPointOnLine(float x, float y, float x1, float y1, float x2, float y2, float width,
                          float& pointX, float& pointY, float tolerance);
bool gfSegmentCrossesBand(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float width);

void gsMoveVertices(VertexList& list, float dx, float dy);
void gsRotateVertices(VertexList& list, double angle, float centerX, float centerY);
void gsReverseVertices(VertexList& list);

// Records of a layer line array (X, Y, Pen): pen 2 starts a contour, pen 1 draws to the point.
template <typename LineArray>
void gsLineArrayToVertices(const LineArray& lines, VertexList& list) {
  list.clear();
  list.reserve(lines.size() + 1);  // at most one vertex a record: no growing on the way
  list.emplace_back();
  for (const auto& rec : lines) {
    PolyGonVertex v;
    if (rec.Pen == 2)
      v.VertexType = qviPolyGonElementType::qvPGDStartAt;
    else if (rec.Pen == 1)
      v.VertexType = qviPolyGonElementType::qvPGDLINETO;
    else
      continue;
    v.EndX = rec.X;
    v.EndY = rec.Y;
    list.push_back(v);
  }
}

void gsMakeRectVertices(VertexList& list, float width, float height, float rotation, int32_t mirror, float x,
                        float y);
void gsMakeCornerRectVertices(VertexList& list, float x, float y, float x1, float y1, float x2, float y2,
                              float rotation, int32_t mirror);

// Reads "PolyGon" elements up to the line holding the end tag into the collection (keyed by
// their Key when it is set; a key already present is not added).
void gsReadPolyGonCollectionXML(platform::KeyedCollection<GCPolyGon>& collection, platform::TextReader& file,
                                std::string_view endTag);

}  // namespace qsb
