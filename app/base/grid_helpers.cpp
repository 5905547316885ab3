/*
 * Reads and moves a data grid's selection, current row and scroll position. Bookmarks are row
 * numbers written as text, counted from 0 over all rows, while the grid's Row counts from the
 * first row in view; the absolute row is therefore FirstRow plus Row. BookmarkRow and RowBookmark
 * convert between the two forms, and most row moves go through gsSetGridRow, which scrolls only
 * when the row is out of view.
 */
#include "app/base/grid_helpers.h"

#include <cmath>

#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/data_grid.h"

namespace qx {
namespace {

// A bookmark read as a row number (rounded, halves to even); false when it is none.
bool BookmarkRow(const std::string& bookmark, int64_t& row) {
  double value = 0;
  if (!platform::TryParseDouble(bookmark, value) || !std::isfinite(value)) return false;
  const double rounded = platform::RoundHalfEven(value);
  // Holds rows to the 32-bit range, so callers can narrow the result without loss.
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
  row = static_cast<int64_t>(rounded);
  return true;
}

std::string RowBookmark(int64_t row) { return platform::FormatInt(row); }

}  // namespace

int32_t gfGetGridSelBookmarks(platform::DataGrid& grid, std::vector<std::string>& bookmarks) {
  const int32_t count = grid.SelBookmarkCount();
  // The list has at least one element, an empty string when nothing is selected, so front() is
  // valid for callers; the returned count tells the cases apart.
  bookmarks.assign(count > 0 ? static_cast<size_t>(count) : 1, std::string());
  for (int32_t i = 0; i < count; ++i) bookmarks[static_cast<size_t>(i)] = grid.SelBookmark(i);
  return count > 0 ? count : 0;
}

// Adds to the selection; a caller that wants only these rows clears it first.
void gsSetGridSelBookmarks(platform::DataGrid& grid, const std::vector<std::string>& bookmarks) {
  for (const auto& bookmark : bookmarks) grid.AddSelBookmark(bookmark);
}

void gsClearGridSelection(platform::DataGrid* grid) {
  if (!grid) return;
  // Removes the first bookmark each time because the list shrinks. A refused removal ends the
  // loop, which would otherwise never finish.
  while (grid->SelBookmarkCount() > 0)
    if (!grid->RemoveSelBookmark(0)) return;
}

void gsSelectGridRow(platform::DataGrid& grid, int32_t row) {
  const std::string bookmark = RowBookmark(row);
  const int32_t count = grid.SelBookmarkCount();
  if (count > 1) {
    gsClearGridSelection(&grid);
  } else if (count == 1) {
    // The row is already the only one selected, so the grid is left untouched.
    if (grid.SelBookmark(0) == bookmark) return;
    gsClearGridSelection(&grid);
  }
  grid.AddSelBookmark(bookmark);
}

void gsSelectGridRowRange(platform::DataGrid& grid, const std::vector<std::string>& rows) {
  // A range needs two rows; with fewer, the selection stays as it is.
  if (rows.size() < 2) return;
  bool any = false;
  int64_t smallest = 0, largest = 0;
  for (const auto& text : rows) {
    int64_t row = 0;
    // A text that is no row number is the caller's failure; the selection stays as it was.
    if (!BookmarkRow(text, row))
      platform::Raise(platform::err::kTypeMismatch, "gsSelectGridRowRange", "Not a row number: " + text);
    if (!any || row < smallest) smallest = row;
    if (!any || row > largest) largest = row;
    any = true;
  }
  if (!any) return;
  gsClearGridSelection(&grid);
  // The rows may come in any order: "7", "3", "5" selects 3 to 7. The 64-bit counter can step past
  // the largest 32-bit row and end the loop.
  for (int64_t row = smallest; row <= largest; ++row) grid.AddSelBookmark(RowBookmark(row));
}

void gsSelectAllGridRows(platform::DataGrid& grid, int32_t rowCount) {
  for (int32_t row = 0; row < rowCount; ++row) grid.AddSelBookmark(RowBookmark(row));
}

// First row 20 and row 3 in view give 23. No grid, an unreadable first row or a sum out of range
// gives 0, which is also the number of the first row.
int32_t gfGetGridRow(platform::DataGrid* grid) {
  if (!grid) return 0;
  int64_t first = 0;
  if (!BookmarkRow(grid->FirstRow(), first)) return 0;
  const int64_t row = first + grid->Row();
  return row < -2147483648LL || row > 2147483647LL ? 0 : static_cast<int32_t>(row);
}

bool gfSelectCurrentGridRowOnly(platform::DataGrid* grid, int32_t& row) {
  if (!grid) return false;
  row = gfGetGridRow(grid);
  // On -1 the selection is left alone, but the caller's row has already been set.
  if (row == -1) return false;
  gsClearGridSelection(grid);
  gsSetGridSelBookmarks(*grid, {RowBookmark(row)});
  grid->SetCol(0);
  return true;
}

void gsSetGridRow(int32_t row, platform::DataGrid& grid) {
  int64_t first = 0;
  if (!BookmarkRow(grid.FirstRow(), first)) first = 0;
  const int32_t inView = grid.VisibleRows();
  // The row lies below the view, so it becomes the last one shown: with 10 rows from 0 in view,
  // row 25 makes 16 the first row and 9 the row in view.
  if (first + inView <= row) {
    if (inView <= 0) {
      grid.SetFirstRow("0");
      grid.SetRow(row);
    } else {
      const int64_t newFirst = static_cast<int64_t>(row) - inView + 1;
      grid.SetFirstRow(RowBookmark(newFirst));
      int64_t shownFirst = newFirst;
      // The first row is read back because the grid may settle on another one; if it shows 17
      // instead of 16, row 25 is 8 in view. An unreadable answer falls back to the requested row.
      if (!BookmarkRow(grid.FirstRow(), shownFirst)) shownFirst = newFirst;
      grid.SetRow(static_cast<int32_t>(row - shownFirst));
    }
  } else if (row < first) {
    grid.SetFirstRow(RowBookmark(row));
    grid.SetRow(0);
  } else {
    grid.SetRow(static_cast<int32_t>(row - first));
  }
}

void gsSetGridRowFromBookmark(platform::DataGrid& grid, const std::vector<std::string>& bookmarks) {
  // Only the first bookmark counts; an empty list or a text that is no row number leaves the grid
  // as it is.
  if (bookmarks.empty() || !qsb::gfStrIsLong(bookmarks.front())) return;
  int64_t row = 0;
  if (BookmarkRow(bookmarks.front(), row)) gsSetGridRow(static_cast<int32_t>(row), grid);
}

void gsMoveGridRow(platform::DataGrid& grid, int16_t kind, int32_t row) {
  switch (kind) {
    case 0: grid.SetFirstRow("0"); break;
    case 1:
      if (grid.Row() >= 1) {
        grid.SetRow(grid.Row() - 1);
      } else {
        // At the top of the view the grid scrolls up by one row instead, unless it already starts
        // at row 0.
        int64_t first = 0;
        if (BookmarkRow(grid.FirstRow(), first) && first > 0) grid.SetFirstRow(RowBookmark(first - 1));
      }
      break;
    case 2:
      grid.SetRow(grid.Row() + 1);  // refused past the last row in view
      break;
    case 3: gsSetGridRow(row, grid); break;
    default: break;
  }
  // The grid gets the focus for every kind, even one that moves nothing.
  grid.SetFocus();
}

void gsRefreshGridKeepPosition(platform::DataGrid& grid) {
  // Row, scroll position and selection are all read before Refresh, which may reset them.
  const int32_t row = gfGetGridRow(&grid);
  const std::string first = grid.FirstRow();
  std::vector<std::string> selected;
  gfGetGridSelBookmarks(grid, selected);
  grid.Refresh();
  if (!selected.front().empty()) gsSetGridSelBookmarks(grid, selected);
  // Restored before the row, so that gsSetGridRow finds the old view and normally has no need to
  // scroll.
  grid.SetFirstRow(first);
  if (row >= 0) gsSetGridRow(row, grid);
}

void gsGetGridCaptions(platform::DataGrid& grid, std::vector<std::string>& captions) {
  const int32_t count = grid.ColumnCount();
  captions.assign(count > 0 ? static_cast<size_t>(count) : 1, std::string());
  for (int32_t i = 0; i < count; ++i) captions[static_cast<size_t>(i)] = grid.ColumnCaption(i);
}

void gsSetGridColumnText(platform::DataGrid& grid, int16_t column, const std::string& text) {
  grid.SetColumnText(column, text);
}

void gsGetGridCellBottomLeft(platform::DataGrid& grid, float& x, float& y) {
  x = grid.Left() + grid.ColumnLeft(grid.Col());
  y = grid.Top() + grid.RowTop(grid.Row()) + grid.RowHeight();
}

void gsShowListAtGridCell(platform::DataGrid& grid, platform::PlacedControl& list, float& xOffset,
                          float& yOffset) {
  const float left = xOffset + grid.ContainerLeft() + grid.Left() + grid.ColumnLeft(grid.Col());
  const float top = yOffset + grid.ContainerTop() + grid.RowTop(grid.Row()) + grid.Top() + grid.RowHeight();
  // Moved and raised while still to be shown, so the list does not flash at its former place. The
  // offsets are only read here.
  list.Move(left, top);
  list.BringToFront();
  list.SetVisible(true);
}

}  // namespace qx
