#pragma once
// The circuit board pop-up ("&Circuit Board"): showing or hiding a board, its probes and
// alternates, centring the view on it, turning, flipping and moving it (with the plate items on
// it), dragging it, centring it on the probe plate, removing it from the fixture and renaming it.
// The commands act on the current board; the check marks come from the board the menu is shown
// for, which callers make current first.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// The board of the board pop-up while it is up, else the current board; without one "No Circuit
// Board Selected" and null.
std::shared_ptr<qsb::CircuitBoard> gfSelectedCB();
// The same board without the message: null when neither is there.
std::shared_ptr<qsb::CircuitBoard> gfPopupOrCurrentCB();
// Sets the check marks from the board, pops the menu up and runs the rename chosen in it.
// "Gerber Layers" and "Gerber Mask Layers": opens the Gerber Load window on the pop-up's board.
void gsOpenGerberLoad(bool maskMode);
void RunEditCircuitBoardMenu(qsb::CircuitBoard* board);
// Choice 0 asks the board's new name, any other its new instance name; an empty answer keeps
// the old one. The captions, instance labels and board combo box are refreshed in every case.
void RunRenameCBMenu(int32_t choice, qsb::CircuitBoard* board);
// The handlers of the pop-up's rows that act at once.
void gsInstallBoardCommands();

}  // namespace qx
