// The parts group and its keyed collection.
#include "app/reports/bom_parts_group.h"

#include <stdexcept>

#include "app/reports/bom_merge.h"
#include "platform/core/text_compare.h"

namespace qx {

// Names are numbered from 1 to PartsCount(). An index past the end gives an empty name, while a
// negative one throws.
std::string clsPartsGroup::Part(int32_t index) const {
  if (index < 0) throw std::out_of_range("parts group index " + std::to_string(index));
  if (index > PartsCount()) return {};
  return parts_[static_cast<size_t>(index)];
}

// Index 0 appends. An index past the end grows the list and leaves empty names in the gap: setting
// 5 when 2 are held leaves 3 and 4 empty.
void clsPartsGroup::SetPart(int32_t index, const std::string& name) {
  if (index < 0) throw std::out_of_range("parts group index " + std::to_string(index));
  if (index == 0) {
    parts_.push_back(name);
  } else if (index > PartsCount()) {
    parts_.resize(static_cast<size_t>(index) + 1);
    parts_[static_cast<size_t>(index)] = name;
  } else {
    parts_[static_cast<size_t>(index)] = name;
  }
}

// Returns the number of the first match, or 0 for none. Equality and name rules are both tried on
// each name in turn, so an earlier rule match wins over a later equal name.
int32_t clsPartsGroup::LookUpPart(const std::string& name) const {
  const std::vector<NameRule> rules = gfBomPartNameRules();
  const std::string upper = platform::AsciiUpper(name);
  for (int32_t a = 1; a <= PartsCount(); ++a) {
    const std::string& held = parts_[static_cast<size_t>(a)];
    if (platform::AsciiUpper(held) == upper) return a;
    if (!rules.empty() && gfMatchesNameRules(rules, name, held)) return a;
  }
  return 0;
}

std::string clsPartsGroup::PartsGroupString() const {
  std::string text;
  for (int32_t a = 1; a <= PartsCount(); ++a) {
    if (a > 1) text += ", ";
    text += parts_[static_cast<size_t>(a)];
  }
  return text;
}

std::shared_ptr<clsPartsGroup> BomPartsGroups::Find(const std::string& key) const {
  const auto it = index_.find(platform::AsciiUpper(key));
  return it == index_.end() ? nullptr : items_[it->second];
}

void BomPartsGroups::Add(std::shared_ptr<clsPartsGroup> group) {
  // Must precede the push_back: the size is still the new group's position, and the pointer has
  // not been moved from.
  index_.emplace(platform::AsciiUpper(group->Key()), items_.size());
  items_.push_back(std::move(group));
}

}  // namespace qx
