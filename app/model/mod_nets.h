#pragma once
// The nets module: the side filter of net lists and counts, and the texts that describe a pad's
// shape, size and relief.
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// Exclusive: the sides are equal. Otherwise: the wanted side is 4 (any), or the net's side
// equals it or is 3 (both).
bool gfSideMatches(int32_t netSide, int32_t wantedSide, bool exclusive);
// Shape name, ", ", width "x" height in thousandths ("###"), and ", " text when there is one.
std::string gfGetPadSizeDesc(const std::string& text, int32_t shape, float width, float height);
// "Masked", the relief size in display units with their label ("0" for none), or "NA".
std::string gfGetReliefDesc(const std::string& padDesc);
// The shape code, "x", the larger and "x" the smaller size in thousandths ("###").
std::string gfGetPadSizeKey(int32_t shape, float width, float height);
std::string gfGetPadShapeName(int32_t shape);
// The place-on target of a placement step: 0 "Pad" .. 6 "Circuit"; "" otherwise.
std::string gfGetPlaceOnWhatName(int32_t code);

// Net classes and test flags set from the net-name pattern lists (the lists come later: these
// change nothing yet).
void gfSetAllNetClassesByName(qsb::CircuitBoard& board);
void gsSetAllNetTestFlagsByName(qsb::CircuitBoard& board, bool clearFlags);

}  // namespace qx
