#pragma once
// What a shape code stands for: its shape type, size and rotation, read from the owner's shape
// tables. Polygon definitions keep their measured width and height in their entry.
#include <cstdint>

#include "boardlib/enums/layers.h"
#include "boardlib/geometry/polydef.h"
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// Shape type, width, height and rotation of a code. Codes below 8192, line-description and
// colour codes (90000 to 149999) give qvSTNoShape and leave the results alone. PRIMITIVES1 and
// PRIMITIVES2 entries are measured by their extents (a height of 0 becomes the width) and give
// their rotation; a polygon definition (qvSTPolydef) gives its cached size, measured first
// when not yet known; a complex primitive (qvSTComplexPrimitive) the box of its elements, 0 by
// 0 when none of them has a size. A code whose index lies outside its table gives its type and
// leaves the results alone.
qviShapesTypes gfGetShapeKindAndSize(int32_t code, float& width, float& height, float& rotation,
                                     ShapeTables& tables);
// Half the width and height of a PRIMITIVES2 entry or polygon definition; 0 and 0 for a
// PRIMITIVES1 entry; other codes leave the results alone.
void gsGetShapeHalfSize(int32_t code, float& halfWidth, float& halfHeight, const ShapeTables& tables);
// The rotation of a PRIMITIVES1 or PRIMITIVES2 entry (radians); a polygon definition gets its
// size cached and leaves the rotation alone; other codes leave it alone.
void gsGetShapeRotation(int32_t code, float& rotation, ShapeTables& tables);

}  // namespace qsb
