#include "boardlib/shapes/gcpolygon_draw_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
PolyGonDragState& PolyGonDrag() {
  static PolyGonDragState* state = new PolyGonDragState();
  return *state;
}

void gsResetPolyGonDrag() { PolyGonDrag() = PolyGonDragState{}; }

}  // namespace qsb
