#pragma once
// GenCAM numbers, angles, points and placements over the workspace's point table.
//
// Position texts are trimmed, every "(" and ")" is removed and the rest is split at "," into
// trimmed fields.
// Dimensions are stored in inches (times the unit factor); rotations are kept in the file's
// angle units. Numbers accept "." or "," as the decimal separator; a number that does not
// convert reads as 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

// --- Numbers ---
// A plain number (rotations, ratios, counts); 0 when it does not convert.
float gfConvGCStrToSng(std::string_view text);
// A dimension in inches: the number times the unit factor (when that is not 0).
float gfConvGCDimToSng(std::string_view text);
// A dimension already read as a number: times the unit factor (when that is not 0), as
// gfConvGCDimToSng scales the number of its text.
float gfScaleGCDim(float value);
// The user grid of a UNITS statement's parameter list ("unit|grid"): the second field's leading
// number (point as separator); 1 when absent, empty, 0 or unreadable.
float gfGetGCUserGrid(std::string_view params);
// An angle in radians: with `radians` unchanged; else an angle above 360 loses 360 once and is
// converted. A result above 2 pi loses 2 pi once. Negative angles stay negative.
float gfGCAngleToRad(bool radians, float angle);

// --- Points ---
// Appends a point (inches) and returns its number; 0 (nothing stored) for the origin.
int32_t gfStoreGCPoint(float x, float y);
// gfStoreGCPoint of two dimension texts.
int32_t gfStoreGCPointText(std::string_view x, std::string_view y);
// A position text "(X, Y)" stored as a new point; its number as text. Three or four fields are
// read as numbers with decimal commas. "0" for an empty text or a single field.
std::string gfGetGCPointRef(std::string_view text);
// The same point stored, as its number rather than its text.
int32_t gfGetGCPointIndex(std::string_view text);
// As gfGetGCPointRef for "(X, Y, rotation)": the number, then "|" and the third field when
// there is one.
std::string gfGetGCPointRefRot(std::string_view text);
// A point number read from a statement parameter: true when the text is a whole number that
// names a point of the table (0 the origin included).
bool gfParseGCPointIndex(std::string_view text, int32_t& index);

// --- Placements ---
// "(X, Y, rotation)": a new point and the rotation (0 when absent); both 0 for an empty text.
// A single field stores no point and gives number 0.
GCPlacement gfGetGCPlacement(std::string_view text);
// "(X, Y, rotation, mirror)": as gfGetGCPlacement plus the mirror code of the fourth field.
GCPlacement gfGetGCPlacementMirror(std::string_view text);
// The placement's point (the origin for a number outside the table) and its rotation.
void gsGetGCPlacementXY(const GCPlacement& placement, float& x, float& y, float& rotation);
// "(X, Y, rotation, text)": true when there are at least two fields; X and Y as dimensions,
// the rotation (0 when absent), the fourth field as text (empty when absent). On false the
// outputs are untouched.
bool gfParseGCPosition(std::string_view text, float& x, float& y, float& rotation, std::string& trailing);
// "(X, Y, rotation)": X and Y when there are at least two fields, the rotation when three.
void gsParseGCPointRotation(std::string_view text, float& x, float& y, float& rotation);
// "(a, b)": true and both fields when there are exactly two.
bool gfSplitGCPair(std::string_view text, std::string& first, std::string& second);
// "(X,Y)" without blanks, decimal commas inside the numbers turned into points.
std::string gfMakeGCPosition(std::string_view x, std::string_view y);
// The position, then ",rotation" when given, then ",mirror" (",0,mirror" without a rotation).
std::string gfMakeGCPlacementText(std::string_view x, std::string_view y, std::string_view rotation,
                                  std::string_view mirror);

// --- Parameter arrays ---
// p1, p2, p3 at 0..2, p4 at 3 when not empty; each non-empty option o1..o4 at its fixed position
// 4..7, the array growing to it (empty elements before it).
void gsBuildGCParamArray(std::vector<std::string>& params, std::string_view p1, std::string_view p2,
                         std::string_view p3, std::string_view p4, std::string_view o1, std::string_view o2,
                         std::string_view o3, std::string_view o4);
// Appends the number of a new point from "(X, Y, rotation, mirror)" ("0" for an empty text or a
// single field), then the third and the fourth field when present.
void gsAddGCPositionParams(std::string_view text, std::vector<std::string>& params);

// Splits a position text: trimmed, parentheses removed, split at ",". An empty text gives none.
std::vector<std::string> gfSplitGCPositionFields(std::string_view text);
// Splits a statement's parameter text at "|".
std::vector<std::string> gfSplitGCParams(std::string_view params);

}  // namespace qsb
