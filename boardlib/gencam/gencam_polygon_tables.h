#pragma once
// Filling the GenCAM tables while a polygon definition is read: points from position texts,
// arc directions, new definitions and elements, and the vertex-list transposition.
//
// Numbering: the point table, the definition table and the element table all keep slot 0 as a
// placeholder (the origin for points); the current definition and element numbers are the last
// slots of their tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/shapes/polygon_vertex.h"

namespace qsb {

// GenCAM numbers: the text with "." or "," as its decimal separator; 0 when it does not convert.
float gfConvGCStrToSng(std::string_view text);
// A dimension in inches: the number times the GenCAM unit factor (when that is not 0).
float gfConvGCDimToSng(std::string_view text);

// Appends a point and returns its number; 0 (nothing stored) for the origin.
int32_t gfStoreGCPoint(float x, float y);
// A position text "(X, Y)" (decimal commas accepted: three or four fields) stored as a new point;
// its number as text; "0" for an empty text, fewer than two fields, or the origin.
std::string gfGetGCPointRef(std::string_view text);
// 1 (counter-clockwise) when the text is empty, holds "CCLKW" or does not hold "CLKW"; else 0.
int32_t gfIsCounterClockwise(std::string_view text);

// Opens the next polygon definition (kind 0 polygon, 1 polyline) with its reference.
void gsNewPolyDef(int32_t kind, std::string_view reference);
// Number of the current (last opened) definition; 0 when none.
int32_t gfCurrentPolyDef();
// Opens the next element slot and returns its number.
int32_t gsNextGCElement();
// Number of the current (last opened) element; 0 when none.
int32_t gfCurrentGCElement();

// Swaps X and Y of point, centre and second focus in every slot of the range; with flipArcs a
// CircArcTo record's direction 0 becomes 1 and any other value 0.
void gsSwapVerticesXY(VertexList& list, int32_t first, int32_t last, bool flipArcs);

}  // namespace qsb
