#include "boardlib/views/view_state.h"

#include "boardlib/layers/layer_module_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
ViewState& ViewsState() {
  static ViewState* state = new ViewState();
  return *state;
}

void gsResetViewsState() { ViewsState() = ViewState{}; }

void gsResetViewerState() { LayersState().popUpFields = LayerModuleState{}.popUpFields; }

}  // namespace qsb
