#pragma once
// The "Test Part As..." map editor without its widgets: a working copy of the device library's
// part type map, a pick list of the part type names that follows what is typed into a cell, and
// OK (the copy replaces the map, the settings are marked changed) or Cancel.
#include <cstdint>
#include <string>
#include <vector>

#include "app/library/device_library_state.h"

namespace qx {

class frmPartTypeMap {
 public:
  // Load: the working copy and the pick list.
  frmPartTypeMap();

  int32_t RowCount() const { return static_cast<int32_t>(rows.size()); }
  // The user starts to edit a cell of the row: the pick list shows below its "Test As" cell.
  void BeginEdit(int32_t row);
  // The cell's text after a typed key: the first list entry that begins with it (any case) is
  // selected; an empty text selects none.
  void psSelectTestAsByPrefix(const std::string& text);
  // Esc: the stored value back in the cell; the list hidden. The text the cell shows.
  std::string Escape();
  // A click on a list entry, or the grid committing the cell: the selection becomes the row's
  // "Test As". False (nothing stored) without a selection; a commit while the list has the focus
  // is refused.
  bool psTakeTestAsSelection();
  bool CommitCell();
  void ClickList(int32_t index);
  void SetListActive(bool active) { listActive = active; }
  // OK: the copy replaces the map and the settings are marked changed. Cancel drops it.
  void OK();

  std::vector<PartTypeMapEntry> rows;
  std::vector<std::string> testAsNames;
  int32_t currentRow = -1;
  int32_t listIndex = -1;  // the selected pick list entry, -1 none
  bool listVisible = false;
  bool listActive = false;
};

}  // namespace qx
