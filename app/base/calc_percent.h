#pragma once
// Percentages of the analysis and compare lists.
#include <cstdint>
#include <string>

namespace qx {

// Count / Total x 100 rounded to Digits decimals, halves to even; 0 for a Total of 0 or less.
float gfCalcPercent(double Count, double Total, int16_t Digits);
// The same percentage as text with Digits decimals (0 taken as 1) and "%": 1 of 3 with 1 digit
// is "33.3%"; "" for a Total of 0 or less.
std::string gfFormatPercent(double Count, double Total, int16_t Digits);
// Adds 1 to the counter and returns it; past the largest value it raises the overflow error.
int32_t gfIncrement(int32_t& Counter);

}  // namespace qx
