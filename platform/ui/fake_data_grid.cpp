#include "platform/ui/fake_data_grid.h"

#include <utility>

namespace platform {

FakeDataGrid::FakeDataGrid(std::vector<std::string> captions) {
  float left = 0;
  for (auto& caption : captions) {
    columns_.push_back({std::move(caption), left, 1200, {}});
    left += 1200;
  }
}

bool FakeDataGrid::SetFirstRow(const std::string& bookmark) {
  firstRow_ = bookmark;
  Load();
  return true;
}

int32_t FakeDataGrid::RowAt(float y) const {
  if (rowHeight_ <= 0 || y < RowTop(0)) return -1;
  const auto index = static_cast<int32_t>((y - RowTop(0)) / rowHeight_);
  return index < static_cast<int32_t>(shown_.size()) ? index : -1;
}

bool FakeDataGrid::SetRow(int32_t index) {
  if (index < 0 || index >= visibleRows_) return false;
  row_ = index;
  return true;
}

std::string FakeDataGrid::SelBookmark(int32_t position) const {
  if (position < 0 || position >= SelBookmarkCount()) return {};
  return selected_[static_cast<size_t>(position)];
}

bool FakeDataGrid::AddSelBookmark(const std::string& bookmark) {
  if (bookmark.empty()) return false;
  selected_.push_back(bookmark);
  return true;
}

bool FakeDataGrid::RemoveSelBookmark(int32_t position) {
  if (position < 0 || position >= SelBookmarkCount()) return false;
  selected_.erase(selected_.begin() + position);
  return true;
}

std::string FakeDataGrid::ColumnCaption(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  return columns_[static_cast<size_t>(column)].caption;
}

bool FakeDataGrid::SetCol(int32_t column) {
  if (column < 0 || column >= ColumnCount()) return false;
  col_ = column;
  return true;
}

void FakeDataGrid::SetColumnCaption(int32_t column, const std::string& caption) {
  if (column >= 0 && column < ColumnCount()) columns_[static_cast<size_t>(column)].caption = caption;
}

float FakeDataGrid::ColumnLeft(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return columns_[static_cast<size_t>(column)].left;
}

float FakeDataGrid::ColumnWidth(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return columns_[static_cast<size_t>(column)].width;
}

std::string FakeDataGrid::ColumnText(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  if (!columns_[static_cast<size_t>(column)].text.empty()) return columns_[static_cast<size_t>(column)].text;
  if (row_ >= 0 && row_ < static_cast<int32_t>(shown_.size())) {
    const auto& cells = shown_[static_cast<size_t>(row_)];
    if (column < static_cast<int32_t>(cells.size())) return cells[static_cast<size_t>(column)];
  }
  return {};
}

void FakeDataGrid::SetColumnText(int32_t column, const std::string& text) {
  if (column >= 0 && column < ColumnCount()) columns_[static_cast<size_t>(column)].text = text;
}

void FakeDataGrid::Refresh() {
  ++refreshCount_;
  selected_.clear();
  firstRow_.clear();
  row_ = 0;
  Load();
}

void FakeDataGrid::Place(float left, float top, float containerLeft, float containerTop, float rowHeight) {
  left_ = left;
  top_ = top;
  containerLeft_ = containerLeft;
  containerTop_ = containerTop;
  rowHeight_ = rowHeight;
}

GridRowBuffer FakeDataGrid::Fetch(const std::string& startBookmark, int32_t rows, bool backwards) const {
  GridRowBuffer buffer(rows, ColumnCount());
  if (source_) source_->UnboundReadData(buffer, startBookmark, backwards);
  return buffer;
}

void FakeDataGrid::Load() {
  shown_.clear();
  shownBookmarks_.clear();
  if (!source_ || visibleRows_ <= 0) return;
  // The row before the first visible one is where a forward read starts.
  std::string start;
  if (!firstRow_.empty()) {
    const GridRowBuffer before = Fetch(firstRow_, 1, true);
    if (before.RowsFilled() > 0) start = before.Bookmark(0);
  }
  const GridRowBuffer page = Fetch(start, visibleRows_, false);
  for (int32_t r = 0; r < page.RowsFilled(); ++r) {
    std::vector<std::string> cells;
    for (int32_t c = 0; c < page.ColumnCount(); ++c) cells.push_back(page.Value(r, c).Shown());
    shown_.push_back(std::move(cells));
    shownBookmarks_.push_back(page.Bookmark(r));
  }
  if (firstRow_.empty() && !shownBookmarks_.empty()) firstRow_ = shownBookmarks_.front();
}

}  // namespace platform
