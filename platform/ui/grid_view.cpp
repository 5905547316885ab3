#include "platform/ui/grid_view.h"

#include <algorithm>

#include "platform/ui/messages.h"

namespace platform {

namespace {
constexpr int32_t kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38,
                  kKeyRight = 39, kKeyDown = 40;
constexpr int32_t kShift = 1, kCtrl = 2;
}  // namespace

void GridView::SetOwner(GridOwner* owner) {
  owner_ = owner;
  Refresh();
}

void GridView::SetColumns(std::vector<GridColumn> columns) {
  columns_ = std::move(columns);
  currentColumn_ = rowCount_ > 0 && !columns_.empty() ? ClampColumn(currentColumn_) : -1;
  selection_ = Clamp(selection_);
  if (window_) window_->Reset();
}

int32_t GridView::ClampRow(int32_t row) const {
  return rowCount_ <= 0 ? -1 : std::clamp(row, 0, rowCount_ - 1);
}

int32_t GridView::ClampColumn(int32_t column) const {
  return columns_.empty() ? -1 : std::clamp(column, 0, static_cast<int32_t>(columns_.size()) - 1);
}

GridRange GridView::Clamp(GridRange r) const {
  if (r.Empty() || rowCount_ <= 0 || columns_.empty() || r.top >= rowCount_ ||
      r.left >= static_cast<int32_t>(columns_.size()))
    return {};
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  if (r.right < r.left) std::swap(r.left, r.right);
  return {ClampRow(r.top), ClampColumn(r.left), ClampRow(r.bottom), ClampColumn(r.right)};
}

void GridView::Refresh() {
  const int32_t count = owner_ ? owner_->RowCount() : 0;
  rowCount_ = count > 0 ? count : 0;
  if (rowCount_ == 0 || columns_.empty()) {
    currentRow_ = currentColumn_ = -1;
  } else {
    currentRow_ = ClampRow(currentRow_ < 0 ? 0 : currentRow_);
    currentColumn_ = ClampColumn(currentColumn_ < 0 ? 0 : currentColumn_);
  }
  anchorRow_ = currentRow_;
  anchorColumn_ = currentColumn_;
  selection_ = Clamp(selection_);
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, rowCount_ - 1));
  if (window_) {
    window_->Reset();
    window_->ScrollTo(firstVisible_);
    window_->CurrentChanged(currentRow_, currentColumn_);
    window_->SelectionChanged(selection_);
  }
}

void GridView::RefreshRows(int32_t first, int32_t last) {
  if (window_ && rowCount_ > 0) window_->RowsChanged(ClampRow(first), ClampRow(last));
}

void GridView::ScrollIntoView(int32_t row) {
  if (row < 0) return;
  int32_t first = firstVisible_;
  if (row < first)
    first = row;
  else if (row >= first + visibleRows_)
    first = row - visibleRows_ + 1;
  if (first != firstVisible_) SetFirstVisibleRow(first);
}

void GridView::SetFirstVisibleRow(int32_t row) {
  firstVisible_ = std::clamp(row, 0, std::max(0, rowCount_ - 1));
  if (window_) window_->ScrollTo(firstVisible_);
}

void GridView::UserScrolled(int32_t firstVisibleRow) {
  firstVisible_ = std::clamp(firstVisibleRow, 0, std::max(0, rowCount_ - 1));
}

void GridView::SetCurrentCell(int32_t row, int32_t column) { MoveCurrent(row, column, 0, false); }

void GridView::SetSelection(GridRange range) {
  selection_ = Clamp(range);
  if (window_) window_->SelectionChanged(selection_);
}

void GridView::MoveCurrent(int32_t row, int32_t column, int32_t shift, bool raise) {
  if (rowCount_ <= 0 || columns_.empty()) return;
  row = ClampRow(row);
  column = ClampColumn(column);
  const bool moved = row != currentRow_ || column != currentColumn_;
  currentRow_ = row;
  currentColumn_ = column;
  if (!(shift & kShift)) {
    anchorRow_ = row;
    anchorColumn_ = column;
  }
  ScrollIntoView(row);
  if (window_) window_->CurrentChanged(row, column);
  if (moved && raise && events.CurrentCellChanged) events.CurrentCellChanged(row, column);
  if (!raise) return;
  const GridRange range = Clamp({anchorRow_, anchorColumn_, row, column});
  if (range == selection_) return;
  selection_ = range;
  if (window_) window_->SelectionChanged(selection_);
  if (events.SelectionChanged) events.SelectionChanged(selection_);
}

void GridView::UserClick(int32_t row, int32_t column, int32_t shift) {
  MoveCurrent(row, column, shift, true);
}

void GridView::UserSelect(int32_t anchorRow, int32_t anchorColumn, int32_t row, int32_t column) {
  if (rowCount_ <= 0 || columns_.empty()) return;
  anchorRow_ = ClampRow(anchorRow);
  anchorColumn_ = ClampColumn(anchorColumn);
  MoveCurrent(row, column, kShift, true);
}

void GridView::UserDoubleClick(int32_t row, int32_t column) {
  if (row < 0 || row >= rowCount_ || column < 0 || column >= static_cast<int32_t>(columns_.size())) return;
  if (events.DoubleClick) events.DoubleClick(row, column);
}

void GridView::UserColumnClick(int32_t column) {
  if (column < 0 || column >= static_cast<int32_t>(columns_.size())) return;
  if (events.ColumnClick) events.ColumnClick(column);
}

void GridView::UserKey(int32_t keyCode, int32_t shift) {
  if (events.Key) events.Key(keyCode, shift);
  if (currentRow_ < 0) return;
  int32_t row = currentRow_, column = currentColumn_;
  const int32_t page = std::max(1, visibleRows_ - 1);
  switch (keyCode) {
    case kKeyUp: --row; break;
    case kKeyDown: ++row; break;
    case kKeyLeft: --column; break;
    case kKeyRight: ++column; break;
    case kKeyPageUp: row -= page; break;
    case kKeyPageDown: row += page; break;
    case kKeyHome:
      column = 0;
      if (shift & kCtrl) row = 0;
      break;
    case kKeyEnd:
      column = static_cast<int32_t>(columns_.size()) - 1;
      if (shift & kCtrl) row = rowCount_ - 1;
      break;
    default: return;
  }
  MoveCurrent(row, column, shift, true);
}

bool GridView::UserEdit(int32_t row, int32_t column, const std::string& text) {
  if (!owner_ || row < 0 || row >= rowCount_ || column < 0 ||
      column >= static_cast<int32_t>(columns_.size()) || !owner_->CanEdit(row, column))
    return false;
  const std::string refusal = owner_->ValidateEdit(row, column, text);
  if (!refusal.empty()) {
    MsgBox(refusal, MsgBoxStyle::OK | MsgBoxStyle::Exclamation);
    if (window_) window_->RowsChanged(row, row);  // the cell shows the owner's text again
    return false;
  }
  owner_->SetCellText(row, column, text);
  if (window_) window_->RowsChanged(row, row);
  if (events.AfterEdit) events.AfterEdit(row, column);
  return true;
}

}  // namespace platform
