#include "boardlib/geometry/drag_move.h"

#include <cmath>

namespace qsb {

// Shares of the width and height; a zero extent does not count.
bool gfIsDragMove(float X, float Y, float pressX, float pressY, float viewWidth, float viewHeight,
                  float fraction) {
  const float dx = viewWidth != 0 ? std::fabs((pressX - X) / viewWidth) : 0.0f;
  const float dy = viewHeight != 0 ? std::fabs((pressY - Y) / viewHeight) : 0.0f;
  return dx > fraction || dy > fraction;
}

}  // namespace qsb
