/*
 * Counts and picks the board's keep-outs through one shared filter, so while the board's list
 * stays unchanged, an n from 1 to the count finds an entry for the same side and type.
 */
#include "app/base/board_keepouts.h"

#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"

namespace qx {
namespace {

bool KeepOutOnSideOfType(const qsb::KeepOut& keepOut, int32_t side, int32_t keepOutType) {
  // Only the requested side 4 is a wildcard.
  return static_cast<int32_t>(keepOut.KeepOutType()) == keepOutType &&
         (side == 4 || static_cast<int32_t>(keepOut.Side()) == side);
}

}  // namespace

int32_t gfCountKeepOuts(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType) {
  if (!board || !board->pfHasKeepOuts()) return 0;
  int32_t count = 0;
  for (const auto& keepOut : board->KeepOuts())
    if (keepOut && KeepOutOnSideOfType(*keepOut, side, keepOutType)) ++count;
  return count;
}

std::shared_ptr<qsb::KeepOut> gfGetNthKeepOut(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType,
                                              int32_t n) {
  // An n below 1 is refused here because counting down from it would not stop at the first match.
  if (!board || !board->pfHasKeepOuts() || n < 1) return nullptr;
  // The countdown comes last in the condition, so that only matching keep-outs use up n.
  for (const auto& keepOut : board->KeepOuts())
    if (keepOut && KeepOutOnSideOfType(*keepOut, side, keepOutType) && --n == 0) return keepOut;
  return nullptr;
}

}  // namespace qx
