#pragma once
// The names and tree key prefixes of the part filters.
#include <cstdint>
#include <string>

namespace qx {

// 0 "None", 1 "Res", 2 "Cap", 3 "Diode", 4 "Logic", 5 "1 Pin", 6 "Any", 7 "Selected",
// 8 "Parts Like..", 9 "0 Pin", 10 "Non-Pop", 11 "Connectors"; empty for any other code.
std::string gfGetPartFilterName(int32_t code);
// The tree key prefix of the filter: 0 "PTN|", 1 "PTR|", 2 "PTC|", 3 "PTDI|", 4 "PTIC|",
// 5 "PT1P|", 6 "PTA|", 7 "PTSLCTD|", 8 "PTLK|", 9 "PTZP|", 10 none, 11 "PTCN|"; empty for any
// other code.
std::string gfGetPartFilterKey(int32_t code);

}  // namespace qx
