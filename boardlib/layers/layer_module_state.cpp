#include "boardlib/layers/layer_module_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
LayerModuleState& LayersState() {
  static LayerModuleState* state = new LayerModuleState();
  return *state;
}

void gsResetLayersState() { LayersState() = LayerModuleState{}; }

}  // namespace qsb
