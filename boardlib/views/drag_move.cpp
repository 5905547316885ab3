/*
 * Tells a drag from a click by pointer travel beyond a fraction of the view's size on either axis.
 */
#include "boardlib/views/drag_move.h"

#include <cmath>

namespace qsb {

bool gfIsDragMove(float X, float Y, float pressX, float pressY, float viewWidth, float viewHeight,
                  float fraction) {
  return std::fabs(X - pressX) > std::fabs(viewWidth) * fraction ||
         std::fabs(Y - pressY) > std::fabs(viewHeight) * fraction;
}

}  // namespace qsb
