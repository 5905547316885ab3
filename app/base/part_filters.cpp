#include "app/base/part_filters.h"

namespace qx {

std::string gfGetPartFilterName(int32_t code) {
  static const char* const kNames[] = {"None", "Res",      "Cap",          "Diode", "Logic",   "1 Pin",
                                       "Any",  "Selected", "Parts Like..", "0 Pin", "Non-Pop", "Connectors"};
  if (code < 0 || code >= static_cast<int32_t>(std::size(kNames))) return {};
  return kNames[code];
}

}  // namespace qx
