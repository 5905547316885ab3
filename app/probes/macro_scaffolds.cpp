/*
 * Builds ready-made series, groups and steps in three layers: the whole macro calls the group
 * scaffold for each series, which calls the pad-kind steps when DFT definitions exist. The upper
 * two layers set the current series, group and step as they go, so each new series replaces the
 * selection of the one before.
 */
#include "app/probes/macro_scaffolds.h"

#include "app/model/dft_pads.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/step_list.h"
#include "app/base/program_state.h"

namespace qx {

namespace {

// Sets the step's flag of a pad kind (1 pads, 2 vias, 3 TH legs, 4 fingers, 5 SM pins, 6 TH pins,
// 8 beads, 9 beaded vias); false for a kind without a flag.
bool SetPadKindFlag(clsPlaceProbes& step, int32_t kind) {
  switch (kind) {
    case 1: step.SetPlaceOnPads(true); return true;
    case 2: step.SetPlaceOnVias(true); return true;
    case 3: step.SetPlaceOnTHLegs(true); return true;
    case 4: step.SetPlaceOnFingers(true); return true;
    case 5: step.SetPlaceOnSMPins(true); return true;
    case 6: step.SetPlaceOnTHPins(true); return true;
    case 8: step.SetPlaceOnBeads(true); return true;
    case 9: step.SetPlaceOnBeadedVias(true); return true;
    default: return false;
  }
}

}  // namespace

void gsAddDFTPadSteps(const clsDFTPads* definitions, const std::shared_ptr<clsGroups>& group) {
  if (!definitions || !group) return;
  constexpr float kSizeSpan = 0.1f;
  for (int32_t kind = 1; kind <= 9; ++kind) {
    if (kind == 7 || !definitions->Include(kind)) continue;
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    // Both flags are cleared before SetPadKindFlag sets the one for this kind; done after it, the
    // clearing would wipe out kinds 1 and 2.
    step->SetPlaceOnPads(false);
    step->SetPlaceOnVias(false);
    const int32_t side = group->Side();
    const float minSize = definitions->MinSize(side, kind);
    step->SetPadWidth(0, minSize);
    step->SetPadWidth(1, minSize + kSizeSpan);
    // The height repeats the width limits: a smallest size of 0.02 gives 0.02 to 0.12 both ways.
    step->SetPadHeight(0, step->PadWidth(0));
    step->SetPadHeight(1, step->PadWidth(1));
    step->SetRelief(definitions->MinRelief(side, kind));
    if (definitions->Access(kind) == 1)
      step->SetAccessPermission(false, true, false, false);
    else
      step->SetAccessPermission(true, false, false, false);
    SetPadKindFlag(*step, kind);
    step->SaveParameters();
  }
}

void gsAddDefaultGroupSteps(clsProbeSeries& series) {
  auto group = gfAddGroupToSeries(series);
  gCurrentGroup() = group;
  const clsDFTPads* definitions = gDFTPads();
  if (!definitions) {
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    gCurrentStep() = step;
    step->SetPadWidth(0, 0.024f);
    step->SetPadWidth(1, 0.09f);
    step->SetPadHeight(0, 0.024f);
    step->SetPadHeight(1, 0.09f);
    step->SetAccessPermission(true, false, false, false);
    step->SaveParameters();
    return;
  }
  gsAddDFTPadSteps(definitions, group);
  gCurrentStep() = gfGetFirstStep(group.get());
}

void gsBuildDefaultDFTMacro() {
  Program().flags.gbAutoNumber = false;
  ProbeLib().params.UseCenterSpacing = true;  // the per-user value is not written
  // Side 2 comes first and type counts up within each side, so the fifth series is side 1 with
  // type 1. The first series of each side does not get the resize permission.
  for (int32_t side : {2, 1}) {
    for (int16_t type = 1; type <= 4; ++type) {
      auto series = gfAddProbeSeries(gActiveSeries());
      gCurrentSeries() = series;
      series->SetProbeSize(type);
      if (side == 2) series->SetTearUpAndMove(true);
      if (type > 1) series->SetOKToResize(true);
      // The series gets its side before its steps are made, because their sizes and reliefs are
      // looked up by the side its group reports.
      series->SetSide(side);
      gsAddDefaultGroupSteps(*series);
    }
  }
}

}  // namespace qx
