// The flex grid's cells, sizes, current cell formats and the merging of equal cells.
#include "platform/ui/flex_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Rows of texts under a heading row.
FlexGrid Grid(const std::vector<std::vector<std::string>>& rows, FlexGrid::Merge merge) {
  FlexGrid g;
  // The width comes from rows[0], so the table needs at least one row, and no row may be longer
  // than the first. Sizes are set before texts because a text written outside the grid is lost.
  g.SetCols(static_cast<int32_t>(rows[0].size()));
  g.SetRows(static_cast<int32_t>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) g.SetTextMatrix(int32_t(r), int32_t(c), rows[r][c]);
  g.SetMergeCells(merge);
  // With the flag on for each column, the mode passed in decides what joins; a test then takes a
  // flag back where it matters.
  for (int32_t c = 0; c < g.Cols(); ++c) g.SetMergeCol(c, true);
  return g;
}

TEST(FlexGrid, ResizingKeepsCellsAndOutsideIsEmpty) {
  FlexGrid g;
  g.SetCols(2);
  g.SetRows(3);
  g.SetTextMatrix(2, 1, "x");
  g.SetRowData(2, 7);
  g.SetColData(1, 11);
  g.SetCols(3);
  EXPECT_EQ(g.TextMatrix(2, 1), "x");
  EXPECT_EQ(g.ColData(1), 11);
  // Going down to two rows drops row 2 with its text "x" and its data 7; the row that comes back
  // holds "" and 0.
  g.SetRows(2);
  g.SetRows(3);
  EXPECT_EQ(g.TextMatrix(2, 1), "") << "a row taken away comes back empty";
  EXPECT_EQ(g.RowData(2), 0);
  g.SetTextMatrix(9, 9, "lost");
  EXPECT_EQ(g.TextMatrix(9, 9), "");
  EXPECT_EQ(g.TextMatrix(-1, 0), "");
  g.SetRow(1);
  g.SetCol(2);
  // Colour and alignment go to the current cell, here row 1, column 2, so the row and column must
  // be set first.
  g.SetCellBackColor(255);
  g.SetCellAlignment(FlexGrid::Align::Center);
  EXPECT_EQ(g.CellAt(1, 2)->backColor, 255);
  EXPECT_EQ(g.CellAt(1, 2)->alignment, 4);
  g.SetRow(50);
  g.SetCellBackColor(1);  // no current cell: nothing happens
  g.ClearCells();
  EXPECT_EQ(g.CellAt(1, 2)->backColor, FlexGrid::kDefaultColor);
}

TEST(FlexGrid, MergingOfEqualCells) {
  const std::vector<std::vector<std::string>> rows = {
      {"H", "H"}, {"A", "1"}, {"A", "1"}, {"B", "1"}, {"B", "2"}};
  struct Case {
    FlexGrid::Merge merge;
    int32_t row, col;
    bool merged;
  };
  const std::vector<Case> cases = {
      {FlexGrid::Merge::Restricted, 2, 0, true},
      {FlexGrid::Merge::Restricted, 2, 1, true},
      // Equal to the cell above but its left neighbours are not joined.
      {FlexGrid::Merge::Restricted, 3, 1, false},
      {FlexGrid::Merge::Free, 3, 1, true},
      {FlexGrid::Merge::Restricted, 4, 1, false},
      {FlexGrid::Merge::Restricted, 1, 0, false},  // the heading row stays apart
      {FlexGrid::Merge::Never, 2, 0, false},
  };
  for (const auto& c : cases) {
    FlexGrid g = Grid(rows, c.merge);
    EXPECT_EQ(g.MergedWithAbove(c.row, c.col), c.merged) << c.row << "," << c.col << " mode " << int(c.merge);
  }
  FlexGrid g = Grid(rows, FlexGrid::Merge::Restricted);
  // Cell (2, 1) was joined in the table above; its left neighbours are still both "A", but column
  // 0 no longer merges, and that alone breaks the join.
  g.SetMergeCol(0, false);
  EXPECT_FALSE(g.MergedWithAbove(2, 1)) << "the column to the left does not merge";
  // Column 1 reads H, 1, 1, 1, 2, so from row 3 the run of "1" reaches up to row 1.
  EXPECT_EQ(Grid(rows, FlexGrid::Merge::Free).MergedTop(3, 1), 1);
}

}  // namespace
}  // namespace platform
