// Copy and paste of a probe series of 50 nets groups of 20 placement steps in the macro tree.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/probes/macro_tree_edits.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "platform/ui/messages.h"

namespace {

// A source series of 50 x 20 = 1,000 steps is built once in the active series, then copied and
// pasted in every pass. Copy and paste take no series as argument: they work through the shared
// current series, which the benchmark sets beforehand and reads afterwards to find the pasted one.
constexpr int kEditsGroups = 50, kEditsSteps = 20;

void BM_MacroTree_CopyPasteSeries50x20(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
  auto series = qx::gfAddProbeSeries(qx::gActiveSeries());
  for (int g = 0; g < kEditsGroups; ++g) {
    auto group = qx::gfAddGroupToSeries(*series);
    for (int k = 0; k < kEditsSteps; ++k) group->PlaceProbes().AddPlaceProbesStep(group);
  }
  for (auto _ : state) {
    // The previous pass left another series current, so the source is selected again before the
    // copy.
    qx::gCurrentSeries() = series;
    qx::gsCopyProbeSeries();
    qx::gsPasteProbeSeries(true);
    state.PauseTiming();
    auto pasted = qx::gCurrentSeries();
    if (pasted && pasted->Groups().Count() != kEditsGroups) state.SkipWithError("paste lost groups");
    // The pasted series is taken out with the clock stopped; otherwise the active series would
    // grow by 1,000 steps per pass and later passes would measure a larger tree.
    if (pasted) qx::gActiveSeries()->Remove(pasted->Key());
    state.ResumeTiming();
  }
  qx::gsClearCurrentMacro();
  qx::ResetProgramState();
}
BENCHMARK(BM_MacroTree_CopyPasteSeries50x20)->Unit(benchmark::kMillisecond);

}  // namespace
