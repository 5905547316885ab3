// The revision compare's state.
#include "app/analysis/compare_state.h"

namespace qx {

CompareState& gCompareState() {
  static CompareState state;
  return state;
}

std::function<void(int32_t, const std::string&)>& CompareGridRowHook() {
  static std::function<void(int32_t, const std::string&)> hook;
  return hook;
}

// Assigning a fresh state brings RodCollisions back to its single empty entry 0; the grid row hook
// stays installed.
void gsResetCompareState() { gCompareState() = CompareState(); }

}  // namespace qx
