#include "app/probes/probe_rules.h"

#include <algorithm>

#include "app/model/bead_edit.h"
#include "app/model/net_counts.h"
#include "app/probes/spring_force.h"
#include "app/base/code_tables.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "platform/core/error.h"

namespace qx {

int32_t gfCheckSpringForceDensity(const qsb::Fixture* set, int32_t padKind, int16_t family, float padWidth,
                                  float padHeight, float x, float y, int32_t side, float forceLimit,
                                  float& spring, float& forceInArea) {
  if (TesterOptions().MechanicalDensityThreshold == 0.0f || family == 6) return 2;
  try {
    if (!set) return 0;
    const float smaller = std::min(padWidth, padHeight);
    const float larger = std::max(padWidth, padHeight);
    const float found = set->SpringForceInArea(x, y, kDensityRadius, static_cast<qsb::qviSides>(side));
    std::string tip;
    int32_t tipType = 0;
    float drill = 0.0f;
    gsGetProbePadAssignment(family, padKind, tip, tipType, drill);
    float low = 0.0f;
    float standard = gfGetTipSpringForce(family, tip, ProbeLib().tables.ProbePointDefs, low);
    if (padKind == static_cast<int32_t>(qsb::qviPadType::qvPTBead)) {
      const float yield = gfGetBeadYieldForce(smaller, larger, clsBeadEdit::SolderYieldStrength());
      if (standard > yield) standard = low;
    }
    forceInArea = found;
    if (forceLimit <= 0.0f) {
      spring = standard;
      return 2;
    }
    if (static_cast<float>(found + standard) <= forceLimit) {
      spring = standard;
      return 2;
    }
    spring = low;
    return static_cast<float>(found + low) <= forceLimit ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t gfCheckSpringForceDensity(const qsb::Fixture* set, int32_t padKind, int16_t family, float padWidth,
                                  float padHeight, float x, float y, int32_t side, float forceLimit,
                                  float& spring) {
  float forceInArea = 0.0f;
  return gfCheckSpringForceDensity(set, padKind, family, padWidth, padHeight, x, y, side, forceLimit, spring,
                                   forceInArea);
}

int32_t gfGetProbeFamilyColor(int16_t family) {
  const auto& families = ProbeTypeTable();
  return family >= 0 && family < static_cast<int16_t>(families.size())
             ? families[static_cast<size_t>(family)].Color
             : 0;
}


}  // namespace qx
