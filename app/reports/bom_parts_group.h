#pragma once
// The part names that share one key (a part number of a BOM), with a look-up that honours the
// "Part Name" match filter; and an ordered collection of such groups keyed without regard to case.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx {

class clsPartsGroup {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  int32_t PartsCount() const { return static_cast<int32_t>(parts_.size()) - 1; }
  // The name at a 1-based position; empty above the count and at 0. A negative index raises
  // std::out_of_range.
  std::string Part(int32_t index) const;
  // Index 0 appends; above the count the list grows to it (the gap stays empty); else replaces.
  void SetPart(int32_t index, const std::string& name);
  // The first position whose name is the name (any case) or, with the "Part Name" filter on,
  // matches it through the filter's rules; 0 when none.
  int32_t LookUpPart(const std::string& name) const;
  // The names joined with ", ".
  std::string PartsGroupString() const;
  void SetRecord(const std::vector<std::string>& record) { record_ = record; }
  void GetRecord(std::vector<std::string>& record) const { record = record_; }

 private:
  std::string key_;
  std::vector<std::string> parts_{std::string()};
  std::vector<std::string> record_;
};

// Groups in their order, found by key without regard to case.
class BomPartsGroups {
 public:
  std::shared_ptr<clsPartsGroup> Find(const std::string& key) const;
  void Add(std::shared_ptr<clsPartsGroup> group);
  const std::vector<std::shared_ptr<clsPartsGroup>>& Items() const { return items_; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Clear() {
    items_.clear();
    index_.clear();
  }

 private:
  std::vector<std::shared_ptr<clsPartsGroup>> items_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace qx
