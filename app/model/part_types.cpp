#include "app/model/part_types.h"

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

}  // namespace qx
