#include "platform/ui/data_grid.h"

#include <utility>

#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace platform {

std::string GridCell::Shown() const {
  if (!isNumber) return text;
  const float single = static_cast<float>(number);
  return static_cast<double>(single) == number ? FormatSingle(single) : FormatDouble(number);
}

GridRowBuffer::GridRowBuffer(int32_t rowsWanted, int32_t columns)
    : rowsWanted_(rowsWanted > 0 ? rowsWanted : 0), columns_(columns > 0 ? columns : 0) {
  cells_.resize(static_cast<size_t>(rowsWanted_) * static_cast<size_t>(columns_));
  bookmarks_.resize(static_cast<size_t>(rowsWanted_));
}

void GridRowBuffer::SetRowsFilled(int32_t n) { filled_ = n < 0 ? 0 : (n > rowsWanted_ ? rowsWanted_ : n); }

size_t GridRowBuffer::Index(int32_t row, int32_t column) const {
  if (row < 0 || row >= rowsWanted_ || column < 0 || column >= columns_)
    Raise(err::kSubscriptOutOfRange, "GridRowBuffer");
  return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
}

void GridRowBuffer::SetValue(int32_t row, int32_t column, GridCell value) {
  cells_[Index(row, column)] = std::move(value);
}
const GridCell& GridRowBuffer::Value(int32_t row, int32_t column) const { return cells_[Index(row, column)]; }

void GridRowBuffer::SetBookmark(int32_t row, std::string bookmark) {
  if (row < 0 || row >= rowsWanted_) Raise(err::kSubscriptOutOfRange, "GridRowBuffer");
  bookmarks_[static_cast<size_t>(row)] = std::move(bookmark);
}

const std::string& GridRowBuffer::Bookmark(int32_t row) const {
  if (row < 0 || row >= rowsWanted_) Raise(err::kSubscriptOutOfRange, "GridRowBuffer");
  return bookmarks_[static_cast<size_t>(row)];
}

}  // namespace platform
