// The source grid's shift commands on a small comma-separated source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/bom_wizard.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomSourceShiftsTest = ShellTest;
using BsstGrid = std::vector<std::vector<std::string>>;

TEST_F(BomSourceShiftsTest, CellsColumnsAndRows) {
  const std::string path = WriteFile("grid.csv", "A,x,\nB,y,1\nC,,2\n");
  BomWizard wizard;
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.SetDelimiterIndex(2);
  ASSERT_EQ(wizard.SourceGrid(), (BsstGrid{{"A", "x", ""}, {"B", "y", "1"}, {"C", "", "2"}}));
  const BsstGrid start = wizard.SourceGrid();

  const struct {
    int32_t row, column, direction;
    BsstGrid after;
  } cells[] = {
      {0, 0, 0, {{"", "A", ""}, {"B", "y", "1"}, {"C", "", "2"}}},  // over its neighbour's text
      {0, 0, 1, start},                                             // column 0 cannot go left
      {1, 2, 0, start},                                             // the last column cannot go right
      {2, 2, 1, {{"A", "x", ""}, {"B", "y", "1"}, {"C", "2", ""}}},
      {9, 0, 0, start},
  };
  for (const auto& c : cells) {
    BomWizard w;
    ASSERT_TRUE(w.LoadAndShowSource(path));
    w.SetDelimiterIndex(2);
    w.ShiftSourceCell(c.row, c.column, c.direction);
    EXPECT_EQ(w.SourceGrid(), c.after) << c.row << "," << c.column << " " << c.direction;
  }

  // Columns: up leaves B, C, C; down appends a row.
  BomWizard up;
  ASSERT_TRUE(up.LoadAndShowSource(path));
  up.SetDelimiterIndex(2);
  up.ShiftSourceColumns(0, 0, 0);
  EXPECT_EQ(up.SourceGrid(), (BsstGrid{{"B", "x", ""}, {"C", "y", "1"}, {"C", "", "2"}}));
  BomWizard down;
  ASSERT_TRUE(down.LoadAndShowSource(path));
  down.SetDelimiterIndex(2);
  down.ShiftSourceColumns(0, 0, 1);
  EXPECT_EQ(down.SourceGrid(), (BsstGrid{{"", "x", ""}, {"A", "y", "1"}, {"B", "", "2"}, {"C", "", ""}}));

  // Rows: right with an empty last cell drops it; with text in it the grid widens.
  wizard.ShiftSourceRows({0}, 0);
  EXPECT_EQ(wizard.SourceGrid(), (BsstGrid{{"", "A", "x"}, {"B", "y", "1"}, {"C", "", "2"}}));
  EXPECT_EQ(wizard.SourceGridCols(), 2);
  wizard.ShiftSourceRows({1}, 0);
  EXPECT_EQ(wizard.SourceGrid(), (BsstGrid{{"", "A", "x", ""}, {"", "B", "y", "1"}, {"C", "", "2", ""}}));
  EXPECT_EQ(wizard.SourceGridCols(), 3);
  // Left with text in column 0: an empty column 0 goes into every other row.
  wizard.ShiftSourceRows({2}, 1);
  EXPECT_EQ(wizard.SourceGrid(),
            (BsstGrid{{"", "", "A", "x", ""}, {"", "", "B", "y", "1"}, {"C", "", "2", "", ""}}));
  EXPECT_EQ(wizard.SourceGridCols(), 4);
}

}  // namespace
}  // namespace qx::test
