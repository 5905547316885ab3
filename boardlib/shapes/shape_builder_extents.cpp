/*
 * Folds the content of a shape builder into bounds that the caller has already started. Primitive
 * entries are looked up by kind and slot in the workspace tables, and their point numbers are
 * resolved through the same workspace. Closed shapes are measured in their own frame and then
 * carried to their place, while polygons are measured straight from their definitions.
 */
#include "boardlib/shapes/shape_builder_extents.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"

namespace qsb {

namespace {

void WidenBuilderExtents(float x, float y, float& minX, float& minY, float& maxX, float& maxY) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

// The arc's ends and the axis points (right, top, left, bottom) its sweep passes.
void WidenByArc(const GCPoint& s, const GCPoint& e, const GCPoint& c, bool ccw, float& minX, float& minY,
                float& maxX, float& maxY) {
  WidenBuilderExtents(s.X, s.Y, minX, minY, maxX, maxY);
  WidenBuilderExtents(e.X, e.Y, minX, minY, maxX, maxY);
  const double r = std::hypot(s.X - c.X, s.Y - c.Y);
  // A start on the centre leaves no circle to follow, so only the two ends count.
  if (r <= 0) return;
  const double twoPi = 2.0 * kPiExact;
  double a = std::atan2(s.Y - c.Y, s.X - c.X), b = std::atan2(e.Y - c.Y, e.X - c.X);
  // A clockwise arc from s to e covers the same points as a counterclockwise one from e to s, so
  // one sweep formula serves both.
  if (!ccw) std::swap(a, b);
  // The added full turn keeps the argument of fmod from going negative. A counterclockwise arc
  // from -10 to 10 degrees sweeps 20: the right axis point lies 10 past the start and counts, the
  // top one lies 100 past and does not.
  double sweep = std::fmod(b - a + twoPi, twoPi);
  if (sweep == 0) sweep = twoPi;  // equal ends: a full circle
  for (int q = 0; q < 4; ++q) {
    const double axis = q * kPiExact / 2.0;
    if (std::fmod(axis - a + twoPi, twoPi) <= sweep)
      WidenBuilderExtents(static_cast<float>(c.X + r * std::cos(axis)), static_cast<float>(c.Y + r * std::sin(axis)), minX,
            minY, maxX, maxY);
  }
}

}  // namespace

void gfGetShapeBuilderExtents(const GCShapeBuilder& builder, const Primitives* primitives, float& minX,
                              float& minY, float& maxX, float& maxY) {
  const GenCamTables& ws = State().gencam;
  const auto& elements = builder.pfElements();
  for (size_t i = 1; i < elements.size(); ++i) {
    const GCShapeElement& el = elements[i];
    // A negative index becomes a huge value here, so the size checks below reject it too.
    const size_t at = static_cast<size_t>(el.Index);
    if (el.Kind == 7 && at > 0 && at < ws.shapeLines.size()) {
      const GCShapeLine& line = ws.shapeLines[at];
      for (int32_t p : {line.Start, line.End}) {
        const GCPoint pt = ws.Point(p);
        WidenBuilderExtents(pt.X, pt.Y, minX, minY, maxX, maxY);
      }
    } else if (el.Kind == 1 && at > 0 && at < ws.shapeArcs.size()) {
      const GCShapeArc& arc = ws.shapeArcs[at];
      WidenByArc(ws.Point(arc.Start), ws.Point(arc.End), ws.Point(arc.Centre), arc.Direction != 0, minX, minY,
                 maxX, maxY);
    } else if (el.Kind == 8 && at > 0 && at < ws.shapeRectCorners.size()) {
      const GCShapeRectCorner& rect = ws.shapeRectCorners[at];
      for (int32_t p : {rect.Corner1, rect.Corner2}) {
        const GCPoint pt = ws.Point(p);
        WidenBuilderExtents(pt.X, pt.Y, minX, minY, maxX, maxY);
      }
    }
  }
  // Closed shapes about their place point (turned and mirrored by their own placement), the
  // polygons and the polylines and polygons of the builders by their definitions.
  if (const auto* shapes = builder.pfClosedShapesIfAny())
    for (const auto& shape : *shapes) {
      float x0 = 1000000.0f, y0 = 1000000.0f, x1 = -1000000.0f, y1 = -1000000.0f;
      shape->psGetShapeDefExtents(primitives, x0, y0, x1, y1);
      // Bounds still inverted mean the shape gave no extents; its corners would otherwise push the
      // caller's bounds out to about a million.
      if (x0 > x1) continue;
      const ClosedShapeDesc& d = shape->pfDescriptor();
      const GCPoint at = ws.Point(d.PlacePoint);
      // A turn can make any of the four corners the outermost, so two would not do. It is made
      // about the shape's own origin and therefore comes before the place point is added.
      for (const auto& corner : {GCPoint{x0, y0}, GCPoint{x0, y1}, GCPoint{x1, y0}, GCPoint{x1, y1}}) {
        float x = corner.X, y = corner.Y;
        if (d.PlaceRotation != 0.0f || d.PlaceMirror != 0)
          gsTransformGCPoint(d.PlaceRotation, d.PlaceMirror, x, y);
        WidenBuilderExtents(x + at.X, y + at.Y, minX, minY, maxX, maxY);
      }
    }
  const auto definitions = [&](const auto& polygons) {
    for (const auto& polygon : polygons) gsWidenByPolyDef(*polygon, minX, minY, maxX, maxY);
  };
  if (const auto* polygons = builder.pfPolyGonsIfAny()) definitions(*polygons);
  if (const auto* lines = builder.pfPolyLineBuildersIfAny())
    for (const auto& b : *lines) definitions(b->Items());
  if (const auto* planes = builder.pfPolyGonBuildersIfAny())
    for (const auto& b : *planes) definitions(b->Items());
}

}  // namespace qsb
