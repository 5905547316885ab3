// The board data editor opened from the real main window's Tools menu on a sample board,
// offscreen: a part name typed into the parts grid, "Save To CB", and the project tree's part
// node showing the new name; the close prompt after an unsaved edit.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QHeaderView>
#include <QResizeEvent>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/base/code_names.h"
#include "app/base/grid_helpers.h"
#include "app/base/qt/form_twips.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/qt/find_windows.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/library/qt/board_editor_window.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/my_circuit_board.h"
#include "app/model/ventrix_client.h"
#include "app/reports/bom_records.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/board_load_commands.h"
#include "app/views/main_views.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"
#include "translator/jobs/engine_state.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

class BoardEditorMainTest : public ShownMainWindowTest {
 protected:
  static std::filesystem::path SamplePath() {
    return std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  }
  static bool SampleFound() { return std::filesystem::exists(SamplePath()); }

  // The GenCAD sample loaded through the main window, its board made current; empty on failure.
  // A copy in the test's folder is read: the reader writes its log beside its input.
  std::shared_ptr<qsb::CircuitBoard> LoadSampleBoard() {
    const auto copy = dir / SamplePath().filename();
    std::filesystem::copy_file(SamplePath(), copy, std::filesystem::copy_options::overwrite_existing);
    if (!AddGenCADBoard(*window, copy)) return nullptr;
    auto board = CurrentSession().CurrentBoard();
    if (!board) board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
    if (board) CurrentSession().SetCurrentBoard(board);
    return board;
  }

  // Tools > "Circuit Board Editor".
  BoardEditorWindow* OpenFromTools() {
    window->MainBars().EntryAction("mnuBoardTools(7)")->trigger();
    return Shown();
  }

  BoardEditorWindow* Shown() const { return ShownWindow<BoardEditorWindow>(); }
};

TEST_F(BoardEditorMainTest, OpenedFromToolsMenuSavesATypedPartNameToTheBoardAndTree) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);

  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(7)");
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(entry->text().remove('&').toStdString(), "Circuit Board Editor");
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  BoardEditorWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle().toStdString().rfind("Circuit Board Editor - ", 0), 0u);
  ASSERT_EQ(editor->State().PartsCount, board->Parts()->Count());

  // A node of the first row's part in the project tree.
  const auto& row = editor->State().PartsArray[0];
  auto part = board->Parts()->LookUpID(row.ID);
  ASSERT_TRUE(part);
  platform::TreeView* tree = ProjectTree(trees::kCBDef);
  ASSERT_NE(tree, nullptr);
  tree->Add("", platform::TreeRelation::Child, {.key = "TESTROOT|", .text = "Parts"});
  const platform::TreeNode* node = gfAddPartNode(*tree, *part, "TESTROOT|", 0, false);
  ASSERT_NE(node, nullptr);
  const std::string key = node->Key();

  // The name typed into the grid's first cell, then saved.
  QTableView* grid = editor->findChild<QTableView*>("DBGrid1_0");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 0), "RNEW1"));
  EXPECT_EQ(grid->model()->index(0, 0).data().toString().toStdString(), "RNEW1");
  EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), "CAP"));  // the type is set by menu
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(save->isEnabled());
  save->click();
  EXPECT_EQ(part->Name(), "RNEW1");
  EXPECT_EQ(tree->Find(key)->Text(), "RNEW1");
  EXPECT_FALSE(editor->State().DataChanged);

  // The side of a row from its menu; a part deleted from the Parts menu with its pads.
  messages->QueuePopup({"Set To Both"});
  editor->RunPartSideMenu(0);
  EXPECT_EQ(editor->State().PartsArray[0].Side, 3);
  EXPECT_EQ(grid->model()->index(0, 5).data().toString().toStdString(), "Both");
  editor->SelectRows(BoardEditorState::kParts, {1});
  auto* remove = editor->findChild<QAction*>("mnuDeleteSelectedParts_1");
  ASSERT_NE(remove, nullptr);
  messages->QueueAnswer(MsgBoxResult::Yes);
  remove->trigger();
  ASSERT_EQ(editor->State().DeletedParts.size(), 1u);
  EXPECT_TRUE(editor->State().DeletedParts[0].DeletePads);
  EXPECT_EQ(editor->State().PartsCount, board->Parts()->Count() - 1);
  // Units switched twice by the main window: the height caption follows, naming one unit.
  const std::string inches = grid->model()->headerData(4, Qt::Horizontal).toString().toStdString();
  window->Views().Followers().isFormVisible = [](const std::string& n) { return n == "frmCBEdit"; };
  window->Views().Quorvex_ChangedDisplayUnits(0, 3);
  EXPECT_NE(grid->model()->headerData(4, Qt::Horizontal).toString().toStdString(), inches);
  window->Views().Quorvex_ChangedDisplayUnits(0, 0);
  EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString().toStdString(), "Height (In)");

  // Find on the shown tab makes the row current.
  editor->SetTab("Parts");
  const std::string third = editor->State().PartsArray[3].Name;
  ASSERT_TRUE(editor->Find(third, false, true));
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), 3);
  EXPECT_FALSE(editor->Find("no such text here", false, false));
  // The same through "Find", the shared find window's "Find Next".
  const std::string fifth = editor->State().PartsArray[5].Name;
  auto* findEntry = editor->findChild<QAction*>("mnuFind");
  ASSERT_NE(findEntry, nullptr);
  findEntry->trigger();
  ASSERT_NE(editor->FindDialogWindow(), nullptr);
  EXPECT_TRUE(editor->FindDialogWindow()->isVisible());
  editor->FindDialogWindow()->TxtFind().setText(QString::fromStdString(fifth));
  editor->FindDialogWindow()->ChkWholeWord().setChecked(true);
  editor->FindDialogWindow()->CmdFind().click();
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), 5);
  editor->FindDialogWindow()->close();

  // A nets row made current makes its net the board's current net.
  editor->SetTab("Nets");
  QTableView* nets = editor->findChild<QTableView*>("DBGrid1_1");
  ASSERT_NE(nets, nullptr);
  nets->selectionModel()->setCurrentIndex(nets->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
  auto net = board->Nets()->LookUpID(editor->State().NetsArray[2].ID);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  editor->SetTab("versions");
  EXPECT_EQ(editor->findChild<QTabWidget*>("TabStrip1")->currentIndex(), BoardEditorState::kVersions);

  // A right click on an outline node opens the Outline menu; "Close Outline" closes it.
  auto outline = gfGetCBOutlinePolyGon(board.get());
  ASSERT_TRUE(outline);
  outline->VertexDelete(-1);
  outline->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDStartAt, 0, 0);
  outline->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 0);
  outline->VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, 1, 1);
  ASSERT_FALSE(outline->Closed());
  const platform::TreeNode* outlineNode =
      tree->Add("", platform::TreeRelation::Child, {.key = "TESTOUTLINE|", .text = "Outline"});
  ASSERT_NE(outlineNode, nullptr);
  messages->QueuePopup({"Close Outline"});
  gsOutlineNodeClick(*tree, *outlineNode, 2, *board);
  EXPECT_TRUE(outline->Closed());

  // Another board loaded with edits pending asks first: Cancel keeps them, No drops them with
  // the pending deletions.
  ASSERT_TRUE(editor->State().DataChanged);
  auto other = std::make_shared<clsMyCircuitBoard>();
  other->InitializeCB(board, "Fixture");
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(editor->SetMyCB(other.get()));
  EXPECT_EQ(editor->State().DeletedParts.size(), 1u);
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(editor->SetMyCB(other.get()));
  EXPECT_TRUE(editor->State().DeletedParts.empty());
  EXPECT_FALSE(editor->State().DataChanged);
  EXPECT_EQ(editor->State().PartsCount, board->Parts()->Count());
  // Yes writes the edit to the board shown before the other one loads.
  ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 0), "RYES"));
  auto another = std::make_shared<clsMyCircuitBoard>();
  another->InitializeCB(board, "Fixture");
  messages->QueueAnswer(MsgBoxResult::Yes);
  EXPECT_TRUE(editor->SetMyCB(another.get()));
  EXPECT_TRUE(board->Parts()->LookUp("RYES"));
  EXPECT_FALSE(editor->State().DataChanged);

  // An unsaved edit: the close asks; Cancel keeps the window, No drops the edit.
  ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 0), "RNEW2"));
  messages->QueueAnswer(MsgBoxResult::Cancel);
  EXPECT_FALSE(editor->close());
  EXPECT_EQ(messages->Last().text, "Circuit Board data has changed.  Save Changes?");
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(editor->close());
  EXPECT_EQ(part->Name(), "RYES");  // RNEW2 dropped
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// The Versions tab: a right click on a version column pops up "Set Part", whose "Not Populated"
// marks the current row's part not installed in that version on the board at once; with
// "Changes Only", "Populated" takes the part off the list. The navigation buttons move the row.
TEST_F(BoardEditorMainTest, VersionColumnRightClickSetsThePartPopulatedOrNot) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  editor->SetTab("Versions");
  messages->QueueText("Proto");
  auto* addVersion = editor->findChild<QAction*>("mnuEditVersions_0");
  ASSERT_NE(addVersion, nullptr);
  addVersion->trigger();
  ASSERT_EQ(editor->State().VersionNames.size(), 2u);
  QTableView* versions = editor->findChild<QTableView*>("DBGrid1_4");
  ASSERT_NE(versions, nullptr);
  ASSERT_GE(versions->model()->columnCount(), 2);
  ASSERT_GE(versions->model()->rowCount(), 3);

  auto rightClick = [&](int row, int column) {
    const QModelIndex cell = versions->model()->index(row, column);
    versions->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    const QPoint at = versions->visualRect(cell).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, versions->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(versions->viewport(), &event);
  };
  auto part = board->Parts()->Item(editor->State().VersionRows[1]);
  ASSERT_TRUE(part);
  CurrentSession().SetProjectChanged(false);
  messages->QueuePopup({"Not Populated"});
  rightClick(1, 1);
  // The menu opens at the lower left corner of the current cell, not at the mouse.
  {
    const QRect cell = versions->visualRect(versions->model()->index(1, 1));
    const QPoint corner = versions->viewport()->mapToGlobal(cell.bottomLeft());
    const platform::ShownPrompt& popup = messages->Last();
    ASSERT_EQ(popup.title, "mnuSetPartVersion");
    ASSERT_TRUE(popup.menuAt.has_value());
    EXPECT_NEAR(popup.menuAt->x, corner.x(), 4);
    EXPECT_NEAR(popup.menuAt->y, corner.y(), 4);
  }
  EXPECT_TRUE(part->NotInstalled("Proto"));
  EXPECT_EQ(versions->model()->index(1, 1).data().toString().toStdString(), "NP");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kVersions)), 1);
  // The part column has no menu: a right click there pops nothing up.
  const size_t shown = messages->Shown().size();
  rightClick(1, 0);
  EXPECT_EQ(messages->Shown().size(), shown);

  // Only the parts missing from a version; "Populated" empties the list.
  auto* changesOnly = editor->findChild<QRadioButton*>("optViewVersions_1");
  ASSERT_NE(changesOnly, nullptr);
  changesOnly->setChecked(true);
  ASSERT_EQ(editor->State().VersionRows.size(), 1u);
  messages->QueuePopup({"Populated"});
  rightClick(0, 1);
  EXPECT_FALSE(part->NotInstalled("Proto"));
  EXPECT_EQ(editor->State().VersionRows, std::vector<int32_t>{0});
  EXPECT_EQ(versions->model()->index(0, 0).data().toString().toStdString(), "");

  // "|<" and ">|" on the Versions tab.
  editor->findChild<QRadioButton*>("optViewVersions_0")->setChecked(true);
  const int32_t last = editor->State().TableRows(BoardEditorState::kVersions) - 1;
  ASSERT_GT(last, 1);
  editor->findChild<QPushButton*>("cmdNavigate_3")->click();
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kVersions)), last);
  editor->findChild<QPushButton*>("cmdNavigate_0")->click();
  EXPECT_EQ(versions->rowAt(0), 0);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->State().DataChanged = false;
  editor->close();
}

// Typed cells and "Save To CB": a version cell goes to the board at once and leaves the button
// as it was; a refused "Plated" text still marks the drill row. A row change on the Versions
// grid shows the row number.
TEST_F(BoardEditorMainTest, TypedVersionAndPlatedCellsAndTheVersionsRowLabel) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  auto* lblRow = editor->findChild<QLabel*>("lblRow");
  ASSERT_TRUE(save && lblRow);
  ASSERT_FALSE(save->isEnabled());

  editor->SetTab("Versions");
  messages->QueueText("Proto");
  editor->findChild<QAction*>("mnuEditVersions_0")->trigger();
  QTableView* versions = editor->findChild<QTableView*>("DBGrid1_4");
  ASSERT_NE(versions, nullptr);
  ASSERT_GE(versions->model()->rowCount(), 3);
  versions->selectionModel()->setCurrentIndex(versions->model()->index(2, 1), QItemSelectionModel::NoUpdate);
  EXPECT_EQ(lblRow->text().toStdString(), "3");
  auto part = board->Parts()->Item(editor->State().VersionRows[2]);
  ASSERT_TRUE(part);
  ASSERT_TRUE(versions->model()->setData(versions->model()->index(2, 1), "np"));
  EXPECT_TRUE(part->NotInstalled("Proto"));
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(editor->State().DataChanged);

  // A tool's "Plated" cell with neither "Yes" nor "No": refused, the row marked all the same.
  editor->SetTab("Drill");
  QTableView* tools = editor->findChild<QTableView*>("dbgTools");
  ASSERT_NE(tools, nullptr);
  int drill = 0;
  for (; drill < editor->State().TableRows(BoardEditorState::kDrill); ++drill) {
    gsSetGridRow(drill, editor->Grid(BoardEditorState::kDrill));
    if (tools->model()->rowCount() > 0 && !tools->model()->index(0, 2).data().toString().isEmpty()) break;
  }
  ASSERT_LT(drill, editor->State().TableRows(BoardEditorState::kDrill)) << "no drill row with tools";
  const QString plated = tools->model()->index(0, 2).data().toString();
  EXPECT_FALSE(tools->model()->setData(tools->model()->index(0, 2), "maybe"));
  EXPECT_EQ(messages->Last().text, "Invalid Value");
  EXPECT_EQ(tools->model()->index(0, 2).data().toString(), plated);
  EXPECT_TRUE(editor->State().DataChanged);
  EXPECT_TRUE(editor->State().DrillArray[static_cast<size_t>(drill)].Changed);
  EXPECT_TRUE(save->isEnabled());
  // A "Diameter" that is no Single (past the float range) is refused; the old one is shown.
  const float diameter = editor->State().DrillArray[static_cast<size_t>(drill)].Tools[0].Diameter;
  const QString shownDiameter = tools->model()->index(0, 1).data().toString();
  EXPECT_FALSE(tools->model()->setData(tools->model()->index(0, 1), "1e40"));
  EXPECT_EQ(messages->Last().text, "Invalid Number");
  EXPECT_FLOAT_EQ(editor->State().DrillArray[static_cast<size_t>(drill)].Tools[0].Diameter, diameter);
  EXPECT_EQ(tools->model()->index(0, 1).data().toString(), shownDiameter);
  editor->State().DataChanged = false;
  editor->close();
}

// A drill row reads its tools from the board the first time it becomes current; a later visit
// shows the kept list, also when the board's table changed in between.
TEST_F(BoardEditorMainTest, ADrillRowReadsItsToolsFromTheBoardOnce) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  editor->SetTab("Drill");
  QTableView* tools = editor->findChild<QTableView*>("dbgTools");
  ASSERT_NE(tools, nullptr);
  const int32_t rows = editor->State().TableRows(BoardEditorState::kDrill);
  if (rows < 2) GTEST_SKIP() << "the sample board has a single drill table";
  int32_t drill = 0;
  for (; drill < rows; ++drill) {
    gsSetGridRow(drill, editor->Grid(BoardEditorState::kDrill));
    if (tools->model()->rowCount() >= 2) break;
  }
  ASSERT_LT(drill, rows) << "no drill table with two tools";
  auto table = editor->State().CurrentDrill;
  ASSERT_TRUE(table);
  const QString shown = tools->model()->index(0, 1).data().toString();
  const float diameter = table->ToolDiam(1);
  table->SetToolDiam(1, diameter + 0.05f);
  gsSetGridRow(drill == 0 ? 1 : 0, editor->Grid(BoardEditorState::kDrill));
  gsSetGridRow(drill, editor->Grid(BoardEditorState::kDrill));
  EXPECT_EQ(editor->State().CurrentDrill, table);
  EXPECT_FLOAT_EQ(editor->State().DrillArray[static_cast<size_t>(drill)].Tools[0].Diameter, diameter);
  EXPECT_EQ(tools->model()->index(0, 1).data().toString(), shown);
  table->SetToolDiam(1, diameter);
  editor->close();
}

// Parts > Select: "Parts On Side" and "Parts With Pin Count" select without moving the current
// row; "Parts Like.." makes its first selected row current.
TEST_F(BoardEditorMainTest, SideAndPinCountSelectionsKeepTheCurrentRow) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  const auto& rows = editor->State().PartsArray;
  ASSERT_GT(rows.size(), 6u);
  const int32_t pins = rows[1].PinCount;
  auto& grid = editor->Grid(BoardEditorState::kParts);
  struct Case {
    const char* item;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"mnuSelectPartsOnSide_0", editor->State().SelectPartsOnSide(1)},
      {"mnuSelectPartsOnSide_1", editor->State().SelectPartsOnSide(2)},
      {"mnuSelectPartsWithPinCount_2", editor->State().SelectPartsWithPinCount(pins)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_FALSE(c.expected.empty() && std::string(c.item).find("Count") != std::string::npos);
    gsSetGridRow(5, grid);
    if (std::string(c.item).find("Count") != std::string::npos) messages->QueueText(std::to_string(pins));
    editor->findChild<QAction*>(c.item)->trigger();
    EXPECT_EQ(editor->SelectedRows(BoardEditorState::kParts), c.expected);
    EXPECT_EQ(gfGetGridRow(&grid), 5);
  }
  // "Parts Like.." moves to the first row it selected.
  gsSetGridRow(0, grid);
  messages->QueueText(rows[4].Name);
  editor->findChild<QAction*>("mnuSelectParts_0")->trigger();
  ASSERT_FALSE(editor->SelectedRows(BoardEditorState::kParts).empty());
  EXPECT_EQ(gfGetGridRow(&grid), editor->SelectedRows(BoardEditorState::kParts).front());
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->close();
}

// "Add Probes To Selected Parts" selects the new probe rows without switching the tab; the status
// bar keeps speaking for the Parts tab that is shown.
TEST_F(BoardEditorMainTest, AddedProbesLeaveTheStatusBarToTheShownTab) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  editor->SetTab("Parts");
  editor->SelectRows(BoardEditorState::kParts, {1, 3});
  auto* selected = editor->findChild<QLabel*>("Selected");
  auto* total = editor->findChild<QLabel*>("Total");
  ASSERT_NE(selected, nullptr);
  ASSERT_NE(total, nullptr);
  ASSERT_EQ(selected->text().toStdString(), "Selected 2 Parts ");
  const std::string parts = total->text().toStdString();
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("AddProbesToPartsMenu")->trigger();
  EXPECT_EQ(editor->findChild<QTabWidget*>("TabStrip1")->currentIndex(), BoardEditorState::kParts);
  EXPECT_EQ(editor->SelectedRows(BoardEditorState::kProbes).size(), 2u);
  EXPECT_EQ(selected->text().toStdString(), "Selected 2 Parts ");
  EXPECT_EQ(total->text().toStdString(), parts);
  // Shown, the Probes tab speaks for itself.
  editor->SetTab("Probes");
  EXPECT_EQ(selected->text().toStdString(), "Selected 2 Probes ");

  // Probes > Number > Selected: numbered from 5, then an offset that would carry a number past
  // 32 bits is refused with no row changed.
  const auto probeRows = editor->SelectedRows(BoardEditorState::kProbes);
  ASSERT_EQ(probeRows.size(), 2u);
  auto number = [&](size_t k) { return editor->State().ProbesArray[static_cast<size_t>(probeRows[k])].Number; };
  messages->QueueText("5");
  editor->findChild<QAction*>("mnuNumberSelected_1")->trigger();
  ASSERT_EQ(number(0), 5);
  ASSERT_EQ(number(1), 6);
  editor->SelectRows(BoardEditorState::kProbes, probeRows);
  messages->QueueText("2147483642");
  editor->findChild<QAction*>("mnuNumberSelected_0")->trigger();
  EXPECT_EQ(messages->Last().text, "'2147483642' is not a valid value!");
  EXPECT_EQ(number(0), 5);
  EXPECT_EQ(number(1), 6);
  editor->State().DataChanged = false;
  editor->close();
}

// A typed probe "Number" is read as a Long by the locale's rules: a fraction rounded (halves to
// even), the locale's decimal character taken, a number past 32 bits refused with "Invalid
// Number". Probes > Clear > "Selected Probe Numbers" puts the selection back and leaves the
// current row where it was.
TEST_F(BoardEditorMainTest, TypedProbeNumbersAndClearedNumbersKeepTheirRows) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  editor->SelectRows(BoardEditorState::kParts, {0, 1, 2, 3});
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("AddProbesToPartsMenu")->trigger();
  editor->SetTab("Probes");
  QTableView* probes = editor->findChild<QTableView*>("DBGrid1_2");
  ASSERT_NE(probes, nullptr);
  ASSERT_GE(probes->model()->rowCount(), 4);
  auto& rows = editor->State().ProbesArray;

  struct Case {
    char decimal;
    const char* text;
    bool stored;
    int32_t number;  // the number afterwards
  };
  rows[0].Number = 7;
  const Case cases[] = {
      {'.', "12.5", true, 12},       {'.', "13.5", true, 14},         {',', "12,6", true, 13},
      {',', "12.6", false, 13},      {'.', "3000000000", false, 13},  {'.', "abc", false, 13},
      {'.', "-2147483648", true, -2147483647 - 1},
  };
  const char decimal = platform::Services().decimalSeparator;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::Services().decimalSeparator = c.decimal;
    messages->ClearShown();
    EXPECT_EQ(probes->model()->setData(probes->model()->index(0, 0), c.text), c.stored);
    EXPECT_EQ(rows[0].Number, c.number);
    EXPECT_EQ(probes->model()->index(0, 0).data().toString().toStdString(), std::to_string(c.number));
    if (!c.stored) EXPECT_TRUE(!messages->Shown().empty() && messages->Last().text == "Invalid Number");
  }
  platform::Services().decimalSeparator = decimal;

  // Rows 1 and 2 selected, row 3 current: their numbers cleared, the selection back, row 3 kept.
  for (int r = 1; r <= 3; ++r) rows[static_cast<size_t>(r)].Number = 10 + r;
  auto& grid = editor->Grid(BoardEditorState::kProbes);
  gsSetGridRow(3, grid);
  editor->SelectRows(BoardEditorState::kProbes, {1, 2});
  ASSERT_EQ(gfGetGridRow(&grid), 3);
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("mnuClearProbes_0")->trigger();
  EXPECT_EQ(messages->Last().text, "About to clear numbers on 2 probes.  Continue?");
  EXPECT_EQ(rows[1].Number, 0);
  EXPECT_EQ(rows[2].Number, 0);
  EXPECT_EQ(rows[3].Number, 13);
  EXPECT_EQ(probes->model()->index(1, 0).data().toString().toStdString(), "0");
  EXPECT_EQ(editor->SelectedRows(BoardEditorState::kProbes), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(gfGetGridRow(&grid), 3);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->State().DataChanged = false;
  editor->close();
}

// "Clear" zeroes a tab's total while its rows stay listed: a confirmed part deletion still
// deletes the selected rows, and the probe filter still selects from every probe row. An answer
// that is no pin count leaves the selection alone.
TEST_F(BoardEditorMainTest, ClearedTotalsLeaveTheRowsToDeleteAndSelect) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  const int32_t rows = editor->State().TableRows(BoardEditorState::kParts);
  ASSERT_GT(rows, 4);

  // "Multiple Pin Parts" answered with no pin count: rows 1 and 3 stay selected.
  editor->SelectRows(BoardEditorState::kParts, {1, 3});
  for (const char* answer : {"abc", "1001"}) {
    messages->QueueText(answer);
    editor->findChild<QAction*>("mnuSelectPartsWithPinCount_2")->trigger();
    EXPECT_EQ(editor->SelectedRows(BoardEditorState::kParts), (std::vector<int32_t>{1, 3})) << answer;
  }

  // Parts "Clear", then Parts > Delete > "Selected Parts Only" on rows 1 and 2.
  editor->findChild<QPushButton*>("cmdClearParts")->click();
  ASSERT_EQ(editor->State().PartsCount, 0);
  const std::string second = editor->State().PartsArray[1].Name, third = editor->State().PartsArray[2].Name;
  editor->SelectRows(BoardEditorState::kParts, {1, 2});
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("mnuDeleteSelectedParts_0")->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 2 parts.  Continue?");
  ASSERT_EQ(editor->State().DeletedParts.size(), 2u);
  EXPECT_EQ(editor->State().DeletedParts[0].Name, second);
  EXPECT_EQ(editor->State().DeletedParts[1].Name, third);
  QTableView* parts = editor->findChild<QTableView*>("DBGrid1_0");
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->model()->rowCount(), rows - 2);
  EXPECT_NE(parts->model()->index(1, 0).data().toString().toStdString(), second);
  EXPECT_EQ(editor->State().PartsCount, rows - 2);

  // Probes added to two parts, the Probes total cleared: "Select" with both sides ticked takes
  // every probe row.
  editor->SelectRows(BoardEditorState::kParts, {0, 3});
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("AddProbesToPartsMenu")->trigger();
  editor->SetTab("Probes");
  editor->findChild<QPushButton*>("cmdProbeSelect_0")->click();
  ASSERT_TRUE(editor->SelectedRows(BoardEditorState::kProbes).empty());
  ASSERT_EQ(editor->State().ProbesCount, 0);
  editor->findChild<QPushButton*>("cmdProbeSelect_1")->click();
  const int32_t probes = editor->State().TableRows(BoardEditorState::kProbes);
  ASSERT_GE(probes, 2);
  std::vector<int32_t> every(static_cast<size_t>(probes));
  for (int32_t r = 0; r < probes; ++r) every[static_cast<size_t>(r)] = r;
  EXPECT_EQ(editor->SelectedRows(BoardEditorState::kProbes), every);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->State().DataChanged = false;
  editor->close();
}

// A character typed into a cell that chooses from a menu pops the menu up: the nets' "Class"
// and "Connected", the parts' "Side".
TEST_F(BoardEditorMainTest, TypingIntoAMenuCellPopsItsMenuUp) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  auto type = [](QTableView* grid, int row, int column, int key, const QString& text) {
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, column), QItemSelectionModel::ClearAndSelect);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(grid, &press);
  };
  editor->SetTab("Nets");
  QTableView* nets = editor->findChild<QTableView*>("DBGrid1_1");
  ASSERT_NE(nets, nullptr);
  ASSERT_GT(nets->model()->rowCount(), 1);
  messages->QueuePopup({"Ground"});
  type(nets, 1, 1, Qt::Key_G, "g");
  EXPECT_EQ(nets->model()->index(1, 1).data().toString().toStdString(), "Ground");
  messages->QueuePopup({"No Connect"});
  type(nets, 1, 2, Qt::Key_F2, "");
  EXPECT_TRUE(editor->State().NetsArray[1].NoConnect);

  editor->SetTab("Parts");
  QTableView* parts = editor->findChild<QTableView*>("DBGrid1_0");
  ASSERT_NE(parts, nullptr);
  messages->QueuePopup({"Set To Both"});
  type(parts, 2, 5, Qt::Key_B, "b");
  EXPECT_EQ(editor->State().PartsArray[2].Side, 3);
  EXPECT_EQ(parts->model()->index(2, 5).data().toString().toStdString(), "Both");
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->State().DataChanged = false;
  editor->close();
}

// "Circuit Board Editor" with the editor open loads the current board again: a part moved on the
// board since shows its new centre; unsaved edits and deletions are asked about first.
TEST_F(BoardEditorMainTest, OpeningTheEditorAgainLoadsTheBoardAnew) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  QAction* entry = window->MainBars().EntryAction("mnuBoardTools(7)");
  entry->trigger();
  BoardEditorWindow* editor = Shown();
  ASSERT_NE(editor, nullptr);
  auto part = board->Parts()->LookUpID(editor->State().PartsArray[0].ID);
  ASSERT_TRUE(part);
  const float x = part->XCenter() + 0.5f;
  part->SetXCenter(x);
  ASSERT_NE(editor->State().PartsArray[0].XCenter, x);
  entry->trigger();
  ASSERT_EQ(Shown(), editor);
  EXPECT_FLOAT_EQ(editor->State().PartsArray[0].XCenter, x);

  // With an edited "Name" cell and a deleted row, running the menu row again asks first:
  // Cancel keeps the tables as they are, No loads the board anew.
  QTableView* grid = editor->findChild<QTableView*>("DBGrid1_0");
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  ASSERT_TRUE(grid && save);
  ASSERT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Name");
  const std::string name = part->Name() + "X";
  ASSERT_TRUE(grid->model()->setData(grid->model()->index(0, 0), QString::fromStdString(name)));
  editor->SelectRows(BoardEditorState::kParts, {1});
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("mnuDeleteSelectedParts_1")->trigger();
  ASSERT_EQ(editor->State().DeletedParts.size(), 1u);
  const int rows = grid->model()->rowCount();
  messages->QueueAnswer(MsgBoxResult::Cancel);
  entry->trigger();
  EXPECT_EQ(messages->Last().text, "Circuit Board data has changed.  Save Changes?");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString().toStdString(), name);
  EXPECT_EQ(grid->model()->rowCount(), rows);
  EXPECT_EQ(editor->State().DeletedParts.size(), 1u);
  EXPECT_TRUE(save->isEnabled());
  messages->QueueAnswer(MsgBoxResult::No);
  entry->trigger();
  EXPECT_EQ(grid->model()->index(0, 0).data().toString().toStdString(), part->Name());
  EXPECT_EQ(grid->model()->rowCount(), board->Parts()->Count());
  EXPECT_TRUE(editor->State().DeletedParts.empty());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_NE(part->Name(), name);  // nothing written
  // Nothing pending: the board loads without a question.
  const size_t asked = messages->Shown().size();
  entry->trigger();
  EXPECT_EQ(messages->Shown().size(), asked);
  editor->close();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

// Ctrl keys typed in a grid or a box also reach the main board view, which zooms or pans; the
// main window's other short cuts stay there.
TEST_F(BoardEditorMainTest, CtrlKeysInTheControlsReachTheMainBoardView) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  QTableView* grid = editor->findChild<QTableView*>("DBGrid1_0");
  ASSERT_NE(grid, nullptr);
  editor->activateWindow();
  QCoreApplication::processEvents();
  grid->setFocus();
  const float zoom = window->Views().Quorvex1().ViewPortZoom();
  // From the first row the grid pages down (and takes the key); the main view zooms out too.
  gsSetGridRow(0, editor->Grid(BoardEditorState::kParts));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &press);
  EXPECT_GT(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), 0);
  EXPECT_LT(window->Views().Quorvex1().ViewPortZoom(), zoom);
  // Ctrl+Right in the "Parts Like..." box moves its caret and pans the main view.
  auto* like = editor->findChild<QLineEdit*>("txtPartSelect_0");
  ASSERT_NE(like, nullptr);
  like->setText("R1 R2");
  like->setCursorPosition(0);
  like->setFocus();
  const float x = window->Views().Quorvex1().CenterX();
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QCoreApplication::sendEvent(like, &right);
  EXPECT_GT(like->cursorPosition(), 0);
  EXPECT_NE(window->Views().Quorvex1().CenterX(), x);
  // Only the view's own keys go over: Ctrl+F3, a marker short cut of the main window that asks
  // for a position there, does nothing from the editor's grid.
  grid->setFocus();
  messages->ClearShown();
  QKeyEvent marker(QEvent::KeyPress, Qt::Key_F3, Qt::ControlModifier);
  QCoreApplication::sendEvent(grid, &marker);
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  editor->close();
}

// Layers > "Run Ventrix Gerber Load" starts the translation engine's Gerber job on the board.
TEST_F(BoardEditorMainTest, RunVentrixGerberLoadStartsTheGerberJobOnTheBoard) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  ventrix::ResetState();
  gsClearVentrixLayerState();
  auto* item = editor->findChild<QAction*>("mnuLayers_4");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "Run Ventrix Gerber Load");
  item->trigger();
  EXPECT_NE(gfMenuVentrix(), nullptr);
  // The run remembers the board's layers.
  EXPECT_EQ(gVentrixLayerState().layerCount, board->Layers()->Count());
  gsReleaseMenuVentrix();
  ventrix::ResetState();
  editor->close();
}

// "Load Pick And Place File" opens the text import wizard modeless in its pick and place mode,
// owned by the main window, on the board being edited.
TEST_F(BoardEditorMainTest, LoadPickAndPlaceFileOpensTheWizardOnTheEditedBoard) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto edited = LoadSampleBoard();
  ASSERT_TRUE(edited);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->State().CB(), edited.get());
  QAction* load = editor->findChild<QAction*>("mnuLoadPickAndPlace");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->text().toStdString(), "Load Pick And Place File");
  load->trigger();
  BomWizardWindow* wizard = ShownWindow<BomWizardWindow>();
  ASSERT_NE(wizard, nullptr);
  EXPECT_FALSE(wizard->isModal());
  EXPECT_EQ(wizard->parentWidget(), window.get());
  EXPECT_EQ(wizard->Wizard().WizardType(), kBomWizardPickAndPlace);
  EXPECT_EQ(wizard->Wizard().CircuitBoard(0), edited);
  wizard->close();
  editor->State().DataChanged = false;
  editor->close();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A value and a height typed with the keys into the parts grid, as the user types them: F2 or a
// double click opens the cell's editor, the text is typed, Enter stores it; the cell (and for a
// height every row of the package) shows the typed text at once, and "Save To CB" gives it to
// the part.
// The value cell is shown only: it opens no editor and "Save To CB" leaves the part's value. A
// height typed for a part shows at once on every part of its package, each of them is marked,
// and the save gives it to them all.
TEST_F(BoardEditorMainTest, AValueIsShownOnlyAndATypedHeightReachesEveryPartOfThePackage) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  EventDevices devices;
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  QTableView* grid = editor->findChild<QTableView*>("DBGrid1_0");
  ASSERT_NE(grid, nullptr);
  const auto& rows = editor->State().PartsArray;
  // A two-pin part whose package another part shares.
  int row = -1, twin = -1;
  for (int r = 0; r < static_cast<int>(rows.size()) && twin < 0; ++r) {
    if (rows[r].PinCount != 2 || rows[r].PackageRef.empty()) continue;
    for (int o = 0; o < static_cast<int>(rows.size()); ++o)
      if (o != r && rows[o].PackageRef == rows[r].PackageRef) {
        row = r;
        twin = o;
        break;
      }
  }
  ASSERT_GE(twin, 0);
  auto part = board->Parts()->LookUpID(rows[row].ID);
  ASSERT_TRUE(part);
  auto cell = [&](int r, int column) { return grid->model()->index(r, column).data().toString(); };
  // The rows are read (and kept) before the typing, as the shown grid has them.
  const QString oldHeight = cell(twin, 4);
  auto typeInto = [&](int r, int column, const QString& text, bool doubleClick) {
    grid->scrollTo(grid->model()->index(r, column));
    grid->selectionModel()->setCurrentIndex(grid->model()->index(r, column), QItemSelectionModel::ClearAndSelect);
    if (doubleClick) {
      const QRect box = grid->visualRect(grid->model()->index(r, column));
      DoubleClick(*grid->viewport(), box.center());
    } else {
      QTest::keyClick(grid, Qt::Key_F2);
    }
    QLineEdit* box = nullptr;  // the open editor (a closed one waits hidden for its deletion)
    for (auto* edit : grid->viewport()->findChildren<QLineEdit*>())
      if (edit->isVisible()) box = edit;
    if (!box) return false;
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits its text after the key
    return true;
  };
  const std::string value = part->Value();
  const std::string shownValue = cell(row, 2).toStdString();
  EXPECT_FALSE(typeInto(row, 2, "4K7", false)) << "F2 opens no editor on the value";
  EXPECT_FALSE(typeInto(row, 2, "4K7", true)) << "nor does a double click";
  EXPECT_EQ(cell(row, 2).toStdString(), shownValue);
  EXPECT_FALSE(editor->State().DataChanged);

  // The twin's own height typed for the row: the twin keeps it and is marked all the same.
  ASSERT_TRUE(typeInto(row, 4, oldHeight, true)) << "a double click opens the height's editor";
  EXPECT_TRUE(editor->State().PartsArray[static_cast<size_t>(twin)].Changed);
  ASSERT_TRUE(typeInto(row, 4, "0.25", true));
  EXPECT_EQ(cell(row, 4).toStdString(), "0.25");
  EXPECT_EQ(cell(twin, 4).toStdString(), "0.25") << "was " << oldHeight.toStdString();

  auto* save = editor->findChild<QPushButton*>("cmdSave");
  ASSERT_TRUE(save && save->isEnabled());
  save->click();
  EXPECT_EQ(part->Value(), value);
  EXPECT_FLOAT_EQ(part->PackageHeight(), 0.25f);
  EXPECT_FLOAT_EQ(board->Parts()->LookUpID(rows[twin].ID)->PackageHeight(), 0.25f);
  editor->close();
}

// Whether the screen shows the hourglass.
bool WaitPointerShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

// "Save To CB" and "Add Probes To Selected Parts" show the hourglass while they work and put
// the normal pointer back; the clear buttons read their grids' rows again; the probe filter's
// controls stand in their captioned frames.
TEST_F(BoardEditorMainTest, BusyCommandsShowTheHourglassAndClearsReadTheRowsAgain) {
  if (!SampleFound()) GTEST_SKIP() << "sample files not found";
  const auto board = LoadSampleBoard();
  ASSERT_TRUE(board);
  BoardEditorWindow* editor = OpenFromTools();
  ASSERT_NE(editor, nullptr);
  ASSERT_FALSE(WaitPointerShown());
  std::vector<QTableView*> grids;
  for (int tab = 0; tab < 5; ++tab) {
    grids.push_back(editor->findChild<QTableView*>(QString("DBGrid1_%1").arg(tab)));
    ASSERT_NE(grids.back(), nullptr) << tab;
  }
  std::vector<int> reads(5, 0), busyReads(5, 0);
  for (int tab = 0; tab < 5; ++tab)
    QObject::connect(grids[static_cast<size_t>(tab)]->model(), &QAbstractItemModel::modelReset, editor, [&, tab] {
      ++reads[static_cast<size_t>(tab)];
      if (WaitPointerShown()) ++busyReads[static_cast<size_t>(tab)];
    });

  // The redraw after the save comes while the hourglass shows.
  ASSERT_TRUE(grids[0]->model()->setData(grids[0]->model()->index(0, 0), "RNEW9"));
  std::vector<bool> redrawn;
  const auto redraw = editor->afterSave;
  editor->afterSave = [&] {
    redrawn.push_back(WaitPointerShown());
    if (redraw) redraw();
  };
  editor->findChild<QPushButton*>("cmdSave")->click();
  EXPECT_EQ(redrawn, (std::vector<bool>{true}));
  EXPECT_FALSE(WaitPointerShown());

  // The probe rows added and selected under the hourglass.
  editor->SelectRows(BoardEditorState::kParts, {1, 3});
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->findChild<QAction*>("AddProbesToPartsMenu")->trigger();
  EXPECT_EQ(editor->SelectedRows(BoardEditorState::kProbes).size(), 2u);
  EXPECT_GE(busyReads[2], 1);
  EXPECT_FALSE(WaitPointerShown());

  // Each clear reads its grid again; "Clear Selections" every grid.
  const auto before = reads;
  editor->findChild<QPushButton*>("cmdClearParts")->click();
  EXPECT_EQ(reads[0], before[0] + 1);
  editor->findChild<QPushButton*>("cmdProbeSelect_0")->click();
  EXPECT_EQ(reads[2], before[2] + 1);
  EXPECT_TRUE(editor->SelectedRows(BoardEditorState::kProbes).empty());
  const auto cleared = reads;
  editor->SelectRows(BoardEditorState::kParts, {2});
  editor->findChild<QPushButton*>("cmdClear")->click();
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(reads[static_cast<size_t>(tab)], cleared[static_cast<size_t>(tab)] + 1) << tab;
  EXPECT_TRUE(editor->SelectedRows(BoardEditorState::kParts).empty());

  // The probe filter's frames and what each holds.
  auto frameOf = [&](const char* name) {
    QWidget* w = editor->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    auto* frame = w ? qobject_cast<QGroupBox*>(w->parentWidget()) : nullptr;
    return frame ? frame->title().toStdString() : std::string("(none)");
  };
  EXPECT_EQ(frameOf("cmdProbeSelect_0"), "Select");
  EXPECT_EQ(frameOf("cmdProbeSelect_1"), "Select");
  EXPECT_EQ(frameOf("optProbeNamesLike_0"), "Names Like..");
  EXPECT_EQ(frameOf("optProbeNamesLike_1"), "Names Like..");
  EXPECT_EQ(frameOf("txtProbesWithNamesLike"), "Names Like..");
  EXPECT_EQ(frameOf("txtProbesOnNetsLike"), "On Nets Like..");
  EXPECT_EQ(frameOf("txtPadSize_0"), "Pad Size");
  EXPECT_EQ(frameOf("txtPadSize_1"), "Pad Size");
  EXPECT_EQ(frameOf("cmbPadsLike"), "Pad Type");
  EXPECT_EQ(frameOf("chkProbeSide_0"), "Side");
  EXPECT_EQ(frameOf("chkProbeSide_1"), "Side");
  std::vector<std::string> limits;
  for (auto* label : editor->findChild<QWidget*>("txtPadSize_0")->parentWidget()->findChildren<QLabel*>())
    limits.push_back(label->text().toStdString());
  EXPECT_EQ(limits, (std::vector<std::string>{">=", "<="}));
  editor->State().DataChanged = false;
  editor->close();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

class BoardEditorMenusMainTest : public ShownMainWindowTest {
 protected:
  std::shared_ptr<qsb::CircuitBoard> LoadSampleBoard() {
    const auto sample = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(sample)) return nullptr;
    const auto copy = dir / sample.filename();
    std::filesystem::copy_file(sample, copy, std::filesystem::copy_options::overwrite_existing);
    if (!AddGenCADBoard(*window, copy)) return nullptr;
    auto board = CurrentSession().CurrentProduct()->CircuitBoards().Item(1);
    if (board) CurrentSession().SetCurrentBoard(board);
    return board;
  }
  BoardEditorWindow* Open() {
    window->MainBars().EntryAction("mnuBoardTools(7)")->trigger();
    return ShownWindow<BoardEditorWindow>();
  }
  static void Trigger(BoardEditorWindow& editor, const char* name) {
    auto* action = editor.findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  static void SelectParts(BoardEditorWindow& editor, std::initializer_list<int> rows, int current) {
    QTableView* grid = editor.findChild<QTableView*>("DBGrid1_0");
    grid->selectionModel()->clearSelection();
    for (int r : rows)
      grid->selectionModel()->select(grid->model()->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid->selectionModel()->setCurrentIndex(grid->model()->index(current, 0), QItemSelectionModel::NoUpdate);
  }
};

// A rotation or package table loaded leaves no row selected and row 0 current; "Set Rotation On
// Parts With Same Package" selects the rows it set and leaves the current row where it was.
TEST_F(BoardEditorMenusMainTest, TableLoadsAndSamePackageRotationsSetTheSelection) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  auto& parts = editor->Grid(BoardEditorState::kParts);
  ASSERT_GT(editor->State().PartsArray.size(), 6u);
  const std::string first = editor->State().PartsArray[1].Name;
  const auto table = dir / "rotations.txt";
  struct Load {
    const char* action;
    const char* line;
    const char* message;
  };
  for (const Load& l : {Load{"mnuPartRotation_1", ",45", "Set the rotation for 1 parts!"},
                        Load{"mnuPackages_2", ",SOIC8", "Loaded packages for 1 parts!"}}) {
    {
      std::ofstream out(table);
      out << first << l.line << "\n";
    }
    SelectParts(*editor, {2, 3}, 3);
    ASSERT_EQ(parts.SelBookmarkCount(), 2);
    messages->QueueText(table.string());
    Trigger(*editor, l.action);
    EXPECT_EQ(messages->Last().text, l.message);
    EXPECT_EQ(parts.SelBookmarkCount(), 0) << l.action;
    EXPECT_EQ(gfGetGridRow(&parts), 0) << l.action;
  }
  EXPECT_FLOAT_EQ(editor->State().PartsArray[1].Rotation, 45);
  EXPECT_EQ(editor->State().PartsArray[1].PackageRef, "SOIC8");

  // The current part's package shared by other rows: those rows selected, the current row kept.
  auto& rows = editor->State().PartsArray;
  size_t a = rows.size(), b = rows.size();
  for (size_t i = 0; i < rows.size() && b == rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (!rows[i].PackageRef.empty() && rows[i].PackageRef == rows[j].PackageRef) {
        a = i;
        b = j;
        break;
      }
  ASSERT_LT(b, rows.size()) << "no two parts of one package";
  board->Parts()->SetCurrent(board->Parts()->LookUp(rows[a].Name));
  const int keep = static_cast<int>(rows.size()) - 1;
  SelectParts(*editor, {keep}, keep);
  Trigger(*editor, "mnuPartRotation_0");
  EXPECT_EQ(gfGetGridRow(&parts), keep);
  std::vector<std::string> selected;
  gfGetGridSelBookmarks(parts, selected);
  EXPECT_NE(std::find(selected.begin(), selected.end(), std::to_string(b)), selected.end());
  EXPECT_EQ(std::find(selected.begin(), selected.end(), std::to_string(keep)) != selected.end(),
            rows[static_cast<size_t>(keep)].PackageRef == rows[a].PackageRef && static_cast<size_t>(keep) != a);
  editor->State().DataChanged = false;
  editor->close();
}

// "Delete Version" offers the first version column selected by its header; with none selected,
// or only the part column, it does nothing.
TEST_F(BoardEditorMenusMainTest, DeleteVersionTakesTheFirstSelectedColumn) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  editor->SetTab("Versions");
  for (const char* name : {"V1", "V2", "V3"}) {
    messages->QueueText(name);
    Trigger(*editor, "mnuEditVersions_0");
  }
  ASSERT_EQ(editor->State().VersionNames.size(), 4u);
  QTableView* versions = editor->findChild<QTableView*>("DBGrid1_4");
  QHeaderView* header = versions->horizontalHeader();
  auto clickHeader = [&](int column, Qt::KeyboardModifiers keys) {
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, keys, at);
  };
  const size_t shown = messages->Shown().size();
  Trigger(*editor, "mnuEditVersions_1");
  EXPECT_EQ(messages->Shown().size(), shown);  // no column selected
  clickHeader(0, Qt::NoModifier);
  Trigger(*editor, "mnuEditVersions_1");
  EXPECT_EQ(messages->Shown().size(), shown);  // the part column
  clickHeader(3, Qt::NoModifier);
  clickHeader(2, Qt::ShiftModifier);
  EXPECT_EQ(editor->Grid(BoardEditorState::kVersions).SelectedColumns(), (std::vector<int32_t>{2, 3}));
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "mnuEditVersions_1");
  EXPECT_EQ(messages->Last().text, "Remove the Version V2?");
  EXPECT_EQ(messages->Last().title, "Edit Versions");
  EXPECT_EQ(editor->State().VersionNames, (std::vector<std::string>{"", "V1", "V3"}));
  // The columns follow: "Base Parts" and the two versions left, each 700 twips wide.
  ASSERT_EQ(versions->model()->columnCount(), 3);
  EXPECT_EQ(versions->columnWidth(1), 700 / 15);
  EXPECT_EQ(versions->columnWidth(0), 1715 / 15);
  editor->close();
}

// A board of more than 21 versions keeps every name and shows the first 21 as columns.
TEST_F(BoardEditorMenusMainTest, AtMostTwentyOneVersionColumns) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  for (int v = 1; v <= 23; ++v) board->SetVersion(0, "V" + std::to_string(v));
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->State().VersionNames.size(), 24u);
  QTableView* versions = editor->findChild<QTableView*>("DBGrid1_4");
  ASSERT_EQ(versions->model()->columnCount(), 22);
  EXPECT_EQ(versions->model()->headerData(21, Qt::Horizontal).toString().toStdString(), "V21");
  editor->close();
}

// A message service that notes the editor's shown tab when an input box comes up.
class TabAtPrompt final : public platform::MessageService {
 public:
  TabAtPrompt(std::shared_ptr<platform::ScriptedMessages> inner, QTabWidget* tabs) : inner_(std::move(inner)), tabs_(tabs) {}
  platform::MsgBoxResult MsgBox(std::string_view text, platform::MsgBoxStyle style, std::string_view title) override {
    if (atMsgBox) atMsgBox(text);
    return inner_->MsgBox(text, style, title);
  }
  std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) override {
    tabAtPrompt = tabs_->currentIndex();
    return inner_->InputBox(prompt, title, defaultText);
  }
  platform::FileAnswer OpenFile(const platform::FilePrompt& p) override { return inner_->OpenFile(p); }
  platform::FileAnswer SaveFile(const platform::FilePrompt& p) override { return inner_->SaveFile(p); }
  platform::ColorAnswer ChooseColor(int32_t c) override { return inner_->ChooseColor(c); }
  platform::FontAnswer ChooseFont(const platform::FontSpec& f, int32_t c) override { return inner_->ChooseFont(f, c); }
  platform::ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                      std::string_view none) override {
    return inner_->ChooseFromList(title, items, none);
  }
  platform::PopupAnswer PopupMenu(const platform::PopupRequest& r) override { return inner_->PopupMenu(r); }
  int tabAtPrompt = -1;
  // Called as each message box comes up, with its text.
  std::function<void(std::string_view)> atMsgBox;

 private:
  std::shared_ptr<platform::ScriptedMessages> inner_;
  QTabWidget* tabs_;
};

// The select menus show their page before they ask for the pattern; the part side menu opened by
// a right click sets the row clicked and makes its "Side" cell current; the Parts page puts its
// grid over its selection frame; the columns start at their widths.
TEST_F(BoardEditorMenusMainTest, SelectPromptsSideMenuLayoutAndWidths) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The menu bar reads in its order, "Find" last.
  auto* bar = editor->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList tops;
  for (QAction* a : bar->actions()) tops << a->text();
  EXPECT_EQ(tops, (QStringList{"Parts", "Nets", "Probes", "Drill", "Versions", "Layers", "Packages", "Devices", "Find"}));
  auto* tabs = editor->findChild<QTabWidget*>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  auto recorder = std::make_shared<TabAtPrompt>(messages, tabs);
  platform::Services().messages = recorder;
  struct Case {
    const char* from;
    const char* action;
    int tab;
  };
  for (const Case& c : {Case{"Probes", "mnuSelectNets_0", BoardEditorState::kNets},
                        Case{"Nets", "mnuSelectParts_0", BoardEditorState::kParts},
                        Case{"Parts", "mnuSelectProbes_0", BoardEditorState::kProbes}}) {
    editor->SetTab(c.from);
    recorder->tabAtPrompt = -1;
    messages->QueueText("");
    Trigger(*editor, c.action);
    EXPECT_EQ(recorder->tabAtPrompt, c.tab) << c.action;
  }
  platform::Services().messages = messages;

  // The side menu on a row other than the current one.
  editor->SetTab("Parts");
  QTableView* parts = editor->findChild<QTableView*>("DBGrid1_0");
  SelectParts(*editor, {}, 0);
  const int row = 2;
  const int oldSide = editor->State().PartsArray[row].Side;
  const QModelIndex cell = parts->model()->index(row, 5);
  ASSERT_EQ(cell.data().toString().toStdString(), gfSideName(oldSide));  // the row read and shown
  const QPoint at = parts->visualRect(cell).center();
  messages->QueuePopup({oldSide == 3 ? "Set To Top" : "Set To Both"});
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, parts->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(parts->viewport(), &event);
  EXPECT_EQ(editor->State().PartsArray[row].Side, oldSide == 3 ? 1 : 3);
  // The cell shows the side's name at once, before anything reads the rows again.
  EXPECT_EQ(parts->model()->index(row, 5).data().toString().toStdString(), oldSide == 3 ? "Top" : "Both");
  EXPECT_FALSE(editor->State().PartsArray[0].Changed);  // the current row before the click
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), row);
  EXPECT_EQ(editor->Grid(BoardEditorState::kParts).Col(), 5);

  // A page 6000 twips high with a frame 1500 twips high: the grid 4400 high at the top, the frame
  // at top 4460, left 60.
  auto* page = editor->findChild<QWidget*>("picCBEdit_0");
  auto* frame = editor->findChild<QWidget*>("framPartsSelect");
  ASSERT_TRUE(page && frame);
  frame->setFixedHeight(100);
  page->resize(400, 400);
  QResizeEvent resize(QSize(400, 400), QSize(300, 300));
  QCoreApplication::sendEvent(page, &resize);
  EXPECT_EQ(parts->geometry(), QRect(0, 0, 400, 4400 / 15));
  EXPECT_EQ(frame->pos(), QPoint(60 / 15, 4460 / 15));

  // The other pages, 6000 twips wide and high: the nets grid below its options (top 300), the
  // drill tables and their tools half the height each, the versions grid above its options.
  auto resizePage = [&](const char* name) {
    auto* p = editor->findChild<QWidget*>(name);
    EXPECT_NE(p, nullptr) << name;
    if (!p) return;
    p->resize(400, 400);
    QResizeEvent event(QSize(400, 400), QSize(300, 300));
    QCoreApplication::sendEvent(p, &event);
  };
  resizePage("picCBEdit_1");
  EXPECT_EQ(editor->findChild<QTableView*>("DBGrid1_1")->geometry(), QRect(0, 300 / 15, 400, 5700 / 15));
  resizePage("picCBEdit_3");
  EXPECT_EQ(editor->findChild<QTableView*>("DBGrid1_3")->geometry(), QRect(0, 0, 400, 200));
  EXPECT_EQ(editor->findChild<QTableView*>("dbgTools")->geometry(), QRect(0, 200, 400, 200));
  auto* allParts = editor->findChild<QWidget*>("optViewVersions_0");
  auto* changesOnly = editor->findChild<QWidget*>("optViewVersions_1");
  ASSERT_TRUE(allParts && changesOnly);
  const int lefts[] = {allParts->x(), changesOnly->x()};
  resizePage("picCBEdit_4");
  const int o = allParts->height() * 15;
  EXPECT_EQ(editor->findChild<QTableView*>("DBGrid1_4")->geometry(), QRect(0, 0, 400, (6000 - o - 100) / 15));
  EXPECT_EQ(allParts->pos(), QPoint(lefts[0], (6000 - o - 80) / 15));
  EXPECT_EQ(changesOnly->pos(), QPoint(lefts[1], (6000 - o - 80) / 15));
  // A page too small for its grid: the grid keeps its place, the options still move.
  auto* versionsPage = editor->findChild<QWidget*>("picCBEdit_4");
  versionsPage->resize(400, 1);
  QResizeEvent small(QSize(400, 1), QSize(400, 400));
  QCoreApplication::sendEvent(versionsPage, &small);
  EXPECT_EQ(editor->findChild<QTableView*>("DBGrid1_4")->geometry(), QRect(0, 0, 400, (6000 - o - 100) / 15));
  EXPECT_EQ(allParts->y(), (15 - o - 80) / 15);

  // Initial widths in twips, kept over a refresh.
  EXPECT_EQ(parts->columnWidth(0), 1715 / 15);
  EXPECT_EQ(parts->columnWidth(8), 1418 / 15);
  editor->Grid(BoardEditorState::kParts).Refresh();
  EXPECT_EQ(parts->columnWidth(6), 2011 / 15);
  EXPECT_EQ(editor->findChild<QTableView*>("DBGrid1_1")->columnWidth(0), 3048 / 15);
  EXPECT_EQ(editor->findChild<QTableView*>("dbgTools")->columnWidth(3), 2011 / 15);
  editor->State().DataChanged = false;
  editor->close();
}

// The submenu parents "Parts With Pin Count", "Parts On Side" (Parts > Select) and "Duplicates
// On Net" (Probes > Select) show their menu's tab as they open: an item chosen from another tab
// selects on the tab shown, and the duplicate-probe prompt comes up over the Probes tab.
TEST_F(BoardEditorMenusMainTest, SubmenuParentsShowTheirTabBeforeTheirItems) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  auto* tabs = editor->findChild<QTabWidget*>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  auto recorder = std::make_shared<TabAtPrompt>(messages, tabs);
  platform::Services().messages = recorder;
  struct Case {
    const char* from;
    const char* parent;  // the submenu's own item
    const char* item;
    const char* answer;  // the input box's answer, nullptr for none
    int tab;
    std::vector<int32_t> parts;  // the parts rows selected afterwards
  };
  const Case cases[] = {
      {"Nets", "mnuSelectParts_1", "mnuSelectPartsWithPinCount_2", "2", BoardEditorState::kParts,
       editor->State().SelectPartsWithPinCount(2)},
      {"Probes", "mnuSelectParts_5", "mnuSelectPartsOnSide_0", nullptr, BoardEditorState::kParts,
       editor->State().SelectPartsOnSide(1)},
      {"Parts", "mnuSelectProbes_2", "mnuDuplicateProbesOnNet_1", "Pad*", BoardEditorState::kProbes, {}},
  };
  ASSERT_FALSE(cases[0].parts.empty() || cases[1].parts.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    editor->SetTab(c.from);
    editor->SelectRows(BoardEditorState::kParts, {});
    auto* parent = editor->findChild<QAction*>(c.parent);
    ASSERT_TRUE(parent && parent->menu());
    // The user opens the submenu, then chooses its item.
    parent->menu()->popup(QPoint(0, 0));
    EXPECT_EQ(tabs->currentIndex(), c.tab);
    recorder->tabAtPrompt = -1;
    if (c.answer) messages->QueueText(c.answer);
    Trigger(*editor, c.item);
    parent->menu()->hide();
    EXPECT_EQ(tabs->currentIndex(), c.tab);
    if (c.answer) EXPECT_EQ(recorder->tabAtPrompt, c.tab);
    EXPECT_EQ(editor->SelectedRows(BoardEditorState::kParts), c.parts);
  }
  platform::Services().messages = messages;
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  editor->State().DataChanged = false;
  editor->close();
}

// "Selected 0 Rows" comes up once the selection is cleared and the status bar tells so: after
// "Parts Like..", Nets > Select > "Nets Like.." and Probes > Select > "Nets Like.." that found
// nothing.
TEST_F(BoardEditorMenusMainTest, SelectedZeroRowsFollowsTheStatusBar) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  auto* tabs = editor->findChild<QTabWidget*>("TabStrip1");
  auto* selected = editor->findChild<QLabel*>("Selected");
  ASSERT_TRUE(tabs && selected);
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor->SelectRows(BoardEditorState::kParts, {0, 1});
  editor->findChild<QAction*>("AddProbesToPartsMenu")->trigger();
  auto recorder = std::make_shared<TabAtPrompt>(messages, tabs);
  std::string statusAtMessage;
  recorder->atMsgBox = [&](std::string_view text) {
    if (text == "Selected 0 Rows") statusAtMessage = selected->text().toStdString();
  };
  platform::Services().messages = recorder;
  struct Case {
    int tab;
    const char* item;
    const char* answer;
    const char* status;
  };
  const Case cases[] = {
      {BoardEditorState::kParts, "mnuSelectParts_0", "NO SUCH PART*", "Selected 0 Parts "},
      {BoardEditorState::kNets, "mnuSelectNets_0", "NO SUCH NET*", "Selected 0 Nets "},
      {BoardEditorState::kProbes, "mnuSelectProbes_0", "NO SUCH NET*", "Selected 0 Probes "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    tabs->setCurrentIndex(c.tab);
    editor->SelectRows(c.tab, {0, 1});
    ASSERT_NE(selected->text().toStdString(), c.status);
    statusAtMessage.clear();
    if (c.answer) messages->QueueText(c.answer);
    Trigger(*editor, c.item);
    EXPECT_EQ(messages->Last().text, "Selected 0 Rows");
    EXPECT_EQ(statusAtMessage, c.status);
  }
  platform::Services().messages = messages;
  editor->State().DataChanged = false;
  editor->close();
}

// The window's resize places, in twips of its client area: the tab strip at 0,0 over the full
// width, as high as the client area less the status bar, "Save To CB" and 80; the command bar at
// left 40 below it; "Save To CB" 40 right of the command bar and 20 below its top, "Cancel" 40
// and "Clear Selections" 80 further right; then the status bar is written again.
TEST_F(BoardEditorMenusMainTest, ResizePlacesTheTabStripCommandBarAndButtons) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  auto* tabs = editor->findChild<QTabWidget*>("TabStrip1");
  auto* bar = editor->findChild<QWidget*>("pbCommandBar");
  auto* status = editor->findChild<QWidget*>("StatusBar1");
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  auto* cancel = editor->findChild<QPushButton*>("cmdCancel");
  auto* clear = editor->findChild<QPushButton*>("cmdClear");
  auto* total = editor->findChild<QLabel*>("Total");
  ASSERT_TRUE(tabs && bar && status && save && cancel && clear && total);
  ASSERT_TRUE(bar->findChild<QPushButton*>("cmdNavigate_0") && bar->findChild<QLabel*>("lblCount"));
  QWidget* client = tabs->parentWidget();
  for (const QSize size : {QSize(900, 600), QSize(700, 450)}) {
    SCOPED_TRACE(size.width());
    total->setText("");
    editor->resize(size);
    QCoreApplication::processEvents();
    const int w = FormTwips(client->width()), h = FormTwips(client->height());
    const int tabHeight = h - FormTwips(status->height()) - FormTwips(save->height()) - 80;
    EXPECT_EQ(tabs->geometry(), FormTwipsRect(0, 0, w, tabHeight));
    EXPECT_EQ(bar->pos(), QPoint(40 / 15, tabs->y() + tabs->height()));
    const int top = (FormTwips(bar->y()) + 20) / 15;
    EXPECT_EQ(save->pos(), QPoint((FormTwips(bar->x() + bar->width()) + 40) / 15, top));
    EXPECT_EQ(cancel->pos(), QPoint((FormTwips(save->x() + save->width()) + 40) / 15, top));
    EXPECT_EQ(clear->pos(), QPoint((FormTwips(cancel->x() + cancel->width()) + 80) / 15, top));
    EXPECT_EQ(status->geometry().bottom(), client->height() - 1);
    EXPECT_EQ(total->text().toStdString(), editor->State().TotalText(tabs->currentIndex()));
  }
  editor->close();
}

// A window with no board shows no version rows (and none of any other table's).
TEST_F(BoardEditorMenusMainTest, WithoutABoardTheVersionsGridShowsNoRows) {
  BoardEditorWindow editor;
  QTableView* versions = editor.findChild<QTableView*>("DBGrid1_4");
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->model()->rowCount(), 0);
  EXPECT_EQ(editor.State().TableRows(BoardEditorState::kVersions), 0);
}

// The menus keep their separators where their indexes stand, each a separator that runs nothing.
TEST_F(BoardEditorMenusMainTest, MenusHoldTheirSeparators) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  auto* bar = editor->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // The menu at a path of captions, from the menu bar down.
  auto menuAt = [&](const QStringList& path) -> QMenu* {
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& caption : path) {
      menu = nullptr;
      for (QAction* a : actions)
        if (a->text() == caption && a->menu()) menu = a->menu();
      if (!menu) return nullptr;
      actions = menu->actions();
    }
    return menu;
  };
  struct Case {
    QStringList path;
    QStringList items;  // the first items, "-" for a separator
  };
  const Case cases[] = {
      {{"Parts", "Move Selected"},
       {"Switch Sides", "-", "Set Sides To Top", "Set Sides To Bottom", "-", "From Mark 1 To Mark 2", "-",
        "Switch Pin Sides"}},
      {{"Parts", "Package Height"},
       {"Set Selected Parts Package Height", "Set All Part Package Heights", "-",
        QString::fromStdString(BoardEditorState::DefaultHeightCaption())}},
      {{"Parts", "Resize"},
       {"Set Current Part Size From Mark1 To Mark2", "Set Width, Height, Rotation", "Shift Part From Mark 1 To Mark 2",
        "Auto Resize Current Part To Pins", "Set Current Part Rotation To Angle From Mark1 To Mark2", "-",
        "Auto Resize Selected Parts To Pins"}},
      {{"Parts", "Select"},
       {"Parts Like..", "Parts With Pin Count", "Part Types Like..", "Parts With No Size", "Parts Located At 0,0",
        "Parts On Side", "Hidden Parts", "Changed Parts", "-", "All Parts"}},
      {{"Layers"},
       {"Reset Pad Types", "-", "Delete Zero Size Test Pads", "-", "Run Ventrix Gerber Load", "-"}},
      {{"Probes", "Select"}, {"Nets Like..", "-", "Duplicates On Net"}},
      {{"Probes", "Select", "Duplicates On Net"},
       {"Any", "With Pads Like...", "With Pads Not Like...", "-", "With Names Like...", "With Names Not Like..."}},
      {{"Drill", "Rotate"}, {"Clockwise", "Counter Clockwise", "-", "Mirror Left To Right", "Mirror Top To Bottom"}},
  };
  for (const Case& c : cases) {
    QMenu* menu = menuAt(c.path);
    ASSERT_NE(menu, nullptr) << c.path.join(" > ").toStdString();
    QStringList items;
    for (QAction* a : menu->actions()) items << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(items.mid(0, c.items.size()), c.items) << c.path.join(" > ").toStdString();
  }
  editor->State().DataChanged = false;
  editor->close();
}

// The resize commands that change the part's size or place redraw every view of the main window;
// the commands over many rows show the hourglass while they work; a search and replace that
// changed no name still enables "Save To CB".
TEST_F(BoardEditorMenusMainTest, ResizesRedrawAllBusyCommandsAndReplaceEnablesTheSave) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  // A search text no name holds: nothing renamed, "Save To CB" enabled all the same.
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  ASSERT_NE(save, nullptr);
  ASSERT_FALSE(save->isEnabled());
  SelectParts(*editor, {0}, 0);
  const std::string name = editor->State().PartsArray[0].Name;
  messages->QueueText("QQNOSUCHTEXT");
  messages->QueueText("X");
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "mnuRenameParts_2");
  EXPECT_EQ(editor->State().PartsArray[0].Name, name);
  EXPECT_TRUE(save->isEnabled());
  ASSERT_TRUE(editor->redrawAll) << "the opener sets the redraw of every view";
  int all = 0, ports = 0;
  const auto redrawAll = editor->redrawAll, redrawViews = editor->redrawViews;
  editor->redrawAll = [&] {
    ++all;
    redrawAll();
  };
  editor->redrawViews = [&] {
    ++ports;
    if (redrawViews) redrawViews();
  };
  auto parts = board->Parts();
  ASSERT_TRUE(parts && parts->Count() > 0);
  parts->SetCurrent(parts->Item(1));
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "mnuResizePart_3");  // "Auto Resize Current Part To Pins"
  EXPECT_EQ(all, 1);
  EXPECT_EQ(ports, 0);
  SelectParts(*editor, {0, 1}, 0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "mnuResizePart_6");  // "Auto Resize Selected Parts To Pins"
  EXPECT_EQ(all, 2);
  EXPECT_EQ(ports, 0);

  // The hourglass: the main window's pointer becomes the wait cursor during each command that
  // works over many rows, and is back to normal afterwards.
  qsb::Product* product = board->Container();
  ASSERT_TRUE(product && product->Devices().Count() > 0);
  const std::string device = product->Devices().Item(1)->Key();
  if (qsb::Quorvex* first = MainWindow().BoardView(1)) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    first->SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
    first->SetMarker(qsb::qviWhichMarker::qvMarker2, 3, 0.5f, side, true);
  }
  BoardEditorState& state = editor->State();
  struct Busy {
    const char* action;
    int yes;                          // questions answered Yes
    std::vector<std::string> texts;   // input box answers, in order
    std::function<void()> prepare;    // the rows the command needs
    BoardEditorState::Tab grid = BoardEditorState::kParts;
  };
  const std::vector<Busy> cases = {
      {"mnuSetType_0", 1, {}, nullptr},
      {"mnuMoveParts_0", 1, {}, nullptr},
      {"mnuMoveParts_2", 1, {}, nullptr},
      {"mnuMoveParts_3", 1, {}, nullptr},
      {"mnuMoveParts_5", 1, {}, nullptr},
      {"mnuHideParts_0", 1, {}, nullptr},
      {"mnuSelectNets_3", 0, {}, nullptr},
      {"mnuLayers_2", 1, {}, nullptr},
      {"mnuDevices_0", 1, {}, nullptr},
      {"mnuDevices_1", 1, {}, nullptr},
      {"mnuDevices_2", 0, {device}, nullptr},
      {"mnuRenameParts_0", 1, {"_"}, [&] { state.PartsArray[0].Name = "U 1"; }},
      {"mnuRenameParts_1", 1, {"P"}, nullptr},
      {"mnuRenameParts_2", 1, {"P", "Q"}, nullptr},
      {"mnuPartHeight_0", 0, {"0.25"}, nullptr},
      {"mnuPartHeight_1", 0, {"0.3"}, nullptr},
      {"mnuResizePart_6", 1, {}, nullptr},
      {"mnuPackages_0", 1, {"_"}, [&] { state.PartsArray[0].PackageRef = "SO8_N"; }},
      {"mnuPackages_1", 1, {"_"}, [&] { state.PartsArray[1].PackageRef = "SO_14"; }},
      {"mnuDeleteSelectedParts_0", 1, {}, nullptr},
      {"mnuRenameNets_0", 1, {"_"}, [&] { state.NetsArray[0].Name = "N 1"; }},
      {"mnuDeleteProbes_0", 1, {}, [&] {
         messages->QueueAnswer(MsgBoxResult::Yes);
         Trigger(*editor, "AddProbesToPartsMenu");
       }, BoardEditorState::kProbes},
  };
  for (const Busy& b : cases) {
    SelectParts(*editor, {0, 1}, 0);
    if (b.prepare) b.prepare();
    if (b.grid != BoardEditorState::kParts) {
      ASSERT_GE(state.TableRows(b.grid), 2) << b.action;
      editor->SelectRows(b.grid, {0, 1});
    }
    for (const std::string& t : b.texts) messages->QueueText(t);
    for (int k = 0; k < b.yes; ++k) messages->QueueAnswer(MsgBoxResult::Yes);
    std::vector<Qt::CursorShape> shapes;
    struct Log final : QObject {
      std::vector<Qt::CursorShape>* shapes;
      QWidget* w;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (o == w && e->type() == QEvent::CursorChange) shapes->push_back(w->cursor().shape());
        return false;
      }
    } log;
    log.shapes = &shapes;
    log.w = window.get();
    window->installEventFilter(&log);
    Trigger(*editor, b.action);
    window->removeEventFilter(&log);
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), Qt::WaitCursor), shapes.end()) << b.action;
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor) << b.action;
  }

  editor->State().DataChanged = false;
  editor->close();
}

// Probes > Delete > Selected leaves the status bar as it was (the Probes tab's total keeps its
// earlier value); rows added in the editor leave the table without waiting for the save, so the
// save asks about no probe deletion for them.
TEST_F(BoardEditorMenusMainTest, DeletedProbeRowsLeaveTheStatusBarAndAskNothingForNewRows) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  BoardEditorState& state = editor->State();
  SelectParts(*editor, {0, 1, 2}, 0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "AddProbesToPartsMenu");
  const int32_t rows = state.TableRows(BoardEditorState::kProbes);
  ASSERT_GE(rows, 3);
  const std::vector<int32_t> added = state.SelectNewProbes();
  ASSERT_EQ(added.size(), 3u);
  editor->SetTab("Probes");
  editor->SelectRows(BoardEditorState::kProbes, {added[0], added[1]});
  auto* selected = editor->findChild<QLabel*>("Selected");
  auto* total = editor->findChild<QLabel*>("Total");
  ASSERT_TRUE(selected && total);
  // What the bar shows before the command stays there afterwards.
  selected->setText("shown before");
  total->setText("total before");
  const int32_t probesCount = state.ProbesCount;
  messages->QueueAnswer(MsgBoxResult::Yes);
  Trigger(*editor, "mnuDeleteProbes_0");
  EXPECT_EQ(messages->Last().text, "About to delete 2 probes.  Continue?");
  EXPECT_EQ(state.TableRows(BoardEditorState::kProbes), rows - 2);
  EXPECT_EQ(state.ProbesCount, probesCount);
  EXPECT_EQ(selected->text().toStdString(), "shown before");
  EXPECT_EQ(total->text().toStdString(), "total before");
  // The two rows were new: the save asks about no probes and adds only the row left.
  EXPECT_TRUE(state.DeletedProbes.empty());
  messages->ClearShown();
  auto* save = editor->findChild<QPushButton*>("cmdSave");
  ASSERT_TRUE(save && save->isEnabled());
  save->click();
  for (const auto& shown : messages->Shown()) EXPECT_EQ(shown.text.find("probes!"), std::string::npos) << shown.text;
  editor->State().DataChanged = false;
  editor->close();
}

// "Change Device For Selected Parts" refreshes the parts grid keeping its position: the current row
// stays where it was, also when it is not one of the changed rows.
TEST_F(BoardEditorMenusMainTest, ChangedDevicesKeepTheGridsPosition) {
  const auto board = LoadSampleBoard();
  if (!board) GTEST_SKIP() << "sample files not found";
  BoardEditorWindow* editor = Open();
  ASSERT_NE(editor, nullptr);
  qsb::Product* product = board->Container();
  ASSERT_NE(product, nullptr);
  ASSERT_GT(product->Devices().Count(), 0);
  const std::string device = product->Devices().Item(1)->Key();
  ASSERT_GT(editor->State().PartsArray.size(), 8u);
  SelectParts(*editor, {5, 6}, 2);
  ASSERT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), 2);
  messages->QueueText(device);
  Trigger(*editor, "mnuDevices_2");
  EXPECT_EQ(editor->State().PartsArray[5].DeviceName, device);
  EXPECT_EQ(editor->State().PartsArray[6].DeviceName, device);
  EXPECT_EQ(gfGetGridRow(&editor->Grid(BoardEditorState::kParts)), 2);
  EXPECT_EQ(editor->SelectedRows(BoardEditorState::kParts), (std::vector<int32_t>{5, 6}));
  editor->State().DataChanged = false;
  editor->close();
}

}  // namespace
}  // namespace qx::test
