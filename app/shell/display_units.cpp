#include "app/shell/display_units.h"

#include <cmath>

namespace qx {

// Only inches are shown until the display units setting arrives.
int32_t gfDisplayUnits() { return 0; }

float gfConvInchesToDisplayUnits(float inches, int32_t digits) {
  const double scale = std::pow(10.0, digits);
  return static_cast<float>(std::round(inches * scale) / scale);
}

std::string gfGetUnitsLabel(int32_t units, bool /*longName*/) {
  static const char* kLabels[] = {"In", "cm", "mils", "mm", "um"};
  return units >= 0 && units < 5 ? kLabels[units] : "In";
}

std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int32_t>& columns) {
  std::string line;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i < columns.size() && columns[i] > 1 && line.size() < static_cast<size_t>(columns[i] - 1))
      line.resize(static_cast<size_t>(columns[i] - 1), ' ');
    line += texts[i];
  }
  return line;
}

}  // namespace qx
