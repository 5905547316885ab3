// The active selection, its modes, the manual macro, new macros and the small edits of the
// macro tree's menus.
#include "app/probes/placement_selection.h"

#include <cctype>

#include "app/model/dft_pads.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

MacroSelection TakeActive() {
  PlacementState& s = Placement();
  MacroSelection sel = s.active;
  sel.currentStep = Program().currentPlaceStep;
  return sel;
}

void MakeActive(const MacroSelection& sel) {
  PlacementState& s = Placement();
  s.active = sel;
  s.active.currentStep.reset();
  Program().currentPlaceStep = sel.currentStep;
}

void ShowRuleSettings() {
  Placement().panel.ShowRuleSettings();
}

}  // namespace

std::shared_ptr<clsProbeSeries>& gCurrentSeries() { return Placement().active.currentSeries; }
std::shared_ptr<clsGroups>& gCurrentGroup() { return Placement().active.currentGroup; }
std::shared_ptr<clsPlaceProbes>& gCurrentStep() { return Program().currentPlaceStep; }
std::shared_ptr<colProbeSeries>& gActiveSeries() {
  auto& series = Placement().active.series;
  if (!series) series = std::make_shared<colProbeSeries>();
  return series;
}

std::shared_ptr<colProbeSeries> gfMacroSelectionSeries() {
  PlacementState& s = Placement();
  if (s.manualBuilt && s.active.series == s.manual.series) return s.hasKept ? s.kept.series : nullptr;
  return s.active.series;
}

void gsSetPlacementMode(int32_t mode) {
  PlacementState& s = Placement();
  if (mode == s.mode) return;
  s.mode = mode;
  if (mode == 0) {
    if (s.hasKept) {
      if (s.manualBuilt && s.active.series == s.manual.series) s.manual = TakeActive();
      MakeActive(s.kept);
      s.kept = {};
      s.hasKept = false;
      ShowRuleSettings();
    }
  } else if (mode == 1) {
    if (!s.manualBuilt) gsBuildManualMacro();
    ShowRuleSettings();
    if (s.active.series != s.manual.series) {
      s.kept = TakeActive();
      s.hasKept = true;
      MakeActive(s.manual);
    }
  }
}

void gsBuildManualMacro() {
  PlacementState& s = Placement();
  auto collection = std::make_shared<colProbeSeries>();
  auto series = std::make_shared<clsProbeSeries>();
  auto group = series->Groups().Add();
  group->SetProbeSeries(series.get());
  group->SetProbesPerNet(0, 1);
  group->SetProbesPerNet(1, 1);
  group->SaveParameters();
  auto step = group->PlaceProbes().AddPlaceProbesStep(group);
  float minSize = 0, minRelief = 0;
  const clsDFTPads* definitions = gDFTPads();
  const bool fromDft =
      s.panel.dftAccessPadSizes ? s.panel.dftAccessPadSizes(minSize, minRelief) : definitions != nullptr;
  if (fromDft && !s.panel.dftAccessPadSizes) {
    minSize = definitions->MinSize(2, 1);
    minRelief = definitions->MinRelief(2, 1);
  }
  if (fromDft) {
    step->SetPadWidth(0, minSize);
    step->SetPadWidth(1, minSize + 0.04f);
    step->SetRelief(minRelief);
    step->SaveParameters();
  }
  collection->Add(series);
  s.manual = {collection, series, group, step};
  s.manualBuilt = true;
}

void gsNewMacro(bool bFromDFT, std::string name) {
  PlacementState& s = Placement();
  if (name.empty()) name = platform::InputBox("Enter the Macro name.");
  if (name.empty()) return;
  colMacros& library = *s.macros;
  if (library.Item(name)) {
    platform::MsgBox("A Macro already exists named " + name + "!");
    return;
  }
  s.macroName = name;
  gsClearCurrentMacro();
  auto macro = library.Add(name, name);
  library.SetCurrentMacro(macro);
  s.active.series = macro->ProbeSeriesPtr();
  macro->Changed = true;
  gsAddFirstProbeSeries(bFromDFT);
  gsListMacroTree(MacroTree(), false);
  ShowRuleSettings();
  gsSelectFirstGroupStep();
  gsEnableMacroEditMenus(true);
  s.macroFilePath = macro->File();
  library.FillFlexGrid(MacroLibraryGrid());
  library.HighlightMacro(MacroLibraryGrid(), name, true);
}

void gsAddFirstProbeSeries(bool bFromDFT) {
  PlacementState& s = Placement();
  Program().flags.gbAutoNumber = false;
  if (bFromDFT && gDFTPads()) {
    if (s.panel.buildDftMacro)
      s.panel.buildDftMacro();
    else
      gsBuildDefaultDFTMacro();
    return;
  }
  auto series = gfAddProbeSeries(gActiveSeries());
  gCurrentSeries() = series;
  if (s.panel.addDefaultGroupSteps)
    s.panel.addDefaultGroupSteps(*series);
  else
    gsAddDefaultGroupSteps(*series);
}

std::shared_ptr<clsProbeSeries> gfAddProbeSeries(std::shared_ptr<colProbeSeries>& series,
                                                 const std::string& beforeKey) {
  if (!series) series = std::make_shared<colProbeSeries>();
  auto added = std::make_shared<clsProbeSeries>();
  added->SetKey(gfNextSeriesKey(series.get()));
  const int32_t before = beforeKey.empty() ? 0 : series->IndexOf(beforeKey);
  series->Add(added, added->Key(), before);
  return added;
}

std::string gfNextSeriesKey(const colProbeSeries* series) {
  int64_t largest = 0;
  if (series) {
    for (const auto& s : *series) {
      if (!s) continue;
      // The leading whole number of the key; none counts as 0.
      int64_t v = 0;
      size_t i = 0;
      const std::string& key = s->Key();
      while (i < key.size() && key[i] == ' ') ++i;
      for (; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])) && v < 1000000000; ++i)
        v = v * 10 + (key[i] - '0');
      if (v > largest) largest = v;
    }
  }
  return std::to_string(largest + 1);
}

std::shared_ptr<clsGroups> gfAddGroupToSeries(clsProbeSeries& series) {
  auto group = series.Groups().Add();
  group->SetProbeSeries(&series);
  return group;
}

void gsPasteProbeSeries(bool bAppend) {
  PlacementState& s = Placement();
  if (s.copiedSeries) {
    const std::string before = (bAppend || !gCurrentSeries()) ? std::string() : gCurrentSeries()->Key();
    auto series = gfAddProbeSeries(gActiveSeries(), before);
    gCurrentSeries() = series;
    s.copiedSeries->Copy(*series);
    gCurrentGroup() = gfGetFirstGroup(series.get());
    gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
  }
  gsListMacroTree(MacroTree(), false);
  s.panel.SetRulesDisplay("Family");
}

void gsSelectFirstPlacementStep() {
  const auto& selection = Placement().active.series;
  const auto series = selection ? selection->Item(1) : nullptr;
  if (!series) return;
  gCurrentSeries() = series;
  gCurrentGroup() = gfGetFirstGroup(series.get());
  gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
  gsListMacroTree(MacroTree(), false);
}

void gsClearCurrentMacro() {
  PlacementState& s = Placement();
  s.active.currentSeries.reset();
  s.active.currentGroup.reset();
  Program().currentPlaceStep.reset();
  s.copiedGroup.reset();
  s.copiedStep.reset();
  s.copiedSeries.reset();
  auto series = std::move(s.active.series);
  s.active.series.reset();
  if (!series) return;
  try {
    bool held = false;
    for (const auto& macro : *s.macros)
      if (macro && macro->ProbeSeriesPtr() == series) held = true;
    if (!held && series.use_count() == 1)
      for (const auto& item : *series)
        if (item) item->Clear();
  } catch (...) {
    // The selection is empty whatever happened.
  }
}

void gsReleaseMacroSelection() {
  PlacementState& s = Placement();
  s.copiedGroup.reset();
  s.copiedStep.reset();
  s.copiedSeries.reset();
  Program().currentPlaceStep.reset();
  s.active.currentGroup.reset();
}

colGroups* gfGetCurrentSeriesGroups() {
  const auto& series = gCurrentSeries();
  return series ? &series->Groups() : nullptr;
}

std::shared_ptr<clsGroups> gfGetFirstGroup(clsProbeSeries* series) {
  if (!series || !series->mvarcolGroups) return nullptr;
  return series->mvarcolGroups->Item(1);
}

std::shared_ptr<clsPlaceProbes> gfGetFirstStep(clsGroups* group) {
  if (!group || !group->HasSteps()) return nullptr;
  return group->PlaceProbes().Item(1);
}

bool gfGroupInList(const clsGroups* group, const colGroups* groups) {
  if (!group || !groups) return false;
  for (const auto& g : *groups)
    if (g.get() == group) return true;
  return false;
}

bool gfStepInList(const clsPlaceProbes* step, const colPlaceProbes* steps) {
  if (!step || !steps) return false;
  for (const auto& s : *steps)
    if (s.get() == step) return true;
  return false;
}

}  // namespace qx
