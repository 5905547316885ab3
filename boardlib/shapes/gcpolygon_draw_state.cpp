#include "boardlib/shapes/gcpolygon_draw_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
PolyGonDragState& PolyGonDrag() {
  static PolyGonDragState* state = new PolyGonDragState();
  return *state;
}

void PolyGonDragState::psClearSteps() {
  vertex = 0;
  pressed = false;
  pressX = pressY = 0;
  started = false;
}

void PolyGonDragState::psArm(const void* target, int32_t draggedVertex) {
  psClearSteps();
  vertex = draggedVertex;
  object = target;
  active = true;
}

void PolyGonDragState::psDisarm() {
  object = nullptr;
  active = false;
}

void gsResetPolyGonDrag() { PolyGonDrag() = PolyGonDragState{}; }

}  // namespace qsb
