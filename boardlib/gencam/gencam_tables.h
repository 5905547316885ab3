#pragma once
// Module tables of a GenCAM load that the layer module reads: the point table, the polygon
// definitions with their elements, the simple-primitive sizes, the arcs and lines of the shape
// builders, and the GenCAM extents. Only what the line-array builders need is here so far.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

struct GCPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

// Element of a polygon definition: kind 1 start, 2 line to, 3 circular arc to, 4 elliptical arc
// to, 5 close, 6 closing circular arc, 7 closing elliptical arc.
struct GCPolyDefElement {
  int32_t Kind = 0;
  int32_t Point = 0;       // index into the point table (0 = origin)
  int32_t Point2 = 0;      // arc centre
  int32_t Point3 = 0;
  int32_t Direction = 0;   // 1 counter-clockwise, 0 clockwise
  float Width = 0.0f;
};

struct GCPolyDef {
  int32_t Kind = 0;
  std::string LineDescRef;  // name of a line-description primitive, may be empty
  int32_t FirstElement = 0;
  int32_t LastElement = 0;
};

struct GCSimplePrimitive {
  int32_t Kind = 0;
  float Width = 0.0f;
  float Height = 0.0f;
};

// Arc and line of a shape builder's element list (points are point-table indexes).
struct GCShapeArc {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Centre = 0;
  int32_t Direction = 0;  // 1 counter-clockwise
};
struct GCShapeLine {
  int32_t Start = 0;
  int32_t End = 0;
};
// One entry of a shape builder's element list: kind 1 circular arc, 7 line.
struct GCShapeElement {
  int32_t Kind = 0;
  int32_t Index = 0;
};

struct GenCamTables {
  // Point table, 1-based: element 0 is the origin and stands for "no point".
  std::vector<GCPoint> points{GCPoint{}};
  std::vector<GCPolyDef> polyDefs;
  std::vector<GCPolyDefElement> polyDefElements;
  std::vector<GCSimplePrimitive> simplePrimitives;
  std::vector<GCShapeArc> shapeArcs;
  std::vector<GCShapeLine> shapeLines;

  // GenCAM extents and the flag that stops them from growing.
  float extMinX = 1000000.0f, extMinY = 1000000.0f;
  float extMaxX = -1000000.0f, extMaxY = -1000000.0f;
  bool extentsFrozen = false;

  // The point of a point-table index; the origin for 0 and for an index outside the table.
  GCPoint Point(int32_t index) const {
    if (index <= 0 || static_cast<size_t>(index) >= points.size()) return GCPoint{};
    return points[static_cast<size_t>(index)];
  }
};

// Turns a point by a GenCAM rotation (degrees, counter-clockwise) and mirror code (1 negates X,
// 2 negates Y). A point at the origin is not turned.
void gsTransformGCPoint(float rotation, int32_t mirror, float& x, float& y);
// Transforms the point like gsTransformGCPoint when rotation or mirror is not 0 and widens the
// four extents by it.
void gsAddGCPointToExtents(float x, float y, float rotation, int32_t mirror, float& minX, float& minY,
                           float& maxX, float& maxY);

}  // namespace qsb
