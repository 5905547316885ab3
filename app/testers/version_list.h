#pragma once
// The board version list of the tester windows: "Base Version", the board's versions and, when
// asked, a separator and "Edit Versions"; a pick makes the version current on the board.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// Row data: 0 the base version, 1.. the board's versions, these two the edit rows.
inline constexpr int32_t kVersionSeparatorRow = 100, kEditVersionsRow = 101;

struct VersionListRow {
  std::string text;
  int32_t data = 0;
};

// The rows (only "Base Version" without a board) and in `chosen` the row of the board's current
// version.
std::vector<VersionListRow> gfVersionListRows(qsb::CircuitBoard* board, bool addEdit, int& chosen);
// Makes the row's version current ("BASE" for row data 0); false for the edit rows, no board or
// no change.
bool gfSetCBVersionFromRow(qsb::CircuitBoard* board, int32_t data);

}  // namespace qx
