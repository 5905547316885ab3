#pragma once
// The main window's add-board command: the add-board dialog shown modally, then, when a board
// arrived, the set-up of the loaded product.
#include "app/base/board_selected_check.h"  // gfIsCBSelected, the guard of the board commands

namespace qx {

// Nothing starts while an add is already under way (its reading lets events through). The board
// views search no objects under clicks while the dialog is open; the highlights are cleared and
// the views shown again, the pointer put back, on every path. False when the set-up failed (the
// failure is shown).
bool gsAddCircuitBoard();

}  // namespace qx
