#pragma once
// The pop-up of a board's hidden parts node: every hidden part shown again, or the selected (or
// the un-selected) parts hidden; the net pins, probe counts and views follow.
namespace qsb {
class CircuitBoard;
}

namespace qx {

void RunHiddenPartsMenu(qsb::CircuitBoard* board);

}  // namespace qx
