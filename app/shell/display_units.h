#pragma once
// The display unit in force and the column line of the probe model's lists; the conversions and
// labels are those of app/shell/units.h.
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/units.h"

namespace qx {

// The display length unit (0 inches, 1 cm, 2 mils, 3 mm, 4 micrometres).
int32_t gfDisplayUnits();

// The texts joined, each starting at its 1-based column when the line is not yet past it.
std::string gfBuildColumnLine(const std::vector<std::string>& texts, const std::vector<int32_t>& columns);

}  // namespace qx
