#include "app/base/main_window_services.h"

#include <memory>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_notes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/messages.h"

namespace qx {

void MainWindowServices::SetCursor(int32_t mode, int32_t pointer) {
  MainView().SetMouseClickAutoSearch(false);
  MainView().SetMousePointer(static_cast<qsb::qviMousePointers>(pointer));
  SetCursorMode(mode);
}

void MainWindowServices::RunPlatesEditMenu() { platform::NoteReachedDefault("MainWindowServices::RunPlatesEditMenu"); }

void MainWindowServices::ShowProgressBar(const std::string& /*text*/, bool show) {
  if (show) Program().flags.gbRunCancel = false;
}

std::function<void(qsb::CircuitBoard&)>& BoardColorsHook() {
  static std::function<void(qsb::CircuitBoard&)> hook;
  return hook;
}

std::function<int32_t(int32_t, int32_t)>& DefaultLayerColorHook() {
  static std::function<int32_t(int32_t, int32_t)> hook;
  return hook;
}

void MainWindowServices::SetCurrentNet(qsb::Net* net, bool /*highlight*/, qsb::Quorvex* /*view*/) {
  qsb::CircuitBoard* board = net ? net->CircuitBoard() : nullptr;
  if (!board || !board->Nets()) return;
  if (auto shared = board->Nets()->LookUpID(net->ID()); shared.get() == net)
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, shared);
}

void MainWindowServices::ApplyColorsToCB(qsb::CircuitBoard& board) {
  if (BoardColorsHook()) BoardColorsHook()(board);
}

std::vector<std::string> MainWindowServices::FontNames(bool /*printer*/) { return {"Arial"}; }

void MainWindowServices::RebuildProjectTree() {
  if (auto& rebuild = Program().window.rebuildProjectTree)
    rebuild();
  else
    platform::NoteReachedDefault("MainWindowServices::RebuildProjectTree");
}

void MainWindowServices::UpdateNoteCount() { gsUpdateNoteCount(); }

void MainWindowServices::ShowNoteText(const std::string& text) { ProjectNotes().ShowText(text); }

qsb::Quorvex* MainWindowServices::BoardView(int index) {
  return index == 1 ? &CurrentSession().LoadView() : nullptr;
}

qsb::Quorvex& MainView() {
  if (qsb::Quorvex* view = MainWindow().BoardView(1)) return *view;
  return CurrentSession().LoadView();
}

MainWindowServices& MainWindow() {
  static MainWindowServices headless;
  return Program().mainWindow ? *Program().mainWindow : headless;
}

bool gfMainWindowEscape() {
  ProjectFlags& f = Program().flags;
  if (!f.gbLoadingPads) return false;
  if (platform::MsgBox("Cancel Loading Pads Collection?", platform::MsgBoxStyle::YesNo) ==
      platform::MsgBoxResult::Yes)
    f.gbCancelLoadingPads = true;
  return true;
}

}  // namespace qx
