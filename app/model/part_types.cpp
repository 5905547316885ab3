#include "app/model/part_types.h"

#include "app/probes/probe_library_state.h"

#include "app/model/net_name_lists.h"
#include "boardlib/parts/part.h"


namespace qx {

bool gfIsKnownPartType(const std::string& partType) {
  for (const char* known : {"CAP", "RES", "DIODE", "TESTPOINT"})
    if (partType == known) return true;
  return false;  // no part-type table is loaded yet
}

void gsApplyPartTypeTable(qsb::CircuitBoard& /*board*/) {}  // no part-type table is loaded yet

float gfGetReliefSizeFromDesc(const std::string& /*desc*/) { return 0.0f; }

bool gfPartMatchesFilter(qsb::Part& part, int32_t /*filterIndex*/, const std::string& partsLike) {
  // No part filters yet: every part passes the filter; the name pattern still applies.
  return partsLike.empty() || gfTextLike(part.Name(), partsLike);
}

bool gfCheckPartSeparation(qsb::CircuitBoard*, float, float, int32_t, int32_t, float& distance, const std::string&,
                           std::shared_ptr<qsb::Part>& part, bool) {
  // The part outlines' separation rules come with the part types; until then no part is too close.
  distance = 0.0f;
  part.reset();
  ProbeLib().padRules.PartSeparation = 2;
  return false;
}

}  // namespace qx
