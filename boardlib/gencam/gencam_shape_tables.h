#pragma once
// Shape codes and the shape records behind them: the primitive kinds, the code ranges, the
// get-or-add of simple shapes, the turning, mirroring and transposing of records, their extents,
// and the copies of workspace records into a board's or product's tables.
//
// A shape code names a table by its range (shapecode:: bases in shape_tables.h) and an entry by
// its offset from the base; codes below 8192 are a board's own pad shapes. Target tables are the
// board's vectors: slot 0 kept, every entry from 1 on in use; a copy appends and returns the new
// entry's index (0 when nothing was copied).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/layers.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class CircuitBoard;
class Primitive;
class Primitives;

// The table a shape code names (ShapeTables::RangeOf).
using GCShapeTable = ShapeTable;
// The table of a code and the entry index within it (0 for GCShapeTable::None).
GCShapeTable gfGetShapeCodeTable(int32_t code, int32_t& index);

// "LineDesc", "PaintDesc", "CircleDef", ... for the kinds that have a name; empty otherwise.
std::string gfGetPrimitiveKindName(int32_t kind);
// The shape code base of the table a primitive of the kind is placed in: 8192, 50000, 90000,
// 130000, 150000, 200000; 0 for barrels and profiles (a barrel is referred to by its index).
int32_t gfGetPrimitiveKindCodeBase(int32_t kind);
// The PRIMITIVES1 kind of a shape type: circle, line and thermal 5; rectangle and square 6;
// oblong 10; diamond 12; hexagon 13; octagon 14; any other type 5.
int32_t gfGetShapeTypePrimitiveKind(qviShapesTypes type);

// The code of an equal PRIMITIVES1 record, or of a new one: kind by shape type; a height of 0
// matches any height; rotation (file angle units) stored in its radian form and compared
// exactly; entry 0 is never matched. A new record takes the first free (kind 0) entry after the
// hint, else goes past the end and the table grows to 50 free entries beyond it; the hint becomes
// its index.
int32_t gfGetOrAddShapeCode(std::vector<Primitive1Entry>& table, int32_t& freeSlotHint, qviShapesTypes type,
                            float width, float height, float unused, float rotation);

// The named primitive's shape code on the board without rotation or mirror (its copy made on
// the board when it has none yet); 0 for an empty name. A name the library does not hold logs "Reference Not
// Found" (1014) for `owner` and gives 0.
int32_t gfGetPrimitiveRefCode(std::string_view name, const Primitives* library, CircuitBoard* board,
                              std::string_view owner);
// The primitive's shape code at the rotation and mirror (looked up by name when `primitive` is
// null), its copy made on the board when needed; 8192 (the default circle) when it cannot be found or gives
// no code. A non-empty name the library does not hold logs "Reference Not Found" (1014) for `owner`.
int32_t gfGetPrimitiveShapeCode(Primitive* primitive, std::string_view name, const Primitives* library,
                                CircuitBoard* board, float rotation, int32_t mirror,
                                std::string_view owner = "Primitives");

// --- Record transformations ---
// Stores the rotation (file angle units) in radians in D3; 360 in degree mode keeps the old
// value. With the mirror order after rotation and a mirror, the angle is seen in the mirror.
void gsRotatePrimitives1(Primitive1Entry& record, float rotation, int32_t mirror);
// Stores the rotation in radians in D5; in radian mode a quarter or three-quarter turn is done
// on the record instead (a corner rectangle's corners turned about the flash point, the other
// kinds transposed).
void gsRotatePrimitives2(Primitive2Entry& record, float rotation);
// The record seen in the mirror (1 reflects in the Y axis, 2 in the X axis): a corner rectangle's
// corners reflected (kept lower left, upper right); with the mirror order after rotation the
// stored rotation turns the other way (the mirror of a turned shape is the mirrored shape turned
// back), for the other kinds the angle seen in the mirror.
void gsMirrorPrimitives2(Primitive2Entry& record, int32_t mirror);
// Kinds 6, 9, 10: width and height swapped.
void gsSwapPrimitives1XY(Primitive1Entry& record);
// Kind 7: both corners' X and Y swapped; kinds 8, 9: width and height swapped.
void gsSwapPrimitives2XY(Primitive2Entry& record);
// The angle (radians) seen in the mirror (1 reflects in the Y axis, 2 in the X axis); angles
// on the axes or outside (0, 2 pi) unchanged; 0 for other mirror codes.
float gfMirrorAngle(float angle, int32_t mirror);

// --- Extents (bounds widened by the shape placed at X, Y, unrotated) ---
void gsGetPrimitives1Extents(const Primitive1Entry& record, float& minX, float& minY, float& maxX,
                             float& maxY, float x, float y);
void gsGetPrimitiveExtents(const Primitive2Entry& record, float& minX, float& minY, float& maxX, float& maxY,
                           float x, float y);

// --- Copies of workspace records (index into the workspace table; rotation in file units) ---
// Kind, width and height (the width for a height of 0), not the name; the placement rotation
// plus the record's own, stored when it or the mirror is not 0. 0 for an index outside the
// workspace table.
int32_t gfCopyPrimitives1(std::vector<Primitive1Entry>& target, int32_t index, float rotation,
                          int32_t mirror);
// The whole record, turned by the placement rotation and mirrored by the mirror code, in the
// workspace's mirror order. An index outside the workspace table raises the subscript error.
int32_t gfCopyPrimitives2(std::vector<Primitive2Entry>& target, int32_t index, float rotation,
                          int32_t mirror);
// The whole record, unrotated. 0 for an index outside the table.
int32_t gfCopyPrimitives3(std::vector<Primitive3Entry>& target, int32_t index);
// Name, fill material and barrel layers. 0 for an index outside the table.
int32_t gfCopyBarrel(std::vector<BarrelDefinition>& target, int32_t index);
// Members and name. 0 for an index outside the table.
int32_t gfCopyComplexPrimitive(std::vector<ComplexPrimitiveEntry>& target, int32_t index);

}  // namespace qsb
