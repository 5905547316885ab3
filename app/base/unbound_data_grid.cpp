/*
 * Keeps a table of text cells in memory and feeds it to an attached grid, which pulls rows through
 * UnboundReadData. The column count has to be set, or taken from the grid by SetGrid, before
 * AddRow can split text into cells. Cells stay text; those of length columns become numbers only
 * while being read, converted to display units when the row flag and the column flag are both set.
 * rows_ can hold spare entries, so rowCount_ alone marks the rows in use. Editing or sorting does
 * not touch the grid, so Refresh or RefreshDisplay has to follow.
 */
#include "app/base/unbound_data_grid.h"

#include <algorithm>
#include <cmath>

#include "app/base/array_sorts.h"
#include "app/base/grid_helpers.h"
#include "app/base/units.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {
namespace {

constexpr int32_t kLengthColumn = 1;
constexpr size_t kSpareRows = 100;

}  // namespace

clsDataGrid::clsDataGrid()
    : colNames_(1),
      colTypes_(1, 0),
      colConvert_(1, false),
      rowConvert_(1, false),
      rows_(1, std::vector<std::string>(1)) {}

// The grid holds a plain pointer to this object, so it is cleared here; a grid that has since been
// given another source keeps that one.
clsDataGrid::~clsDataGrid() {
  if (grid_ && grid_->Source() == this) grid_->SetSource(nullptr);
}

// Remaining columns keep their names, types and flags. Rows already stored keep their old width:
// Value gives an empty string for a cell past it, and SetValue drops the text.
void clsDataGrid::SetColCount(int32_t count) {
  if (count <= 0) platform::Raise(platform::err::kInvalidArgument, "clsDataGrid");
  colCount_ = count;
  colNames_.resize(static_cast<size_t>(count));
  colTypes_.resize(static_cast<size_t>(count), 0);
  colConvert_.resize(static_cast<size_t>(count), false);
}

int32_t clsDataGrid::ColType(int32_t column) const {
  return ValidColumn(column) ? colTypes_[static_cast<size_t>(column)] : 0;
}

void clsDataGrid::SetColType(int32_t column, int32_t type) {
  if (!ValidColumn(column)) return;
  colTypes_[static_cast<size_t>(column)] = type;
  // This switches conversion on again, so SetColConvert with false has to come after SetColType.
  if (type == kLengthColumn) colConvert_[static_cast<size_t>(column)] = true;
}

std::string clsDataGrid::ColName(int32_t column) const {
  return ValidColumn(column) ? colNames_[static_cast<size_t>(column)] : std::string();
}

void clsDataGrid::SetColName(int32_t column, const std::string& name) {
  if (ValidColumn(column)) colNames_[static_cast<size_t>(column)] = name;
}

void clsDataGrid::DetachGrid() {
  if (grid_ && grid_->Source() == this) grid_->SetSource(nullptr);
  grid_ = nullptr;
}

// A null grid leaves the current one attached; DetachGrid releases it. Columns are taken from the
// grid only while none are set, so a count set earlier wins.
void clsDataGrid::SetGrid(platform::DataGrid* grid) {
  if (grid) {
    if (grid_ && grid_ != grid && grid_->Source() == this) grid_->SetSource(nullptr);
    grid_ = grid;
    grid_->SetSource(this);
  }
  if (grid_ && colCount_ == 0 && grid_->ColumnCount() > 0) {
    SetColCount(grid_->ColumnCount());
    for (int32_t c = 0; c < colCount_; ++c) SetColName(c, grid_->ColumnCaption(c));
  }
}

void clsDataGrid::RefreshDisplay() {
  if (!grid_) return;
  gsRefreshGridKeepPosition(*grid_);
  // Captions are rebuilt from the stored names, not from what the grid shows now, so each refresh
  // starts from the same text. Column 0 is left out.
  for (int32_t c = 1; c < colCount_; ++c)
    if (colTypes_[static_cast<size_t>(c)] == kLengthColumn)
      grid_->SetColumnCaption(c, gfSetCaptionUnits(ColName(c)));
}

// With three columns, "A|B" gives "A", "B" and an empty cell, while "A|B|C|D" loses "D".
void clsDataGrid::AddRow(const std::string& rowText) {
  if (colCount_ <= 0)
    platform::Raise(platform::err::kInvalidArgument, "clsDataGrid", "The grid has no columns");
  const size_t index = static_cast<size_t>(rowCount_);
  // For index 1 in a one-entry vector this makes 1 + 100 + 1 = 102 entries, so the next 100 rows
  // fit without another resize.
  if (rows_.size() <= index) rows_.resize(index + kSpareRows + 1);
  auto& row = rows_[index];
  row.assign(static_cast<size_t>(colCount_), std::string());
  // Clear leaves old row flags behind; resizing to the new row's index cuts them off.
  rowConvert_.resize(index + 1, false);
  rowConvert_[index] = true;
  size_t start = 0;
  for (size_t part = 0; part < row.size(); ++part) {
    const size_t bar = rowText.find('|', start);
    row[part] = rowText.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  ++rowCount_;
}

void clsDataGrid::Clear() {
  rows_.assign(1, std::vector<std::string>(static_cast<size_t>(std::max(colCount_, 1))));
  rowCount_ = 0;
}

void clsDataGrid::CompactRows() {
  if (rowCount_ >= 1 && rows_.size() > static_cast<size_t>(rowCount_))
    rows_.resize(static_cast<size_t>(rowCount_));
}

void clsDataGrid::Refresh() {
  CompactRows();
  if (grid_) grid_->Refresh();
}

std::string clsDataGrid::Value(int32_t row, int16_t column) const {
  if (row < 0 || row >= rowCount_ || column < 0) return {};
  const auto& cells = rows_[static_cast<size_t>(row)];
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}

void clsDataGrid::SetValue(int32_t row, int16_t column, const std::string& text) {
  if (row < 0 || row >= rowCount_ || column < 0) return;
  auto& cells = rows_[static_cast<size_t>(row)];
  if (static_cast<size_t>(column) < cells.size()) cells[static_cast<size_t>(column)] = text;
}

void clsDataGrid::SetSort(int32_t columnIndex) {
  const int32_t column = static_cast<int16_t>(columnIndex);
  if (column < 0 || column > colCount_ - 1) return;
  CompactRows();
  // Every column sorts by the two-letter order of its text, length columns too.
  std::vector<std::string> keys(static_cast<size_t>(rowCount_));
  for (size_t r = 0; r < keys.size(); ++r)
    keys[r] = Value(static_cast<int32_t>(r), static_cast<int16_t>(column));
  std::vector<int32_t> order;
  gsSortTextKeys(keys, order);
  // order[k] is the old index of the row that goes to place k: with order 2, 0, 1 the third row
  // comes first. Rows are moved out, so each index may occur only once. The flags travel along, or
  // a length would be shown in the wrong units.
  std::vector<std::vector<std::string>> rows(order.size());
  std::vector<bool> flags(rowConvert_.size(), false);
  for (size_t k = 0; k < order.size(); ++k) {
    const auto from = static_cast<size_t>(order[k]);
    rows[k] = std::move(rows_[from]);
    if (from < rowConvert_.size() && k < flags.size()) flags[k] = rowConvert_[from];
  }
  if (!rows.empty()) rows_ = std::move(rows);
  for (size_t k = order.size(); k < rowConvert_.size(); ++k) flags[k] = rowConvert_[k];
  rowConvert_ = std::move(flags);
}

// Later rows and their flags move up together by one, so a bookmark taken before the deletion can
// name a different row afterwards. rows_ keeps at least one blank entry.
void clsDataGrid::DeleteRow(int32_t row) {
  if (row < 0 || row >= rowCount_) return;
  rows_.erase(rows_.begin() + row);
  if (rows_.empty()) rows_.assign(1, std::vector<std::string>(static_cast<size_t>(std::max(colCount_, 1))));
  if (static_cast<size_t>(row) < rowConvert_.size()) rowConvert_.erase(rowConvert_.begin() + row);
  if (rowConvert_.empty()) rowConvert_.assign(1, false);
  --rowCount_;
}

bool clsDataGrid::ColConvert(int16_t column) const {
  return column >= 0 && column < colCount_ && colConvert_[static_cast<size_t>(column)];
}

void clsDataGrid::SetColConvert(int16_t column, bool flag) {
  if (column >= 0 && column < colCount_) colConvert_[static_cast<size_t>(column)] = flag;
}

bool clsDataGrid::RowConvert(int32_t row) const {
  return row >= 0 && static_cast<size_t>(row) < rowConvert_.size() && rowConvert_[static_cast<size_t>(row)];
}

// Call this after AddRow, which sets the flag of its new row to true whatever was stored there.
void clsDataGrid::SetRowConvert(int32_t row, bool flag) {
  if (row < 0) return;
  if (static_cast<size_t>(row) >= rowConvert_.size()) rowConvert_.resize(static_cast<size_t>(row) + 1, false);
  rowConvert_[static_cast<size_t>(row)] = flag;
}

bool clsDataGrid::IsCellConverted(int32_t row, int32_t column) const {
  const bool rowOutside = row < 0 || static_cast<size_t>(row) >= rowConvert_.size();
  const bool columnOutside = column < 0 || static_cast<size_t>(column) >= colConvert_.size();
  if (rowOutside || columnOutside) return true;
  return rowConvert_[static_cast<size_t>(row)] && colConvert_[static_cast<size_t>(column)];
}

// The bookmarked row itself is not returned: with five rows and bookmark "2", reading forward
// gives rows 3 and 4, reading back gives 1 and then 0. An empty bookmark starts at the first or
// the last row.
void clsDataGrid::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                  bool readPriorRows) {
  const int32_t step = readPriorRows ? -1 : 1;
  int64_t r = 0;
  if (startBookmark.empty()) {
    r = readPriorRows ? rowCount_ - 1 : 0;
  } else {
    double start = 0;
    // The range is checked before the cast, since casting NaN or a huge double to an integer is
    // undefined.
    if (!platform::TryParseDouble(startBookmark, start) || !std::isfinite(start) ||
        std::fabs(start) > 2147483647.0) {
      buffer.SetRowsFilled(0);  // no row of this table
      return;
    }
    r = static_cast<int64_t>(platform::RoundHalfEven(start)) + step;
  }
  const int32_t columns = std::min(colCount_, buffer.ColumnCount());
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && r >= 0 && r < rowCount_; ++filled, r += step) {
    const auto row = static_cast<int32_t>(r);
    for (int32_t c = 0; c < columns; ++c) {
      const std::string cell = Value(row, static_cast<int16_t>(c));
      if (colTypes_[static_cast<size_t>(c)] != kLengthColumn) {
        buffer.SetValue(filled, c, platform::GridCell::Text(cell));
      } else if (IsCellConverted(row, c)) {
        const auto inches = platform::LeadingSingle(cell);
        buffer.SetValue(filled, c, platform::GridCell::Number(gfConvInchesToDisplayUnits(inches, 4)));
      } else {
        // Unconverted lengths are only rounded to four decimals: "1.23456" becomes 12345.6, then
        // 12346, then 1.2346.
        const double value = platform::RoundHalfEven(platform::LeadingNumber(cell) * 1e4) / 1e4;
        buffer.SetValue(filled, c, platform::GridCell::Number(value));
      }
    }
    // The row index as text is what a later call parses as its start bookmark.
    buffer.SetBookmark(filled, platform::FormatInt(row));
  }
  buffer.SetRowsFilled(filled);
}

}  // namespace qx
