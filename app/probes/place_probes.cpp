#include "app/probes/place_probes.h"

#include "app/model/my_circuit_board.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_rules.h"
#include "boardlib/fixtures/fixture.h"

namespace qx {

std::shared_ptr<clsResults> colResults::Add(const std::string& key, const std::string& sKey) {
  const std::string& k = sKey.empty() ? key : sKey;
  if (auto r = items_.Item(k)) return r;
  auto r = std::make_shared<clsResults>();
  r->Key = key;
  items_.Add(r, k);
  return r;
}

int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard*, qsb::Fixture*, int16_t, float&, float&, float, float,
                              const std::string&, int32_t, int32_t, int32_t, std::vector<int32_t>& collisions, bool,
                              float) {
  // The step's pad rules are not built yet: every pad passes.
  collisions.assign(1, 0);
  return 0;
}

void clsPlaceProbes::TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID) {
  changedTPIDs_.emplace_back(board.msvIDKey, TPID);
}

void gsAddBrokenRuleText(const std::string& text) { ProbeLib().brokenRules.push_back(text); }

std::vector<std::string>& BrokenRuleTexts() { return ProbeLib().brokenRules; }

void gsResetTestPointSelection(qsb::Fixture* set) {
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    set->SetTPColor(i, gfGetProbeFamilyColor(set->TPFamily(i)));
    set->SetTPSelected(i, false);
  }
}

}  // namespace qx
