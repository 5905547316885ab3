/*
 * Turns a screen direction into a board direction by swapping one opposite pair when the view
 * shows a flipped bottom side.
 */
#include "app/base/board_nudge.h"

#include "boardlib/views/quorvex.h"

namespace qx {

int32_t gfGetBoardNudgeDirection(const qsb::Quorvex& view, int32_t direction) {
  if (view.Side() == qsb::qviSides::qvTop) return direction;
  switch (view.BottomViewFlip()) {
    // With this flip a screen left (2) becomes 3, while up (0) stays 0.
    case qsb::qviBottomViewFlip::qvBVFHorizontal:
      if (direction == 2) return 3;
      if (direction == 3) return 2;
      return direction;
    case qsb::qviBottomViewFlip::qvBVFVertical:
      if (direction == 0) return 1;
      if (direction == 1) return 0;
      return direction;
    default: return direction;
  }
}

}  // namespace qx
