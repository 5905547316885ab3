#pragma once
// The process-wide values of the macro runs (ProbeLib().macroRuns): where a run places, what ran
// last, and the macro tree node marked as running. The run's alternates counter is
// Program().flags.glDrilledAlternateTally and its stop request Program().flags.gbRunCancel.
#include <cstdint>
#include <memory>
#include <string>

namespace qx {

class clsProbeSeries;

struct MacroRunState {
  // True: runs place on the current board only; follows the "PlaceOnCurrent" toolbar button.
  bool placeOnCurrentBoard = true;
  // 0 step, 1 nets group or probe series, 2 whole macro; the undo command reads it.
  int32_t lastRunKind = 0;
  // The probe series the last run placed with, when it was a probe series run (its undo).
  std::weak_ptr<clsProbeSeries> lastRunSeries;
  // The node marked " :RUNNING" (empty: none) and the colour it had before.
  std::string runningNodeKey;
  int32_t runningNodeColor = 0;
  // The Enabled state of the macro toolbar's "Undo" button.
  bool macroUndoEnabled = false;
  // Placement engine switches the bead analysis sets around its runs: no pad taken through its
  // place-on-beads rule and no via pads. Its cap on a set's test points is the run-wide ceiling,
  // Program().flags.glTestPointCeiling.
  bool ExcludeBeadPads = false;
  bool ExcludeViaPads = false;
};

}  // namespace qx
