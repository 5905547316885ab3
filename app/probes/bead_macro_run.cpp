#include "app/probes/bead_macro_run.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_net_analysis.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

// The items of a collection as they stand now: a run must not change the list it walks.
template <class Collection>
auto Snapshot(const Collection& items) {
  std::vector<std::decay_t<decltype(*items.begin())>> copy;
  for (const auto& item : items) copy.push_back(item);
  return copy;
}

}  // namespace

int32_t gfCountMacroSteps(const platform::KeyedCollection<clsProbeSeries>* series) {
  if (!series) return 0;
  int64_t count = 0;
  for (const auto& s : *series) {
    if (!s || !s->mvarcolGroups) continue;
    for (const auto& group : *s->mvarcolGroups)
      if (group && group->HasSteps()) count += group->PlaceProbes().Count();
  }
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

void gsRunBeadMacroOnBoard(const platform::KeyedCollection<clsProbeSeries>* series, clsMyCircuitBoard& MyCB,
                           const std::shared_ptr<qsb::Fixture>& set, qsb::Layer* topLayer,
                           qsb::Layer* bottomLayer, platform::ProgressBar& progress) {
  if (MyCB.CB && MyCB.CB->Fixtures()) MyCB.CB->Fixtures()->SetCurrent(set);
  std::vector<int32_t> topFlags, bottomFlags;
  if (topLayer) topFlags.assign(static_cast<size_t>(std::max(topLayer->PadsCount(), 0)) + 1, 0);
  if (bottomLayer) bottomFlags.assign(static_cast<size_t>(std::max(bottomLayer->PadsCount(), 0)) + 1, 0);
  if (!series || !set) return;
  auto nets = MyCB.colNets();
  // Copies: a step's run must not change the lists being walked.
  const auto seriesList = Snapshot(*series);
  for (const auto& s : seriesList) {
    if (!s) continue;
    const auto groups = Snapshot(s->Groups());
    for (const auto& group : groups) {
      if (!group) continue;
      const bool top = group->Side() == 1;
      qsb::Layer* layer = top ? topLayer : bottomLayer;
      std::vector<int32_t>& flags = top ? topFlags : bottomFlags;
      const auto steps = Snapshot(group->PlaceProbes());
      for (const auto& step : steps) {
        if (!step) continue;
        if (layer && nets) {
          for (const auto& net : *nets) {
            if (!net) continue;
            if (Program().flags.TestPointCeilingReached(set->TPCount())) break;
            pfPlaceAnalysisProbesOnNet(*net, MyCB, *step, set.get(), layer, flags);
          }
        }
        if (progress.Max() > progress.Value() + 1) progress.SetValue(progress.Value() + 1);
      }
    }
  }
}

}  // namespace qx
