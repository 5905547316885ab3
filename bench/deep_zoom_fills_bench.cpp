// Large pads seen at deep zoom on a 1000 x 1000 picture: a turned rectangle filled by lines a
// pixel apart and a hexagon, octagon and diamond filled by nested outlines, each hundreds of
// thousands of pixels across, of which the window shows a small part.
#include <benchmark/benchmark.h>

#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"

namespace {

void BM_DrawLargePadsAtDeepZoom(benchmark::State& state) {
  qsb::ShapeTables tables;
  tables.Primitives1.push_back({6, 4000, 3000, 0.3f, "RECT"});
  tables.Primitives1.push_back({13, 4000, 0, 0, "HEX"});
  tables.Primitives1.push_back({14, 4000, 0, 0, "OCT"});
  tables.Primitives1.push_back({12, 4000, 3000, 0.3f, "DIA"});
  const qsb::LineArray lines = {{0, 0, 8193, 0, 0}, {5, 5, 3, 0, 0}, {0, 0, 8194, 0, 0}, {5, 5, 3, 0, 0},
                                {0, 0, 8195, 0, 0}, {5 - 1200, 5, 3, 0, 0}, {0, 0, 8196, 0, 0}, {5, 5, 3, 0, 0}};
  platform::QtRasterSurface surface(1000, 1000);
  surface.Scale(0, 10, 10, 0);  // 100 pixels per unit, Y up
  surface.SetFillStyle(platform::FillStyle::Solid);
  qsb::LineArrayStyle style;
  style.maxX = style.maxY = 10;
  style.flashColor = 0x000000;
  style.flashFillColor = 0x00AA00;
  bool cancel = false;
  for (auto _ : state) gsDrawLineArray(cancel, surface, true, lines, {}, tables, style);
}
BENCHMARK(BM_DrawLargePadsAtDeepZoom)->Unit(benchmark::kMillisecond);

}  // namespace
