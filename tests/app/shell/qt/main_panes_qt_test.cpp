// The main window's panes on Qt's offscreen platform: a splitter dragged with the mouse, the
// tab strips clicked, a drag that loses its release.
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "app/shell/main_layout.h"
#include "app/base/program_settings.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MainPanesTest = ShellTest;

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(MainPanesTest, DraggedSplitterMovesThePanesOnRelease) {
  SaveTarnwickSetting("MainFormSize", "0|0|9000|6300");
  SaveTarnwickSetting("QXImgSplitLeft", "2400");
  SaveTarnwickSetting("QXImgSplitRight", "6900");
  MainForm w;
  w.show();
  MainPanes& panes = w.Panes();
  QWidget* bar = panes.Widget(Ctl::imgSplitter0);
  QWidget* drag = panes.Widget(Ctl::picSplitter0);
  QWidget* explorer = panes.Widget(Ctl::picProject0);
  const int before = explorer->width();
  const int64_t passes = panes.Layout().layoutPasses;
  Send(bar, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
  Send(bar, QEvent::MouseMove, {31, 5}, Qt::LeftButton);
  EXPECT_TRUE(drag->isVisible());
  EXPECT_EQ(drag->x(), bar->x() + 31);
  EXPECT_EQ(explorer->width(), before);
  EXPECT_EQ(panes.Layout().layoutPasses, passes);
  Send(bar, QEvent::MouseButtonRelease, {31, 5}, Qt::NoButton);
  EXPECT_FALSE(drag->isVisible());
  EXPECT_EQ(panes.Layout().layoutPasses, passes + 1);
  EXPECT_NEAR(explorer->width(), before + 31, 1);
  EXPECT_NEAR(w.SplitterLeft(0), 2400 + 31 * 15, 15);
}

TEST_F(MainPanesTest, MoveWithoutTheButtonEndsTheDrag) {
  MainForm w;
  w.show();
  MainPanes& panes = w.Panes();
  QWidget* bar = panes.Widget(Ctl::imgSplitter1);
  const double left = w.SplitterLeft(1);
  Send(bar, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
  EXPECT_TRUE(panes.Layout().mbSplitterMoving);
  Send(bar, QEvent::MouseMove, {-40, 5}, Qt::NoButton);
  EXPECT_FALSE(panes.Layout().mbSplitterMoving);
  EXPECT_FALSE(panes.Widget(Ctl::picSplitter1)->isVisible());
  EXPECT_EQ(w.SplitterLeft(1), left);
}

TEST_F(MainPanesTest, TabStripsSwitchTheExplorerContentOnClicks) {
  MainForm w;
  w.show();
  MainPanes& panes = w.Panes();
  EXPECT_TRUE(panes.Widget(Ctl::tvProject0)->isVisible());  // the load shows the fixture view
  QTabBar* upper = panes.TabStrip(0);
  ASSERT_EQ(upper->count(), 5);
  EXPECT_EQ(upper->tabData(1).toString(), "CBDef");
  // By code: the content stays.
  upper->setCurrentIndex(3);
  EXPECT_TRUE(panes.Widget(Ctl::tvProject0)->isVisible());
  // A click on "Notes".
  Send(upper, QEvent::MouseButtonPress, upper->tabRect(3).center(), Qt::LeftButton);
  Send(upper, QEvent::MouseButtonRelease, upper->tabRect(3).center(), Qt::NoButton);
  EXPECT_FALSE(panes.Widget(Ctl::tvProject0)->isVisible());
  EXPECT_TRUE(panes.Widget(Ctl::rtbNotes)->isVisible());
  EXPECT_EQ(upper->currentIndex(), 3);
}

}  // namespace
}  // namespace qx::test
