// The main window's panes on Qt's offscreen platform: a splitter dragged with the mouse, the
// tab strips clicked, a drag that loses its release.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>

#include <string>

#include "app/shell/main_layout.h"
#include "app/base/program_settings.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/base/main_window_services.h"
#include "app/probes/probes_panel.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/qt/revision_page_widget.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "platform/core/reached_defaults.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MainPanesTest = ShellTest;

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
  SendMouse(bar, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, {31, 5}, Qt::LeftButton);
  EXPECT_TRUE(drag->isVisible());
  EXPECT_EQ(drag->x(), bar->x() + 31);
  EXPECT_EQ(explorer->width(), before);
  EXPECT_EQ(panes.Layout().layoutPasses, passes);
  SendMouse(bar, QEvent::MouseButtonRelease, {31, 5}, Qt::NoButton);
  EXPECT_FALSE(drag->isVisible());
  EXPECT_EQ(panes.Layout().layoutPasses, passes + 1);
  EXPECT_NEAR(explorer->width(), before + 31, 1);
  EXPECT_NEAR(w.SplitterLeft(0), 2400 + 31 * 15, 15);
}

// The probe panel's splitter bar (2) on the "Edit Macro" page and the revision page's bar (3)
// dragged by the user: each release holds the bar between its limits (500 to 7500 twips, 2000 to
// 6000) and lays its panel out again with the bar there.
TEST_F(MainPanesTest, PanelSplittersHoldTheirLimitsAndLayTheirPanelsOut) {
  MainForm w;
  w.resize(1600, 1000);
  w.show();
  MainPanes& panes = w.Panes();
  ProbesPanelWidget* probes = OpenProbesPanel(w);
  ASSERT_NE(probes, nullptr);
  probes->SelectTab("Macro");
  QApplication::processEvents();
  // Where the window's load puts the two bars.
  EXPECT_EQ(panes.Layout().C(Ctl::imgSplitter2).Left, 3700);
  EXPECT_EQ(probes->Panel().layout.imgSplitter.Left, 3700);
  EXPECT_EQ(panes.Layout().C(Ctl::imgSplitter3).Left, 5200);
  QWidget* bar = panes.Widget(Ctl::imgSplitter2);
  ASSERT_EQ(bar->parentWidget(), probes);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->height(), probes->height());
  struct Drag {
    int by;         // pixels
    double left;    // the bar's place after the release, twips
  };
  for (const Drag& d : {Drag{-1000, 500}, Drag{20, 800}, Drag{1000, 7500}}) {
    const int x = bar->x();
    SendMouse(bar, QEvent::MouseButtonPress, {0, 5}, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, {d.by, 5}, Qt::LeftButton);
    EXPECT_TRUE(panes.Widget(Ctl::picSplitter2)->isVisible());
    SendMouse(bar, QEvent::MouseButtonRelease, {d.by, 5}, Qt::NoButton);
    EXPECT_FALSE(panes.Widget(Ctl::picSplitter2)->isVisible());
    EXPECT_EQ(panes.Layout().C(Ctl::imgSplitter2).Left, d.left) << d.by << " from " << x;
    EXPECT_EQ(probes->Panel().layout.imgSplitter.Left, d.left);
    EXPECT_EQ(bar->x(), MainPanes::Px(d.left));
    EXPECT_TRUE(bar->isVisible());
  }
  // The macro library page does not stretch the bar: it is not there to drag.
  probes->SelectTab("Run");
  QApplication::processEvents();
  EXPECT_FALSE(bar->isVisible());

  ClickDesignHeader(w, kDesignRevisions);
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isVisible());
  auto* splitter = page->findChild<QSplitter*>("imgSplitter(3)");
  ASSERT_NE(splitter, nullptr);
  ASSERT_GT(splitter->width(), 500);
  for (const Drag& d : {Drag{1000, 6000}, Drag{-1000, 2000}}) {
    QWidget* handle = splitter->handle(1);
    SendMouse(handle, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
    SendMouse(handle, QEvent::MouseMove, {1 + d.by, 5}, Qt::LeftButton);
    SendMouse(handle, QEvent::MouseButtonRelease, {1 + d.by, 5}, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(panes.Layout().C(Ctl::imgSplitter3).Left, d.left) << d.by;
    // The report list ends a margin before the bar; the panel's layout has it there.
    EXPECT_NEAR(page->ListWidget()->width(), (d.left - 40) / 15, 1) << d.by;
    EXPECT_NEAR(page->Manager().Layout().list.Width, d.left - 40, 15) << d.by;
  }
}

// The window's services: the open section of the design centre, the hourglass pointer; the
// focus colour the load reads (a light blue without a setting).
TEST_F(MainPanesTest, ServicesGiveTheOpenDesignPanelAndTheWaitPointer) {
  {
    MainForm first;
    EXPECT_EQ(first.Views().gFocusColor, 16767406);
  }
  SaveTarnwickSetting("QuorvexFocusColor", "255");
  MainForm w;
  EXPECT_EQ(w.Views().gFocusColor, 255);
  w.resize(1200, 800);
  w.show();
  platform::ClearReachedDefaults();
  for (int32_t section : {kDesignProbes, kDesignRevisions}) {
    ClickDesignHeader(w, section);
    EXPECT_EQ(MainWindow().DesignPanel(), section);
  }
  MainWindow().SetWaitCursor(true);
  EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
  MainWindow().SetWaitCursor(false);
  EXPECT_NE(w.cursor().shape(), Qt::WaitCursor);
  for (const std::string& name : platform::ReachedDefaults()) {
    EXPECT_NE(name, "MainWindowServices::DesignPanel");
    EXPECT_NE(name, "MainWindowServices::SetWaitCursor");
    EXPECT_NE(name, "MainViewsCalls::SetMousePointer");
  }
}

TEST_F(MainPanesTest, MoveWithoutTheButtonEndsTheDrag) {
  MainForm w;
  w.show();
  MainPanes& panes = w.Panes();
  QWidget* bar = panes.Widget(Ctl::imgSplitter1);
  const double left = w.SplitterLeft(1);
  SendMouse(bar, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
  EXPECT_TRUE(panes.Layout().mbSplitterMoving);
  SendMouse(bar, QEvent::MouseMove, {-40, 5}, Qt::NoButton);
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
  SendMouse(upper, QEvent::MouseButtonPress, upper->tabRect(3).center(), Qt::LeftButton);
  SendMouse(upper, QEvent::MouseButtonRelease, upper->tabRect(3).center(), Qt::NoButton);
  EXPECT_FALSE(panes.Widget(Ctl::tvProject0)->isVisible());
  EXPECT_TRUE(panes.Widget(Ctl::rtbNotes)->isVisible());
  EXPECT_EQ(upper->currentIndex(), 3);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Every call the layout makes of its window reaches the shown window's panes, none a do-nothing
// default of the layout's host.
TEST_F(MainPanesTest, EveryLayoutCallReachesTheWindowsPanes) {
  MainForm w;
  w.resize(1200, 800);
  w.show();
  MainLayoutHost& host = w.Panes();
  platform::ClearReachedDefaults();
  host.SetOuterWidth(MainPanes::Twips(1300));
  host.SetTesterResourceButtons(false);
  (void)host.CompletionTester();
  host.RedrawThumbNail1();
  host.FitThumbNail2();
  host.RedrawViewPorts();
  host.SizeDesignCenter(0, 3000);
  host.SetHideViews(false);
  host.SetDragAutoRedraw(true);
  host.SetBoardViewsHidden(false);
  host.SetThumbNailsHidden(false);
  host.SetBoardViewsAutoRedraw(true);
  host.FocusMainView();
  host.SaveMainFormLayout();
  host.ResizeProbesView();
  host.ResizeRevisionView();
  host.SizeCurrent();
  (void)host.TabClientArea(0, TwipRect{0, 0, 3000, 2000});
  host.BringToFront(Ctl::picProject0);
  host.RefreshSettingsList();
  (void)host.UnselectDrawingElements();
  host.SetSideViewNone();
  host.SetViewMenusVisible();
  host.SetMousePopUpView();
  host.Placed();
  FormMetrics form;
  form.innerWidth = form.innerHeight = 0;
  host.UpdateFormMetrics(form);
  std::string reached;
  for (const std::string& name : platform::ReachedDefaults())
    if (name.rfind("MainLayoutHost::", 0) == 0) reached += name + " ";
  EXPECT_EQ(reached, "");
  EXPECT_GT(form.innerWidth, 0);  // the window's size read into the metrics
  EXPECT_GT(form.innerHeight, 0);
}


// The placement panel is shorter than its "Edit Macro" rule page: the page scrolls, and its fields
// keep the height they need instead of being squashed to a few pixels.
TEST_F(MainPanesTest, TheEditMacroPageScrollsRatherThanSquashingItsFields) {
  MainForm w;
  w.resize(1600, 1000);
  w.show();
  ProbesPanelWidget* probes = OpenProbesPanel(w);
  ASSERT_NE(probes, nullptr);
  probes->SelectTab("Macro");
  QApplication::processEvents();
  for (const char* name : {"txtWidth(0)", "txtWidth(1)", "txtMaxDrillDiam", "txtWidth(2)", "txtUnmask"}) {
    auto* field = probes->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    EXPECT_GE(field->height(), field->minimumSizeHint().height()) << name;
  }
  auto* scroll = probes->findChild<QScrollArea*>(QStringLiteral("picBoxScroll(2)"));
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(scroll->isVisible());
  if (scroll->widget()->minimumSizeHint().height() > scroll->viewport()->height()) {
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "what does not fit is reached by scrolling";
  }
}


// The open section's header dragged up moves the splitter above the design centre, as the bar
// itself does: the panel grows and stays open. A click on the header still closes it.
TEST_F(MainPanesTest, DraggingTheOpenSectionsHeaderMakesThePanelTallerAndKeepsItOpen) {
  MainForm w;
  w.resize(1600, 1000);
  w.show();
  ProbesPanelWidget* probes = OpenProbesPanel(w);
  ASSERT_NE(probes, nullptr);
  QApplication::processEvents();
  QWidget* header = w.Panes().DesignCentre()->findChild<QWidget*>(QStringLiteral("lblDesign(1)"));
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(probes->isVisible());
  const int before = probes->height();
  SendMouse(header, QEvent::MouseButtonPress, {50, 5}, Qt::LeftButton);
  SendMouse(header, QEvent::MouseMove, {50, -60}, Qt::LeftButton);
  SendMouse(header, QEvent::MouseMove, {50, -195}, Qt::LeftButton);
  SendMouse(header, QEvent::MouseButtonRelease, {50, -195}, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_TRUE(probes->isVisible()) << "a drag is no click: the panel stays open";
  EXPECT_NEAR(probes->height(), before + 200, 15);
  ClickHeader(header);
  QApplication::processEvents();
  EXPECT_FALSE(probes->isVisible());
}

}  // namespace
}  // namespace qx::test
