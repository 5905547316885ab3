#pragma once
// The placement panel's two rule lists (the pad rules of the pad last shown and the group rules
// of the current net), the rule controls whose text colours follow the rule states, and the
// caption that shows the last probe number used. The window that shows them reads this state
// (lists through their ListViewWindow, controls by their colours).
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/control_label.h"
#include "platform/ui/list_view.h"

namespace qsb {
class Net;
}

namespace qx {

struct PlacementRulePanels {
  // lsvPadRules(0) the pad rules list, lsvPadRules(1) the group rules list.
  std::array<platform::ListView, 2> lsvPadRules;
  // The rule controls of the current step: only their text colours (ForeColor) are kept here.
  platform::ControlLabel cmbPadShape, cmbAnnulus, cmbDrill, cmbPadAccess, cmbRelief;
  std::array<platform::ControlLabel, 2> txtWidth;
  // The rule controls of the current group; lblCurrentNetProbes(0) also shows its text.
  platform::ControlLabel cmbPlaceOnWhat, cmbNetClass, cmbPlaceOnParts;
  std::array<platform::ControlLabel, 1> lblCurrentNetProbes, chkBScan;
  // The pad/group choice: "Pad" (0) and "Group" (1), coloured by their list.
  std::array<platform::ControlLabel, 2> optPadRules;
  // The pad last shown (index 0 none), its net and side: shown again after a rule edit and in
  // the caption block when that is switched on.
  int32_t lastPadIndex = 0, lastNetID = 0, lastSide = 0;
};

// The panels of the process (made on first use; reset with the program state).
PlacementRulePanels& RulePanels();

// Both columns ("Property" and "Value"), sized, and rows 1 to 9 ("Type" .. "Annulus",
// "ObjectSep" with no text) of the pad rules list; rows 1 to 7 of the group rules list ("Type"
// "Part Type", "Group", "Probes", "Class", "Connect", "Access", "Scanned").
void gsSetupPadRulesList(platform::ListView& list);
void gsSetupGroupRulesList(platform::ListView& list);
// First column 34 %, second 64 % of the list's width.
void gsSizeTwoListColumns(platform::ListView& list);

// The colour of pad rules row i (0 to 7) for a pad on the side: black (0) without a current
// step; the completion colour of the row's rule state; the side row passes when the current
// group's side is the side.
int32_t gfGetRuleStateColor(int32_t i, int32_t side);
// The pad rule controls in the colours of their states; black (the width boxes unchanged) with
// bReset or without a current step.
void gsColorPadRuleControls(int32_t unused, bool bReset);
// The group rule controls in the colours of their states and of the two completions; black
// with bReset (the part filter box keeps its colour otherwise).
void gsColorGroupRuleControls(bool bReset, int32_t& probesCompletion, int32_t& scanCompletion);
// Both lists' values (and the failing rule's label of row 9) emptied, their rows black; both
// pad/group choices in the pass colour.
void gsClearPadRulesLists();
// One list's values emptied and its rows black; the pad and group rule controls reset.
void gsResetGroupRulesList(platform::ListView& list);
// The group rules of the net (none: no net) in the group rules list, by the main window's design
// panel (1 placement, 3 bead design); the "Group" choice shows whether any row fails.
void gsShowNetGroupRules(qsb::Net* net);
// caption := "Number Probes   Last Number Used: " and the fixture's highest number taken, which
// also becomes the last-number counter.
void gsShowLastNumberUsed(std::string& caption);

}  // namespace qx
