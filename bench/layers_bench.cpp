// A large layer: 1,000,000 line records and 100,000 pads; extents, mirror and a point search.
#include <benchmark/benchmark.h>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"

namespace {

struct BigLayer {
  qsb::CircuitBoard board;
  qsb::Layer layer;
  BigLayer() {
    layer.psSetLayerCircuitBoard(&board);
    layer.SetSurface(qsb::qviSides::qvTop);
    for (int i = 0; i < 100000; ++i)
      layer.AddPad(qsb::qviShapesTypes::qvSTCircle, static_cast<float>(i % 1000) * 0.05f,
                   static_cast<float>(i / 1000) * 0.05f, 0.03f, 0.03f, 0, 0, i % 500 + 1,
                   qsb::qviAccessType::qvATAccessible);
    int32_t n = 0;
    while (layer.NextRecordIndex() < 1000000) {
      const float y = static_cast<float>(n % 997) * 0.01f;
      const float x = static_cast<float>(n / 997) * 0.01f;
      layer.pfAddLineSegment(x, y, x + 0.5f, y + 0.01f, 8192, n % 500 + 1);
      ++n;
    }
    layer.psTrimLineArray();
    layer.PadsCount();
  }
};

BigLayer& Big() {
  static BigLayer big;
  return big;
}

void BM_LayerBuild(benchmark::State& state) {
  for (auto _ : state) {
    BigLayer big;
    benchmark::DoNotOptimize(big.layer.Lines().data());
  }
}
BENCHMARK(BM_LayerBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LayerExtents(benchmark::State& state) {
  BigLayer& big = Big();
  for (auto _ : state) {
    float maxX = -1e6f, minX = 1e6f, maxY = -1e6f, minY = 1e6f, largest = 0;
    qsb::gsGetLineArrayExtents(&big.board, big.layer.Lines(), maxX, minX, maxY, minY, largest, false);
    benchmark::DoNotOptimize(maxX);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(big.layer.Lines().size()));
}
BENCHMARK(BM_LayerExtents)->Unit(benchmark::kMillisecond);

void BM_LayerMirror(benchmark::State& state) {
  BigLayer& big = Big();
  for (auto _ : state) big.layer.Mirror(qsb::qviMirror::qvMLeftToRight);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(big.layer.Lines().size()));
}
BENCHMARK(BM_LayerMirror)->Unit(benchmark::kMillisecond);

void BM_LayerPointSearch(benchmark::State& state) {
  BigLayer& big = Big();
  for (auto _ : state) {
    const bool hit = qsb::gfFindAtPointInLineArray(big.layer.Lines(), 0, false, 123.0f, 456.0f, false, 0, 0,
                                                   &big.board, nullptr, false, false);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(big.layer.Lines().size()));
}
BENCHMARK(BM_LayerPointSearch)->Unit(benchmark::kMillisecond);

}  // namespace
