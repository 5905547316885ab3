// The handlers of the placement panel's rule controls: the focus pattern (the user-change and
// text-entry flags), the click handlers with their gates, and the commits of the typed values.
// A handler writes only with its item current; every rule edit, a value unchanged included, ends
// with the refresh that marks the macro changed.
#include <cmath>

#include "app/base/input_prompts.h"
#include "app/base/program_settings.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/net_clicks.h"
#include "app/model/tester_options.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_keepout.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "app/probes/rule_panels.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Returns a reference into the shared program state, so assigning to the call sets the flag for
// the whole program.
bool& TextEntryActive() { return Program().window.textBoxFocus; }

// The names must match in full, index included. Being listed here raises the text-entry flag on
// focus and, except for txtNudge, makes ControlLostFocus commit the text, so a new rule box needs
// an entry here as well as a branch in TextBoxEnter.
bool IsRuleTextBox(const std::string& control) {
  for (const char* box : {"txtSelectedNet", "txtPartsLike", "txtProbesPerNet(0)", "txtProbesPerNet(1)",
                          "txtMaxDrillDiam", "txtUnmask", "txtNudge", "txtWidth(0)", "txtWidth(1)", "txtWidth(2)"})
    if (control == box) return true;
  return false;
}

// The boxes whose focus marks the macro changed (the pad shape only with a step current).
bool MarksMacroOnFocus(const std::string& control) {
  // Without a current step the pad shape has nothing to change, so its focus leaves the macro
  // unmarked.
  if (control == "cmbPadShape") return gCurrentStep() != nullptr;
  for (const char* box : {"txtSelectedNet", "txtPartsLike", "txtProbesPerNet(0)", "txtProbesPerNet(1)",
                          "txtMaxDrillDiam", "txtUnmask", "txtNudge", "cmbProbeSize"})
    if (control == box) return true;
  return false;
}

// A length typed in the display units, in inches; false when it is no number in the range
// (inches) given.
bool PanelTypedLength(const std::string& text, float minInches, float maxInches, float& inches) {
  // The range check comes first and inches is assigned only on success, so on false the caller's
  // variable is untouched and the stored value can be put back into the box.
  if (!gfCheckSngInRange(text, minInches, maxInches, false, false)) return false;
  double value = 0;
  if (!platform::TryParseDouble(text, value)) return false;
  inches = gfConvDisplayUnitsToInches(static_cast<float>(value), 0);
  return true;
}

}  // namespace

// Opens the gate the click handlers test: most of them ignore a call unless UserEditing is set,
// Active() names their control, or both. That keeps values the program itself puts into the
// controls from being written back as edits.
void ProbesPanel::ControlGotFocus(const std::string& control) {
  activeControl = control;
  // The spring force boxes still become the active control but raise neither flag. Their commit
  // tests neither and marks the macro itself.
  if (control == "txtSpringForce(0)" || control == "txtSpringForce(1)") return;
  UserEditing = true;
  if (IsRuleTextBox(control)) TextEntryActive() = true;
  if (MarksMacroOnFocus(control)) gsSetMacroChanged();
}

// Leaving a text box commits what was typed. The nudge and spring force boxes are handled apart
// because TextBoxEnter has no branch for them, so losing the focus is what commits them here.
void ProbesPanel::ControlLostFocus(const std::string& control) {
  // The name is cleared only while it is still this control's. If the next control has already
  // reported its focus, its name must stay for the Active() tests.
  if (activeControl == control) activeControl.clear();
  if (control == "txtNudge") {
    UserEditing = false;
    TextEntryActive() = false;
    CommitNudge();
    return;
  }
  if (control == "txtSpringForce(0)" || control == "txtSpringForce(1)") {
    // The index is the character before the closing bracket: "txtSpringForce(1)" gives 1, the
    // other box 0.
    CommitSpringForce(control.back() == ')' && control[control.size() - 2] == '1' ? 1 : 0);
    return;
  }
  // The commits below test only for a current item, not this flag, so clearing it first does not
  // stop them, while handlers gated on it stay quiet during the refresh.
  UserEditing = false;
  if (IsRuleTextBox(control)) {
    TextBoxEnter(control);
    TextEntryActive() = false;
  }
}

// Shared by the Enter key and the loss of focus, so a value entered with Enter is committed again
// when the box is left. The commits must therefore be harmless when repeated with the same text.
void ProbesPanel::TextBoxEnter(const std::string& control) {
  if (control == "txtSelectedNet") psCommitNetsLike();
  else if (control == "txtPartsLike") psCommitPartsLike();
  else if (control == "txtProbesPerNet(0)") psCommitProbesPerNet(0);
  else if (control == "txtProbesPerNet(1)") psCommitProbesPerNet(1);
  else if (control == "txtMaxDrillDiam") psCommitMaxDrill();
  else if (control == "txtUnmask") psCommitRelief();
  else if (control == "txtWidth(0)") psCommitPadSize(0);
  else if (control == "txtWidth(1)") psCommitPadSize(1);
  else if (control == "txtWidth(2)") psCommitPadSize(2);
  Changed();
}

// ---- Series page ----

void ProbesPanel::ClickAlternate() {
  const auto& series = gCurrentSeries();
  if (!series) return;
  series->SetDrilledAlternate(c.chkAlternate.value);
  // The value just shown is stored whoever set the box; only the user's click refreshes.
  if (Active("chkAlternate")) {
    // Tested by active control and not by UserEditing, so a value set while another control has
    // the focus is stored without a refresh.
    psRefreshAfterRuleEdit();
    psSetCollisionOptionsEnabled();
  }
  Changed();
}

void ProbesPanel::ClickCollision(int32_t i) {
  const auto& series = gCurrentSeries();
  if (!UserEditing || !series) return;
  // Index 0 is the "Move" box and goes to the tear-up flag; the other index is "Resize".
  const bool ticked = c.chkCollision[i == 0 ? 0 : 1].value;
  if (i == 0)
    series->SetTearUpAndMove(ticked);
  else
    series->SetOKToResize(ticked);
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickSide(int32_t i) {
  const auto& series = gCurrentSeries();
  if (!UserEditing || !series) return;
  // The series counts sides from 1: option 0 (top) is stored as 1, option 1 (bottom) as 2.
  const int32_t side = i == 0 ? 1 : 2;
  c.optSide[0].value = i == 0;
  c.optSide[1].value = i != 0;
  series->SetSide(side);
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  ShowPlacementCaption();
  Changed();
}

void ProbesPanel::ClickProbeSize() {
  const auto& series = gCurrentSeries();
  if (!UserEditing || !series) return;
  const int32_t position = c.cmbProbeSize.ListIndex();
  // With nothing chosen the position is negative, and -1 would be stored as size 0.
  if (position < 0) return;
  // The first size in the list does not offer "Resize", so its box is greyed.
  c.chkCollision[1].enabled = position != 0;
  // List positions start at 0 and sizes at 1: position 2 stores size 3 and takes its colour from
  // table entry 3. A size past the end of the table leaves the shown colour as it was.
  series->SetProbeSize(static_cast<int16_t>(position + 1));
  psRefreshAfterRuleEdit();
  const auto& table = ProbeTypeTable();
  if (static_cast<size_t>(position + 1) < table.size()) c.lblProbeSeriesColor = table[static_cast<size_t>(position + 1)].Color;
  ShowPlacementCaption();
  Changed();
}

// ---- Group page ----

void ProbesPanel::ClickPlaceOnWhat() {
  const auto& group = gCurrentGroup();
  if (!UserEditing || !c.cmbPlaceOnWhat.Enabled() || !group) return;
  const int32_t position = c.cmbPlaceOnWhat.ListIndex();
  if (position < 0) return;
  // Each step runs whatever the one before did.
  gsPanelStep([&] { group->SetPlaceOnNets(static_cast<int16_t>(position)); });
  // Position 2 is the choice that works with a net pattern, so only then can the pattern box be
  // typed in.
  c.txtSelectedNet.enabled = position == 2;
  // In placement mode 1 the pattern is prefilled with the board's current net. If looking up the
  // name throws, it stays empty and the box keeps its old text.
  if (position == 2 && Placement().mode == 1) {
    std::string name;
    gsPanelStep([&] { name = gfGetCurrentNetName(CurrentSession().CurrentBoard().get()); });
    if (!name.empty()) {
      c.txtSelectedNet.text = name;
      // Setting the box's text does not store it, so the commit is called directly. It runs before
      // the focus moves, so the group already holds the name when the user starts to overtype it.
      gsPanelStep([&] { psCommitNetsLike(); });
      gsPanelStep([&] {
        if (hooks.setFocus) hooks.setFocus("txtSelectedNet", true);
      });
    }
  }
  gsPanelStep([&] { psRefreshAfterRuleEdit(); });
  gsPanelStep([&] { ShowGroupRulesOfCurrentNet(); });
  // Comes last so that the page is filled from the group after all the edits above.
  gsPanelStep([&] { SetRulesDisplay("Group"); });
}

void ProbesPanel::ClickPlaceOnCircuits() {
  const auto& group = gCurrentGroup();
  if (!UserEditing || !Active("cmbPlaceOnCircuits") || !group) return;
  // The circuit is stored by its name, not its list position, so refilling the list in another
  // order does not change the rule.
  group->SetPlaceOnCircuit(c.cmbPlaceOnCircuits.List(c.cmbPlaceOnCircuits.ListIndex()));
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  Changed();
}

void ProbesPanel::ClickPerNets(int32_t i) {
  const auto& group = gCurrentGroup();
  // The index is part of the control's name, so clicking option 1 counts only while
  // "optPerNets(1)" has the focus.
  if (!UserEditing || !Active("optPerNets(" + std::to_string(i) + ")") || !group) return;
  c.optPerNets[0].value = i == 0;
  c.optPerNets[1].value = i != 0;
  // False counts probes for every net, true per 100 nets.
  group->SetPerNets(i != 0);
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  Changed();
}

void ProbesPanel::ClickNetClass() {
  const auto& group = gCurrentGroup();
  const int32_t position = c.cmbNetClass.ListIndex();
  if (!UserEditing || !group || position < 0) return;
  // The list position itself is stored, so the order of the net class list is part of the rule's
  // meaning. The part types below store the entry's item data instead.
  group->SetNetClass(position);
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  Changed();
}

void ProbesPanel::ClickPlaceOnParts() {
  const auto& group = gCurrentGroup();
  const int32_t position = c.cmbPlaceOnParts.ListIndex();
  if (!UserEditing || !group || position < 0) return;
  group->SetPlaceOnPartTypes(c.cmbPlaceOnParts.ItemData(position));
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  Changed();
}

void ProbesPanel::ClickBScan(int32_t i) {
  const auto& group = gCurrentGroup();
  if (!Active("chkBScan(" + std::to_string(i) + ")") || !group) return;
  // Both boxes are packed into one number, first box 1 and second box 2: only the second ticked
  // gives 2, both give 3, none gives 0. The index serves only for the focus test.
  group->SetNetScan((c.chkBScan[0].value ? 1 : 0) + (c.chkBScan[1].value ? 2 : 0));
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
  Changed();
}

// ---- Step page ----

void ProbesPanel::ClickPadType(int32_t i) {
  const auto& s = gCurrentStep();
  // The range check leaves 7 as the only index that reaches the default branch, the beaded vias.
  if (!UserEditing || !s || i < 0 || i > 7) return;
  const bool v = c.chkPadType[static_cast<size_t>(i)].value;
  switch (i) {
    case 0: s->SetPlaceOnPads(v); break;
    case 1: s->SetPlaceOnVias(v); break;
    case 2: s->SetPlaceOnTHLegs(v); break;
    case 3: s->SetPlaceOnTHPins(v); break;
    case 4: s->SetPlaceOnSMPins(v); break;
    case 5: s->SetPlaceOnFingers(v); break;
    case 6: s->SetPlaceOnBeads(v); break;
    default: s->SetPlaceOnBeadedVias(v); break;
  }
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickPadAccess() {
  const auto& step = gCurrentStep();
  const int32_t position = c.cmbPadAccess.ListIndex();
  if (!UserEditing || !step || position < 0) return;
  const int32_t code = c.cmbPadAccess.ItemData(position);
  // The code sets at most one of the four permissions: 3 gives false, false, true, false, and a
  // code outside 1 to 4 clears them all.
  step->SetAccessPermission(code == 1, code == 2, code == 3, code == 4);
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickPadShape() {
  const auto& step = gCurrentStep();
  const int32_t position = c.cmbPadShape.ListIndex();
  if (!UserEditing || !step || position < 0) return;
  step->SetPadShape(c.cmbPadShape.ItemData(position));
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickRelief() {
  const auto& step = gCurrentStep();
  const int32_t position = c.cmbRelief.ListIndex();
  if (!UserEditing || !step || position < 0) return;
  const int32_t code = c.cmbRelief.ItemData(position);
  step->SetReliefType(code);
  // The box's enabled state is settled before the focus is asked for, since code 0 is the relief
  // type that needs a typed value.
  psSetTxtUnmaskEnable();
  if (code == 0 && hooks.setFocus) hooks.setFocus("txtUnmask", false);
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickDrill() {
  const auto& step = gCurrentStep();
  if (!UserEditing || !Active("cmbDrill") || !step) return;
  // The first entry means the drill is ignored, and the largest drill box is then greyed. The
  // annulus list below works the same way with the third width box.
  const bool ignore = c.cmbDrill.ListIndex() == 0;
  c.txtMaxDrillDiam.enabled = !ignore;
  step->SetIgnoreDrill(ignore);
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickAnnulus() {
  const auto& step = gCurrentStep();
  if (!Active("cmbAnnulus") || !step) return;
  const bool ignore = c.cmbAnnulus.ListIndex() == 0;
  c.txtWidth[2].enabled = !ignore;
  step->SetIgnoreAnnulus(ignore);
  psRefreshAfterRuleEdit();
  Changed();
}

void ProbesPanel::ClickLockProbes() {
  if (UserEditing)
    if (const auto& step = gCurrentStep()) step->SetLockProbes(c.chkLockProbes.value);
  psRefreshAfterRuleEdit();
  Changed();
}

// ---- Settings page ----

void ProbesPanel::ClickAutoNumber() {
  // The flag follows the box whoever set it; only a click by the user marks the macro changed.
  Program().flags.gbAutoNumber = c.chkAutoNumber.value;
  if (Active("chkAutoNumber")) gsSetMacroChanged();
}

void ProbesPanel::ClickPackageKeepouts(int32_t i) {
  if (!Active("chkPackageKeepouts(" + std::to_string(i) + ")")) return;
  const bool on = c.chkPackageKeepouts[0].value;
  // Cleared before the hook runs, so parts used during its rebuild already see their keep-outs as
  // out of date.
  gPartKeepoutsCurrent() = false;  // the parts take the table, or lose it, at their next use
  if (hooks.packageKeepouts) hooks.packageKeepouts(on);
  SaveTarnwickSetting("UseDefaultHeightTolerance", platform::BoolText(on));
}

void ProbesPanel::ClickSetPadAccess(int32_t i) {
  if (i < 0 || i > 2) return;
  // Options 0, 1 and 2 become -1 (no change), 3 (preferred) and 4 (mandatory). The setting is
  // saved as that code, not as the option's index.
  const int16_t access = static_cast<int16_t>(i == 0 ? -1 : (i == 1 ? 3 : 4));
  ProbeLib().params.SetPadAccess = access;
  // The loop leaves exactly one option set, whichever was set before.
  for (size_t k = 0; k < 3; ++k) c.optSetPadAccess[k].value = static_cast<int32_t>(k) == i;
  SaveTarnwickSetting("DefaultPadAccess", std::to_string(access));
}

void ProbesPanel::ClickSeparation(int32_t i) {
  if (i < 0 || i > 2) return;
  gsSetSeparationOption(i);
  for (size_t k = 0; k < 3; ++k) c.optSeparation[k].value = static_cast<int32_t>(k) == i;
}

void ProbesPanel::ClickNudge(int32_t i) {
  if (!UserEditing || !Active("optNudge(" + std::to_string(i) + ")")) return;
  c.optNudge[0].value = i == 0;
  c.optNudge[1].value = i != 0;
  // Option 0 is the pin edge and option 1 the pin centre, kept as one flag and saved for later
  // sessions.
  ProbeLib().params.NudgeFromEdge = i == 0;
  SaveTarnwickSetting("ManualModeNudgeFromEdge", platform::BoolText(i == 0));
}

// ---- Commits ----

void ProbesPanel::psCommitNetsLike() {
  const auto& group = gCurrentGroup();
  if (!group) return;
  // The text is stored as typed, without a check; an empty box stores an empty pattern.
  group->SetNet(c.txtSelectedNet.text);
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
}

void ProbesPanel::psCommitPartsLike() {
  const auto& group = gCurrentGroup();
  if (!group) return;
  group->SetPartsLike(c.txtPartsLike.text);
  psRefreshAfterRuleEdit();
}

void ProbesPanel::psCommitProbesPerNet(int32_t i) {
  const auto& group = gCurrentGroup();
  if (!group) return;
  PanelText& box = c.txtProbesPerNet[i == 0 ? 0 : 1];
  double value = 0;
  // Infinity and NaN can pass as parsed numbers, so they are refused here before the conversion to
  // an integer.
  const bool number = platform::TryParseDouble(box.text, value) && std::isfinite(value);
  // Rounding comes before the range check, with halves going to the even number: 2.5 becomes 2,
  // 3.5 becomes 4, and 200.5 becomes 200 and is accepted, while 200.6 becomes 201 and is refused.
  // The -1 stands for text that is no number.
  const double whole = number ? platform::RoundHalfEven(value) : -1;
  if (!number || whole < 0 || whole > 200) {
    platform::MsgBox("Invalid entry!  Select a value between 0 and 200.", platform::MsgBoxStyle::OK,
                     "Probes Per Net");
    // A refused entry puts the stored count back and returns before the refresh, so the group is
    // not changed.
    box.text = platform::FormatInt(group->ProbesPerNet(i));
    return;
  }
  const int32_t n = static_cast<int32_t>(whole);
  box.text = platform::FormatInt(n);
  group->SetProbesPerNet(i, n);
  // Raising the first count pulls the second up with it: 8 typed against a second count of 5 makes
  // both 8. A second count already at least as large stays.
  if (i == 0 && group->ProbesPerNet(1) < n) {
    group->SetProbesPerNet(1, n);
    c.txtProbesPerNet[1].text = platform::FormatInt(n);
  }
  psRefreshAfterRuleEdit();
  ShowGroupRulesOfCurrentNet();
}

void ProbesPanel::psCommitMaxDrill() {
  const auto& step = gCurrentStep();
  if (!step) return;
  float inches = 0;
  // Accepts 0 to half an inch; anything else restores the step's value without a refresh.
  if (!PanelTypedLength(c.txtMaxDrillDiam.text, 0, 0.5f, inches)) {
    c.txtMaxDrillDiam.text = gfPanelLengthText(step->MaxDrill(), 0);
    return;
  }
  step->SetMaxDrill(inches);
  psRefreshAfterRuleEdit();
}

void ProbesPanel::psCommitRelief() {
  const auto& step = gCurrentStep();
  if (!step) return;
  float inches = 0;
  if (!PanelTypedLength(c.txtUnmask.text, 0.001f, 1, inches)) {
    c.txtUnmask.text = gfPanelLengthText(step->Relief(), 0);
    return;
  }
  // Ends text entry before the refresh runs; ControlLostFocus would clear the flag only after the
  // commit returns. When Enter commits, this is the only place that clears it.
  TextEntryActive() = false;
  step->SetRelief(inches);
  psRefreshAfterRuleEdit();
}

void ProbesPanel::psCommitPadSize(int32_t i) {
  const auto& step = gCurrentStep();
  if (!step || i < 0 || i > 2) return;
  PanelText& box = c.txtWidth[static_cast<size_t>(i)];
  float inches = 0;
  // Index 2 is the via annulus, which may be 0. The two pad widths must be at least 0.001 inch. A
  // refused text is replaced by the stored value to three decimals.
  if (!PanelTypedLength(box.text, i == 2 ? 0 : 0.001f, 1, inches)) {
    box.text = gfPanelLengthText(i == 2 ? step->PadAnnulus() : step->PadWidth(i), 3);
    return;
  }
  TextEntryActive() = false;
  if (i == 2) {
    // Shows a plain 0 however it was typed, "0.000" for example.
    if (inches == 0) box.text = "0";
    step->SetPadAnnulus(inches);
  } else {
    step->SetPadWidth(i, inches);
  }
  psRefreshAfterRuleEdit();
}

void ProbesPanel::CommitNudge() {
  ProbeParameters& p = ProbeLib().params;
  if (!gfCheckSngInRange(c.txtNudge.text, 0, 0.1f, true, false)) {
    // The stored distance replaces a refused text, and the window is told because ControlLostFocus
    // returns without calling Changed() for this box.
    c.txtNudge.text = gfPanelLengthText(p.NudgeDistance, 4);
    Changed();
    return;
  }
  double value = 0;
  platform::TryParseDouble(c.txtNudge.text, value);
  const float inches = gfConvDisplayUnitsToInches(static_cast<float>(value), 4);
  gsSetNudgeDistance(inches);
  // Saved in inches whatever the display units are, so a later change of units does not alter the
  // saved distance.
  SaveTarnwickSetting("ManualModeNudge", platform::FormatSingle(inches));
}

void ProbesPanel::CommitSpringForce(int32_t i) {
  PanelText& box = c.txtSpringForce[i == 0 ? 0 : 1];
  if (!gfCheckSngInRange(box.text, 0, 5000, true, true)) return;
  double value = 0;
  if (!platform::TryParseDouble(box.text, value)) return;
  // The reference selects the tester option once, so the single assignment below serves both
  // boxes: box 0 the density threshold, box 1 the start of the low force.
  float& target = i == 0 ? TesterOptions().MechanicalDensityThreshold : TesterOptions().BeginLoForce;
  target = static_cast<float>(value);
  // These values belong to the tester options and not to a series, group or step, so the macro is
  // marked directly, without the rule refresh.
  gsSetMacroChanged();
}

}  // namespace qx
