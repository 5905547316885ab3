#include "app/testers/version_list.h"

#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"

namespace qx {

std::vector<VersionListRow> gfVersionListRows(qsb::CircuitBoard* board, bool addEdit, int& chosen) {
  std::vector<VersionListRow> rows{{"Base Version", 0}};
  chosen = 0;
  const int32_t count = board ? board->VersionCount() : 0;
  const std::string current = board ? board->Version(0) : std::string();
  for (int32_t i = 1; i <= count; ++i) {
    rows.push_back({board->Version(i), i});
    if (!current.empty() && platform::EqualsNoCase(board->Version(i), current))
      chosen = static_cast<int>(rows.size()) - 1;
  }
  if (addEdit) {
    rows.push_back({"-----------------", kVersionSeparatorRow});
    rows.push_back({"Edit Versions", kEditVersionsRow});
  }
  return rows;
}

bool gfSetCBVersionFromRow(qsb::CircuitBoard* board, int32_t data) {
  if (!board || data < 0 || data > board->VersionCount()) return false;
  const std::string before = board->Version(0);
  board->SetVersion(0, data == 0 ? std::string("BASE") : board->Version(data));
  return board->Version(0) != before;
}

}  // namespace qx
