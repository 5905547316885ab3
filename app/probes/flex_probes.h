#pragma once
// Board flex probes: measurement probes on the spots of test probes, kept in the board's set
// "FPFK|" ("Flex Measurement Probes").
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Fixture;
}  // namespace qsb

namespace qx {

// The board's flex probe set; none when the board has none.
std::shared_ptr<qsb::Fixture> gfGetFlexProbeFixture(qsb::CircuitBoard* board);
// The set, made when missing: named "Flex Measurement Probes", drawn 3 wide, all on both sides
// in colour.
std::shared_ptr<qsb::Fixture> gfGetOrAddFlexProbeFixture(qsb::CircuitBoard* board);
// A flex probe at the spot with the probe's number, name and family: diameter 0.05, the flex tip
// and green. Its position in the set.
int32_t gfAddFlexProbe(qsb::Fixture& set, float x, float y, int32_t side, int32_t number, const std::string& name,
                       int16_t family);
// Every flex probe of the set in the colour, the set drawn 3 wide; nothing for no set.
void gsSetFlexProbeColors(qsb::Fixture* set, int32_t color);

}  // namespace qx
