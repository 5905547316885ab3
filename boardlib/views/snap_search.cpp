#include "boardlib/views/snap_search.h"

namespace qsb {

// Placeholder: nothing is searched yet, the point stays where it is.
qviSnapTo gsFindSnapPoint(float X, float Y, float& sX, float& sY, qviSides /*side*/, int32_t /*mask*/,
                          bool /*grid*/, const std::string& /*key*/) {
  sX = X;
  sY = Y;
  return qviSnapTo::qvSnapToNone;
}

}  // namespace qsb
