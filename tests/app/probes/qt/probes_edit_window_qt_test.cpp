// The probes editor window on the video board: opened from Edit > Probes and from the numbering
// page's "Advanced", the selection shown as grid rows both ways, the lock buttons, cell edits.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/model/net_clicks.h"
#include "app/model/part_queries.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "boardlib/views/quorvex.h"
#include "app/probes/placement_selection.h"
#include "app/probes/numbering_page.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_editor.h"
#include "app/probes/qt/probes_edit_window.h"
#include "app/probes/numbering_page.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_menus.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "boardlib/nets/nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/reached_defaults.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class ProbesEditWindowQtTest : public ShellTest {
 protected:
  // The video board loaded with ten probes a side on its first pads.
  void LoadVideoWithProbes(MainForm& w) {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    ASSERT_TRUE(AddGenCADBoard(w, path));
    QApplication::processEvents();
    board = CurrentSession().CurrentBoard();
    ASSERT_TRUE(board);
    set = gfGetFixture(board.get(), "MFK|");
    ASSERT_TRUE(set);
    for (int32_t side : {1, 2}) {
      auto layer = gfGetSideLayer(board.get(), side);
      ASSERT_TRUE(layer);
      for (int32_t i = 1; i <= 10; ++i)
        set->TPAddWithNet(side * 100 + i, "", layer->PadX(i), layer->PadY(i),
                          side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f, layer->PadNetID(i));
    }
  }
  ProbesEditWindow* OpenedWindow(MainForm& w) {
    QApplication::processEvents();
    return w.findChild<ProbesEditWindow*>("frmProbesEdit");
  }
  // The selected rows' bookmarks as the grid shows them.
  static std::vector<int> SelectedRows(ProbesEditWindow& window) {
    std::vector<int> rows;
    for (const QModelIndex& index : window.Grid().View()->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
};

// What the project tree's and the pad pop-up's clicks ask of the main window reaches the editor
// while it is shown: its selection options cleared, the board's probes listed and selected.
// Opening a menu as the user does: it pops up and goes again.
void OpenEditMenuAsTheUser(QMenu* menu) {
  ASSERT_NE(menu, nullptr);
  menu->popup(QPoint(10, 10));
  QApplication::processEvents();
  menu->hide();
}

// The Edit menu's opening, from the main window's Edit > Probes and in the editor: the current
// board's probes become the shown set when none is, "Undo Paste" and the edit entries are enabled
// and the increment entry shows the increment. "Probe Names/Numbers" shows the hidden editor;
// Edit > "Clear" > "All Numbers" clears every number and lists the board again.
TEST_F(ProbesEditWindowQtTest, TheEditMenusOpeningPreparesItsEntriesAndNamesShowsTheEditor) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  ProbesEditor& editor = gProbesEditor();
  editor.Unload();  // no window loaded yet: no set shown
  ASSERT_EQ(editor.ShownSet(), nullptr);
  MenuEntry* deleteSelected = gfFindMenuEntry(w.MainMenuCommands().Menus(), "mnuDeleteTestPoints", 1);
  ASSERT_NE(deleteSelected, nullptr);
  deleteSelected->enabled = false;
  editor.mnuDeleteSelectedEnabled = false;
  QAction* probesMenu = w.MainBars().EntryAction("ProbesMenu");
  ASSERT_NE(probesMenu, nullptr);
  OpenEditMenuAsTheUser(probesMenu->menu());
  EXPECT_EQ(editor.ShownSet(), set.get());
  EXPECT_TRUE(deleteSelected->enabled);
  EXPECT_TRUE(w.MainBars().EntryAction("mnuDeleteTestPoints(1)")->isEnabled());

  // The editor's own Edit menu.
  w.MainBars().EntryAction("mnuProbesEditor(0)")->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  editor.pasteIncrement = 7;
  for (QAction* a : {window->MenuAction("mnuPasteProbes", 1), window->MenuAction("mnuDeleteTestPoints", 1),
                     window->MenuAction("mnuEditTestPoints", 0), window->MenuAction("mnuEditTestPoints", 1),
                     window->MenuAction("mnuEditTestPoints", 2)}) {
    ASSERT_NE(a, nullptr);
    a->setEnabled(false);
  }
  editor.mnuUndoPasteEnabled = false;
  editor.mnuEditTestPointsEnabled = {false, false, false};
  OpenEditMenuAsTheUser(window->Control<QMenu>("EditProbesMenu"));
  EXPECT_EQ(window->MenuAction("mnuPasteProbes", 3)->text().toStdString(), "Increment Pasted Probe Numbers By: 7");
  for (QAction* a : {window->MenuAction("mnuPasteProbes", 1), window->MenuAction("mnuDeleteTestPoints", 1),
                     window->MenuAction("mnuEditTestPoints", 0), window->MenuAction("mnuEditTestPoints", 1),
                     window->MenuAction("mnuEditTestPoints", 2)})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

  // "Probe Names/Numbers" brings the hidden editor back.
  window->hide();
  QAction* names = window->findChild<QAction*>("NameProbesMenu");
  ASSERT_NE(names, nullptr);
  names->trigger();
  EXPECT_TRUE(window->isVisible());

  // Edit > "Clear" > "All Numbers" after the question: every number 0, the grid shows it.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuAction("mnuClearTestPointNumbers", 0)->trigger();
  EXPECT_EQ(messages->Last().text, "Clear all the Probe numbering?");
  for (int32_t i = 1; i <= set->TPCount(); ++i) EXPECT_EQ(set->TPNumber(i), 0) << i;
  QApplication::processEvents();
  EXPECT_EQ(window->Grid().View()->model()->index(0, 0).data().toString().toStdString(), "0");
}

// The main window's probe display switches reach the display and its toolbar buttons, the plate
// list and selection the plates page, and its clear of the current items the current net and part.
TEST_F(ProbesEditWindowQtTest, TheWindowsProbeSwitchesReachTheDisplayAndItsButtons) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  platform::ClearReachedDefaults();
  for (const char* key : {"ShowProbes", "ShowFlexProbes"}) {
    const ToolbarButton* button = w.MainMenuCommands().ToolbarAt(0).Find(key);
    ASSERT_NE(button, nullptr) << key;
    for (bool show : {false, true, false}) {
      if (std::string(key) == "ShowProbes")
        MainWindow().SetShowProbes(show);
      else
        MainWindow().SetShowFlexProbes(show);
      QApplication::processEvents();
      EXPECT_EQ(button->value, show ? 1 : 0) << key;
    }
  }
  MainWindow().SetPlatesView(true);
  MainWindow().ClearPlateSelection();
  // A current net and part, then none (the project's clear).
  auto net = board->Nets()->Item(1);
  ASSERT_TRUE(net);
  MainWindow().SetCurrentNet(net.get(), false, nullptr);
  ASSERT_EQ(gfGetCurrentNet(), net);
  MainWindow().ClearCurrentItems();
  EXPECT_EQ(gfGetCurrentNet(), nullptr);
  EXPECT_EQ(gfGetCurrentPart(), nullptr);
  for (const std::string& name : platform::ReachedDefaults())
    for (const char* joined :
         {"SetShowProbes", "SetShowFlexProbes", "SetPlatesView", "ClearPlateSelection", "ClearCurrentItems"})
      EXPECT_EQ(name.find(joined), std::string::npos) << name;
}

TEST_F(ProbesEditWindowQtTest, TheMainWindowsEditorCallsReachTheShownWindow) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  platform::ClearReachedDefaults();
  EXPECT_FALSE(MainWindow().ProbesEditorVisible());  // not open yet
  w.MainBars().EntryAction("mnuProbesEditor(0)")->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(MainWindow().ProbesEditorVisible());

  // Two probes selected in the model: the editor's rows follow when the main window asks.
  for (int32_t i = 1; i <= 20; ++i) set->SetTPSelected(i, i == 3 || i == 5);
  MainWindow().ProbesEditorClearSelectOptions();
  MainWindow().ProbesEditorSelectProbes(board.get());
  QApplication::processEvents();
  EXPECT_EQ(SelectedRows(*window), (std::vector<int>{2, 4}));

  // A probe added: listed when the main window asks for the board's probes.
  auto layer = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(layer);
  set->TPAddWithNet(111, "", layer->PadX(11), layer->PadY(11), qsb::qviSides::qvTop, 0.05f, layer->PadNetID(11));
  MainWindow().ProbesEditorShowProbes(board.get());
  QApplication::processEvents();
  EXPECT_EQ(window->Grid().View()->model()->rowCount(), 21);

  window->hide();
  EXPECT_FALSE(MainWindow().ProbesEditorVisible());
  for (const std::string& name : platform::ReachedDefaults())
    EXPECT_EQ(name.find("MainWindowServices::ProbesEditor"), std::string::npos) << name;
}

// The macro toolbar's "Edit" shows the editor with the current board's probes and selection, and
// a second click while it is shown lists them anew: a probe added and a selection made since.
TEST_F(ProbesEditWindowQtTest, TheMacroToolbarsEditListsTheBoardAgainOnEveryClick) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  QAction* edit = w.MainBars().ButtonAction(kRunTemplateToolbar, "Edit");
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->isEnabled());
  edit->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->Grid().View()->model()->rowCount(), 20);
  EXPECT_TRUE(SelectedRows(*window).empty());
  auto layer = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(layer);
  set->TPAddWithNet(111, "", layer->PadX(11), layer->PadY(11), qsb::qviSides::qvTop, 0.05f, layer->PadNetID(11));
  for (int32_t i = 1; i <= 21; ++i) set->SetTPSelected(i, i == 2 || i == 6);
  edit->trigger();
  EXPECT_EQ(OpenedWindow(w), window);
  EXPECT_EQ(window->Grid().View()->model()->rowCount(), 21);
  EXPECT_EQ(SelectedRows(*window).size(), 2u);
}

TEST_F(ProbesEditWindowQtTest, OpensFromEditProbesAndShowsTheMenuSelectionAsRowsAndLocks) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  // Edit > Probes > Select > "On Top" with the window not open: reported in a message.
  QAction* onTop = w.MainBars().EntryAction("mnuSelectTP(6)");
  ASSERT_NE(onTop, nullptr);
  onTop->trigger();
  EXPECT_EQ(messages->Last().text, "Selected 10 Probes");

  QAction* open = w.MainBars().EntryAction("mnuProbesEditor(0)");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());
  open->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // Loading shows the numbering step and the last number used (210 of the bottom probes).
  EXPECT_EQ(window->windowTitle().toStdString(), "Number Probes   Last Number Used: 210");
  const std::string caption = window->ProbesFrame().title().toStdString();
  EXPECT_EQ(caption.rfind("Probes: ", 0), 0u) << caption;
  EXPECT_NE(caption.find(", Total: 20, Selected: 10"), std::string::npos) << caption;
  EXPECT_TRUE(window->ShownSet(0).isChecked());
  QTableView* view = window->Grid().View();
  ASSERT_EQ(view->model()->rowCount(), 20);
  // The top probes are the selected rows.
  const std::vector<int> rows = SelectedRows(*window);
  ASSERT_EQ(rows.size(), 10u);
  for (int row : rows) EXPECT_EQ(set->TPSide(row + 1), qsb::qviSides::qvTop);

  // Edit > "Resize Selected" > "75 Mil" after asking: the top probes' series in their rows.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuAction("mnuResizeProbes", 1)->trigger();
  EXPECT_EQ(messages->Last().text, "About to resize 10 probes! Continue?");
  for (int row = 0; row < 20; ++row)
    if (set->TPSide(row + 1) == qsb::qviSides::qvTop) {
      EXPECT_EQ(set->TPFamily(row + 1), 2) << row;
      EXPECT_EQ(view->model()->index(row, 4).data().toString().toStdString(), "75 Mil") << row;
    }
  // "Nudge" > "Up" moves the selected probes on their pads and says how many.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuAction("mnuNudgeSelected", 0)->trigger();
  EXPECT_EQ(messages->Last().text.rfind("Nudged ", 0), 0u);
  // The paste increment shows in its item when the menu opens.
  messages->QueueText("25");
  window->MenuAction("mnuPasteProbes", 3)->trigger();
  EXPECT_EQ(window->Editor().pasteIncrement, 25);

  // "Lock Selected" shows "Yes" in their rows and "No" in the others.
  window->LockButton(0).click();
  QApplication::processEvents();
  for (int row = 0; row < 20; ++row) {
    const bool top = set->TPSide(row + 1) == qsb::qviSides::qvTop;
    EXPECT_EQ(view->model()->index(row, 5).data().toString().toStdString(), top ? "Yes" : "No") << row;
  }

  // The main window's menu while the window is shown: no message, the rows follow.
  const size_t before = messages->Shown().size();
  w.MainBars().EntryAction("mnuSelectTP(7)")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(messages->Shown().size(), before);
  const std::vector<int> bottom = SelectedRows(*window);
  ASSERT_EQ(bottom.size(), 10u);
  for (int row : bottom) EXPECT_EQ(set->TPSide(row + 1), qsb::qviSides::qvBottom);
  EXPECT_NE(window->ProbesFrame().title().toStdString().find(", Selected: 10"), std::string::npos);

  // "On Current Net": the main window's current net selects that net's probes in the editor.
  window->SelectOption(2).click();
  EXPECT_TRUE(window->Editor().NetMode());
  const int32_t netID = set->TPNetID(1);
  ASSERT_GT(netID, 0);
  int32_t onNet = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) onNet += set->TPNetID(i) == netID ? 1 : 0;
  w.Views().SetCurrentNet(board->Nets()->LookUpID(netID), false, nullptr);
  QApplication::processEvents();
  const std::vector<int> netRows = SelectedRows(*window);
  EXPECT_EQ(static_cast<int32_t>(netRows.size()), onNet);
  for (int row : netRows) EXPECT_EQ(set->TPNetID(row + 1), netID);

  // "&Find" > "Probes On Net": current-net mode and the search window shown.
  window->SelectOption(0).click();
  EXPECT_FALSE(window->Editor().NetMode());
  window->MenuAction("mnuFind", 1)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(window->Editor().NetMode());
  QWidget* search = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "frmSearch" && top->isVisible()) search = top;
  EXPECT_NE(search, nullptr);

  // Print > "Selected Probes": the selected probes report in the report window, one line each.
  window->MenuAction("mnuPrint", 0)->trigger();
  QApplication::processEvents();
  const std::string report = frmGeneralPrint().ReportText();
  EXPECT_EQ(report.rfind("Quorvex Selected Probes Report, ", 0), 0u) << report;
  EXPECT_NE(report.find("Number\tName\tNet\tNet Class\tSeries\tLocked\tSide\tX\tY"), std::string::npos);
  size_t lines = 0;
  for (char ch : report) lines += ch == '\n' ? 1 : 0;
  EXPECT_GE(lines, static_cast<size_t>(7 + onNet)) << report;

  // "Done" closes it.
  window->findChild<QPushButton*>("cmdDone")->click();
  QApplication::processEvents();
  EXPECT_FALSE(OpenedWindow(w) && OpenedWindow(w)->isVisible());
}

// Move Selected > "Flip Probes Sides" and Move All > Rotate > "ClockWise" from the editor's own
// menu: its probe list shows the new sides and places at once.
TEST_F(ProbesEditWindowQtTest, MovesFromTheEditorsMenuShowInItsList) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  w.MainBars().EntryAction("mnuProbesEditor(0)")->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  QTableView* view = window->Grid().View();
  ASSERT_EQ(view->model()->rowCount(), 20);
  const auto cell = [&](int row, int column) {
    return view->model()->index(row, column).data().toString().toStdString();
  };
  int topRow = -1, bottomRow = -1;
  for (int row = 0; row < 20; ++row)
    (set->TPSide(row + 1) == qsb::qviSides::qvTop ? topRow : bottomRow) = row;
  ASSERT_GE(topRow, 0);
  ASSERT_GE(bottomRow, 0);
  const std::string topWord = cell(topRow, 6), bottomWord = cell(bottomRow, 6);
  ASSERT_NE(topWord, bottomWord);

  window->MenuAction("mnuSelectTP", 6)->trigger();  // "On Top"
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuAction("mnuMoveTestPoints", 4)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(set->TPSide(topRow + 1), qsb::qviSides::qvBottom);
  EXPECT_EQ(cell(topRow, 6), bottomWord);

  // A quarter turn of all probes about Mark 1: every row shows its probe's new X and Y.
  qsb::Quorvex* active = MainWindow().ActiveBoardView();
  qsb::Quorvex& marks = active ? *active : MainView();
  qsb::qviSides both = qsb::qviSides::qvBoth;
  marks.SetMarker(qsb::qviWhichMarker::qvMarker1, set->TPX(1) + 0.5f, set->TPY(1) + 0.25f, both, true);
  const float x1 = set->TPX(1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuAction("mnuRotateAllProbes", 0)->trigger();
  QApplication::processEvents();
  ASSERT_NE(set->TPX(1), x1) << messages->Last().text;
  for (int row = 0; row < 20; ++row) {
    EXPECT_NEAR(std::stod(cell(row, 7)), set->TPX(row + 1), 1e-3) << row;
    EXPECT_NEAR(std::stod(cell(row, 8)), set->TPY(row + 1), 1e-3) << row;
  }
}

TEST_F(ProbesEditWindowQtTest, AdvancedOpensItAndTheUsersGridSelectionAndEditsReachTheModel) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  gNumberingPage().ToolbarClick("Advanced");
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  QTableView* view = window->Grid().View();
  ASSERT_EQ(view->model()->rowCount(), 20);

  // Selection set by code is not taken back until the user presses in the grid.
  EXPECT_TRUE(window->Editor().RefreshGuard());
  const QRect cell = view->visualRect(view->model()->index(2, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
  int32_t selected = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) selected += gfIsTestPointSelected(*set, i) ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(gfIsTestPointSelected(*set, 3));
  EXPECT_NE(window->ProbesFrame().title().toStdString().find(", Selected: 1"), std::string::npos);

  // Cell edits: "Name" stored trimmed, "Number" only a whole number, other columns refused.
  EXPECT_TRUE(window->EditCell(2, 1, " TP12 "));
  EXPECT_EQ(set->TPName(3), "TP12");
  EXPECT_EQ(view->model()->index(2, 1).data().toString().toStdString(), "TP12");
  const int32_t number = set->TPNumber(3);
  EXPECT_FALSE(window->EditCell(2, 0, "12x"));
  EXPECT_EQ(messages->Last().text, "Enter a valid integer!");
  EXPECT_EQ(set->TPNumber(3), number);
  EXPECT_TRUE(window->EditCell(2, 0, "777"));
  EXPECT_EQ(set->TPNumber(3), 777);
  EXPECT_FALSE(window->EditCell(2, 4, "75 Mil"));
  EXPECT_FALSE(view->model()->flags(view->model()->index(2, 4)) & Qt::ItemIsEditable);

  // "By Net Class": the option marks itself and enables only its list; "Alternates" shows that set.
  window->SelectOption(0).click();
  EXPECT_TRUE(window->SelectOption(0).isChecked());
  EXPECT_TRUE(window->NetClass().isEnabled());
  EXPECT_FALSE(window->BScan().isEnabled());
  window->ShownSet(1).click();
  QApplication::processEvents();
  EXPECT_EQ(window->ProbesFrame().title().toStdString().rfind("Alternates", 0), 0u);
  // The edit target follows the shown set and the menu's check mark with it.
  EXPECT_TRUE(window->MenuAction("mnuSelectWhat", 1)->isChecked());
  EXPECT_FALSE(window->MenuAction("mnuSelectWhat", 0)->isChecked());
  window->ShownSet(0).click();
  EXPECT_EQ(view->model()->rowCount(), 20);

  // Numbering: the controls show the editor's step; "Clear All Numbers", then "Number All" on the
  // top side with the prefix names, and "Undo Numbering" takes the run back.
  EXPECT_TRUE(window->Control<QRadioButton>("optNumberFrom(2)")->isChecked());
  EXPECT_FALSE(window->Control<QRadioButton>("optNumberFrom(0)")->isEnabled());
  EXPECT_FALSE(window->Control<QPushButton>("cmdUndo")->isEnabled());
  // A skip number that is no whole number is refused and the stored one shown again.
  QLineEdit* skipTo = window->Control<QLineEdit>("txtSkip(1)");
  ASSERT_NE(skipTo, nullptr);
  EXPECT_EQ(skipTo->text().toStdString(), "0");
  skipTo->setText("9z");
  Q_EMIT skipTo->editingFinished();
  EXPECT_EQ(messages->Last().text, "Invalid entry!  The number must be a valid long integer");
  EXPECT_EQ(skipTo->text().toStdString(), "0");
  skipTo->setText("40");
  Q_EMIT skipTo->editingFinished();
  EXPECT_EQ(window->Editor().Numbering()->SkipTo(), 40);
  // The location sort type is shared through the settings.
  EXPECT_TRUE(window->Control<QRadioButton>("optLocationSortType(0)")->isChecked());
  window->Control<QRadioButton>("optLocationSortType(1)")->click();
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "LocationSortType", ""), "2");
  EXPECT_TRUE(window->Control<QRadioButton>("optLocationSortType(1)")->isChecked());
  window->Control<QPushButton>("cmdClearNumbers(0)")->click();
  for (int32_t i = 1; i <= set->TPCount(); ++i) ASSERT_EQ(set->TPNumber(i), 0);
  window->Control<QRadioButton>("optSide(1)")->click();
  window->Control<QRadioButton>("optTPSort(2)")->click();  // in the set's order: nets play no part
  window->Control<QLineEdit>("txtNamePrefix")->setText("TP");
  Q_EMIT window->Control<QLineEdit>("txtNamePrefix")->editingFinished();
  window->Control<QCheckBox>("chkSetName")->click();
  EXPECT_TRUE(window->MenuAction("mnuProbeName", 0)->isChecked());
  EXPECT_EQ(window->MenuAction("mnuProbeName", 1)->text().toStdString(), "Prefix: TP");
  window->Control<QPushButton>("cmdRun(0)")->click();
  QApplication::processEvents();
  int32_t numbered = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    if (set->TPNumber(i) == 0) continue;
    ++numbered;
    EXPECT_EQ(set->TPSide(i), qsb::qviSides::qvTop);
    EXPECT_EQ(set->TPName(i), "TP" + std::to_string(set->TPNumber(i)));
  }
  EXPECT_EQ(numbered, 10);
  EXPECT_EQ(window->windowTitle().toStdString().rfind("Number Probes   Last Number Used: ", 0), 0u);
  ASSERT_TRUE(window->Control<QPushButton>("cmdUndo")->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->Control<QPushButton>("cmdUndo")->click();
  EXPECT_EQ(messages->Last().text, "Reset 10 probe numbers to 0!");
  for (int32_t i = 1; i <= set->TPCount(); ++i) EXPECT_EQ(set->TPNumber(i), 0);
  EXPECT_FALSE(window->Control<QPushButton>("cmdUndo")->isEnabled());
}

// The numbering page in the main window's probe placement section: a user's click reaches the
// step, the values code shows do not; "Run" numbers the board's probes; "Advanced" opens the
// editor.
TEST_F(ProbesEditWindowQtTest, NumberingPageOfTheMainWindowRunsAndOpensTheEditor) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  NumberingPageWidget* page = w.findChild<NumberingPageWidget*>("picNumberProbes");
  ASSERT_NE(page, nullptr);
  page->ShowState();
  ASSERT_TRUE(gNumberingPage().Step());
  // Code shows a value: the step keeps its order.
  const int16_t order = gNumberingPage().Step()->NumberSortOrder();
  auto* byNumber = page->findChild<QRadioButton*>("optTPSort(3)");
  ASSERT_NE(byNumber, nullptr);
  byNumber->setChecked(true);
  EXPECT_EQ(gNumberingPage().Step()->NumberSortOrder(), order);
  page->ShowState();
  // The user's click on "Net" reaches it.
  auto* byNet = page->findChild<QRadioButton*>("optTPSort(0)");
  byNet->click();
  EXPECT_EQ(gNumberingPage().Step()->NumberSortOrder(), 0);
  EXPECT_TRUE(byNet->isChecked());
  // "Run" numbers every probe of the board from the start number.
  auto* start = page->findChild<QLineEdit*>("txtStartNumber");
  ASSERT_NE(start, nullptr);
  gNumberingPage().txtStartNumber = "1";
  for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPNumber(i, 0);
  page->findChild<QToolButton*>("Run")->click();
  int32_t numbered = 0;
  for (int32_t i = 1; i <= set->TPCount(); ++i) numbered += set->TPNumber(i) > 0 ? 1 : 0;
  EXPECT_GT(numbered, 0);
  EXPECT_EQ(messages->Last().text, "Numbered " + std::to_string(numbered) + " probes");
  // The page's probes grid lists the board's probes with their numbers.
  QTableView* grid = page->findChild<QTableView*>("dbgProbes");
  ASSERT_NE(grid, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(grid->model()->rowCount(), set->TPCount());
  std::set<std::string> shown, stored;
  for (int row = 0; row < grid->model()->rowCount(); ++row)
    shown.insert(grid->model()->index(row, 0).data().toString().toStdString());
  for (int32_t i = 1; i <= set->TPCount(); ++i) stored.insert(std::to_string(set->TPNumber(i)));
  EXPECT_EQ(shown, stored);
  // "Advanced" opens the probes editor.
  page->findChild<QToolButton*>("Advanced")->click();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ProbesEditWindowQtTest, PasteFromMarkOneToMarkTwoTurnsTheOffsetAndMovesTheMarks) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  MainForm w;
  w.resize(1200, 800);
  w.show();
  LoadVideoWithProbes(w);
  w.MainBars().EntryAction("mnuProbesEditor(0)")->trigger();
  ProbesEditWindow* window = OpenedWindow(w);
  ASSERT_NE(window, nullptr);
  // The top probe on pad 2 pasted with Mark 1 on pad 1 and Mark 2 on pad 5 (marks on pads: the
  // boards there are found by their pads).
  auto top = gfGetSideLayer(board.get(), 1);
  ASSERT_TRUE(top);
  const int32_t probe = set->FindTestPoint(top->PadX(2), top->PadY(2), qsb::qviSides::qvTop);
  ASSERT_GT(probe, 0);
  const float x1 = top->PadX(1), y1 = top->PadY(1), x2 = top->PadX(5), y2 = top->PadY(5);
  const float dx = top->PadX(2) - x1, dy = top->PadY(2) - y1;
  // The markers of the view the paste reads them from.
  qsb::Quorvex* active = MainWindow().ActiveBoardView();
  qsb::Quorvex& view = active ? *active : MainView();
  struct Case {
    int rotation;
    float x, y;  // where the pasted probe lands
  };
  for (const Case& c : {Case{1, x2 - dy, y2 + dx}, Case{3, x2 + dy, y2 - dx}}) {
    qsb::qviSides side = qsb::qviSides::qvBoth;
    view.SetMarker(qsb::qviWhichMarker::qvMarker1, x1, y1, side, true);
    view.SetMarker(qsb::qviWhichMarker::qvMarker2, x2, y2, side, true);
    gsResetAllTestPointSelections();  // the probe pasted before stays selected
    gsSelectTestPoint(*set, probe, true);
    const int32_t before = set->TPCount();
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    window->MenuAction("mnuPasteProbesRotation", c.rotation)->trigger();
    EXPECT_EQ(messages->Last().text, "About to paste 1 probes.  Continue?");
    ASSERT_EQ(set->TPCount(), before + 1) << c.rotation;
    EXPECT_GT(set->FindTestPoint(c.x, c.y, qsb::qviSides::qvTop), 0) << c.rotation;
    // Mark 1 moved to Mark 2, Mark 2 gone.
    float mx = 0, my = 0;
    EXPECT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
    EXPECT_NEAR(mx, x2, 1e-4);
    EXPECT_NEAR(my, y2, 1e-4);
    EXPECT_FALSE(view.Marker(qsb::qviWhichMarker::qvMarker2));
  }
  // Edit > Probes > "Resize Selected" of the main window runs the editor's command.
  gsResetAllTestPointSelections();
  gsSelectTestPoint(*set, probe, true);
  QAction* resize = w.MainBars().EntryAction("mnuResizeProbes(2)");
  ASSERT_NE(resize, nullptr);
  EXPECT_TRUE(resize->isEnabled());
  messages->QueueAnswer(platform::MsgBoxResult::No);
  resize->trigger();
  EXPECT_EQ(messages->Last().text, "About to resize 1 probes! Continue?");
  // "Add Probe" > "At Mark 2" with Mark 2 gone (said by the marker's reader), and at Mark 1
  // without a placement step: said.
  window->MenuAction("mnuAddProbe", 1)->trigger();
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(messages->Last().title, "Add Probe At Mark2");
  const int32_t count = set->TPCount();
  gCurrentStep().reset();  // the load made the macro's first step current; here there is none
  window->MenuAction("mnuAddProbe", 0)->trigger();
  EXPECT_EQ(messages->Last().text, "No Probe Step Selected!");
  EXPECT_EQ(set->TPCount(), count);
}

}  // namespace
}  // namespace qx::test
