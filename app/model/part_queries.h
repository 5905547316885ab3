#pragma once
// Part queries the main window, the board compare and the device editor share: a one-line
// summary of a part, the parts with a pin count and the distinct part types of a board.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

// The name, then ", " and each of value, tolerance, rating and description that is not empty.
std::string gfGetPartSummaryText(qsb::Part* part);
int32_t gfCountPartsWithPinCount(qsb::CircuitBoard& board, int32_t pinCount);
// The distinct part types in order of first appearance (exact comparison); with no parts one
// empty entry. The list starts with one empty entry that the first type found replaces, so an
// empty type counts as listed until then.
void gsListPartTypes(qsb::CircuitBoard& board, std::vector<std::string>& list);
// The current part of the board the main window shows; none without a board or a current part.
std::shared_ptr<qsb::Part> gfGetCurrentPart();

}  // namespace qx
