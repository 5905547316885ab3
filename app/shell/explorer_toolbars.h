#pragma once
// The explorer pane's two small toolbars: tbExplorer(0) across the pane's top (hide the pane,
// show the plates list) and tbExplorer(2) above the notes box (add, delete, step through and
// print notes). The window builds them from these models and hands their clicks to
// tbExplorer_ButtonClick through the main commands (toolbar indexes kExplorerToolbar0/2).
#include <cstdint>
#include <string>

#include "app/shell/main_toolbars.h"

namespace qx {

class MainCommandHost;

inline constexpr int16_t kExplorerToolbar0 = 20;
inline constexpr int16_t kExplorerToolbar2 = 22;

// The toolbar of the explorer with the index (kExplorerToolbar0 or kExplorerToolbar2).
Toolbar gfExplorerToolbar(int16_t index);

// A click on an explorer toolbar button by its key (exact); `value` the button's Value after the
// click. Minimize hides the explorer; Plates shows or hides the plates list; the notes keys run
// the notes command, Print opening the report window with the current note. Any other key does
// nothing (the notes counter is still refreshed on the notes toolbar).
void tbExplorer_ButtonClick(MainCommandHost& host, int16_t index, const std::string& key, int32_t value);

}  // namespace qx
