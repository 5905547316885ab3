#pragma once

#include <string>

namespace qsb {

// Today's date as YYYY-MM-DD ("2026-03-07"), the one date form of the text outputs.
std::string gfTodayDateText();

}  // namespace qsb
