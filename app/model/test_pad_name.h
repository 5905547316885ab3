#pragma once
// Names for pads that carry none (the design-for-test analysis, the bead design), and the small
// pad, layer and polygon helpers of the pad menus, the bead and layer windows and the board view.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

// The name of a pad of the kind at X, Y on the side. Kinds 1 and 8 to 10 take the name of a
// one-pin part at the point (a name "TP" + digit + anything turns a pad class of 0 into 3);
// otherwise the kind's prefix ("TP", "Via", "THL", "FI", "SMP", "THP", "BVia", "BD", "BDV", "BP",
// none for 0) followed by the next number of `Number`, which it advances; where a part is looked
// for, numbers that a part's name already holds are passed over.
std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number, int32_t& PadClass);
std::string gfGetTestPadName(qsb::CircuitBoard* CB, int32_t PadKind, float X, float Y, int32_t Side,
                             int32_t& Number);
// The first layer of the same type on the other outer surface; none.
std::shared_ptr<qsb::Layer> gfGetOppositeLayer(qsb::CircuitBoard* board, const qsb::Layer* layer);
// Sets the pad's net; a via or leg passes the net to the pad at its place on the opposite layer
// when that pad has no net (an ID above 8388607).
void gsSetPadNetBothSides(qsb::CircuitBoard* board, qsb::Layer* layer, int32_t padIndex, int32_t netID);
// The pad types of every pad of the side's outer trace layer cleared (side 2 bottom, else top).
void gsClearPadTypes(qsb::CircuitBoard* board, int32_t side);

}  // namespace qx
