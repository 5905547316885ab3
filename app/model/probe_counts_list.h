#pragma once
// The probe counts list beside the current board (lvCB): nets included, probed and unprobed,
// probes by side and size, spring forces and the kinds of probed pads, one row each.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ListView;
}

namespace qx {

// Colours of the probed and unprobed rows (red in the low byte).
inline constexpr int32_t kProbedNetsColor = 0x00FF00;
inline constexpr int32_t kUnprobedNetsColor = 0x0000FF;

// The columns "Type", "Count", "%" and the twenty rows, keyed "Included" ... "Lo".
void gsInitProbeCountsList(platform::ListView& list);
// Writes the counts and percentages (element i for row i; element 0 unused) into the rows; the
// first row shows the description, or "All Nets" (keeping its tool tip) when it is empty. Rows past
// the arrays keep what they show.
void gsFillProbeCountsList(platform::ListView& list, const std::string& description,
                           const std::vector<std::string>& counts, const std::vector<std::string>& percents);

}  // namespace qx
