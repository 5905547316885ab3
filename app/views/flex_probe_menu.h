#pragma once
// "Add Board Flex Probe" and "Remove Board Flex Probe" of the net definition pop-up: prepared
// for the clicked probe before the pop-up, carried out after it.
#include <cstdint>
#include <memory>

namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// Finds the flex probe on the probe's spot (index 0 none) in the board's flex probe set (none
// when the board has none); the items show for a probe and offer add or remove.
void SetFlexProbeMenu(qsb::CircuitBoard* board, qsb::Fixture* set, int32_t probe, int32_t& flexProbe,
                      std::shared_ptr<qsb::Fixture>& flexSet);
// 1 adds a flex probe copying the probe (the set made when missing), 2 removes the flex probe.
void RunFlexProbeMenu(int16_t choice, qsb::CircuitBoard* board, qsb::Fixture* set, int32_t probe,
                      int32_t flexProbe, std::shared_ptr<qsb::Fixture> flexSet);

}  // namespace qx
