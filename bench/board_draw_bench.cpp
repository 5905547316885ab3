// A full redraw of one side of a generated board of 10,000 parts with 100,000 pin pads (round,
// square, oblong), a top trace layer and a highlighted net, on a 2000 x 1500 raster picture:
// at fit (the whole board) and zoomed in on a tenth of it; with the picture keeping one painter
// (argument 1) and, as the peer, with a painter per call (argument 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/draw_pass.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"

namespace {

std::unique_ptr<qsb::CircuitBoard> MakeBoard() {
  auto board = std::make_unique<qsb::CircuitBoard>();
  quorvex::bench::FillBoard(*board, 10);  // 100,000 pads
  return board;
}

void DrawBoard(benchmark::State& state, float width, float height) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  platform::EnsureGuiApplication();
  qsb::gsInitDefaultColors();
  auto board = MakeBoard();
  platform::QtRasterSurface surface(2000, 1500);
  surface.SetQuickPaint(state.range(0) != 0);
  surface.Scale(0, height, width, 0);  // Y upwards, as the views draw
  qsb::DrawPass pass;
  pass.viewKey = "bench";
  pass.surface = &surface;
  pass.side = qsb::qviSides::qvTop;
  pass.window = {0, 0, width, height};
  for (auto _ : state) {
    surface.Cls();
    int16_t cancel = 0;
    board->psDrawBoard(true, cancel, pass, false, false);
  }
}

// The whole 20 x 20 inch board in the 4:3 picture.
void BM_BoardDrawAtFit(benchmark::State& state) { DrawBoard(state, 80.0f / 3, 20); }
BENCHMARK(BM_BoardDrawAtFit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A tenth of the width: about a hundred parts.
void BM_BoardDrawZoomed(benchmark::State& state) { DrawBoard(state, 8.0f / 3, 2); }
BENCHMARK(BM_BoardDrawZoomed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
