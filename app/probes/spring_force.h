#pragma once
// Spring forces of placed probes: the total per side, the densest square inch, the yield force
// of a solder bead, counts of a side's probes by the pad type under them and by standard or low
// spring, the probes on one pad type, and whether a point lies in a plate cutout. The density
// check of a candidate probe is gfCheckSpringForceDensity (probe_rules.h). Forces are ounces,
// densities ounces per square inch, lengths inches; sides 1 top, 2 bottom, 3 and 4 every side
// (as a filter of the counts and lists).
#include <cstdint>
#include <vector>

namespace qsb {
class Fixture;
class Plate;
}  // namespace qsb

namespace qx {

// The radius of a circle of one square inch, 1 / sqrt(pi).
inline constexpr float kDensityRadius = 0.5641896f;

// The sum of the spring forces of the set's test points on exactly that side; 0 without a set.
float gfGetTotalSpringForce(const qsb::Fixture* set, int32_t side);
// The largest force on the side within the density radius of any test point (of any side);
// `index` receives the first test point that gives it and is left alone when the set is empty.
float gfGetMaxSpringForceDensity(const qsb::Fixture* set, int32_t side, int32_t& index);
// The force at which a solder bead of that width and length yields; 0 when either is 0.
float gfGetBeadYieldForce(float width, float length, float yieldStrength);
// counts[0..10] by the pad type under each test point of the side; each test point adds one to
// `standardCount` or `lowCount` (added to, not reset). A test point with no pad under it is
// counted with the tips of pad type 0.
void gsCountProbePadTypesAndSprings(const qsb::Fixture* set, int32_t side, std::vector<int32_t>& counts,
                                    int32_t& standardCount, int32_t& lowCount);
// The indices of the side's test points on a pad of that type (0: on any pad), in list[0 ..
// count - 1]; an empty result is the one element 0. Without a set the list is left alone.
int32_t gfListTestPointsByPadType(const qsb::Fixture* set, int32_t padType, int32_t side,
                                  std::vector<int32_t>& list);
// True when the plate has a cutout at the point.
bool gfIsPointInPlateCutout(float x, float y, const qsb::Plate* plate);

}  // namespace qx
