#include "app/base/part_filters.h"

namespace qx {

std::string gfGetPartFilterName(int32_t code) {
  static const char* const kNames[] = {"None", "Res",      "Cap",          "Diode", "Logic",   "1 Pin",
                                       "Any",  "Selected", "Parts Like..", "0 Pin", "Non-Pop", "Connectors"};
  if (code < 0 || code >= static_cast<int32_t>(std::size(kNames))) return {};
  return kNames[code];
}

std::string gfGetPartFilterKey(int32_t code) {
  static const char* const kKeys[] = {"PTN|", "PTR|",     "PTC|", "PTDI|", "PTIC|", "PT1P|",
                                      "PTA|", "PTSLCTD|", "PTLK|", "PTZP|", "",      "PTCN|"};
  if (code < 0 || code >= static_cast<int32_t>(std::size(kKeys))) return {};
  return kKeys[code];
}

}  // namespace qx
