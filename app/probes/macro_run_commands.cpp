/*
 * Routes tab keys, item keys and menu indexes to the run functions. The choice rests on the key or
 * index and, for some commands, on Placement().mode; a combination without a branch does nothing.
 */
#include "app/probes/macro_run_commands.h"

#include "app/probes/macro_runs.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_number_commands.h"

namespace qx {

namespace {

constexpr int32_t kMacroMode = 0;
constexpr int32_t kManualMode = 1;
constexpr int32_t kProbesViewMode = 2;

}  // namespace

int32_t gfPlacementModeOfRulesTab(const std::string& tabKey) {
  if (tabKey == "Run" || tabKey == "Macro") return kMacroMode;
  if (tabKey == "Manual") return kManualMode;
  if (tabKey == "Probes") return kProbesViewMode;
  return -1;
}

void gsRunButtonClick(const std::string& tabKey) {
  const int32_t mode = Placement().mode;
  // Of the three tabs handled here only "Run" depends on the mode; the other two start their run
  // whatever the mode is.
  if (tabKey == "Run") {
    if (mode == kMacroMode)
      gsRunMacro(true);
    else if (mode == kManualMode)
      gsRunCurrentStepOnFixture();
  } else if (tabKey == "Macro") {
    gsRunMacro(false);
  } else if (tabKey == "Manual") {
    gsRunCurrentStepOnFixture();
  }
}

void gsRunButtonMenuClick(const std::string& itemKey) {
  const int32_t mode = Placement().mode;
  if (mode == kMacroMode) {
    if (itemKey == "RunTemplate")
      gsRunMacro(false);
    else if (itemKey == "RunSeries")
      gsRunCurrentProbeSeries(false);
    else if (itemKey == "RunGroup")
      gsRunCurrentGroup(false);
    else if (itemKey == "RunStep")
      gsRunCurrentStep();
  } else if (mode == kManualMode) {
    if (itemKey == "RunTemplate") gsRunCurrentStepOnFixture();
  } else if (mode == kProbesViewMode) {
    if (itemKey == "RunStep") gsClearProbeNumbers(0);
  }
}

void gsMacroTreeRunMenuClick(int16_t index) {
  switch (index) {
    case 0: gsRunMacro(true); break;
    case 1: gsRunCurrentProbeSeries(true); break;
    case 2: gsRunCurrentGroup(true); break;
    // The step run takes no ask flag, but gsRunCurrentStep can still ask when the view shows
    // another side.
    case 3: gsRunCurrentStep(); break;
    default: break;
  }
}

// Group and step runs read this flag when they call the fixture, so it must be set before the run
// starts.
void gsSetPlaceOnCurrentBoard(bool pressed) { ProbeLib().macroRuns.placeOnCurrentBoard = pressed; }

}  // namespace qx
