#include "app/views/board_add_command.h"

#include <exception>
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/tree/project_tree.h"
#include "app/views/add_board_dialog.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

void Quietly(void (*step)()) {
  try {
    step();
  } catch (...) {
  }
}

void SetAutoSearch(bool on) {
  for (int i : {1, 2})
    if (qsb::Quorvex* view = MainWindow().BoardView(i)) view->SetMouseClickAutoSearch(on);
}

}  // namespace

bool gsAddCircuitBoard() {
  if (Program().window.gbAddBoardOpen) return false;
  bool ok = true;
  std::string failure;
  try {
    SetAutoSearch(false);
    bool added = false;
    {
      frmAddCB dialog;
      if (auto& show = gAddBoardWindows().showAddBoard) show(dialog);
      added = dialog.BoardAdded();
    }
    if (added) {
      MainWindow().SetHideViews(true);
      gsInitLoadedProduct();
      MainWindow().SetInitialViewAfterLoad();
      gsRebuildProjectTree();
      CurrentSession().ModelChanged.Emit();
    }
  } catch (const std::exception& e) {
    ok = false;
    failure = e.what();
  } catch (...) {
    ok = false;
    failure = "Unknown error";
  }
  Quietly([] {
    if (MainViews* views = gfMainViews()) ClearAllHighlights(*views);
  });
  Quietly([] { MainWindow().SetHideViews(false); });
  Quietly([] { SetAutoSearch(true); });
  Quietly([] { MainWindow().SetWaitCursor(false); });
  if (!ok) platform::MsgBox("Error adding the circuit board! " + failure, platform::MsgBoxStyle::Exclamation);
  return ok;
}

bool gfIsCBSelected(bool showMessage) {
  Session& session = CurrentSession();
  if (!session.CurrentBoard())
    if (qsb::Quorvex* view = MainWindow().BoardView(1))
      if (auto board = view->CurrentCircuitBoard()) session.SetCurrentBoard(board);
  if (session.CurrentBoard()) return true;
  if (showMessage) platform::MsgBox("No Circuit Board Selected", platform::MsgBoxStyle::OK, "Edit Circuit Board");
  return false;
}

}  // namespace qx
