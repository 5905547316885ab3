#pragma once
// The circuit board pop-up's "Export Circuit Board" items: the current board written as a board
// file, GenCAD 1.4 (outline from the polygon or the outline layer), a 3070 board file or
// IPC-D-356A, under a name the save prompt asks for. A write that fails says so and names the
// file; an existing file of that name is kept.
#include <cstdint>
#include <string>

namespace qx {

// Index of "mnuExportCircuitBoard" (0 XML, 2 3070, 3 IPC-356A; 1 is the GenCAD submenu) or,
// with `genCAD`, of "mnuExportGenCAD" (0 outline polygon, 1 outline layer). True when a file
// was written.
bool gfExportCircuitBoard(int16_t index, bool genCAD);
// The handlers of the export rows.
void gsInstallBoardExportCommands();

}  // namespace qx
