// The package editor's "Keepout" tab: the package-height keepout table shown and typed into in
// the display units.
#include "app/library/package_editor_state.h"
#include "app/library/package_value_prompts.h"
#include "app/probes/probe_keepout.h"

namespace qx {

namespace {

constexpr float kPkgKeepoutTabLimit = 10.0f;  // inches

// Any column that is neither min nor max lands on Keepout, so the column has to be range-checked
// before the call.
float& PkgKeepoutTabField(KeepoutRow& row, int32_t column) {
  if (column == PackageEditorState::kKeepoutMin) return row.MinHeight;
  if (column == PackageEditorState::kKeepoutMax) return row.MaxHeight;
  return row.Keepout;
}

}  // namespace

// Counts one blank row after the stored ones for typing a new entry: three stored rows report 4,
// an empty table 1, no table 0.
int32_t PackageEditorState::KeepoutRowCount() const {
  return keepoutTable ? static_cast<int32_t>(keepoutTable->Rows().size()) + 1 : 0;
}

std::vector<std::string> PackageEditorState::KeepoutRowCells(int32_t row) const {
  if (!keepoutTable || row < 0 || row >= KeepoutRowCount() - 1) return {"", "", ""};
  const KeepoutRow& r = keepoutTable->Rows()[static_cast<size_t>(row)];
  return {ValueText(r.MinHeight, 5), ValueText(r.MaxHeight, 5), ValueText(r.Keepout, 5)};
}

bool PackageEditorState::EditKeepoutCell(int32_t row, int32_t column, const std::string& text,
                                         std::string& shown) {
  if (!keepoutTable || row < 0 || row >= KeepoutRowCount() || column < kKeepoutMin || column > kKeepoutValue)
    return false;
  auto& rows = keepoutTable->Rows();
  const bool blankRow = row == static_cast<int32_t>(rows.size());
  // The text is checked before a row is added, so refused text leaves the table as it was and the
  // cell gets its old text back.
  if (!pfValidateRange(text, 0, kPkgKeepoutTabLimit, true, false)) {
    shown = blankRow ? std::string() : KeepoutRowCells(row)[static_cast<size_t>(column)];
    return false;
  }
  // The row is added before the reference to its field is taken, because growing the vector would
  // leave an earlier reference dangling.
  if (blankRow) rows.emplace_back();
  float& field = PkgKeepoutTabField(rows[static_cast<size_t>(row)], column);
  field = pfWriteValue(*gfReadPromptNumber(text), 0);
  keepoutTable->SetChanged(true);
  shown = ValueText(field, 5);
  return true;
}

}  // namespace qx
