#pragma once
// The generated name of a test pad found without one while the board is loaded or analysed.
#include <cstdint>
#include <string>

namespace qsb {
class CircuitBoard;
}

namespace qx {

// The name of the part found at that point on that side; else the pad kind's prefix ("TP",
// "Via", "BD", ...) followed by the next number, taken from Number, which it advances.
std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number);

}  // namespace qx
