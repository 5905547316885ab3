#pragma once
// Chaining the line segments of a board's outline layer into one ordered path of point indexes,
// which the per-board outline polygon and the outline reports walk. The point lists are the
// three parallel lists of a layer's line array (0-based here): X, Y and a pen code per point,
// 2 (move) starting a polyline at its point and 1 (draw) continuing it; points with other codes
// are never chained.
#include <cstdint>
#include <vector>

namespace qx {

// Fills `indexes` with the point indexes chained end to end from the first move point (or from
// (0, 0) when there is none); stops when the chain is back at its start or nothing continues
// it. With nothing chained the list holds one 0 per point. Ends on any input: every step takes
// at least one point not taken before.
void gsChainOutlineSegments(const std::vector<float>& x, const std::vector<float>& y,
                            const std::vector<int16_t>& pen, std::vector<int32_t>& indexes);

// The next polyline not yet used that starts at the current point (within 0.0001 on both
// axes), or that reaches it and is then walked backwards; false when there is none. `used` has
// one flag per point.
bool pfNextOutlineSegment(float currentX, float currentY, const std::vector<float>& x,
                          const std::vector<float>& y, const std::vector<int16_t>& pen,
                          std::vector<int32_t>& segment, const std::vector<bool>& used);

}  // namespace qx
