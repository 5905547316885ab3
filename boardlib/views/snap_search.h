#pragma once
// The snap search of the board views: the point a press or release snaps to. It looks for the
// kinds the host asked for (qviSnapTo bits) kind by kind in a fixed order over everything the
// view shows; the first hit wins.
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/view_enums.h"

namespace qsb {

class GridView;

// Writes the snapped point (sX, sY) of (X, Y) on the side and its kind. Without a System
// nothing is written. grid is the view's grid overlay (none: no grid snap); key the view's key
// under which products and boards record their visibility.
void gsFindSnapPoint(float X, float Y, qviSides side, int32_t& bits, float& sX, float& sY, qviSnapTo& kind,
                     const GridView* grid, const std::string& key);

}  // namespace qsb
