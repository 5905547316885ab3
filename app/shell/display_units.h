#pragma once
// Display units of lengths, and report line helpers.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

// A length in inches in the current display units, rounded to `digits` decimals.
float gfConvInchesToDisplayUnits(float inches, int32_t digits);
// The short label of the units ("In", "cm", "mils", "mm", "um"); code 0 inches.
std::string gfGetUnitsLabel(int32_t units, bool longName);
// The current display units code (0 inches).
int32_t gfDisplayUnits();
// One report line with each text at its column (1-based), padded with blanks.
std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int32_t>& columns);

}  // namespace qx
