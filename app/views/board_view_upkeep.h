#pragma once
// Keeping the board views and the trees in step with a board that goes away or is renamed.

namespace qsb {
class CircuitBoard;
}

namespace qx {

// Called before a board leaves its product: the active, the first and the second board view
// drop it when it is their current board. Errors reach the caller.
void ClearCBObjectVariables(const qsb::CircuitBoard* board);
// Called after a board's name changed: its node texts are rewritten in the fixture tree, the
// circuit-board tree, the tester tree and the board definition tree, in that order.
void gsUpdateCBName(qsb::CircuitBoard& board);

}  // namespace qx
