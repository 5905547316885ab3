#pragma once
// The DFT spacing rules as every area reads them: the table of the DFT settings in force, which
// the DFT settings subsystem hands over through DFTSpacingTableHook() when it is made; without it
// (a program or test without that subsystem) a process-wide table with the factory defaults.
#include <cstddef>
#include <functional>
#include <vector>

#include "app/base/settings_file.h"

namespace qx {

// Entries the bead design reads and writes.
inline constexpr size_t kDftBeadFromCorner = 3, kDftMaskRegistration = 5;

// Set by the owner of the DFT settings; null or empty: the spare table.
std::function<std::vector<NamedValue>*()>& DFTSpacingTableHook();
// The table in force (never empty: the spare starts with the 15 factory rules).
std::vector<NamedValue>& DFTSpacingTable();
// Entry i's value, 0 for an entry the table lacks.
float gfDFTSpacing(size_t index);
// The factory rules back in the table used while no settings subsystem hands one over (a program
// reset: no spacing set before it stays).
void gsResetSpareDFTSpacingTable();
// Stores entry i's value; the table grows to hold it.
void gsSetDFTSpacing(size_t index, float value);

}  // namespace qx
