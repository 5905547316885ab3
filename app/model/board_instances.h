#pragma once
// Board instances of a panel: the label an instance shows and the board of an instance number.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// The instance name when not empty, else the instance number as decimal text; "" for no board.
std::string gfGetCBInstanceLabel(const qsb::CircuitBoard* board);
// The first board of the current product whose instance number is `instance`; none.
std::shared_ptr<qsb::CircuitBoard> gfGetCBByInstance(int32_t instance);

}  // namespace qx
