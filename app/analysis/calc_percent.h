#pragma once
// Percentages of the analysis and compare lists.
#include <cstdint>

namespace qx {

// Count / Total x 100 rounded to Digits decimals, halves to even; 0 for a Total of 0 or less.
float gfCalcPercent(double Count, double Total, int16_t Digits);

}  // namespace qx
