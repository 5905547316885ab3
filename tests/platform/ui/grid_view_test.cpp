/*
 * Drives a GridView through its setters and User* calls and checks the current cell, the
 * selection, the events and the window's log. The cell texts come from a NumberedRows owner, which
 * works them out when asked and so can stand for a million rows. BuildScriptGrid sets the columns
 * and hands the grid the owner's address, so the owner is declared first and outlives the grid.
 * Refused edits end in the fixture's scripted messages, where a test can read the prompt.
 */
#include "platform/ui/grid_view.h"

#include <gtest/gtest.h>

#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/recording_grid_window.h"
#include "tests/platform/ui/window_scripts.h"

namespace {

using namespace platform;
using platform::test::NumberedRows;

// Resets the services before and after a test, so the scripted messages put in by SetUp serve that
// test alone; they go in after the reset.
class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    prompts = UseScriptedMessages();
  }
  void TearDown() override { ResetServices(); }
  std::shared_ptr<ScriptedMessages> prompts;
};

TEST_F(GridViewTest, TheWindowAsksOnlyForTheRowsInView) {
  NumberedRows owner(1'000'000);
  GridView grid;
  RecordingGridWindow window(grid);
  platform::test::BuildScriptGrid(grid, owner);
  grid.SetVisibleRowCount(3);
  grid.SetFirstVisibleRow(999'998);  // clamped: the last row may be the first in view
  EXPECT_EQ(grid.FirstVisibleRow(), 999'998);
  // Zeroed here so that only the cells asked for by Dump are counted.
  owner.cellsAsked = 0;
  EXPECT_EQ(window.Dump(), "999998: R999998 | 9999980 | ok\n999999: R999999 | 9999990 | bad\n");
  // Three rows fit the view but only two are left from 999998 on: 2 rows by 3 columns is 6 cells.
  EXPECT_EQ(owner.cellsAsked, 6);
  grid.SetFirstVisibleRow(-5);
  EXPECT_EQ(grid.FirstVisibleRow(), 0);
}

TEST_F(GridViewTest, KeysMoveTheCurrentCellAndScrollItIntoView) {
  NumberedRows owner(100);
  GridView grid;
  platform::test::BuildScriptGrid(grid, owner);
  grid.SetVisibleRowCount(10);
  struct Step {
    int32_t key, shift, row, column, first;
  } steps[] = {
      {40, 0, 1, 0, 0},    // Down
      {34, 0, 10, 0, 1},   // Page Down: a page less one row; the row becomes the last in view
      {39, 0, 10, 1, 1},   // Right
      {39, 0, 10, 2, 1},   //
      {39, 0, 10, 2, 1},   // Right at the last column stays
      {36, 0, 10, 0, 1},   // Home: first column
      {35, 2, 99, 2, 90},  // Ctrl+End: last row, last column
      {40, 0, 99, 2, 90},  // Down at the last row stays
      {36, 2, 0, 0, 0},    // Ctrl+Home
      {38, 0, 0, 0, 0},    // Up at the first row stays
  };
  // The steps share one grid, so a step starts where the one before it ended. Page Down goes from
  // row 1 to 1 + 9 = 10, and the view then starts at 10 - 10 + 1 = 1.
  for (const Step& s : steps) {
    grid.UserKey(s.key, s.shift);
    EXPECT_EQ(grid.CurrentRow(), s.row) << s.key;
    EXPECT_EQ(grid.CurrentColumn(), s.column) << s.key;
    EXPECT_EQ(grid.FirstVisibleRow(), s.first) << s.key;
  }
}

TEST_F(GridViewTest, EditsGoThroughTheOwnersValidation) {
  NumberedRows owner(10);
  GridView grid;
  RecordingGridWindow window(grid);
  std::vector<std::string> events;
  platform::test::RecordGridEvents(grid, events);
  platform::test::BuildScriptGrid(grid, owner);
  // Drops what the setup logged, as the whole log is compared at the end.
  window.ClearLog();

  EXPECT_FALSE(grid.UserEdit(3, 0, "R"));  // column 0 cannot be edited: no prompt
  EXPECT_TRUE(prompts->Shown().empty());
  EXPECT_FALSE(grid.UserEdit(3, 1, "12a"));
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_EQ(prompts->Last().text, "Enter a whole number.");
  // No edit was stored, so the owner still gives row * 10.
  EXPECT_EQ(owner.CellText(3, 1), "30");
  EXPECT_TRUE(grid.UserEdit(3, 1, "31"));
  EXPECT_EQ(owner.CellText(3, 1), "31");
  EXPECT_FALSE(grid.UserEdit(10, 1, "1"));  // past the last row
  EXPECT_EQ(events, (std::vector<std::string>{"edited 3 1"}));
  EXPECT_EQ(window.Log(), (std::vector<std::string>{"rows 3 3", "rows 3 3"}));
}

TEST_F(GridViewTest, RefreshKeepsTheCurrentCellAndSelectionInsideFewerRows) {
  NumberedRows owner(50);
  GridView grid;
  platform::test::BuildScriptGrid(grid, owner);
  grid.UserClick(40, 1);
  grid.UserClick(45, 2, 1);
  EXPECT_EQ(grid.Selection(), (GridRange{40, 1, 45, 2}));
  // This changes only the count the owner reports; the grid learns of it in Refresh. With 42 rows
  // the last is 41, so the current row and the bottom of the selection go from 45 to 41, while the
  // top stays at 40.
  owner.SetRows(42);
  grid.Refresh();
  EXPECT_EQ(grid.CurrentRow(), 41);
  EXPECT_EQ(grid.Selection(), (GridRange{40, 1, 41, 2}));
  owner.SetRows(0);
  grid.Refresh();
  EXPECT_EQ(grid.CurrentRow(), -1);
  EXPECT_TRUE(grid.Selection().Empty());
  grid.UserKey(40, 0);  // nothing to move over
  EXPECT_EQ(grid.CurrentRow(), -1);
}

TEST_F(GridViewTest, ScriptGivesItsEventsHeadless) {
  NumberedRows owner(30);
  GridView grid;
  std::vector<std::string> events;
  platform::test::RecordGridEvents(grid, events);
  platform::test::BuildScriptGrid(grid, owner);
  platform::test::HeadlessGridUser user(grid);
  platform::test::RunGridScript(user);
  EXPECT_EQ(events, platform::test::GridScriptEvents(30));
  // The script tries "x1" and then "77" on row 4; the first is refused with the one prompt counted
  // below.
  EXPECT_EQ(owner.edits.at(4), "77");
  ASSERT_EQ(prompts->Shown().size(), 1u);
}

}  // namespace
