#pragma once
// Look-ups of layers on a board and the split of a pad description, shared by the program's
// areas.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

// The first layer of the type whose stack order contains the text (case counts); for the
// outline type (8) the text is not tested. None when none matches or there is no board.
std::shared_ptr<qsb::Layer> gfFindLayer(qsb::CircuitBoard* board, const std::string& stackText, int32_t layerType);
// The first trace layer whose stack order contains "Top" / "Bottom".
std::shared_ptr<qsb::Layer> gfGetTopLayer(qsb::CircuitBoard* board);
std::shared_ptr<qsb::Layer> gfGetBottomLayer(qsb::CircuitBoard* board);
// The bottom layer for side 2, the top layer for every other side.
std::shared_ptr<qsb::Layer> gfGetSideLayer(qsb::CircuitBoard* board, int32_t side);

// Splits "prefix:part-pin[,more]" after its first ":" at the last "-": head "part", tail
// "pin" (pieces before the last joined by "-"). False, with head and tail untouched, when the
// text has no ":".
bool gfSplitDescAtLastDash(const std::string& text, std::string& head, std::string& tail);

}  // namespace qx
