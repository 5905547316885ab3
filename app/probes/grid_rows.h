#pragma once
// Serving a data grid from a row list: the editors of the probe library give each row's
// position in their list as its bookmark.
#include <cstdint>
#include <string>

#include "platform/ui/data_grid.h"

namespace qx {

// The grid's rows from a row list: `rows` entries from the bookmark on (before it when reading
// backwards), each row's bookmark the text of its position; `fill(row, position, buffer)` fills
// one row's cells.
template <typename Fill>
void gsServeGridRows(platform::GridRowBuffer& buffer, const std::string& startBookmark, bool readPriorRows,
                     int32_t rows, Fill fill);
int32_t gfGridBookmarkRow(const std::string& bookmark);

template <typename Fill>
void gsServeGridRows(platform::GridRowBuffer& buffer, const std::string& startBookmark, bool readPriorRows,
                     int32_t rows, Fill fill) {
  int32_t row = startBookmark.empty() ? (readPriorRows ? rows - 1 : 0)
                                      : gfGridBookmarkRow(startBookmark) + (readPriorRows ? -1 : 1);
  int32_t filled = 0;
  while (filled < buffer.RowsWanted() && row >= 0 && row < rows) {
    fill(row, filled, buffer);
    buffer.SetBookmark(filled, std::to_string(row));
    ++filled;
    row += readPriorRows ? -1 : 1;
  }
  buffer.SetRowsFilled(filled);
}

}  // namespace qx
