// The engine's drill job window as the board's "Main Drill" item opens it at its first start (no
// stored place): every column of its drill grid takes its share of the grid's width and lies
// inside the grid.
#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QWindow>

#include "app/views/board_load_commands.h"
#include "app/views/popup_menus.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/startup.h"
#include "app/views/qt/ventrix_window.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "translator/editor/window_life.h"
#include "translator/jobs/engine_state.h"
#include "translator/ventrix.h"

namespace qx::test {
namespace {

class DrillJobWindowMainTest : public ShownMainWindowTest {
 protected:
  // Each test starts with no engine: one an earlier test left loaded (a menu row that opens the
  // engine) would keep the window it laid out then.
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    DropEngine();
  }
  // The engine and its window go with the test, before the application does.
  void TearDown() override {
    DropEngine();
    ventrix::RegisterWindowHost(nullptr);
    ShownMainWindowTest::TearDown();
  }
  static void DropEngine() {
    if (ventrix::Ventrix* engine = gfMenuVentrix()) engine->UnloadVentrix();
    ventrix::gsDropWindowHost();
    ventrix::ResetState();
  }
};

// The window opened at the place stored the last time (10600 by 8304 twips): each column of the
// drill grid takes its share of the grid's width.
TEST_F(DrillJobWindowMainTest, TheDrillGridsColumnsTakeTheirShares) {
  RegisterVentrixWindow();  // as the program's start does
  platform::SettingsStore& settings = *platform::Services().settings;
  settings.SaveSetting(ventrix::kEngineSettingsApp, "Settings", "MainWidth", "10600");
  settings.SaveSetting(ventrix::kEngineSettingsApp, "Settings", "MainHeight", "8304");
  MenuForm().Click("mnuLoadDrill(0)");
  ASSERT_TRUE(gfMenuVentrix());
  QApplication::processEvents();
  auto* engine = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(engine->isVisible());
  auto* grid = engine->findChild<QTableView*>("dbgDrill");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  const QAbstractItemModel* model = grid->model();
  ASSERT_EQ(model->columnCount(), 5);
  const double shares[] = {0.5, 0.15, 0.1, 0.1, 0.1};
  for (int c = 0; c < model->columnCount(); ++c) {
    SCOPED_TRACE(model->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_FALSE(grid->isColumnHidden(c));
    EXPECT_NEAR(grid->columnWidth(c), shares[c] * grid->width(), 1.5);
    EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width());
  }
}

// The engine's window as the program makes it: a normal window owned by the main window, not one
// kept above every other window.
TEST_F(DrillJobWindowMainTest, TheEngineWindowIsOwnedByTheMainWindow) {
  RegisterEngineWindow();
  MenuForm().Click("mnuLoadDrill(0)");
  ASSERT_TRUE(gfMenuVentrix());
  QApplication::processEvents();
  auto* engine = dynamic_cast<VentrixWindow*>(ventrix::WindowHost());
  ASSERT_NE(engine, nullptr);
  EXPECT_FALSE(engine->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_NE(engine->windowHandle(), nullptr);
  EXPECT_EQ(engine->windowHandle()->transientParent(), frmMain().windowHandle());
}

}  // namespace
}  // namespace qx::test
