/*
 * Grows a caller's box by the lines and arcs a shape builder holds, first from its indexed
 * elements and then from its open shape records. Both passes resolve point indices through the
 * shared GenCAM tables and end in Widen, directly for lines and by way of WidenByArc for arcs. The
 * box is read as well as written, so the caller has to give it starting values.
 */
#include "boardlib/gencam/shape_builder_extents.h"

#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"

namespace qsb {

namespace {

void Widen(float x, float y, float& minX, float& minY, float& maxX, float& maxY) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

// The arc's ends and the axis points (right, top, left, bottom) its sweep passes.
void WidenByArc(const GCPoint& s, const GCPoint& e, const GCPoint& c, bool ccw, float& minX, float& minY,
                float& maxX, float& maxY) {
  Widen(s.X, s.Y, minX, minY, maxX, maxY);
  Widen(e.X, e.Y, minX, minY, maxX, maxY);
  const double r = std::hypot(s.X - c.X, s.Y - c.Y);
  // Without a radius there are no axis points to add; the ends are already counted.
  if (r <= 0) return;
  const double twoPi = 2.0 * M_PI;
  double a = std::atan2(s.Y - c.Y, s.X - c.X), b = std::atan2(e.Y - c.Y, e.X - c.X);
  // A clockwise arc covers the same points as the counter-clockwise one from its end to its start.
  if (!ccw) std::swap(a, b);
  // The added turn keeps fmod's operand from going negative: from 170 to -170 degrees gives -340 +
  // 360 = 20.
  double sweep = std::fmod(b - a + twoPi, twoPi);
  if (sweep == 0) sweep = twoPi;  // equal ends: a full circle
  for (int q = 0; q < 4; ++q) {
    const double axis = q * M_PI / 2.0;
    // For that 20 degree arc the left point lies 10 degrees past the start and counts; the right
    // one lies 190 past and does not.
    if (std::fmod(axis - a + twoPi, twoPi) <= sweep)
      Widen(static_cast<float>(c.X + r * std::cos(axis)), static_cast<float>(c.Y + r * std::sin(axis)), minX,
            minY, maxX, maxY);
  }
}

}  // namespace

void gfGetShapeBuilderExtents(const GCShapeBuilder& builder, const Primitives* /*primitives*/, float& minX,
                              float& minY, float& maxX, float& maxY) {
  const GenCamTables& ws = State().gencam;
  const auto& elements = builder.pfElements();
  // Element 0 is skipped, as is table index 0 below.
  for (size_t i = 1; i < elements.size(); ++i) {
    const GCShapeElement& el = elements[i];
    const size_t at = static_cast<size_t>(el.Index);
    if (el.Kind == 7 && at > 0 && at < ws.shapeLines.size()) {
      const GCShapeLine& line = ws.shapeLines[at];
      for (int32_t p : {line.Start, line.End}) {
        const GCPoint pt = ws.Point(p);
        Widen(pt.X, pt.Y, minX, minY, maxX, maxY);
      }
    } else if (el.Kind == 1 && at > 0 && at < ws.shapeArcs.size()) {
      const GCShapeArc& arc = ws.shapeArcs[at];
      WidenByArc(ws.Point(arc.Start), ws.Point(arc.End), ws.Point(arc.Centre), arc.Direction == 1, minX, minY,
                 maxX, maxY);
    }
  }
  // Shapes kept as their statements: a LINE by its two points, a CIRCARC by start, end and centre.
  for (const GCOpenShapeRecord& shape : builder.pfOpenShapes()) {
    const size_t points = shape.Type == 7 ? 2 : shape.Type == 1 ? 3 : 0;
    if (points == 0 || shape.Fields.size() < points) continue;
    GCPoint p[3];
    bool ok = true;
    for (size_t k = 0; k < points; ++k) {
      int32_t index = 0;
      // After one failed parse the remaining fields are not parsed, and the whole shape is dropped
      // below.
      ok = ok && gfParseGCPointIndex(shape.Fields[k], index);
      p[k] = ws.Point(index);
    }
    if (!ok) continue;
    if (shape.Type == 7) {
      Widen(p[0].X, p[0].Y, minX, minY, maxX, maxY);
      Widen(p[1].X, p[1].Y, minX, minY, maxX, maxY);
    } else {
      WidenByArc(p[0], p[1], p[2], true, minX, minY, maxX, maxY);
    }
  }
}

}  // namespace qsb
