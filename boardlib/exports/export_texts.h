#pragma once
// Texts every board export writes the same way.
#include <string>

#include "boardlib/util/today_date.h"

namespace qsb {

// Today's date in the short form month/day/year ("3/7/2026").
std::string gfShortDateText();

}  // namespace qsb
