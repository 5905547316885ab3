#pragma once
// The per-board pad-size groups (colPads of clsPads): every pad of the two outer layers sorted
// into groups of equal shape and size key, counted per side and per pad kind (qviPadType 0 to
// 10). A group keeps no pad list: membership (same shape, same size key, same kind) is decided
// afresh from the layer at each expansion, recount and access change.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Layer;
enum class qviAccessType : int32_t;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

class clsPads {
 public:
  ~clsPads() { ClearRefs(); }

  std::string Key;            // the size key (gfGetPadSizeKey)
  int32_t mlvPadsBottom = 0;  // bottom pads counted
  int32_t mlvPadsTop = 0;     // top pads counted
  float mnvWidth = 0.0f;      // inches, of the pad that made the group
  float mnvHeight = 0.0f;
  int32_t Shape = 0;         // qviShapesTypes code
  bool mbv1PinPart = false;  // a group of one-pin-part pads

  // Counts one pad while the board loads its nets' pads: its kind from the type text (an
  // unknown text counts as kind 0); side 1 top, any other bottom.
  void AddPad(int32_t PadIndex, int32_t Side, int32_t NetID, const std::string& PadType);
  // Lists under a side node ("Top"/"Bottom" in its text) the group's pads of the kind its key
  // names, rewrites the node's count and the kind's count on that side; "None" when empty.
  void Expand(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // Recounts kinds 1 to 10 on both sides from the outer layers (kind 0 is left as it is).
  void Refresh();
  // Sets the access of the layer's pads of the group and the kind; returns how many.
  int32_t SetPadAccess(qsb::Layer* Lyr, int32_t Side, int32_t PadType, qsb::qviAccessType PadAccess);
  // "Circle, 60x60", with ", 1 Pin Part" for a one-pin-part group.
  std::string Description() const;
  void SetMyCB(clsMyCircuitBoard* lMyCB) { myCB_ = lMyCB; }
  clsMyCircuitBoard* pfMyCB() const { return myCB_; }
  void ClearRefs() { myCB_ = nullptr; }
  // A kind outside 0 to 10 raises subscript out of range.
  bool IncludesType(int32_t PadType) const;
  void PadTypeCount(int32_t PadType, int32_t& TCnt, int32_t& BCnt) const;

 private:
  bool pfPadIsInGroup(qsb::Layer& Lyr, int32_t PadIndex, int32_t PadType);
  // The group's own test without the kind: shape, then size key.
  bool pfPadIsInSizeGroup(qsb::Layer& Lyr, int32_t PadIndex);

  clsMyCircuitBoard* myCB_ = nullptr;  // non-owning
  std::array<bool, 11> included_{};
  std::array<int32_t, 11> topCounts_{};
  std::array<int32_t, 11> bottomCounts_{};
};

class colPads {
 public:
  // A new group keyed sKey before the first group whose area is not larger than its own (so the
  // latest of equal areas stands first); a key already there raises the duplicate-key error.
  std::shared_ptr<clsPads> Add(const std::string& Key, int32_t Shape, float Width, float Height,
                               const std::string& sKey);
  int32_t Count() const { return items_.Count(); }
  // Nothing for a key or position that is not there.
  std::shared_ptr<clsPads> Item(const std::string& key) const { return items_.Item(key); }
  std::shared_ptr<clsPads> Item(int32_t position) const { return items_.Item(position); }
  void Remove(const std::string& key) { items_.Remove(key); }
  void Remove(int32_t position) { items_.Remove(position); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Expands the side node's group (the field after "PadsCol|" in its key); a key naming no group
  // of the collection raises the collection's key error (kInvalidArgument).
  void ExpandPad(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // Sets the access of the group's pads of the node's kind: a "Top" node the top layer, a
  // "Bottom" node the bottom layer, a group node both; returns how many (0 for a node naming no
  // group). A key naming a group not in the collection raises the key error, as ExpandPad does.
  int32_t SetPadAccess(const platform::TreeNode& Nod, qsb::qviAccessType PadAccess, clsMyCircuitBoard& MyCB);

 private:
  platform::KeyedCollection<clsPads> items_;
};

}  // namespace qx
