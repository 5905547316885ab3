#pragma once
// The probe library's rules as far as the probe model needs them today: the spring-force density
// check, the family colours and the count-table reader (the probe-to-pad assignment is in
// probe_tips.h).
#include <array>
#include <cstdint>
#include <string>

#include "app/model/net_counts.h"
#include "app/probes/probe_tips.h"

namespace qsb {
class Fixture;
}

namespace qx {

// The spring-force density check of a probe at a point: 2 within the limit, 1 within it with the
// lowest force, 0 exceeded; `spring` receives the force to give the probe.
int32_t gfCheckSpringForceDensity(const qsb::Fixture* set, int32_t padKind, int16_t family, float padWidth,
                                  float padHeight, float x, float y, int32_t side, float forceLimit, float& spring);

// The display colour of a probe family.
int32_t gfGetProbeFamilyColor(int16_t family);

// Of entry `index` of a four-count table: selector 0 the first count of the pair, 1 the second,
// any other value their sum; `secondPair` reads the one-side counts instead. An index outside 1
// to 4 raises "Subscript out of range".
int32_t gfGetCountBySide(const NetCountTable& table, int32_t index, int32_t selector, bool secondPair);

}  // namespace qx
