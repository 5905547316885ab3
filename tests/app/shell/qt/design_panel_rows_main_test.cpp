// The design centre's panels as the main window first opens them, at the size a first run gives a
// 1600 x 1000 screen (its width, its height less the task bar's 27 pixels): with no stored place
// the splitter leaves the design centre its form's height; each panel's list or grid ends inside
// its page and shows its rows, and a raised splitter gives the list the height it gained.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QScrollArea>
#include <QScrollBar>

#include <filesystem>
#include <string>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/base/program_settings.h"
#include "app/probes/qt/numbering_page_widget.h"
#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/main_layout.h"
#include "app/shell/qt/main_panes.h"
#include "tests/app/shell/qt/add_board_through_window.h"
#include "tests/app/shell/qt/design_centre_clicks.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

class DesignPanelRowsMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SaveTarnwickSetting("MainFormSize", "0|0|24000|14595");  // 1600 x 973 pixels, no splitter stored
    window = std::make_unique<MainForm>();
    window->show();
    QApplication::processEvents();
  }
  // Rows of the view's default height that its viewport holds.
  static int RowsShown(const QAbstractItemView* view, int rowHeight) {
    return rowHeight > 0 ? view->viewport()->height() / rowHeight : 0;
  }
};

TEST_F(DesignPanelRowsMainTest, TheOpenPanelsListsFitTheirPagesAtTheFirstRunsSize) {
  const fs::path video = quorvex::test::CopySharedSample(dir, "gencad/video.cad");
  if (video.empty()) GTEST_SKIP() << "sample files not found in " << quorvex::test::SharedDataDir();
  ASSERT_EQ(window->height(), 973);
  ASSERT_TRUE(LoadThroughAddBoardWindow(*window, *messages, "GenCAD", video.string()));
  QApplication::processEvents();
  const MainLayout& layout = window->Panes().Layout();
  EXPECT_NEAR(layout.C(Ctl::imgHSplitter).Top,
              layout.form.innerHeight - layout.form.toolbarHeight - layout.form.designPanelHeight -
                  layout.C(Ctl::imgHSplitter).Height,
              15);

  // "DFT Analysis": the nets list of its first page.
  ClickDesignHeader(*window, 5);
  DftPanelWidget* dft = window->Panes().DftPanel();
  ASSERT_NE(dft, nullptr);
  ASSERT_TRUE(dft->isVisible());
  auto* nets = dynamic_cast<QTreeView*>(dft->ListWidget(6));
  ASSERT_NE(nets, nullptr);
  ASSERT_TRUE(nets->isVisible());
  EXPECT_LE(nets->geometry().bottom(), nets->parentWidget()->height()) << "the list ends inside its page";
  EXPECT_GE(RowsShown(nets, nets->sizeHintForRow(0)), 1);
  // The bar above the design centre dragged 100 pixels up: the list grows by as much.
  {
    QWidget* bar = window->Panes().Widget(Ctl::imgHSplitter);
    ASSERT_NE(bar, nullptr);
    const int before = nets->height();
    SendMouse(bar, QEvent::MouseButtonPress, {50, 2}, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, {50, -100}, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, {50, -100}, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_NEAR(nets->height(), before + 100, 3);
  }
  ClickDesignHeader(*window, 5);

  // "Probes Placement": the macro library on "Run", the numbering grid on "Probes".
  ProbesPanelWidget* probes = OpenProbesPanel(*window);
  ASSERT_NE(probes, nullptr);
  probes->SelectTab("Run");
  QApplication::processEvents();
  auto* library = probes->findChild<QTableWidget*>("fgMacros(0)");
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(library->isVisible());
  EXPECT_GE(RowsShown(library, library->verticalHeader()->defaultSectionSize()), 1);
  probes->SelectTab("Probes");
  QApplication::processEvents();
  auto* numbering = probes->findChild<NumberingPageWidget*>("picNumberProbes");
  ASSERT_NE(numbering, nullptr);
  auto* grid = numbering->findChild<QTableView*>("dbgProbes");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  EXPECT_GE(RowsShown(grid, grid->verticalHeader()->defaultSectionSize()), 1);
  // Its options beside the grid: what does not fit is reached by scrolling, not cut off.
  auto* options = numbering->findChild<QScrollArea*>("picNumberOptions");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isVisible());
  EXPECT_LE(options->geometry().bottom(), numbering->height());
  if (options->widget()->minimumSizeHint().height() > options->viewport()->height()) {
    EXPECT_GT(options->verticalScrollBar()->maximum(), 0);
  }
}

}  // namespace
}  // namespace qx::test
