#pragma once
// The per-board pad-size groups (colPads of clsPads): every pad of the two outer layers sorted
// into groups of equal shape and size, counted per side and per pad kind.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace qx {

class clsMyCircuitBoard;

class clsPads {
 public:
  std::string Key;
  int32_t Shape = 0;
  float Width = 0.0f;
  float Height = 0.0f;
  bool mbv1PinPart = false;  // a group of one-pin-part pads
  void SetMyCB(clsMyCircuitBoard* board) { myCB_ = board; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  // Counts the pad on the top (side 1) or the bottom (any other side), and by its kind code.
  void AddPad(int32_t Index, int32_t Side, int32_t NetID, const std::string& PadType);
  bool IncludesType(int32_t PadType) const { return PadType >= 0 && PadType <= 10 && present_[static_cast<size_t>(PadType)]; }
  void PadTypeCount(int32_t PadType, int32_t& Top, int32_t& Bottom) const;
  int32_t TopCount() const { return topCount_; }
  int32_t BottomCount() const { return bottomCount_; }
  // The size description, with ", 1 Pin Part" for a one-pin-part group.
  std::string Description() const;
  void Refresh() {}
  // Drops the group's references to the board objects.
  void ClearRefs() { myCB_ = nullptr; }

 private:
  clsMyCircuitBoard* myCB_ = nullptr;  // non-owning
  int32_t topCount_ = 0, bottomCount_ = 0;
  std::array<int32_t, 11> topKinds_{}, bottomKinds_{};
  std::array<bool, 11> present_{};
};

class colPads {
 public:
  // A new group keyed sKey, before the first group whose area is not larger than its own; the
  // group under sKey when there is one.
  std::shared_ptr<clsPads> Add(const std::string& Key, int32_t Shape, float Width, float Height,
                               const std::string& sKey);
  int32_t Count() const { return items_.Count(); }
  std::shared_ptr<clsPads> Item(const std::string& key) const { return items_.Item(key); }
  std::shared_ptr<clsPads> Item(int32_t position) const { return items_.Item(position); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  platform::KeyedCollection<clsPads> items_;
};

}  // namespace qx
