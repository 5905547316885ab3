// The main window's progress display on Qt's offscreen platform: the bar shown with a message,
// then 100,000 steps of IncrementProgress, each shown on the QProgressBar of the status bar.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <array>

#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "platform/qt/qt_app.h"

namespace {

void BM_ShowProgressBarThen100000Increments(benchmark::State& state) {
  platform::EnsureGuiApplication();
  QMainWindow window;
  qx::QtMainCommandHost host(window);
  qx::MainCommands commands(host);
  std::array<QToolBar*, 3> bars{window.addToolBar("Main"), window.addToolBar("ViewPort"),
                                window.addToolBar("ViewPort 2")};
  qx::MainCommandBars shown(commands, *window.menuBar(), bars, window.statusBar());
  window.resize(800, 600);
  window.show();
  QApplication::processEvents();
  qx::MainProgress& progress = commands.Progress();
  for (auto _ : state) {
    progress.ShowProgressBar("Loading (Esc to Cancel)", true);
    progress.Bar().SetMax(100000);
    for (int i = 0; i < 100000; ++i) progress.IncrementProgress(1);
    benchmark::DoNotOptimize(progress.Bar().Value());
    progress.ShowProgressBar({}, false);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ShowProgressBarThen100000Increments)->Unit(benchmark::kMillisecond);

}  // namespace
