#pragma once
// Questions asked of a board's layers: a point of a net's copper on a side's outer trace layer,
// and the first pad layer shown on a side.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

// True with a pad of the net on the side's outer trace layer (1 top, else bottom). Each call
// gives the net's next pad there; after the last one a call answers False and the next starts
// over. No layer: False, x and y untouched.
bool gfLocateNetOnSide(qsb::CircuitBoard* board, const std::string& net, int32_t side, float& x, float& y);
// The first layer (collection order) shown on the side whose type is trace, solder mask or paste
// mask; null when there is none.
std::shared_ptr<qsb::Layer> gfGetVisiblePadLayer(qsb::CircuitBoard* board, int32_t side);

}  // namespace qx
