#pragma once
// The snap search of the board views: the point a press or release snaps to.
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/views/view_enums.h"

namespace qsb {

// Gives the snapped point (sX, sY) of (X, Y) on the side for the snap mask (qviSnapTo bits)
// and returns what it snapped to.
qviSnapTo gsFindSnapPoint(float X, float Y, float& sX, float& sY, qviSides side, int32_t mask, bool grid,
                          const std::string& key);

}  // namespace qsb
