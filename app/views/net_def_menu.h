#pragma once
// The net definition pop-up: a right click on a pad or trace outside the probe placement case.
// The pad pop-up's menu with its probe items hidden sets the net's class, no-connect state,
// coverage, probe flags, power supply and relay, the pad's access and board flex probes, and
// numbers the net's probes.
#include <cstdint>

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
class clsNet;

// `net` may be null (the net's commands then do nothing), `layer` too (a trace: no pad access);
// `probe` is the test point under the mouse in `set` (0 none) for the flex probe items. Always
// False.
bool RunDefineNetMenu(clsMyCircuitBoard& myCB, qsb::CircuitBoard& board, clsNet* net, qsb::Layer* layer,
                      int32_t padIndex, bool reExpand, int32_t probe, qsb::Fixture* set, int32_t side);
// The probe items of the menu shown (True) or hidden for the net definition.
void SetDefineNetMenu(bool visible);

}  // namespace qx
