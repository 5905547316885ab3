// The second view port of the main window, offscreen: "Split View" from the menu shows
// Quorvex2 with its header strip, the focus colours of view port 0, and the "Lock" panel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/shell/main_commands.h"
#include "app/base/model_lookups.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/qt/quorvex_widget.h"
#include "app/views/qt/view_port_area.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/view_state.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/views/qt/widget_events.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using MainViewsQtTest = ShellTest;

void Click(QWidget* w, Qt::MouseButton button) {
  Press(*w, QPoint(2, 2), button);
  Release(*w, QPoint(2, 2), button);
}

TEST_F(MainViewsQtTest, SplitViewFromTheMenuShowsTheSecondViewPort) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_EQ(Program().mainWindow.get(), &w.Views());
  qsb::System& system = CurrentSession().System();
  auto r1 = system.Products().Add("Rev A", "RA|");
  r1->CircuitBoards().Add("A1")->psSetExtents(0, 0, 4, 3);
  auto r2 = system.Products().Add("Rev B", "RB|");
  r2->CircuitBoards().Add("B1")->psSetExtents(0, 0, 4, 3);
  CurrentSession().SetCurrentProduct(r1);
  CurrentSession().SetCurrentBoard(r1->CircuitBoards().Item(1));
  EXPECT_FALSE(w.ViewPort2().isVisibleTo(&w));

  QAction* split = w.MainBars().EntryAction("mnuSplitViewPort(0)");
  ASSERT_NE(split, nullptr);
  ASSERT_TRUE(split->isEnabled());
  split->trigger();
  QApplication::processEvents();

  ViewPortArea& area = w.ViewPort2();
  EXPECT_TRUE(area.isVisibleTo(&w));
  EXPECT_TRUE(w.Quorvex2().isVisibleTo(&w));
  EXPECT_GT(w.Quorvex2().height(), 0);
  // The header strip: toolbar 4, the three boxes and the status bar, above the view.
  ASSERT_NE(area.ToolBar(), nullptr);
  EXPECT_EQ(area.ToolBar()->parentWidget(), &area);
  EXPECT_TRUE(area.Board().isVisibleTo(&area));
  EXPECT_TRUE(area.Revision().isVisibleTo(&area));  // more than one product
  EXPECT_LE(area.StatusBar().geometry().bottom(), w.Quorvex2().geometry().top());
  EXPECT_EQ(area.Board().count(), 1);
  // The window starts with its own fixture product: view port 1 shows the model's second product.
  auto second = system.Products().Item(2);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->InView()->Visible("Quorvex2"));
  EXPECT_FALSE(system.Products().Item(1)->InView()->Visible("Quorvex2"));
  // View port 0 has the focus (the current product is in view port 0 only).
  CurrentSession().SetCurrentProduct(r1);
  w.Views().SetQuorvexFocus(0);
  EXPECT_EQ(w.Views().Port(0).backColor, kFocusBlue);
  EXPECT_EQ(w.Views().Port(1).backColor, kButtonFace);
  EXPECT_EQ(area.palette().color(QPalette::Window), platform::QtColorOf(kButtonFace));
  EXPECT_EQ(w.Panes().Widget(Ctl::picQuorvex0)->palette().color(QPalette::Window),
            platform::QtColorOf(kFocusBlue));
  // The disabled stand-in of the second view box is gone.
  EXPECT_EQ(w.Panes().Widget(Ctl::picQuorvex1), &area);

  // A click on the "Lock" panel unlocks.
  QWidget* lock = area.Panel("Lock");
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(static_cast<QLabel*>(lock)->text().toStdString(), "Locked");
  Click(lock, Qt::LeftButton);
  EXPECT_EQ(static_cast<QLabel*>(lock)->text().toStdString(), "Un-Locked");
  EXPECT_FALSE(w.Views().ViewsLocked());

  // "Single View" hides it again.
  w.MainBars().EntryAction("mnuSplitViewPort(1)")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(area.isVisibleTo(&w));
}

// A view port 0 status bar below its narrow width hides "Net" and "Part" and lets "Side" fill the
// room the bar has, also after a panel's text changes; wide again, "Side" has its fixed width.
TEST_F(MainViewsQtTest, ANarrowStatusBarLetsTheSidePanelFill) {
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  QApplication::processEvents();
  ViewPortArea& area = w.ViewPort1();
  QWidget* side = area.Panel("Side");
  QWidget* net = area.Panel("Net");
  ASSERT_NE(side, nullptr);
  ASSERT_NE(net, nullptr);
  // Wide enough for every panel.
  const int wide = area.width() + 2000;
  area.resize(wide, area.height());
  ASSERT_TRUE(net->isVisibleTo(&area)) << area.width() << " " << area.StatusBar().width();
  // Narrower step by step until the panels give way (a bar just under its narrow width).
  for (int width = wide; width > 0 && net->isVisibleTo(&area); width -= 5) area.resize(width, area.height());
  ASSERT_FALSE(net->isVisibleTo(&area));
  EXPECT_FALSE(area.Panel("Part")->isVisibleTo(&area));
  const QStatusBar& bar = area.StatusBar();
  for (const char* key : {"Side", "Part"}) {
    SCOPED_TRACE(key);
    w.Views().Port(0).sbViewPort.SetText(key, "Top");
    QApplication::processEvents();
    // The bar's room less its size grip and margins.
    EXPECT_GT(side->width(), bar.width() - 24) << "bar " << bar.width() << " side " << side->width();
  }
  area.resize(wide, area.height());
  QApplication::processEvents();
  EXPECT_TRUE(net->isVisibleTo(&area));
  EXPECT_EQ(side->width(), kViewPortPanelWidth);
}

// View port 0 is headed like view port 1: toolbar 3, the revision, board and version boxes and
// the status bar sit in its area above Quorvex1, the boxes list the model, and a board chosen in
// its board box becomes the current board.
TEST_F(MainViewsQtTest, ViewPortZeroHeadsTheMainViewWithItsBoxes) {
  EventDevices devices;
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  qsb::System& system = CurrentSession().System();
  auto r1 = system.Products().Add("Rev A", "RVK|A");
  r1->CircuitBoards().Add("A1")->psSetExtents(0, 0, 4, 3);
  r1->CircuitBoards().Add("A2")->psSetExtents(0, 0, 6, 5);
  auto r2 = system.Products().Add("Rev B", "RVK|B");
  r2->CircuitBoards().Add("B1")->psSetExtents(0, 0, 4, 3);
  CurrentSession().SetCurrentProduct(r1);
  CurrentSession().SetCurrentBoard(r1->CircuitBoards().Item(1));
  // The view set-up after a load shows the first product in view port 0 and fills its boxes.
  RevisionManager* manager = ActiveRevisionManager();
  ASSERT_NE(manager, nullptr);
  manager->InitRevisionsView(r1.get(), 0);
  QApplication::processEvents();

  ViewPortArea& area = w.ViewPort1();
  EXPECT_EQ(w.Panes().Widget(Ctl::picQuorvex0), &area);
  EXPECT_EQ(area.Index(), 0);
  EXPECT_EQ(&area.View(), &w.Quorvex1());
  // Toolbar 3 heads the area, not the window's own toolbar row.
  QToolBar* toolbar3 = w.findChild<QToolBar*>("tbToolBar3");
  ASSERT_NE(toolbar3, nullptr);
  EXPECT_EQ(area.ToolBar(), toolbar3);
  EXPECT_EQ(toolbar3->parentWidget(), &area);
  EXPECT_EQ(w.toolBarArea(toolbar3), Qt::NoToolBarArea);
  EXPECT_TRUE(toolbar3->isVisibleTo(&area));
  // The header strip lies above the view: the boxes and the status bar.
  EXPECT_TRUE(area.Board().isVisibleTo(&area));
  EXPECT_TRUE(area.Revision().isVisibleTo(&area));  // more than one product
  EXPECT_TRUE(area.StatusBar().isVisibleTo(&area));
  EXPECT_GT(w.Quorvex1().height(), 0);
  for (QWidget* header : std::initializer_list<QWidget*>{toolbar3, &area.Board(), &area.Revision(), &area.StatusBar()})
    EXPECT_LE(header->geometry().top(), w.Quorvex1().geometry().top()) << header->objectName().toStdString();
  EXPECT_LE(area.StatusBar().geometry().bottom(), w.Quorvex1().geometry().top());
  EXPECT_GE(area.Board().geometry().left(), toolbar3->geometry().right());
  // The boxes list the model: every product, and the boards of the product in view.
  std::vector<std::string> revisions;
  for (int i = 0; i < area.Revision().count(); ++i) revisions.push_back(area.Revision().itemText(i).toStdString());
  EXPECT_NE(std::find(revisions.begin(), revisions.end(), "Rev A"), revisions.end());
  EXPECT_NE(std::find(revisions.begin(), revisions.end(), "Rev B"), revisions.end());
  ASSERT_EQ(area.Board().count(), 2);
  EXPECT_EQ(area.Revision().currentText().toStdString(), "Rev A");
  // The status bar is the views' own: its panels show their texts.
  QWidget* side = area.Panel("Side");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(static_cast<QLabel*>(side)->text().toStdString(), "Top");
  EXPECT_EQ(area.Panel("Lock"), nullptr);  // view port 1's alone
  // The progress bar shows at the right end of the status bar, above the view.
  w.MainMenuCommands().Progress().ShowProgressBar("Working", true);
  QApplication::processEvents();
  QProgressBar* progress = w.MainBars().ProgressBar();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->parentWidget(), &area);
  EXPECT_TRUE(progress->isVisibleTo(&area));
  EXPECT_GT(progress->geometry().left(), area.StatusBar().geometry().left());
  EXPECT_LE(progress->geometry().right(), w.Quorvex1().geometry().right() + 1);
  EXPECT_LE(progress->geometry().top(), w.Quorvex1().geometry().top());
  w.MainMenuCommands().Progress().ShowProgressBar({}, false);
  EXPECT_FALSE(progress->isVisibleTo(&area));

  // Choosing the second board in the box makes it current.
  const int second = area.Board().currentIndex() == 0 ? 1 : 0;
  const std::shared_ptr<qsb::CircuitBoard> before = CurrentSession().CurrentBoard();
  area.Board().activated(second);  // the user picked the row
  QApplication::processEvents();
  ASSERT_TRUE(CurrentSession().CurrentBoard());
  EXPECT_NE(CurrentSession().CurrentBoard(), before);
  EXPECT_EQ(w.Quorvex1().View().CurrentCircuitBoard(), CurrentSession().CurrentBoard());
  EXPECT_EQ(area.Board().currentIndex(), second);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(MainViewsQtTest, CtrlDragBetweenTwoPadsOfTheVideoBoardSetsBothMarkers) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  qsb::Quorvex& view = w.Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_TRUE(board);
  view.FitObjectInView(board.get(), 80);
  w.Quorvex1().Refresh();
  std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  ASSERT_GT(top->PadCount(), 2);
  platform::QtRasterSurface& picture = w.Quorvex1().Picture();
  auto pixel = [&](int32_t pad) {
    return QPoint(static_cast<int>(view.PictureLeft() / 15 + picture.UserToPixelX(top->PadX(pad))),
                  static_cast<int>(view.PictureTop() / 15 + picture.UserToPixelY(top->PadY(pad))));
  };
  // Two pads a few pixels apart at least.
  int32_t second = 2;
  while (second < top->PadCount() && (pixel(second) - pixel(1)).manhattanLength() < 20) ++second;
  Press(w.Quorvex1(), pixel(1), Qt::LeftButton, Qt::ControlModifier);
  Move(w.Quorvex1(), pixel(second), Qt::LeftButton, Qt::ControlModifier);
  Release(w.Quorvex1(), pixel(second), Qt::LeftButton, Qt::ControlModifier);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker1, &x1, &y1));
  ASSERT_TRUE(view.Marker(qsb::qviWhichMarker::qvMarker2, &x2, &y2));
  EXPECT_NEAR(x1, top->PadX(1), 1e-3);
  EXPECT_NEAR(y1, top->PadY(1), 1e-3);
  EXPECT_NEAR(x2, top->PadX(second), 1e-3);
  EXPECT_NEAR(y2, top->PadY(second), 1e-3);
  EXPECT_EQ(view.MarkerPopUpText(qsb::qviWhichMarker::qvMarker1), "Snap To Pad");
  EXPECT_EQ(w.Views().gCursorMode, 0);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A mouse click on a pad of the video board makes the pad's net current and points arrow 1 at the
// pad; "Draw Magnifier" of the view menu starts its mode, which the next release ends.
TEST_F(MainViewsQtTest, ClickOnAPadOfTheVideoBoardMakesItsNetCurrent) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  EventDevices devices;
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  qsb::Quorvex& view = w.Quorvex1().View();
  auto board = view.CurrentCircuitBoard();
  ASSERT_TRUE(board);
  view.FitObjectInView(board.get(), 80);
  w.Quorvex1().Refresh();
  std::shared_ptr<qsb::Layer> top = gfGetTopLayer(board.get());
  ASSERT_TRUE(top);
  platform::QtRasterSurface& picture = w.Quorvex1().Picture();
  // A pad on a named net, away from the first one's net.
  int32_t pad = 1;
  while (pad < top->PadCount() && top->PadNetID(pad) <= 0) ++pad;
  ASSERT_GT(top->PadNetID(pad), 0);
  const QPoint at(static_cast<int>(view.PictureLeft() / 15 + picture.UserToPixelX(top->PadX(pad))),
                  static_cast<int>(view.PictureTop() / 15 + picture.UserToPixelY(top->PadY(pad))));
  Press(w.Quorvex1(), at, Qt::LeftButton);
  Release(w.Quorvex1(), at, Qt::LeftButton);
  QApplication::processEvents();
  auto net = board->Nets()->Current(qsb::qviWhichNet::qvNet1);
  ASSERT_TRUE(net);
  EXPECT_EQ(net->ID(), top->PadNetID(pad));

  QAction* magnifier = w.MainBars().EntryAction("mnuDrawMagnifier(0)");
  ASSERT_NE(magnifier, nullptr);
  ASSERT_TRUE(magnifier->isEnabled());
  magnifier->trigger();
  EXPECT_EQ(w.Views().gCursorMode, 52);
  EXPECT_EQ(static_cast<int>(view.MousePointer()), 10);
  // The main view is armed to draw the linked frame with the next drag.
  EXPECT_EQ(qsb::ViewsState().mouse.armedShape, static_cast<int32_t>(qsb::qviMouseDrawShapes::qvMDLinkedView));
  Press(w.Quorvex1(), at, Qt::LeftButton);
  Release(w.Quorvex1(), at + QPoint(30, 30), Qt::LeftButton);
  EXPECT_EQ(w.Views().gCursorMode, 0);
}

}  // namespace
}  // namespace qx::test
