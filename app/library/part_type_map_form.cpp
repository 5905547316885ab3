/*
 * Lets the user choose, row by row, which part type another is tested as, working on a copy of the
 * library's map. BeginEdit fixes the row, typing or a click sets the list index, and
 * psTakeTestAsSelection joins the two by writing the name into the copy. Only OK carries the copy
 * back to the library.
 */
#include "app/library/part_type_map_form.h"

#include <cctype>

#include "app/base/settings_subsystem.h"
#include "app/library/device_type_tables.h"

namespace qx {

namespace {

// An empty prefix matches any text, which is why the caller handles empty input first.
bool StartsWithAnyCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

frmPartTypeMap::frmPartTypeMap() : rows(DeviceLib().PartTypeMap) { gsGetPartTypeNames(testAsNames); }

void frmPartTypeMap::BeginEdit(int32_t row) {
  if (row < 0 || row >= RowCount()) return;
  currentRow = row;
  // Drops the previous row's selection, so it can't be committed into this one.
  listIndex = -1;
  listVisible = true;
}

void frmPartTypeMap::psSelectTestAsByPrefix(const std::string& text) {
  listIndex = -1;
  if (text.empty()) return;
  for (size_t i = 0; i < testAsNames.size(); ++i)
    if (StartsWithAnyCase(testAsNames[i], text)) {
      listIndex = static_cast<int32_t>(i);
      return;
    }
}

std::string frmPartTypeMap::Escape() {
  listActive = false;
  listVisible = false;
  listIndex = -1;
  return currentRow >= 0 && currentRow < RowCount() ? rows[static_cast<size_t>(currentRow)].TestAs : std::string();
}

bool frmPartTypeMap::psTakeTestAsSelection() {
  // Both indexes may be -1 or out of range.
  if (listIndex < 0 || listIndex >= static_cast<int32_t>(testAsNames.size()) || currentRow < 0 ||
      currentRow >= RowCount())
    return false;
  rows[static_cast<size_t>(currentRow)].TestAs = testAsNames[static_cast<size_t>(listIndex)];
  listActive = false;
  listVisible = false;
  return true;
}

bool frmPartTypeMap::CommitCell() {
  // Leaves the selection to ClickList while the list has the focus.
  if (listActive) return false;
  return psTakeTestAsSelection();
}

void frmPartTypeMap::ClickList(int32_t index) {
  listIndex = index;
  psTakeTestAsSelection();
}

void frmPartTypeMap::OK() {
  DeviceLib().PartTypeMap = rows;
  gsMarkSettingsChanged();
}

}  // namespace qx
