#pragma once
// Translation between the GenCAM primitive kinds of the shape tables and the public shape
// types, and the searches that find an equal table entry before a new one is added.
#include <cstdint>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// Tolerance of the size comparisons of the entry searches.
inline constexpr float kShapeSizeTolerance = 0.00001f;

// The shape type a GenCAM kind is drawn and reported as: 1 line; 2 to 5 and 17 to 19 circle;
// 6 to 8 rectangle; 9 rounded rectangle; 10 oblong; 11 D-shape; 12 diamond; 13 hexagon;
// 14 octagon; 15 donut; 16 thermal; 21 line definition; 22 arc. Every other kind (0, 20,
// negative or beyond 22) gives qvSTNoShape. The table is constant, so no set-up is needed.
qviShapesTypes gfGCKindToShapeType(int32_t kind);

// The GenCAM kind a shape type is stored as: circle, line and thermal 5; rectangle and square 6;
// oblong 10; diamond 12; hexagon 13; octagon 14; any other type 5.
int32_t gfShapeToGCPrimitiveType(qviShapesTypes shape);

// Index (from 1) of the first PRIMITIVES1 entry equal to the wanted one, 0 when none: the same
// kind, widths within the tolerance, heights within it or a wanted height of 0, the same
// rotation exactly. Slot 0 is never matched.
int32_t gfFindPrimitives1Entry(const std::vector<Primitive1Entry>& table, const Primitive1Entry& wanted);
int32_t gfFindPrimitives1Shape(const std::vector<Primitive1Entry>& table, int32_t kind, float width,
                               float height, float rotation);
// The same for PRIMITIVES2: the same kind and three 16-bit values, every size within the
// tolerance (a wanted 0 included: a solid donut or a thermal without a gap is not the ring or
// the gapped thermal), the rotation exactly equal.
int32_t gfFindPrimitives2Entry(const std::vector<Primitive2Entry>& table, const Primitive2Entry& wanted);

}  // namespace qsb
