#include "boardlib/rendering/print_state.h"

namespace qsb {

// Made once and never destroyed: the model's objects may still reach it while the process ends.
PrintState& PrintingState() {
  static PrintState* state = new PrintState();
  return *state;
}

void gsResetPrintingState() { PrintingState() = PrintState{}; }

}  // namespace qsb
