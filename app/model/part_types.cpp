#include "app/model/part_types.h"


namespace qx {

bool gfIsKnownPartType(const std::string& partType) {
  for (const char* known : {"CAP", "RES", "DIODE", "TESTPOINT"})
    if (partType == known) return true;
  return false;  // no part-type table is loaded yet
}

void gsApplyPartTypeTable(qsb::CircuitBoard& /*board*/) {}  // no part-type table is loaded yet

float gfGetReliefSizeFromDesc(const std::string& /*desc*/) { return 0.0f; }

}  // namespace qx
