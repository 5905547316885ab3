// A template's collected items, current record, result rows and translation errors.
#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/run_context.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {

// Collects an item for the current source line; conversion waits until AddLineDataToDataSet. Items
// for the field "Discard" are matched but not kept.
void clsTemplate::AddItemToLineData(const std::string& field, const std::string& item) {
  if (field == "Discard") return;
  std::string value = TrimSpaces(item);
  TrimQuotes(value);
  // Spaces are trimmed again because removing the quotes can uncover more of them inside.
  value = TrimSpaces(value);
  LineData.push_back(LineDataEntry{value, field});
  const DebuggerState& d = run_->debugger;
  if (d.shown && d.haltRequest) {
    UpdateDebugListBox(field, value, false);
    SetDebugPanels(field, value, 0);
  }
}

// Converts the collected items into the current record, in order, so a later item for the same
// field wins. At the first refused item the rest are dropped and false is returned; fields set
// before it keep their new values.
bool clsTemplate::AddLineDataToDataSet() {
  if (LineData.empty()) return true;
  for (LineDataEntry& entry : LineData) {
    if (entry.Name.empty()) return true;
    int32_t f = FindField(entry.Name);
    // An item whose name is not a field of the template is passed over.
    if (f < 0) continue;
    std::string converted;
    int32_t errorNumber = 0;
    if (!ConvertItemValue(f, entry.Value, converted, errorNumber)) {
      LineData.clear();
      return false;
    }
    DataSet[f].Value = std::move(converted);
  }
  LineData.clear();
  // The line's items converted: an error an earlier try on this line recorded is withdrawn.
  if (TranslationErrors[ErrorRows].SourceLineNumber == CurrentSourceLineNumber) {
    // ErrorRows is the index of the last record, not a count. Record 0 has to exist for the lookup
    // above, so it is blanked where later ones are removed.
    if (ErrorRows > 0) {
      --ErrorRows;
      TranslationErrors.resize(static_cast<size_t>(ErrorRows) + 1);
    } else {
      TranslationErrors.assign(1, TranslationErrorRecord{});
    }
  }
  return true;
}

// Gives each field the empty value of its type, so numeric columns read "0" rather than blank, and
// drops items not yet converted.
void clsTemplate::ClearDataSet() {
  for (FieldRecord& f : DataSet) {
    switch (f.Type) {
      case fieldtype::kBoolean: f.Value = "False"; break;
      case fieldtype::kInteger:
      case fieldtype::kLong:
      case fieldtype::kSingle:
      case fieldtype::kDouble:
      case fieldtype::kExternalSingle: f.Value = "0"; break;
      default: f.Value.clear();
    }
  }
  LineData.clear();
}

void clsTemplate::ClearResults() {
  ResultsRows = 0;
  // One blank cell remains, which ResultsCount reads as no rows.
  ResultsArray.assign(1, std::vector<std::string>(1));
  TranslationErrors.assign(1, TranslationErrorRecord{});
  ErrorRows = 0;
  ErrorCode = 0;
  AppendCount = 0;
}

void clsTemplate::SaveError(const std::string& field, const std::string& item, int32_t errorNumber) {
  TranslationErrorRecord* last = &TranslationErrors[ErrorRows];
  // Only the first error of a source line is kept; later attempts on the same line do not
  // overwrite it.
  if (last->SourceLineNumber == CurrentSourceLineNumber) return;
  // Error number 0 marks the blank starting record, which is filled before any new one is added.
  if (last->ErrorNumber != 0) {
    ++ErrorRows;
    TranslationErrors.resize(static_cast<size_t>(ErrorRows) + 1);
    last = &TranslationErrors[ErrorRows];
  }
  *last = TranslationErrorRecord{static_cast<int16_t>(errorNumber), field, item, CurrentSourceLineNumber};
}

std::string clsTemplate::TranslationError(int32_t column, int32_t row) const {
  if (row < 0 || row > ErrorRows || row >= static_cast<int32_t>(TranslationErrors.size())) return {};
  const TranslationErrorRecord& r = TranslationErrors[row];
  switch (column) {
    case 0: return r.ErrorNumber == 0 ? std::string() : TranslatorStrings().Get(r.ErrorNumber);
    case 1: return r.Field;
    case 2: return r.Item;
    case 3: return platform::FormatInt(r.SourceLineNumber);
    default: return {};
  }
}

std::string clsTemplate::Result(int32_t column, int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(ResultsArray.size())) return {};
  const std::vector<std::string>& cells = ResultsArray[row];
  if (column < 0 || column >= static_cast<int32_t>(cells.size())) return {};
  const std::string& cell = cells[column];
  if (column < static_cast<int32_t>(DataSet.size()) && DataSet[column].Type == fieldtype::kTranslate) {
    // Cuts at the first colon only: "1:Red" shows "Red", and "1:a:b" shows "a:b".
    size_t colon = cell.find(':');
    if (colon != std::string::npos) return cell.substr(colon + 1);
  }
  return cell;
}

int32_t clsTemplate::ResultsCount() const {
  // ResultsRows is the index of the last row, so 0 may mean one row or none; the first cell
  // decides. TranslationErrorsCount works the same way with the field name of record 0.
  if (ResultsRows != 0) return ResultsRows + 1;
  return Result(0, 0).empty() ? 0 : 1;
}

int32_t clsTemplate::TranslationErrorsCount() const {
  if (ErrorRows != 0) return ErrorRows + 1;
  return TranslationError(1, 0).empty() ? 0 : 1;
}

// The start row counts from 0 but the row returned counts from 1, with 0 for not found. Passing
// the result back as startLine therefore carries on with the row after the hit.
int32_t clsTemplate::Find(int32_t startLine, const std::string& searchString) const {
  if (startLine < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Rowlex");
  // The array is allocated ahead of need, so the search stops at the last stored row rather than
  // at the array's end.
  for (int32_t r = startLine; r <= ResultsRows && r < static_cast<int32_t>(ResultsArray.size()); ++r) {
    const std::vector<std::string>& cells = ResultsArray[r];
    for (int32_t c = 0; c <= ResultsColumns && c < static_cast<int32_t>(cells.size()); ++c) {
      const std::string& cell = cells[c];
      // An empty search text looks for the first cell that holds anything.
      if (searchString.empty() ? !cell.empty() : platform::ContainsNoCase(cell, searchString)) return r + 1;
    }
  }
  return 0;
}

}  // namespace rowlex
