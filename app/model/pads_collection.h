#pragma once
// The per-board pad-size groups, as far as the probe model needs them today.
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace qx {

class clsMyCircuitBoard;

class clsPads {
 public:
  std::string Key;
  void SetMyCB(clsMyCircuitBoard* board) { myCB_ = board; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  // Drops the group's references to the board objects.
  void ClearRefs() { myCB_ = nullptr; }

 private:
  clsMyCircuitBoard* myCB_ = nullptr;  // non-owning
};

class colPads {
 public:
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<clsPads> Item(const std::string& key) const { return items_.Item(key); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  platform::KeyedCollection<clsPads>& pfItems() { return items_; }

 private:
  platform::KeyedCollection<clsPads> items_;
};

}  // namespace qx
