#include "boardlib/shapes/gcpolygon_draw_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
PolyGonDragState& PolyGonDrag() {
  static PolyGonDragState* state = new PolyGonDragState();
  return *state;
}

void PolyGonDragState::psClearSteps() {
  vertex = 0;
  outlinePoints.psClearPress();
  started = false;
}

void PolyGonDragState::psArm(const void* target, int32_t draggedVertex) {
  psClearSteps();
  vertex = draggedVertex;
  object = target;
  polyGon.reset();
  active = true;
}

void PolyGonDragState::psDisarm() {
  object = nullptr;
  polyGon.reset();
  active = false;
}

void gsResetPolyGonDrag() { PolyGonDrag() = PolyGonDragState{}; }

}  // namespace qsb
