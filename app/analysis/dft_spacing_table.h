#pragma once
// The program's DFT spacing table (15 rules, inches) as the analysis reads and writes it: the DFT
// settings' table when those settings are loaded, else a table of the factory defaults.
#include <cstddef>
#include <vector>

#include "app/base/settings_file.h"

namespace qx {

// Rule indexes the analysis reads.
inline constexpr size_t kDftMinPartSep = 2, kDftMaskRegistration = 5, kDftMinPadSep = 6, kDftMinBeadPartSep = 13,
                        kDftMinBeadSep = 14;

std::vector<NamedValue>& gDFTSpacingTable();
// The rule's value; 0 for a rule the table lacks.
float gfDFTSpacingRule(size_t index);
// Stores the value; a table too short for the index grows with the defaults first.
void gsSetDFTSpacingRule(size_t index, float value);

}  // namespace qx
