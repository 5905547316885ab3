#pragma once
// The extents of what a shape builder holds.
#include "boardlib/shapes/shape_builder.h"

namespace qsb {

class Primitives;

// Widens the four values by everything the builder holds, never shrinking them: its lines, arcs
// (by their end points and every axis point their sweep passes) and corner rectangles, its
// closed shapes about their place points, its polygons and its builders' polylines and polygons
// by their definitions.
void gfGetShapeBuilderExtents(const GCShapeBuilder& builder, const Primitives* primitives, float& minX,
                              float& minY, float& maxX, float& maxY);

}  // namespace qsb
