// The main window's menus and toolbars as built offscreen, compared with a checked-in text, and
// clicks on the built actions reaching the command model.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "app/shell/main_commands.h"
#include "app/base/program_settings.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/views/main_views.h"
#include "app/views/view_helper_state.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using MainCommandBarsTest = ShellTest;

std::array<QToolBar*, 3> Bars(MainForm& w) {
  return {w.findChild<QToolBar*>("tbToolBar0"), w.findChild<QToolBar*>("tbToolBar3"),
          w.findChild<QToolBar*>("tbToolBar4")};
}

TEST_F(MainCommandBarsTest, BarsAsBuiltMatchTheCheckedInText) {
  MainForm w;
  const auto bars = Bars(w);
  for (QToolBar* bar : bars) ASSERT_NE(bar, nullptr);
  const std::string dump = DumpMainCommandBars(*w.menuBar(), bars);
  const std::filesystem::path golden =
      std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "main_window_bars.txt";
  const std::string expected = ReadFile(golden.string());
  if (dump != expected) {
    // QX_BARS_OUT names a folder that keeps the text as built after the test (to review a change).
    const auto actual = (getenv("QX_BARS_OUT") ? std::filesystem::path(getenv("QX_BARS_OUT")) : dir) / "main_window_bars.actual.txt";
    std::ofstream(actual, std::ios::binary) << dump;
    ADD_FAILURE() << "the bars differ from " << golden << "; as built: " << actual;
  }
  // The double blanks of the data stay as they are; a drop-down's row of hyphens is a separator.
  EXPECT_NE(dump.find("\"Show Circuit  Board Instance Numbers"), std::string::npos);
  EXPECT_EQ(dump.find("\"---"), std::string::npos);
  EXPECT_NE(dump.find("    [] -\n"), std::string::npos);
  EXPECT_NE(dump.find("\"Clear Markers    Alt+Bksp\""), std::string::npos);
}

TEST_F(MainCommandBarsTest, ClicksOnTheBuiltActionsRunTheCommands) {
  MainForm w;
  MainCommands& c = w.MainMenuCommands();
  MainCommandBars& bars = w.MainBars();
  // A view-port button and a choice in its menu.
  w.Views().SetCircuitBoardView(0);
  bars.ButtonAction(kViewPortToolbar1, "DrawMode")->trigger();
  EXPECT_EQ(w.Views().CircuitBoardView(), 1);
  QAction* drawMode = bars.ButtonAction(kViewPortToolbar1, "DrawMode");
  QAction* outlines = nullptr;
  for (QAction* a : drawMode->menu()->actions())
    if (a->objectName() == "DrawOutlines") outlines = a;
  ASSERT_NE(outlines, nullptr);
  outlines->trigger();
  EXPECT_EQ(w.Views().CircuitBoardView(), 3);
  EXPECT_EQ(drawMode->property("imageKey").toString(), "Draw1");
  // A check button passes its new state.
  QAction* snap = bars.ButtonAction(kViewPortToolbar1, "Snap");
  ASSERT_TRUE(snap->isChecked());
  snap->trigger();
  // The views' switch is the one clicks obey.
  EXPECT_FALSE(qx::ViewHelpers().snap.gSnapEnabled);
  EXPECT_FALSE(snap->isChecked());
  // A menu tick follows the model, and survives in the settings store.
  QAction* xml = bars.EntryAction("InvalidXMLCharsMenu");
  ASSERT_NE(xml, nullptr);
  xml->trigger();
  EXPECT_TRUE(xml->isChecked());
  EXPECT_EQ(GetTarnwickSetting("SubInvalidXMLChars", ""), "True");
  // The progress display shows in the status bar.
  c.Progress().ShowProgressBar("Loading board", true);
  c.Progress().IncrementProgress(40);
  EXPECT_TRUE(bars.ProgressBar()->isVisibleTo(&w));
  EXPECT_EQ(bars.ProgressBar()->value(), 40);
  c.Progress().Bar().SetMax(1000);
  c.Progress().IncrementProgress(605);
  EXPECT_EQ(bars.ProgressBar()->value(), 64);
  // The message covers the main view's status bar.
  auto* viewStatus = w.findChild<QStatusBar*>("sbViewPort(0)");
  ASSERT_NE(viewStatus, nullptr);
  EXPECT_EQ(viewStatus->currentMessage(), "Loading board");
  c.Progress().ShowProgressBar({}, false);
  EXPECT_FALSE(bars.ProgressBar()->isVisibleTo(&w));
  EXPECT_TRUE(viewStatus->currentMessage().isEmpty());
}

}  // namespace
}  // namespace qx::test
