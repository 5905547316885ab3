/*
 * Turns the program's version combo into plain rows, and a picked row back into a combo choice.
 * gfVersionListRows fills a temporary combo and copies it out; gfSetCBVersionFromRow rebuilds a
 * combo from those rows for gfSetCBVersionFromCombo, so the index must refer to the rows that were
 * shown.
 */
#include "app/testers/version_list.h"

#include "app/model/board_versions.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

platform::ComboBox ComboOfRows(const std::vector<VersionListRow>& rows, int index) {
  platform::ComboBox combo;
  for (const VersionListRow& row : rows) combo.AddItem(row.text, row.data);
  combo.SetListIndex(index);
  return combo;
}

}  // namespace

std::vector<VersionListRow> gfVersionListRows(qsb::CircuitBoard* board, bool addEdit, int& chosen) {
  // The same list, item data and selection as every other version combo of the program.
  platform::ComboBox combo;
  gsFillVersionsCombo(combo, board, addEdit);
  std::vector<VersionListRow> rows;
  rows.reserve(static_cast<size_t>(combo.ListCount()));
  for (int32_t i = 0; i < combo.ListCount(); ++i) rows.push_back({combo.List(i), combo.ItemData(i)});
  // With nothing selected the combo's index is negative, and row 0 is reported.
  chosen = combo.ListIndex() < 0 ? 0 : combo.ListIndex();
  return rows;
}

bool gfSetCBVersionFromRow(qsb::CircuitBoard* board, const std::vector<VersionListRow>& rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  platform::ComboBox combo = ComboOfRows(rows, index);
  return gfSetCBVersionFromCombo(combo, board);
}

}  // namespace qx
