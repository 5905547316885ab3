#pragma once
// The pad and test point pop-up ("With Mouse"): the right-click menu of a pad or a probe while
// the probes placement panel shows. A run prepares the items from the pad, the test point and
// the pad's net, pops the menu up, and after it closed carries out the one choice its items
// stored, in a fixed order (adding, moving, deleting, numbering, nudging and resizing a probe,
// its probe net, tip, lock and selection, the pad's access, the net's attributes, capturing the
// pad or net into the placement rules).
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Pad net IDs from 1 to this name a net; pads without a net carry a value above 8388607.
inline constexpr int32_t kMaxPadNetID = 8388606;
// The place-with-mouse cursor mode of the main window.
inline constexpr int32_t kPlaceWithMouseMode = 39;
// The result code of a run whose delete item was chosen.
inline constexpr int16_t kPadPopupDeleteChosen = 2;

// One run: `layer` is the outer layer of the clicked side (may be null), `padIndex` the pad under
// the mouse (0 none), `tpIndex` the test point (0 none; in the alternates set when the caller
// set PopupMenus().gAlternateTPSet). `reExpand` goes to the probe count refresh. Returns 2 when
// a delete item was chosen (deleted or not), otherwise 0.
int16_t RunPlaceOnPadMenu(clsMyCircuitBoard& myCB, qsb::CircuitBoard& board, qsb::Layer* layer,
                          int32_t padIndex, int32_t tpIndex, bool reExpand);

// The test point items by the edited test point (PopupMenus().gEditedTPIndex) and its set.
void SetTPMenuPermissions(clsMyCircuitBoard& myCB);
// "Add Probe", "Capture.." and "Pad Access" by the pad; the pad's access checked.
void SetPadMenuPermissions(int32_t padIndex, qsb::Layer* layer);
// Items 0 to 8 of the menu shown.
void SetPlaceWithMouseMenu();
// "Probe is locked!" and True when the main set's test point is locked.
bool psWarnIfProbeLocked(clsMyCircuitBoard& myCB, int32_t tpIndex);

}  // namespace qx
