#pragma once
// The board direction of a nudge chosen on the screen: a bottom view may show the board flipped.
#include <cstdint>

namespace qsb {
class Quorvex;
}

namespace qx {

// The board direction (0 up, 1 down, 2 left, 3 right) of a direction chosen on the screen.
int32_t gfGetBoardNudgeDirection(const qsb::Quorvex& view, int32_t direction);

}  // namespace qx
