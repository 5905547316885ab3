// The board data editor on a large board: 20,000 parts, 30,000 nets, 100,000 pads and 5,000
// probes. Loading the tables, reading 1,000 grid rows, and a save of 5,000 changed parts rows
// with 10,000 deleted parts (and the pads under their pins).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/library/board_editor_state.h"
#include "app/model/my_circuit_board.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times the board data editor's state object on one large generated board: filling its tables,
// reading cells, saving edits and looking for nets without pads. MakeBoardEdBenchBoard resets the
// library, service and program state, then builds the board, so each benchmark starts from the
// same data. The bundle it returns owns the board, and the editor gets only a raw pointer through
// SetMyCB, so a bundle must outlive every editor state made on it; each benchmark declares it
// first for that reason.
struct BoardEdBenchBoard {
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  quorvex::bench::BuiltGridBoard grid;
  std::shared_ptr<qx::clsMyCircuitBoard> myCB;
  std::shared_ptr<platform::ScriptedMessages> messages;
};

std::unique_ptr<BoardEdBenchBoard> MakeBoardEdBenchBoard() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto b = std::make_unique<BoardEdBenchBoard>();
  b->messages = platform::UseScriptedMessages();
  b->system = qsb::System::Create();
  b->product = b->system->Products().Add("P", "P1|");
  b->grid = quorvex::bench::AddGridBoard(*b->product, "Main", quorvex::bench::kPlacementBoard);
  quorvex::bench::AddTwoPinParts(*b->grid.board, b->grid.netIds, 20000);
  b->myCB = std::make_shared<qx::clsMyCircuitBoard>();
  b->myCB->InitializeCB(b->grid.board, "Fixture");
  auto set = qx::gfGetFixture(b->grid.board.get(), qx::kMainFixtureKey);
  // The probes fill rows of 300, 0.05 apart: i = 299 lands at x 14.95, y 0, and i = 300 starts the
  // next row at x 0, y 0.05. The last, i = 4999, is at x 9.95, y 0.8.
  for (int i = 0; i < 5000; ++i)
    set->TPAdd(i + 1, "", 0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300),
               qsb::qviSides::qvTop, 0.035f);
  return b;
}

void BM_BoardEditorLoad(benchmark::State& s) {
  auto b = MakeBoardEdBenchBoard();
  for (auto _ : s) {
    // A new state for each pass makes SetMyCB fill empty tables instead of refilling loaded ones.
    qx::BoardEditorState state;
    state.SetMyCB(b->myCB.get());
    benchmark::DoNotOptimize(state.PartsCount);
  }
}
BENCHMARK(BM_BoardEditorLoad)->Unit(benchmark::kMillisecond);

void BM_BoardEditorReadRows(benchmark::State& s) {
  auto b = MakeBoardEdBenchBoard();
  qx::BoardEditorState state;
  state.SetMyCB(b->myCB.get());
  for (auto _ : s) {
    size_t chars = 0;
    // 1000 / 3 + 1 is 334 rows for each of three tabs, 1,002 in all. The step of 7 spreads them
    // over the table, up to row 2331.
    for (int32_t tab : {0, 1, 2})
      for (int32_t row = 0; row < 1000 / 3 + 1; ++row)
        for (const auto& cell : state.RowCells(tab, row * 7)) chars += cell.size();
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_BoardEditorReadRows)->Unit(benchmark::kMillisecond);

void BM_BoardEditorSave(benchmark::State& s) {
  for (auto _ : s) {
    s.PauseTiming();
    auto b = MakeBoardEdBenchBoard();
    qx::BoardEditorState state;
    state.SetMyCB(b->myCB.get());
    std::vector<int32_t> deleted, moved;
    // Even rows 0 to 19998 are deleted (10,000) and odd rows 1 to 9999 moved (5,000), so no row is
    // in both lists and the save has to handle both kinds of change in full.
    for (int32_t r = 0; r < 20000; r += 2) deleted.push_back(r);
    for (int32_t r = 1; r < 10000; r += 2) moved.push_back(r);
    state.MoveSelectedParts(moved, 0.01f, 0);
    state.DeletePartRows(deleted, true, false);
    // The answer must be queued before SaveChanges runs, because nobody is there to answer a
    // question it raises.
    b->messages->QueueAnswer(platform::MsgBoxResult::Yes);
    s.ResumeTiming();
    state.SaveChanges();
    benchmark::DoNotOptimize(state.PartsCount);
  }
}
BENCHMARK(BM_BoardEditorSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

void BM_BoardEditorNetsWithoutPads(benchmark::State& s) {
  auto b = MakeBoardEdBenchBoard();
  for (auto _ : s) {
    s.PauseTiming();
    qx::BoardEditorState state;
    state.SetMyCB(b->myCB.get());
    s.ResumeTiming();
    benchmark::DoNotOptimize(state.SelectNoPadNets().size());
  }
}
BENCHMARK(BM_BoardEditorNetsWithoutPads)->Unit(benchmark::kMillisecond);

}  // namespace
