// The overview control redrawing a panel of 10 boards with 20,000 parts in 400 x 300 pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/recording_surface.h"

namespace {

void BM_ThumbNailRedrawPanel(benchmark::State& state) {
  qsb::ResetLibraryState();
  auto system = qsb::System::Create();
  auto product = system->Products().Add("PANEL");
  for (int b = 0; b < 10; ++b) {
    auto board = product->CircuitBoards().Add("B");
    const float x0 = 11.0f * (b % 5), y0 = 9.0f * (b / 5);
    auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "Outline");
    outline->pfAddLineSegment(x0, y0, x0 + 10, y0, 8192, 0);
    outline->pfAddLineSegment(x0 + 10, y0, x0 + 10, y0 + 8, 8192, 0);
    outline->pfAddLineSegment(x0 + 10, y0 + 8, x0, y0 + 8, 8192, 0);
    outline->pfAddLineSegment(x0, y0 + 8, x0, y0, 8192, 0);
    outline->psUpdateLayerExtents();
    for (int i = 0; i < 2000; ++i) {
      const float x = x0 + 0.2f + 0.2f * (i % 48), y = y0 + 0.2f + 0.18f * (i / 48);
      auto part = board->Parts()->Add("U" + std::to_string(i), qsb::qviSides::qvTop, x, y, 0.1f, 0.08f);
      part->PinAdd1("1", x, y, qsb::qviSides::qvTop, 0, {}, {});
      part->psBuildOutlineLines(0);
    }
    board->psUpdateBoardExtents();
  }
  product->pfUpdateProductExtents();
  auto top = std::make_shared<platform::RecordingSurface>(400, 300);
  auto bottom = std::make_shared<platform::RecordingSurface>(400, 300);
  qsb::ThumbNail thumb(top, bottom);
  thumb.SetView(qsb::qviThumbNailView::qvSingleView);
  thumb.Resize(400 * 15 + 60, 300 * 15 + 60);
  thumb.FitObjectInView({}, 90);
  thumb.Redraw();
  state.counters["calls"] = static_cast<double>(top->Calls().size());
  for (auto _ : state) {
    top->ClearCalls();
    thumb.Redraw();
    benchmark::DoNotOptimize(top->Calls().size());
  }
}
BENCHMARK(BM_ThumbNailRedrawPanel)->Unit(benchmark::kMillisecond);

}  // namespace
