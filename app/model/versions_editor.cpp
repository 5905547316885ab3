/*
 * Shows a board's parts as a grid with a row per part and a column per version, and carries out
 * edits on selected cells or columns. Rows are kept as part positions and columns as version
 * names, and cell texts are read from the board when asked for. An edit changes the board first,
 * then rebuilds rows and captions and asks for a redisplay. When versions are added or removed,
 * the columns must be rebuilt before the rows, because the counts are sized by the version names.
 */
#include "app/model/versions_editor.h"

#include <algorithm>

#include "app/base/session.h"
#include "app/model/board_versions.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/command_table.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Gives ColumnCaption something lasting to return by reference for a column out of range.
const std::string kVersionsEditorNoCaption;
constexpr const char* kPartMenuKey = "EditPartsMenu";

std::string VersionCountText(int32_t count) { return std::to_string(count); }

}  // namespace

bool& gbVersionsEditorOpen() {
  static bool open = false;
  return open;
}

VersionsEditor::VersionsEditor() { gbVersionsEditorOpen() = true; }

VersionsEditor::~VersionsEditor() { gbVersionsEditorOpen() = false; }

// The board is held as a plain pointer, so it must stay alive until another board or null is set.
// With null, the grid has no rows and keeps the two plain captions.
void VersionsEditor::SetCB(qsb::CircuitBoard* board) {
  board_ = board;
  rows_.clear();
  names_.clear();
  changesOnly_ = false;
  captions_ = {"Parts", "Base"};
  SetVersionColumns();
  // This pass supplies the counts in the captions. The next one replaces its shortened row list
  // with all parts and leaves the captions alone.
  BuildVersionRows(true);
  BuildVersionRows(false);
  SetVersionCombo();
  if (redisplay) redisplay();
  if (boardBound) boardBound();
}

void VersionsEditor::SetVersionCombo() { gsFillVersionsCombo(combo_, board_, false); }

void VersionsEditor::RefreshVersions() {
  Rebuild();
  if (redisplay) redisplay();
}

void VersionsEditor::SetChangesOnly(bool changesOnly) {
  changesOnly_ = changesOnly;
  RefreshVersions();
}

void VersionsEditor::SetVersionColumns() {
  if (!board_) return;
  // The base version takes index 0, so a grid column's version is at column - 1. The first version
  // of the board lands at index 1 and shows in column 2.
  names_.assign(1, kBaseVersion);
  for (int32_t i = 1; i <= board_->VersionCount(); ++i) names_.push_back(board_->Version(i));
  captions_.assign(names_.size() + 1, {});
  captions_[0] = "Parts";
  for (size_t i = 0; i < names_.size(); ++i) captions_[i + 1] = i == 0 ? "Base" : names_[i];
}

// Without the filter it lists part positions and nothing more. With it, one pass over parts and
// versions picks the rows and also writes the counts into the captions.
void VersionsEditor::BuildVersionRows(bool changesOnly) {
  if (!board_) return;
  const auto& parts = *board_->Parts();
  if (!changesOnly) {
    rows_.clear();
    for (int32_t i = 1; i <= parts.Count(); ++i) rows_.push_back(i);
    return;
  }
  std::vector<int32_t> nonPop(names_.size(), 0), changes(names_.size(), 0);
  rows_.clear();
  for (int32_t i = 1; i <= parts.Count(); ++i) {
    const auto part = parts.Item(i);
    if (!part) continue;
    bool counted = false;
    for (size_t k = 0; k < names_.size(); ++k) {
      // Not fitted takes precedence, so such a part is not also counted as a number change in that
      // version. A part not fitted in version 1 and renumbered in version 2 raises one count in
      // each, yet adds a single row.
      if (part->NotInstalled(names_[k])) {
        ++nonPop[k];
        counted = true;
      } else if (k > 0 && gfHasPartNumberChange(*part, names_[k])) {
        ++changes[k];
        counted = true;
      }
    }
    if (counted) rows_.push_back(i);
  }
  captions_.resize(names_.size() + 1);
  captions_[0] = "Parts";
  for (size_t k = 0; k < names_.size(); ++k)
    captions_[k + 1] = k == 0 ? std::string(kBaseVersion) + "\r\nNon-Pop: " + VersionCountText(nonPop[0])
                              : names_[k] + "\r\nNon-Pop: " + VersionCountText(nonPop[k]) +
                                    "\r\nPN Change: " + VersionCountText(changes[k]);
}

// The counting pass runs in both modes, as the captions depend on it even when all parts are
// listed.
void VersionsEditor::Rebuild() {
  BuildVersionRows(true);
  if (!changesOnly_) BuildVersionRows(false);
}

const std::string& VersionsEditor::ColumnCaption(int32_t column) const {
  if (column < 0 || column >= static_cast<int32_t>(captions_.size())) return kVersionsEditorNoCaption;
  return captions_[static_cast<size_t>(column)];
}

// Null covers a missing board as well as a bad row, so callers that get a part may use the board
// without testing it again.
qsb::Part* VersionsEditor::RowPart(int32_t row) const {
  if (!board_ || row < 0 || row >= RowCount()) return nullptr;
  return board_->Parts()->Item(rows_[static_cast<size_t>(row)]).get();
}

std::string VersionsEditor::CellText(int32_t row, int32_t column) const {
  const qsb::Part* part = RowPart(row);
  if (!part || column < 0 || column >= ColumnCount()) return {};
  if (column == kPartsColumn) return part->Name();
  const std::string& version = names_[static_cast<size_t>(column - 1)];
  if (part->NotInstalled(version)) return "NON-POP";
  return part->VersionDevice(version);
}

// A bookmark is the row number as text, and reading goes on from the row next to it: "4" starts at
// row 5 forwards or row 3 backwards. An empty bookmark starts at the first or the last row.
// Backward reads fill the buffer in descending row order.
void VersionsEditor::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                     bool readPriorRows) {
  // Set first, so that the early returns report no rows.
  buffer.SetRowsFilled(0);
  if (!board_) return;
  int32_t row = readPriorRows ? RowCount() - 1 : 0;
  if (!startBookmark.empty()) {
    try {
      row = std::stoi(startBookmark) + (readPriorRows ? -1 : 1);
    } catch (const std::exception&) {
      return;
    }
  }
  // The grid may ask for more or fewer columns than there are versions, so the smaller number is
  // used.
  const int32_t columns = std::min(buffer.ColumnCount(), ColumnCount());
  int32_t filled = 0;
  while (filled < buffer.RowsWanted() && row >= 0 && row < RowCount()) {
    for (int32_t c = 0; c < columns; ++c) buffer.SetValue(filled, c, platform::GridCell::Text(CellText(row, c)));
    buffer.SetBookmark(filled, std::to_string(row));
    ++filled;
    row += readPriorRows ? -1 : 1;
  }
  buffer.SetRowsFilled(filled);
}

bool VersionsEditor::SetNonPop(int32_t row, int32_t column, bool notFitted) {
  qsb::Part* part = RowPart(row);
  // The parts column has no version, and its index would fall before the first name.
  if (!part || column < kBaseColumn || column >= ColumnCount()) return false;
  psSetPartNonPop(*board_, *part, names_[static_cast<size_t>(column - 1)], notFitted);
  RefreshVersions();
  return true;
}

// N marks the part as not fitted and P as fitted, in either case; other keys open the menu. The
// result tells whether the cell was changed.
bool VersionsEditor::KeyInCell(int32_t row, int32_t column, char key,
                               std::optional<platform::ScreenPoint> menuAt) {
  if (column < kBaseColumn) return false;
  if (key == 'n' || key == 'N') return SetNonPop(row, column, true);
  if (key == 'p' || key == 'P') return SetNonPop(row, column, false);
  return PartMenu(row, column, menuAt);
}

bool VersionsEditor::PartMenu(int32_t row, int32_t column, std::optional<platform::ScreenPoint> menuAt) {
  if (!board_ || column < kBaseColumn || column >= ColumnCount()) return false;
  // Static because the menu request takes a pointer to the rows.
  static const std::vector<platform::Command> rows = {
      {.key = kPartMenuKey, .caption = "Part"},
      {.key = "mnuSetNonPop", .caption = "Set Non-Populated", .parent = kPartMenuKey},
      {.key = "mnuClearNonPop", .caption = "Clear Non-Populated", .parent = kPartMenuKey},
  };
  const platform::PopupAnswer answer = platform::Messages().PopupMenu({&rows, kPartMenuKey, {}, menuAt});
  // A dismissed menu must leave here, since the line below takes any answer but the first command
  // as a request to clear.
  if (answer.dismissed) return false;
  return SetNonPop(row, column, answer.key == "mnuSetNonPop");
}

bool VersionsEditor::AddVersion() {
  if (!board_) return false;
  const std::string name = platform::InputBox("Enter the Version name.", "Add Version");
  // When the name is not accepted, the grid and the combos stay as they were.
  if (!gfAddVersion(*board_, name)) return false;
  SetVersionColumns();
  SetVersionCombo();
  if (refreshAllVersionCombos) refreshAllVersionCombos();
  RefreshVersions();
  return true;
}

// A negative first column stands for no selection. Callers test the board first, so no message
// appears without one.
bool VersionsEditor::SelectionMissing(int32_t first) const {
  if (first >= 0) return false;
  platform::MsgBox("No Versions Selected!", platform::MsgBoxStyle::OK);
  return true;
}

std::vector<std::string> VersionsEditor::SelectedVersions(int32_t first, int32_t last) const {
  std::vector<std::string> versions;
  // Clips the range to the version columns: columns 0 to 2 give the base and the first version.
  // The names are copied, so they stay usable while the board's versions are being removed.
  for (int32_t c = std::max(first, kBaseColumn); c <= last && c < ColumnCount(); ++c)
    versions.push_back(names_[static_cast<size_t>(c - 1)]);
  return versions;
}

void VersionsEditor::ClearNonPopSelected(int32_t first, int32_t last) {
  if (!board_ || SelectionMissing(first) || first < kBaseColumn) return;
  gsClearNonPop(*board_, SelectedVersions(first, last));
  RefreshVersions();
}

void VersionsEditor::ResetPartNumbersSelected(int32_t first, int32_t last) {
  if (!board_ || SelectionMissing(first) || first < kBaseColumn) return;
  gsResetPartNumbers(*board_, SelectedVersions(first, last));
  RefreshVersions();
}

void VersionsEditor::DeleteSelected(int32_t first, int32_t last) {
  // The base version cannot be removed, so a range that touches its column is refused before the
  // question is asked.
  if (!board_ || SelectionMissing(first) || first <= kBaseColumn || last <= kBaseColumn) return;
  if (platform::MsgBox("Remove the Selected Versions?", platform::MsgBoxStyle::YesNo, "Edit Versions") !=
      platform::MsgBoxResult::Yes)
    return;
  gsRemoveVersions(*board_, SelectedVersions(first, last));
  SetVersionColumns();
  SetVersionCombo();
  RefreshVersions();
  if (refreshAllVersionCombos) refreshAllVersionCombos();
}

void VersionsEditor::MergeToCurrent(int32_t first, int32_t last) {
  if (!board_ || SelectionMissing(first)) return;
  // Entry 0 is the base version and -1 means no entry, and neither can receive a merge.
  if (combo_.ListIndex() <= 0) {
    platform::MsgBox("The current version is the base version!", platform::MsgBoxStyle::OK);
    return;
  }
  if (first < kBaseColumn) return;  // a range from the parts column merges nothing
  psMergeToVersion(*board_, combo_.List(combo_.ListIndex()), SelectedVersions(first, last));
  RefreshVersions();
  if (redrawViews) redrawViews();
}

void VersionsEditor::ChooseVersion(int32_t index) {
  if (!board_ || !combo_.Enabled() || index < 0 || index >= combo_.ListCount()) return;
  combo_.SetListIndex(index);
  // The first entry is stored under the base version's constant, not under the text the combo
  // shows. The callbacks follow this call, so they find the new version already set.
  board_->SetVersion(0, index == 0 ? std::string(kBaseVersion) : combo_.List(index));
  if (versionChosen) versionChosen();
  if (refreshAllVersionCombos) refreshAllVersionCombos();
  if (redrawViews) redrawViews();
}

}  // namespace qx
