#pragma once
// The DFT spacing rules (15 rules, inches) under the names the analysis reads and writes them:
// the one shared table of app/base/dft_spacing_table.h.
#include <cstddef>
#include <vector>

#include "app/base/dft_spacing_table.h"

namespace qx {

// Rule indexes the analysis reads (kDftMaskRegistration comes with the shared table).
inline constexpr size_t kDftMinPartSep = 2, kDftMinPadSep = 6, kDftMinBeadPartSep = 13, kDftMinBeadSep = 14;

inline std::vector<NamedValue>& gDFTSpacingTable() { return DFTSpacingTable(); }
// The rule's value; 0 for a rule the table lacks.
inline float gfDFTSpacingRule(size_t index) { return gfDFTSpacing(index); }
// Stores the value; a table too short for the index grows with the defaults first.
inline void gsSetDFTSpacingRule(size_t index, float value) { gsSetDFTSpacing(index, value); }

}  // namespace qx
