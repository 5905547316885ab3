// The results grid: the columns of the three views, their rows and cells read on demand from the
// selected template, and the "Row" panel.
#include <string>

#include "asciitemplates/control/rowlex.h"
#include "asciitemplates/core/field_record.h"
#include "platform/core/conversions.h"

namespace rowlex {

bool Rowlex::ListResultsColumns(const clsTemplate* t) {
  viewResults_ = ViewResultsType::ViewResults;
  gridColumns_.clear();
  if (!t) {
    GridReset();
    return false;
  }
  const int16_t fields = t->FieldsCount();
  for (int16_t c = 0; c < fields; ++c) gridColumns_.push_back({t->FieldName(c), 1.0 / fields});
  GridReset();
  return true;
}

void Rowlex::ShowFirstRow(int32_t row) {
  firstShownRow_ = row;
  if (GridScrolled) GridScrolled();
}

void Rowlex::GridReset() {
  if (GridChanged) GridChanged();
}

int32_t Rowlex::GridRowCount() const {
  if (!selected_) return 0;
  switch (viewResults_) {
    case ViewResultsType::ViewResults: return selected_->ResultsRows + 2;
    case ViewResultsType::ViewErrors: return selected_->ErrorRows + 1;
    case ViewResultsType::ViewFields: return selected_->FieldsCount();
  }
  return 0;
}

std::string Rowlex::GridCell(int32_t column, int32_t row) const {
  if (!selected_ || column < 0 || row < 0 || row >= GridRowCount()) return {};
  const clsTemplate& t = *selected_;
  switch (viewResults_) {
    case ViewResultsType::ViewResults: return t.Result(column, row);
    case ViewResultsType::ViewErrors:
      return TranslationError(static_cast<int16_t>(column + 1), row + 1);
    case ViewResultsType::ViewFields:
      switch (column) {
        case 0: return t.FieldName(row);
        case 1: return FieldTypeName(t.FieldType(row));
        case 2: return platform::FormatInt(t.FieldLength(row));
        case 3: return t.FieldFormat(row);
        case 4: return t.FieldScaleFactor(row);
        case 5: return t.FieldTruncateStr(row);
        default: return {};
      }
  }
  return {};
}

void Rowlex::GridRowChanged(int32_t row) { panels_.Row = std::to_string(row + 1); }

void ResultsGridSource::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                        bool readPriorRows) {
  const int32_t count = control_.GridRowCount();
  const int32_t step = readPriorRows ? -1 : 1;
  int32_t row = readPriorRows ? buffer.RowsWanted() - 1 : 0;
  if (!startBookmark.empty()) {
    double at = 0;
    if (!platform::TryParseDouble(startBookmark, at)) {
      buffer.SetRowsFilled(0);
      return;
    }
    row = static_cast<int32_t>(at) + step;
  }
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && row >= 0 && row < count; ++filled, row += step) {
    for (int32_t c = 0; c < buffer.ColumnCount(); ++c)
      buffer.SetValue(filled, c, platform::GridCell::Text(control_.GridCell(c, row)));
    buffer.SetBookmark(filled, std::to_string(row));
  }
  control_.MutablePanels().Row = std::to_string(row);
  buffer.SetRowsFilled(filled);
}

}  // namespace rowlex
