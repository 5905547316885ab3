// The standard Gerber job on every layer of the KiCad video board (22 files) and the standard
// drill job on both of its drill files, run headless through the engine with scripted prompts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/install_folder.h"
#include "app/model/ventrix_client.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"
#include "translator/ventrix.h"

namespace {

namespace fs = std::filesystem;

// Runs whole load jobs through the engine without a user, and times a Gerber job followed by a
// drill job. RunLoadJob resets the engine, loads a template, attaches a new product and board,
// starts the job, hands the files to its prompt step and then presses Next until the engine
// reports the job done. The data folder is the first of three candidate roots that exists; an
// empty path makes the benchmark skip itself.
std::string KiCadVideoFolder() {
  for (const char* root : {"../shared/data", "../../shared/data", "/work/shared/data"}) {
    const fs::path p = fs::path(root) / "gerber" / "kicad9-video";
    if (fs::exists(p)) return p.string();
  }
  return {};
}

// Valid only while a job with a step keyed PF1 is current. The static_cast checks nothing, so that
// step's class has to be a clsPrompt.
ventrix::clsPrompt& JobPrompt() {
  auto step = ventrix::State().gCurrentJob->Steps().Item(std::string("PF1"));
  return *static_cast<ventrix::clsPrompt*>(step->GetClass());
}

// Runs one shipped job on a fresh board; the files are chosen through the prompt step.
int32_t RunLoadJob(const char* job, const std::vector<std::string>& files, bool drills,
                   std::shared_ptr<qsb::CircuitBoard>& board) {
  auto messages = platform::UseScriptedMessages();
  ventrix::ResetState();
  auto product = std::make_shared<qsb::Product>();
  board = std::make_shared<qsb::CircuitBoard>();
  bool done = false;
  ventrix::Ventrix engine;
  // The handler holds a reference to done, which is declared before the engine and so outlives it.
  engine.Events.JobDone = [&](int16_t&) { done = true; };
  if (!engine.LoadTemplate(qx::gfGetInstallFolder() + job)) return -1;
  engine.SetProduct(product);
  engine.SetCircuitBoard(board);
  engine.RunJob();
  // Each file gets its own grid row. The row and the queued path are both set before the click,
  // since the click takes no arguments and has to find them there.
  for (size_t i = 0; i < files.size(); ++i) {
    ventrix::State().gGridCellRow = static_cast<int32_t>(i);
    messages->QueueText(files[i]);
    if (drills)
      JobPrompt().DrillDoubleClick();
    else
      JobPrompt().SelectFiles(false);
  }
  // At most eight presses, fewer once JobDone fires. The limit turns a job that never finishes
  // into a result of -1 instead of an endless loop.
  for (int i = 0; i < 8 && !done; ++i) ventrix::gsRunButtonNext();
  const int32_t layers = board->Layers()->Count();
  engine.UnloadVentrix();
  return done ? layers : -1;
}

void BM_StandardGerberJobOnTheVideoBoard(benchmark::State& state) {
  const std::string folder = KiCadVideoFolder();
  if (folder.empty()) {
    state.SkipWithError("no kicad9-video data");
    return;
  }
  std::vector<std::string> layers;
  // The .gbrjob file describes the job and holds no layer, so it would upset the count of one
  // layer per file checked below.
  for (const auto& entry : fs::directory_iterator(fs::path(folder) / "gerber"))
    if (entry.path().extension() != ".gbrjob") layers.push_back(entry.path().string());
  // Directory order is unspecified; sorting gives each file the same grid row in every run.
  std::sort(layers.begin(), layers.end());
  const std::vector<std::string> drills = {folder + "/drill/video-PTH.drl", folder + "/drill/video-NPTH.drl"};
  for (auto _ : state) {
    std::shared_ptr<qsb::CircuitBoard> board;
    const int32_t loaded = RunLoadJob(qx::kStandardGerberJob, layers, false, board);
    const int32_t drilled = RunLoadJob(qx::kStandardDrillJob, drills, true, board);
    // Every RunLoadJob call replaces the board, so the drills go onto a new one and loaded keeps
    // the Gerber count. That count must equal the number of files, while the drill job only has to
    // finish.
    if (loaded != static_cast<int32_t>(layers.size()) || drilled < 0) state.SkipWithError("the jobs did not run");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["layers"] = static_cast<double>(layers.size());
}
BENCHMARK(BM_StandardGerberJobOnTheVideoBoard)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
