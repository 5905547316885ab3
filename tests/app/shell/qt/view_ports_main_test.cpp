// The main window's view ports as the shown window has them (offscreen): a tool window tiled over
// the lower part of the window lies under the view ports, raising the horizontal splitter when
// too little is left below it; the revision page's start brings the Net frame's tab strip of the
// current-item page to the front; the restore labels of closed side panels title view port 0; a
// project command lists the revisions again and lays the frames out for the new model; "Fit All"
// fits the second view only while the views are not locked.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "app/views/qt/markers_window.h"
#include "app/views/qt/form_queries_qt.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/views/quorvex_markers.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/tool_windows.h"
#include "app/views/current_page_layout.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/view_port_area.h"
#include "app/base/captions.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/qt/main_command_bars.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using ViewPortsMainTest = ShownMainWindowTest;

// A left click on a label, as the user gives it.
// The window's rectangle in pixels of the panes' area.
QRect InPanes(const QWidget& tiled, const QWidget& panes) {
  const QRect frame = tiled.geometry();
  return QRect(panes.mapFromGlobal(frame.topLeft()), frame.size());
}

TEST_F(ViewPortsMainTest, ATiledToolWindowLiesUnderTheViewPorts) {
  // Inside the offscreen screen, so that keeping the window on the screen moves nothing.
  window->move(0, 0);
  window->resize(780, 580);
  QApplication::processEvents();
  MainPanes& panes = window->Panes();
  MainLayout& layout = panes.Layout();
  const double inner = MainPanes::Twips(panes.height());
  ASSERT_GT(inner, 4000);
  struct Case {
    const char* name;
    double splitterTop;  // before the tiling
    double expectedTop;  // after it
  };
  // A lower pane already 2000 twips or more high is kept; a smaller one is raised to 2000.
  const Case cases[] = {{"room below", inner - 3000, inner - 3000}, {"too little below", inner - 500, inner - 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.C(Ctl::imgHSplitter).Top = c.splitterTop;
    Program().window.gTiledFormName.clear();
    FormRequest request{"frmPanels", FormPlacement::Tile};
    window->CommandHost().OpenForm(request);
    QApplication::processEvents();
    QWidget* tiled = window->findChild<QWidget*>("frmPanels");
    ASSERT_NE(tiled, nullptr);
    EXPECT_TRUE(tiled->isVisible());
    EXPECT_EQ(Program().window.gTiledFormName, "frmPanels");
    // The splitter shows at its place and the view ports end above it.
    EXPECT_TRUE(layout.C(Ctl::imgHSplitter).Visible);
    EXPECT_NEAR(layout.C(Ctl::imgHSplitter).Top, c.expectedTop, 1);
    const MainWindowValues& v = Program().window;
    EXPECT_NEAR(v.gsngViewPortHeight, c.expectedTop - layout.form.toolbarHeight - 40, 1);
    const QWidget* box = panes.Widget(Ctl::picQuorvex0);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->height(), MainPanes::Px(v.gsngViewPortHeight), 1);
    // The window: the view ports' width, from their bottom (plus the gap) over the lower pane.
    const QRect r = InPanes(*tiled, panes);
    EXPECT_NEAR(r.left(), MainPanes::Px(v.gsngViewPortLeft), 1);
    EXPECT_NEAR(r.width(), MainPanes::Px(v.gsngViewPortWidth), 1);
    EXPECT_NEAR(r.top(), MainPanes::Px(v.gsngViewPortTop + v.gsngViewPortHeight + 300), 1);
    // The lower pane's height, or the window's least height where that is more.
    const int lower = MainPanes::Px(inner - c.expectedTop - layout.form.toolbarHeight - 40);
    EXPECT_NEAR(r.height(), std::max(lower, tiled->minimumSizeHint().height()), 1);
    EXPECT_GT(r.top(), box->geometry().bottom());
    tiled->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ViewPortsMainTest, TheRevisionPagesStartBringsTheNetTabStripToTheFront) {
  auto* page = dynamic_cast<CurrentItemWidget*>(window->findChild<QWidget*>("picCurrent"));
  ASSERT_NE(page, nullptr);
  const PageControl* strip = page->Layout().Find("tabCurrent(1)");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->z, 0);
  // The strip is above the frame's grids, which were made after it (drawn later).
  auto* tabs = page->findChild<QTabBar*>("tabCurrent(1)");
  ASSERT_NE(tabs, nullptr);
  const QList<QWidget*> siblings = tabs->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  const qsizetype at = siblings.indexOf(tabs);
  int grids = 0;
  for (qsizetype i = 0; i < siblings.size(); ++i)
    if (siblings[i]->objectName().startsWith("dbgNet(")) {
      ++grids;
      EXPECT_LT(i, at) << siblings[i]->objectName().toStdString();
    }
  EXPECT_GE(grids, 4);
  // The other frames' strips stay where they were.
  EXPECT_EQ(page->Layout().Find("tabCurrent(0)") ? page->Layout().Find("tabCurrent(0)")->z : 0, 0);
}

// Closing the Project Explorer shows its restore label at the left of view port 0's header, the
// toolbar after it; closing the Current panel shows its label at the right end, the status bar
// ending before it. Shown again, the panels take their labels away and the header closes up.
TEST_F(ViewPortsMainTest, RestoreLabelsTitleViewPortZerosHeader) {
  // Wide enough for view port 0's toolbar, boxes, titles and a status bar.
  window->move(0, 0);
  window->resize(2800, 900);
  QApplication::processEvents();
  ViewPortArea* area = window->ViewPortAt(0);
  DesignCentreWidget* centre = window->Panes().DesignCentre();
  ASSERT_NE(area, nullptr);
  ASSERT_NE(centre, nullptr);
  QLabel* left = centre->Label(0);
  QLabel* right = centre->Label(kDesignLabelCount - 1);
  QToolBar* toolbar = area->ToolBar();
  ASSERT_NE(toolbar, nullptr);
  QStatusBar& status = area->StatusBar();
  const int margin = MainPanes::Px(20);
  ASSERT_FALSE(left->isVisible());
  ASSERT_FALSE(right->isVisible());
  const int plainToolbarLeft = toolbar->x();
  EXPECT_LE(plainToolbarLeft, margin + 1);

  struct Case {
    const char* name;
    std::vector<const char*> close;  // the View menu entries that close a panel
    bool leftShown, rightShown;
  };
  const Case cases[] = {
      {"explorer closed", {"mnuViewProjectExplorer(0)"}, true, false},
      {"current panel closed", {"mnuViewCurrent(0)"}, false, true},
      {"both closed", {"mnuViewProjectExplorer(0)", "mnuViewCurrent(0)"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* entry : c.close) {
      QAction* action = window->MainBars().EntryAction(entry);
      ASSERT_NE(action, nullptr);
      action->trigger();
    }
    QApplication::processEvents();
    ASSERT_EQ(left->isVisible(), c.leftShown);
    ASSERT_EQ(right->isVisible(), c.rightShown);
    const int usable = area->width() - 2 * margin;
    if (c.leftShown) {
      EXPECT_EQ(left->parentWidget(), area);
      EXPECT_NEAR(left->x(), margin, 1);
      EXPECT_GT(left->width(), 0);
      // The toolbar starts after the title and its gap.
      EXPECT_NEAR(toolbar->x(), left->x() + left->width() + MainPanes::Px(40), 2);
    } else {
      EXPECT_EQ(toolbar->x(), plainToolbarLeft);
    }
    EXPECT_GE(status.x(), toolbar->x() + toolbar->width());
    if (c.rightShown) {
      EXPECT_EQ(right->parentWidget(), area);
      EXPECT_GT(right->width(), 0);
      EXPECT_NEAR(right->x() + right->width(), usable, 1);
      // The status bar ends before the title.
      EXPECT_LE(status.x() + status.width(), right->x() + 1);
    }
    // Each title takes its width from the status bar, the right one 80 twips more.
    const int titles = (c.leftShown ? left->width() : 0) + (c.rightShown ? right->width() + MainPanes::Px(80) : 0);
    EXPECT_NEAR(status.x() + status.width(), toolbar->x() + margin + usable - titles, 3);
    for (QLabel* label : {left, right})
      if (label->isVisible()) ClickHeader(label);
    QApplication::processEvents();
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(toolbar->x(), plainToolbarLeft);
  }
}

TEST_F(ViewPortsMainTest, ViewPortToolbarSideGridAndFitButtonsGoThroughTheViewSwitches) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  MainViews& views = window->Views();
  views.SetCurrentCB(product, board, false);
  MainCommandBars& bars = window->MainBars();
  QApplication::processEvents();
  // The first view port's side button turns the view over; the ViewPort menu's side ticks and
  // the product's thumbnail follow.
  QAction* side = bars.ButtonAction(kViewPortToolbar1, "Side");
  QAction* topItem = bars.EntryAction("mnuViewPort(0)");
  QAction* bottomItem = bars.EntryAction("mnuViewPort(1)");
  ASSERT_NE(side, nullptr);
  ASSERT_NE(topItem, nullptr);
  ASSERT_NE(bottomItem, nullptr);
  struct SideCase {
    qsb::qviSides side;
    bool bottomTicked;
  };
  for (const SideCase& c : {SideCase{qsb::qviSides::qvBottom, true}, SideCase{qsb::qviSides::qvTop, false}}) {
    SCOPED_TRACE(c.bottomTicked ? "to the bottom" : "to the top");
    side->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->Quorvex1().View().Side(), c.side);
    EXPECT_EQ(bottomItem->isChecked(), c.bottomTicked);
    EXPECT_EQ(topItem->isChecked(), !c.bottomTicked);
    EXPECT_EQ(views.ThumbNail2().CurrentSide(), c.side);
  }
  // The main toolbar's grid button: a grid without a view takes the ruler; the View menu's
  // "View Grid" tick follows the grid.
  const std::shared_ptr<qsb::GridView>& grid = window->Quorvex1().View().Grid();
  ASSERT_TRUE(grid);
  grid->SetView(qsb::qviGridView::qvGVNone);
  grid->SetVisible(false);
  QAction* gridItem = bars.EntryAction("GridMenu");
  ASSERT_NE(gridItem, nullptr);
  bars.ButtonAction(kMainToolbar, "ShowGrid")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(grid->Visible());
  EXPECT_EQ(grid->View(), qsb::qviGridView::qvGVRuler);
  EXPECT_TRUE(gridItem->isChecked());
  bars.ButtonAction(kMainToolbar, "ShowGrid")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(grid->Visible());
  EXPECT_FALSE(gridItem->isChecked());
  // Fit all: the product's thumbnail fits the product and both thumbnails show again.
  views.ThumbNail1().SetHideView(true);
  views.ThumbNail2().SetHideView(true);
  bars.ButtonAction(kViewPortToolbar1, "FitAllInWindow")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(views.ThumbNail1().HideView());
  EXPECT_FALSE(views.ThumbNail2().HideView());
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  views.ThumbNail2().FitExtents(minX, minY, maxX, maxY);
  EXPECT_GT(maxX, minX);
}

TEST_F(ViewPortsMainTest, ClearMarkersFromTheMarkersButtonEmptiesTheMarkersWindow) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  MainViews& views = window->Views();
  views.SetCurrentCB(product, board, false);
  MainCommandBars& bars = window->MainBars();
  auto choose = [&](const char* key) {
    QAction* button = bars.ButtonAction(kViewPortToolbar1, "Markers");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QAction* item = nullptr;
    for (QAction* a : button->menu()->actions())
      if (a->objectName() == key) item = a;
    ASSERT_NE(item, nullptr) << key;
    ASSERT_TRUE(item->isEnabled()) << key;
    item->trigger();
    QApplication::processEvents();
  };
  InstallFormQueries();  // the board views ask whether the markers window shows
  choose("SetMark1");    // the marker menu on the first view (its pop-up dismissed)
  choose("MarkerOptions");
  MarkersWindow* markers = ShownWindow<MarkersWindow>();
  ASSERT_NE(markers, nullptr);
  views.fsvSetMarker(views.Quorvex1(), 1, 0, 0, 1.5f, 2.5f);
  QApplication::processEvents();
  ASSERT_FALSE(markers->XBox(0)->text().isEmpty());
  choose("ClearMarkers");
  float x = 0, y = 0;
  EXPECT_FALSE(views.Quorvex1().Marker(qsb::qviWhichMarker::qvMarker1, &x, &y));
  EXPECT_TRUE(markers->XBox(0)->text().isEmpty());
  EXPECT_TRUE(markers->YBox(0)->text().isEmpty());
}

// File > "New" after a model of two products: both revision lists name the new model's products
// alone, and the frames are laid out for one product (no revision box).
TEST_F(ViewPortsMainTest, AProjectCommandListsTheRevisionsAndLaysOutTheFrames) {
  window->move(0, 0);
  window->resize(1600, 900);
  QApplication::processEvents();
  MainViews& views = window->Views();
  CurrentSession().System().Products().Add("Rev B", "RVK|B");
  ASSERT_GT(CurrentSession().System().Products().Count(), 1);
  for (int i = 0; i < 2; ++i) {
    views.Port(i).cmbRevision.Clear();
    views.Port(i).cmbRevision.AddItem("Old Revision");
  }
  views.ResizeQuorvexPB(0);
  ASSERT_TRUE(views.Port(0).revisionVisible);
  ASSERT_TRUE(window->ViewPort1().Revision().isVisible());
  CurrentSession().SetProjectChanged(false);  // no save question
  QAction* newProject = window->MainBars().EntryAction("mnuFixture(0)");
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  std::vector<std::string> listed;
  for (const auto& product : CurrentSession().System().Products())
    if (product && gfIsRevisionOrFixtureProduct(*product)) listed.push_back(product->Name());
  ASSERT_EQ(CurrentSession().System().Products().Count(), 1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const platform::ComboBox& combo = views.Port(i).cmbRevision;
    std::vector<std::string> items;
    for (int32_t item = 0; item < combo.ListCount(); ++item) items.push_back(combo.List(item));
    EXPECT_EQ(items, listed);
    EXPECT_FALSE(views.Port(i).revisionVisible);
  }
  EXPECT_FALSE(window->ViewPort1().Revision().isVisible());
}

// The split-view switch and its way back place the panes at the splitters where they are: no
// layout pass, so no clamping of a splitter the pass would move.
TEST_F(ViewPortsMainTest, SplitViewPlacesThePanesWithoutTheLayoutPass) {
  window->move(0, 0);
  window->resize(1600, 900);
  QApplication::processEvents();
  MainLayout& layout = window->Panes().Layout();
  layout.C(Ctl::imgSplitter0).Left = 300;  // left of the pass's least 500
  const int64_t passes = layout.layoutPasses;
  MainViews& views = window->Views();
  views.SetSplitView(true);
  EXPECT_EQ(layout.layoutPasses, passes);
  EXPECT_DOUBLE_EQ(layout.C(Ctl::imgSplitter0).Left, 300);
  EXPECT_DOUBLE_EQ(Program().window.gsngViewPortLeft, 300 + layout.C(Ctl::imgSplitter0).Width);
  EXPECT_DOUBLE_EQ(layout.C(Ctl::picQuorvex1).Top,
                   layout.C(Ctl::picQuorvex0).Top + layout.C(Ctl::picQuorvex0).Height);
  EXPECT_TRUE(layout.C(Ctl::picQuorvex1).Visible);
  views.SetRevisionsSingleView(int32_t{0});
  EXPECT_EQ(layout.layoutPasses, passes);
  EXPECT_DOUBLE_EQ(layout.C(Ctl::imgSplitter0).Left, 300);
  EXPECT_FALSE(layout.C(Ctl::picQuorvex1).Visible);
}

// "Fit All In Window" of the first view port: with the views unlocked the second view fits the
// product on its own; locked, it only follows the first, which keeps its own fit.
TEST_F(ViewPortsMainTest, FitAllFitsTheSecondViewOnlyWhileTheViewsAreUnlocked) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->Parts()->Add("U1", qsb::qviSides::qvTop, 2.0f, 3.0f, 1.0f, 1.0f);
  board->psSetExtents(0, 0, 8, 2);
  MainViews& views = window->Views();
  views.SetCurrentCB(product, board, false);
  views.SetSplitView(true);
  QApplication::processEvents();
  ASSERT_TRUE(window->CommandHost().ViewVisible(2));
  // The second view of another shape than the first, so that the two fits differ.
  qsb::Quorvex& first = window->Quorvex1().View();
  qsb::Quorvex& second = window->Quorvex2().View();
  window->Quorvex2().resize(window->Quorvex1().width() / 3, window->Quorvex1().height());
  QApplication::processEvents();
  struct Rect {
    float left, top, width, height;
  };
  const auto scale = [](const qsb::Quorvex& v) {
    return Rect{v.ViewScaleLeft(), v.ViewScaleTop(), v.ViewScaleWidth(), v.ViewScaleHeight()};
  };
  const auto expectSame = [](const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.left, b.left, 1e-3f);
    EXPECT_NEAR(a.top, b.top, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
  };
  QAction* fitAll = window->MainBars().ButtonAction(kViewPortToolbar1, "FitAllInWindow");
  ASSERT_NE(fitAll, nullptr);
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    views.SetViewsLocked(locked);
    first.SetViewPortZoom(first.ViewPortZoom() * 2);
    second.SetViewPortZoom(second.ViewPortZoom() * 3);
    fitAll->trigger();
    QApplication::processEvents();
    const Rect afterFirst = scale(first), afterSecond = scale(second);
    // Each view's own fit, made again on the view the button acted on.
    qsb::Quorvex& own = locked ? first : second;
    own.FitObjectInView(qsb::ViewObject(product.get()), 80);
    QApplication::processEvents();
    expectSame(locked ? afterFirst : afterSecond, scale(own));
  }
  views.SetViewsLocked(true);
}

// Opening "View&Port": "Overlay Revisions" and "Overlay Probes" are there whenever the two views'
// first products differ, also when one of the views shows no product at all.
TEST_F(ViewPortsMainTest, OverlayEntriesFollowTheViewsFirstProducts) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  MainViews& views = window->Views();
  const std::string key1 = views.Quorvex1().Key(), key2 = views.Quorvex2().Key();
  // Only the one product, so that each view's first product is P or none.
  for (const auto& other : CurrentSession().System().Products())
    if (other && other != product)
      for (const std::string& key : {key1, key2}) other->InView()->SetVisible(key, false);
  QAction* viewPort = window->MainBars().EntryAction("ViewPort");
  QAction* revisions = window->MainBars().EntryAction("mnuSplitViewPort(2)");
  QAction* probes = window->MainBars().EntryAction("mnuSplitViewPort(3)");
  ASSERT_TRUE(viewPort && viewPort->menu() && revisions && probes);
  struct Case {
    bool inFirst, inSecond, enabled;
  };
  for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true},
                        Case{false, false, false}}) {
    SCOPED_TRACE(std::string(c.inFirst ? "first" : "-") + (c.inSecond ? " second" : " -"));
    product->InView()->SetVisible(key1, c.inFirst);
    product->InView()->SetVisible(key2, c.inSecond);
    Q_EMIT viewPort->menu()->aboutToShow();
    EXPECT_EQ(revisions->isEnabled(), c.enabled);
    EXPECT_EQ(probes->isEnabled(), c.enabled);
  }
}

}  // namespace
}  // namespace qx::test
