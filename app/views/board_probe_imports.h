#pragma once
// The circuit board pop-up's "Load" > "Probes" items: test probes read into the current board's
// main test-point set from a 3070 fixture file, a CheckSum wire-run report or a GenRad TOP or
// BOT fixture file through the reader library's probe readers, or the probe import wizard.
#include <cstdint>
#include <functional>

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

// Index of "mnuLoadProbes": 0 the wizard, 1 the 3070 fixture file, 2 the wire-run report.
void gsLoadBoardProbes(int16_t index);
// Index of "mnuLoadGenRadFixture": 0 the TOP file, 1 the BOT file.
void gsLoadGenRadFixture(int16_t index);
// Opens the probe import wizard (probes mode) on the board, which may be none; set by the main
// window.
std::function<void(qsb::CircuitBoard* board)>& ProbeImportWizardHook();
// The handlers of the probe import rows.
void gsInstallBoardProbeImports();

}  // namespace qx
