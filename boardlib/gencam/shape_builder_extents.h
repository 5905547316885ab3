#pragma once
// The extents of what a shape builder holds.
#include "boardlib/shapes/shape_builder.h"

namespace qsb {

class Primitives;

// Widens the four values by the builder's lines and arcs (an arc by its end points and every
// axis point its sweep passes), never shrinking them. Closed shapes and polylines do not count
// yet.
void gfGetShapeBuilderExtents(const GCShapeBuilder& builder, const Primitives* primitives, float& minX,
                              float& minY, float& maxX, float& maxY);

}  // namespace qsb
