// A negative-image Gerber layer in a board view: its picture drawn to a pixel mask, inverted
// inside the board and painted (pass 0 of the layer), against the same layer drawn positive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"

namespace {

std::string NegativeSample() {
  const char* env = std::getenv("QUORVEX_SHARED_DATA");
  return std::string(env ? env : "../shared/data") + "/gerber/gerbv-examples/numpres/numpres.pcb.output_soldermask.grb";
}

void DrawLayer(benchmark::State& state, bool negative) {
  const std::string file = NegativeSample();
  if (!std::filesystem::exists(file)) {
    state.SkipWithError("gerbv numpres sample not found (set QUORVEX_SHARED_DATA)");
    return;
  }
  platform::EnsureGuiApplication();
  qsb::ResetLibraryState();
  qsb::CircuitBoard board;
  auto layer = board.Layers()->Add("Mask", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  qsb::Gerber g(layer.get(), &board);
  g.Load(file);
  layer->SetPosPolarity(!negative);
  layer->psUpdateLayerExtents();
  board.psSetExtents(layer->MinX(), layer->MinY(), layer->MaxX(), layer->MaxY());
  // A view of 1600 x 1200 pixels over the layer.
  platform::QtRasterSurface surface(1600, 1200, 96);
  const float w = layer->MaxX() - layer->MinX(), h = layer->MaxY() - layer->MinY();
  const float span = std::max(w / 1600, h / 1200) * 1.05f;
  const float x0 = layer->MinX() - 0.02f * w, y1 = layer->MaxY() + 0.02f * h;
  surface.Scale(x0, y1, x0 + span * 1600, y1 - span * 1200);
  const qsb::ViewWindow window{x0, y1 - span * 1200, x0 + span * 1600, y1};
  for (auto _ : state) {
    surface.SetBackColor(0);
    surface.Cls();
    bool cancel = false;
    for (int32_t pass : {0, 1}) layer->psDrawLayer(cancel, pass, surface, true, window, {}, 0, 0);
    benchmark::DoNotOptimize(surface.Pixel(800, 600));
  }
  state.counters["records"] = static_cast<double>(layer->Lines().size());
}

void BM_NegativeLayerViewDraw(benchmark::State& state) { DrawLayer(state, true); }
void BM_NegativeLayerDrawnPositive(benchmark::State& state) { DrawLayer(state, false); }

}  // namespace

BENCHMARK(BM_NegativeLayerViewDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NegativeLayerDrawnPositive)->Unit(benchmark::kMillisecond);
