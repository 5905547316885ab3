// The package editor's library-wide commands on 2,000 packages and 20,000 parts: every outline
// reset to its pins, every package height set, and a string removed from every package name
// with the parts relinked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/library/package_editor_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times three package editor commands, each run through RunPackageCommand on an editor state bound
// to a board built in memory. MakePkgCmdBench resets the shared state, fills the board and keeps
// the scripted message object, where each benchmark queues its replies before it issues the
// command. The outline and height runs work on one board for all their iterations, while the name
// run builds a new board for each pass with the timer paused.
struct PkgCmdBench {
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<platform::ScriptedMessages> messages;
  // Declared last so that it is destroyed first, while the board whose raw pointer SetCB received
  // is still held by this struct.
  qx::PackageEditorState state;
};

// Three-pin parts on a grid, ten per package "PKG_n<i>", each package its own pin spacing.
std::unique_ptr<PkgCmdBench> MakePkgCmdBench() {
  // These resets clear process-wide state, so they come before the scripted messages are installed
  // and before any object is created.
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto b = std::make_unique<PkgCmdBench>();
  b->messages = platform::UseScriptedMessages();
  b->system = qsb::System::Create();
  b->product = b->system->Products().Add("P", "P1|");
  b->board = b->product->CircuitBoards().Add("Main");
  auto parts = b->board->Parts();
  for (int i = 0; i < 20000; ++i) {
    // Parts 7, 2007, 4007 and so on share PKG_n7, which makes ten parts for each package.
    const int package = i % 2000;
    const float x = static_cast<float>(i % 200) * 0.5f, y = static_cast<float>(i / 200) * 0.5f;
    // Runs from 0.05 to 0.2499, just under half the 0.5 column step, so pins of neighbouring parts
    // in a row never meet.
    const float pitch = 0.05f + 0.0001f * static_cast<float>(package);
    auto part = parts->Add("U" + std::to_string(i), qsb::qviSides::qvTop, x, y, 0.3f, 0.2f);
    part->pfAddPin("1", x - pitch, y, 1, false, 0, 0, 0, false, 0);
    part->pfAddPin("2", x + pitch, y, 1, false, 0, 0, 0, false, 0);
    part->pfAddPin("3", x, y + pitch, 1, false, 0, 0, 0, false, 0);
    part->SetPackageRef("PKG_n" + std::to_string(package));
  }
  b->state.SetCB(b->board.get());
  return b;
}

void BM_PackageOutlinesReset(benchmark::State& s) {
  auto b = MakePkgCmdBench();
  for (auto _ : s) {
    b->messages->QueueAnswer(platform::MsgBoxResult::Yes);
    benchmark::DoNotOptimize(b->state.RunPackageCommand("mnuEdit", 12, -1, -1));
  }
}
BENCHMARK(BM_PackageOutlinesReset)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackageHeightsSet(benchmark::State& s) {
  auto b = MakePkgCmdBench();
  for (auto _ : s) {
    b->messages->QueueAnswer(platform::MsgBoxResult::Yes);
    b->messages->QueueText("0.2");
    benchmark::DoNotOptimize(b->state.RunPackageCommand("mnuEdit", 4, -1, -1));
  }
}
BENCHMARK(BM_PackageHeightsSet)->Unit(benchmark::kMillisecond);

void BM_PackageNamesStringRemoved(benchmark::State& s) {
  for (auto _ : s) {
    // The command changes the names it works on, so a pass needs a board whose names still hold
    // the string.
    s.PauseTiming();
    auto b = MakePkgCmdBench();
    b->messages->QueueText("_N");
    b->messages->QueueAnswer(platform::MsgBoxResult::Yes);
    s.ResumeTiming();
    benchmark::DoNotOptimize(b->state.RunPackageCommand("mnuEdit", 1, -1, -1));
  }
}
BENCHMARK(BM_PackageNamesStringRemoved)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
