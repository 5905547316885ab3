#pragma once
// The display unit in force; the conversions and labels are those of app/shell/units.h.
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/units.h"

namespace qx {

// The display length unit (0 inches, 1 cm, 2 mils, 3 mm, 4 micrometres).
int32_t gfDisplayUnits();

}  // namespace qx
