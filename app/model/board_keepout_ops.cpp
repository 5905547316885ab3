/*
 * Counts, finds, deletes, resizes and unselects the keep-outs of a board, chosen by side, kind and
 * selection. Small predicates hold the matching rules, and the functions differ in which they use:
 * some take kind 0 as any kind, others compare it exactly. Both deletions go through one helper
 * that gathers keys before it removes anything. The n-th lookup keeps a cursor shared by all its
 * callers, so its speed depends on the order of the calls.
 */
#include "app/model/board_keepout_ops.h"

#include <string>
#include <vector>

#include "app/model/board_cutdowns.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// This is a wildcard only in the request. A keep-out whose own side is 4 is not matched by a
// request for side 1.
constexpr int32_t kKeepOutAnySide = 4;

bool KeepOutSideMatches(const qsb::KeepOut& keepOut, int32_t side) {
  return side == kKeepOutAnySide || static_cast<int32_t>(keepOut.Side()) == side;
}
bool KeepOutKindIs(const qsb::KeepOut& keepOut, int32_t keepOutType) {
  return static_cast<int32_t>(keepOut.KeepOutType()) == keepOutType;
}
// Kind 0 stands for any kind.
bool KeepOutKindMatchesAny(const qsb::KeepOut& keepOut, int32_t keepOutType) {
  return keepOutType == 0 || KeepOutKindIs(keepOut, keepOutType);
}

// Where the last successful n-th lookup ended: the collection and filter it ran on, the
// collection's size at that time, the answer's number among the matches (`n`) and its place in the
// whole collection (`position`). The two pointers own nothing and are only compared, never
// followed.
struct KeepOutCursor {
  const void* keepOuts = nullptr;
  int32_t side = 0;
  int32_t keepOutType = 0;
  int32_t count = 0;
  int32_t n = 0;
  int32_t position = 0;
  const qsb::KeepOut* keepOut = nullptr;
};

// One cursor serves every board and filter. Filling two lists by turns makes each call overwrite
// the other's cursor, and the scans start again from position 1.
KeepOutCursor& LastKeepOutCursor() {
  static KeepOutCursor cursor;
  return cursor;
}

// The question names `count` keep-outs, or the matching ones when it is below 0.
template <typename Match>
int32_t RemoveMatchingKeepOuts(qsb::CircuitBoard& board, bool confirm, Match match, int64_t count = -1) {
  // The keys are copied first because removing inside the loop would change the collection while
  // it is being walked. Keys also stay right when earlier removals shift the positions.
  std::vector<std::string> keys;
  for (const auto& keepOut : board.KeepOuts())
    if (keepOut && match(*keepOut)) keys.push_back(keepOut->Key());
  // A count of 0 is kept as given. No early exit exists for an empty match, so with `confirm` the
  // question is asked for 0 keepouts too.
  if (count < 0) count = static_cast<int64_t>(keys.size());
  if (confirm && platform::MsgBox("About to delete " + std::to_string(count) + " keepouts. Continue?",
                                  platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return 0;
  int32_t removed = 0;
  // Only removals that succeed are counted, so the result can be lower than the number in the
  // question.
  for (const auto& key : keys)
    if (board.KeepOuts().Remove(key)) ++removed;
  return removed;
}

}  // namespace

int32_t gfCountKeepOuts(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType) {
  if (!board || !board->pfHasKeepOuts()) return 0;  // counting makes no collection
  int32_t count = 0;
  for (const auto& keepOut : board->KeepOuts())
    if (keepOut && KeepOutSideMatches(*keepOut, side) && KeepOutKindIs(*keepOut, keepOutType)) ++count;
  return count;
}

std::shared_ptr<qsb::KeepOut> gfGetKeepOutAtXY(qsb::CircuitBoard* board, float x, float y, int32_t side,
                                               int32_t keepOutType) {
  if (!board) return nullptr;
  for (const auto& keepOut : board->KeepOuts())
    if (keepOut && KeepOutSideMatches(*keepOut, side) && KeepOutKindIs(*keepOut, keepOutType) &&
        keepOut->Outline().PointInside(x, y, 0))
      return keepOut;
  return nullptr;
}

std::shared_ptr<qsb::KeepOut> gfGetNthKeepOut(qsb::CircuitBoard* board, int32_t side, int32_t keepOutType,
                                              int32_t n) {
  if (!board || !board->pfHasKeepOuts() || n < 1) return nullptr;
  auto& keepOuts = board->KeepOuts();
  KeepOutCursor& cursor = LastKeepOutCursor();
  int32_t found = 0;
  int32_t position = 1;
  // The cursor is used only when collection, filter and size are unchanged, the request lies
  // beyond the last answer, and the same object still sits at its position. `cursor.n >= 1` rules
  // out a cursor that was never filled, and is tested before Item is called. Asking for the same
  // or a lower n scans from the start.
  if (cursor.keepOuts == &keepOuts && cursor.side == side && cursor.keepOutType == keepOutType &&
      cursor.count == keepOuts.Count() && cursor.n >= 1 && cursor.n < n &&
      keepOuts.Item(cursor.position).get() == cursor.keepOut) {
    // If match 3 was at position 7, a request for n = 4 begins with `found` = 3 at position 8, and
    // the next match is the answer.
    found = cursor.n;
    position = cursor.position + 1;
  }
  for (; position <= keepOuts.Count(); ++position) {
    auto keepOut = keepOuts.Item(position);
    // Side and kind both exactly: side 4 here is the side of a keep-out made for any side.
    if (!keepOut || static_cast<int32_t>(keepOut->Side()) != side || !KeepOutKindIs(*keepOut, keepOutType))
      continue;
    if (++found == n) {
      // Stored only on success; a search that runs out of keep-outs leaves the earlier cursor in
      // place.
      cursor = {&keepOuts, side, keepOutType, keepOuts.Count(), n, position, keepOut.get()};
      return keepOut;
    }
  }
  return nullptr;
}

int32_t gfCountSelectedKeepOuts(qsb::CircuitBoard* CB, int32_t KeepOutType) {
  if (!CB || !CB->pfHasKeepOuts()) return 0;  // counting makes no collection
  int32_t count = 0;
  for (const auto& k : CB->KeepOuts())
    if (k && k->Selected() && KeepOutKindMatchesAny(*k, KeepOutType)) ++count;
  return count;
}

int32_t gfDeleteSelectedKeepOuts(qsb::CircuitBoard* board, bool confirm, int32_t keepOutType) {
  if (!board) return 0;
  // Counted with the same selection and kind test as the match below, so the number in the
  // question agrees with what is gathered for removal. The two tests have to change together.
  const int32_t count = gfCountSelectedKeepOuts(board, keepOutType);
  return RemoveMatchingKeepOuts(
      *board, confirm,
      [&](const qsb::KeepOut& k) { return k.Selected() && KeepOutKindMatchesAny(k, keepOutType); }, count);
}

int32_t gfDeleteKeepOutsOnSide(qsb::CircuitBoard* board, int32_t keepOutType, int32_t side, bool confirm) {
  if (!board) return 0;
  // No count is passed, so the question shows the number of keys gathered. Side 4 with kind 0
  // takes every keep-out of the board.
  return RemoveMatchingKeepOuts(*board, confirm, [&](const qsb::KeepOut& k) {
    return KeepOutSideMatches(k, side) && KeepOutKindMatchesAny(k, keepOutType);
  });
}

void gsResizeSelectedKeepOuts(qsb::CircuitBoard* board, std::string_view command, float step) {
  if (!board) return;
  for (const auto& keepOut : board->KeepOuts())
    if (keepOut && keepOut->Selected()) gfApplyAreaCommand(keepOut->Outline(), command, step);
}

void gsNudgeSelectedKeepOuts(qsb::CircuitBoard* board, std::string_view command, float step) {
  // Resizing and nudging share one path; the command text alone tells gfApplyAreaCommand which of
  // them to do.
  gsResizeSelectedKeepOuts(board, command, step);
}

void gsUnselectRegionsAndKeepOuts(qsb::Product* product) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    // Done before the keep-out test, so that a board without keep-outs still gets its regions
    // unselected.
    gsUnselectLayerRegions(board.get());
    if (!board->pfHasKeepOuts()) continue;  // clearing makes no collection (nor a saved section)
    for (const auto& keepOut : board->KeepOuts())
      if (keepOut) keepOut->SetSelected(false);
  }
}

}  // namespace qx
