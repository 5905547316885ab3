// Probe placement's collision check: a new probe tested against a set of 5,000 test points, at
// every point's own place (each query visits the whole set).
#include <benchmark/benchmark.h>

#include <vector>

#include "boardlib/fixtures/fixture.h"

namespace {

constexpr int kPoints = 5000;

void BM_TestPointCollision(benchmark::State& state) {
  qsb::Fixture set;
  for (int i = 0; i < kPoints; ++i)
    set.TPAddWithNet(i + 1, "", 0.1f * float(i % 100), 0.1f * float(i / 100),
                     i % 2 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, 0.05f, i % 50 + 1);
  const std::vector<float> separation{0.0f, 0.1f, 0.075f, 0.05f};
  std::vector<int32_t> hits;
  for (auto _ : state) {
    int64_t found = 0;
    for (int i = 1; i <= kPoints; ++i)
      found += set.TestPointCollision(set.TPX(i), set.TPY(i), set.TPSide(i), separation, hits);
    benchmark::DoNotOptimize(found);
  }
  state.counters["checks"] = kPoints;
}
BENCHMARK(BM_TestPointCollision)->Unit(benchmark::kMillisecond);

}  // namespace
