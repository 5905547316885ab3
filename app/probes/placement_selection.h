#pragma once
// The placement engine's active selection: the macro mode, the manual step and the probes view;
// a new macro; adding and pasting probe series and adding nets groups; clearing the selection.
#include <cstdint>
#include <memory>
#include <string>

#include "app/probes/placement_state.h"

namespace qx {

class colGroups;
class colPlaceProbes;

// 0 macro, 1 manual step, 2 probes view. Entering the manual mode keeps the macro selection
// aside and activates the manual one; the macro mode brings the kept selection back; the probes
// view leaves the active selection as it is.
void gsSetPlacementMode(int32_t mode);
// The manual macro: one series, one group (one probe per net at least and at most), one
// place-probes step sized from the DFT access-pad settings when there are any.
void gsBuildManualMacro();
// A new macro of that name in the library (asked for when empty), made current with its first
// series. A name the library holds: "A Macro already exists named <name>!" and nothing changes.
void gsNewMacro(bool bFromDFT, std::string name = {});
// AutoNumber off, then the DFT scaffold (bFromDFT and DFT settings) or one series with its
// default group and steps, current.
void gsAddFirstProbeSeries(bool bFromDFT);
// A new series keyed gfNextSeriesKey, before the series of beforeKey (at the end when empty or
// unknown); the collection is made when missing.
std::shared_ptr<clsProbeSeries> gfAddProbeSeries(std::shared_ptr<colProbeSeries>& series,
                                                 const std::string& beforeKey = {});
// One more than the largest numeric key ("1" for none); a key that is no number counts as 0.
std::string gfNextSeriesKey(const colProbeSeries* series);
// A new group at the end of the series' groups, linked to it.
std::shared_ptr<clsGroups> gfAddGroupToSeries(clsProbeSeries& series);
// Pastes the copied series at the end (bAppend or no current series) or before the current one
// and makes it, its first group and step current; lists the macro tree and shows "Family".
void gsPasteProbeSeries(bool bAppend);
// Forgets the current objects and the clipboard and drops the series collection; series no
// library macro holds any more are cleared.
void gsClearCurrentMacro();
// Forgets the clipboard and the current group and step.
void gsReleaseMacroSelection();

colGroups* gfGetCurrentSeriesGroups();
std::shared_ptr<clsGroups> gfGetFirstGroup(clsProbeSeries* series);
std::shared_ptr<clsPlaceProbes> gfGetFirstStep(clsGroups* group);
// Membership by identity.
bool gfGroupInList(const clsGroups* group, const colGroups* groups);
bool gfStepInList(const clsPlaceProbes* step, const colPlaceProbes* steps);

// The active selection's current objects (the current step is Program().currentPlaceStep).
std::shared_ptr<clsProbeSeries>& gCurrentSeries();
std::shared_ptr<clsGroups>& gCurrentGroup();
std::shared_ptr<clsPlaceProbes>& gCurrentStep();
// The first step of the first group of the active selection's first series becomes the current
// step, marked in the macro tree (no series: nothing changes).
void gsSelectFirstPlacementStep();
// The active series collection, made empty when missing.
std::shared_ptr<colProbeSeries>& gActiveSeries();
// The series collection of the macro selection: the kept one while the manual step is active.
std::shared_ptr<colProbeSeries> gfMacroSelectionSeries();

}  // namespace qx
