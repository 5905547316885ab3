#pragma once
// The names of the placement rules a pad can break.
#include <cstdint>
#include <string>

namespace qx {

// 0 "None", 1 "Part Separation", 2 "TP Separation", ... 19 "Outside Probeable Area"; "" for a
// code without a name.
std::string gfGetBrokenRuleName(int32_t code);

}  // namespace qx
