#pragma once
// A case-blind index from names to the items of a keyed collection, built on first use. The
// owner rebuilds it when its items change (Invalidate) and it rebuilds itself after any rename
// (the library's name-change counter), so a look-up never answers from stale names.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

// Notes a rename of a net or part, or a change of a net alias.
inline void NoteNameChange() { ++State().nameChanges; }

template <typename T>
class NameIndex {
 public:
  void Invalidate() { built_ = false; }
  // Built and no name changed since: Find answers without a rebuild.
  bool Current() const { return built_ && stamp_ == State().nameChanges; }

  // The first item Fill filed under the name (case ignored), or none. Fill(index) calls Add for
  // every name of every item in collection order.
  template <typename Fill>
  std::shared_ptr<T> Find(std::string_view name, Fill&& fill) {
    if (!built_ || stamp_ != State().nameChanges) {
      Clear();
      fill(*this);
      built_ = true;
      stamp_ = State().nameChanges;
    }
    const Slot* slot = SlotOf(name, HashOf(name));
    return slot->entry == 0 ? nullptr : entries_[slot->entry - 1].second;
  }

  // Files the item under the name unless an earlier item holds it.
  void Add(const std::string& name, const std::shared_ptr<T>& item) {
    if (2 * (entries_.size() + 1) > slots_.size()) Grow();
    const uint32_t hash = HashOf(name);
    Slot* slot = SlotOf(name, hash);
    if (slot->entry != 0) return;
    entries_.emplace_back(name, item);
    *slot = Slot{hash, static_cast<uint32_t>(entries_.size())};
  }

 private:
  // An open-addressing table of at most half-full slots over the names in the order filed: a
  // miss costs one probe of the slot array, mostly.
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;  // 1-based into entries_, 0 free
  };
  static uint32_t HashOf(std::string_view name) { return static_cast<uint32_t>(platform::NoCaseHash{}(name) >> 32); }
  // The slot holding the name, else the free slot where it would go.
  const Slot* SlotOf(std::string_view name, uint32_t hash) const {
    static const Slot kFree;
    if (slots_.empty()) return &kFree;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.entry == 0 || (slot.hash == hash && platform::NoCaseEqual{}(entries_[slot.entry - 1].first, name)))
        return &slot;
    }
  }
  Slot* SlotOf(std::string_view name, uint32_t hash) {
    return const_cast<Slot*>(static_cast<const NameIndex*>(this)->SlotOf(name, hash));
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry == 0) continue;
      size_t at = slot.hash & mask;
      while (slots_[at].entry != 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }
  void Clear() {
    entries_.clear();
    slots_.clear();
  }

  std::vector<std::pair<std::string, std::shared_ptr<T>>> entries_;
  std::vector<Slot> slots_;
  bool built_ = false;
  uint64_t stamp_ = 0;
};

}  // namespace qsb
