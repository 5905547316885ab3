// A large layer: 1,000,000 line records and 100,000 pads; extents, mirror and a point search.
#include <benchmark/benchmark.h>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/layers/line_transforms.h"
#include "boardlib/model/circuit_board.h"

namespace {

// Times whole-layer operations on a large synthetic layer, and pad look-ups on a smaller one. The
// constructor fills a layer tied to its own board; the extents, mirror and point search benchmarks
// share one such object, built on first use, while the build benchmark makes its own. Mirroring
// changes the shared layer in place, so what the later benchmarks see depends on how often it ran.
// The layer holds the address of its sibling board, so the object must stay where it was built.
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
    // The loop stops on the record index and not on n, because a segment may take more than one
    // record.
    while (layer.NextRecordIndex() < 1000000) {
      // Columns of 997 starts, 0.01 apart: n = 1000 gives y 0.03 and x 0.01. Each segment is 0.5
      // long, so neighbours overlap heavily.
      const float y = static_cast<float>(n % 997) * 0.01f;
      const float x = static_cast<float>(n / 997) * 0.01f;
      layer.pfAddLineSegment(x, y, x + 0.5f, y + 0.01f, 8192, n % 500 + 1);
      ++n;
    }
    layer.psTrimLineArray();
    layer.PadsCount();
  }
};

// Built at the first call, which each benchmark makes before its timed loop.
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
// Fixed at one iteration, since each pass builds and frees a complete layer.
BENCHMARK(BM_LayerBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LayerExtents(benchmark::State& state) {
  BigLayer& big = Big();
  for (auto _ : state) {
    // The limits start reversed, maximum below minimum, and are set again in each pass so that no
    // result carries over.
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
    // The point lies far outside the coordinates the layer was built with, so no hit can end the
    // search early.
    const bool hit = qsb::gfFindAtPointInLineArray(big.layer.Lines(), 0, false, 123.0f, 456.0f, false, 0, 0,
                                                   &big.board, nullptr, false, false);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(big.layer.Lines().size()));
}
BENCHMARK(BM_LayerPointSearch)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// FindPad over a layer of 100,000 pads (a 400 by 250 grid of two pad sizes): 10,000 look-ups
// per iteration, about half of them on a pad. The search index is built before timing.
void BM_FindPad(benchmark::State& state) {
  qsb::CircuitBoard board;
  qsb::Layer layer;
  layer.psSetLayerCircuitBoard(&board);
  layer.SetSurface(qsb::qviSides::qvTop);
  for (int i = 0; i < 100000; ++i) {
    // Indexes 0, 7, 14 and so on get a 0.04 by 0.025 rectangle, the rest a 0.025 circle.
    const bool wide = (i % 7) == 0;
    layer.AddPad(wide ? qsb::qviShapesTypes::qvSTRectangle : qsb::qviShapesTypes::qvSTCircle,
                 static_cast<float>(i % 400) * 0.05f, static_cast<float>(i / 400) * 0.05f,
                 wide ? 0.04f : 0.025f, 0.025f, 0, 0, i % 500 + 1, qsb::qviAccessType::qvATAccessible);
  }
  layer.PadsCount();
  // The stack's extents pass gives the layer its largest pad size, which bounds the window;
  // without it the search reaches 0.5 in X either side.
  if (state.range(0) != 0) layer.psUpdateLayerExtents();
  std::vector<std::pair<float, float>> points;
  uint32_t seed = 12345;
  auto next = [&seed]() {
    // Unsigned arithmetic wraps at 32 bits, and the fixed seed yields the same points in every
    // run.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits over 2^24 give a value from 0 to just under 1, which a float holds
    // exactly.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 10000; ++i) points.emplace_back(next() * 20.0f, next() * 12.5f);
  int64_t hits = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : points) hits += layer.FindPad(x, y) != 0;
  }
  benchmark::DoNotOptimize(hits);
  // Share of look-ups that found a pad, between 0 and 1, over all iterations.
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * 10000);
  state.SetItemsProcessed(state.iterations() * 10000);
}
// Argument 1 runs with the layer extents updated, 0 without.
BENCHMARK(BM_FindPad)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
