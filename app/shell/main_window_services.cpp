/*
 * Hands out the installed main window services, or one shared headless object when there are none,
 * and answers the Esc key while pads load.
 */
#include "app/shell/main_window_services.h"

#include <memory>

#include "app/shell/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

void MainWindowServices::ShowProgressBar(const std::string& /*text*/, bool show) {
  if (show) Program().flags.gbRunCancel = false;
}

MainWindowServices& MainWindow() {
  static MainWindowServices headless;
  return Program().mainWindow ? *Program().mainWindow : headless;
}

// True also when the answer is No: the result tells that the question was asked, not that loading
// stops.
bool gfMainWindowEscape() {
  ProjectFlags& f = Program().flags;
  if (!f.gbLoadingPads) return false;
  if (platform::MsgBox("Cancel Loading Pads Collection?", platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes)
    f.gbCancelLoadingPads = true;
  return true;
}

}  // namespace qx
