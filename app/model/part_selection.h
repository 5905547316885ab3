#pragma once
// The selected parts list: a "|SLCTD" marker in each selected part's Tag, so the selection
// travels with the board; selecting, clearing and hiding by selection.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

// Selecting adds the marker once; deselecting removes every marker in any case, the rest of the
// Tag unchanged.
void gsSetPartSelected(qsb::Part& part, bool selected);
// "Clear the selected parts list?" (Yes, No); Yes deselects every part of the board.
void gsClearSelectedParts(qsb::CircuitBoard* board);
// Hides the selected parts (or, with `hideUnselected`, the others) and answers how many; asks
// "Set all selected parts hidden?" / "Set all un-selected parts hidden?" first and reports
// "Set <n> parts hidden." after when `ask`; No hides nothing and answers 0.
int32_t gfHidePartsBySelection(qsb::CircuitBoard& board, bool hideUnselected, bool ask);

}  // namespace qx
