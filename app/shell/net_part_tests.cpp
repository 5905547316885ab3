/*
 * Turns access type and boundary-scan numbers into the names shown for them, with an empty text
 * for numbers outside the tables.
 */
#include "app/shell/net_part_tests.h"

namespace qx {

std::string gfGetAccessTypeName(int32_t accessType) {
  static constexpr const char* kNames[] = {"Accessible", "No Access", "No Probe", "Preferred",
                                           "Mandatory",  "Unreliable", "Critical", "Extra"};
  return accessType >= 0 && accessType < 8 ? kNames[accessType] : "";
}

std::string gfGetBScanTypeName(int32_t coverage, int32_t netClass) {
  // The class is tested before the coverage, so a class 3 net with coverage 2 is "None", not
  // "Interconnect".
  if (netClass == 3 || netClass == 4) return "None";
  switch (coverage) {
    case 0: return netClass == 6 ? "TAP Port" : "None";
    case 1:
    case 5: return "Out Only";
    case 2: return "Interconnect";
    case 3: return "Bidir";
    case 4: return "In Only";
    default: return "";
  }
}

}  // namespace qx
