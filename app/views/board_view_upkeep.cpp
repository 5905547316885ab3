/*
 * Detaches a board from the views that show it and rewrites its node texts in the project trees.
 */
#include "app/views/board_view_upkeep.h"

#include "app/base/main_window_services.h"
#include "app/base/project_trees.h"
#include "app/tree/node_refresh.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"

namespace qx {

void ClearCBObjectVariables(const qsb::CircuitBoard* board) {
  if (!board) return;
  MainWindowServices& w = MainWindow();
  auto drop = [board](qsb::Quorvex* view) {
    if (view && view->CurrentCircuitBoard().get() == board) view->SetCurrentCircuitBoard(nullptr);
  };
  // The active view may also be view 1 or 2; the second drop then finds no board and does nothing.
  drop(w.ActiveBoardView());
  drop(w.BoardView(1));
  drop(w.BoardView(2));
}

void gsUpdateCBName(qsb::CircuitBoard& board) {
  // A tree that is not there is skipped.
  for (int tree : {trees::kFixture, trees::kCircuitBoard, trees::kTester, trees::kCBDef})
    if (platform::TreeView* view = ProjectTree(tree)) gsUpdateCBNodeText(*view, board);
}

}  // namespace qx
