#pragma once
// The bead design page's pop-up on a trace: "Place Bead On Trace" puts one bead on the trace at
// the point nearest the click, after the bead rules are checked (asking about each broken rule),
// selects it (alone, unless Shift alone was held), refreshes the bead panel's lists and grid,
// points arrow 1 at it and shows it as the grid's last row.
#include <cstdint>
#include <functional>

namespace platform {
class DataGrid;
class ListView;
}

namespace qsb {
class Layer;
}

namespace qx {

class clsBeadEdit;

// The bead design panel's counts list, installed beads list and grid of beads on the shown side;
// any may be absent.
struct BeadPanelTargets {
  platform::ListView* beadCounts = nullptr;
  platform::ListView* beads = nullptr;
  platform::DataGrid* beadsGrid = nullptr;
};
// Set by the bead design page while it is shown; unset: no panel to refresh.
std::function<BeadPanelTargets()>& BeadPanelTargetsHook();

// (x, y) the trace point nearest the click, (xs, ys)-(xe, ye) its segment; shift 1 is Shift alone.
// True when a bead was placed.
bool RunPlaceBeadMenu(qsb::Layer& layer, clsBeadEdit* edit, const BeadPanelTargets& panel, float x, float y,
                      float traceWidth, int32_t netID, float xs, float ys, float xe, float ye, int16_t shift);

// The main window's right click with the bead design page shown: the trace under (x, y) on the
// board's trace layer of the view's side (2 bottom) gets the menu. False when no trace is there.
bool gfPlaceBeadMenuAtXY(qsb::Layer* traceLayer, clsBeadEdit* edit, float x, float y, int16_t shift);

}  // namespace qx
