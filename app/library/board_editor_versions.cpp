// The board data editor's Versions tab: one column per board version, one row per part (or per
// part missing from some version), cells "NP" where the part is not installed. Version cells and
// the version commands change the board at once.
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/board_editor_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

// Element 0 is a blank for the part column, so that VersionNames[j], table column j and board
// version j agree. Two versions make three elements.
void BoardEditorState::SetVersionColumns() {
  if (!cb_) return;
  VersionNames.assign(1, std::string());
  for (int32_t j = 1; j <= cb_->VersionCount(); ++j) VersionNames.push_back(cb_->Version(j));
}

// Each row holds a part number counted from 1. The filter reads VersionNames, so SetVersionColumns
// has to run first.
void BoardEditorState::FillVersionsArray() {
  if (!cb_) return;
  VersionRows.clear();
  auto parts = cb_->Parts();
  const int32_t n = parts ? parts->Count() : 0;
  for (int32_t i = 1; i <= n; ++i) {
    // Without the filter every part is taken unread; with it, one version lacking the part is
    // enough, and the search stops there.
    bool take = !VersionChangesOnly;
    if (!take) {
      auto part = parts->Item(i);
      for (size_t j = 1; j < VersionNames.size() && !take; ++j) take = part->NotInstalled(VersionNames[j]);
    }
    if (take) VersionRows.push_back(i);
  }
  // A lone 0 stands for no part: VersionCells shows it as a blank row and SetPartVersion refuses
  // it.
  if (VersionRows.empty()) VersionRows.push_back(0);
}

// A row out of range gives no cells at all, a row without a part one blank cell per column.
std::vector<std::string> BoardEditorState::VersionCells(int32_t row) const {
  if (!cb_ || row < 0 || row >= static_cast<int32_t>(VersionRows.size())) return {};
  auto parts = cb_->Parts();
  auto part = parts && VersionRows[static_cast<size_t>(row)] > 0 ? parts->Item(VersionRows[static_cast<size_t>(row)])
                                                                 : nullptr;
  std::vector<std::string> cells(VersionNames.size());
  if (!part) return cells;
  cells[0] = part->Name();
  for (size_t j = 1; j < VersionNames.size(); ++j)
    if (part->NotInstalled(VersionNames[j])) cells[j] = "NP";
  return cells;
}

// Returns true only when a part was changed. Column 0 is refused because it holds the part's name,
// not a version.
bool BoardEditorState::SetPartVersion(int32_t row, int32_t column, bool notInstalled) {
  if (!cb_ || row < 0 || row >= static_cast<int32_t>(VersionRows.size()) || column < 1 ||
      column >= static_cast<int32_t>(VersionNames.size()))
    return false;
  auto part = VersionRows[static_cast<size_t>(row)] > 0 ? cb_->Parts()->Item(VersionRows[static_cast<size_t>(row)])
                                                         : nullptr;
  if (!part) return false;
  part->SetNotInstalled(VersionNames[static_cast<size_t>(column)], notInstalled);
  CurrentSession().SetProjectChanged(true);
  return true;
}

bool BoardEditorState::EditVersionCell(int32_t row, int32_t column, const std::string& text) {
  // The part column is the part's name: it is not edited here.
  if (column < 1) return false;
  // "N" does for "NP" in either case, and clearing the cell installs the part again. Other text is
  // refused and changes nothing.
  if (platform::EqualsNoCase(text, "N") || platform::EqualsNoCase(text, "NP")) return SetPartVersion(row, column, true);
  if (text.empty()) return SetPartVersion(row, column, false);
  return false;
}

BoardEditorState::CommandResult BoardEditorState::RunVersionCommand(int16_t index, int32_t firstSelectedColumn) {
  CommandResult result;
  if (!cb_) return result;
  if (index == 0) {
    const std::string name = platform::InputBox("Enter the Version name.", "Add Version", "");
    // Version number 0 with a name adds a version; an existing number with an empty name, as
    // below, removes it.
    if (!name.empty()) cb_->SetVersion(0, name);
  } else if (index == 1) {
    const int32_t c = firstSelectedColumn;
    if (c < 1 || c >= static_cast<int32_t>(VersionNames.size())) return result;
    if (platform::MsgBox("Remove the Version " + VersionNames[static_cast<size_t>(c)] + "?",
                         platform::MsgBoxStyle::YesNo, "Edit Versions") != platform::MsgBoxResult::Yes)
      return result;
    cb_->SetVersion(c, "");
  } else {
    return result;
  }
  // The columns come first, because the rows are filtered by the new version names.
  SetVersionColumns();
  FillVersionsArray();
  CurrentSession().SetProjectChanged(true);
  result.refresh = true;
  return result;
}

}  // namespace qx
