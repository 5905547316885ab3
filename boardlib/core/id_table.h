#pragma once
// Values by ID, for IDs that come from files: the small IDs a board numbers its nets with sit in a
// table indexed by ID, any other ID in a map beside it. The table reaches only as far as its owner
// allows (a few times the values counted), so an ID read from a file never sizes it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qsb {

template <typename T>
class IdTable {
 public:
  // The value of the ID; null when it was never made.
  const T* Find(int32_t id) const {
    if (id >= 0 && static_cast<size_t>(id) < table_.size()) return &table_[static_cast<size_t>(id)];
    if (beyond_.empty()) return nullptr;
    auto it = beyond_.find(id);
    return it == beyond_.end() ? nullptr : &it->second;
  }
  T* Find(int32_t id) { return const_cast<T*>(static_cast<const IdTable&>(*this).Find(id)); }
  // The value of the ID, made default when absent; the table may grow to IDs below `reach`.
  T& At(int32_t id, size_t reach) {
    Grow(id, reach);
    if (T* value = Find(id)) return *value;
    return beyond_[id];
  }
  void Clear() {
    table_.clear();
    beyond_.clear();
  }

 private:
  void Grow(int32_t id, size_t reach) {
    if (id < 0) return;
    const auto at = static_cast<size_t>(id);
    // By half again at least, so that the map is walked a few times only, however the IDs come.
    if (at < table_.size() || std::max(at + 1, table_.size() + table_.size() / 2) > reach) return;
    table_.resize(std::min(std::max(at + 1, table_.size() * 2), reach));
    // Values the map holds for IDs the table now reaches move into it.
    for (auto it = beyond_.begin(); it != beyond_.end();) {
      if (it->first >= 0 && static_cast<size_t>(it->first) < table_.size()) {
        table_[static_cast<size_t>(it->first)] = it->second;
        it = beyond_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::vector<T> table_;                // values of the IDs below its size (default where none)
  std::unordered_map<int32_t, T> beyond_;  // values of the other IDs
};

}  // namespace qsb
