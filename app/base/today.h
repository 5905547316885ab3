#pragma once
// Today's date as the program's reports and files write it.
#include <string>

namespace qx {

// The local date as "YYYY-MM-DD".
std::string gfTodayIsoDate();

}  // namespace qx
