#pragma once
// The part types the probe model knows: the fixed ones and the device library's type names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

// True for "CAP", "RES", "DIODE", "TESTPOINT" or a name of the device type names table (exact).
bool gfIsKnownPartType(const std::string& partType);
// Set by the device library: whether a name is one of its device type names.
std::function<bool(const std::string& name)>& PartTypeTableHook();
// Applies every row of the part-type table to the board's parts whose reference matches it.
void gsApplyPartTypeTable(qsb::CircuitBoard& board);
// "(" R, L and C as engineering text, each only when not "0", joined by "||", then ")".
std::string gfFormatRLCText(float R, float L, float C);
// True when the part type holds "Res", "Cap", "Ind", "RPck", "CPck", "DIO" or "DPCK" (any case).
bool gfIsParallelPartType(qsb::Part& part);
// The relief size (inches) from a pad description's relief part; 0 when there is none. Width and
// height part at the first lower-case "x", or at the first "x" of either case when asked.
float gfGetReliefSizeFromDesc(const std::string& desc, bool xInEitherCase = false);

// True when a probe of the family at (x, y) on the side stands too close to a part or inside
// one; the part in `part`, the distance in `distance`. Sets the part separation state.
bool gfCheckPartSeparation(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family,
                           float& distance, const std::string& padType, std::shared_ptr<qsb::Part>& part,
                           bool report);

// Whether the part passes a placement group's part filter (index) and name pattern.
bool gfPartMatchesFilter(qsb::Part& part, int32_t filterIndex, const std::string& partsLike);

// Whether the set has a test point at the pin's position on the probing side: the opposite side
// for a "TH" part, the bottom for a part without technology, else the part's side.
bool gfPinHasTestPoint(qsb::Part& part, int32_t pinIndex, const qsb::Fixture* set);
// Probed filter 1 the part is probed, 2 it is not, 3 probed with a test point on every pin, 4
// some pin without one; False for other filters.
bool gfPartPassesProbedFilter(const qsb::Fixture* set, qsb::Part& part, int32_t filter);

}  // namespace qx
