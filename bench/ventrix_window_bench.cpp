// The translation engine's window: relayouts of the offscreen window at 1920 x 1080, and the
// rows of a 10,000-layer prompt read through the layer grid's source a page at a time.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/views/qt/ventrix_window.h"
#include "platform/qt/qt_app.h"
#include "platform/services.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"
#include "translator/editor/step_grids.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/prompt_step.h"
#include "translator/ventrix.h"

namespace {

// Times the engine window's layout and the paging of its layer grid, both on top of the engine's
// shared state. For the layout, the order matters: scripted messages replace the interactive ones
// and the window host is registered before the engine exists, and the inner block destroys the
// engine before the host is unregistered and the state reset.
void BM_VentrixWindowRelayout1920x1080(benchmark::State& state) {
  platform::EnsureGuiApplication();
  ventrix::ResetState();
  platform::UseScriptedMessages();
  ventrix::State().changeLogFolder = "/nonexistent-quorvex-bench";
  qx::RegisterVentrixWindow();
  {
    ventrix::Ventrix engine;
    auto* window = dynamic_cast<qx::VentrixWindow*>(ventrix::WindowHost());
    engine.ShowMain();
    window->resize(1920, 1080);
    QApplication::processEvents();
    for (auto _ : state) window->Relayout();
    engine.UnloadVentrix();
  }
  ventrix::RegisterWindowHost(nullptr);
  ventrix::ResetState();
  platform::ResetServices();
}
BENCHMARK(BM_VentrixWindowRelayout1920x1080)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_VentrixLayerGridRead10000Rows(benchmark::State& state) {
  ventrix::ResetState();
  std::string key;
  ventrix::Ventrix engine;
  auto job = ventrix::State().gJobs->Add("J", key);
  std::string type = "PF", stepKey;
  auto step = job->Steps().Add(type, job.get(), 1, stepKey);
  // The cast is unchecked and relies on the step having been added with type "PF"; another type
  // would need another class here.
  auto* prompt = static_cast<ventrix::clsPrompt*>(step->GetClass());
  prompt->PromptType = 3;
  for (int i = 2; i <= 10001; ++i) prompt->SetLayerPath(i, "/boards/b1/layer" + std::to_string(i) + ".gbr");
  ventrix::State().gCurrentJob = job;
  job->CurrentStep = step;
  // GridSource is given only a grid name, so the current job, step and class are set before the
  // rows are asked for.
  job->CurrentClass = prompt;
  ventrix::StepGridSource& grid = *ventrix::GridSource("dbgLayers");
  for (auto _ : state) {
    // The empty bookmark asks for the first page, then the last row's bookmark of each page asks
    // for the next. 10,000 rows make 200 full pages of 50, and a 201st read that fills nothing
    // ends the loop.
    std::string bookmark;
    int64_t rows = 0;
    for (;;) {
      platform::GridRowBuffer page(50, 5);
      grid.UnboundReadData(page, bookmark, false);
      if (page.RowsFilled() == 0) break;
      rows += page.RowsFilled();
      bookmark = page.Bookmark(page.RowsFilled() - 1);
    }
    benchmark::DoNotOptimize(rows);
  }
  ventrix::ResetState();
}
BENCHMARK(BM_VentrixLayerGridRead10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
