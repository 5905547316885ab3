#pragma once
// The board collection of the product-wide fixture object (colMyCircuitBoards): one per-board
// object per board of the product, keyed by the model board's Key. Add is the only place where
// a per-board object is made.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/keyed_collection.h"

namespace qx {

class clsMyCircuitBoard;

class colMyCircuitBoards {
 public:
  colMyCircuitBoards();
  ~colMyCircuitBoards();
  colMyCircuitBoards(const colMyCircuitBoards&) = delete;
  colMyCircuitBoards& operator=(const colMyCircuitBoards&) = delete;

  // A new board object keyed Key; a key already present raises "This key is already associated
  // with an element of this collection" and adds nothing.
  std::shared_ptr<clsMyCircuitBoard> Add(const std::string& Key);
  // By key or 1-based position; none when missing.
  std::shared_ptr<clsMyCircuitBoard> Item(std::string_view key) const { return mCol.Item(key); }
  std::shared_ptr<clsMyCircuitBoard> Item(int32_t position) const { return mCol.Item(position); }
  int32_t Count() const { return mCol.Count(); }
  // Releases the board object's references, then removes it. A missing key raises "Subscript
  // out of range"; a board whose pads are loading raises "Invalid procedure call or argument"
  // and stays.
  void Remove(std::string_view key);
  void Remove(int32_t position);
  auto begin() const { return mCol.begin(); }
  auto end() const { return mCol.end(); }
  // One more than the largest numeric key (keys not starting with a number count 0); "1" when
  // empty. Raises "Overflow" past 2147483647.
  std::string GetKey() const;

 private:
  void Release(const std::shared_ptr<clsMyCircuitBoard>& board);
  platform::KeyedCollection<clsMyCircuitBoard> mCol;
};

}  // namespace qx
