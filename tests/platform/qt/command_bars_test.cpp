#include "platform/qt/qt_command_bars.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <fstream>
#include <sstream>

#include "platform/qt/qt_app.h"
#include "platform/ui/command_table.h"

namespace {

using namespace platform;

CommandTable MainCommands() {
  CommandTable t;
  t.Add({.key = "mnuFile", .caption = "&File"});
  t.Add({.key = "open",
         .caption = "&Open Project...",
         .tooltip = "Open a project",
         .shortcut = "Ctrl+O",
         .image = "Open",
         .parent = "mnuFile",
         .onToolbar = true});
  t.Add({.key = "save",
         .caption = "&Save Project",
         .shortcut = "Ctrl+S",
         .image = "Save",
         .parent = "mnuFile",
         .onToolbar = true});
  t.Add({.key = "sep1", .caption = "-", .parent = "mnuFile"});
  t.Add({.key = "mnuRecent", .caption = "&Recent Projects", .parent = "mnuFile"});
  t.Add({.key = "recent0", .caption = "1 board.qxp", .parent = "mnuRecent"});
  t.Add({.key = "recent1", .caption = "2 fixture.qxp", .parent = "mnuRecent", .visible = false});
  t.Add({.key = "exit", .caption = "E&xit", .parent = "mnuFile"});
  t.Add({.key = "mnuView", .caption = "&View"});
  t.Add({.key = "grid",
         .caption = "&Grid",
         .shortcut = "F7",
         .image = "Grid",
         .parent = "mnuView",
         .checkable = true,
         .checked = true,
         .onToolbar = true});
  t.Add(
      {.key = "zoomIn", .caption = "Zoom &In", .shortcut = "Ctrl++", .parent = "mnuView", .enabled = false});
  t.Add({.key = "measure",
         .caption = "Measure",
         .tooltip = "Measure a distance",
         .image = "Ruler",
         .onToolbar = true});
  return t;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(QtCommandBars, MenusAndToolbarMatchTheCheckedInText) {
  EnsureGuiApplication();
  CommandTable table = MainCommands();
  QMenuBar menuBar;
  QToolBar toolBar;
  QtCommandBars bars(table, &menuBar, &toolBar);
  const std::string path = std::string(QUORVEX_TEST_DATA) + "/ui/main_command_bars.txt";
  const std::string expected = ReadText(path);
  ASSERT_FALSE(expected.empty()) << path;
  EXPECT_EQ(DumpCommandBars(&menuBar, &toolBar), expected);
}

TEST(QtCommandBars, ActionsDispatchByKeyAndFollowTheTable) {
  EnsureGuiApplication();
  CommandTable table = MainCommands();
  std::vector<std::string> ran;
  table.SetDefaultHandler([&](const std::string& key) { ran.push_back(key); });
  QMenuBar menuBar;
  QToolBar toolBar;
  QtCommandBars bars(table, &menuBar, &toolBar);

  bars.Action("open")->trigger();
  bars.Action("recent0")->trigger();
  bars.Action("zoomIn")->trigger();  // disabled: nothing runs
  bars.Action("grid")->trigger();    // unchecks, then runs
  EXPECT_FALSE(table.Find("grid")->checked);
  EXPECT_EQ(ran, (std::vector<std::string>{"open", "recent0", "grid"}));

  // One action serves the menu item and the toolbar button, so both follow the table.
  table.SetEnabled("save", false);
  table.SetChecked("grid", true);
  table.SetCaption("recent0", "1 other.qxp");
  EXPECT_FALSE(bars.Action("save")->isEnabled());
  EXPECT_TRUE(toolBar.actions().contains(bars.Action("save")));
  EXPECT_TRUE(bars.Action("grid")->isChecked());
  EXPECT_EQ(bars.Action("recent0")->text(), "1 other.qxp");
  // Edits made through Find reach the bars on Sync.
  table.Find("zoomIn")->enabled = true;
  EXPECT_FALSE(bars.Action("zoomIn")->isEnabled());
  bars.Sync();
  EXPECT_TRUE(bars.Action("zoomIn")->isEnabled());
  EXPECT_EQ(bars.Action("nothing"), nullptr);
}

}  // namespace
