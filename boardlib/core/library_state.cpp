#include "boardlib/core/library_state.h"

#include "boardlib/exports/exports_state.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/view_state.h"

namespace qsb {

LibraryState& State() {
  static LibraryState state;
  return state;
}

void ResetLibraryState() {
  // The model first: dropping the System lets its objects reach the other areas' values.
  gsResetModelRootState();
  const uint64_t nameChanges = State().nameChanges;
  State() = LibraryState{};
  State().nameChanges = nameChanges + 1;
  gsResetViewsState();
  gsResetRenderingState();
  gsResetPrintingState();
  gsResetLayersState();
  gsResetNetsState();
  gsResetExportsState();
  gsResetPolyGonDrag();
  gsResetCutoutDrag();
  SetPickRadius(kDefaultPickRadius);
}

}  // namespace qsb
