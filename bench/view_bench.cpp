// The board view with a board of 10,000 parts and 50,000 pads on a 2000 x 1500 raster picture: one full
// paint, 100 pan steps of the arrow keys, and 100 pan steps each landing while a paint runs (so each restarts
// it). Each runs with the picture keeping one painter from call to call (argument 1) and, as the peer, with a
// painter started for every call (argument 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"

namespace {

std::shared_ptr<qsb::Quorvex> MakeView(bool quickPaint) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  auto picture = std::make_shared<platform::QtRasterSurface>(2000, 1500);
  picture->SetQuickPaint(quickPaint);
  auto view = qsb::Quorvex::Create(picture);
  // A board of 10,000 parts and 50,000 pads, fitted in the view.
  auto product = view->System().Products().Add("P");
  auto board = product->CircuitBoards().Add("B");
  quorvex::bench::FillBoard(*board, 5);
  product->pfUpdateProductExtents();
  view->FitObjectInView(board.get(), 95);
  return view;
}

void BM_ViewFullPaint(benchmark::State& state) {
  auto view = MakeView(state.range(0) != 0);
  for (auto _ : state) view->Redraw();
}
BENCHMARK(BM_ViewFullPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100 arrow-key steps, twenty right then twenty left, each painting the view at its new place.
void BM_ViewPanSteps(benchmark::State& state) {
  auto view = MakeView(state.range(0) != 0);
  view->Redraw();
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) view->SendKey(i % 40 < 20 ? 39 : 37, 0);
}
BENCHMARK(BM_ViewPanSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ViewPanStepsRestartingThePaint(benchmark::State& state) {
  auto view = MakeView(state.range(0) != 0);
  int key = 0;
  // Every pass of a paint lets waiting events run: a pan key is waiting there.
  class PanPump final : public platform::EventPump {
   public:
    explicit PanPump(std::function<void()> f) : f_(std::move(f)) {}
    void DoEvents() override {
      if (armed) {
        armed = false;
        f_();
      }
    }
    bool armed = false;

   private:
    std::function<void()> f_;
  };
  auto pump = std::make_shared<PanPump>([&] { view->SendKey(key++ % 40 < 20 ? 39 : 37, 0); });
  platform::SetEventPump(pump);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      pump->armed = true;
      view->Redraw();
    }
  }
  platform::SetEventPump(nullptr);
}
BENCHMARK(BM_ViewPanStepsRestartingThePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
