#pragma once
// The program-wide values of the main window that other windows read or set: the view-port
// rectangle, the arrangement of the board views, the add-circuit-board dialog's flag, the update
// download's time-out flag and the drill definitions file in force. Part of the program's state
// object (`Program().window`).
#include <string>

namespace qx {

struct MainWindowValues {
  // The view-port rectangle in twips of the main window's inner area (written by
  // SetViewPortSizes).
  float gsngViewPortLeft = 0, gsngViewPortTop = 0, gsngViewPortWidth = 0, gsngViewPortHeight = 0;
  // Two board views one above the other; the schematic in place of the second view.
  bool gbSplitView = false;
  bool gbSchematicView = false;
  // True while the add-circuit-board dialog is loaded: the sideways splitters ignore the mouse.
  bool gbAddBoardOpen = false;
  // Set by the general-purpose timer while the update check waits for its download.
  bool gbDownloadTimedOut = false;
  std::string drillDefsFile;
};

}  // namespace qx
