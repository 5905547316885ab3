#include "boardlib/model/model_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
ModelState& ModelRootState() {
  static ModelState* state = new ModelState();
  return *state;
}

void gsResetModelRootState() { ModelRootState() = ModelState{}; }

}  // namespace qsb
