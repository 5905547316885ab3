// A copper layer of 1,000,000 line array records (pad flashes, traces and arcs) drawn on a
// 4000 x 3000 picture.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"

namespace {

// Times the line array renderer on one generated layer. The layer and its shape tables are made
// once before the loop, from a seeded sequence, so every run draws the same records. Each pass
// then draws the whole array onto the same surface, over the previous picture.
constexpr int kRecords = 1000000;

struct LineArraySequence {
  uint32_t state = 4242;
  float Next(float limit) {
    state = state * 1664525u + 1013904223u;
    // Scales the upper 24 bits to the range 0 to limit: a shifted value of 8388608 gives half the
    // limit.
    return static_cast<float>((state >> 8) * static_cast<double>(limit) / 16777216.0);
  }
};

// Groups of ten records: a round pad, a rectangular pad, a two-segment trace and an arc.
qsb::LineArray MakeLayer(qsb::ShapeTables& tables) {
  tables.Primitives1.push_back({5, 0.06f, 0, 0, "R60"});
  tables.Primitives1.push_back({6, 0.05f, 0.08f, 0, "S50x80"});
  tables.Primitives3.push_back({});
  // Index 1 is the entry just pushed, which relies on the table already holding one entry.
  tables.Primitives3[1].Kind = 1;
  tables.Primitives3[1].D1 = 0.01f;
  qsb::LineArray lines;
  lines.reserve(kRecords);
  LineArraySequence seq;
  // Only whole groups are added, so the array ends at exactly 1,000,000 records and never outgrows
  // the reserved space.
  while (lines.size() + 10 <= kRecords) {
    const float x = seq.Next(9.8f) + 0.1f, y = seq.Next(7.3f) + 0.1f;
    const int32_t net = static_cast<int32_t>(seq.Next(500)) + 1;
    lines.push_back({0, 0, 8193, 0, 0});
    lines.push_back({x, y, 3, net, 0});
    lines.push_back({0, 0, 8194, 0, 0});
    lines.push_back({x + 0.2f, y, 3, net, 0});
    lines.push_back({0, 0, 90001, 0, 0});
    lines.push_back({x, y, 2, net, 0});
    lines.push_back({x + 0.1f, y + 0.1f, 1, net, 0});
    lines.push_back({x + 0.2f, y, 1, net, 0});
    lines.push_back({0.05f, 0, 8003, 0, 0});
    lines.push_back({x + 0.3f, y, 1, net, 0});
  }
  return lines;
}

void BM_DrawLineArray(benchmark::State& state) {
  qsb::ShapeTables tables;
  const qsb::LineArray lines = MakeLayer(tables);
  platform::QtRasterSurface surface(4000, 3000);
  // 4000 / 10 and 3000 / 7.5 both give 400, so circles stay round.
  surface.Scale(0, 7.5, 10, 0);  // 400 pixels per unit, Y up
  qsb::LineArrayStyle style;
  style.maxX = 10;
  style.maxY = 7.5f;
  style.lineColor = 0x0000FF;
  style.flashColor = 0x000000;
  style.flashFillColor = 0x00AA00;
  style.scaledWidths = true;
  bool cancel = false;
  for (auto _ : state) gsDrawLineArray(cancel, surface, true, lines, {}, tables, style);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_DrawLineArray)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
