#pragma once
// Small look-ups over a board's test-point sets: the test point on a pad area, the test points on
// a part's pins, an index from net ID to test point and the "Tip" captions of probe nodes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class TreeView;
}
namespace qsb {
class CircuitBoard;
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

// The first test point (any side) inside the rectangle, edges included; 0 when none.
int32_t gfFindTestPointInBox(const qsb::Fixture* set, float x1, float y1, float x2, float y2);
// indices[1..PinCount]: the test point on each pin's pad of the side's outer layer (0 none).
void gsFindPartPinProbes(qsb::CircuitBoard* board, qsb::Part& part, const qsb::Fixture* set,
                         std::vector<int32_t>& indices, int32_t side);
// index[net ID]: the highest test point of the board's current set on that net; entry 0 those
// without a net. A map: a net ID from a file sizes nothing.
void gsBuildNetTestPointIndex(qsb::CircuitBoard* board, std::map<int32_t, int32_t>& index);
// Every node tagged "Tip" whose key holds "PO|" & ID & "|" shows "Tip: " & the tip text.
void gsSetTipNodeText(platform::TreeView& tree, int32_t testPointID, const std::string& tipText);

}  // namespace qx
