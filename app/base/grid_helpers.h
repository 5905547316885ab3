#pragma once
// Helpers every window uses on its data grids: the selected rows, the current and first visible
// row, moving the current row, refreshing without losing the user's place, the column captions
// and placing a list or menu at the current cell. Every grid of the program is filled by an owner
// that gives each row its 0-based number as decimal text for its bookmark; these helpers read a
// bookmark as a row number and write a row number as its bookmark. They keep no state.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class DataGrid;
class PlacedControl;
}  // namespace platform

namespace qx {

// The selected rows' bookmarks at 0 .. count - 1 (one empty text with none); the count.
int32_t gfGetGridSelBookmarks(platform::DataGrid& grid, std::vector<std::string>& bookmarks);
// Adds every bookmark to the selection (nothing removed first; refused ones skipped).
void gsSetGridSelBookmarks(platform::DataGrid& grid, const std::vector<std::string>& bookmarks);
// Removes the selected bookmarks, first to last; null does nothing.
void gsClearGridSelection(platform::DataGrid* grid);
// Makes the row the only selected row (left alone when it already is).
void gsSelectGridRow(platform::DataGrid& grid, int32_t row);
// Selects every row from the smallest to the largest row number of the texts; with fewer than two
// texts nothing changes. A text that is no row number raises type-mismatch, the selection kept.
void gsSelectGridRowRange(platform::DataGrid& grid, const std::vector<std::string>& rows);
// Adds the bookmarks "0" .. n - 1.
void gsSelectAllGridRows(platform::DataGrid& grid, int32_t rowCount);
// The current row's number (first visible row plus the current index); 0 when unknown.
int32_t gfGetGridRow(platform::DataGrid* grid);
// The first steps of a row selection by the user: the current row (False, nothing changed, for
// none or -1) made the only selected row, and the current cell parked in the blank column 0.
bool gfSelectCurrentGridRowOnly(platform::DataGrid* grid, int32_t& row);
// Makes the row current, scrolling only when it is out of view.
void gsSetGridRow(int32_t row, platform::DataGrid& grid);
// gsSetGridRow with the first bookmark when it is a 32-bit whole number.
void gsSetGridRowFromBookmark(platform::DataGrid& grid, const std::vector<std::string>& bookmarks);
// Kind 0 top, 1 up, 2 down, 3 to the row; then the grid takes the focus.
void gsMoveGridRow(platform::DataGrid& grid, int16_t kind, int32_t row);
// Refreshes the grid and restores its selection, first visible row and current row.
void gsRefreshGridKeepPosition(platform::DataGrid& grid);
// The column captions (one empty text with no columns).
void gsGetGridCaptions(platform::DataGrid& grid, std::vector<std::string>& captions);
void gsSetGridColumnText(platform::DataGrid& grid, int16_t column, const std::string& text);
// The bottom-left corner of the current cell in the container's coordinates.
void gsGetGridCellBottomLeft(platform::DataGrid& grid, float& x, float& y);
// Places the list's top-left corner under the current cell, in front and visible.
void gsShowListAtGridCell(platform::DataGrid& grid, platform::PlacedControl& list, float& xOffset,
                          float& yOffset);

}  // namespace qx
