#pragma once
// The ordered, keyed list of a nets group's placement steps. Keys are the group's key, ":" and a
// sequence number one more than the largest in the list.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace platform {
class TreeView;
}  // namespace platform

namespace qx {

class clsGroups;
class clsPlaceProbes;

class colPlaceProbes {
 public:
  using Iterator = platform::KeyedCollection<clsPlaceProbes>::Iterator;

  // A place-probes step (pads and vias on) at the end, with its snapshot taken.
  std::shared_ptr<clsPlaceProbes> AddPlaceProbesStep(const std::shared_ptr<clsGroups>& group);
  // A step with the defaults, keyed for the group, linked to it, before the step of beforeKey
  // (at the end when empty). No group: kObjectNotSet; an unknown before key: kSubscriptOutOfRange;
  // nothing is added then.
  std::shared_ptr<clsPlaceProbes> Add(const std::shared_ptr<clsGroups>& group, const std::string& beforeKey);
  std::shared_ptr<clsPlaceProbes> AddPadAccessStep(const std::shared_ptr<clsGroups>& group);
  std::shared_ptr<clsPlaceProbes> AddWiringStep(const std::shared_ptr<clsGroups>& group,
                                                const std::string& name = {});
  // Position from 1 or key; none when missing.
  std::shared_ptr<clsPlaceProbes> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<clsPlaceProbes> Item(const std::string& key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Removes the step and marks the current macro changed.
  void Remove(int32_t position);
  void Remove(const std::string& key);
  Iterator begin() const { return items_.begin(); }
  Iterator end() const { return items_.end(); }
  // Every step lists itself under the node (ListStep).
  void List(platform::TreeView& tree, const std::string& nodeKey);
  // Leave the order as it is.
  void MoveUp(const std::string&) {}
  void MoveDown(const std::string&) {}
  // The largest sequence number of the keys (the part after the first ":"), 0 when empty.
  int32_t MaxKey() const;
  // The group's key, ":" and MaxKey() + 1.
  std::string pfNewStepKey(const clsGroups& group) const;

 private:
  platform::KeyedCollection<clsPlaceProbes> items_;
};

}  // namespace qx
