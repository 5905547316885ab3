// The pins of a part by lower-case name, brought up to the part's list at each look-up.
#include "boardlib/parts/pin_name_index.h"

#include <algorithm>

#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
void Lowered(std::string_view name, std::string& out) {
  out.assign(name);
  for (char& c : out) c = platform::AsciiToLower(c);
}
}  // namespace

void PinNameIndex::Restart(const Parts& parts) {
  firstByName_.clear();
  listed_.clear();
  parts_ = &parts;
  namesStamp_ = parts.pfPinNamesStamp();
}

int32_t PinNameIndex::Find(const Parts& parts, const std::vector<int32_t>& tableIndexes, int32_t count,
                           std::string_view name) {
  const size_t n = std::min(tableIndexes.size(), static_cast<size_t>(std::max(count, 0)));
  // Names taken in stay right while the table renamed nothing and the list only grew.
  if (parts_ != &parts || namesStamp_ != parts.pfPinNamesStamp() || listed_.size() > n ||
      !std::equal(listed_.begin(), listed_.end(), tableIndexes.begin()))
    Restart(parts);
  const PinTable& table = parts.pfPinTable();
  const int32_t filled = std::min(parts.pfPinTableCount(), static_cast<int32_t>(table.size()) - 1);
  while (listed_.size() < n) {
    const int32_t t = tableIndexes[listed_.size()];
    // Records past the table's count are not pins yet: appends may fill them without a stamp.
    if (t < 0 || t > filled) return -1;
    Lowered(table[static_cast<size_t>(t)].PinName, key_);
    firstByName_.try_emplace(key_, static_cast<int32_t>(listed_.size()));
    listed_.push_back(t);
  }
  Lowered(name, key_);
  const auto it = firstByName_.find(key_);
  return it == firstByName_.end() ? 0 : it->second + 1;
}

void PinNameIndex::Clear() {
  std::unordered_map<std::string, int32_t>().swap(firstByName_);
  std::vector<int32_t>().swap(listed_);
  std::string().swap(key_);
  parts_ = nullptr;
}

}  // namespace qsb
