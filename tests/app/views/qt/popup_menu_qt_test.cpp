// The pop-up menus on Qt: the built menus match the catalogue, the real menu opens at the
// cursor and a key press picks an item (or Escape dismisses it) before the request returns; and
// the main window's toolbar puts an instance label on every board of a panel.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>
#include <sstream>

#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/base/qt/qt_messages.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/toolbar_indexes.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/qt/probes_edit_window.h"
#include "app/views/board_commands.h"
#include "app/views/board_switches.h"
#include "app/views/form_windows.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/view_helper_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_popup_menu.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using PopupMenuQtTest = ShellTest;

// The catalogue text without where the choices go.
std::string CatalogueStructure(const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line)) {
    const size_t arrow = line.find(" -> ");
    out += (arrow == std::string::npos ? line : line.substr(0, arrow)) + "\n";
  }
  return out;
}

// A row's shortcut shows as its label beside the caption ("Find" with F7), binding no key.
TEST_F(PopupMenuQtTest, AShortcutShowsAsTheRowsLabel) {
  const std::vector<platform::Command> rows = {{.key = "FT", .caption = "Find", .shortcut = "F7", .parent = "M"},
                                               {.key = "ZI", .caption = "Zoom In", .parent = "M"}};
  platform::PopupRequest request{&rows, "M", {}};
  const std::unique_ptr<QMenu> built = platform::BuildPopupMenu(request);
  ASSERT_EQ(built->actions().size(), 2);
  EXPECT_EQ(built->actions()[0]->text(), "Find\tF7");
  EXPECT_TRUE(built->actions()[0]->shortcut().isEmpty());
  EXPECT_EQ(built->actions()[1]->text(), "Zoom In");
}

TEST_F(PopupMenuQtTest, TheBuiltMenusMatchTheCatalogue) {
  const std::string expected =
      CatalogueStructure(ReadFile(std::string(QUORVEX_TEST_DATA) + "/views/popup_catalogue.txt"));
  ASSERT_FALSE(expected.empty());
  frmMenu& menu = MenuForm();
  ASSERT_TRUE(menu.Row("EditProbesOnNetMenu")->visible) << "row hidden";
  std::string dump;
  for (const platform::Command& c : menu.Rows()) {
    if (!c.parent.empty()) continue;
    dump += c.key + " \"" + c.caption + "\"" + (c.visible ? "" : " hidden") + "\n";
    platform::PopupRequest request{&menu.Rows(), c.key, {}};
    const std::unique_ptr<QMenu> built = platform::BuildPopupMenu(request);
    dump += platform::DumpPopupMenu(*built, 1);
  }
  // Line by line, so a difference names its row.
  std::istringstream want(expected), got(dump);
  std::string w, g;
  int line = 0;
  while (std::getline(want, w)) {
    ++line;
    ASSERT_TRUE(std::getline(got, g)) << "the menus end before line " << line << ": " << w;
    ASSERT_EQ(g, w) << "line " << line;
  }
  EXPECT_FALSE(std::getline(got, g)) << "the menus have more rows: " << g;
}

// Presses the keys in the pop-up that opens next.
void PressInNextPopup(std::vector<Qt::Key> keys, QPoint* openedAt = nullptr) {
  QTimer::singleShot(50, [keys, openedAt] {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    if (openedAt) *openedAt = popup->pos();
    for (Qt::Key k : keys) QTest::keyClick(popup, k);
  });
}

TEST_F(PopupMenuQtTest, AKeyPressPicksAnItemOfTheRealMenuAtTheCursor) {
  platform::Services().messages = std::make_shared<QtMessages>();
  QCursor::setPos(120, 90);
  QPoint openedAt(-1, -1);
  // Rename, separator, Delete: two steps down skip the separator.
  MenuChoices().mRevisionChoice = -1;
  PressInNextPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, &openedAt);
  EXPECT_TRUE(MenuForm().Popup("RevisionMenu"));
  EXPECT_EQ(MenuChoices().mRevisionChoice, 2);
  EXPECT_EQ(openedAt, QCursor::pos());

  // Into a submenu: "Nudge Probe" is the ninth row of the placement menu that can be reached,
  // "Nudge Right" the fourth of its submenu.
  MenuChoices() = PopupChoices{};
  std::vector<Qt::Key> keys(9, Qt::Key_Down);
  keys.insert(keys.end(), {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
  QTimer::singleShot(50, [keys] {
    for (Qt::Key k : keys)
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, k);
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Return);
  });
  EXPECT_TRUE(MenuForm().Popup("PlaceWithMouseMenu"));
  EXPECT_EQ(MenuChoices().gMenuChoice, 12);  // Nudge Right

  MenuChoices() = PopupChoices{};
  PressInNextPopup({Qt::Key_Down, Qt::Key_Escape});
  EXPECT_FALSE(MenuForm().Popup("RevisionMenu"));
  EXPECT_EQ(MenuChoices().mRevisionChoice, -1);
}

TEST_F(PopupMenuQtTest, TheShowInstanceButtonLabelsEveryInstanceOfThePanel) {
  Session& session = CurrentSession();
  auto panel = session.System().Products().Add("Panel", "PNL|");
  for (int i = 0; i < 3; ++i) {
    auto b = panel->CircuitBoards().Add("Video");
    b->psSetInstance(i + 1);
    b->psSetExtents(i * 3.0f, 0, i * 3.0f + 2.5f, 2.0f);
  }
  session.SetCurrentBoard(panel->CircuitBoards().Item(1));
  MainForm w;
  QAction* button = w.MainBars().ButtonAction(kMainToolbar, "ShowInstance");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->trigger();
  EXPECT_TRUE(ViewHelpers().gShowCBInstances);
  for (const auto& b : panel->CircuitBoards()) {
    auto label = b->TextObjects()->Item(kInstanceLabelKey);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(1), std::to_string(b->Instance()));
  }
  button->trigger();
  for (const auto& b : panel->CircuitBoards()) EXPECT_FALSE(b->TextObjects()->Item(kInstanceLabelKey));
}

TEST_F(PopupMenuQtTest, ARightClickOnABoardTextOffersTheRenameMenu) {
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  auto text = board->TextObjects()->Add("T1", "T1");
  MainForm w;
  qsb::QuorvexEvents& e = w.Quorvex1().View().Events();
  // A right click on the board alone, nothing of it under the pointer: the view port menu, its
  // centring entry naming the view's coordinate origin.
  e.MouseDown(2, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  e.ClickedOnCircuitBoard(board.get());
  e.ClickedOnDone(2, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_NE(messages->Last().title, "EditCircuitBoardMenu");
  bool centring = false;
  for (const platform::Command& row : messages->Last().menuRows)
    centring = centring || row.caption == "Center ViewPort At X,Y (From 0,0)";
  EXPECT_TRUE(centring);
  messages->ClearShown();
  // On its text: the rename menu alone; the chosen rename runs on the clicked board and the
  // record is emptied.
  messages->QueuePopup({"Instance"});
  messages->QueueText("Second");
  e.MouseDown(2, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  e.ClickedOnCircuitBoard(board.get());
  e.ClickedOnCircuitBoardText(text.get(), 1);
  e.ClickedOnDone(2, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].title, "mnuEditCircuitBoard(10)");
  EXPECT_EQ(messages->Last().text, "Enter the new instance.");
  EXPECT_EQ(MenuChoices().gRenameCBChoice, 1);
  EXPECT_EQ(board->InstanceName(), "Second");
  EXPECT_FALSE(ViewHelpers().click.gClickedCircuitBoard);
  EXPECT_EQ(ViewHelpers().click.gClickedCBText, nullptr);
}

TEST_F(PopupMenuQtTest, DragCircuitBoardPutsTheMainViewInBoardDragMode) {
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  MainForm w;
  session.SetCurrentBoard(board);
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  messages->QueuePopup({"Drag Circuit Board"});
  RunEditCircuitBoardMenu(board.get());
  EXPECT_EQ(views->gCursorMode, 1);
  EXPECT_EQ(views->gDragCB, board);
  EXPECT_FALSE(w.Quorvex1().View().MouseClickAutoSearch());
  EXPECT_TRUE(session.ProjectChanged());
}

// The main window's snap switches (the toolbar's "Snap", View&Port "Snap To Objects") decide the
// mask a board drag and a marker short cut put on the main view.
TEST_F(PopupMenuQtTest, TheSnapSwitchesReachBoardDragAndTheMarkerShortCuts) {
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  MainForm w;
  session.SetCurrentBoard(board);
  qsb::Quorvex& view = w.Quorvex1().View();
  QAction* snap = w.MainBars().ButtonAction(kViewPortToolbar1, "Snap");
  QAction* snapToObjects = w.MainBars().EntryAction("mnuMarkers(2)");
  ASSERT_NE(snap, nullptr);
  ASSERT_NE(snapToObjects, nullptr);
  const auto dragBoard = [&] {
    view.SetMouseClickSnap(-1);
    messages->QueuePopup({"Drag Circuit Board"});
    RunEditCircuitBoardMenu(board.get());
    return view.MouseClickSnap();
  };
  const auto ctrlF1 = [&] {
    view.SetMouseClickSnap(-1);
    gfMainViews()->gCursorMode = 0;
    QTest::keyClick(&w.Quorvex1(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(gfMainViews()->gCursorMode, 10);
    return view.MouseClickSnap();
  };
  EXPECT_EQ(dragBoard(), 445);
  snap->trigger();  // off
  EXPECT_EQ(dragBoard(), 0);
  EXPECT_EQ(ctrlF1(), 0);
  snapToObjects->trigger();  // on again
  EXPECT_EQ(dragBoard(), 445);
  EXPECT_EQ(ctrlF1(), 445);
  snapToObjects->trigger();  // off
  EXPECT_EQ(ctrlF1(), 0);
}

TEST_F(PopupMenuQtTest, PlatesEditorOfThePlatesMenuOpensThePlatesWindow) {
  MainForm w;
  EXPECT_EQ(w.findChild<QWidget*>("frmPlates"), nullptr);
  messages->QueuePopup({"Plates Editor"});
  ASSERT_TRUE(MenuForm().Popup("PlatesMenu"));
  QWidget* plates = w.findChild<QWidget*>("frmPlates");
  ASSERT_NE(plates, nullptr);
  EXPECT_TRUE(plates->isVisible());
}

TEST_F(PopupMenuQtTest, RenamingABoardFromItsTextInAViewRedrawsThatView) {
  Session& session = CurrentSession();
  auto board = session.System().Products().Add("P", "P1|")->CircuitBoards().Add("B");
  board->psSetExtents(0, 0, 4.0f, 2.0f);
  session.SetCurrentBoard(board);
  MainForm w;
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  qsb::Quorvex& view = views->Quorvex1();
  int paints = 0;
  const auto painted = view.Events().PaintDone;
  view.Events().PaintDone = [&] {
    ++paints;
    if (painted) painted();
  };
  // A right click on the board's text in the view pops up the rename submenu alone.
  qsb::TextObject label;
  views->Clicked().gClickedCBText = &label;
  views->Clicked().gClickedCircuitBoard = board;
  messages->QueuePopup({"Instance"});
  messages->QueueText("Left");
  views->gClickPending = true;
  views->ClickedDone(view, 2, 0, 1.0f, 1.0f, 0);
  view.Events().PaintDone = painted;
  EXPECT_EQ(board->InstanceName(), "Left");
  EXPECT_GT(paints, 0);
}

// The placement page's right click on a probe, "Number Current Probe": the number typed is the
// last one used, shown in the main window's caption and in the loaded probes editor's.
TEST_F(PopupMenuQtTest, NumberingTheCurrentProbeShowsTheLastNumberUsedOnBothWindows) {
  MainForm w;
  Session& session = CurrentSession();
  auto product = session.System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.06f, 0.04f, 0, 0);
  auto net = board->Nets()->Add("N1");
  top->pfAddPad(1, 1, round, net->ID(), 0, 0, 0, "", "", 1, 0);
  board->psSetExtents(0, 0, 4.0f, 4.0f);
  session.SetCurrentProduct(product);
  session.SetCurrentBoard(board);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  const int32_t pad = top->FindPad(1, 1);
  ASSERT_GT(pad, 0);
  my->AddTestPoint("", 0, pad, 1, 1, 1, 1, "", net->ID(), 0, false);
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  views->SetCurrentCB(product, board, false);
  // The probes editor loaded from the main window's menu.
  w.MainBars().EntryAction("mnuProbesEditor(0)")->trigger();
  QApplication::processEvents();
  auto* editor = w.findChild<ProbesEditWindow*>("frmProbesEdit");
  ASSERT_NE(editor, nullptr);
  Program().window.designViewMode = 1;
  messages->QueuePopup({"Number Current Probe"});
  messages->QueueText("7");
  // A right click on the probe: pressed and let go at its centre.
  views->gMouseDownX = views->gMouseDownLocX = 1.0f;
  views->gMouseDownY = views->gMouseDownLocY = 1.0f;
  views->gClickPending = true;
  views->ClickedDone(views->Quorvex1(), 2, 0, 1.0f, 1.0f, 0);
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 1);
  EXPECT_EQ(set->TPNumber(1), 7);
  const std::string caption = "Number Probes   Last Number Used: 7";
  EXPECT_EQ(w.windowTitle().toStdString(), caption);
  EXPECT_EQ(editor->windowTitle().toStdString(), caption);
  Program().window.designViewMode = 0;
}

TEST_F(PopupMenuQtTest, PlatesEditorFitsTheCurrentProductInTheMainView) {
  Session& session = CurrentSession();
  auto product = session.System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  board->psSetExtents(40.0f, 30.0f, 44.0f, 32.0f);
  session.SetCurrentBoard(board);
  MainForm w;
  qsb::Quorvex& main = w.Quorvex1().View();
  // The view starts far wider than the product.
  main.FitObjectInView(product.get(), 10);
  const float before = main.ViewScaleWidth();
  messages->QueuePopup({"Plates Editor"});
  ASSERT_TRUE(MenuForm().Popup("PlatesMenu"));
  const float left = main.ViewScaleLeft(), width = main.ViewScaleWidth();
  const float top = main.ViewScaleTop(), height = main.ViewScaleHeight();
  EXPECT_LT(width, before / 4);
  // Fitting again at 80 per cent changes nothing: the menu did exactly that.
  main.FitObjectInView(product.get(), 80);
  EXPECT_NEAR(main.ViewScaleLeft(), left, 1e-3f);
  EXPECT_NEAR(main.ViewScaleWidth(), width, 1e-3f);
  EXPECT_NEAR(main.ViewScaleTop(), top, 1e-3f);
  EXPECT_NEAR(main.ViewScaleHeight(), height, 1e-3f);
}

TEST_F(PopupMenuQtTest, FormVisibilityComesFromTheOpenWindows) {
  InstallFormQueries();
  QWidget plates;
  plates.setObjectName("frmPlates");
  EXPECT_FALSE(gfIsFormVisible("frmPlates"));
  plates.show();
  EXPECT_TRUE(gfIsFormVisible("frmPlates"));
  EXPECT_FALSE(gfIsFormVisible("FRMPLATES"));
  gsUnloadAllForms();
  EXPECT_FALSE(plates.isVisible());
}

}  // namespace
}  // namespace qx::test
