/*
 * Makes the shared view helper state on demand, so a reset pointer yields fresh defaults next
 * call.
 */
#include "app/views/view_helper_state.h"

#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

ViewHelperState& ViewHelpers() {
  ProgramState& p = Program();
  if (!p.viewHelpers) p.viewHelpers = std::make_shared<ViewHelperState>();
  return *p.viewHelpers;
}

}  // namespace qx
