#pragma once
// The record of the window the main window tiled last over its lower part
// (`Program().window.gTiledFormName`, written by TileForm), as a tiled window's unload empties it.
#include <string>

namespace qx {

// Empties the record when it names the window: the device editor compares case-sensitively, the
// program writers without regard to case.
void gsForgetTiledForm(const std::string& name, bool ignoreCase);

}  // namespace qx
