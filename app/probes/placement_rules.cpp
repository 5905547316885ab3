#include "app/probes/placement_rules.h"

namespace qx {

std::string gfGetRuleName(int32_t rule) {
  static const char* const kNames[] = {"None",
                                       "Part Separation",
                                       "TP Separation",
                                       "Shape",
                                       "Pad Size",
                                       "Masked",
                                       "Pad Type",
                                       "Keep Out",
                                       "",
                                       "Wrong Side",
                                       "Exceeds Net Probe Count",
                                       "No Mounting Plate Found",
                                       "",
                                       "",
                                       "",
                                       "Tooling Separation",
                                       "Pad Access",
                                       "Relief",
                                       "",
                                       "Outside Probeable Area",
                                       "",
                                       "",
                                       "",
                                       ""};
  return rule >= 0 && rule <= 23 ? kNames[rule] : std::string();
}

}  // namespace qx
