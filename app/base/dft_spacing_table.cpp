#include "app/base/dft_spacing_table.h"

#include "app/base/rule_tables.h"

namespace qx {

std::function<std::vector<NamedValue>*()>& DFTSpacingTableHook() {
  static std::function<std::vector<NamedValue>*()> hook;
  return hook;
}

namespace {

// The table used while no settings subsystem hands its own over (the factory rules).
std::vector<NamedValue>& SpareDFTSpacingTable() {
  static std::vector<NamedValue> spare = [] {
    std::vector<NamedValue> rules;
    gsResetDFTSpacingTable(rules);
    return rules;
  }();
  return spare;
}

}  // namespace

std::vector<NamedValue>& DFTSpacingTable() {
  if (const auto& hook = DFTSpacingTableHook())
    if (std::vector<NamedValue>* table = hook()) return *table;
  return SpareDFTSpacingTable();
}

void gsResetSpareDFTSpacingTable() { gsResetDFTSpacingTable(SpareDFTSpacingTable()); }

float gfDFTSpacing(size_t index) {
  const auto& table = DFTSpacingTable();
  return index < table.size() ? table[index].value : 0.0f;
}

void gsSetDFTSpacing(size_t index, float value) {
  auto& table = DFTSpacingTable();
  if (index >= table.size()) {
    // A short table grows with the factory rules first; past them an entry of its own.
    std::vector<NamedValue> defaults;
    gsResetDFTSpacingTable(defaults);
    for (size_t i = table.size(); i < defaults.size() && i <= index; ++i) table.push_back(defaults[i]);
    if (index >= table.size()) table.resize(index + 1);
  }
  table[index].value = value;
}

}  // namespace qx
