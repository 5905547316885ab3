/*
 * Shows the device defaults as grid rows and takes edits on a private copy until Accept. MakeRows
 * flattens the copied table into rows, each holding the index of its entry and the value part it
 * shows. UnboundReadData serves these rows to the grid, and EditCell follows the indices back to
 * the entry, so the entries must keep their order while the rows exist.
 */
#include "app/library/defaults_grid.h"

#include <memory>

#include "app/base/settings_subsystem.h"
#include "app/base/eng_values.h"
#include "app/library/value_finder.h"
#include "boardlib/devices/circuit_value.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

DefaultValuesGrid::DefaultValuesGrid() {
  work_ = DeviceLib().DeviceDefaults;
  // Copying the vector copies only the pointers, so each value is cloned here; otherwise an edit
  // would reach the program's table before Accept. A missing value becomes a blank one, since
  // EditCell dereferences it unchecked.
  for (auto& entry : work_)
    entry.DefaultValue =
        std::make_shared<qsb::CircuitValue>(entry.DefaultValue ? *entry.DefaultValue : qsb::CircuitValue());
  MakeRows();
}

void DefaultValuesGrid::MakeRows() {
  rows_.clear();
  for (size_t i = 0; i < work_.size(); ++i) {
    bool first = true;
    for (int32_t k = 0; k < 3; ++k) {
      const std::string& label = work_[i].Labels[static_cast<size_t>(k)];
      // A skipped label still uses up its k, so ValuePart follows the label's place and not the
      // row count.
      if (label.empty()) continue;
      rows_.push_back({first ? work_[i].TypeName : std::string(), label,
                       gfGetValueGridText(work_[i].DisplayKind, work_[i].DefaultValue.get(), k),
                       static_cast<int32_t>(i), k});
      first = false;
    }
  }
}

void DefaultValuesGrid::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                        bool readPriorRows) {
  const int32_t last = static_cast<int32_t>(rows_.size()) - 1;
  int32_t row = 0;
  if (startBookmark.empty()) {
    row = readPriorRows ? last : 0;  // backwards from no bookmark: from the last row
  } else {
    // The bookmark is the row number as text, and reading starts beside it: "4" gives row 5
    // forwards and row 3 backwards. An unreadable one counts as -1, so forwards begins at row 0
    // and backwards finds nothing.
    double start = 0;
    if (!platform::TryParseDouble(startBookmark, start)) start = -1;
    row = static_cast<int32_t>(start) + (readPriorRows ? -1 : 1);
  }
  int32_t filled = 0;
  while (filled < buffer.RowsWanted() && row >= 0 && row <= last) {
    const auto& r = rows_[static_cast<size_t>(row)];
    buffer.SetValue(filled, 0, platform::GridCell::Text(r.TypeText));
    buffer.SetValue(filled, 1, platform::GridCell::Text(r.RowLabel));
    buffer.SetValue(filled, 2, platform::GridCell::Text(r.CellText));
    buffer.SetBookmark(filled, platform::FormatInt(row));
    ++filled;
    row += readPriorRows ? -1 : 1;
  }
  buffer.SetRowsFilled(filled);
}

bool DefaultValuesGrid::EditCell(int32_t row, int32_t column, const std::string& text) {
  if (!CellEditable(column) || row < 0 || row >= static_cast<int32_t>(rows_.size())) return false;
  auto& r = rows_[static_cast<size_t>(row)];
  auto& entry = work_[static_cast<size_t>(r.EntryIndex)];
  // A value row refuses a text without a number (it would read as 0); a tolerance row hands it
  // on, and the tolerance reader finds no number and changes nothing.
  if (r.ValuePart == 0 && text.find_first_of("0123456789") == std::string::npos) {
    platform::MsgBox("Invalid Value: " + text);
    return false;
  }
  const float number = gfConvEngFormatToSng(text);
  if (number < 0) return false;
  if (r.ValuePart == 0)
    entry.DefaultValue->SetValue(number);
  else
    gfSetToleranceFromGridText(text, entry, *entry.DefaultValue, r.ValuePart == 1, r.ValuePart == 2);
  r.CellText = gfGetValueGridText(entry.DisplayKind, entry.DefaultValue.get(), r.ValuePart);
  return true;
}

void DefaultValuesGrid::Accept() {
  // The pointers are copied, so afterwards the table and the working copy share their value
  // objects.
  DeviceLib().DeviceDefaults = work_;
  gsMarkSettingsChanged();
}

}  // namespace qx
