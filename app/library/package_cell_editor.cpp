/*
 * Runs the one edit that can lie over a cell of either small grid. Begin opens the edit or, for a
 * property row chosen from a menu, runs the package command at once and opens nothing. KeyDown
 * turns keys into a commit, a drop or a row move, and Commit hands the text to the shared
 * PackageEditorState, which stores it.
 */
#include "app/library/package_cell_editor.h"

#include "app/library/package_editor_state.h"

namespace qx {

bool PackageCellEditor::Begin(int32_t row, int32_t column, int32_t key, const std::string& cellText,
                              bool* menuRan) {
  if (menuRan) *menuRan = false;
  if (!state_.CurrentPackage() || row < 0) return false;
  if (grid_ == Grid::kProperties) {
    if (column != 1) return false;
    if (!PackageEditorState::PropertyTyped(row)) {
      const std::string menu = PackageEditorState::PropertyMenu(row);
      if (menu.empty()) return false;                             // "Technology" is shown, not chosen here
      if (menu == "mnuPinType") state_.pinTypeForOnePin = false;  // the whole package
      const int32_t choice = PackageEditorState::PopupMenuChoice(menu);
      const bool changed = choice >= 0 && state_.RunPackageCommand(menu, choice, -1, -1);
      if (menuRan) *menuRan = changed;
      return false;
    }
  }
  open_ = true;
  row_ = row;
  // A typed character starts the text; the space of a click, Enter or Backspace keeps the cell's.
  text_ = key > kKeySpace && key < 256 ? std::string(1, static_cast<char>(key)) : cellText;
  return true;
}

PackageCellEditor::KeyResult PackageCellEditor::KeyDown(int32_t keyCode, int32_t rowCount, int32_t& row) {
  if (!open_) return KeyResult::kTyped;
  switch (keyCode) {
    case kKeyEscape: Drop(); return KeyResult::kDropped;
    case kKeyEnter: Commit(); return KeyResult::kCommitted;
    case kKeyDown:
      // The commit's result is not looked at: the row moves on even when the value was refused.
      Commit();
      if (row < rowCount - 1) ++row;
      return KeyResult::kMovedDown;
    case kKeyUp:
      Commit();
      if (row > 0) --row;
      return KeyResult::kMovedUp;
    default: return KeyResult::kTyped;
  }
}

bool PackageCellEditor::Commit() {
  if (!open_) return false;
  // Closed before the write, so a second Commit arriving while the value is checked returns at
  // once.
  open_ = false;
  if (!state_.CurrentPackage()) return false;
  if (grid_ == Grid::kAliases) {
    state_.EditAlias(row_, text_);
    return true;
  }
  return state_.EditProperty(row_, text_);
}

}  // namespace qx
