// Name order of the parts of a board and of the pins of a part. The natural name order is not a
// strict weak ordering, so it is only ever applied through the selection-sort helpers that give
// its exact result; the collection order is one (prefix, then number) and is sorted as such.
#include <algorithm>

#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/alphanum_sort.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/value_conversions.h"
#include "boardlib/util/wildcard_match.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

void Parts::psSortParts() {
  if (items_.Count() == 0) return;
  netPinsBuilt_ = false;
  std::vector<std::string> names;
  std::vector<std::shared_ptr<Part>> moved;
  names.reserve(static_cast<size_t>(items_.Count()));
  moved.reserve(static_cast<size_t>(items_.Count()));
  for (const auto& part : items_) {
    names.push_back(part->Name());
    moved.push_back(part);
  }
  gsSortNamesAlphaNum(names, moved);
  // The parts themselves travel with their names, each under its own key: two parts renamed to
  // one name keep both their places and the rebuild never meets a taken key.
  platform::KeyedCollection<Part> sorted;
  for (const auto& part : moved)
    if (!sorted.Add(part, part->Key())) return;
  items_ = std::move(sorted);
  nameIndex_.Invalidate();
  if (owner_) owner_->psSetPartsUnsorted(false);
}

void Parts::GetSorted(std::vector<std::string>& SortedNames) {
  if (!sortedNamesFilled_) {
    sortedNames_.clear();
    for (const auto& part : items_) sortedNames_.push_back(part->Name());
    if (!sortOnAdd_ && sortedNames_.size() > 1)
      gsSortStringsAlphaNum(sortedNames_, 0, static_cast<int32_t>(sortedNames_.size()) - 1);
    sortedNamesFilled_ = true;
  }
  SortedNames = sortedNames_;
}

std::shared_ptr<Part> Parts::pfFindPartByNameSorted(const std::string& Name) const {
  int32_t low = 1, high = items_.Count();
  while (low + 2 < high) {
    const int32_t middle = low + (high - low) / 2;
    if (gfAlphaNumLess(Name, items_.Item(middle)->Name()))
      high = middle;
    else
      low = middle;
  }
  for (int32_t i = low; i <= high; ++i) {
    auto part = items_.Item(i);
    if (part && gfMatchesPattern(part->Name(), Name)) return part;
  }
  return nullptr;
}

void Parts::psSortPartPins(Part& part) {
  netPinsBuilt_ = false;
  const size_t count =
      std::min(static_cast<size_t>(std::max(part.PinCount(), 0)), part.pfPinIndexes().size());
  std::vector<int32_t> list(part.pfPinIndexes().begin(),
                            part.pfPinIndexes().begin() + static_cast<long>(count));
  std::vector<std::string> names;
  std::vector<int32_t> values;
  bool anyPolarity = false, allWhole = true, consecutive = true;
  for (int32_t t : list) {
    const PinRecord* r = Record(t);
    names.push_back(r ? r->PinName : std::string());
    // A pin that cannot be read counts as flagged, so no other pin is marked for it.
    if (!r || r->IsPolarityPin != 0) anyPolarity = true;
    // The value is read by the locale's rules, as gfStrIsLong tests it: a name like "1,5" under
    // a decimal comma is a whole number (rounded) and must not fail the read.
    double value = 0.0;
    if (allWhole && gfStrIsLong(names.back()) && TryParseLocaleDouble(names.back(), value)) {
      values.push_back(platform::ToInt32(value));
      if (values.back() != static_cast<int32_t>(values.size())) consecutive = false;
    } else {
      allWhole = false;
    }
  }
  std::vector<int32_t> order;
  if (!allWhole) {
    order = detail::AlphaNumSelectionOrder(names, 0, names.size(), detail::AlphaNumSelection::kTakenFlags);
  } else if (!consecutive) {
    order.resize(values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return values[size_t(a)] < values[size_t(b)]; });
  }
  if (!order.empty()) {
    std::vector<int32_t> sorted;
    sorted.reserve(order.size());
    for (int32_t from : order) sorted.push_back(list[static_cast<size_t>(from)]);
    list = std::move(sorted);
    part.psSetPinIndexes(list);
  }
  if (!anyPolarity && !list.empty())
    if (PinRecord* first = Record(list[0])) first->IsPolarityPin = -1;
}

}  // namespace qsb
