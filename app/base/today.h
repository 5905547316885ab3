#pragma once
// Today's date as the program's reports and files write it.
#include <string>

namespace qx {

// The local date as "YYYY-MM-DD".
std::string gfTodayIsoDate();
// The local date and time as "YYYY-MM-DD HH:MM:SS" (24-hour clock).
std::string gfNowIsoDateTime();
// The local time of day in the system's time form (`platform::Services().timeFormat`).
std::string gfNowSystemTime();

}  // namespace qx
