#pragma once
// The program's device type keys and the guess of a part's device type from its description.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Sets the 46 keys (indexes 0 to 45) from the program's texts numbered first to first + 45;
// a missing text raises error 326 and leaves the list as it was.
void gsLoadDeviceTypeKeys(int32_t firstID);
// The program's list (Program().tables.DeviceTypeKeys).
const std::vector<std::string>& DeviceTypeKeys();

// The device type key of a description and pin count: the rules decide first (a text that is
// itself a key may so become another, "NFET" an NJFET, "CAP" with 8 pins a CPCK); when none
// does, the first key in index order that the description starts with, else "OTHER". Empty for
// an empty description or where a rule leaves the type undecided.
std::string gfGetDeviceTypeFromDesc(std::string_view description, int32_t pinCount);

}  // namespace qx
