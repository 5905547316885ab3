/*
 * Tests the session for a current board after trying to adopt the one in the main window's board
 * view 1, so a call can change the session even when showMessage is false.
 */
#include "app/base/board_selected_check.h"

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

bool gfIsCBSelected(bool showMessage) {
  Session& session = CurrentSession();
  if (!session.CurrentBoard())
    if (qsb::Quorvex* view = MainWindow().BoardView(1))
      if (auto board = view->CurrentCircuitBoard()) session.SetCurrentBoard(board);
  // The session is asked again, which covers both a board that was already current and one just
  // adopted.
  if (session.CurrentBoard()) return true;
  if (showMessage) platform::MsgBox("No Circuit Board Selected", platform::MsgBoxStyle::OK, "Edit Circuit Board");
  return false;
}

}  // namespace qx
