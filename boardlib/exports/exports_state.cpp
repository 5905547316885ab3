#include "boardlib/exports/exports_state.h"

namespace qsb {

// Made once and never destroyed, as the other areas' values.
ExportsModuleState& ExportsState() {
  static ExportsModuleState* state = new ExportsModuleState();
  return *state;
}

void gsResetExportsState() { ExportsState() = ExportsModuleState{}; }

}  // namespace qsb
