// The placement panel's rule pages filled from the current probe series, nets group and pads
// step, the settings page from the template settings and the per-user values, the Save, Restore
// and Undo buttons, and the refresh that ends every rule edit.
#include <cmath>

#include "app/base/part_filters.h"
#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/mod_nets.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/net_clicks.h"
#include "app/model/tester_options.h"
#include "app/probes/macro_runs.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/pad_rules_display.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "app/probes/rule_panels.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// The codes are item data and need not match the positions, as in the pad shapes, where code 5
// sits at position 3; later selection therefore goes by code. Filling ends on the first entry.
void FillPanelList(platform::ComboBox& box, std::initializer_list<std::pair<const char*, int32_t>> entries) {
  box.Clear();
  for (const auto& [text, code] : entries) box.AddItem(text, code);
  box.SetListIndex(0);
}

// The first entry whose item data is the code; -1 when none is.
int32_t EntryOfCode(const platform::ComboBox& box, int32_t code) {
  for (int32_t i = 0; i < box.ListCount(); ++i)
    if (box.ItemData(i) == code) return i;
  return -1;
}

// A code without an entry leaves the present choice standing, so an unknown value does not blank
// the list.
void SelectCode(platform::ComboBox& box, int32_t code) {
  if (const int32_t at = EntryOfCode(box, code); at >= 0) box.SetListIndex(at);
}

// A family's display colour; false for a family outside the table.
bool FamilyColor(int32_t family, int32_t& color) {
  const auto& table = ProbeTypeTable();
  if (family < 0 || family >= static_cast<int32_t>(table.size())) return false;
  color = table[static_cast<size_t>(family)].Color;
  return true;
}

}  // namespace

// The panel is made on first use and owned by the placement state. The constructor runs before the
// pointer is stored, so nothing it calls may come back through this function: that would start a
// second panel, and so on without end.
ProbesPanel& gProbesPanel() {
  PlacementState& s = Placement();
  if (!s.probesPanel) s.probesPanel = std::make_shared<ProbesPanel>();
  return *s.probesPanel;
}

ProbesPanel::ProbesPanel() { FillRuleLists(); }

void ProbesPanel::InstallEngineCalls() {
  // The engine's calls into the panel, unless a caller installed its own.
  PlacementPanelCalls& calls = Placement().panel;
  if (!calls.showRuleSettings) calls.showRuleSettings = [] { gProbesPanel().gsShowRuleSettings(); };
  if (!calls.setRulesDisplay) calls.setRulesDisplay = [](const std::string& key) { gProbesPanel().SetRulesDisplay(key); };
  if (!calls.setPadRulesOption)
    calls.setPadRulesOption = [](int32_t option) {
      ProbesPanel& panel = gProbesPanel();
      panel.c.optPadRules[0].value = option == 0;
      panel.c.optPadRules[1].value = option != 0;
      panel.SetPadGroupRulesView();
    };
}

std::string gfPanelLengthText(float inches, int16_t digits) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

void ProbesPanel::FillRuleLists() {
  c.cmbPlaceOnParts.Clear();
  // The codes are listed in display order, with 11 between 4 and 5, so position and code part ways
  // from there on. SetGroupDisplay therefore selects by code.
  for (int32_t code : {0, 1, 2, 3, 4, 11, 5, 6, 7, 10}) c.cmbPlaceOnParts.AddItem(gfGetPartFilterName(code), code);
  FillPanelList(c.cmbPadShape, {{"Any", 0},
                                {"Circle", 1},
                                {"Rectangle", 2},
                                {"Oblong", 5},
                                {"Diamond", 8},
                                {"Hexagon", 9},
                                {"Octagon", 10},
                                {"PolyGon", 7}});
  FillPanelList(c.cmbPadAccess,
                {{"Any", 0}, {"Accessible", 1}, {"Preferred", 2}, {"Mandatory", 3}, {"Unreliable", 4}});
  c.cmbPlaceOnWhat.Clear();
  // Entries are added in code order from 0, so position equals code here. SetGroupDisplay relies
  // on that and passes the code as the index; the same holds for the net class list.
  for (int32_t code = 0; code <= 6; ++code) c.cmbPlaceOnWhat.AddItem(gfGetPlaceOnWhatName(code), code);
  c.cmbPlaceOnWhat.SetListIndex(0);
  FillPanelList(c.cmbRelief, {{"Ignore", 4}, {"At Least", 0}, {"Masked", 3}});
  FillPanelList(c.cmbDrill, {{"Ignore", 0}, {"Less Than", 1}});
  FillPanelList(c.cmbAnnulus, {{"Ignore", 0}, {"Minimum", 1}});
  c.cmbNetClass.Clear();
  for (int32_t code = 0; code <= 7; ++code) c.cmbNetClass.AddItem(gfGetNetClassName(code, false), code);
  c.cmbNetClass.SetListIndex(0);
  gsFillProbeFamilyCombo(c.cmbProbeSize);
  c.cmbProbeSize.SetListIndex(c.cmbProbeSize.ListCount() > 0 ? 0 : -1);
  c.cmbPlaceOnCircuits.Clear();
  c.cmbPlaceOnCircuits.AddItem("All");
  c.cmbPlaceOnCircuits.SetListIndex(0);
}

void ProbesPanel::InitProbeSettings(const std::string& /*file*/) {
  gsFillProbeFamilyCombo(c.cmbProbeSize);
  c.cmbProbeSize.SetListIndex(c.cmbProbeSize.ListCount() > 0 ? 0 : -1);
  Changed();
}

void ProbesPanel::gsShowRuleSettings() {
  const ProjectFlags& f = Program().flags;
  const ProbeParameters& p = ProbeLib().params;
  // Rounds to three decimals with ties going to the even digit: 2.0625 becomes 2062.5, then 2062,
  // and shows as 2.062.
  const auto round3 = [](float v) { return platform::FormatSingle(static_cast<float>(
                                        platform::RoundHalfEven(static_cast<double>(v) * 1000) / 1000)); };
  c.txtSpringForce[0].text = round3(TesterOptions().MechanicalDensityThreshold);
  c.txtSpringForce[1].text = round3(TesterOptions().BeginLoForce);
  c.txtNudge.text = gfPanelLengthText(p.NudgeDistance, 3);
  c.lblNudge = gfSetCaptionUnits("Nudge");
  c.optNudge[0].value = p.NudgeFromEdge;
  c.optNudge[1].value = !p.NudgeFromEdge;
  for (auto& o : c.optSeparation) o.value = false;
  c.optSeparation[p.IgnoreSpacing ? 0 : (p.UseCenterSpacing ? 1 : 2)].value = true;
  c.chkAutoNumber.value = f.gbAutoNumber;
  // Any other code (a settings file may hold one) leaves the buttons as they are.
  const int32_t access = p.SetPadAccess == -1 ? 0 : p.SetPadAccess == 3 ? 1 : p.SetPadAccess == 4 ? 2 : -1;
  // SetPadAccess values -1, 3 and 4 have become buttons 0, 1 and 2; a stored 4, for instance,
  // turns on button 2 and clears the rest.
  if (access >= 0)
    for (size_t i = 0; i < c.optSetPadAccess.size(); ++i) c.optSetPadAccess[i].value = static_cast<int32_t>(i) == access;
}

// Refills the settings and rule pages from the current series, group and step, whatever key is
// given. The step page comes last, and since it writes the same probe size list as the series
// page, the step's family is the one left showing.
void ProbesPanel::SetRulesDisplay(const std::string& /*key*/) {
  gsShowRuleSettings();
  SetProbeSeriesDisplay();
  SetGroupDisplay();
  SetPlaceProbesDisplay();
  // Each later test overwrites the earlier one, so the deepest selected level decides: a changed
  // series with an unchanged current step gives false.
  bool changed = false;
  if (const auto& s = gCurrentSeries()) changed = s->ParametersChanged;
  if (const auto& g = gCurrentGroup()) changed = g->ParametersChanged;
  if (const auto& st = gCurrentStep()) changed = st->ParametersChanged;
  saveRestoreEnabled = changed;
  if (const auto& st = gCurrentStep(); st && st->StepType == 0) gsEnableMacroUndo(st->UndoOK());
  ShowPlacementCaption();
  Bars();
  Changed();
}

void ProbesPanel::SetProbeSeriesDisplay() {
  // The family list follows the probe type table (filled after the panel was made).
  if (c.cmbProbeSize.ListCount() + 1 != static_cast<int32_t>(ProbeTypeTable().size())) gsFillProbeFamilyCombo(c.cmbProbeSize);
  const auto& series = gCurrentSeries();
  if (!series) return;
  c.chkCollision[0].value = series->TearUpAndMove();
  c.chkCollision[1].value = series->OKToResize();
  if (series->Side() == 1) c.optSide[0].value = true, c.optSide[1].value = false;
  if (series->Side() == 2) c.optSide[0].value = false, c.optSide[1].value = true;
  // The family list holds one entry fewer than the type table, and family n stands at position n -
  // 1: family 3 selects position 2, and family 0 gives -1, which selects nothing.
  c.cmbProbeSize.SetListIndex(series->ProbeSize() - 1);
  psSetSaveRestoreButtons();
  // A family outside the table leaves the colour as it is.
  if (int32_t color = 0; FamilyColor(series->ProbeSize(), color)) c.lblProbeSeriesColor = color;
  c.chkAlternate.value = series->DrilledAlternate();
  psSetCollisionOptionsEnabled();
}

void ProbesPanel::psSetCollisionOptionsEnabled() {
  const auto& series = gCurrentSeries();
  const bool enable = !series || !series->DrilledAlternate();
  c.chkCollision[0].enabled = c.chkCollision[1].enabled = enable;
}

void ProbesPanel::SetGroupDisplay() {
  const auto& group = gCurrentGroup();
  if (!group) return;
  c.txtSelectedNet.text = group->Net();
  const int32_t what = group->PlaceOnNets();
  c.cmbPlaceOnWhat.SetListIndex(what);
  c.cmbPlaceOnWhat.SetEnabled(true);
  if (what == 6) {
    // The circuit list is rebuilt from the current board before the choice is made, because
    // selecting looks for the name among the entries; a name the board lacks ends on All. The list
    // then takes the place of the net text box.
    psFillPlaceOnCircuits(CurrentSession().CurrentBoard().get());
    psSelectPlaceOnCircuit(group->PlaceOnCircuit());
    c.cmbPlaceOnCircuitsVisible = true;
    c.txtSelectedNet.visible = false;
  } else {
    c.cmbPlaceOnCircuitsVisible = false;
    c.txtSelectedNet.visible = true;
  }
  c.txtSelectedNet.enabled = what == 2;
  c.optPerNets[1].value = group->PerNets();
  c.optPerNets[0].value = !group->PerNets();
  c.cmbNetClass.SetListIndex(group->NetClass());
  // This changes the group itself, not just its display: part type 8 has no entry in the list, so
  // it is stored as 6, which has one.
  if (group->PlaceOnPartTypes() == 8) group->SetPlaceOnPartTypes(6);
  // The group's part filter is shown only when PlaceOnWhat is 2; otherwise the list goes to code
  // 6, whatever the group holds.
  if (group->PlaceOnWhat() == 2)
    SelectCode(c.cmbPlaceOnParts, group->PlaceOnPartTypes());
  else
    SelectCode(c.cmbPlaceOnParts, 6);
  c.txtPartsLike.text = group->PartsLike();
  // NetScan is a bit set, value 1 for the first box and value 2 for the second: 3 ticks both, 2
  // only the second.
  c.chkBScan[0].value = (group->NetScan() & 1) != 0;
  c.chkBScan[1].value = (group->NetScan() & 2) != 0;
  SetProbesPerNetDisplay();
  psSetSaveRestoreButtons();
}

void ProbesPanel::SetProbesPerNetDisplay() {
  const auto& group = gCurrentGroup();
  if (!group) return;
  const clsProbeSeries* series = group->ProbeSeries();
  c.framProbesPerNet = series && series->DrilledAlternate() ? "Alternates/Net" : "Probes/Net";
  for (int32_t i = 0; i < 2; ++i)
    c.txtProbesPerNet[static_cast<size_t>(i)].text = platform::FormatInt(group->ProbesPerNet(i));
}

// The change mark is read on entry and put back at the end, since filling the page can write to
// the step, as with IgnoreDrill below; showing a step must not count as editing it. UserEditing
// goes off first, even when there is no step.
void ProbesPanel::SetPlaceProbesDisplay() {
  UserEditing = false;
  const auto& step = gCurrentStep();
  if (!step) return;
  const bool changed = step->ParametersChanged;
  SelectCode(c.cmbRelief, step->ReliefType());
  psSetTxtUnmaskEnable();
  psSetSaveRestoreButtons();
  c.chkLockProbes.value = step->LockProbes();
  const int32_t bits = step->mlvAccessPermission;
  if (bits == 0) {
    c.cmbPadAccess.SetListIndex(0);
  } else {
    // Only the lowest set bit is shown, as the list takes one choice: 6 has bits 1 and 2 set, so i
    // = 1 selects position 2, Preferred. A value with only higher bits leaves the list alone.
    for (int32_t i = 0; i < 4; ++i)
      if (bits & (1 << i)) {
        c.cmbPadAccess.SetListIndex(i + 1);
        break;
      }
  }
  psShowStepPadTypes();
  SelectCode(c.cmbPadShape, step->PadShape());
  c.cmbProbeSize.SetListIndex(step->ProbeSize() - 1);
  psShowStepSizes();
  c.txtMaxDrillDiam.text = gfPanelLengthText(step->MaxDrill(), 0);
  // A maximum drill of 0 counts as no limit. The step is switched to ignoring the drill before the
  // list and the text box read that flag.
  if (step->MaxDrill() == 0) step->SetIgnoreDrill(true);
  c.cmbDrill.SetListIndex(step->IgnoreDrill() ? 0 : 1);
  c.txtMaxDrillDiam.enabled = !step->IgnoreDrill();
  c.cmbAnnulus.SetListIndex(step->IgnoreAnnulus() ? 0 : 1);
  c.txtWidth[2].enabled = !step->IgnoreAnnulus();
  gsEnableMacroUndo(step->UndoOK());
  step->ParametersChanged = changed;
}

void ProbesPanel::psShowStepSizes() {
  const auto& step = gCurrentStep();
  if (!step) return;
  c.txtWidth[0].text = gfPanelLengthText(step->PadWidth(0), 3);
  c.txtWidth[1].text = gfPanelLengthText(step->PadWidth(1), 3);
  c.txtUnmask.text = step->Relief() == 0 ? "0" : gfPanelLengthText(step->Relief(), 3);
  c.txtMaxDrillDiam.text = gfPanelLengthText(step->MaxDrill(), 3);
  c.txtWidth[2].text = gfPanelLengthText(step->PadAnnulus(), 3);
  c.framPadSize = gfSetCaptionUnits("Pad Size");
  c.framPadRelief = gfSetCaptionUnits("Pad Relief");
  c.framDrill = gfSetCaptionUnits("Drill Diameter");
  c.framAnnulus = gfSetCaptionUnits("Via Annulus");
}

void ProbesPanel::psShowStepPadTypes() {
  const auto& s = gCurrentStep();
  if (!s) return;
  // The order must match the chkPadType boxes, since position is the only link between the two.
  const bool flags[8] = {s->PlaceOnPads(),   s->PlaceOnVias(),    s->PlaceOnTHLegs(), s->PlaceOnTHPins(),
                         s->PlaceOnSMPins(), s->PlaceOnFingers(), s->PlaceOnBeads(),  s->PlaceOnBeadedVias()};
  for (size_t i = 0; i < 8; ++i) c.chkPadType[i].value = flags[i];
}

// Relief types 3 and 4 are Masked and Ignore in the list, and neither takes a length; At Least,
// type 0, does.
void ProbesPanel::psSetTxtUnmaskEnable() {
  const auto& step = gCurrentStep();
  if (!step) return;
  c.txtUnmask.enabled = step->ReliefType() != 3 && step->ReliefType() != 4;
}

// The deepest selection decides here too, as in SetRulesDisplay: the group is asked only when
// there is no step, and the series only when there is neither.
void ProbesPanel::psSetSaveRestoreButtons() {
  bool changed = false;
  if (const auto& st = gCurrentStep())
    changed = st->ParametersChanged;
  else if (const auto& g = gCurrentGroup())
    changed = g->ParametersChanged;
  else if (const auto& s = gCurrentSeries())
    changed = s->ParametersChanged;
  saveRestoreEnabled = changed;
}

// Call this once an edit is stored in the rules: it marks the macro, then renews the tree nodes
// from the series down, and then the buttons. The pad rules are shown again only if a pad was
// shown before, that is, with a last index above 0.
void ProbesPanel::psRefreshAfterRuleEdit() {
  gsSetMacroChanged();
  gsRefreshSeriesNode();
  gsRefreshGroupNode();
  gsRefreshStepNode();
  psSetSaveRestoreButtons();
  const PlacementRulePanels& panels = RulePanels();
  if (panels.lastPadIndex > 0)
    gsShowPadRules(panels.lastPadIndex, panels.lastNetID, gfGetMyCB(CurrentSession().CurrentBoard().get()).get(),
                   panels.lastSide, nullptr);
  Bars();
}

void ProbesPanel::ShowGroupRulesOfCurrentNet() { gsShowNetGroupRules(gfGetCurrentNet().get()); }

}  // namespace qx
