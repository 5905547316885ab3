#pragma once
// Taking a board (or one instance of a board on a panel) out of the project: after the user's
// OK it leaves the fixture and the product, and nothing of the main window keeps it (current
// board, part and net panels, both view ports, the compare slots, the bead design).
#include <memory>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// Empties the compare slot that holds the board, the first one first (in the compare's state and
// in the main views' copies); true when one held it. The compare itself is not cleared.
bool gfDropCompareBoard(const qsb::CircuitBoard* board);

// Beeps and answers False for no board. Unless `noPrompt`, asks "Remove the circuit board
// <name>(<instance>) from the fixture?" (OK, Cancel); anything but OK changes nothing. True when
// the board was removed. The pointer and the project trees come back on every path, a failure
// passed on after that.
bool gfRemoveCircuitBoard(const std::shared_ptr<qsb::CircuitBoard>& board, bool& noPrompt);

}  // namespace qx
