/*
 * Turns a drag mode into a pointer shape; mode 0 also resets the shared rubber band, so no old end
 * point is carried into the next drag.
 */
#include "boardlib/views/mouse_mode.h"

#include "boardlib/core/library_state.h"
#include "boardlib/views/view_state.h"

namespace qsb {

int32_t gfSetMouseMode(int32_t mode, int32_t& pointer) {
  switch (mode) {
    case 0: {
      pointer = 0;
      MouseState& m = ViewsState().mouse;
      m.bandEndDrawn = false;
      m.bandEndX = m.bandEndY = 0;
      break;
    }
    case 2:
    case 5: pointer = 5; break;
    case 4: pointer = 10; break;
    default: pointer = 0; break;
  }
  return mode;
}

}  // namespace qsb
