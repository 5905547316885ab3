/*
 * Edits the macro at the current series, group or step: adds and inserts items, cuts and copies
 * them to the clipboard slots in Placement(), and pastes from there. An edit first checks that the
 * selection fits, then changes the collection, then points the selection at the new item or clears
 * it, and relists the tree. The selection has to be set before the relisting, because the nodes
 * take their colours from it and the items receive new node keys there. Cutting asks the user
 * first and fills the clipboard before it removes the item.
 */
#include "app/probes/macro_tree_edits.h"

#include <memory>
#include <string>

#include "app/probes/macro_scaffolds.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

void MacroEditsShow(const char* panel) {
  Placement().panel.SetRulesDisplay(panel);
}

// Passing false leaves the choice of the current items to the command that calls this, even when
// it has just cleared some of them.
void MacroEditsRelist() { gsListMacroTree(MacroTree(), false); }

bool MacroEditsAsk(const char* question, const char* title) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

// A free-standing copy of the group (with its steps), for the clipboard.
std::shared_ptr<clsGroups> MacroEditsGroupCopy(const clsGroups& group) {
  auto copy = std::make_shared<clsGroups>();
  group.Copy(*copy);
  return copy;
}

std::shared_ptr<clsPlaceProbes> MacroEditsStepCopy(const clsPlaceProbes& step) {
  auto copy = std::make_shared<clsPlaceProbes>();
  step.Copy(*copy);
  return copy;
}

}  // namespace

void gsInsertProbeSeries() {
  auto& all = gActiveSeries();
  const auto& current = gCurrentSeries();
  // The current series counts only if the active collection holds this very object under its key.
  // A series of another collection could have the same key, say "2", and would give a wrong place;
  // an empty key appends instead.
  const std::string before = current && all && all->Item(current->Key()) == current ? current->Key() : "";
  auto series = gfAddProbeSeries(all, before);
  gCurrentSeries() = series;
  // The groups must exist before the two lookups below, which would otherwise find no first group
  // or step to make current.
  gsAddDefaultGroupSteps(*series);
  gCurrentGroup() = gfGetFirstGroup(series.get());
  gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
  MacroEditsRelist();
}

bool gfCutProbeSeries() {
  auto& all = gActiveSeries();
  // Held by value, so the series stays alive after the collection drops it and the selection is
  // cleared.
  auto series = gCurrentSeries();
  if (!series || !all || all->Item(series->Key()) != series) return false;
  if (!MacroEditsAsk("Cut the current probe series?", "Edit Probe Series")) return false;
  auto copy = std::make_shared<clsProbeSeries>();
  series->Copy(*copy);
  Placement().copiedSeries = copy;
  all->Remove(series->Key());
  // An empty selection is what makes the listing below choose the first remaining series; with a
  // series still current it would select nothing new.
  gCurrentSeries() = nullptr;
  gCurrentGroup() = nullptr;
  gCurrentStep() = nullptr;
  gsListMacroTree(MacroTree(), true);
  MacroEditsShow("Family");
  return true;
}

void gsCopyProbeSeries() {
  const auto& series = gCurrentSeries();
  if (!series) return;
  auto copy = std::make_shared<clsProbeSeries>();
  series->Copy(*copy);
  Placement().copiedSeries = copy;
}

void gsAddNetsGroup() {
  clsProbeSeries* series = gCurrentSeries().get();
  if (!series) return;
  auto group = gfAddGroupToSeries(*series);
  gCurrentGroup() = group;
  // The step is added before the relisting, so the new group's node appears with its step already
  // below it.
  gCurrentStep() = group->PlaceProbes().AddPlaceProbesStep(group);
  MacroEditsRelist();
  MacroEditsShow("Group");
  gsSetMacroChanged();
}

void gsInsertNetsGroup() {
  clsProbeSeries* series = gCurrentSeries().get();
  if (!series) return;
  const auto& current = gCurrentGroup();
  // A current group that is not in this series gives an empty key, and the new group goes to the
  // end.
  const std::string before = current && gfGroupInList(current.get(), &series->Groups()) ? current->Key : "";
  auto group = series->Groups().Add(before);
  // Add receives only a key, so the group is told its series here.
  group->SetProbeSeries(series);
  gCurrentGroup() = group;
  gCurrentStep() = group->PlaceProbes().AddPlaceProbesStep(group);
  MacroEditsRelist();
  MacroEditsShow("Group");
  gsSetMacroChanged();
}

bool gfCutNetsGroup() {
  clsProbeSeries* series = gCurrentSeries().get();
  // Held by value: the group's key is still needed for the removal, and the group must outlive it.
  auto group = gCurrentGroup();
  if (!series || !group || !gfGroupInList(group.get(), &series->Groups())) return false;
  if (!MacroEditsAsk("Cut the current nets group?", "Edit Nets Group")) return false;
  // Removing a group clears its steps: the clipboard takes a full copy first.
  Placement().copiedGroup = MacroEditsGroupCopy(*group);
  series->Groups().Remove(group->Key);
  // The step belonged to the removed group, so both are cleared. The series stays current, and the
  // relisting picks no replacement.
  gCurrentGroup() = nullptr;
  gCurrentStep() = nullptr;
  MacroEditsShow("Group");
  MacroEditsRelist();
  return true;
}

void gsCopyNetsGroup() {
  if (const auto& group = gCurrentGroup()) Placement().copiedGroup = MacroEditsGroupCopy(*group);
}

void gsPasteNetsGroup(bool append) {
  clsProbeSeries* series = gCurrentSeries().get();
  const auto clip = Placement().copiedGroup;
  const auto& current = gCurrentGroup();
  // Pasting before a group needs a current group inside the current series. Appending needs only
  // the series and a filled clipboard.
  const bool atCurrent = current && series && gfGroupInList(current.get(), &series->Groups());
  if (!series || !clip || (!append && !atCurrent)) return MacroEditsRelist();
  // The key is read before the selection moves to the new group; `current` refers to the
  // selection's slot and would name the new group afterwards.
  auto group = series->Groups().Add(append ? std::string() : current->Key);
  clip->Copy(*group);
  // Done after the copy, so the group ends up linked to the series it was pasted into, whatever
  // the copy carried over.
  group->SetProbeSeries(series);
  gCurrentGroup() = group;
  if (auto first = gfGetFirstStep(group.get())) gCurrentStep() = first;
  MacroEditsShow("Group");
  MacroEditsRelist();
}

void gsAddPadsStep() {
  auto group = gCurrentGroup();
  if (!group) return;
  gCurrentStep() = group->PlaceProbes().AddPlaceProbesStep(group);
  // The relisting gives the new step its NodeKey. The node lookups below depend on that and have
  // to come after it.
  MacroEditsRelist();
  MacroEditsShow("Step");
  if (!group->NodeKey.empty() && MacroTree().Exists(group->NodeKey))
    MacroTree().SetExpanded(group->NodeKey, true);
  const auto& step = gCurrentStep();
  if (step && !step->NodeKey.empty() && MacroTree().Exists(step->NodeKey)) {
    MacroTree().EnsureVisible(step->NodeKey);
    // The new step's node in the current step's colour.
    gsSetMacroNodeColor(step.get(), true);
  }
  gsSetMacroChanged();
}

void gsInsertPadsStep() {
  auto group = gCurrentGroup();
  const auto& current = gCurrentStep();
  // Unlike gsInsertNetsGroup, this does not fall back to appending: without a current step in the
  // current group nothing is added.
  if (!group || !current || !gfStepInList(current.get(), &group->PlaceProbes())) return;
  gCurrentStep() = group->PlaceProbes().Add(group, current->Key);
  MacroEditsShow("Step");
  MacroEditsRelist();
}

bool gfCutPadsStep() {
  auto group = gCurrentGroup();
  // Held by value, since the step's key is used for the removal and the selection is cleared
  // afterwards. The series and group stay current.
  auto step = gCurrentStep();
  if (!group || !step || !gfStepInList(step.get(), &group->PlaceProbes())) return false;
  if (!MacroEditsAsk("Cut the current step?", "Edit Step")) return false;
  Placement().copiedStep = MacroEditsStepCopy(*step);
  group->PlaceProbes().Remove(step->Key);
  gCurrentStep() = nullptr;
  MacroEditsShow("Step");
  MacroEditsRelist();
  return true;
}

void gsCopyPadsStep() {
  if (const auto& step = gCurrentStep()) Placement().copiedStep = MacroEditsStepCopy(*step);
}

void gsPastePadsStep(bool append) {
  auto group = gCurrentGroup();
  const auto clip = Placement().copiedStep;
  const auto& current = gCurrentStep();
  // Only a paste before the current step depends on this. Appending works in a group that has no
  // current step, or no steps at all.
  const bool atCurrent = group && current && gfStepInList(current.get(), &group->PlaceProbes());
  if (!group || !clip || (!append && !atCurrent)) return;
  auto step = group->PlaceProbes().Add(group, append ? std::string() : current->Key);
  clip->Copy(*step);
  // Links the pasted step to its new group after the copy, so nothing copied from the clipboard
  // can replace that link.
  step->SetGroup(group);
  gCurrentStep() = step;
  MacroEditsShow("Step");
  MacroEditsRelist();
}

}  // namespace qx
