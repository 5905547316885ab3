/*
 * Creates the per-board objects under unique keys and makes them drop their references before they
 * leave the collection.
 */
#include "app/model/my_circuit_boards.h"

#include "app/model/my_circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

colMyCircuitBoards::colMyCircuitBoards() = default;
colMyCircuitBoards::~colMyCircuitBoards() {
  // Others may still share a board object after the collection is gone, so its references are
  // cleared here and not left to its destructor.
  for (const auto& board : mCol) board->ClearAllReferences();
}

std::shared_ptr<clsMyCircuitBoard> colMyCircuitBoards::Add(const std::string& Key) {
  // An empty key skips this duplicate check.
  if (!Key.empty() && mCol.Contains(Key))
    platform::Raise(platform::err::kDuplicateKey, "colMyCircuitBoards.Add");
  auto board = std::make_shared<clsMyCircuitBoard>();
  board->Key = Key;
  mCol.Add(board, Key);
  return board;
}

void colMyCircuitBoards::Release(const std::shared_ptr<clsMyCircuitBoard>& board) {
  if (!board) platform::Raise(platform::err::kSubscriptOutOfRange, "colMyCircuitBoards.Remove");
  if (!board->ClearAllReferences())
    platform::Raise(platform::err::kInvalidArgument, "colMyCircuitBoards.Remove",
                    "The board's pads are loading; it cannot be removed now.");
}

void colMyCircuitBoards::Remove(std::string_view key) {
  // Release raises for a missing or loading board, so the removal below is not reached and the
  // collection stays as it was.
  Release(mCol.Item(key));
  mCol.Remove(key);
}

void colMyCircuitBoards::Remove(int32_t position) {
  Release(mCol.Item(position));
  mCol.Remove(position);
}

std::string colMyCircuitBoards::GetKey() const {
  int64_t largest = 0;
  for (int32_t i = 1; i <= mCol.Count(); ++i) {
    const std::string& key = mCol.KeyAt(i);
    int64_t value = 0;
    size_t at = 0;
    // Reading stops at the first non-digit or once the value passes 2147483647, so a very long key
    // cannot overflow the 64-bit value. "12A" counts as 12 and "A5" as 0; keys "1" and "3" give
    // "4".
    while (at < key.size() && key[at] >= '0' && key[at] <= '9' && value <= INT32_MAX)
      value = value * 10 + (key[at++] - '0');
    if (value > largest) largest = value;
  }
  if (largest >= INT32_MAX) platform::Raise(platform::err::kOverflow, "colMyCircuitBoards.GetKey");
  return platform::FormatInt(largest + 1);
}

}  // namespace qx
