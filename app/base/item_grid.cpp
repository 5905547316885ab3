/*
 * Holds a table of text cells and serves it to a data grid on request. The grid pulls rows through
 * UnboundReadData, and each row's bookmark is its number as text; deletion reads the selected
 * bookmarks back as row numbers and then refreshes the grid. Save and Load move the same rows to
 * and from tagged text. rowCount_, not the size of rows_, says how many rows are data.
 */
#include "app/base/item_grid.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "app/base/grid_helpers.h"
#include "app/base/line_xml.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {
using platform::ContainsNoCase;

clsGrid::clsGrid() { Clear(); }

clsGrid::~clsGrid() {
  // Detaches only while this object is still the source, so the grid does not keep a pointer to a
  // destroyed object and a newer source is left in place.
  if (grid_ && grid_->Source() == this) grid_->SetSource(nullptr);
}

void clsGrid::SetRowCount(int32_t count) {
  // At count 0, rows_ may hold just the placeholder from Clear, so nothing counts as held. With 5
  // rows, setting 3 hides the last two and setting 5 shows them again, but after 0 the count
  // cannot be raised.
  const auto held = static_cast<int32_t>(rowCount_ > 0 ? rows_.size() : 0);
  rowCount_ = count < 0 ? 0 : (count > held ? held : count);
}

void clsGrid::SetGrid(platform::DataGrid& grid) {
  if (grid_ && grid_ != &grid && grid_->Source() == this) grid_->SetSource(nullptr);
  grid_ = &grid;
  grid_->SetSource(this);
}

void clsGrid::Clear() {
  // Leaves one placeholder row with one empty cell, which the count of 0 marks as no data.
  rows_.assign(1, std::vector<std::string>(1));
  rowCount_ = 0;
}

void clsGrid::AddRow(const std::vector<std::string>& cells) {
  if (rowCount_ == 0) rows_.clear();
  // Drops rows hidden by a lowered count, so the new row lands at index rowCount_. It is then
  // padded or cut to colCount_ when that is set: with 3 columns, "a" becomes "a", "", "".
  rows_.resize(static_cast<size_t>(rowCount_));
  rows_.push_back(cells);
  if (colCount_ > 0) rows_.back().resize(static_cast<size_t>(colCount_));
  ++rowCount_;
}

void clsGrid::Refresh() {
  if (grid_) grid_->Refresh();
}

std::string clsGrid::Value(int32_t row, int32_t column) const {
  if (row < 0 || row >= rowCount_ || column < 0) return {};
  const auto& cells = rows_[static_cast<size_t>(row)];
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}

void clsGrid::SetValue(int32_t row, int32_t column, const std::string& text) {
  if (row < 0 || row >= rowCount_ || column < 0) return;
  auto& cells = rows_[static_cast<size_t>(row)];
  // A column past the row's end is ignored; writing never widens a row.
  if (static_cast<size_t>(column) < cells.size()) cells[static_cast<size_t>(column)] = text;
}

void clsGrid::RemoveListedRows(const std::vector<std::string>& rows) {
  // The numbers refer to the rows before any removal, so they are collected first and applied in
  // one pass. With 5 rows, "1", "1" and "3" keep rows 0, 2 and 4, renumbered 0 to 2.
  std::unordered_set<int64_t> listed;
  for (const auto& text : rows) {
    double value = 0;
    // Only a whole number equals a row number ("2.5" names no row).
    if (!text.empty() && platform::TryParseDouble(text, value) && std::isfinite(value) &&
        value == std::floor(value) && std::fabs(value) <= 2147483647.0)
      listed.insert(static_cast<int64_t>(value));
  }
  std::vector<std::vector<std::string>> kept;
  for (int32_t r = 0; r < rowCount_; ++r)
    if (!listed.count(r)) kept.push_back(std::move(rows_[static_cast<size_t>(r)]));
  rowCount_ = static_cast<int32_t>(kept.size());
  if (kept.empty()) {
    // Brings back the placeholder row, since the old rows may have been moved from.
    Clear();
  } else {
    rows_ = std::move(kept);
  }
}

bool clsGrid::DeleteSelectedRows(bool ask) {
  std::vector<std::string> selected;
  int32_t count = 0;
  // With nothing selected the list holds one empty text, which RemoveListedRows skips.
  if (grid_) count = gfGetGridSelBookmarks(*grid_, selected);
  if (ask && platform::MsgBox("About to delete " + std::to_string(count) + " elements?",
                              platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::No)
    return false;
  RemoveListedRows(selected);
  Refresh();
  return true;
}

bool clsGrid::DeleteRow(int32_t row, bool ask) {
  if (ask &&
      platform::MsgBox("Delete Current Row", platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::No)
    return false;
  // A row number out of range removes nothing, yet the result is still true.
  RemoveListedRows({std::to_string(row)});
  Refresh();
  return true;
}

void clsGrid::WriteRowXML(platform::TextWriter& file, const std::string& rowTag, const std::string& indent,
                          const std::vector<std::string>& cells) {
  const std::string rowIndent = indent + "  ";
  gsXMLWriteTag(file, rowTag, true, rowIndent);
  for (const auto& cell : cells) gsXMLWriteElement(file, "Item", cell, rowIndent + "  ");
  gsXMLWriteTag(file, rowTag, false, rowIndent);
}

void clsGrid::Save(platform::TextWriter& file) const {
  if (!header_.empty()) gsXMLWriteTag(file, header_, true, "");
  for (int32_t r = 0; r < rowCount_; ++r) WriteRowXML(file, rowDesc_, "  ", rows_[static_cast<size_t>(r)]);
  if (!header_.empty()) gsXMLWriteTag(file, header_, false, "");
}

void clsGrid::ReadRowItems(platform::TextReader& file, const std::string& rowTag,
                           std::vector<std::string>& items) {
  const std::string end = "</" + rowTag + ">";
  std::string line;
  // Items are read from the lines after the start tag's. The end of the file also closes the row,
  // keeping the items found so far.
  while (file.ReadLine(line)) {
    if (ContainsNoCase(line, end)) return;
    if (ContainsNoCase(line, "<Item>")) items.push_back(gfXMLGetValue(line, "Item"));
  }
}

void clsGrid::Load(platform::TextReader& file) {
  Clear();
  if (rowDesc_.empty()) return;
  const std::string rowStart = "<" + rowDesc_ + ">";
  const std::string headerEnd = "</" + header_ + ">";
  std::string line;
  while (file.ReadLine(line)) {
    // Stops at the closing header tag, leaving what follows for the caller's next read. Without a
    // header, reading runs to the end of the file.
    if (!header_.empty() && ContainsNoCase(line, headerEnd)) return;
    if (!ContainsNoCase(line, rowStart)) continue;
    std::vector<std::string> items;
    ReadRowItems(file, rowDesc_, items);
    AddRow(items);
  }
}

void clsGrid::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                              bool readPriorRows) {
  const int32_t end = rowCount_;
  const int32_t step = readPriorRows ? -1 : 1;
  // Kept in 64 bits so that stepping past the largest 32-bit bookmark cannot overflow.
  int64_t r = 0;
  if (startBookmark.empty()) {
    r = readPriorRows ? end - 1 : 0;
  } else {
    double start = 0;
    if (!platform::TryParseDouble(startBookmark, start) || !std::isfinite(start) ||
        std::fabs(start) > 2147483647.0) {
      buffer.SetRowsFilled(0);
      return;
    }
    // The bookmarked row itself is not sent again. With 10 rows, bookmark "4" and 3 rows wanted,
    // reading forward gives 5, 6, 7 and reading prior rows gives 3, 2, 1, nearest first.
    r = static_cast<int64_t>(platform::RoundHalfEven(start)) + step;
  }
  // Never fills more columns than the buffer has; a colCount_ of 0 means the buffer decides.
  const int32_t columns = colCount_ > 0 ? std::min(colCount_, buffer.ColumnCount()) : buffer.ColumnCount();
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && r >= 0 && r < end; ++filled, r += step) {
    const auto row = static_cast<int32_t>(r);
    for (int32_t c = 0; c < columns; ++c) buffer.SetValue(filled, c, platform::GridCell::Text(Value(row, c)));
    buffer.SetBookmark(filled, platform::FormatInt(row));
  }
  buffer.SetRowsFilled(filled);
}

}  // namespace qx
