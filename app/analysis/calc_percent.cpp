#include "app/analysis/calc_percent.h"

#include <cfenv>
#include <cmath>

namespace qx {

float gfCalcPercent(double Count, double Total, int16_t Digits) {
  if (!(Total > 0)) return 0.0f;
  const double value = Count / Total * 100.0;
  if (!std::isfinite(value)) return 0.0f;
  const double scale = std::pow(10.0, Digits);
  // The value to Digits decimals first, so that 12.5 stays 12.5 and is not 12.4999...
  const double scaled = std::round(value * scale * 1e6) / 1e6;
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(scaled);
  std::fesetround(previous);
  return static_cast<float>(rounded / scale);
}

}  // namespace qx
