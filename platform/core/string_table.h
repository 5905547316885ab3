#pragma once
// A numbered string table: each deliverable keeps its numbered texts (messages, names, words)
// in one table and looks them up by number. A number without an entry gives "".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

class StringTable {
 public:
  StringTable() = default;
  StringTable(std::initializer_list<std::pair<const int32_t, std::string>> entries) : entries_(entries) {}

  const std::string& Get(int32_t id) const {
    static const std::string kEmpty;
    auto it = entries_.find(id);
    return it == entries_.end() ? kEmpty : it->second;
  }
  bool Has(int32_t id) const { return entries_.count(id) != 0; }
  void Set(int32_t id, std::string text) { entries_[id] = std::move(text); }
  size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<int32_t, std::string> entries_;
};

}  // namespace platform
