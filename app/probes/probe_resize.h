#pragma once
// Probe resize and the spacing searches: the separations of a family against every family, the
// nearest colliding test point, spacing checks, the search for smaller families that clear a
// new probe, resizing test points and the tree node that reports a resize. Lengths are inches;
// index lists hold 1-based test point positions (entries below 1 stand for none).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Entry k (1 to 12): the separation of the family and family k; family -1 a pressure rod of the
// current hold-down diameter; other negative families 0. Entry 0 is 0.
void gsFillFamilySpacingList(int32_t family, std::vector<float>& list);
// The nearest listed test point's distance and its family's entry of FamilySpacingRow (100000 and
// 0 for an empty list).
void gfFindNearestTestPoint(const qsb::Fixture* set, float x, float y, const std::vector<int32_t>& indices,
                            float& spacing, float& distance);
// The clearance of a family in the settings' ProbeClearance table (row 1 outside it).
float gfGetProbeClearance(int32_t family);
// Every listed test point but the skipped one keeps the family pair's spacing (no tolerance).
bool gfSpacingOKExcept(const qsb::Fixture* set, int32_t family, const std::vector<int32_t>& indices, float x,
                       float y, int32_t skipped);
// "0" for 0, else the length in the display units with 3 decimals and the unit's short name.
std::string gfFormatDistance(float inches);
// Every listed test point keeps the spacing within 0.00001.
bool gfProbeSpacingOK(const qsb::Fixture* set, int32_t family, const std::vector<int32_t>& indices, float x,
                      float y);
// The smaller families (one per listed index, 0: keeps its family) that clear a new probe of the
// family at (x, y); false when some colliding probe cannot be cleared. The side is not read.
bool gfFindResizeForCollisions(const qsb::Fixture* set, int16_t family,
                               const std::vector<int32_t>& collisions, float x, float y, int32_t side,
                               std::vector<int16_t>& newFamilies);
// The same over the given candidate families, none smaller than the new probe.
bool gfFindResizeFromFamilies(const qsb::Fixture* set, int16_t family, const std::vector<int16_t>& candidates,
                              const std::vector<int32_t>& collisions, float x, float y,
                              std::vector<int16_t>& newFamilies);
// The candidate of the family's table at the 1-based step; the step goes on by one either way.
bool gfNextResizeCandidate(int16_t family, int32_t& step, int16_t& candidate);
// Gives a test point the new family with the tip of its pad (the given pad text, else that of the
// pad the layer finds under it). False when the family is 0 or already the test point's.
bool gfResizeTestPoint(clsMyCircuitBoard& board, qsb::Fixture* set, qsb::Layer* layer, int32_t index,
                       int16_t newFamily, const std::string& padText);
// Resizes the listed test points of the board's main set; the number resized.
int32_t gfResizeTestPoints(clsMyCircuitBoard& board, const std::vector<int32_t>& indices,
                           const std::vector<int16_t>& newFamilies, int32_t side);
// The node under the parent that tells of a resize (made once per test point); null when the
// test point still has its old family.
const platform::TreeNode* gsAddResizedProbeNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                                const qsb::Fixture& set, int32_t index, int16_t oldFamily);
// The same under the node keyed parentKey (top level for ""), its key keyBase, "PO|", the test
// point's ID and "|".
const platform::TreeNode* gsAddResizedProbeNode(platform::TreeView& tree, const std::string& parentKey,
                                                const std::string& keyBase, const qsb::Fixture& set,
                                                int32_t index, int16_t oldFamily);
// The resize-family table's two default rows: (100 Mil, 50 Mil) to (75 Mil, 75 Mil) and (75 Mil, 39 Mil)
// to (50 Mil, 50 Mil).
void gsSetDefaultResizeFamilies();

}  // namespace qx
