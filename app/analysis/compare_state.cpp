// The revision compare's state.
#include "app/analysis/compare_state.h"

namespace qx {

CompareState& gCompareState() {
  static CompareState state;
  return state;
}

void gsResetCompareState() { gCompareState() = CompareState(); }

}  // namespace qx
