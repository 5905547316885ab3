#pragma once
// The probe type of a test point.
#include <cstdint>

namespace qsb {
class Fixture;
}

namespace qx {

// Its family when that is 1 or more, else the family its part number names, else the family of
// its diameter; 0 for a position outside the set.
int16_t gfGetProbeTypeForTP(const qsb::Fixture& set, int32_t index);

}  // namespace qx
