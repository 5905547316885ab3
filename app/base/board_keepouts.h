#pragma once
// The board's keep-outs of one kind on a side, counted and taken by position, in the board's
// order: kind 1 probe keep-outs, 2 bead keep-outs, 3 flying-probe keep-outs.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
class KeepOut;
}  // namespace qsb

namespace qx {

// The keep-outs of the kind whose side is `side` (1 top, 2 bottom), or of any side for side 4;
// 0 without a board.
int32_t gfCountKeepOuts(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType);
// The n-th (from 1) of them; null when there are fewer.
std::shared_ptr<qsb::KeepOut> gfGetNthKeepOut(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType,
                                              int32_t n);

}  // namespace qx
