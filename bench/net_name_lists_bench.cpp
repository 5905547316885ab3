// The twelve net-name pattern lists (built-in class lists and five flag lists of a few patterns
// each) matched against 30,000 net names.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/net_name_lists.h"

namespace {

void BM_NetNameLists_TwelveListsOver30000Names(benchmark::State& state) {
  qx::NetNameLists lists;
  lists.gasvSignalNets = {"SIG*", "D[0-9]*"};
  lists.gasvCriticalNets = {"*CRIT*"};
  lists.gasvNoProbeNets = {"NC_*", "*_NP"};
  lists.gasvNoAccessNets = {"*[!A-Z0-9_]*"};
  lists.gasvNoManualNets = {"TP#*"};
  lists.gasvCriticalProbeNets = {"*CLK*", "*RST*"};
  lists.gasvDualStageNets = {"*??_DS"};
  const std::vector<const std::vector<std::string>*> all = {
      &lists.gasvPowerNets,    &lists.gasvGroundNets,        &lists.gasvClockNets,
      &lists.gasvSignalNets,   &lists.gasvBScanTapNets,      &lists.gasvCriticalNets,
      &lists.gasvTrueNCNets,   &lists.gasvNoProbeNets,       &lists.gasvNoAccessNets,
      &lists.gasvNoManualNets, &lists.gasvCriticalProbeNets, &lists.gasvDualStageNets};
  std::vector<std::string> names;
  const char* stems[] = {"N$", "/U12/DATA_BUS_", "SIG", "+3V", "GND_", "CLK_"};
  for (int i = 0; i < 30000; ++i) names.push_back(std::string(stems[i % 6]) + std::to_string(i));
  for (auto _ : state) {
    int matches = 0;
    for (const auto& name : names)
      for (const auto* list : all) matches += qx::gfNameMatchesList(name, *list) ? 1 : 0;
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_NetNameLists_TwelveListsOver30000Names)->Unit(benchmark::kMillisecond);

// A pattern of twenty stars that never matches, over a name of 4,000 letters: the match must
// not backtrack over every star.
void BM_NetNamePattern_ManyStarsOnALongName(benchmark::State& state) {
  const std::string name(4000, 'A');
  const std::string pattern = "*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*A*B";
  for (auto _ : state) benchmark::DoNotOptimize(qx::gfTextLike(name, pattern));
}
BENCHMARK(BM_NetNamePattern_ManyStarsOnALongName)->Unit(benchmark::kMicrosecond);

}  // namespace
