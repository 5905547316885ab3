/*
 * Labels the eight columns and rows of a grid view, puts its origin at the board's lowest X and Y,
 * and makes each cell an eighth of the extents.
 */
#include "app/testers/board_grid.h"

#include <string>

#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/grid_view.h"

namespace qx {

void gsSetBoardGrid(qsb::GridView* grid, qsb::CircuitBoard* board) {
  if (!grid || !board) return;
  using qsb::qviAxes;
  for (int i = 1; i <= 8; ++i) {
    grid->SetCoordinates(i, qviAxes::qvXAxis, std::string(1, static_cast<char>('A' + i - 1)));
    grid->SetCoordinates(i, qviAxes::qvYAxis, std::to_string(i));
  }
  grid->SetOrigin(qviAxes::qvXAxis, qsb::qviGridView::qvGVCoordinates, board->MinX());
  grid->SetOrigin(qviAxes::qvYAxis, qsb::qviGridView::qvGVCoordinates, board->MinY());
  // A board 12 wide gets columns of 1.5.
  grid->SetInterval(qviAxes::qvXAxis, (board->MaxX() - board->MinX()) / 8);
  grid->SetInterval(qviAxes::qvYAxis, (board->MaxY() - board->MinY()) / 8);
  grid->SetRows(8);
  grid->SetColumns(8);
}

}  // namespace qx
