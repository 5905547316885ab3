#pragma once
// The board pop-up's tooling commands (a drill hole made tooling by a click, a tooling hole at a
// marker), the plates pop-up's "Clear Plate Selection", and the cut-down area pop-up of a layer
// (its thickness, its deletion).
#include <cstdint>
#include <functional>
#include <memory>

namespace qsb {
class GCPolyGon;
class Layer;
}  // namespace qsb

namespace qx {

// The last tooling hole diameter entered (inches): 0 until the first, shown as 0.1 then.
float& gToolingHoleDiameter();
// Asks the diameter ("Enter the Tooling Hole Diameter.", 0.01 to 1 inch, the leading number of the
// answer) and adds a tooling hole at marker 1 or 2 of the main view to the current board. Without a
// current board: "No Circuit Board Selected". True when a hole was added.
bool gfAddToolingHoleAtMarker(int32_t marker);
// The click mode in which the next click on a drill hole makes it a tooling hole (31, cross).
void gsSetDrillAsToolingCursor();
// The cut-down area menu of a layer: "Set Thickness" (0 to 0.1 inch, typed in the display units,
// kept in the area's tag in inches with "." always) or "Delete Area" after Yes; either, while the
// bead design page is shown, refreshes the page's installed beads.
void RunLayerRegionEditMenu(qsb::Layer* layer, const std::shared_ptr<qsb::GCPolyGon>& area);
// The choice of that menu run as if chosen (0 thickness, 2 delete).
void RunLayerRegionEditCommand(int32_t choice, qsb::Layer* layer, const std::shared_ptr<qsb::GCPolyGon>& area);
// The bead design page's installed beads refreshed, set by the window that holds the page; while
// it is unset a changed cut-down area redraws the board views.
std::function<void()>& InstalledBeadsRefreshHook();
// The handlers of "mnuEditTooling" and "ClearPlatesSelectionMenu" on the menu window.
void gsInstallBoardToolingCommands();

}  // namespace qx
