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
// The 3070 board file's 17 section titles (31200 to 31216) and the board_xy file's 6 (31250 to
// 31255).
inline constexpr int32_t kBoardSectionsFirstID = 31200, kBoardSectionCount = 17;
inline constexpr int32_t kBoardXYSectionsFirstID = 31250, kBoardXYSectionCount = 6;
// The 14 part type names among the board sections (the 15th, "Crystal", is no numbered text).
inline constexpr int32_t kPartTypeNameIDs[] = {31200, 31202, 31204, 31205, 31206, 31207, 31208,
                                               31210, 31211, 31212, 31213, 31214, 31215, 31216};

}  // namespace qx
