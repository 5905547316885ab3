/*
 * Builds the shared state on first use; a reset overwrites it in place, so held references stay
 * valid.
 */
#include "app/desktop/desktop_state.h"

namespace qx {

DesktopState& Desktop() {
  static DesktopState state;
  return state;
}

void ResetDesktopState() { Desktop() = DesktopState{}; }

}  // namespace qx
