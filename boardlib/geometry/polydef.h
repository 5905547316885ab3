#pragma once
// Area and point tests of a polygon definition of the shape tables. Arc elements are taken as
// straight edges to their end points so far.
#include "boardlib/geometry/polygon_vertex.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// The vertex list (slot 0 the placeholder) of a polygon definition, one vertex per element.
VertexList gfPolyDefVertexList(const PolyDefEntry& entry);

// The area enclosed by the entry's outline; returns it and stores it in `area`.
float gfPolyDefArea(float& area, float tolerance, const PolyDefEntry& entry);
// True when (x, y) lies inside the entry's outline placed at the origin; a non-zero allowance
// first widens the outline's box by twice the allowance.
bool gfPointInPolyDef(const PolyDefEntry& entry, float x, float y, float originX, float originY,
                      float allowance);

}  // namespace qsb
