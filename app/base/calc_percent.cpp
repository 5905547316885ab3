/*
 * Computes rounded percentages, formats them as text through the same rounding, and steps a
 * counter with an overflow check.
 */
#include "app/base/calc_percent.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace qx {

float gfCalcPercent(double Count, double Total, int16_t Digits) {
  // Written as a negation so that a NaN Total also gives 0.
  if (!(Total > 0)) return 0.0f;
  const double value = Count / Total * 100.0;
  if (!std::isfinite(value)) return 0.0f;
  const double scale = std::pow(10.0, Digits);
  // The value to Digits decimals first, so that 12.5 stays 12.5 and is not 12.4999...
  const double scaled = std::round(value * scale * 1e6) / 1e6;
  // nearbyint follows the thread's rounding mode, so half-to-even is set for this one call and the
  // caller's mode put back. 1 of 8 with 0 digits scales to 12.5 and gives 12.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(scaled);
  std::fesetround(previous);
  return static_cast<float>(rounded / scale);
}

std::string gfFormatPercent(double Count, double Total, int16_t Digits) {
  if (!(Total > 0)) return std::string();
  const int16_t digits = Digits < 1 ? 1 : Digits;
  const float value = gfCalcPercent(Count, Total, digits);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f%%", static_cast<int>(digits), static_cast<double>(value));
  return text;
}

int32_t gfIncrement(int32_t& Counter) {
  // Tested before the increment, since signed overflow is undefined; the counter keeps its value
  // when this throws.
  if (Counter == std::numeric_limits<int32_t>::max()) throw std::overflow_error("Overflow");
  return ++Counter;
}

}  // namespace qx
