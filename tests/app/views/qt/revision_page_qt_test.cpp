// The revision manager from the real main window, offscreen: the video board and a revision "B"
// holding the same file, "ViewPort > Split View", the compare shown on the "Revision Manager"
// page, "Overlay Revisions > Mix Same (Green)" and "Circuit Boards > Rotate Panel > ClockWise".
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <vector>

#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/design_centre.h"
#include "app/views/main_views.h"
#include "app/views/qt/revision_page_widget.h"
#include "app/views/qt/view_port_area.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/views/quorvex.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/desktop.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class RevisionPageQtTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    window = std::make_unique<MainForm>();
    window->resize(1200, 800);
    window->show();
  }
  void TearDown() override {
    window.reset();
    ShellTest::TearDown();
  }
  void Trigger(const std::string& key) {
    QAction* a = window->MainBars().EntryAction(key);
    ASSERT_NE(a, nullptr) << key;
    ASSERT_TRUE(a->isEnabled()) << key << " " << a->toolTip().toStdString();
    a->trigger();
    QCoreApplication::processEvents();
  }
  // The video board read into the product, with its per-board record as a board load makes it.
  bool Import(const std::shared_ptr<qsb::Product>& product) {
    qdr::ResetImportContext();
    if (!qdr::test::RunGenCADImportOfCopy(
            std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", folder.Path(), product))
      return false;
    auto board = product->CircuitBoards().Item(1);
    if (!board) return false;
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(board->Key());
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return true;
  }
  quorvex::test::TempFolder folder{"qx_revision_page"};
  std::unique_ptr<MainForm> window;
};

TEST_F(RevisionPageQtTest, SplitCompareOverlayAndPanelTurnFromTheMenus) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  RevisionManager& manager = page->Manager();
  auto main = CurrentSession().CurrentProduct();
  ASSERT_TRUE(main);
  ASSERT_TRUE(Import(main));
  // The overlay entries follow the views' first products each time the "View&Port" menu opens.
  MainCommands& commands = window->MainMenuCommands();
  auto overlaysEnabled = [&] {
    commands.MenuClick("ViewPort");
    const MenuEntry* revisions = gfFindMenuEntry(commands.Menus(), "mnuSplitViewPort", 2);
    const MenuEntry* probes = gfFindMenuEntry(commands.Menus(), "mnuSplitViewPort", 3);
    EXPECT_TRUE(revisions && probes);
    EXPECT_EQ(revisions && revisions->enabled, probes && probes->enabled);
    return revisions && revisions->enabled;
  };
  EXPECT_FALSE(overlaysEnabled());
  messages->QueueText("B");
  Trigger("RevisionMenu");
  auto revision = gfGetProductByName("B");
  ASSERT_TRUE(revision);
  ASSERT_TRUE(Import(revision));
  EXPECT_TRUE(Program().window.gbSplitView);

  Trigger("mnuSplitViewPort(0)");
  EXPECT_TRUE(Program().window.gbSplitView);
  EXPECT_TRUE(overlaysEnabled());
  MainViews& views = manager.Views();
  auto b1 = views.Quorvex1().CurrentCircuitBoard(), b2 = views.Quorvex2().CurrentCircuitBoard();
  if (!b1) views.Quorvex1().SetCurrentCircuitBoard(b1 = main->CircuitBoards().Item(1));
  if (!b2) views.Quorvex2().SetCurrentCircuitBoard(b2 = revision->CircuitBoards().Item(1));
  // The boards lie on each other: the compare runs on the present alignment.
  manager.tbRevisions_ButtonMenuClick(0, "Align", "RCA");
  QCoreApplication::processEvents();
  EXPECT_TRUE(gCompareState().CompareRunDone);
  EXPECT_EQ(DesignCentre::View(), kDesignRevisions);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->ListWidget()->isVisible());
  EXPECT_GT(manager.lsvCompare.Count(), 0u);
  auto* tree = qobject_cast<QTreeView*>(page->ListWidget());
  ASSERT_NE(tree, nullptr);
  EXPECT_GT(tree->model()->rowCount(), 0);

  // A revision chosen in the second view port's box makes it current there.
  CurrentSession().SetCurrentProduct(main);
  QComboBox& box = window->ViewPort2().Revision();
  const int row = box.findText("B");
  ASSERT_GE(row, 0);
  box.setCurrentIndex(row);
  box.activated(row);  // as the user's choice raises it
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);

  Trigger("mnuColorMix(1)");
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_FALSE(window->MainBars().EntryAction("mnuColorMix(0)")->isChecked());
  EXPECT_TRUE(window->MainBars().EntryAction("mnuColorMix(1)")->isChecked());
  EXPECT_FALSE(window->MainBars().EntryAction("mnuColorMix(2)")->isChecked());
  EXPECT_EQ(views.gRevisionOverlay, 1);
  EXPECT_EQ(manager.overlayMode, 1);

  CurrentSession().SetCurrentProduct(main);
  const int32_t rotation = main->CircuitBoards().Rotation();
  Trigger("mnuRotatePanel(0)");
  EXPECT_EQ(main->CircuitBoards().Rotation(), rotation == 0 ? 270 : rotation - 90);
}

TEST_F(RevisionPageQtTest, TheToolbarsAsBuilt) {
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  // The toolbars as built: the record filter toolbar's caption with its blanks, Merge disabled.
  ASSERT_NE(page->Button(2, "ListRecords"), nullptr);
  EXPECT_EQ(page->Button(2, "ListRecords")->text().toStdString(), "List All Records   ");
  EXPECT_FALSE(page->Button(0, "Merge")->isEnabled());
  EXPECT_FALSE(page->Toolbar(1)->isVisibleTo(page));
  // The revisions toolbar's separators stand after buttons 2, 4, 5, 6, 13, 14 and 15.
  std::vector<int> separatorsAfter;
  int buttons = 0;
  for (QAction* action : page->Toolbar(0)->actions())
    if (action->isSeparator())
      separatorsAfter.push_back(buttons);
    else
      ++buttons;
  EXPECT_EQ(buttons, 19);
  EXPECT_EQ(separatorsAfter, (std::vector<int>{2, 4, 5, 6, 13, 14, 15}));
  // A menu entry's command runs and the page shows its state; the entry survives it.
  QToolButton* highlight = page->Button(0, "HighlightProbes");
  ASSERT_NE(highlight->menu(), nullptr);
  auto* entry = highlight->menu()->findChild<QAction*>("HighlightSelectedProbes");
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_EQ(page->Manager().tbRevisions[0].Find("HighlightProbes")->value, 1);
  EXPECT_EQ(highlight->menu()->findChild<QAction*>("HighlightSelectedProbes"), entry);
  // "Find" opens the find window over the compare grids.
  page->Button(0, "Find")->click();
  QWidget* finder = window->findChild<QWidget*>("frmFind");
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->isVisible());
  // The Single View button presses its group button.
  page->Button(0, "OverlayProbes")->click();
  page->Button(0, "SingleView")->click();
  EXPECT_TRUE(page->Button(0, "SingleView")->isChecked());
  EXPECT_FALSE(page->Button(0, "OverlayProbes")->isChecked());
}

// The highlight button shows whether highlighting is on: a click presses or releases it, the
// menu's highlight and clear entries press and release it.
TEST_F(RevisionPageQtTest, HighlightButtonShowsItsPressedState) {
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  QToolButton* highlight = page->Button(0, "HighlightProbes");
  ASSERT_NE(highlight, nullptr);
  ASSERT_NE(highlight->menu(), nullptr);
  ASSERT_TRUE(highlight->isCheckable());
  highlight->menu()->findChild<QAction*>("ClearProbesHighlights")->trigger();
  EXPECT_FALSE(highlight->isChecked());
  highlight->click();
  EXPECT_TRUE(highlight->isChecked());
  EXPECT_EQ(page->Manager().tbRevisions[0].Find("HighlightProbes")->value, 1);
  highlight->click();
  EXPECT_FALSE(highlight->isChecked());
  EXPECT_EQ(page->Manager().tbRevisions[0].Find("HighlightProbes")->value, 0);
  highlight->menu()->findChild<QAction*>("HighlightSelectedProbes")->trigger();
  EXPECT_TRUE(highlight->isChecked());
  highlight->menu()->findChild<QAction*>("ClearProbesHighlights")->trigger();
  EXPECT_FALSE(highlight->isChecked());
  // Another drop-down button of the toolbar is no pressable button.
  EXPECT_FALSE(page->Button(0, "FileSave")->isCheckable());
}

TEST_F(RevisionPageQtTest, RightArrowBeepsOnTheProbesGridOnly) {
  RevisionPageWidget* page = ActiveRevisionPage();
  ASSERT_NE(page, nullptr);
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  for (int grid : {1, 0}) {
    QWidget* view = page->GridWidget(grid);
    view->show();
    view->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
  }
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
}

}  // namespace
}  // namespace qx::test
