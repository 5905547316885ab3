/*
 * Turns a placement rule code into its display name through a fixed switch. The numbering has
 * gaps: 8, 12 to 14 and 18 have no case and give an empty string, as does a code outside 0 to 19.
 */
#include "app/model/rule_names.h"

namespace qx {

std::string gfGetBrokenRuleName(int32_t code) {
  switch (code) {
    case 0: return "None";
    case 1: return "Part Separation";
    case 2: return "TP Separation";
    case 3: return "Shape";
    case 4: return "Pad Size";
    case 5: return "Masked";
    case 6: return "Pad Type";
    case 7: return "Keep Out";
    case 9: return "Wrong Side";
    case 10: return "Exceeds Net Probe Count";
    case 11: return "No Mounting Plate Found";
    case 15: return "Tooling Separation";
    case 16: return "Pad Access";
    case 17: return "Relief";
    case 19: return "Outside Probeable Area";
    default: return {};
  }
}

}  // namespace qx
