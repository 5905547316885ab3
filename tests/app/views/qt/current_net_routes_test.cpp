// The current-item page follows the current net whichever way it changes in the main window: a
// net row of the board data tree, the search window, a row of the DFT panel's pads grid, a row of
// the compare report's nets grid. Each time the Net frame's pins, probes, pads and alternates
// grids hold the new net's rows and its tree shows the new net; the pad type filter's pads too,
// and the "Net" panel's click steps through them. "Clear All Highlights" empties the net and part
// displays again.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/fixture_lookups.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_nets.h"
#include "app/model/net_display.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/current_item_page.h"
#include "app/views/main_views.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/design_centre_widget.h"
#include "app/views/qt/search_window.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using CurrentNetRoutesTest = ShellTest;

constexpr auto kNet1 = qsb::qviWhichNet::qvNet1;

// The row whose node key ends with the tail, searched among the rows the model holds.
QModelIndex FindRow(QAbstractItemModel& model, const QModelIndex& parent, const QString& tail) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex i = model.index(row, 0, parent);
    if (model.data(i, Qt::UserRole).toString().endsWith(tail)) return i;
    const QModelIndex below = FindRow(model, i, tail);
    if (below.isValid()) return below;
  }
  return {};
}

void ClickWidget(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

TEST_F(CurrentNetRoutesTest, NetFrameAndTreeFollowEveryRouteToTheCurrentNet) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  MainViews& views = w.Views();
  auto record = gfGetMyCB(board.get());
  ASSERT_TRUE(record && record->colNets());

  // Nets of several pins whose names start no other net's name (the search window picks the
  // first name that starts with the typed text); a net of two pins to start each route from.
  std::vector<std::shared_ptr<qsb::Net>> targets;
  std::shared_ptr<qsb::Net> start;
  std::set<std::string> names;
  for (int32_t i = 1; i <= board->Nets()->Count(); ++i)
    if (auto n = board->Nets()->Item(i)) names.insert(n->Name());
  for (int32_t i = 1; i <= board->Nets()->Count(); ++i) {
    auto n = board->Nets()->Item(i);
    if (!n) continue;
    if (!start && n->PinCount() == 2) start = n;
    auto next = names.upper_bound(n->Name());
    const bool prefix = next != names.end() && next->rfind(n->Name(), 0) == 0;
    if (n->PinCount() > 3 && !prefix && targets.size() < 4) targets.push_back(n);
  }
  ASSERT_TRUE(start);
  ASSERT_EQ(targets.size(), 4u);
  // A probe on every target: its probes grid then has a row the starting net's lacks.
  auto set = gfGetFixture(board.get(), "MFK|");
  ASSERT_TRUE(set);
  for (size_t i = 0; i < targets.size(); ++i)
    set->TPAddWithNet(static_cast<int32_t>(900 + i), "T" + std::to_string(i), 1, 1, qsb::qviSides::qvTop, 0.05f,
                      targets[i]->ID());
  record->GetAllCBValues(true);

  QTreeView* netTree = page->Control("tvProject(8)")->findChild<QTreeView*>();
  ASSERT_NE(netTree, nullptr);
  auto expectShown = [&](const std::shared_ptr<qsb::Net>& net, const std::string& route) {
    SCOPED_TRACE(route);
    auto current = board->Nets()->Current(kNet1);
    ASSERT_EQ(current, net);
    auto my = record->colNets()->GetMyNetFromNet(net.get());
    ASSERT_TRUE(my);
    const CompareShownPairs& shown = gCompareShown();
    EXPECT_EQ(shown.Net1, my);
    EXPECT_EQ(page->NetGrid(kNetPinsGrid).View()->model()->rowCount(), net->PinCount());
    // The probe grids end with one blank row.
    EXPECT_EQ(page->NetGrid(kNetProbesGrid).View()->model()->rowCount(),
              static_cast<int>(shown.ProbeRows.size()) + 1);
    EXPECT_EQ(page->NetGrid(kNetAltsGrid).View()->model()->rowCount(),
              static_cast<int>(shown.AlternateRows.size()) + 1);
    ASSERT_TRUE(views.gNetDisplay);
    EXPECT_GT(views.gNetDisplay->RowCount(), 0);
    EXPECT_EQ(page->NetGrid(kNetPadsGrid).View()->model()->rowCount(), views.gNetDisplay->RowCount());
    ASSERT_EQ(netTree->model()->rowCount(), 1);
    EXPECT_TRUE(netTree->model()->index(0, 0).data().toString().startsWith(QString::fromStdString(net->Name())));
  };

  // Each route makes `net` current its own way (the DFT grid's row: the net of its first pad).
  struct Route {
    const char* name;
    std::function<std::shared_ptr<qsb::Net>(const std::shared_ptr<qsb::Net>& net)> run;
  };
  const Route routes[] = {
      {"board data tree",
       [&](const std::shared_ptr<qsb::Net>& net) {
         // The board data tree is shown in the lower explorer strip, which keeps no tab.
         QTreeView* data = w.findChild<QWidget*>("tvProject(3)")->findChild<QTreeView*>();
         QAbstractItemModel& model = *data->model();
         const QModelIndex allNets = FindRow(model, {}, "|Nets|AN|");
         data->expand(allNets);
         const QModelIndex row = FindRow(model, allNets, QString::fromStdString("NT|" + std::to_string(net->ID()) + "|"));
         if (!row.isValid()) return std::shared_ptr<qsb::Net>();
         data->scrollTo(row);
         QApplication::processEvents();
         QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, data->visualRect(row).center());
         QApplication::processEvents();
         return net;
       }},
      {"search window",
       [&](const std::shared_ptr<qsb::Net>& net) {
         w.MainMenuCommands().MenuClick("mnuLookUp", 0);
         auto* search = dynamic_cast<SearchWindow*>(w.findChild<QWidget*>("frmSearch"));
         if (!search) return std::shared_ptr<qsb::Net>();
         search->SearchBox()->clear();
         QTest::keyClicks(search->SearchBox(), QString::fromStdString(net->Name()));
         QTest::keyClick(search->SearchBox(), Qt::Key_Return);
         QApplication::processEvents();
         return net;
       }},
      {"compare report row",
       [&](const std::shared_ptr<qsb::Net>& net) {
         CompareReportSelection& sel = gCompareReport();
         sel.Nets = {record->colNets()->GetMyNetFromNet(net.get())};
         std::shared_ptr<clsNet> net1, net2;
         gsSelectCompareNetRow(0, net1, net2);
         QApplication::processEvents();
         return net;
       }},
      {"DFT pads grid row",
       [&](const std::shared_ptr<qsb::Net>&) {
         ClickWidget(w.Panes().DesignCentre()->findChild<QWidget*>("lblDesign(5)"));
         DftPanelWidget* dft = w.Panes().DftPanel();
         if (!dft || !dft->Panel().Analysis()) return std::shared_ptr<qsb::Net>();
         dft->Tabs()->setCurrentIndex(2);  // "ICT Access Pads"
         dft->Panel().List(2).UserCheck("NoICTAccessPads", true);
         QTableView* grid = dft->Grid(2);
         // The first row on a net other than the current one.
         for (int row = 0; row < grid->model()->rowCount(); ++row) {
           grid->setCurrentIndex(grid->model()->index(row, 0));
           QApplication::processEvents();
           auto current = board->Nets()->Current(kNet1);
           if (current && current != start) return current;
         }
         return std::shared_ptr<qsb::Net>();
       }},
  };
  for (size_t i = 0; i < std::size(routes); ++i) {
    const Route& route = routes[i];
    views.SetCurrentNet(start, false, nullptr);
    expectShown(start, std::string(route.name) + ": starting net");
    const std::shared_ptr<qsb::Net> made = route.run(targets[i]);
    ASSERT_TRUE(made) << route.name;
    expectShown(made, route.name);
    if (made == targets[i]) {
      EXPECT_EQ(page->NetGrid(kNetProbesGrid).View()->model()->rowCount(), 2) << route.name;
    }
  }

  // The pad type filter rebuilds the pads through the views; the pads grid follows it there too.
  views.SetCurrentNet(targets[0], false, nullptr);
  const int all = views.gNetDisplay->RowCount();
  auto* padType = dynamic_cast<QComboBox*>(page->Control("cmbPadType"));
  ASSERT_NE(padType, nullptr);
  const int ict = padType->findText("ICT Access Pads");
  ASSERT_GT(ict, 0);
  padType->setCurrentIndex(ict);
  padType->activated(ict);  // as the user's choice raises it
  EXPECT_EQ(views.gNetDisplay->Filter(), -2);
  EXPECT_NE(views.gNetDisplay->RowCount(), all);
  EXPECT_EQ(page->NetGrid(kNetPadsGrid).View()->model()->rowCount(), views.gNetDisplay->RowCount());

  // A left click on the "Net" panel steps through the net's pads, whichever view has the focus.
  padType->setCurrentIndex(0);
  padType->activated(0);  // "All Pads"
  ASSERT_GT(views.gNetDisplay->RowCount(), 1);
  views.gFocusView = nullptr;
  QTableView* pads = page->NetGrid(kNetPadsGrid).View();
  for (int expected : {0, 1}) {
    views.sbViewPort_MouseDown(1);
    views.psStatusBarPanelClick(0, "Net");
    QApplication::processEvents();
    EXPECT_EQ(pads->currentIndex().row(), expected);
  }
}

// "Clear All Highlights" of the View&Port menu: the current-item page forgets the current net and
// part: both trees, the pads grid and the "Net" and "Part" panels of the status bars are emptied.
TEST_F(CurrentNetRoutesTest, ClearAllHighlightsEmptiesTheCurrentNetAndPartDisplays) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path path = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  class MainWindow w;
  w.resize(1400, 900);
  w.show();
  auto* page = w.findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(AddGenCADBoard(w, path));
  QApplication::processEvents();
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  MainViews& views = w.Views();
  std::shared_ptr<qsb::Net> net;
  for (int32_t i = 1; i <= board->Nets()->Count() && !net; ++i)
    if (auto n = board->Nets()->Item(i); n && n->PinCount() > 1) net = n;
  ASSERT_TRUE(net);
  std::shared_ptr<qsb::Part> part;
  for (int32_t i = 1; i <= board->Parts()->Count() && !part; ++i)
    if (auto p = board->Parts()->Item(i); p && p->Side() == views.Quorvex1().Side()) part = p;
  ASSERT_TRUE(part);
  views.SetCurrentPart(part, false, false, nullptr);
  views.SetCurrentNet(net, false, nullptr);
  QApplication::processEvents();
  QTreeView* netTree = page->Control("tvProject(8)")->findChild<QTreeView*>();
  QTreeView* partTree = page->Control("tvProject(7)")->findChild<QTreeView*>();
  ASSERT_TRUE(netTree && partTree);
  QTableView* pads = page->NetGrid(kNetPadsGrid).View();
  auto panel = [&](int port, const std::string& key) {
    const auto* p = views.Port(port).sbViewPort.Find(key);
    return p ? p->text : std::string("?");
  };
  ASSERT_EQ(netTree->model()->rowCount(), 1);
  ASSERT_EQ(partTree->model()->rowCount(), 1);
  ASSERT_TRUE(views.gNetDisplay);
  ASSERT_GT(views.gNetDisplay->RowCount(), 1);
  ASSERT_EQ(pads->model()->rowCount(), views.gNetDisplay->RowCount());
  ASSERT_EQ(panel(0, "Net"), net->Name());
  ASSERT_FALSE(panel(0, "Part").empty());

  QAction* clear = w.MainBars().EntryAction("mnuViewPort(8)");
  ASSERT_NE(clear, nullptr);
  clear->trigger();
  QApplication::processEvents();
  EXPECT_EQ(netTree->model()->rowCount(), 0);
  EXPECT_EQ(partTree->model()->rowCount(), 0);
  // The pads grid keeps its one blank row.
  ASSERT_EQ(views.gNetDisplay->RowCount(), 1);
  for (const std::string& field : views.gNetDisplay->RowFields(0)) EXPECT_TRUE(field.empty());
  EXPECT_EQ(pads->model()->rowCount(), 1);
  for (int port : {0, 1}) {
    EXPECT_EQ(panel(port, "Net"), "") << port;
    EXPECT_EQ(panel(port, "Part"), "") << port;
  }
}

}  // namespace
}  // namespace qx::test
