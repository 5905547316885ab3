// The probe rules' collision check: 100,000 candidate points against a set of 10,000 test points
// (100 Mil, 75 Mil and 39 Mil probes on a 0.1 inch grid), with the resize search on every hit.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/probes/placement_checks.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"

namespace {

constexpr int kProbeRulesTestPoints = 10000;
constexpr int kCandidates = 100000;

void BM_ProbeCollisionAndResize(benchmark::State& state) {
  qx::ResetProgramState();
  qx::ProbeLib();
  qsb::Fixture set;
  const int16_t families[] = {1, 2, 4};
  for (int i = 0; i < kProbeRulesTestPoints; ++i) {
    const int32_t p = set.TPAddWithNet(i + 1, "", 0.1f * float(i % 100), 0.1f * float(i / 100),
                                       qsb::qviSides::qvTop, 0.05f, i % 50 + 1);
    set.SetTPFamily(p, families[i % 3]);
  }
  std::vector<int32_t> hits;
  std::vector<int16_t> newFamilies;
  int64_t collisions = 0, resizable = 0;
  for (auto _ : state) {
    collisions = resizable = 0;
    for (int c = 0; c < kCandidates; ++c) {
      // Candidates spread over the probed area, off the grid.
      const float x = 0.0317f * float(c % 316), y = 0.0317f * float(c / 316);
      if (qx::gfCheckTestPointCollision(&set, 4, x, y, 1, hits, false) != 0) {
        ++collisions;
        resizable += qx::gfFindResizeForCollisions(&set, 4, hits, x, y, 1, newFamilies);
      }
    }
    benchmark::DoNotOptimize(resizable);
  }
  state.counters["candidates"] = kCandidates;
  state.counters["collisions"] = static_cast<double>(collisions);
  state.counters["resizable"] = static_cast<double>(resizable);
  qx::ResetProgramState();
}
BENCHMARK(BM_ProbeCollisionAndResize)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
