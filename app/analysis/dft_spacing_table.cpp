/*
 * Reads and writes the spacing rules in force, which are the DFT settings' own table once it holds
 * rules and otherwise a default table filled on first use, so a write lands in whichever is
 * current.
 */
#include "app/analysis/dft_spacing_table.h"

#include "app/analysis/dft_subsystem.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/base/subsystem_registry.h"

namespace qx {

namespace {

std::vector<NamedValue>& DftDefaultSpacingTable() {
  static std::vector<NamedValue> table = [] {
    std::vector<NamedValue> rules;
    gsResetDFTSpacingTable(rules);
    return rules;
  }();
  return table;
}

}  // namespace

std::vector<NamedValue>& gDFTSpacingTable() {
  ProgramState& p = Program();
  if (p.subsystems)
    if (auto* dft = p.subsystems->Find<DftSubsystem>())
      if (!dft->DftSettings().rules.empty()) return dft->DftSettings().rules;
  return DftDefaultSpacingTable();
}

float gfDFTSpacingRule(size_t index) {
  const auto& rules = gDFTSpacingTable();
  return index < rules.size() ? rules[index].value : 0.0f;
}

void gsSetDFTSpacingRule(size_t index, float value) {
  auto& rules = gDFTSpacingTable();
  if (index >= rules.size()) {
    std::vector<NamedValue> defaults;
    gsResetDFTSpacingTable(defaults);
    // Only the missing tail is appended, so rules already set keep their values; an index beyond
    // the defaults is ignored.
    for (size_t i = rules.size(); i < defaults.size(); ++i) rules.push_back(defaults[i]);
    if (index >= rules.size()) return;
  }
  rules[index].value = value;
}

}  // namespace qx
