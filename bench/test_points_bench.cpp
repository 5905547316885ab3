// Probe placement's collision check: a new probe tested against a set of 5,000 test points, at
// every point's own place, through the place grid and by the plain walk of the list (each walk
// query visits the whole set); deleting 2,000 of 10,000 test points in one bulk delete and one by
// one.
#include <benchmark/benchmark.h>

#include <vector>

#include "boardlib/fixtures/fixture.h"

namespace {

constexpr int kTestPointsPoints = 5000;

void TestPointsFill(qsb::Fixture& set, int n) {
  for (int i = 0; i < n; ++i)
    set.TPAddWithNet(i + 1, "", 0.1f * float(i % 100), 0.1f * float(i / 100),
                     i % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f, i % 50 + 1);
}

void BM_TestPointCollision(benchmark::State& state) {
  qsb::Fixture set;
  TestPointsFill(set, kTestPointsPoints);
  const bool walk = state.range(0) != 0;
  const std::vector<float> separation{0.0f, 0.1f, 0.075f, 0.05f};
  std::vector<int32_t> hits;
  for (auto _ : state) {
    int64_t found = 0;
    for (int i = 1; i <= kTestPointsPoints; ++i)
      found += walk ? set.pfTestPointCollisionWalk(set.TPX(i), set.TPY(i), set.TPSide(i), separation, hits)
                    : set.TestPointCollision(set.TPX(i), set.TPY(i), set.TPSide(i), separation, hits);
    benchmark::DoNotOptimize(found);
  }
  state.counters["checks"] = kTestPointsPoints;
}
BENCHMARK(BM_TestPointCollision)->Arg(0)->Arg(1)->ArgNames({"walk"})->Unit(benchmark::kMillisecond);

void BM_TestPointDeleteFifth(benchmark::State& state) {
  const bool oneByOne = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    qsb::Fixture set;
    TestPointsFill(set, 10000);
    std::vector<int32_t> positions;
    for (int32_t p = 10000; p >= 1; p -= 5) positions.push_back(p);
    state.ResumeTiming();
    if (oneByOne) {
      for (int32_t p : positions) set.TPDelete(p);
    } else {
      set.TPDeleteMany(positions);
    }
    benchmark::DoNotOptimize(set.TPCount());
  }
}
BENCHMARK(BM_TestPointDeleteFifth)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"onebyone"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
