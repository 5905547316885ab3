// The probes of one board of 20,000 test points: the probe counts list, a 64-row page of the
// probes grid, the editor's "On Top" and "Numbered.." (1 to 10000) selections, a numbering run of
// the numbering page in location order, and opening the editor on the board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/numbering_page.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_grid.h"
#include "app/views/board_probe_counts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace {

// Each benchmark makes its own EditorBenchBoard, which resets the program state, registers the
// product and board with the session and creates the per-board object. Editors, pages and grid
// buffers then work on that board through raw pointers, so the EditorBenchBoard is declared first
// and outlives them. The numbering run is the one benchmark that has to undo its effect between
// passes.
constexpr int kEditorBenchPoints = 20000;

// Test points on a 200 x 100 grid 0.1 apart over 2,000 nets, numbered 1 .. 20000, odd ones on top.
struct EditorBenchBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qx::clsMyCircuitBoard> my;
  EditorBenchBoard() {
    qx::ResetProgramState();
    platform::UseScriptedMessages();
    // The table belongs to the program state, so it is filled after the reset.
    qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
    qx::CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    for (int n = 1; n <= 2000; ++n) board->Nets()->Add("N" + std::to_string(n));
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int i = 0; i < kEditorBenchPoints; ++i) {
      // Each of the 2,000 nets gets ten points. For i = 2001 the point has number 2002, lies on
      // the bottom at x 0.1, y 1.0, and takes the second net.
      const int32_t at = set->TPAddWithNet(i + 1, "", 0.1f * static_cast<float>(i % 200),
                                           0.1f * static_cast<float>(i / 200),
                                           i % 2 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop, 0.05f,
                                           board->Nets()->Item(1 + i % 2000)->ID());
      // Side and type both follow from i, so types 1 and 3 occur only on top and types 2 and 4
      // only on the bottom, 5,000 points each.
      set->SetTPFamily(at, static_cast<int16_t>(1 + i % 4));
      set->SetTPSpring(at, 4.0f);
    }
    my = qx::CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "MFK|");
    // The values are read once the set is complete, so the per-board object starts out with all
    // the points.
    my->GetAllCBValues(false);
    qx::CurrentSession().SetCurrentBoard(board);
  }
  ~EditorBenchBoard() { qx::ResetProgramState(); }
};

void BM_ProbesEditor_ListCBProbeCounts(benchmark::State& state) {
  EditorBenchBoard b;
  for (auto _ : state) benchmark::DoNotOptimize(qx::gfComputeCBProbeCounts(b.my.get(), {false, false, true}));
}
BENCHMARK(BM_ProbesEditor_ListCBProbeCounts)->Unit(benchmark::kMillisecond);

void BM_ProbesEditor_GridPageOf64Rows(benchmark::State& state) {
  EditorBenchBoard b;
  auto set = b.board->Fixtures()->Item(std::string_view("MFK|"));
  for (auto _ : state) {
    // A fresh buffer for each pass gives every read 64 empty rows to fill; its allocation is
    // counted in the time.
    platform::GridRowBuffer buffer(64, qx::kProbesGridColumns);
    qx::ReadProbes(set.get(), b.board.get(), buffer, "10000", false);
    benchmark::DoNotOptimize(buffer.RowsFilled());
  }
}
BENCHMARK(BM_ProbesEditor_GridPageOf64Rows)->Unit(benchmark::kMicrosecond);

void BM_ProbesEditor_SelectOnTop(benchmark::State& state) {
  EditorBenchBoard b;
  qx::ProbesEditor editor;
  // The hook reports the editor as visible although no window exists, and it is in place before
  // SetCB runs.
  editor.hooks.visible = [] { return true; };
  editor.SetCB(b.board.get());
  for (auto _ : state) editor.SelectTPMenu(6);
}
BENCHMARK(BM_ProbesEditor_SelectOnTop)->Unit(benchmark::kMillisecond);

void BM_ProbesEditor_SelectNumbered1To10000(benchmark::State& state) {
  EditorBenchBoard b;
  // The board's constructor installs scripted messages as well, so this call comes after it and
  // keeps the handle that the answers are queued on.
  auto messages = platform::UseScriptedMessages();
  qx::ProbesEditor editor;
  editor.hooks.visible = [] { return true; };
  editor.SetCB(b.board.get());
  for (auto _ : state) {
    // The two answers are the lower and the upper number, in that order. They are queued anew in
    // each pass, since the editor asks again every time.
    messages->QueueText("1");
    messages->QueueText("10000");
    editor.SelectTPMenu(5);
  }
}
BENCHMARK(BM_ProbesEditor_SelectNumbered1To10000)->Unit(benchmark::kMillisecond);

void BM_ProbesEditor_NumberingRunByLocation(benchmark::State& state) {
  EditorBenchBoard b;
  qx::NumberingPage page;
  page.hooks.currentBoard = [&] { return b.my.get(); };
  page.InitNumberProbes();
  page.Step()->SetNumberSortOrder(3);
  // The set is sorted by the same order, 3, that the step is given. This happens once before the
  // loop, so sorting here is not part of the measured run.
  qx::gsSortProbesForNumbering(b.board.get(), 3);
  auto set = b.board->Fixtures()->Item(std::string_view("MFK|"));
  for (auto _ : state) {
    state.PauseTiming();
    // Without clearing the numbers, later passes would start from points that are already
    // numbered. The per-board object is then reloaded so that it matches the cleared set, all with
    // the clock stopped.
    for (int32_t i = 1; i <= set->TPCount(); ++i) set->SetTPNumber(i, 0);
    b.my->GetAllCBValues(false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(page.RunNumberProbesStep(4));
  }
}
BENCHMARK(BM_ProbesEditor_NumberingRunByLocation)->Unit(benchmark::kMillisecond);

void BM_ProbesEditor_OpenOnTheBoard(benchmark::State& state) {
  EditorBenchBoard b;
  for (auto _ : state) {
    // The editor is created and destroyed within the pass, so the time covers a first opening and
    // not a switch in an editor already in use.
    qx::ProbesEditor editor;
    editor.SetCB(b.board.get());
    benchmark::DoNotOptimize(editor.FrameCaption());
  }
}
BENCHMARK(BM_ProbesEditor_OpenOnTheBoard)->Unit(benchmark::kMillisecond);

}  // namespace
