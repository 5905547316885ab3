#pragma once
// The part-type table as far as the probe model needs it today.
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Part;
}

namespace qx {

// True for "CAP", "RES", "DIODE", "TESTPOINT" or a name of the part-type table.
bool gfIsKnownPartType(const std::string& partType);
// Applies every row of the part-type table to the board's parts whose reference matches it.
void gsApplyPartTypeTable(qsb::CircuitBoard& board);
// The relief size (inches) from a pad description's relief part; 0 when there is none.
float gfGetReliefSizeFromDesc(const std::string& desc);

// True when a probe of the family at (x, y) on the side stands too close to a part or inside
// one; the part in `part`, the distance in `distance`. Sets the part separation state.
bool gfCheckPartSeparation(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family,
                           float& distance, const std::string& padType, std::shared_ptr<qsb::Part>& part,
                           bool report);

// Whether the part passes a placement group's part filter (index) and name pattern.
bool gfPartMatchesFilter(qsb::Part& part, int32_t filterIndex, const std::string& partsLike);

}  // namespace qx
