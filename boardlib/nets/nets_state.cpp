#include "boardlib/nets/nets_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
NetsModuleState& NetsState() {
  static NetsModuleState* state = new NetsModuleState();
  return *state;
}

void gsResetNetsState() { NetsState() = NetsModuleState{}; }

}  // namespace qsb
