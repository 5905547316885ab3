// The main window's layout on Qt's offscreen platform: 1,000 layout passes of a 1920 x 1080
// window with every pane open (split view with the schematic, the design centre, the plates
// list), each pass placing every widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "app/shell/main_layout.h"
#include "app/base/program_state.h"
#include "app/shell/qt/main_panes.h"
#include "platform/qt/qt_app.h"

namespace {

void BM_MainWindowRelayout1000(benchmark::State& state) {
  platform::EnsureGuiApplication();
  auto layout = std::make_shared<qx::MainLayout>();
  qx::MainPanes panes(layout, new QLabel("explorer"), new QLabel("current"), new QLabel("view"));
  panes.resize(1920, 1080);
  panes.show();
  QApplication::processEvents();
  qx::Program().window.gbSplitView = true;
  qx::Program().window.gbSchematicView = true;
  layout->mbShowPlatesList = true;
  layout->C(qx::Ctl::imgHSplitter).Visible = true;
  panes.ReadMetrics();
  constexpr int kPasses = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kPasses; ++i) layout->psFormResize(4000 + (i % 7) * 100, 20000 - (i % 5) * 100);
    benchmark::DoNotOptimize(layout->layoutPasses);
  }
  state.counters["seconds_per_pass"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPasses,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  qx::ResetProgramState();
}
BENCHMARK(BM_MainWindowRelayout1000)->Unit(benchmark::kMillisecond);

}  // namespace
