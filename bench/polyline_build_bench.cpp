// Building an open polyline a vertex at a time through StartAt and LineTo, as the readers do: the
// time per vertex must not grow with the length of the line (10,000 to 100,000 vertices).
#include <benchmark/benchmark.h>

#include <cmath>

#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/shapes/gcpolygon.h"

namespace {

void BM_PolylineLineTo(benchmark::State& state) {
  const int64_t vertices = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    qsb::gsInitGCWorkspace();
    state.ResumeTiming();
    qsb::GCPolyGon line;
    line.StartAt(0.001f, 0.001f);
    // A zigzag that never comes back to its start, so the line stays open.
    for (int64_t i = 1; i < vertices; ++i)
      line.LineTo(0.001f * static_cast<float>(i + 1), (i % 2 == 0) ? 0.001f : 0.002f);
    if (line.VertexCount() != vertices) {
      state.SkipWithError("the polyline lost vertices");
      return;
    }
    benchmark::DoNotOptimize(line);
  }
  state.SetComplexityN(vertices);
  state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(BM_PolylineLineTo)
    ->ArgName("vertices")
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
