#pragma once
// Today's date as the program's reports and files write it.
#include <string>

namespace qx {

// The local date as "YYYY-MM-DD".
std::string gfTodayIsoDate();
// The local date and time as "YYYY-MM-DD HH:MM:SS" (24-hour clock).
std::string gfNowIsoDateTime();

}  // namespace qx
