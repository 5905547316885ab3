#pragma once
// The program's numbered texts (its string resources), looked up by number. Windows relabel
// themselves from it and the device type keys are read from it.
#include <cstdint>
#include <string>

#include "platform/core/string_table.h"

namespace qx {

// The program's table; tests may add entries of their own.
platform::StringTable& ProgramStrings();
// The text of a number; "" when the table has none.
std::string gfGetResString(int32_t id);

// The first of the 46 device type keys (31100 to 31145).
inline constexpr int32_t kDeviceTypeKeysFirstID = 31100;

}  // namespace qx
