// The eight-series scaffold macro (no DFT definitions: one place-probes step per series for pads
// and vias of 0.024 to 0.09 in) run by the fixture object over a product of two boards of 30,000
// nets and 100,000 pads each, from no probes; the undo of the whole macro.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/nets_group.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/base/program_state.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/product.h"

namespace {

struct TwoBoardFixture {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  qx::colMyCircuitBoards boards;
  TwoBoardFixture() {
    qx::ResetProgramState();
    // The generated nets connect no parts: they count as nets on hidden parts, which this option
    // lets the run take.
    qx::Program().flags.probeOptions[4] = true;
    for (const char* name : {"LEFT", "RIGHT"}) {
      auto board = quorvex::bench::AddGridBoard(*product, name, quorvex::bench::kPlacementBoard).board;
      auto b = boards.Add(board->Key());
      b->InitializeCB(board, "Fixture");
      b->GetAllCBValues(true);
      b->LoadPadsOnNets(false);
    }
    qx::CurrentMyFixture().SetMyCBs(&boards);
    qx::ProbeLib().macroRuns.placeOnCurrentBoard = false;
    qx::gsBuildDefaultDFTMacro();
    // The generated nets connect no part pins, which the scaffold's groups (nets that are no
    // no-connects) would pass over: the groups take any net.
    for (const auto& series : *qx::gActiveSeries())
      for (const auto& group : series->Groups()) group->SetPlaceOnNets(4);
  }
  ~TwoBoardFixture() {
    qx::CurrentMyFixture().SetMyCBs(nullptr);
    qx::ResetProgramState();
  }
};

void BM_MacroRun_EightSeriesTwoBoards(benchmark::State& state) {
  TwoBoardFixture f;
  for (auto _ : state) {
    const int32_t placed = qx::CurrentMyFixture().RunTemplate();
    state.PauseTiming();
    state.counters["placed"] = placed;
    qx::CurrentMyFixture().UndoAll(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MacroRun_EightSeriesTwoBoards)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MacroRun_UndoAllTwoBoards(benchmark::State& state) {
  TwoBoardFixture f;
  for (auto _ : state) {
    state.PauseTiming();
    qx::CurrentMyFixture().RunTemplate();
    state.ResumeTiming();
    state.counters["removed"] = qx::CurrentMyFixture().UndoAll(false);
  }
}
BENCHMARK(BM_MacroRun_UndoAllTwoBoards)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
