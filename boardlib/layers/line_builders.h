#pragma once
// Builders that append geometry to a line array: aperture selects, lines, arcs, centred
// rectangles, point flashes, GenCAM polygon definitions, shape-builder element lists and GenCAM
// closed shapes. The caller owns the array and its two counters: `nextIndex` (first free record)
// and `lastApertureIndex` (index of the last aperture select, 0 before the first). Arrays grow
// on demand in steps of 500 records.
#include <cstdint>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/line_array.h"

namespace qsb {

class Primitives;
struct ClosedShapeDesc;

// Makes room for `room` records after nextIndex and writes an aperture select when the
// aperture is not 0 and differs from the record at lastApertureIndex.
void gsAddApertureSelect(LineArray& lines, int32_t& nextIndex, int32_t& lastApertureIndex, int32_t aperture,
                         int32_t room);

// One straight segment; continues the array (no move) when the last record is a draw ending
// exactly at (x1, y1).
void gsAddLineToLineArray(LineArray& lines, float x1, float y1, float x2, float y2, int32_t aperture,
                          int32_t netID, int32_t& nextIndex, int32_t& lastApertureIndex);

// One circular arc; direction 1 is counter-clockwise (code 8003), any other clockwise (8002).
void gsAddArcToLineArray(LineArray& lines, float startX, float startY, float endX, float endY, float centreX,
                         float centreY, int32_t aperture, int32_t netID, int32_t direction,
                         int32_t& nextIndex, int32_t& lastApertureIndex);

// Fills one record as a point flash (code 100); the caller advances its next index.
void gsSetFlashPointRecord(LineRecord& record, float x, float y, int32_t netID);

// Closed outline of a rectangle centred at (centreX, centreY), corners turned by the GenCAM
// rotation and mirror.
void gsAddRectangleToLineArray(float width, float height, float rotation, int32_t mirror, LineArray& lines,
                               float centreX, float centreY, int32_t aperture, int32_t netID,
                               int32_t& lastApertureIndex, int32_t& nextIndex);

// One GenCAM polygon definition (index into the polygon definition table).
void gsAddVerticesToLineArray(int32_t polyDef, LineArray& lines, const Primitives* primitives, float rotation,
                              int32_t mirror, float offsetX, float offsetY, int32_t aperture, int32_t netID,
                              int32_t& lastApertureIndex, int32_t& nextIndex);

// The lines and arcs of a shape builder's element list (entries 1 .. upper bound; entry 0 is
// not read).
void gsAddShapeElementsToLineArray(const std::vector<GCShapeElement>& elements, LineArray& lines,
                                   float offsetX, float offsetY, float rotation, int32_t mirror,
                                   int32_t netID, int32_t& nextIndex, int32_t& lastApertureIndex);

// One GenCAM closed shape: a point flash for a circle, an outline for the centred rectangles.
void gsAddClosedShapeToLineArray(const ClosedShapeDesc& shape, const Primitives* primitives, LineArray& lines,
                                 float rotation, int32_t mirror, float offsetX, float offsetY,
                                 int32_t aperture, int32_t netID, int32_t& lastApertureIndex,
                                 int32_t& nextIndex, int32_t firstAperture);

}  // namespace qsb
