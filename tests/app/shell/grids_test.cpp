// The grid helpers on the headless grid, the unbound data grid and the editable item grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/grid_helpers.h"
#include "app/base/item_grid.h"
#include "app/base/program_state.h"
#include "app/base/unbound_data_grid.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

using platform::FakeDataGrid;
using Texts = std::vector<std::string>;

// A table of n rows whose first cell is "R<row>".
class NumberedRows final : public platform::DataGridSource {
 public:
  explicit NumberedRows(int32_t rows) : rows_(rows) {}
  // The start bookmark itself is not served: reading goes on with the row after it, or before it
  // when backwards. An empty start means the first row, or the last one when backwards. A bookmark
  // is the row number as text, which lets the tests compare bookmarks with row numbers directly.
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool backwards) override {
    const int32_t step = backwards ? -1 : 1;
    // Lets only digits reach std::stoi, which would throw on other text; no row is filled for such
    // a start.
    if (!start.empty() && start.find_first_not_of("0123456789") != std::string::npos) return;
    // With 100 rows, start "99" gives r = 100 forwards and start "0" gives -1 backwards; the
    // loop's range check then ends the page with no rows.
    int32_t r = start.empty() ? (backwards ? rows_ - 1 : 0) : std::stoi(start) + step;
    int32_t filled = 0;
    for (; filled < buffer.RowsWanted() && r >= 0 && r < rows_; ++filled, r += step) {
      buffer.SetValue(filled, 0, platform::GridCell::Text("R" + std::to_string(r)));
      buffer.SetBookmark(filled, std::to_string(r));
    }
    buffer.SetRowsFilled(filled);
  }

 private:
  int32_t rows_;
};

class GridTest : public ::testing::Test {
 protected:
  // The scripted messages go in after the services are reset, so each test starts with its own set
  // and can queue answers before a question is asked.
  void SetUp() override {
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
  }
  // Tests change program-wide values such as the display units; without this reset they would
  // reach whatever test runs next.
  void TearDown() override { ResetProgramState(); }
  std::shared_ptr<platform::ScriptedMessages> messages;
};

// --- grid helpers ---

TEST_F(GridTest, SelectionHelpersKeepAddAndReplaceBookmarks) {
  FakeDataGrid grid({"Net"});
  Texts marks;
  EXPECT_EQ(gfGetGridSelBookmarks(grid, marks), 0);
  // An empty selection still yields one empty text, so a caller must go by the returned count and
  // not by the size of the vector.
  EXPECT_EQ(marks, Texts{""});

  gsSetGridSelBookmarks(grid, {"4", "7"});
  EXPECT_EQ(gfGetGridSelBookmarks(grid, marks), 2);
  EXPECT_EQ(marks, (Texts{"4", "7"}));

  gsSelectGridRow(grid, 3);  // several selected: cleared, then the row
  EXPECT_EQ(grid.Selected(), Texts{"3"});
  gsSelectGridRow(grid, 3);  // already the only one: untouched
  EXPECT_EQ(grid.Selected(), Texts{"3"});
  gsSelectGridRow(grid, 8);
  EXPECT_EQ(grid.Selected(), Texts{"8"});

  gsSelectAllGridRows(grid, 3);  // added to what is there
  EXPECT_EQ(grid.Selected(), (Texts{"8", "0", "1", "2"}));
  // A row count of 0 adds nothing and clears nothing: the four bookmarks stay.
  gsSelectAllGridRows(grid, 0);
  EXPECT_EQ(grid.SelBookmarkCount(), 4);
  gsClearGridSelection(&grid);
  EXPECT_EQ(grid.SelBookmarkCount(), 0);
  // A null grid is accepted and ignored.
  gsClearGridSelection(nullptr);
}

// The range runs from the smallest to the largest number given, whatever their order: {"5", "2",
// "9"} selects 2 to 9. It replaces the old selection, here row "1", but only when at least two
// rows are given.
TEST_F(GridTest, RangeSelectionCoversAnyRowNumbers) {
  struct Case {
    Texts rows;
    Texts selected;
  };
  const std::vector<Case> cases = {
      {{"5", "2", "9"}, {"2", "3", "4", "5", "6", "7", "8", "9"}},
      {{"7"}, {"1"}},  // one element: the old selection stays
      {{"250000", "250002"}, {"250000", "250001", "250002"}},
      {{"-100001", "-100000"}, {"-100001", "-100000"}},
  };
  for (const auto& c : cases) {
    FakeDataGrid grid({"Net"});
    grid.AddSelBookmark("1");
    gsSelectGridRowRange(grid, c.rows);
    EXPECT_EQ(grid.Selected(), c.selected) << c.rows.front();
  }
  // A text that is no number fails back to the caller and the selection stays.
  FakeDataGrid grid({"Net"});
  grid.AddSelBookmark("1");
  // "3" is a good number and comes first, yet row 1 is still selected afterwards: the texts must
  // be converted before the selection is touched.
  EXPECT_THROW(gsSelectGridRowRange(grid, {"3", "abc", "5"}), platform::Error);
  EXPECT_EQ(grid.Selected(), Texts{"1"});
}

// The current row is the first row in view plus the index within the view. A row above the view
// becomes its first row; a row below becomes its last, so 40 gives first row 21 and index 19. Rows
// 10 to 29 are in view at the start, which is why 29 does not scroll and 30 scrolls by one.
TEST_F(GridTest, CurrentRowScrollsOnlyWhenOutOfView) {
  NumberedRows table(100);
  FakeDataGrid grid({"Net"});
  grid.SetSource(&table);
  struct Case {
    int32_t row, first, index;
  };
  // 20 rows in view from row 10.
  for (const Case& c : std::vector<Case>{{15, 10, 5}, {40, 21, 19}, {3, 3, 0}, {29, 10, 19}, {30, 11, 19}}) {
    // Puts the view back for each case, since the case before may have scrolled it.
    grid.SetFirstRow("10");
    grid.SetRow(0);
    gsSetGridRow(c.row, grid);
    EXPECT_EQ(grid.FirstRow(), std::to_string(c.first)) << c.row;
    EXPECT_EQ(grid.Row(), c.index) << c.row;
    EXPECT_EQ(gfGetGridRow(&grid), c.row);
    // The rows on show must agree with FirstRow, not just the stored bookmark.
    EXPECT_EQ(grid.ShownBookmarks().front(), std::to_string(c.first));
  }
  // A first row that is no number gives row 0 instead of an error, the same answer as for a null
  // grid.
  grid.SetFirstRow("x");
  EXPECT_EQ(gfGetGridRow(&grid), 0);
  EXPECT_EQ(gfGetGridRow(nullptr), 0);

  // Only the first bookmark counts; "3" is ignored.
  gsSetGridRowFromBookmark(grid, {"57", "3"});
  EXPECT_EQ(gfGetGridRow(&grid), 57);
  gsSetGridRowFromBookmark(grid, {"abc"});
  EXPECT_EQ(gfGetGridRow(&grid), 57);
  gsSetGridRowFromBookmark(grid, {"2.5"});  // a whole number once rounded (halves to even)
  EXPECT_EQ(gfGetGridRow(&grid), 2);
}

// The second argument picks the move: 0 is the top, 1 up, 2 down and 3 the row given as the third
// argument, which the other moves do not use.
TEST_F(GridTest, MovesGoUpDownTopAndToARowAndAlwaysFocus) {
  NumberedRows table(100);
  FakeDataGrid grid({"Net"});
  grid.SetSource(&table);
  grid.SetFirstRow("0");
  grid.SetRow(0);
  gsMoveGridRow(grid, 1, 0);  // up on the very first row: nothing moves
  EXPECT_EQ(gfGetGridRow(&grid), 0);
  EXPECT_EQ(grid.FocusCount(), 1);

  gsMoveGridRow(grid, 3, 50);
  EXPECT_EQ(gfGetGridRow(&grid), 50);
  // Moving to row 50 scrolled it to the bottom of the view, with first row 31 and index 19, so
  // there is no row in view below it.
  gsMoveGridRow(grid, 2, 0);  // down at the last row in view: refused
  EXPECT_EQ(gfGetGridRow(&grid), 50);
  gsMoveGridRow(grid, 1, 0);
  EXPECT_EQ(gfGetGridRow(&grid), 49);
  // Index 0 is row 31 here, so going up has to bring row 30 into view.
  grid.SetRow(0);
  gsMoveGridRow(grid, 1, 0);  // top of the view: scrolls up one row
  EXPECT_EQ(grid.FirstRow(), "30");
  gsMoveGridRow(grid, 0, 0);
  EXPECT_EQ(grid.FirstRow(), "0");
  // An unknown move changes no row but still takes the focus. It is the seventh call, and the
  // refused ones counted too.
  gsMoveGridRow(grid, 9, 0);
  EXPECT_EQ(grid.FocusCount(), 7);
}

TEST_F(GridTest, RefreshKeepsSelectionScrollAndCurrentRow) {
  NumberedRows table(100);
  FakeDataGrid grid({"Net"});
  grid.SetSource(&table);
  gsSetGridRow(45, grid);
  gsSetGridSelBookmarks(grid, {"44", "45"});
  gsRefreshGridKeepPosition(grid);
  EXPECT_EQ(grid.RefreshCount(), 1);
  EXPECT_EQ(grid.Selected(), (Texts{"44", "45"}));
  // Row 45 was out of view, so it became the last of 20 rows: 45 - 19 = 26. The refresh must bring
  // back this first row as well as the index, or the current row would change.
  EXPECT_EQ(grid.FirstRow(), "26");
  EXPECT_EQ(gfGetGridRow(&grid), 45);

  gsClearGridSelection(&grid);
  gsRefreshGridKeepPosition(grid);  // no selection before: none after
  EXPECT_EQ(grid.SelBookmarkCount(), 0);
  EXPECT_EQ(gfGetGridRow(&grid), 45);
}

TEST_F(GridTest, CaptionsCellTextAndPlacesAtTheCurrentCell) {
  FakeDataGrid grid({"Net", "Length", "Count"});
  Texts captions;
  gsGetGridCaptions(grid, captions);
  EXPECT_EQ(captions, (Texts{"Net", "Length", "Count"}));
  FakeDataGrid none;
  gsGetGridCaptions(none, captions);
  // Without columns the captions hold one empty text, not an empty vector.
  EXPECT_EQ(captions, Texts{""});

  gsSetGridColumnText(grid, 2, "17");
  EXPECT_EQ(grid.ColumnText(2), "17");

  grid.Place(100, 200, 1000, 2000, 240);
  grid.SetCol(1);  // left edge 1200
  grid.SetRow(3);
  float x = 0, y = 0;
  gsGetGridCellBottomLeft(grid, x, y);
  EXPECT_FLOAT_EQ(x, 1300);
  // The top of the grid plus three rows of 240 above the cell, plus the cell's own 240, gives
  // 1160.
  EXPECT_FLOAT_EQ(y, 200 + 720 + 240);

  // Records where the list was put and whether it was raised and shown, so the check needs no real
  // control.
  struct List final : platform::PlacedControl {
    void Move(float l, float t) override { left = l, top = t; }
    void BringToFront() override { front = true; }
    void SetVisible(bool v) override { visible = v; }
    float left = 0, top = 0;
    bool front = false, visible = false;
  } list;
  float dx = 5, dy = 7;
  gsShowListAtGridCell(grid, list, dx, dy);
  // Here the 1000 and 2000 given to Place come in as well, along with the caller's own offsets;
  // gsGetGridCellBottomLeft leaves them out. The sums are 2305 and 3167.
  EXPECT_FLOAT_EQ(list.left, 5 + 1000 + 100 + 1200);
  EXPECT_FLOAT_EQ(list.top, 7 + 2000 + 720 + 200 + 240);
  EXPECT_TRUE(list.front);
  EXPECT_TRUE(list.visible);
}

// --- clsDataGrid ---

TEST_F(GridTest, DataGridShowsLengthsInDisplayUnitsByColumnAndRowFlags) {
  FakeDataGrid grid({"Net", "Length", "Count"});
  clsDataGrid table;
  table.SetColCount(3);
  // Type 1 makes the column a length, stored in inches. Units 3 show 1.5 as 1.5 * 25.4 = 38.1 and
  // units 2 as 1500, but only when the flags of both the column and the row allow it.
  table.SetColType(1, 1);
  table.AddRow("NET1|1.5|4");
  table.SetGrid(&grid);
  EXPECT_EQ(table.ColCount(), 3);  // kept: the grid's columns are taken only with none set

  struct Case {
    int32_t units;
    bool column, row;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{{0, true, true, "1.5"},
                                         {3, true, true, "38.1"},
                                         {3, false, true, "1.5"},
                                         {3, true, false, "1.5"},
                                         {2, true, true, "1500"}}) {
    Program().tables.gDisplayUnits = c.units;
    table.SetColConvert(1, c.column);
    table.SetRowConvert(0, c.row);
    const auto buffer = grid.Fetch("", 5, false);
    ASSERT_EQ(buffer.RowsFilled(), 1);
    EXPECT_EQ(buffer.Value(0, 0), platform::GridCell::Text("NET1"));
    // A length is handed over as a number even when it is not converted, while the "4" in an
    // untyped column stays text.
    EXPECT_TRUE(buffer.Value(0, 1).isNumber);
    EXPECT_EQ(buffer.Value(0, 1).Shown(), c.shown) << c.units << c.column << c.row;
    EXPECT_EQ(buffer.Value(0, 2), platform::GridCell::Text("4"));
    EXPECT_EQ(buffer.Bookmark(0), "0");
  }
  EXPECT_FALSE(table.RowConvert(-1));
  // Asking about a row outside the table, or below 0, gives false and does not fail.
  EXPECT_FALSE(table.RowConvert(70000));
  table.SetRowConvert(70000, true);  // 32-bit rows
  EXPECT_TRUE(table.RowConvert(70000));
  EXPECT_FALSE(table.ColConvert(3));
}

TEST_F(GridTest, DataGridColumnsCellsAndTheGridsCaptions) {
  FakeDataGrid grid({"Net", "Length", "Count"});
  clsDataGrid table;
  // The column count must be known before a row is added, either from SetColCount or taken from
  // the grid.
  EXPECT_THROW(table.AddRow("A"), platform::Error);
  EXPECT_THROW(table.SetColCount(0), platform::Error);
  table.SetGrid(&grid);
  EXPECT_EQ(table.ColCount(), 3);
  EXPECT_EQ(table.ColName(0), "");
  EXPECT_EQ(table.ColName(1), "Length");
  // Column 0 takes no type: the call is ignored and it stays 0, just as its name stays empty.
  table.SetColType(0, 1);
  EXPECT_EQ(table.ColType(0), 0);
  table.SetColType(1, 1);
  EXPECT_TRUE(table.ColConvert(1));

  // Cells beyond the column count are dropped, and missing ones read as empty.
  table.AddRow("A|B|C|D");
  table.AddRow("A");
  EXPECT_EQ(table.Value(0, 2), "C");
  EXPECT_EQ(table.Value(0, 3), "");
  EXPECT_EQ(table.Value(1, 1), "");
  EXPECT_EQ(table.Value(table.RowCount(), 0), "");
  // Neither writing to a missing row nor raising the row count makes new rows: the table still
  // holds two.
  table.SetValue(5, 0, "x");
  table.SetRowCount(99);
  EXPECT_EQ(table.RowCount(), 2);

  Program().tables.gDisplayUnits = 3;
  table.Refresh();
  table.RefreshDisplay();
  // Only the length column's caption gains the unit; the stored name remains "Length" in the
  // grid's own column.
  EXPECT_EQ(grid.ColumnCaption(1), "Length (mm)");
  EXPECT_EQ(grid.ColumnCaption(2), "Count");
  EXPECT_EQ(grid.ShownRows().size(), 2u);
  EXPECT_FALSE(table.AllowRowResize());
}

TEST_F(GridTest, DataGridStoreGrowsByHundredsAndServesPages) {
  FakeDataGrid grid({"Net", "Value"});
  clsDataGrid table;
  table.SetColCount(2);
  for (int r = 0; r < 150; ++r) table.AddRow("N" + std::to_string(r) + "|" + std::to_string(r));
  EXPECT_EQ(table.StoreSize(), 203u);  // lengthened twice
  // A refresh cuts the spare rows away, so the store is exactly as long as the table.
  table.Refresh();
  EXPECT_EQ(table.StoreSize(), 150u);
  table.AddRow("N150|150");
  // The next row lengthens the store by more than the one row it needs.
  EXPECT_GT(table.StoreSize(), 151u);

  table.Clear();
  for (int r = 0; r < 25; ++r) table.AddRow("N" + std::to_string(r));
  table.SetGrid(&grid);
  struct Case {
    std::string start;
    int32_t wanted;
    bool backwards;
    Texts bookmarks;
  };
  // The start row is left out, and a page ends at the table's edge: after "20" ten rows are wanted
  // but only 21 to 24 exist.
  const std::vector<Case> cases = {
      {"", 10, true, {"24", "23", "22", "21", "20", "19", "18", "17", "16", "15"}},
      {"20", 10, false, {"21", "22", "23", "24"}},
      {"2", 5, true, {"1", "0"}},
      {"", 3, false, {"0", "1", "2"}},
      {"24", 3, false, {}},
      {"x", 3, false, {}},
  };
  for (const auto& c : cases) {
    const auto buffer = grid.Fetch(c.start, c.wanted, c.backwards);
    Texts marks;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) {
      marks.push_back(buffer.Bookmark(r));
      // Text and bookmark must come from the same row, also when the page is read backwards.
      EXPECT_EQ(buffer.Value(r, 0).text, "N" + buffer.Bookmark(r));
    }
    EXPECT_EQ(marks, c.bookmarks) << c.start << " " << c.backwards;
  }
}

TEST_F(GridTest, DataGridSortsByTwoLettersWithoutCaseBlanksLastTiesInOrder) {
  struct Case {
    int32_t column;
    int32_t type;
    Texts cells;
    Texts sorted;
  };
  const std::vector<Case> cases = {
      {0, 0, {"beta", "Alpha", "", "alpha2"}, {"Alpha", "alpha2", "beta", ""}},
      {0, 0, {"R10", "R9", "C1", "R1"}, {"C1", "R10", "R1", "R9"}},  // the first two characters only
      {0, 0, {"ABX", "ab", "Abc"}, {"ABX", "ab", "Abc"}},            // equal two-letter keys keep their order
      {0, 0, {" beta", "Alpha"}, {"Alpha", " beta"}},                // keys are trimmed
      {1, 1, {"10", "9", "", "0.5", "9"}, {"0.5", "10", "9", "9", ""}},  // lengths as text: 10 before 9
      {0, 0, {"x", "X", " ", "x"}, {"x", "X", "x", " "}},                // equal keys keep their order
  };
  for (const auto& c : cases) {
    clsDataGrid table;
    table.SetColCount(2);
    table.SetColType(1, c.type);
    for (size_t r = 0; r < c.cells.size(); ++r) {
      const std::string cell = c.cells[r];
      // The other column gets the original row number, so rows with equal keys remain different
      // rows.
      table.AddRow(c.column == 0 ? cell + "|" + std::to_string(r) : std::to_string(r) + "|" + cell);
    }
    table.SetRowConvert(1, false);  // the flag goes with its row
    // Column 0 of row 1 is unlike that of the other rows in each case, so its text finds the row
    // again after the sort.
    const std::string flagged = table.Value(1, 0);
    // Sorts at once; the check below shows that Sort reads false afterwards.
    table.SetSort(c.column);
    EXPECT_FALSE(table.Sort());
    Texts sorted;
    for (int32_t r = 0; r < table.RowCount(); ++r) {
      sorted.push_back(table.Value(r, static_cast<int16_t>(c.column)));
      if (table.Value(r, 0) == flagged) {
        EXPECT_FALSE(table.RowConvert(r));
      }
    }
    EXPECT_EQ(sorted, c.sorted);
  }
  clsDataGrid table;
  table.SetColCount(1);
  table.AddRow("b");
  table.AddRow("a");
  table.SetSort(5);  // past the columns: nothing
  EXPECT_EQ(table.Value(0, 0), "b");
}

// A grid that outlives its owner, or that its owner leaves for another grid, asks no one for rows.
TEST_F(GridTest, OwnersLeaveTheirGridWhenTheyGoOrMove) {
  FakeDataGrid first({"Net"}), second({"Net"});
  {
    clsDataGrid table;
    table.SetColCount(1);
    table.AddRow("A");
    table.SetGrid(&first);
    table.SetGrid(&second);
    EXPECT_EQ(first.Source(), nullptr);
    EXPECT_EQ(second.Source(), &table);
    clsGrid items;
    items.SetGrid(first);
    // At the end of the block items goes first and leaves the second grid, then table goes, which
    // by then no longer feeds any grid.
    items.SetGrid(second);  // takes the grid over from the data grid
  }
  EXPECT_EQ(first.Source(), nullptr);
  EXPECT_EQ(second.Source(), nullptr);
  EXPECT_EQ(second.Fetch("", 5, false).RowsFilled(), 0);
}

TEST_F(GridTest, DataGridDeletesRowsWithTheirFlags) {
  clsDataGrid table;
  table.SetColCount(1);
  for (const char* name : {"A", "B", "C"}) table.AddRow(name);
  table.SetRowConvert(1, false);
  // B moves from row 1 to row 0 and must take its cleared flag along; C, now row 1, keeps its own
  // set flag.
  table.DeleteRow(0);
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Value(0, 0), "B");
  EXPECT_FALSE(table.RowConvert(0));
  EXPECT_TRUE(table.RowConvert(1));
  // With two rows left, 2 is just past the end and -1 before the start; both are ignored.
  table.DeleteRow(2);
  table.DeleteRow(-1);
  EXPECT_EQ(table.RowCount(), 2);
  table.DeleteRow(1);
  table.DeleteRow(0);
  EXPECT_EQ(table.RowCount(), 0);
  // A table emptied row by row must take new rows from index 0 again.
  table.AddRow("D");
  EXPECT_EQ(table.Value(0, 0), "D");
}

// --- clsGrid ---

TEST_F(GridTest, ItemGridRowsCellsAndDeletion) {
  FakeDataGrid wide({"A", "B"});  // made first: a grid outlives the owners shown in it
  clsGrid items;
  items.SetColCount(5);
  items.AddRow({"a", "b", "c"});
  EXPECT_EQ(items.Value(0, 4), "");
  EXPECT_EQ(items.Value(0, 2), "c");
  clsGrid loose;
  loose.AddRow({"a", "b", "c"});
  // With no column count set, a row keeps as many cells as it was given.
  EXPECT_EQ(loose.ColCount(), 0);
  EXPECT_EQ(loose.Value(0, 2), "c");
  EXPECT_EQ(loose.Value(1, 0), "");
  loose.SetRowCount(9);  // no more rows than it holds
  EXPECT_EQ(loose.RowCount(), 1);
  EXPECT_EQ(loose.Value(8, 0), "");

  FakeDataGrid view({"Name"});
  clsGrid grid;
  grid.SetColCount(1);
  grid.SetGrid(view);
  for (int r = 0; r < 6; ++r) grid.AddRow({"row" + std::to_string(r)});

  // The answer is queued first because the question is asked inside the call. It is asked even for
  // 0 elements, and Yes returns true with nothing deleted.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(grid.DeleteSelectedRows(true));  // nothing selected
  EXPECT_EQ(messages->Last().text, "About to delete 0 elements?");
  EXPECT_EQ(grid.RowCount(), 6);

  view.AddSelBookmark("2");
  view.AddSelBookmark("5");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(grid.DeleteSelectedRows(true));
  EXPECT_EQ(grid.RowCount(), 6);
  // Passing false skips the question. The bookmarks 2 and 5 mean rows as numbered before the
  // deletion, so removing one must not shift the other.
  EXPECT_TRUE(grid.DeleteSelectedRows(false));
  ASSERT_EQ(grid.RowCount(), 4);
  Texts left;
  for (int r = 0; r < 4; ++r) left.push_back(grid.Value(r, 0));
  EXPECT_EQ(left, (Texts{"row0", "row1", "row3", "row4"}));
  EXPECT_EQ(view.ShownRows().size(), 4u);  // refreshed
  // A bookmark equals a row only as a whole number.
  gsClearGridSelection(&view);
  // Rounded, "2.5" and "-0.5" would hit rows 2 and 0, and "1e300" is beyond any row number; none
  // of them may delete a row.
  for (const char* mark : {"2.5", "-0.5", "1e300"}) view.AddSelBookmark(mark);
  EXPECT_TRUE(grid.DeleteSelectedRows(false));
  EXPECT_EQ(grid.RowCount(), 4);

  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(grid.DeleteRow(0, true));
  EXPECT_EQ(messages->Last().text, "Delete Current Row");
  EXPECT_EQ(grid.Value(0, 0), "row1");
  const auto back = view.Fetch("", 10, true);
  EXPECT_EQ(back.RowsFilled(), 3);
  // Three rows remain, so reading backwards from the end starts with row 2.
  EXPECT_EQ(back.Bookmark(0), "2");

  // With ColCount 0 a row shows the cells it was given.
  loose.SetGrid(wide);
  const auto shown = wide.Fetch("", 5, false);
  ASSERT_EQ(shown.RowsFilled(), 1);
  EXPECT_EQ(shown.Value(0, 1), platform::GridCell::Text("b"));
}

TEST_F(GridTest, ItemGridSavesGoldenLinesAndLoadsThemBack) {
  clsGrid grid;
  grid.SetHeader("Cutouts");
  grid.SetRowDesc("Cutout");
  grid.AddRow({"C1", "0.5", ""});
  // Cells are passed one by one, so "|" is plain text here and does not split the cell.
  grid.AddRow({"C|2"});
  platform::MemoryTextWriter out;
  grid.Save(out);
  const std::string golden =
      "<Cutouts>\r\n"
      "    <Cutout>\r\n"
      "        <Item>C1</Item>\r\n"
      "        <Item>0.5</Item>\r\n"
      "        <Item></Item>\r\n"
      "    </Cutout>\r\n"
      "    <Cutout>\r\n"
      "        <Item>C|2</Item>\r\n"
      "    </Cutout>\r\n"
      "</Cutouts>\r\n";
  EXPECT_EQ(out.Text(), golden);

  clsGrid loaded;
  loaded.SetHeader("Cutouts");
  loaded.SetRowDesc("Cutout");
  // The table sits between lines of its owner's file. The first is read before Load, and the
  // <Item> after the table must not become a cell.
  platform::MemoryTextReader in("<Settings>\r\n" + golden + "<Other>\r\n  <Item>x</Item>\r\n");
  std::string first;
  in.ReadLine(first);
  loaded.Load(in);
  ASSERT_EQ(loaded.RowCount(), 2);
  EXPECT_EQ(loaded.Value(0, 0), "C1");
  EXPECT_EQ(loaded.Value(0, 1), "0.5");
  EXPECT_EQ(loaded.Value(0, 2), "");
  EXPECT_EQ(loaded.Value(1, 0), "C|2");
  std::string next;
  in.ReadLine(next);
  EXPECT_EQ(next, "<Other>");  // the owner's file goes on after the table
  platform::MemoryTextWriter again;
  loaded.Save(again);
  // Value reads "" for an empty cell and a missing one alike; only saving again proves that the
  // third, empty cell of C1 was loaded.
  EXPECT_EQ(again.Text(), golden);

  clsGrid bare;
  bare.SetRowDesc("Row");
  // Without a header the outer lines are left out, but the rows keep their indentation.
  bare.AddRow({"x"});
  platform::MemoryTextWriter rows;
  bare.Save(rows);
  EXPECT_EQ(rows.Text(), "    <Row>\r\n        <Item>x</Item>\r\n    </Row>\r\n");
  clsGrid empty;
  empty.SetHeader("H");
  platform::MemoryTextWriter two;
  empty.Save(two);
  EXPECT_EQ(two.Text(), "<H>\r\n</H>\r\n");
}

}  // namespace
}  // namespace qx
