#pragma once
// Whole-array operations on line arrays: extents with pad sizes, X-Y swap, the two mirrors,
// move, scale with the shape tables, shifting aperture codes after a load, and the layer side
// file (16-byte little-endian records of X, Y, pen code and net ID, no header) in which a
// layer's line array lies beside the project file.
#include <cstdint>
#include <string>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class CircuitBoard;

// Widens the four extents (read and written in place) by the draws (unless skipLines) and by
// the flashes with their pad sizes; largestPad takes the largest width or height selected.
void gsGetLineArrayExtents(CircuitBoard* board, const LineArray& lines, float& maxX, float& minX, float& maxY,
                           float& minY, float& largestPad, bool skipLines);
// The same with the flash sizes from an owner's own shape tables.
void gsGetLineArrayExtents(const ShapeTables& tables, const LineArray& lines, float& maxX, float& minX,
                           float& maxY, float& minY, float& largestPad, bool skipLines);
// Exchanges X and Y; the extents start afresh (1000000 / -1000000) and end as the new ones.
void gsSwapLineArrayXY(LineArray& lines, float& minX, float& minY, float& maxX, float& maxY);
// Negates X (or Y); arc offsets are negated too and, when asked, the arc codes are swapped.
void gsMirrorLineArrayLeftToRight(LineArray& lines, float& minX, float& maxX, bool swapArcDirections);
void gsMirrorLineArrayTopToBottom(LineArray& lines, float& minY, float& maxY, bool swapArcDirections);
// Shifts the positions; a flash moves only after an aperture select.
void gsMoveLineArray(LineArray& lines, float deltaX, float deltaY);
// Multiplies the coordinates, and once each the sizes of the PRIMITIVES1 to 3 entries the
// records select. The done flags are sized to the tables by the caller, all false.
void gsScaleLineArray(LineArray& lines, float factor, std::vector<Primitive1Entry>& primitives1,
                      std::vector<Primitive2Entry>& primitives2, std::vector<Primitive3Entry>& primitives3,
                      std::vector<bool>& done1, std::vector<bool>& done2, std::vector<bool>& done3);
// Adds offset to every aperture code from 8192 to 8388607.
void gsOffsetApertureCodes(LineArray& lines, int32_t offset);

// The side file's name: the board path up to and including its last "." (or the path and "."),
// then "vl" and the layer's ID.
std::string gfLineArrayFilePath(const std::string& boardPath, int16_t layerID);
// Writes the line array, without its removed records and in the board's stored frame, to the
// side file and returns its path. The file is replaced only once the new one is complete; a
// failure raises platform::Error and leaves an existing file as it was.
std::string gfSaveLineArrayFile(CircuitBoard* board, const std::string& boardPath, int16_t layerID,
                                const LineArray& lines);
// As above, and on success gives, for every record of `lines`, the index of that record in the
// file written, or -1 for a record left out; `recordMap` is unchanged when the write fails.
std::string gfSaveLineArrayFile(CircuitBoard* board, const std::string& boardPath, int16_t layerID,
                                const LineArray& lines, std::vector<int32_t>& recordMap);
// Reads a side file into `lines` (one free record more than the file holds). False, with
// `lines` unchanged, for a missing or empty file. A file whose length is not a whole number of
// records, or that is larger than any layer can be, raises platform::Error and changes nothing.
bool gfLoadLineArrayFile(const std::string& path, LineArray& lines);

// Largest side file read: records beyond this are taken for a damaged file.
inline constexpr int64_t kMaxSideFileRecords = 64 * 1024 * 1024;

}  // namespace qsb
