// What the placement panel, the numbering page and the probes editor ask of the main window,
// on the shown window (offscreen) with two boards side by side: the macro tree's placed probe
// menu, the editor's area selections, grid rows and paste onto another board, the numbering
// page's rule edit and caption.
#include <QTableView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/base/general_report.h"
#include "app/base/program_state.h"
#include "app/base/qt/general_report_form.h"
#include "app/base/today.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/numbering_page.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_panel.h"
#include "app/probes/probes_editor.h"
#include "app/probes/qt/probes_edit_window.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/views/qt/search_window.h"
#include "app/views/main_views.h"
#include "boardlib/enums/model.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

// Boards "A" (outline 0..10) and "B" (outline 20..30), each with its per-board object and a main
// set; A's set holds the probes 11 ("TP11" at (2, 2)) and 17 ("TP17" at (4, 4)). A is current.
class ProbeWindowsOwnersMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    product = CurrentSession().System().Products().Add("P", "P|");
    a = AddBoard("A", 0);
    b = AddBoard("B", 20);
    setA = MainSet(a);
    first = setA->TPAddWithNet(11, "TP11", 2, 2, qsb::qviSides::qvTop, 0.05f, 0);
    setA->TPAddWithNet(17, "TP17", 4, 4, qsb::qviSides::qvTop, 0.05f, 0);
    window->Views().SetCurrentCB(product, a, false);
    QApplication::processEvents();
  }
  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::string& name, float left) {
    auto board = product->CircuitBoards().Add(name);
    board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
    auto outline = board->Outline()->pfGetPolyGon();
    const float corners[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (int32_t i = 0; i < 5; ++i)
      outline->VertexAdd(i + 1,
                         i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                         left + corners[i][0], corners[i][1]);
    board->psSetExtents(left, 0, left + 10, 10);
    board->Fixtures()->Add("MFK|", "MFK|");
    auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    return board;
  }
  static std::shared_ptr<qsb::Fixture> MainSet(const std::shared_ptr<qsb::CircuitBoard>& board) {
    return board->Fixtures()->Item(std::string_view("MFK|"));
  }
  ProbesEditWindow* OpenEditor() {
    QAction* open = window->MainBars().EntryAction("mnuProbesEditor(0)");
    if (!open) return nullptr;
    open->trigger();
    QApplication::processEvents();
    return dynamic_cast<ProbesEditWindow*>(window->findChild<QWidget*>("frmProbesEdit"));
  }
  // The captions of the rows a pop-up showed, separators and hidden rows left out.
  static std::vector<std::string> Captions(const platform::ShownPrompt& popup) {
    std::vector<std::string> captions;
    for (const platform::Command& row : popup.menuRows)
      if (row.visible && row.caption != "-") captions.push_back(row.caption);
    return captions;
  }

  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> a, b;
  std::shared_ptr<qsb::Fixture> setA;
  int32_t first = 0;
};

// A right click on a placed probe of the macro tree asks "Edit TP On Node" and carries out the
// row chosen, never the command a project tree menu left behind.
TEST_F(ProbeWindowsOwnersMainTest, APlacedProbeOfTheMacroTreeAsksEditTPOnNode) {
  platform::TreeView& tree = MacroTree();
  const std::string key = "TMP|CB|" + a->Key() + "|MFK|PO|" + std::to_string(setA->TPID(first)) + "|";
  tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "11, TP11", .tag = "PO|"});
  Program().flags.treeTPMenuCommand = 4;  // the project tree's last choice: "Delete"
  messages->ClearShown();
  messages->QueuePopup({"Rename"});
  messages->QueueText("NEW");
  tree.UserRightClick(key);
  ASSERT_FALSE(messages->Shown().empty());
  ASSERT_EQ(messages->Shown().front().kind, platform::PromptKind::Popup);
  EXPECT_EQ(Captions(messages->Shown().front()), (std::vector<std::string>{"Renumber", "Rename", "Delete"}));
  EXPECT_EQ(setA->TPCount(), 2);
  EXPECT_EQ(setA->TPName(first), "NEW");
  // A dismissed menu carries out nothing.
  messages->ClearShown();
  messages->QueueCancel();
  tree.UserRightClick(key);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown().front().kind, platform::PromptKind::Popup);
  EXPECT_EQ(setA->TPCount(), 2);
  EXPECT_EQ(setA->TPName(first), "NEW");
}

TEST_F(ProbeWindowsOwnersMainTest, TheEditorsAreaSelectionsStartTheBoxSelectionOfTheMainView) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  MainViews& views = window->Views();
  for (const auto& [index, mode] : {std::pair{2, 27}, std::pair{3, 68}}) {
    SCOPED_TRACE(index);
    views.gCursorMode = 0;
    views.Quorvex1().SetMouseClickSnap(1);
    QAction* row = editor->MenuAction("mnuSelectTP", index);
    ASSERT_NE(row, nullptr);
    row->trigger();
    EXPECT_EQ(views.gCursorMode, mode);
    EXPECT_EQ(views.Quorvex1().MouseClickSnap(), 0);
  }
}

TEST_F(ProbeWindowsOwnersMainTest, AGridRowOfTheEditorPointsArrowOneAtItsProbe) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Editor().ShownSet(), setA.get());
  QTableView* grid = editor->Grid().View();
  grid->setCurrentIndex(grid->model()->index(1, 0));
  qsb::Quorvex& view = window->Views().Quorvex1();
  ASSERT_TRUE(view.Arrow(1));
  EXPECT_FLOAT_EQ(view.ArrowLoc(1, qsb::qviAxes::qvXAxis), setA->TPX(2));
  EXPECT_FLOAT_EQ(view.ArrowLoc(1, qsb::qviAxes::qvYAxis), setA->TPY(2));
}

TEST_F(ProbeWindowsOwnersMainTest, APasteOntoTheOtherBoardMakesItCurrent) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  qsb::Quorvex* active = MainWindow().ActiveBoardView();
  qsb::Quorvex& view = active ? *active : MainView();
  qsb::qviSides side = qsb::qviSides::qvBoth;
  view.SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, true);
  view.SetMarker(qsb::qviWhichMarker::qvMarker2, 21, 1, side, true);
  gsSelectTestPoint(*setA, first, true);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor->MenuAction("mnuPasteProbesRotation", 0)->trigger();
  EXPECT_EQ(messages->Last().text, "About to paste 1 probes.  Continue?");
  EXPECT_EQ(MainSet(b)->TPCount(), 1);
  EXPECT_EQ(CurrentSession().CurrentBoard(), b);
  EXPECT_EQ(window->Views().CurrentCB(), b);
}

// "Number Locked 0" is a rule edit of the placement panel: the macro toolbar's Save and Restore
// follow the current step's unsaved changes.
TEST_F(ProbeWindowsOwnersMainTest, NumberLockedZeroRefreshesTheMacroToolbar) {
  auto* box = window->findChild<QCheckBox*>("chkNumberZero");
  ASSERT_NE(box, nullptr);
  gCurrentStep() = std::make_shared<clsPlaceProbes>();
  gCurrentStep()->ParametersChanged = true;  // an edit of the step not saved yet
  ToolbarButton* save = window->MainMenuCommands().RunTemplateBar().Find("Save");
  ASSERT_NE(save, nullptr);
  ASSERT_FALSE(save->enabled);
  const bool before = gNumberingPage().Step()->UnlockZero();
  box->click();
  EXPECT_NE(gNumberingPage().Step()->UnlockZero(), before);
  EXPECT_TRUE(gProbesPanel().saveRestoreEnabled);
  EXPECT_TRUE(save->enabled);
}

// The numbering display shows the fixture's last number in the main window's caption.
TEST_F(ProbeWindowsOwnersMainTest, TheNumberingDisplayShowsTheLastNumberInTheMainWindowsCaption) {
  gNumberingPage().InitNumberProbes();
  EXPECT_EQ(window->windowTitle().toStdString(), "Number Probes   Last Number Used: 17");
}

// The editor's "&Find" > "Probe" opens the search window owned by the editor; Ctrl alone in its
// box gives the main board view the focus.
TEST_F(ProbeWindowsOwnersMainTest, TheEditorsProbeSearchIsItsOwnAndCtrlFocusesTheMainView) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  QAction* find = editor->MenuAction("mnuFind", 0);
  ASSERT_NE(find, nullptr);
  find->trigger();
  QApplication::processEvents();
  auto* search = window->findChild<SearchWindow*>("frmSearch");
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(search->isVisible());
  EXPECT_EQ(search->parentWidget(), editor);
  QWidget* view = window->findChild<QWidget*>("Quorvex1");
  ASSERT_NE(view, nullptr);
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w != view && w->window() == window.get() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
      w->setFocus();
      break;
    }
  QWidget* other = window->focusWidget();
  ASSERT_NE(other, view);
  QTest::keyClick(search->SearchBox(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(window->focusWidget(), view);
  // The keys the window moves or zooms with go there with Ctrl alone as well (the press alone,
  // without a Ctrl key press before it).
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Down}) {
    SCOPED_TRACE(key);
    other->setFocus();
    ASSERT_NE(window->focusWidget(), view);
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(search->SearchBox(), &press);
    EXPECT_EQ(window->focusWidget(), view);
  }
  // Up and Down in the list find the next name and leave the focus in the box.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
    SCOPED_TRACE(key);
    search->List()->setFocus();
    ASSERT_EQ(search->focusWidget(), search->List());
    QTest::keyClick(search->List(), key);
    EXPECT_EQ(search->focusWidget(), search->SearchBox());
  }
  search->close();
}

// "Print" > "Selected Probes" shows the report window, modeless and owned by the main window,
// with the report of the selected probes under a title dated YYYY-MM-DD.
TEST_F(ProbeWindowsOwnersMainTest, SelectedProbesReportIsShownOwnedByTheMainWindow) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  setA->SetTPSelected(first, true);
  QAction* print = editor->MenuAction("mnuPrint", 0);
  ASSERT_NE(print, nullptr);
  print->trigger();
  QApplication::processEvents();
  GeneralReportForm* shown = nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* form = dynamic_cast<GeneralReportForm*>(w); form && form->isVisible()) shown = form;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), window.get());
  EXPECT_FALSE(shown->isModal());
  const std::string& text = frmGeneralPrint().ReportText();
  EXPECT_EQ(text.rfind("Quorvex Selected Probes Report, " + gfTodayIsoDate(), 0), 0u) << text;
  EXPECT_NE(text.find("TP11"), std::string::npos);
  EXPECT_EQ(text.find("TP17"), std::string::npos);
  shown->close();
}

// Every opening after "Done" loads the editor afresh: the main set shown, the edit target text
// "Probes" and the paste increment 0; the editor counts as open only from its load to "Done".
TEST_F(ProbeWindowsOwnersMainTest, EachOpeningAfterDoneStartsTheEditorAfresh) {
  ProbesEditWindow* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(gProbesEditorOpen());
  editor->ShownSet(1).click();
  ASSERT_EQ(editor->Editor().optProbes, 1);
  ASSERT_EQ(editor->Editor().EditWhatText(), "Alternates");
  messages->QueueText("7");
  editor->MenuAction("mnuPasteProbes", 3)->trigger();
  editor->Editor().cmbNetClassIndex = 2;
  editor->Editor().cmbBScanIndex = 1;
  ASSERT_EQ(editor->Editor().pasteIncrement, 7);
  auto* done = editor->findChild<QPushButton*>("cmdDone");
  ASSERT_NE(done, nullptr);
  done->click();
  QApplication::processEvents();
  EXPECT_FALSE(gProbesEditorOpen());
  editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(gProbesEditorOpen());
  EXPECT_EQ(editor->Editor().optProbes, 0);
  EXPECT_TRUE(editor->ShownSet(0).isChecked());
  EXPECT_EQ(editor->Editor().ShownSet(), setA.get());
  EXPECT_EQ(editor->Editor().EditWhatText(), "Probes");
  EXPECT_EQ(editor->Editor().cmbNetClassIndex, 0) << "the net class list starts on its first entry";
  EXPECT_EQ(editor->Editor().cmbBScanIndex, 0);
  EXPECT_EQ(editor->Editor().pasteIncrement, 0);
  EXPECT_EQ(editor->MenuAction("mnuPasteProbes", 3)->text().toStdString(), "Increment Pasted Probe Numbers By: 0");
  editor->Editor().SelectWhatClick(0);
}

}  // namespace
}  // namespace qx::test
