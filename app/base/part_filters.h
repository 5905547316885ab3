#pragma once
// The names of the part filters of the placement rules.
#include <cstdint>
#include <string>

namespace qx {

// 0 "None", 1 "Res", 2 "Cap", 3 "Diode", 4 "Logic", 5 "1 Pin", 6 "Any", 7 "Selected",
// 8 "Parts Like..", 9 "0 Pin", 10 "Non-Pop", 11 "Connectors"; empty for any other code.
std::string gfGetPartFilterName(int32_t code);

}  // namespace qx
