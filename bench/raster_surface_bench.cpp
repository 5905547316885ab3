// Lines and circles on a 4000 x 3000 picture with the copy pen and the XOR pen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/qt/qt_raster_surface.h"

namespace {

constexpr int kRasterSurfaceLines = 100000;
constexpr int kCircles = 20000;
constexpr int kWidth = 4000, kHeight = 3000;

// A fixed pseudo-random sequence so that every run draws the same picture.
struct RasterSurfaceSequence {
  uint32_t state = 12345;
  double Next(double limit) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) * limit / 16777216.0;
  }
};

platform::DrawMode ModeOf(const benchmark::State& state) {
  return state.range(0) == 0 ? platform::DrawMode::CopyPen : platform::DrawMode::XorPen;
}

void BM_RasterLines(benchmark::State& state) {
  platform::QtRasterSurface surface(kWidth, kHeight);
  surface.SetDrawMode(ModeOf(state));
  std::vector<double> xy;
  RasterSurfaceSequence seq;
  for (int i = 0; i < kRasterSurfaceLines * 4; ++i) xy.push_back(seq.Next(i % 2 == 0 ? kWidth : kHeight));
  for (auto _ : state) {
    for (int i = 0; i < kRasterSurfaceLines; ++i)
      surface.Line(xy[4 * i], xy[4 * i + 1], xy[4 * i + 2], xy[4 * i + 3],
                   static_cast<int32_t>(i & 0xFFFFFF));
  }
  state.SetItemsProcessed(state.iterations() * kRasterSurfaceLines);
}
BENCHMARK(BM_RasterLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RasterCircles(benchmark::State& state) {
  platform::QtRasterSurface surface(kWidth, kHeight);
  surface.SetDrawMode(ModeOf(state));
  std::vector<double> xyr;
  RasterSurfaceSequence seq;
  for (int i = 0; i < kCircles; ++i) {
    xyr.push_back(seq.Next(kWidth));
    xyr.push_back(seq.Next(kHeight));
    xyr.push_back(2 + seq.Next(200));
  }
  for (auto _ : state) {
    for (int i = 0; i < kCircles; ++i)
      surface.Circle(xyr[3 * i], xyr[3 * i + 1], xyr[3 * i + 2], static_cast<int32_t>(i * 97 & 0xFFFFFF));
  }
  state.SetItemsProcessed(state.iterations() * kCircles);
}
BENCHMARK(BM_RasterCircles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
