#pragma once
// Lengths between the five display units (0 inches, 1 centimetres, 2 mils, 3 millimetres,
// 4 micrometres), their labels, captions tagged with the display unit, and small plane helpers.
// Every stored length is in inches; the display unit is Program().tables.gDisplayUnits.
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The value in the to-units (single precision, the fixed factors); the same code returns the
// value unchanged, a code outside 0 to 4 gives 0.
float gfConvUnits(float value, int32_t fromUnits, int32_t toUnits);
// digits 0: no rounding; else rounded to that many decimals, halves to even.
float gfConvInchesToUnits(float value, int32_t toUnits, int16_t digits);
float gfConvInchesToDisplayUnits(float value, int16_t digits);
float gfConvDisplayUnitsToInches(float value, int16_t digits);
// "In", "cm", "mils", "mm", "um" (long: "Inches", "Centimeters", "Milli-Inches",
// "Millimeters", "Micrometers"); empty outside 0 to 4.
std::string gfGetUnitsLabel(int32_t units, bool longName);
// The caption with every " (<short label>)" removed and that of the display unit appended.
std::string gfSetCaptionUnits(std::string_view caption);
// The point at radius r and angle a (radians) with exact axes; an angle out of reach after one
// normalisation leaves x and y as they were.
void gsPolarToXY(float r, float a, float& x, float& y);
// Direction 0 clockwise, 1 counter-clockwise; any other leaves the point.
void gsRotateXY90(float& x, float& y, int32_t direction);
void gsSwapLong(int32_t& a, int32_t& b);
// (second - first) / first x 100 rounded to digits decimals when first > 0; else 0.
float gfCalcPercentChange(double first, double second, int16_t digits);

}  // namespace qx
