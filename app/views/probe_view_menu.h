#pragma once
// The probe view menu of the main window's "Show Probes" button ("Probe View Options"): whether
// probes show, the order test points are listed in (kept as "ProbeListView"), how their text,
// colours and diameters are drawn; and the test point node menu of the project trees.
#include <cstdint>

namespace platform {
class TreeNode;
}

namespace qx {

// "Show Probes" and the four list orders checked from the program's state.
void SetProbeViewListMenu();
// Prepares the menu (text display from the main view's flags) and pops it up; its items act at
// once.
void RunProbesViewMenu();
// The handlers of its rows ("mnuProbeView", "mnuProbeTextDisplay").
void gsInstallProbeViewHandlers();
// A right click on a test point node: only "Delete" for an alternate ("ALTF|" in the key); the
// caller reads the choice (gEditTPChoice) afterwards.
void RunTPOnNodeMenu(const platform::TreeNode& node, int16_t button);

}  // namespace qx
