#pragma once
// The probe library's rules as far as the probe model needs them today: the spring-force density
// check, the family colours and the count-table reader (the probe-to-pad assignment is in
// probe_tips.h, the other spring-force checks in spring_force.h).
#include <array>
#include <cstdint>
#include <string>

#include "app/model/net_counts.h"
#include "app/probes/probe_tips.h"

namespace qsb {
class Fixture;
}

namespace qx {

// The spring-force density check of a candidate probe of the family on a pad of that kind and
// size at a point: 2 it fits with the tip's standard spring, 1 only with its low spring, 0 it
// exceeds the limit (ounces per square inch) even so, or a step failed. `spring` receives the
// force to give the probe and `forceInArea` the force already in its square inch. With the
// tester options' MechanicalDensityThreshold 0 or the Flying Probe family (6) the answer is 2 and
// both are left alone; a limit of 0 or less takes the standard spring. On a bead (kind 8) a standard spring
// above the bead's yield force is replaced by the low spring.
int32_t gfCheckSpringForceDensity(const qsb::Fixture* set, int32_t padKind, int16_t family, float padWidth,
                                  float padHeight, float x, float y, int32_t side, float forceLimit,
                                  float& spring, float& forceInArea);
// The same without the force in the area.
int32_t gfCheckSpringForceDensity(const qsb::Fixture* set, int32_t padKind, int16_t family, float padWidth,
                                  float padHeight, float x, float y, int32_t side, float forceLimit,
                                  float& spring);

// The display colour of a probe family.
int32_t gfGetProbeFamilyColor(int16_t family);


}  // namespace qx
