#pragma once
// Process-wide values of the board exports. Reached through ExportsState().
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

struct ExportsModuleState {
  // The 3070 board file writer's last number given to an unnamed bead via or bead pad ("BDV"),
  // counted on from save to save.
  int32_t beadViaCounter3070 = 0;
  // The last IPC-D-356A export's warnings (fields cut, plated pins without a drill).
  std::vector<std::string> ipc356Warnings;
};

ExportsModuleState& ExportsState();
// Puts them back to their start values (the library's reset calls it).
void gsResetExportsState();

}  // namespace qsb
