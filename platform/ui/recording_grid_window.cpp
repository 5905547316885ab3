/*
 * Turns selection changes into log lines and renders the grid's visible rows as text. Cell text is
 * asked of the grid's owner at the time of the dump, so a grid without an owner gives an empty
 * string.
 */
#include "platform/ui/recording_grid_window.h"

#include <algorithm>

namespace platform {

void RecordingGridWindow::SelectionChanged(const GridRange& r) {
  if (r.Empty()) {
    log_.push_back("selection -");
    return;
  }
  log_.push_back("selection " + std::to_string(r.top) + " " + std::to_string(r.left) + " " +
                 std::to_string(r.bottom) + " " + std::to_string(r.right));
}

std::string RecordingGridWindow::Dump() const {
  std::string out;
  const GridOwner* owner = grid_.Owner();
  if (!owner) return out;
  // The last rows may not fill the view: with 10 rows, first visible row 8 and 5 rows in view, end
  // is min(10, 13) = 10.
  const int32_t end = std::min(grid_.RowCount(), grid_.FirstVisibleRow() + grid_.VisibleRowCount());
  for (int32_t row = grid_.FirstVisibleRow(); row < end; ++row) {
    out += std::to_string(row) + ":";
    for (std::size_t c = 0; c < grid_.Columns().size(); ++c) {
      out += c ? " | " : " ";
      out += owner->CellText(row, static_cast<int32_t>(c));
    }
    out += '\n';
  }
  return out;
}

}  // namespace platform
