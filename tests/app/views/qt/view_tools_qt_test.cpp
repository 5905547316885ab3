// The view tool windows opened from the main window's markers button menu, offscreen: a typed X
// in the markers window's Mark 1 row moves the main view's Mark 1; the snap switch of the mouse
// snap window reaches the main view.
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include <QListWidget>
#include <QTabBar>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QtTest/QTest>

#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/markers_form.h"
#include "app/views/view_helper_state.h"
#include "app/views/main_views.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/form_windows.h"
#include "app/views/popup_menus.h"
#include "app/views/popup_menu_state.h"
#include "app/views/qt/dxf_print_window.h"
#include "app/views/board_commands.h"
#include "app/views/gerber_load_form.h"
#include "app/views/qt/gerber_window.h"
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <QItemSelectionModel>
#include "tests/common/shared_data.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "app/views/qt/mag_glass_window.h"
#include "app/views/qt/markers_window.h"
#include "app/views/mag_glass_form.h"
#include "app/base/program_settings.h"
#include "tests/app/views/qt/widget_events.h"
#include "app/views/qt/search_window.h"
#include "app/views/qt/current_item_widget.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/nets/nets.h"
#include "app/views/qt/mouse_snap_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MarkersWindowQtTest = ShellTest;

TEST_F(MarkersWindowQtTest, MarkerOptionsOpensTheWindowAndATypedXMovesMark1) {
  MainForm w;
  w.show();
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "MarkerOptions");
  auto* window = static_cast<MarkersWindow*>(w.findChild<QWidget*>("frmMarkers"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Marker Options");

  QLineEdit* x = window->XBox(0);
  x->setText("2.5");
  QTest::keyClick(x, Qt::Key_Return);
  float mx = 0, my = 0;
  ASSERT_TRUE(w.Quorvex1().View().Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
  EXPECT_FLOAT_EQ(mx, 2.5f);
  EXPECT_FLOAT_EQ(my, 0.0f);
  EXPECT_EQ(window->YBox(0)->text().toStdString(), "0");

  // Cancel closes the window; the menu request of "Set Mark 1" pops one menu after the delay.
  QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "SetMark1");
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "SetMark1");
  QTRY_VERIFY(window->LastMenu() != nullptr);
  EXPECT_EQ(gfrmMarkers().TakePendingMenu(), -1);
  window->LastMenu()->close();
  // The main menu's "Set Mark 2" pops the Mark 2 menu from the hidden window as well.
  QMenu* first = window->LastMenu();
  w.MainMenuCommands().MenuClick("mnuMarkers", 1);
  QTRY_VERIFY(window->LastMenu() != first);
  EXPECT_EQ(window->LastMenu()->actions().first()->text().toStdString(), "On Mouse Click\tCtrl+F2");
  window->LastMenu()->close();
}

// The markers window opened from the main window's "MarkerOptions" toolbar entry.
MarkersWindow* OpenMarkerOptions(MainForm& w) {
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "MarkerOptions");
  auto* window = static_cast<MarkersWindow*>(w.findChild<QWidget*>("frmMarkers"));
  EXPECT_TRUE(window && window->isVisible());
  return window;
}

void PlaceMarker(qsb::Quorvex& view, qsb::qviWhichMarker which, float x, float y) {
  qsb::qviSides side = qsb::qviSides::qvBoth;
  view.SetMarker(which, x, y, side, true);
}

// Closed by "&OK", "&Cancel" or its frame, the window loads again when it is shown next: it binds
// the main view afresh, shows its present markers, and a typed position moves them again.
TEST_F(MarkersWindowQtTest, MarkerOptionsReopenedAfterAnyCloseBindsTheViewAgain) {
  MainForm w;
  w.show();
  qsb::Quorvex& view = w.Quorvex1().View();
  enum class Close { OK, Cancel, Frame };
  for (const Close how : {Close::OK, Close::Cancel, Close::Frame}) {
    SCOPED_TRACE(static_cast<int>(how));
    MarkersWindow* window = OpenMarkerOptions(w);
    ASSERT_NE(window, nullptr);
    if (how == Close::OK) QTest::mouseClick(window->OKButton(), Qt::LeftButton);
    if (how == Close::Cancel) QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
    if (how == Close::Frame) window->close();
    ASSERT_FALSE(window->isVisible());
    PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 3, 4);  // moved while the window is closed
    window = OpenMarkerOptions(w);
    EXPECT_EQ(window->XBox(0)->text().toStdString(), "3");
    EXPECT_EQ(window->YBox(0)->text().toStdString(), "4");
    window->XBox(0)->setText("1.5");
    QTest::keyClick(window->XBox(0), Qt::Key_Return);
    float x = 0, y = 0;
    ASSERT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker1, &x, &y));
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 4);
    window->close();
  }
}

// The nudge step is 0 until the markers window first loads: a Ctrl+Alt arrow in the main view
// before that moves Mark 1 by 0.002 of the view's width, whatever "MarkerNudge" holds; showing
// the window reads the setting.
TEST_F(MarkersWindowQtTest, TheNudgeStepIsReadWhenTheMarkersWindowFirstLoads) {
  settings->SaveSetting("Quorvex", "Settings", "MarkerNudge", "0.5");
  MainForm w;
  w.show();
  QuorvexWidget& main = w.Quorvex1();
  qsb::Quorvex& view = main.View();
  PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 1, 1);
  main.setFocus();
  QTest::keyClick(&main, Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
  float x = 0, y = 0;
  ASSERT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker1, &x, &y));
  ASSERT_GT(std::fabs(view.ViewScaleWidth()), 0.0f);
  EXPECT_NEAR(std::fabs(x - 1), 0.002f * std::fabs(view.ViewScaleWidth()), 1e-4);
  EXPECT_NE(x, 1.5f);
  MarkersWindow* window = OpenMarkerOptions(w);
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(ViewHelpers().gMarkerNudge, 0.5f);
  window->close();
}

// Keys typed into the window's boxes reach the window's own handling first: Ctrl+Left (which a
// box would take to move its caret by a word) and Page Up go to the bound view; Alt+Backspace
// clears both markers without refreshing the window, which keeps showing the old positions.
TEST_F(MarkersWindowQtTest, KeysInTheMarkersBoxesGoToTheBoundViewFirst) {
  MainForm w;
  w.resize(1000, 800);
  w.show();
  qsb::Quorvex& view = w.Quorvex1().View();
  PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 1, 1);
  PlaceMarker(view, qsb::qviWhichMarker::qvMarker2, 2, 2);
  MarkersWindow* window = OpenMarkerOptions(w);
  ASSERT_NE(window, nullptr);
  QLineEdit* box = window->XBox(0);
  box->setText("1");
  box->setCursorPosition(1);
  const float left = view.ViewScaleLeft(), width = view.ViewScaleWidth();
  QTest::keyClick(box, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_NE(view.ViewScaleLeft(), left) << "Ctrl+Left pans the view";
  EXPECT_EQ(box->cursorPosition(), 1) << "the box never had the key";
  QTest::keyClick(box, Qt::Key_PageUp);
  EXPECT_NE(view.ViewScaleWidth(), width) << "Page Up zooms the view";

  QTest::keyClick(box, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_FALSE(view.Marker(qsb::qviWhichMarker::qvMarker1, nullptr, nullptr));
  EXPECT_FALSE(view.Marker(qsb::qviWhichMarker::qvMarker2, nullptr, nullptr));
  EXPECT_EQ(window->XBox(1)->text().toStdString(), "2") << "the open window is not refreshed";
  EXPECT_EQ(box->text().toStdString(), "1") << "the box's own undo never ran";
  window->close();
}

// The rotation shows the main program's own direction routine: Mark 1 a hair below Mark 2 (no X
// part) points up, 90 degrees; Mark 1 on Mark 2 points down, 270.
TEST_F(MarkersWindowQtTest, TheRotationOfMarkersAlmostOnOnePoint) {
  MainForm w;
  w.show();
  qsb::Quorvex& view = w.Quorvex1().View();
  struct Case {
    float y1;
    const char* rotation;
  };
  for (const Case c : {Case{0.99995f, "90"}, Case{1.0f, "270"}}) {
    SCOPED_TRACE(c.rotation);
    PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 0, 0);
    PlaceMarker(view, qsb::qviWhichMarker::qvMarker2, 1, 1);
    PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 1, c.y1);
    MarkersWindow* window = OpenMarkerOptions(w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RotationBox()->text().toStdString(), c.rotation);
    window->close();
  }
}

// The "Set Mark 1" menu: the nudge items spelled with their padding, and a separator between
// "Nudge" and "Set To CB Corner".
TEST_F(MarkersWindowQtTest, TheSetMark1MenuSeparatesNudgeFromTheCornersAndPadsTheNudgeKeys) {
  MainForm w;
  w.show();
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "SetMark1");
  auto* window = static_cast<MarkersWindow*>(w.findChild<QWidget*>("frmMarkers"));
  ASSERT_NE(window, nullptr);
  QTRY_VERIFY(window->LastMenu() != nullptr);
  const QList<QAction*> items = window->LastMenu()->actions();
  int nudge = -1;
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->text() == "Nudge") nudge = i;
  ASSERT_GE(nudge, 0);
  ASSERT_LT(nudge + 2, items.size());
  EXPECT_TRUE(items[nudge + 1]->isSeparator());
  EXPECT_EQ(items[nudge + 2]->text().toStdString(), "Set To CB Corner");
  std::vector<std::string> captions;
  for (QAction* a : items[nudge]->menu()->actions()) captions.push_back(a->text().toStdString());
  const std::vector<std::string> expected = {"Left" + std::string(28, ' ') + "Ctl+Alt+Left",
                                             "Right" + std::string(26, ' ') + "Ctl+Alt+Right",
                                             "Up" + std::string(30, ' ') + "Ctl+Alt+Up",
                                             "Down" + std::string(25, ' ') + "Ctl+Alt+Down",
                                             "",
                                             "Expand Bombsight" + std::string(7, ' ') + "Ctl+Alt+PageUp",
                                             "Contract Bombsight" + std::string(5, ' ') + "Ctl+Alt+PageDown",
                                             ""};
  ASSERT_GE(captions.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(captions[i], expected[i]) << i;
  window->LastMenu()->close();
}

// With the markers window open: a cancelled prompt of "Move Mark 1" ends without refreshing it
// (it keeps the old position); "Move Mark 2" by Ctrl+F8 in the main view with Mark 2 not set is
// refused with a message and the window refreshes.
TEST_F(MarkersWindowQtTest, MarkerCommandsRefreshTheOpenWindowExceptAfterACancelledPrompt) {
  MainForm w;
  w.show();
  QuorvexWidget& main = w.Quorvex1();
  qsb::Quorvex& view = main.View();
  PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 1, 1);
  MarkersWindow* window = OpenMarkerOptions(w);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->XBox(0)->text().toStdString(), "1");
  // Off the location boxes first: leaving one applies what it shows.
  window->OKButton()->setFocus();
  QApplication::processEvents();
  PlaceMarker(view, qsb::qviWhichMarker::qvMarker1, 3, 1);  // not shown yet
  gfrmMarkers().RunMarkerMenu(&view, 1);
  QTRY_VERIFY(window->LastMenu() != nullptr);
  QAction* move = nullptr;
  for (QAction* a : window->LastMenu()->actions())
    if (a->text().startsWith("Move Mark 1")) move = a;
  ASSERT_NE(move, nullptr);
  messages->QueueCancel();
  move->trigger();
  EXPECT_EQ(window->XBox(0)->text().toStdString(), "1") << "a cancelled prompt refreshes nothing";
  window->LastMenu()->close();

  main.setFocus();
  QTest::keyClick(&main, Qt::Key_F8, Qt::ControlModifier);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Mark 2 Not Set");
  EXPECT_EQ(window->XBox(0)->text().toStdString(), "3") << "the refused move refreshes the window";
  window->close();
}

// A marker placed on a view that is not the magnifier's source does not reach the magnifier; one
// placed on the source does. Mark 2 set by a release in the magnifier goes to the main view, and
// one set by a release in another view to the magnifier.
TEST_F(MarkersWindowQtTest, MagnifierTakesMarkersOfItsSourceAndMark2OfReleases) {
  MainForm w;
  w.show();
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  InstallFormQueries();
  qsb::Quorvex& main = w.Quorvex1().View();
  qsb::Quorvex& mag = window->ViewWidget().View();
  auto other = qsb::Quorvex::Create();
  window->Form().SetSource(other.get());
  window->ShowAtPlace();
  ASSERT_TRUE(w.Views().Followers().Visible("frmMagGlass"));
  gsSetMarker(main, 1, 4, 5, 0);  // the main view is not the source
  EXPECT_FALSE(mag.Marker(qsb::qviWhichMarker::qvMarker1, nullptr, nullptr));
  gsSetMarker(*other, 1, 2, 3, 0);
  float x = 0, y = 0;
  ASSERT_TRUE(mag.Marker(qsb::qviWhichMarker::qvMarker1, &x, &y));
  EXPECT_FLOAT_EQ(x, 2);
  gsSetMarker(main, 2, 6, 7, 0);  // placed, not by a release
  EXPECT_FALSE(mag.Marker(qsb::qviWhichMarker::qvMarker2, nullptr, nullptr));

  // Mark 2 by a Ctrl release on the main view shows in the magnifier too.
  w.Views().gMouseUpSnap = 0;
  w.Views().QuorvexMouseUp(main, 1, 2, 8, 9, 0);
  ASSERT_TRUE(mag.Marker(qsb::qviWhichMarker::qvMarker2, &x, &y));
  EXPECT_FLOAT_EQ(x, 8);
  EXPECT_FLOAT_EQ(y, 9);
  window->close();
}

TEST_F(MarkersWindowQtTest, EditSnapOpensTheSnapWindowAndItsSwitchReachesTheViews) {
  MainForm w;
  w.show();
  InstallFormQueries();  // the board views ask whether the window shows
  w.MainMenuCommands().tbToolBar_ButtonMenuClick(kViewPortToolbar1, "Markers", "EditSnap");
  auto* window = static_cast<MouseSnapWindow*>(w.findChild<QWidget*>("frmMouseSnap"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  ASSERT_TRUE(window->EnabledBox()->isChecked());
  window->EnabledBox()->click();
  EXPECT_FALSE(w.Views().gSnapOn);
  EXPECT_EQ(w.Quorvex1().View().MouseClickSnap(), 0);
  // The main window's own switch refreshes the open window.
  w.Views().gSnapOn = true;
  w.Views().SetSnap(true);
  EXPECT_TRUE(window->EnabledBox()->isChecked());
  EXPECT_EQ(w.Quorvex1().View().MouseClickSnap(), w.Views().gMouseDownSnapSetting);
}

// The "Tree" tab of the current-item page's frame (0 Part, 1 Net) chosen; its tree view, when shown.
QWidget* ShowCurrentPageTree(MainForm& w, int frame, int tree) {
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  if (!page) return nullptr;
  QTabBar* strip = page->TabStrip(frame);
  for (int at = 0; at < strip->count(); ++at)
    if (strip->tabData(at).toString() == "Tree") strip->setCurrentIndex(at);
  QWidget* view = page->TreeView(tree);
  return view && view->isVisible() ? view : nullptr;
}

TEST_F(MarkersWindowQtTest, FindNetGivesTheFocusBackToTheCurrentNetTree) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (const char* name : {"GND", "VCC"}) board->Nets()->Add(name);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  QWidget* tree = ShowCurrentPageTree(w, 1, trees::kCurrentNets);
  ASSERT_NE(tree, nullptr);
  w.MainMenuCommands().MenuClick("mnuLookUp", 0);
  auto* window = static_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->List()->count(), 2);
  QTest::keyClick(window->SearchBox(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(w.focusWidget(), tree);
}

TEST_F(MarkersWindowQtTest, FindPartOpensTheSearchWindowOnTheCurrentBoard) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (const char* name : {"R5", "C10", "C1"}) board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.MainMenuCommands().MenuClick("mnuLookUp", 2);
  auto* window = static_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Search For Part");
  ASSERT_EQ(window->List()->count(), 3);
  // The current part's tree of the current-item page gets the focus back when the window closes.
  QWidget* tree = ShowCurrentPageTree(w, 0, trees::kCurrentParts);
  ASSERT_NE(tree, nullptr);
  QTest::keyClicks(window->SearchBox(), "c1");
  EXPECT_EQ(window->List()->currentRow(), 1);
  QTest::keyClick(window->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(board->Parts()->Current(), board->Parts()->LookUp("C10"));
  EXPECT_FALSE(window->isVisible());  // closes after the find by default
  EXPECT_EQ(w.focusWidget(), tree);   // and gives the focus back
}

// A right click in the search box selects the first name the typed text begins and finds it.
TEST_F(MarkersWindowQtTest, RightClickInTheSearchBoxFindsTheFirstMatch) {
  EventDevices devices;
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (const char* name : {"C10", "R5", "R50"}) board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.MainMenuCommands().MenuClick("mnuLookUp", 2);
  auto* window = static_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
  ASSERT_NE(window, nullptr);
  window->SearchBox()->setText("r5");  // typed without a key release
  Press(*window->SearchBox(), QPoint(5, 5), Qt::RightButton);
  Release(*window->SearchBox(), QPoint(5, 5), Qt::RightButton);
  EXPECT_EQ(window->List()->currentRow(), 1);
  EXPECT_EQ(board->Parts()->Current(), board->Parts()->LookUp("R5"));
  EXPECT_TRUE(window->isVisible());  // a right click never closes the window
}

// With "Stay Open" an Enter finds on its press and again on its release.
TEST_F(MarkersWindowQtTest, StayOpenEnterFindsOnPressAndOnRelease) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (const char* name : {"R5", "C10", "C1"}) board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.MainMenuCommands().MenuClick("mnuLookUp", 2);
  auto* window = static_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
  ASSERT_NE(window, nullptr);
  QAction* stay = nullptr;
  for (QAction* action : window->findChildren<QAction*>())
    if (action->text() == "Stay Open") stay = action;
  ASSERT_NE(stay, nullptr);
  stay->trigger();
  QTest::keyClicks(window->SearchBox(), "c1");
  QTest::keyPress(window->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(board->Parts()->Current(), board->Parts()->LookUp("C10"));
  board->Parts()->SetCurrent(board->Parts()->LookUp("R5"));  // made current elsewhere meanwhile
  QTest::keyRelease(window->SearchBox(), Qt::Key_Return);
  EXPECT_EQ(board->Parts()->Current(), board->Parts()->LookUp("C10"));
  EXPECT_TRUE(window->isVisible());
}

// The search window opens again where it was when it closed.
TEST_F(MarkersWindowQtTest, SearchWindowReopensWhereItClosed) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.MainMenuCommands().MenuClick("mnuLookUp", 0);
  auto* window = static_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
  ASSERT_NE(window, nullptr);
  window->move(321, 234);
  window->close();
  window->move(10, 10);  // wherever the platform would put it
  w.MainMenuCommands().MenuClick("mnuLookUp", 2);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(321, 234));
}

TEST_F(MarkersWindowQtTest, GerberLayersOpensTheGerberLoadWindowOnTheCurrentBoard) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTConductor, "Top");
  board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTConductor, "Bottom");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  // The board's pop-up: Load > Layers > Gerber Layers.
  messages->QueuePopup({"Load", "Layers", "Gerber Layers"});
  RunEditCircuitBoardMenu(board.get());
  auto* window = static_cast<GerberWindow*>(w.findChild<QWidget*>("frmGerber"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Gerber Load");
  ASSERT_EQ(window->Grid()->rowCount(), 2);
  EXPECT_EQ(window->Grid()->item(1, 1)->text(), "Bottom");
  EXPECT_EQ(window->Grid()->item(1, 0)->text(), "Existing Layer");
  window->MenuItem("Add All Outer Layers")->trigger();
  ASSERT_EQ(window->Grid()->rowCount(), 8);
  EXPECT_EQ(window->Grid()->item(7, 3)->text(), "Solder Mask");
  // A typed name reaches the row; Type is not typed into.
  window->Grid()->item(2, 1)->setText("Silk");
  EXPECT_EQ(window->Form().rows[2].Name, "Silk");
  EXPECT_FALSE(window->Grid()->item(2, 3)->flags() & Qt::ItemIsEditable);
  // File > Open on the current row and "Load Current": the loaded row becomes the selection.
  if (quorvex::test::HaveSharedData("gerber/kicad9-video/gerber")) {
    window->Grid()->setCurrentCell(2, 0);
    messages->QueueText(quorvex::test::SharedDataDir() + "/gerber/kicad9-video/gerber/video-F_Silkscreen.gto");
    window->MenuItem("Open")->trigger();
    EXPECT_TRUE(window->Grid()->item(2, 0)->text().endsWith("video-F_Silkscreen.gto"));
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text() == "Load Current") b->click();
    ASSERT_EQ(window->Grid()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(window->Grid()->selectionModel()->selectedRows().front().row(), 2);
    EXPECT_GT(board->Layers()->Count(), 2);
  }
  // Mask mode: four rows, the outer-layers item hidden; Done closes and unbinds.
  MenuForm().Click("mnuLoadCBLayers(1)");
  ASSERT_EQ(window->Grid()->rowCount(), 4);
  EXPECT_FALSE(window->MenuItem("Add All Outer Layers")->isVisible());
  window->close();
  EXPECT_EQ(gfrmGerber().rows.size(), 1u);
}

// The Gerber Load window opened from the board's pop-up on a board of two layers.
template <class Messages>
GerberWindow* OpenGerberLayers(QWidget& main, Messages& messages, std::shared_ptr<qsb::CircuitBoard>& board) {
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  board = product->CircuitBoards().Add("B");
  board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTConductor, "Top");
  board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTConductor, "Bottom");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  messages.QueuePopup({"Load", "Layers", "Gerber Layers"});
  RunEditCircuitBoardMenu(board.get());
  return static_cast<GerberWindow*>(main.findChild<QWidget*>("frmGerber"));
}

// The pop-up menu open now; null when none is.
QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
void ClosePopup() {
  if (QMenu* menu = OpenPopup()) menu->close();
}

// Surface, Type, Units and Packing are never typed into: an edit that starts there (a double
// click, F2) pops the column's menu instead; in mask mode Surface and Type pop nothing.
TEST_F(MarkersWindowQtTest, GerberGridEditOfAMenuColumnPopsThatColumnsMenu) {
  EventDevices devices;
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->Grid();
  QWidget& port = *grid->viewport();
  struct Case {
    int column;
    const char* menu;  // the title of the menu that pops; "" none
    bool mask;
  };
  const std::vector<Case> cases = {{2, "Surface", false}, {3, "Type", false},    {5, "Units", false},
                                   {6, "Packing", false}, {2, "", true},         {3, "", true},
                                   {5, "Units", true},    {6, "Packing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + (c.mask ? " mask" : ""));
    if (c.mask && !window->Form().maskMode) MenuForm().Click("mnuLoadCBLayers(1)");
    grid->setCurrentCell(1, c.column);
    DoubleClick(port, grid->visualRect(grid->model()->index(1, c.column)).center());
    QMenu* menu = OpenPopup();
    EXPECT_EQ(menu ? menu->title().toStdString() : std::string(), c.menu);
    const auto* editor = grid->viewport()->findChild<QLineEdit*>();
    EXPECT_FALSE(editor && editor->isVisible()) << "no cell editor";
    ClosePopup();
    // The edit key too.
    Key(*grid, Qt::Key_F2);
    menu = OpenPopup();
    EXPECT_EQ(menu ? menu->title().toStdString() : std::string(), c.menu);
    ClosePopup();
  }
  window->close();
}

// A right press pops the Surface or Type menu only on the row that was current before it; on
// another row it makes that row current and pops nothing; Units and Packing never pop on it.
TEST_F(MarkersWindowQtTest, GerberGridRightPressPopsOnlyOnTheCurrentRow) {
  EventDevices devices;
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->Grid();
  QWidget& port = *grid->viewport();
  auto cell = [&](int row, int column) { return grid->visualRect(grid->model()->index(row, column)).center(); };
  auto rightPress = [&](int row, int column) {
    Press(port, cell(row, column), Qt::RightButton);
    Release(port, cell(row, column), Qt::RightButton);
    QMenu* menu = OpenPopup();
    const std::string title = menu ? menu->title().toStdString() : std::string();
    ClosePopup();
    return title;
  };
  grid->setCurrentCell(0, 0);
  EXPECT_EQ(rightPress(1, 2), "") << "row 1 was not the current row";
  EXPECT_EQ(window->Form().currentRow, 1);
  EXPECT_EQ(rightPress(1, 2), "Surface");
  EXPECT_EQ(rightPress(1, 3), "Type");
  EXPECT_EQ(rightPress(1, 5), "");
  EXPECT_EQ(rightPress(1, 6), "");
  // The Surface menu then sets the row the press made current.
  grid->setCurrentCell(0, 0);
  rightPress(1, 2);
  window->MenuItem("Bottom")->trigger();
  EXPECT_EQ(window->Form().rows[1].Surface, "Bottom");
  window->close();
}

// "&Add Layer" while a name is being typed: the edit ends first and the typed name stays.
TEST_F(MarkersWindowQtTest, GerberAddLayerEndsACellEditKeepingTheText) {
  EventDevices devices;
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->Grid();
  grid->setCurrentCell(0, 1);
  grid->editItem(grid->item(0, 1));
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("Typed");
  window->MenuItem("Top Conductor")->trigger();
  EXPECT_EQ(window->Form().rows[0].Name, "Typed");
  EXPECT_EQ(grid->item(0, 1)->text(), "Typed");
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->currentRow(), 2);
  window->close();
}

// File > Save of a loaded layer: a file written in full; a write that fails (the target is a
// folder) is told to the user with the error, and the folder is left as it was.
TEST_F(MarkersWindowQtTest, GerberLoadFileSaveTellsAFailedWrite) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  messages->QueuePopup({"Load", "Layers", "Gerber Layers"});
  RunEditCircuitBoardMenu(board.get());
  auto* window = static_cast<GerberWindow*>(w.findChild<QWidget*>("frmGerber"));
  ASSERT_NE(window, nullptr);
  const std::string pads =
      WriteFile("pads.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.05*%\nD10*\nX010000Y010000D03*\nM02*\n");
  window->Grid()->setCurrentCell(0, 0);
  messages->QueueText(pads);
  window->MenuItem("Open")->trigger();
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == "Load Current") b->click();
  auto loaded = board->Layers()->Item(std::string_view(window->Form().rows[0].Key));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->PadCount(), 1);

  const std::string saved = (dir / "saved.gbr").string();
  messages->QueueText(saved);
  window->MenuItem("Save")->trigger();
  EXPECT_NE(ReadFile(saved).find("X010000Y010000D03*"), std::string::npos);
  messages->ClearShown();

  const std::string folder = (dir / "folder.gbr").string();
  WriteFile("folder.gbr/kept.txt", "kept");
  messages->QueueText(folder);
  window->MenuItem("Save")->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "Save Layer " + loaded->Name() + " As Gerber File");
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::MsgBox);
  EXPECT_NE(messages->Last().text.find("writing " + folder + ": the file there before is unchanged."),
            std::string::npos)
      << messages->Last().text;
  EXPECT_EQ(ReadFile(folder + "/kept.txt"), "kept");
  window->close();
}

// A button of the window by its caption.
void ClickButton(QWidget& window, const char* caption) {
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->text() == caption) b->click();
}

std::vector<int> SelectedGridRows(QTableWidget& grid) {
  std::vector<int> rows;
  for (const QModelIndex& index : grid.selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

const char* const kGerberPads = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.05*%\nD10*\nX010000Y010000D03*\nM02*\n";

// The progress display lets the user's clicks through while a file loads: Clear, the Add and
// column menus, File > Open, another Load All and a close then do nothing, and the run binds its
// row and loads its file as if none had been clicked.
TEST_F(MarkersWindowQtTest, GerberCommandsClickedDuringALoadChangeNothing) {
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  const std::string pads = WriteFile("pads.gbr", kGerberPads);
  window->MenuItem("Graphic")->trigger();  // row 2, a new graphic layer
  messages->QueueText(pads);
  window->MenuItem("Open")->trigger();
  ASSERT_EQ(window->Form().rows.size(), 3u);
  ASSERT_EQ(window->Form().rows[2].Path, pads);
  const int layersBefore = board->Layers()->Count();
  messages->ClearShown();

  bool ran = false, loadingThen = false, openAfterClose = false;
  size_t shownThen = 0;
  QTimer::singleShot(0, window, [&] {
    ran = true;
    loadingThen = window->Form().Loading();
    ClickButton(*window, "Clear");
    window->MenuItem("Add All Outer Layers")->trigger();
    window->MenuItem("Top Conductor")->trigger();
    window->MenuItem("Open")->trigger();
    window->MenuItem("Bottom")->trigger();
    window->MenuItem("Save")->trigger();
    ClickButton(*window, "Load All");
    window->close();  // still refused: the nested Load All left the run marked as running
    openAfterClose = window->isVisible();
    shownThen = messages->Shown().size();
  });
  ClickButton(*window, "Load Current");
  ASSERT_TRUE(ran) << "the click went through during the load";
  EXPECT_TRUE(loadingThen);
  EXPECT_TRUE(openAfterClose);
  EXPECT_EQ(shownThen, 0u) << "no prompt or question during the run";
  EXPECT_FALSE(window->Form().Loading());

  const auto& rows = window->Form().rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(window->Grid()->rowCount(), 3);
  EXPECT_EQ(rows[0].Path, "Existing Layer");
  EXPECT_EQ(rows[2].Path, pads);
  EXPECT_EQ(rows[2].Surface, "Top");
  auto loaded = board->Layers()->Item(std::string_view(rows[2].Key));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->PadCount(), 1);
  EXPECT_EQ(board->Layers()->Count(), layersBefore + 1);
  EXPECT_EQ(SelectedGridRows(*window->Grid()), std::vector<int>{2});
  // The close asked during that run is not left over to stop the next one.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);  // overwrite the layer loaded before
  ClickButton(*window, "Load Current");
  EXPECT_EQ(window->Form().loadedRows, std::vector<int32_t>{2});
  window->close();
  EXPECT_FALSE(window->isVisible());
}

// The column menus and File > Open refresh the grid keeping its place: two selected rows stay
// selected and the current row stays current; a Move then turns the layers of both rows.
TEST_F(MarkersWindowQtTest, GerberColumnMenusKeepTheSelectionAMoveActsOn) {
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  QTableWidget* grid = window->Grid();
  std::vector<std::shared_ptr<qsb::Layer>> layers;
  for (int r = 0; r < 2; ++r) {
    auto layer = board->Layers()->Item(std::string_view(window->Form().rows[r].Key));
    ASSERT_TRUE(layer);
    layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 1, 2, 0.1f, 0.1f, 0, 0, 0, qsb::qviAccessType::qvATAccessible);
    layers.push_back(layer);
  }
  grid->setCurrentCell(1, 2);
  grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(SelectedGridRows(*grid), (std::vector<int>{0, 1}));
  for (const char* item : {"Milli-Meters", "Absolute", "Conductor", "Bottom"}) {
    SCOPED_TRACE(item);
    window->MenuItem(item)->trigger();
    EXPECT_EQ(SelectedGridRows(*grid), (std::vector<int>{0, 1}));
    EXPECT_EQ(grid->currentRow(), 1);
  }
  EXPECT_EQ(window->Form().rows[1].Surface, "Bottom");
  EXPECT_EQ(grid->item(1, 5)->text(), "mm");
  // File > Open on the current row.
  messages->QueueText(WriteFile("pads.gbr", kGerberPads));
  window->MenuItem("Open")->trigger();
  EXPECT_TRUE(grid->item(1, 0)->text().endsWith("pads.gbr"));
  EXPECT_EQ(SelectedGridRows(*grid), (std::vector<int>{0, 1}));
  EXPECT_EQ(grid->currentRow(), 1);
  // A quarter turn clockwise about the origin: (1, 2) becomes (2, -1) on both layers.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuItem("Rotate CW")->trigger();
  for (const auto& layer : layers) {
    SCOPED_TRACE(layer->Name());
    EXPECT_NEAR(layer->PadX(1), 2, 1e-5);
    EXPECT_NEAR(layer->PadY(1), -1, 1e-5);
  }
  window->close();
}

// "From Mark 1 to Mark 2" reads the markers of the board view that last took the focus: with
// none, "Markers not set!" under "Move Layers" and nothing moves.
TEST_F(MarkersWindowQtTest, GerberMoveFromMark1ToMark2ReadsTheActiveView) {
  MainForm w;
  w.show();
  std::shared_ptr<qsb::CircuitBoard> board;
  GerberWindow* window = OpenGerberLayers(w, *messages, board);
  ASSERT_NE(window, nullptr);
  MainViews* views = gfMainViews();
  ASSERT_NE(views, nullptr);
  auto layer = board->Layers()->Item(std::string_view(window->Form().rows[0].Key));
  ASSERT_TRUE(layer);
  layer->AddPad(qsb::qviShapesTypes::qvSTCircle, 1, 2, 0.1f, 0.1f, 0, 0, 0, qsb::qviAccessType::qvATAccessible);
  qsb::qviSides side = qsb::qviSides::qvTop;
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 2, side, true);
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker2, 4, 6, side, true);
  views->gFocusView = nullptr;
  window->Grid()->setCurrentCell(0, 0);
  messages->ClearShown();
  window->MenuItem("From Mark 1 to Mark 2")->trigger();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Markers not set!");
  EXPECT_EQ(messages->Last().title, "Move Layers");
  EXPECT_NEAR(layer->PadX(1), 1, 1e-5);
  // The main view takes the focus: its markers move the layer by (3, 4).
  views->Quorvex_GotFocus(0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window->MenuItem("From Mark 1 to Mark 2")->trigger();
  EXPECT_EQ(messages->Last().text, "Move the Selected Layers from Mark1 to Mark2?");
  EXPECT_EQ(messages->Last().title, "Edit Probes");
  EXPECT_NEAR(layer->PadX(1), 4, 1e-5);
  EXPECT_NEAR(layer->PadY(1), 6, 1e-5);
  window->close();
}

TEST_F(MarkersWindowQtTest, ProbesDxfFileOpensTheDxfWindowOnTheCurrentBoard) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  auto set = board->Fixtures()->Add("MFK|");
  board->Fixtures()->SetCurrent(set);
  set->TPAdd(1, "T1", 1.25f, 2, qsb::qviSides::qvBottom, 0.03f);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  MenuForm().Click("mnuPrintCB(0)");
  auto* window = static_cast<DXFPrintWindow*>(w.findChild<QWidget*>("frmDXFPrint"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(window->SideOption(0)->isChecked());
  EXPECT_FALSE(window->MirrorOption(0)->isEnabled());
  EXPECT_EQ(window->Preview()->toPlainText().indexOf("CIRCLE"), -1);  // no probe on top
  window->SideOption(1)->click();
  EXPECT_TRUE(window->MirrorOption(0)->isEnabled());
  EXPECT_GE(window->Preview()->toPlainText().indexOf("CIRCLE"), 0);
  // "Print" over a name that cannot be written (a folder): the path and the error number.
  const std::string folder = (dir / "probes.dxf").string();
  WriteFile("probes.dxf/kept.txt", "kept");
  messages->QueueText(folder);
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == "Print") b->click();
  const std::string prefix = "Error printing file: " + folder + ", ";
  const std::string text = messages->Last().text;
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  const std::string number = text.substr(prefix.size());
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << "the error number: " << text;
  EXPECT_EQ(ReadFile(folder + "/kept.txt"), "kept");
  EXPECT_TRUE(window->isVisible());
  // Opened again after a probe was added: the options stay, and the preview (the text "Print"
  // saves) is the board's as it is now.
  const int before = window->Preview()->toPlainText().count("CIRCLE");
  set->TPAdd(2, "T2", 3.0f, 4, qsb::qviSides::qvBottom, 0.03f);
  window->close();
  MenuForm().Click("mnuPrintCB(0)");
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(window->SideOption(1)->isChecked());
  EXPECT_GT(window->Preview()->toPlainText().count("CIRCLE"), before);
}

TEST_F(MarkersWindowQtTest, AltDragInTheMainViewOpensTheMagnifierOnThatArea) {
  settings->SaveSetting("Quorvex", "Settings", "frmMagGlass", "3000|1500|6000|4500");  // last closed there
  EventDevices devices;
  MainForm w;
  w.resize(1000, 800);
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  board->psSetExtents(0, 0, 20, 15);
  product->pfUpdateProductExtents();
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  QuorvexWidget& main = w.Quorvex1();
  main.View().FitObjectInView(qsb::ViewObject(&CurrentSession().System()), 100);
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->isVisible());

  const QPoint from(main.width() / 3, main.height() / 3), to(main.width() / 2, main.height() / 2);
  Press(main, from, Qt::LeftButton, Qt::AltModifier);
  Move(main, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), Qt::LeftButton, Qt::AltModifier);
  Move(main, to, Qt::LeftButton, Qt::AltModifier);
  Release(main, to, Qt::LeftButton, Qt::AltModifier);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->Form().Source(), &main.View());
  EXPECT_EQ(window->geometry(), QRect(200, 100, 400, 300));
  // The magnifier shows the dragged area: its centre is the rectangle's centre on the source.
  const qsb::Quorvex::LinkRect& r = main.View().LinkedRect();
  EXPECT_TRUE(r.X2 > r.X1 && r.Y2 > r.Y1);
  qsb::Quorvex& mag = window->ViewWidget().View();
  EXPECT_NEAR(mag.ViewScaleLeft() + mag.ViewScaleWidth() / 2, (r.X1 + r.X2) / 2, 0.05f);
  // Markers: Mark 1 placed on the source shows in the magnifier; Mark 2 placed by a Ctrl release
  // in the magnifier shows on the main view.
  InstallFormQueries();
  w.Views().fsvSetMarker(main.View(), 1, 0, 0, 4, 5);
  float mx = 0, my = 0;
  ASSERT_TRUE(mag.Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
  EXPECT_FLOAT_EQ(mx, 4);
  // A marker command on the source reaches the magnifier too.
  qsb::qviSides side = qsb::qviSides::qvBoth;
  main.View().SetMarker(qsb::qviWhichMarker::qvMarker2, 8, 5, side, true);
  gfrmMarkers().RunMarkerSetMenu(&main.View(), 3, 1, 0);  // Mark 1 to the midpoint
  ASSERT_TRUE(mag.Marker(qsb::qviWhichMarker::qvMarker1, &mx, &my));
  EXPECT_FLOAT_EQ(mx, 6);
  w.Views().gMouseUpSnap = 0;  // the release snaps to nothing
  w.Views().QuorvexMouseUp(mag, 1, 2, 6, 7, 0);
  ASSERT_TRUE(main.View().Marker(qsb::qviWhichMarker::qvMarker2, &mx, &my));
  EXPECT_FLOAT_EQ(my, 7);
  // The "View" menu's Bottom turns the magnifier over; its checks and the Side button follow.
  for (QAction* a : window->ViewMenu()->actions())
    if (a->text() == "Bottom") a->trigger();
  EXPECT_EQ(mag.Side(), qsb::qviSides::qvBottom);
  EXPECT_TRUE(window->SideButton()->isChecked());
  window->setGeometry(300, 150, 400, 300);
  window->close();
  // The rectangle is wiped and the view is left a source; the magnifier forgets it.
  EXPECT_EQ(main.View().LinkedView(), qsb::qviLinkedView::qvLVSource);
  EXPECT_FALSE(main.View().LinkedRect().Drawn);
  EXPECT_EQ(window->Form().Source(), nullptr);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "frmMagGlass", ""), "4500|2250|6000|4500");
  // The main window closing with the magnifier open on its view takes the magnifier first.
  window->Form().SetSource(&main.View());
  window->ShowAtPlace();
}

// What a click in the magnifier finds is the main window's clicked object, and the end of the
// click runs as on the main view: a part clicked in the magnifier becomes the current part.
// Never placed before, the magnifier opens at its own default place on the screen, wherever the
// main window stands.
TEST_F(MarkersWindowQtTest, AMagnifierNeverPlacedOpensAtItsDefaultPlace) {
  EventDevices devices;
  MainForm w;
  w.setGeometry(300, 200, 600, 500);
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  board->psSetExtents(0, 0, 20, 15);
  product->pfUpdateProductExtents();
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  QuorvexWidget& main = w.Quorvex1();
  main.View().FitObjectInView(qsb::ViewObject(&CurrentSession().System()), 100);
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  const QPoint from(main.width() / 3, main.height() / 3), to(main.width() / 2, main.height() / 2);
  Press(main, from, Qt::LeftButton, Qt::AltModifier);
  Move(main, to, Qt::LeftButton, Qt::AltModifier);
  Release(main, to, Qt::LeftButton, Qt::AltModifier);
  ASSERT_TRUE(window->isVisible());
  const FormRect place = gfWidgetFormRect(*window);
  EXPECT_NEAR(place.left, 200, 15);
  EXPECT_NEAR(place.top, 200, 15);
  EXPECT_NEAR(place.width, 4800, 15);
  EXPECT_NEAR(place.height, 3900, 15);
  window->close();
}

// The magnifier's "Disk" button asks for the bitmap file under its own title.
TEST_F(MarkersWindowQtTest, MagnifierDiskButtonAsksForTheImageFile) {
  MainForm w;
  w.show();
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  QAction* disk = nullptr;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == "Disk") disk = a;
  ASSERT_NE(disk, nullptr);
  messages->QueueCancel();
  disk->trigger();
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().kind, platform::PromptKind::OpenFile);
  EXPECT_EQ(messages->Last().title, "Save Image To Disk");
  // The View menu's zoom items pad their key names with spaces.
  std::vector<std::string> captions;
  for (QAction* a : window->ViewMenu()->actions()) captions.push_back(a->text().toStdString());
  ASSERT_GE(captions.size(), 4u);
  EXPECT_EQ(captions[2], "Zoom In" + std::string(29, ' ') + "PageUp");
  EXPECT_EQ(captions[3], "Zoom Out" + std::string(27, ' ') + "PageDown");
}

TEST_F(MarkersWindowQtTest, MagnifierClicksReachTheMainWindow) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  auto part = board->Parts()->Add("R7", qsb::qviSides::qvTop, 2, 2, 1, 1);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());  // the board's program objects
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.Quorvex1().View().SetCurrentCircuitBoard(board);
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  qsb::QuorvexEvents& e = window->ViewWidget().View().Events();
  e.MouseDownLoc(3, 4);
  EXPECT_FLOAT_EQ(w.Views().gMouseDownLocX, 3);
  EXPECT_FLOAT_EQ(w.Views().gMouseDownLocY, 4);
  e.ClickedOnPart(part.get());
  e.ClickedOnTestPoint(5);
  EXPECT_EQ(w.Views().Clicked().gClickedPart, part.get());
  EXPECT_EQ(w.Views().Clicked().gClickedTestPoint, 5);
  w.Views().gClickPending = true;
  e.ClickedOnDone(1, 0, 2, 2, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(w.Views().Clicked().gClickedPart, nullptr);  // the click was used up
  EXPECT_EQ(board->Parts()->Current(), part);
  // A drag started in the magnifier is an object drag of the main window.
  w.Views().gClickPending = true;
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_TRUE(w.Views().gObjectDragging);
  EXPECT_FALSE(w.Views().gClickPending);
  w.Views().gObjectDragging = false;
  // A right click on no object is the main window's right click (its test point menu choices are
  // reset first) and ends in the shown magnifier's View menu.
  InstallFormQueries();  // the views ask whether the magnifier shows
  window->ShowAtPlace();
  QApplication::processEvents();
  Program().window.designViewMode = 0;
  ASSERT_TRUE(w.Views().Followers().Visible("frmMagGlass"));
  w.Views().gMouseDownX = 9;
  w.Views().gMouseDownY = 9;
  MenuChoices().gResizeChoice = 3;
  w.Views().gClickPending = true;
  e.ClickedOnCircuitBoard(board.get());
  e.ClickedOnDone(2, 0, 9, 9, qsb::qviSnapTo::qvSnapToNone);
  EXPECT_EQ(MenuChoices().gResizeChoice, 0);
  EXPECT_TRUE(window->ViewMenu()->isVisible());
  window->ViewMenu()->close();
  EXPECT_EQ(w.Views().Clicked().gClickedCircuitBoard, nullptr);  // the click was used up
}

// A press in the magnifier starts a click of the main window: after an object drag there, the next
// click on a part in the magnifier still makes it current, and the release ends the drag.
TEST_F(MarkersWindowQtTest, MagnifierClickAfterADragThereStillActs) {
  MainForm w;
  w.show();
  auto product = CurrentSession().System().Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  auto first = board->Parts()->Add("R1", qsb::qviSides::qvTop, 2, 2, 1, 1);
  auto second = board->Parts()->Add("R2", qsb::qviSides::qvTop, 5, 5, 1, 1);
  auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  w.Quorvex1().View().SetCurrentCircuitBoard(board);
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  window->Form().SetSource(&w.Quorvex1().View());
  qsb::Quorvex& mag = window->ViewWidget().View();
  qsb::QuorvexEvents& e = mag.Events();
  const auto none = qsb::qviSnapTo::qvSnapToNone;
  // A part dragged in the magnifier.
  e.MouseDown(1, 0, 2, 2, none);
  EXPECT_EQ(w.Views().gMouseDownView, &mag);  // the view last pressed
  e.ClickedOnPart(first.get());
  e.ObjectStartDrag(qsb::DragObject{});
  EXPECT_TRUE(w.Views().gObjectDragging);
  e.MouseUp(1, 0, 3, 3, none);
  EXPECT_FALSE(w.Views().gObjectDragging);
  e.ClickedOnDone(1, 0, 3, 3, none);
  // Then a plain click on the other part there.
  e.MouseDown(1, 0, 5, 5, none);
  EXPECT_TRUE(w.Views().gClickPending);
  EXPECT_EQ(w.Views().Clicked().gClickedPart, nullptr);  // nothing of the last press kept
  e.ClickedOnPart(second.get());
  e.MouseUp(1, 0, 5, 5, none);
  e.ClickedOnDone(1, 0, 5, 5, none);
  EXPECT_EQ(board->Parts()->Current(), second);
}

// Keys pressed in the magnifier go through the main window's key handling with the magnifier's
// view: Ctrl+F1 starts placing Mark 1 by mouse there.
TEST_F(MarkersWindowQtTest, MagnifierKeysReachTheMainWindowsShortcuts) {
  MainForm w;
  w.show();
  auto* window = static_cast<MagGlassWindow*>(w.findChild<QWidget*>("frmMagGlass"));
  ASSERT_NE(window, nullptr);
  window->show();
  QWidget& magView = window->ViewWidget();
  magView.setFocus();
  ASSERT_EQ(w.Views().gCursorMode, 0);
  QTest::keyClick(&magView, Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(w.Views().gCursorMode, 10);
  EXPECT_EQ(window->ViewWidget().View().MousePointer(), qsb::qviMousePointers::qvMPCross);
  window->close();
}

}  // namespace
}  // namespace qx::test
