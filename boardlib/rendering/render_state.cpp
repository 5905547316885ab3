#include "boardlib/rendering/render_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
RenderState& RenderingState() {
  static RenderState* state = new RenderState();
  return *state;
}

void gsResetRenderingState() { RenderingState() = RenderState{}; }

}  // namespace qsb
