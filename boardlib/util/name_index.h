#pragma once
// A case-blind index from names to the items of a keyed collection, built on first use. The
// owner rebuilds it when its items change (Invalidate) and it rebuilds itself after any rename
// (the library's name-change counter), so a look-up never answers from stale names.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "boardlib/core/library_state.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

// Notes a rename of a net or part, or a change of a net alias.
inline void NoteNameChange() { ++State().nameChanges; }

// The case-blind hash as the index's map wants it: not declared noexcept, so that the map keeps
// each name's hash beside it and a look-up walks its bucket without hashing every name it meets.
struct NameIndexHash {
  using is_transparent = void;
  uint64_t operator()(std::string_view text) const { return platform::NoCaseHash{}(text); }
};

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
      map_.clear();
      fill(*this);
      built_ = true;
      stamp_ = State().nameChanges;
    }
    auto it = map_.find(name);
    return it == map_.end() ? nullptr : it->second;
  }

  // Files the item under the name unless an earlier item holds it.
  void Add(const std::string& name, const std::shared_ptr<T>& item) { map_.try_emplace(name, item); }

 private:
  std::unordered_map<std::string, std::shared_ptr<T>, NameIndexHash, platform::NoCaseEqual> map_;
  bool built_ = false;
  uint64_t stamp_ = 0;
};

}  // namespace qsb
