// A full redraw of one side of a generated board of 10,000 parts with 100,000 pin pads (round,
// square, oblong), a top trace layer and a highlighted net, on a 2000 x 1500 raster picture:
// at fit (the whole board) and zoomed in on a tenth of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/views/view_colors.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"

namespace {

constexpr int kColumns = 100, kRows = 100;  // 10,000 parts
constexpr int kPinsPerPart = 10;            // 100,000 pads
constexpr float kPitch = 0.2f;              // inches between parts

std::unique_ptr<qsb::CircuitBoard> MakeBoard() {
  auto board = std::make_unique<qsb::CircuitBoard>();
  board->psSetReady(true);
  auto layer = board->Layers()->Add("top", qsb::qviLayerTypes::qvLTTrace, "Top");
  layer->SetLoaded(true);
  layer->SetViewTop(true);
  layer->SetColor(qsb::qviSetColor::qvSCScreen, 0x00A0A0);
  for (int r = 0; r < kRows; ++r)
    layer->AddTrace(0, r * kPitch + 0.15f, kColumns * kPitch, r * kPitch + 0.15f, 0.01f, r % 50 + 1);
  const int32_t shapes[] = {
      board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0),
      board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, 0.02f, 0.015f, 0, 0),
      board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTOblong, 0.03f, 0.012f, 0, 0)};
  auto& parts = *board->Parts();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const float x = c * kPitch + 0.1f, y = r * kPitch + 0.1f;
      auto part =
          parts.Add("U" + std::to_string(r * kColumns + c + 1), qsb::qviSides::qvTop, x, y, 0.16f, 0.06f);
      for (int p = 0; p < kPinsPerPart; ++p) {
        const int32_t index =
            part->PinAdd1(std::to_string(p + 1), x - 0.072f + p * 0.016f, y - 0.02f, qsb::qviSides::qvTop,
                          (r * kColumns + c + p) % 50 + 1, qsb::qviAccessType::qvATAccessible,
                          qsb::qviPinConnect::qviPMNone);
        parts.pfPinTable()[static_cast<size_t>(part->pfPinIndexes()[static_cast<size_t>(index - 1)])]
            .ShapeCode = shapes[p % 3];
      }
      part->SetWidth(0.16f);
      part->SetHeight(0.06f);
      part->SetXCenter(x);
      part->SetYCenter(y);
    }
  for (int n = 1; n <= 50; ++n) board->Nets()->Add("N" + std::to_string(n));
  board->Nets()->psSetCurrentNetID(1, 7);
  return board;
}

void DrawBoard(benchmark::State& state, float width, float height) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  platform::EnsureGuiApplication();
  qsb::gsInitDefaultColors();
  auto board = MakeBoard();
  platform::QtRasterSurface surface(2000, 1500);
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
BENCHMARK(BM_BoardDrawAtFit)->Unit(benchmark::kMillisecond);

// A tenth of the width: about a hundred parts.
void BM_BoardDrawZoomed(benchmark::State& state) { DrawBoard(state, 8.0f / 3, 2); }
BENCHMARK(BM_BoardDrawZoomed)->Unit(benchmark::kMillisecond);

}  // namespace
