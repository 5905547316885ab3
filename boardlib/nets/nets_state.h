#pragma once
// Process-wide values of the nets: the highlight lists of the two slots and the flag that a
// net's visibility changed. Reached through NetsState().
#include <array>
#include <cstdint>
#include <vector>

namespace qsb {

struct NetsModuleState {
  // The net IDs highlighted in slots 1 and 2 (index 0 and 1), from element 0; a single 0 when
  // empty. The layers' highlighting reads them.
  std::array<std::vector<int32_t>, 2> highlightLists{std::vector<int32_t>(1, 0), std::vector<int32_t>(1, 0)};
  // Raised when a net is shown or hidden: the next board drawing rebuilds its nets' visibility
  // table; the drawing of the whole system clears it.
  bool visibilityChanged = false;
};

// The nets' values of this process.
NetsModuleState& NetsState();
// Puts them back to their start values (the library's reset calls it).
void gsResetNetsState();

}  // namespace qsb
