#include "platform/ui/flex_grid.h"

namespace platform {

namespace {
const std::string kEmpty;
}

void FlexGrid::SetRows(int32_t rows) {
  if (rows < 0) rows = 0;
  cells_.resize(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(cols_)));
  rowData_.resize(static_cast<size_t>(rows), 0);
  rowHeight_.resize(static_cast<size_t>(rows), -1);
}

void FlexGrid::SetCols(int32_t cols) {
  if (cols < 0) cols = 0;
  cols_ = cols;
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols));
  colData_.resize(static_cast<size_t>(cols), 0);
  colWidth_.resize(static_cast<size_t>(cols), 960);
  colAlign_.resize(static_cast<size_t>(cols), Align::LeftCenter);
  mergeCol_.resize(static_cast<size_t>(cols), false);
}

const std::string& FlexGrid::TextMatrix(int32_t row, int32_t col) const {
  return InRow(row) && InCol(col) ? cells_[row][col].text : kEmpty;
}

void FlexGrid::SetTextMatrix(int32_t row, int32_t col, std::string text) {
  if (InRow(row) && InCol(col)) cells_[row][col].text = std::move(text);
}

const FlexGrid::Cell* FlexGrid::CellAt(int32_t row, int32_t col) const {
  return InRow(row) && InCol(col) ? &cells_[row][col] : nullptr;
}

FlexGrid::Cell* FlexGrid::Current() { return InRow(row_) && InCol(col_) ? &cells_[row_][col_] : nullptr; }

void FlexGrid::SetCellBackColor(int32_t color) {
  if (Cell* c = Current()) c->backColor = color;
}
void FlexGrid::SetCellForeColor(int32_t color) {
  if (Cell* c = Current()) c->foreColor = color;
}
void FlexGrid::SetCellAlignment(Align a) {
  if (Cell* c = Current()) c->alignment = static_cast<int32_t>(a);
}

bool FlexGrid::MergedWithAbove(int32_t row, int32_t col) const {
  if (merge_ == Merge::Never || !InRow(row) || !InCol(col) || row < 1) return false;
  if ((row < fixedRows_) != (row - 1 < fixedRows_)) return false;
  if (!mergeCol_[col] || cells_[row][col].text != cells_[row - 1][col].text) return false;
  if (merge_ == Merge::Restricted && col > 0) return MergedWithAbove(row, col - 1);
  return true;
}

int32_t FlexGrid::MergedTop(int32_t row, int32_t col) const {
  while (MergedWithAbove(row, col)) --row;
  return row;
}

void FlexGrid::ClearCells() {
  for (int32_t r = fixedRows_; r < Rows(); ++r)
    for (auto& c : cells_[r]) c = Cell{};
}

}  // namespace platform
