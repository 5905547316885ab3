#pragma once
// Area and point tests of a polygon definition of the shape tables, arcs as arcs (through the
// polygon helpers over the definition's vertex list).
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

// The area enclosed by the entry's outline (the circular segments of its arcs included); returns
// it and stores it in `area`.
float gfPolyDefArea(float& area, float tolerance, const PolyDefEntry& entry);
// True when (x, y) lies inside the entry's outline placed at the origin; a non-zero allowance
// instead tests the outline's box (arcs by their bulge) widened by twice the allowance.
bool gfPointInPolyDef(const PolyDefEntry& entry, float x, float y, float originX, float originY,
                      float allowance);
// The centre of mass of the area the entry's outline encloses (its arcs' circular segments
// included), relative to the definition's origin; false, leaving x and y, when it encloses none.
bool gfPolyDefCenterOfMass(const PolyDefEntry& entry, float& x, float& y);
// The width and height of the entry's extents, the bulge of its arcs included (0 and 0 when it
// has no points).
void gsGetPolyDefSize(const PolyDefEntry& entry, float& width, float& height);

}  // namespace qsb
