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

// Row data: 0 the base version and every version, these two the edit rows.
inline constexpr int32_t kVersionSeparatorRow = 100, kEditVersionsRow = 101;

struct VersionListRow {
  std::string text;
  int32_t data = 0;
};

// The rows of the program's version combo (only "Base Version" without a board) and in `chosen`
// the row whose text is the board's current version exactly.
std::vector<VersionListRow> gfVersionListRows(qsb::CircuitBoard* board, bool addEdit, int& chosen);
// A pick of row `index` among the shown rows, as a choice in the program's version combo: true
// when it made a version current ("BASE" for row 0, else the row's text); false for the edit
// rows, no board or a row out of range.
bool gfSetCBVersionFromRow(qsb::CircuitBoard* board, const std::vector<VersionListRow>& rows, int index);

}  // namespace qx
