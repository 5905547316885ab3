#pragma once
// Texts every board export writes the same way.
#include <string>

namespace qsb {

// Today's date in the short form month/day/year ("3/7/2026").
std::string gfShortDateText();
// Today's date as YYYY-MM-DD ("2026-03-07"), the date form of the text outputs.
std::string gfTodayDateText();

}  // namespace qsb
