// The DFT panel in the shown main window on the video board (offscreen): what its lists, grids,
// menus and runs ask of the main window reaches it. A checked ICT access pad category colours the
// pads by ICT access, Side > "Top Side Only" / "Bottom Side Only" turn the main board view, a row
// of the parts grid makes its part current, the spacing kind gives the focus back to the board
// view, a ticked boundary-scan row fills the scanned nets grid, and a run moves the progress bar
// on in steps of 5 before it counts the nets.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QApplication>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>
#include <QTableView>
#include <QTreeView>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/base/toolbar_indexes.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_toolbars.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/main_views.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class DftPanelHooksMainTest : public ShownMainWindowTest {
 protected:
  // The video board loaded and counted by the panel; false when the sample is missing.
  bool LoadVideo() {
    const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!std::filesystem::exists(path)) return false;
    EXPECT_TRUE(AddGenCADBoard(*window, path));
    dft = window->Panes().DftPanel();
    EXPECT_NE(dft, nullptr);
    if (!dft) return false;
    dft->Panel().psRunDFTAnalysis(CurrentSession().CurrentBoard(), true);
    dft->Apply();
    EXPECT_NE(dft->Panel().Analysis(), nullptr);
    return dft->Panel().Analysis() != nullptr;
  }
  // A row of a panel toolbar button's menu, chosen ("" the side button, which has no key).
  void ChooseMenuItem(const std::string& button, const std::string& item) {
    QToolButton* b = button.empty() ? dft->MenuButton(item) : dft->Button(-1, button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_NE(b->menu(), nullptr) << button;
    auto* action = b->menu()->findChild<QAction*>(QString::fromStdString(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  DftPanelWidget* dft = nullptr;
};

TEST_F(DftPanelHooksMainTest, AccessPadCategoryColoursThePadsAndSideMenuTurnsTheBoardView) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  // A checked category of the ICT access pads list: the pads coloured by ICT access, the main
  // toolbar's "PadColor" pressed.
  dft->Panel().TabClick("Pads");
  dft->Apply();
  platform::ListView& pads = dft->Panel().List(2);
  ASSERT_GT(pads.Count(), 0u);
  MainViews& views = window->Views();
  views.miPadColorView = 0;
  pads.UserClick(pads.At(0).key);
  EXPECT_EQ(views.miPadColorView, 1);
  const ToolbarButton* padColor = window->MainMenuCommands().ToolbarAt(kMainToolbar).Find("PadColor");
  ASSERT_NE(padColor, nullptr);
  EXPECT_NE(padColor->value, 0);

  // Side > "Bottom Side Only" and "Top Side Only" turn the main view; "Both Sides" leaves it.
  qsb::Quorvex& view = window->Quorvex1().View();
  ChooseMenuItem("", "BottomSide");
  EXPECT_EQ(view.Side(), qsb::qviSides::qvBottom);
  ChooseMenuItem("", "BothSides");
  EXPECT_EQ(view.Side(), qsb::qviSides::qvBottom);
  ChooseMenuItem("", "TopSide");
  EXPECT_EQ(view.Side(), qsb::qviSides::qvTop);
}

TEST_F(DftPanelHooksMainTest, PartsGridRowMakesItsPartCurrentAndTheSpacingKindFocusesTheView) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  dft->Panel().TabClick("Parts");
  dft->Apply();
  // The first parts category with parts fills the parts grid.
  platform::ListView& categories = dft->Panel().List(7);
  QTableView* grid = dft->Grid(5);
  ASSERT_NE(grid, nullptr);
  for (size_t i = 0; i < categories.Count() && grid->model()->rowCount() < 2; ++i)
    categories.UserClick(categories.At(i).key);
  ASSERT_GE(grid->model()->rowCount(), 2);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  // The second row's part becomes the board's current part (the first may be current already).
  const std::string name = grid->model()->index(1, 0).data().toString().toStdString();
  auto part = board->Parts()->LookUp(name);
  ASSERT_TRUE(part) << name;
  ASSERT_NE(board->Parts()->Current(), part);
  grid->setCurrentIndex(grid->model()->index(1, 0));
  EXPECT_EQ(board->Parts()->Current(), part);

  // A spacing kind chosen on the spacing page hands the focus back to the main board view.
  dft->Panel().TabClick("Spacing");
  dft->Apply();
  auto* kind = dft->findChild<QComboBox*>("cmbDFTAnalysis(1)");
  ASSERT_NE(kind, nullptr);
  kind->setFocus();
  QWidget* boardView = &window->Quorvex1();
  auto onBoardView = [&] {
    QWidget* focus = window->focusWidget();
    return focus && (focus == boardView || boardView->isAncestorOf(focus));
  };
  ASSERT_FALSE(onBoardView());
  Q_EMIT kind->activated(1);
  EXPECT_TRUE(onBoardView());
}

// A ticked row of the boundary-scan list fills the scanned nets grid and colours its nets; a row of
// the grid makes its net current.
TEST_F(DftPanelHooksMainTest, ATickedBoundaryScanRowListsItsNetsInTheScannedNetsGrid) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  dft->Panel().TabClick("Scan");
  dft->Apply();
  QTableView* grid = dft->Grid(6);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->model()->rowCount(), 0);
  dft->Panel().List(5).UserClick("WOScanPins");  // the video board has no scan parts
  ASSERT_GE(grid->model()->rowCount(), 2);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  const std::string name = grid->model()->index(1, 0).data().toString().toStdString();
  auto net = board->Nets()->LookUp(name);
  ASSERT_TRUE(net) << name;
  EXPECT_EQ(net->Color(), 255);
  grid->setCurrentIndex(grid->model()->index(1, 0));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
}

// A row of the nets grid makes its net current and points at the net's pad: green arrow 1 at a
// pad of that net, the main view turned to the pad's side and centred on it.
TEST_F(DftPanelHooksMainTest, NetsGridRowPointsAtItsNetsPadInTheBoardView) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  dft->Panel().TabClick("Coverage");
  dft->Apply();
  dft->Panel().List(6).UserClick("IncludedNets");
  QTableView* grid = dft->Grid(4);
  ASSERT_GE(grid->model()->rowCount(), 2);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  // The first row after the first whose net has pads on a side.
  int row = -1;
  for (int r = 1; r < grid->model()->rowCount() && row < 0; ++r)
    if (grid->model()->index(r, 1).data().toInt() + grid->model()->index(r, 2).data().toInt() > 0) row = r;
  ASSERT_GT(row, 0);
  auto net = board->Nets()->LookUp(grid->model()->index(row, 0).data().toString().toStdString());
  ASSERT_TRUE(net);
  qsb::Quorvex& view = window->Quorvex1().View();
  view.SetArrow(1, qsb::ArrowArguments{}, false);
  ASSERT_FALSE(view.Arrow(1));
  grid->setCurrentIndex(grid->model()->index(row, 0));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  ASSERT_TRUE(view.Arrow(1));
  const float x = view.ArrowLoc(1, qsb::qviAxes::qvXAxis), y = view.ArrowLoc(1, qsb::qviAxes::qvYAxis);
  EXPECT_EQ(view.Arrows().arrows[0].entry.arrowColor, 0x00FF00);
  const auto side = static_cast<int32_t>(view.Side());
  auto layer = gfGetSideLayer(board.get(), side);
  ASSERT_TRUE(layer);
  const int32_t pad = layer->FindPad(x, y);
  ASSERT_GT(pad, 0);
  EXPECT_EQ(layer->PadNetID(pad), net->ID());
  EXPECT_FLOAT_EQ(view.CenterX(), x);
  EXPECT_FLOAT_EQ(view.CenterY(), y);
}

// The panel's tab strip clicked with the mouse on the tab with this key.
void ClickDftTab(QTabBar* tabs, const std::string& key) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabData(i).toString().toStdString() == key) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
      QApplication::processEvents();
      return;
    }
  ADD_FAILURE() << "no tab " << key;
}

// Counts the times the widget is shown.
class BarShowCounter : public QObject {
 public:
  explicit BarShowCounter(int& shown) : shown_(shown) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown_;
    return QObject::eventFilter(watched, event);
  }

 private:
  int& shown_;
};

// Clicking the tab already shown chooses it again: the Probes tab runs the probe separation each
// time it is clicked, the Pad Spacing tab only while its results are stale.
TEST_F(DftPanelHooksMainTest, ClickingTheShownProbesTabAgainRunsTheProbeSeparationAgain) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  ClickDesignHeader(*window, 5);
  QTabBar* tabs = dft->Tabs();
  ASSERT_TRUE(tabs->isVisible());
  // Each run shows the main window's progress bar once, under its own message.
  QProgressBar* bar = window->MainBars().ProgressBar();
  ASSERT_NE(bar, nullptr);
  int shown = 0;
  BarShowCounter counter(shown);
  bar->installEventFilter(&counter);
  ClickDftTab(tabs, "Probes");
  ASSERT_EQ(tabs->tabData(tabs->currentIndex()).toString(), "Probes");
  EXPECT_EQ(shown, 1);
  ClickDftTab(tabs, "Probes");
  EXPECT_EQ(shown, 2);
  ClickDftTab(tabs, "Probes");
  EXPECT_EQ(shown, 3);
  ClickDftTab(tabs, "Spacing");
  EXPECT_EQ(shown, 4);
  ClickDftTab(tabs, "Spacing");
  EXPECT_EQ(shown, 4);
  bar->removeEventFilter(&counter);
}

// A row of the ICT access pads grid locates its pad: its net current, the main board view alone
// turned to the pad's side and centred on it, with a green pointer-cross-tip arrow 1 from the left
// on both sides, whatever the user's own arrow settings; the second view of a split view stays.
// A Ctrl+click on another row leaves that row the grid's only selected row.
TEST_F(DftPanelHooksMainTest, AnAccessPadRowPointsTheMainViewAtItsPadAndIsTheOnlySelectedRow) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  MainViews& views = window->Views();
  views.SetViewsLockedValue(false);
  views.SetSplitView(true);
  ClickDesignHeader(*window, 5);
  ASSERT_TRUE(window->CommandHost().ViewVisible(2));
  // The user's arrow settings differ from the panel's pointer in colour and type.
  views.gArrowColor = 0x0000FF;
  views.gArrowType = static_cast<int32_t>(qsb::qviArrowType::qvATCrossTip);
  ClickDftTab(dft->Tabs(), "Pads");
  dft->Panel().List(2).UserClick("AllPads");
  QTableView* grid = dft->Grid(2);
  ASSERT_TRUE(grid->isVisible());
  ASSERT_GE(grid->model()->rowCount(), 4);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  qsb::Quorvex& first = window->Quorvex1().View();
  qsb::Quorvex& second = window->Quorvex2().View();
  for (qsb::Quorvex* v : {&first, &second}) v->SetArrow(1, qsb::ArrowArguments{}, false);
  const float secondX = second.CenterX(), secondY = second.CenterY();
  const qsb::qviSides secondSide = second.Side();

  // Rows 0 and 1 selected (as a Shift+click leaves them), then row 3 Ctrl+clicked.
  const int lastColumn = grid->model()->columnCount() - 1;
  grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, lastColumn)),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  const int row = 3;
  // Pressed and released as a hand does it, the window's events running in between.
  const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  QApplication::processEvents();
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  QApplication::processEvents();
  ASSERT_EQ(grid->currentIndex().row(), row);

  float x = 0, y = 0;
  int32_t side = 0;
  std::shared_ptr<qsb::Net> net;
  dft->Panel().Analysis()->TestPadGridSelectChange(row, x, y, side, net);
  ASSERT_NE(side, 0);
  ASSERT_TRUE(net);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
  EXPECT_EQ(static_cast<int32_t>(first.Side()), side);
  EXPECT_FLOAT_EQ(first.CenterX(), x);
  EXPECT_FLOAT_EQ(first.CenterY(), y);
  ASSERT_TRUE(first.Arrow(1));
  const auto& arrow = first.Arrows().arrows[0].entry;
  EXPECT_FLOAT_EQ(arrow.X, x);
  EXPECT_FLOAT_EQ(arrow.Y, y);
  EXPECT_EQ(arrow.side, qsb::qviSides::qvBoth);
  EXPECT_EQ(arrow.arrowColor, 0x00FF00);
  EXPECT_EQ(arrow.fromDirection, qsb::qviArrowDirection::qvFromLeft);
  EXPECT_EQ(arrow.arrowType, qsb::qviArrowType::qvATPointerCrossTip);
  // The second view is neither pointed at nor moved.
  EXPECT_FALSE(second.Arrow(1));
  EXPECT_EQ(second.Side(), secondSide);
  EXPECT_FLOAT_EQ(second.CenterX(), secondX);
  EXPECT_FLOAT_EQ(second.CenterY(), secondY);
  const QModelIndexList selected = grid->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].row(), row);
}

// Ticking a category fills its grid, and the grid's first row becomes current by itself: that
// makes no net or part current and points no board view anywhere (with the nets highlight off).
// A row the user then clicks acts as before.
TEST_F(DftPanelHooksMainTest, TickingACategoryActsOnNoRowUntilTheUserClicksOne) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  ClickDesignHeader(*window, 5);
  dft->Panel().Analysis()->SetHighlightNets(false);
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  qsb::Quorvex& first = window->Quorvex1().View();
  qsb::Quorvex& second = window->Quorvex2().View();
  struct Case {
    const char* tab;
    int list;
    const char* category;  // "": the first category with at least `members` members
    int members;
    int grid;
    bool click;  // the user then clicks the second row (the video board's critical nets are single)
  };
  const Case cases[] = {
      {"Coverage", 6, "IncludedNets", 2, 4, true},
      {"Critical", 8, "", 1, 4, false},
      {"Pads", 2, "AllPads", 2, 2, true},
      {"Parts", 7, "", 2, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ClickDftTab(dft->Tabs(), c.tab);
    platform::ListView& list = dft->Panel().List(c.list);
    int item = -1;
    std::string seen;
    for (size_t i = 0; i < list.Count() && item < 0; ++i) {
      const platform::ListItem& it = list.At(i);
      seen += " " + it.key + "=" + (it.subItems.empty() ? std::string() : it.subItems[0]);
      if (*c.category ? it.key == c.category
                      : !it.subItems.empty() && std::atoi(it.subItems[0].c_str()) >= c.members)
        item = static_cast<int>(i);
    }
    ASSERT_GE(item, 0) << seen;
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
    board->Parts()->SetCurrent(nullptr);
    for (qsb::Quorvex* v : {&first, &second}) v->SetArrow(1, qsb::ArrowArguments{}, false);
    const float x1 = first.CenterX(), y1 = first.CenterY(), x2 = second.CenterX(), y2 = second.CenterY();
    const qsb::qviSides side1 = first.Side();

    // The category's row clicked in the list itself.
    auto* categories = dft->findChild<QTreeView*>(QString("lsvDFTAnalysis(%1)").arg(c.list));
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(categories->isVisible());
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {},
                      categories->visualRect(categories->model()->index(item, 1)).center());
    QApplication::processEvents();
    ASSERT_TRUE(list.At(static_cast<size_t>(item)).checked);
    QTableView* grid = dft->Grid(c.grid);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_GE(grid->model()->rowCount(), c.members);
    EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
    EXPECT_EQ(board->Parts()->Current(), nullptr);
    EXPECT_FALSE(first.Arrow(1));
    EXPECT_FALSE(second.Arrow(1));
    EXPECT_EQ(first.Side(), side1);
    EXPECT_FLOAT_EQ(first.CenterX(), x1);
    EXPECT_FLOAT_EQ(first.CenterY(), y1);
    EXPECT_FLOAT_EQ(second.CenterX(), x2);
    EXPECT_FLOAT_EQ(second.CenterY(), y2);
    if (!c.click) continue;

    // The user's click on the second row makes its net or part current.
    const int row = 1;
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    ASSERT_EQ(grid->currentIndex().row(), row);
    const clsDFTAnalysis& a = *dft->Panel().Analysis();
    if (c.grid == 5) {
      std::shared_ptr<qsb::Part> part;
      a.PartsListGridSelectChange(row, part);
      ASSERT_TRUE(part);
      EXPECT_EQ(board->Parts()->Current(), part);
    } else {
      std::shared_ptr<qsb::Net> net;
      if (c.grid == 4) {
        a.NetsListGridSelectChange(row, net);
      } else {
        float x = 0, y = 0;
        int32_t side = 0;
        a.TestPadGridSelectChange(row, x, y, side, net);
        ASSERT_NE(side, 0);
        EXPECT_TRUE(first.Arrow(1));
      }
      ASSERT_TRUE(net);
      EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), net);
    }
  }
}

TEST_F(DftPanelHooksMainTest, AnalysisRunMovesTheProgressBarInStepsOfFive) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QProgressBar* bar = window->MainBars().ProgressBar();
  ASSERT_NE(bar, nullptr);
  std::vector<int> shown;
  QObject::connect(bar, &QProgressBar::valueChanged, [&shown](int value) {
    if (value != 0) shown.push_back(value);
  });
  // "Clear Analysis Area" counts the board again from the start.
  ChooseMenuItem("AnalyzeArea", "CAA");
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{5, 10, 15, 20}));
}

// The hourglass is on for the whole of each panel run, through every move of the progress bar
// (the access run's counts included, also after "Fix Mask"), and off when the run ends.
TEST_F(DftPanelHooksMainTest, EachRunShowsTheHourglassUntilItEnds) {
  if (!LoadVideo()) GTEST_SKIP() << "sample files not found";
  QProgressBar* bar = window->MainBars().ProgressBar();
  ASSERT_NE(bar, nullptr);
  auto waiting = [this] {
    return window->testAttribute(Qt::WA_SetCursor) && window->cursor().shape() == Qt::WaitCursor;
  };
  int moves = 0, arrows = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int) {
    ++moves;
    if (!waiting()) ++arrows;
  });
  auto clickTab = [this](const std::string& key) {
    QTabBar* tabs = dft->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabData(i).toString().toStdString() == key) tabs->setCurrentIndex(i);
  };
  QAction* fixMask = dft->findChild<QToolBar*>("tbDFTAccess(2)")->findChild<QAction*>("FixMask");
  ASSERT_NE(fixMask, nullptr);
  struct Run {
    const char* what;
    std::function<void()> start;
  };
  const std::vector<Run> runs = {
      {"Fix Mask", [&] { fixMask->trigger(); }},
      {"Pad Spacing tab", [&] { clickTab("Spacing"); }},
      {"Probes tab", [&] { clickTab("Probes"); }},
      {"Clear Analysis Area", [&] { ChooseMenuItem("AnalyzeArea", "CAA"); }},
  };
  for (const Run& run : runs) {
    moves = arrows = 0;
    run.start();
    EXPECT_GT(moves, 0) << run.what;
    EXPECT_EQ(arrows, 0) << run.what;
    EXPECT_FALSE(waiting()) << run.what;
  }
}

}  // namespace
}  // namespace qx::test
