#pragma once
// View helpers of the main window that the project files and the colour options call: windows
// shown or unloaded, other products' plates, the recent-file list, the view arrow, the plot
// colouring's drawings, the stored probe and pad access colours, and the set-up of a loaded
// product.
#include <cstdint>
#include <string>

#include "app/views/form_windows.h"

namespace qsb {
class CircuitBoard;
class Net;
class Plate;
class Quorvex;
class System;
}  // namespace qsb

namespace qx {

// Unloads every loaded window except the main window and the about box (gsUnloadAllForms).
void gsUnloadOtherForms();
// Puts the file first in the recent-file list.
void gsAddFileToMRU(const std::string& path, const std::string& kind);
// Arrow 1 of the main window's board views at the point of the side; with visible False hidden.
void gsSetViewArrow(float x, float y, int side, bool visible);
// The board's outline colour on the side (qvBoth: both) in the view of that key.
void gsSetCBOutlineColor(const std::string& viewKey, qsb::CircuitBoard* board, int32_t color, int side);
// Drops the drawing objects of the plot colouring.
void gsReleasePlotDrawings();
// Stores the probe type colours ("Color" + n) and "FlexProbeColor" in section "Probes", and the
// pad access colours ("PadAccessColor" + n) in section "Settings", of application "Quorvex".
void gsSaveProbeColors();
void gsSavePadAccessColors();
// After a product file is loaded: plates, revisions, boards, views, probes and the tree of the
// current product.
void gsInitLoadedProduct();

}  // namespace qx
