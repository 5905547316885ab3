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

void MainWindowServices::PreviewTransferBlock() { SetCursor(40, 2); }

void MainWindowServices::RunPlatesEditMenu() { platform::NoteReachedDefault("MainWindowServices::RunPlatesEditMenu"); }

void MainWindowServices::ShowProgressBar(const std::string& /*text*/, bool show) {
  if (show) Program().flags.gbRunCancel = false;
}

void MainWindowServices::ShowStatusText(const std::string& /*text*/) {
  platform::NoteReachedDefault("MainWindowServices::ShowStatusText");
}

std::function<void(qsb::CircuitBoard&)>& BoardColorsHook() {
  static std::function<void(qsb::CircuitBoard&)> hook;
  return hook;
}

std::function<int32_t(int32_t, int32_t)>& DefaultLayerColorHook() {
  static std::function<int32_t(int32_t, int32_t)> hook;
  return hook;
}

void MainWindowServices::SetCurrentCB(const std::shared_ptr<qsb::Product>& /*product*/,
                                      const std::shared_ptr<qsb::CircuitBoard>& board, bool /*keepCurrentItems*/) {
  CurrentSession().SetCurrentBoard(board);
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

// The defaults of a program without a main window: nothing to show, noted as reached.
void MainWindowServices::SetProgressMax(int32_t /*max*/) {
  platform::NoteReachedDefault("MainWindowServices::SetProgressMax");
}

void MainWindowServices::SetProgressValue(int32_t /*value*/) {
  platform::NoteReachedDefault("MainWindowServices::SetProgressValue");
}

void MainWindowServices::IncrementProgress(int32_t /*count*/) {
  platform::NoteReachedDefault("MainWindowServices::IncrementProgress");
}

void MainWindowServices::SetWaitCursor(bool /*wait*/) {
  platform::NoteReachedDefault("MainWindowServices::SetWaitCursor");
}

qsb::ThumbNail* MainWindowServices::ThumbNail(int /*index*/) {
  platform::NoteReachedDefault("MainWindowServices::ThumbNail");
  return nullptr;
}

bool MainWindowServices::SecondViewVisible() const {
  platform::NoteReachedDefault("MainWindowServices::SecondViewVisible");
  return false;
}

qsb::Quorvex* MainWindowServices::ActiveBoardView() {
  platform::NoteReachedDefault("MainWindowServices::ActiveBoardView");
  return nullptr;
}

void MainWindowServices::SetActiveBoardView(qsb::Quorvex* /*view*/) {
  platform::NoteReachedDefault("MainWindowServices::SetActiveBoardView");
}

void MainWindowServices::SetProjectTitle(const std::string& /*path*/) {
  platform::NoteReachedDefault("MainWindowServices::SetProjectTitle");
}

void MainWindowServices::CancelCursor() {
  platform::NoteReachedDefault("MainWindowServices::CancelCursor");
}

void MainWindowServices::EndPlateCursor() {
  platform::NoteReachedDefault("MainWindowServices::EndPlateCursor");
}

void MainWindowServices::ResetProjectControls() {
  platform::NoteReachedDefault("MainWindowServices::ResetProjectControls");
}

void MainWindowServices::ClearCurrentItems() {
  platform::NoteReachedDefault("MainWindowServices::ClearCurrentItems");
}

void MainWindowServices::SetHideViews(bool /*hide*/) {
  platform::NoteReachedDefault("MainWindowServices::SetHideViews");
}

bool MainWindowServices::ViewsHidden() const { return false; }

void MainWindowServices::ClearHideViewsState() {
  platform::NoteReachedDefault("MainWindowServices::ClearHideViewsState");
}

void MainWindowServices::SetRevisionsSingleView(bool /*single*/) {
  platform::NoteReachedDefault("MainWindowServices::SetRevisionsSingleView");
}

void MainWindowServices::SetShowProbes(bool /*show*/) {
  platform::NoteReachedDefault("MainWindowServices::SetShowProbes");
}

void MainWindowServices::SetShowFlexProbes(bool /*show*/) {
  platform::NoteReachedDefault("MainWindowServices::SetShowFlexProbes");
}

void MainWindowServices::SetSchematicView(bool /*show*/, bool /*second*/) {
  platform::NoteReachedDefault("MainWindowServices::SetSchematicView");
}

void MainWindowServices::SetInitialViewAfterLoad() {
  platform::NoteReachedDefault("MainWindowServices::SetInitialViewAfterLoad");
}

void MainWindowServices::RedrawThumbNail1() {
  platform::NoteReachedDefault("MainWindowServices::RedrawThumbNail1");
}

void MainWindowServices::ClearPlateSelection() {
  platform::NoteReachedDefault("MainWindowServices::ClearPlateSelection");
}

bool MainWindowServices::SelectPlate(const std::shared_ptr<qsb::Plate>& /*plate*/) {
  platform::NoteReachedDefault("MainWindowServices::SelectPlate");
  return false;
}

void MainWindowServices::RefreshSettingsList() {
  platform::NoteReachedDefault("MainWindowServices::RefreshSettingsList");
}

void MainWindowServices::RelayoutMainWindow() {
  platform::NoteReachedDefault("MainWindowServices::RelayoutMainWindow");
}

MainWindowServices::ArrowLook MainWindowServices::ViewArrowLook() const {
  platform::NoteReachedDefault("MainWindowServices::ViewArrowLook");
  return {};
}

void MainWindowServices::SelectNetsToSet(clsNet* /*net1*/, clsNet* /*net2*/) {
  platform::NoteReachedDefault("MainWindowServices::SelectNetsToSet");
}

void MainWindowServices::SetPlatesView(bool /*show*/) {
  platform::NoteReachedDefault("MainWindowServices::SetPlatesView");
}

void MainWindowServices::SetCursorMode(int32_t /*mode*/) {
  platform::NoteReachedDefault("MainWindowServices::SetCursorMode");
}

void MainWindowServices::SetDragOutline(const std::shared_ptr<qsb::DrawingObject>& /*drawing*/,
                                        int32_t /*element*/) {
  platform::NoteReachedDefault("MainWindowServices::SetDragOutline");
}

void MainWindowServices::RedrawViewPorts() {
  platform::NoteReachedDefault("MainWindowServices::RedrawViewPorts");
}

void MainWindowServices::RedrawAll() { platform::NoteReachedDefault("MainWindowServices::RedrawAll"); }

int32_t MainWindowServices::DesignPanel() const { return Program().window.designViewMode; }

void MainWindowServices::SetSideView(int32_t /*side*/) {
  platform::NoteReachedDefault("MainWindowServices::SetSideView");
}

void MainWindowServices::CenterViewPorts(float /*x*/, float /*y*/, int32_t /*side*/) {
  platform::NoteReachedDefault("MainWindowServices::CenterViewPorts");
}

bool MainWindowServices::ViewPortMenuClick(const std::string& /*control*/, int16_t /*index*/) {
  platform::NoteReachedDefault("MainWindowServices::ViewPortMenuClick");
  return false;
}

void MainWindowServices::SetSnapOn(bool /*on*/) {
  platform::NoteReachedDefault("MainWindowServices::SetSnapOn");
}

void MainWindowServices::SetCircuitBoardView(int32_t /*mode*/) {
  platform::NoteReachedDefault("MainWindowServices::SetCircuitBoardView");
}

int32_t MainWindowServices::CircuitBoardView() const {
  platform::NoteReachedDefault("MainWindowServices::CircuitBoardView");
  return 0;
}

void MainWindowServices::ReapplyCircuitBoardView() {
  platform::NoteReachedDefault("MainWindowServices::ReapplyCircuitBoardView");
}

void MainWindowServices::SetViewArrow(float /*x*/, float /*y*/, int32_t /*side*/, bool /*visible*/) {
  platform::NoteReachedDefault("MainWindowServices::SetViewArrow");
}

void MainWindowServices::RefreshBeadsCountView(qsb::CircuitBoard* /*board*/) {
  platform::NoteReachedDefault("MainWindowServices::RefreshBeadsCountView");
}

void MainWindowServices::SetClickedTestPoint(int32_t /*index*/) {
  platform::NoteReachedDefault("MainWindowServices::SetClickedTestPoint");
}

void MainWindowServices::SetCurrentTP(qsb::Fixture* /*set*/, int32_t /*index*/, bool /*show*/) {
  platform::NoteReachedDefault("MainWindowServices::SetCurrentTP");
}

void MainWindowServices::SetCurrentTPIsAlternate(bool /*alternate*/) {
  platform::NoteReachedDefault("MainWindowServices::SetCurrentTPIsAlternate");
}

void MainWindowServices::ListCBProbeCounts() {
  platform::NoteReachedDefault("MainWindowServices::ListCBProbeCounts");
}

void MainWindowServices::ListRunCount(int32_t /*count*/) {
  platform::NoteReachedDefault("MainWindowServices::ListRunCount");
}

void MainWindowServices::SetViewStatusText(const std::string& /*panel*/, const std::string& /*text*/) {
  platform::NoteReachedDefault("MainWindowServices::SetViewStatusText");
}

void MainWindowServices::ShowPadRules(int32_t /*padIndex*/, int32_t /*netID*/, int32_t /*side*/) {
  platform::NoteReachedDefault("MainWindowServices::ShowPadRules");
}

void MainWindowServices::RefreshPadRulesDisplay() {
  platform::NoteReachedDefault("MainWindowServices::RefreshPadRulesDisplay");
}

void MainWindowServices::ShowNetGroupRules(qsb::Net* /*net*/) {
  platform::NoteReachedDefault("MainWindowServices::ShowNetGroupRules");
}

platform::TreeView* MainWindowServices::ProbesTree() {
  platform::NoteReachedDefault("MainWindowServices::ProbesTree");
  return nullptr;
}

platform::TreeView* MainWindowServices::CurrentNetTree() {
  platform::NoteReachedDefault("MainWindowServices::CurrentNetTree");
  return nullptr;
}

bool MainWindowServices::ProbesEditorVisible() const {
  platform::NoteReachedDefault("MainWindowServices::ProbesEditorVisible");
  return false;
}

void MainWindowServices::ProbesEditorClearSelectOptions() {
  platform::NoteReachedDefault("MainWindowServices::ProbesEditorClearSelectOptions");
}

void MainWindowServices::ProbesEditorShowProbes(qsb::CircuitBoard* /*board*/) {
  platform::NoteReachedDefault("MainWindowServices::ProbesEditorShowProbes");
}

void MainWindowServices::ProbesEditorSelectProbes(qsb::CircuitBoard* /*board*/) {
  platform::NoteReachedDefault("MainWindowServices::ProbesEditorSelectProbes");
}

void MainWindowServices::RunEditNetMenu(clsNet* /*net*/, const platform::TreeNode& /*node*/,
                                        clsMyCircuitBoard* /*board*/, bool /*noProbe*/) {
  platform::NoteReachedDefault("MainWindowServices::RunEditNetMenu");
}

}  // namespace qx
