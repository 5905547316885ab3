#pragma once
// Which parts a side asked of a parts search takes in.
#include <cstdint>

#include "boardlib/enums/sides_units.h"

namespace qsb {

// Any side takes every part; a side takes its own parts and parts on both sides.
inline bool gfSideQualifies(qviSides asked, int32_t side) {
  return asked == qviSides::qvAny || static_cast<int32_t>(asked) == side ||
         side == static_cast<int32_t>(qviSides::qvBoth);
}

}  // namespace qsb
