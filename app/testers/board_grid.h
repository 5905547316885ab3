#pragma once
// The tester grid over a board: eight columns "A" to "H" and eight rows "1" to "8" spread over the
// board's extents, so that grid locations of parts read as "C4".
namespace qsb {
class CircuitBoard;
class GridView;
}  // namespace qsb

namespace qx {

// Nothing for a missing grid or board.
void gsSetBoardGrid(qsb::GridView* grid, qsb::CircuitBoard* board);

}  // namespace qx
