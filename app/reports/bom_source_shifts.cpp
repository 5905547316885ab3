// The source grid's shift commands: cells, selected columns and selected rows moved back into
// step before the parse run reads the grid. Only the grid's cells change, never the file.
#include <algorithm>
#include <string>
#include <vector>

#include "app/reports/bom_wizard.h"

namespace qx {

// Direction 0 moves the cell right and 1 moves it left. The neighbour's text is overwritten, not
// pushed along: shifting B right in A, B, C leaves A, an empty cell and B. At the row's edge
// nothing moves and the run state stays as it was.
void BomWizard::ShiftSourceCell(int32_t row, int32_t column, int32_t direction) {
  if (row < 0 || column < 0 || static_cast<size_t>(row) >= mSourceGrid.size()) return;
  auto& cells = mSourceGrid[static_cast<size_t>(row)];
  const auto c = static_cast<size_t>(column);
  if (c >= cells.size()) return;
  if (direction == 0 && c + 1 < cells.size()) {
    cells[c + 1] = std::move(cells[c]);
    cells[c].clear();
  } else if (direction == 1 && c > 0) {
    cells[c - 1] = std::move(cells[c]);
    cells[c].clear();
  } else {
    return;
  }
  runEnabled_ = true;
}

void BomWizard::ShiftSourceColumns(int32_t first, int32_t last, int32_t direction) {
  if (first < 0 || last < first || mSourceGrid.empty()) return;
  for (int32_t column = first; column <= last; ++column) {
    const auto c = static_cast<size_t>(column);
    if (c >= mSourceGrid[0].size()) return;
    if (direction == 0) {
      // Direction 0 moves the column up. Going from the top down reads each cell before it is
      // overwritten.
      for (size_t r = 0; r + 1 < mSourceGrid.size(); ++r) mSourceGrid[r][c] = mSourceGrid[r + 1][c];
    } else if (direction == 1) {
      mSourceGrid.emplace_back(mSourceGrid[0].size());
      // Direction 1 moves the column down into the row just added. Going from the bottom up keeps
      // one value from being copied into every row.
      for (size_t r = mSourceGrid.size() - 1; r >= 1; --r) mSourceGrid[r][c] = mSourceGrid[r - 1][c];
      mSourceGrid[0][c].clear();
    }
  }
}

void BomWizard::ShiftSourceRows(const std::vector<int32_t>& rows, int32_t direction) {
  if (mSourceGrid.empty() || (direction != 0 && direction != 1)) return;
  // The first row's width stands for the whole grid here.
  size_t last = mSourceGrid[0].empty() ? 0 : mSourceGrid[0].size() - 1;
  std::vector<size_t> chosen;
  // Indexes outside the grid are dropped. A row must be listed once, as each mention shifts it
  // again.
  for (const int32_t r : rows)
    if (r >= 0 && static_cast<size_t>(r) < mSourceGrid.size()) chosen.push_back(static_cast<size_t>(r));
  bool widen = false;
  for (const size_t r : chosen) {
    const auto& cells = mSourceGrid[r];
    if (cells.empty()) continue;
    // The grid grows only when a chosen row has text in the cell that the shift would push out.
    if ((direction == 0 && !cells[std::min(last, cells.size() - 1)].empty()) ||
        (direction == 1 && !cells[0].empty()))
      widen = true;
  }
  if (widen) {
    ++last;
    mlSourceGridCols = static_cast<int32_t>(last);
    for (auto& cells : mSourceGrid) {
      cells.resize(last + 1);
      // A left shift needs its spare column in front, so all rows first move right and the chosen
      // ones then move back. With A, B chosen above C, D, the rows end as A, B, blank and blank,
      // C, D.
      if (direction == 1) std::rotate(cells.rbegin(), cells.rbegin() + 1, cells.rend());
    }
    gridWidths_.resize(last + 1, 0);
    gridTitles_.resize(last + 1);
  }
  for (const size_t r : chosen) {
    auto& cells = mSourceGrid[r];
    cells.resize(last + 1);
    if (direction == 0) {
      // The rotation brings the last cell round to the front, where it is cleared as the new gap.
      std::rotate(cells.rbegin(), cells.rbegin() + 1, cells.rend());
      cells[0].clear();
    } else {
      std::rotate(cells.begin(), cells.begin() + 1, cells.end());
      cells[last].clear();
    }
  }
}

}  // namespace qx
