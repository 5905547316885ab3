#pragma once
// Net and part test helpers: the names of access types and of a net's boundary-scan type.
#include <cstdint>
#include <string>

namespace qx {

// 0 "Accessible" ... 7 "Extra"; "" otherwise.
std::string gfGetAccessTypeName(int32_t accessType);
// "None" for fixed and ground nets (classes 3, 4); else by coverage: 0 "TAP Port" for a tap port
// net (class 6) else "None", 1 and 5 "Out Only", 2 "Interconnect", 3 "Bidir", 4 "In Only"; "" for
// any other coverage.
std::string gfGetBScanTypeName(int32_t coverage, int32_t netClass);

}  // namespace qx
