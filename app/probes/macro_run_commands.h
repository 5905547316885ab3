#pragma once
// The commands that start the macro runs: the macro toolbar's Run button by the rules panel's
// selected tab, its four run items by the placement mode, and the macro tree's right-click "Run"
// menu. The probes view mode's numbering runs are not part of this version: there the Run button
// and its first three items run nothing.
#include <cstdint>
#include <string>

namespace qx {

// The placement mode a rules panel tab selects: "Run" and "Macro" 0, "Manual" 1, "Probes" 2;
// -1 for a tab that leaves the mode as it is ("Settings").
int32_t gfPlacementModeOfRulesTab(const std::string& tabKey);
// The Run button on the rules panel tab: "Run" runs the whole macro asking first in the macro
// mode and the manual step in the manual mode; "Macro" runs the whole macro without asking;
// "Manual" the manual step; any other tab nothing.
void gsRunButtonClick(const std::string& tabKey);
// The Run button's items: in the macro mode "RunTemplate", "RunSeries" and "RunGroup" run the
// whole macro, the current probe series and the current nets group without asking and
// "RunStep" the current step; in the manual mode "RunTemplate" runs the manual step and the
// others nothing; in the probes view mode "RunStep" clears every probe number (confirmed first).
void gsRunButtonMenuClick(const std::string& itemKey);
// The macro tree's "Run" menu: 0 Macro, 1 Probe Series, 2 Group (each asking first), 3 Step.
void gsMacroTreeRunMenuClick(int16_t index);
// The "PlaceOnCurrent" check button: runs place on the current board only while it is pressed.
void gsSetPlaceOnCurrentBoard(bool pressed);

}  // namespace qx
