// The probe model of a large board: loading a bound board (nets, arrays, counts), loading the
// pads of every net, and net look-ups by ID. 30,000 nets, 100,000 pads (60,000 top, 40,000
// bottom), 20,000 parts of two pins.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/base/program_state.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

constexpr int kProbeModelNets = 30000, kProbeModelParts = 20000;

struct BigBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  BigBoard() {
    const auto grid = quorvex::bench::AddGridBoard(*product, "BIG", {kProbeModelNets, 60000, 40000, 0.02f});
    board = grid.board;
    quorvex::bench::AddTwoPinParts(*board, grid.netIds, kProbeModelParts);
  }
};

BigBoard& ProbeModelBoard() {
  static BigBoard big;
  return big;
}

void BM_ProbeModel_GetAllCBValues(benchmark::State& state) {
  auto& big = ProbeModelBoard();
  for (auto _ : state) {
    qx::colMyCircuitBoards boards;
    auto b = boards.Add(big.board->Key());
    b->InitializeCB(big.board, "Fixture");
    b->GetAllCBValues(true);
    benchmark::DoNotOptimize(b->MaxNetID());
  }
}
BENCHMARK(BM_ProbeModel_GetAllCBValues)->Unit(benchmark::kMillisecond);

// The first load of a board also makes the layers work out every pad's kind label (the layer's
// own cost); this measures the loads after it.
void BM_ProbeModel_LoadPadsOnNets(benchmark::State& state) {
  auto& big = ProbeModelBoard();
  qx::colMyCircuitBoards boards;
  auto b = boards.Add(big.board->Key());
  b->InitializeCB(big.board, "Fixture");
  b->GetAllCBValues(true);
  b->LoadPadsOnNets(false);
  for (auto _ : state) {
    b->SetPadsLoaded(false);
    b->LoadPadsOnNets(false);
    benchmark::DoNotOptimize(b->PadsLoaded());
  }
}
BENCHMARK(BM_ProbeModel_LoadPadsOnNets)->Unit(benchmark::kMillisecond);

// What a user waits for on opening a board's probes the first time: the first load also makes
// the layers work out every pad's kind label, looking up the pin on each pad.
void BM_ProbeModel_FirstLoadPadsOnNets(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = std::make_unique<BigBoard>();
    auto boards = std::make_unique<qx::colMyCircuitBoards>();
    auto b = boards->Add(fresh->board->Key());
    b->InitializeCB(fresh->board, "Fixture");
    b->GetAllCBValues(true);
    state.ResumeTiming();
    b->LoadPadsOnNets(false);
    benchmark::DoNotOptimize(b->PadsLoaded());
    state.PauseTiming();
    b.reset();
    boards.reset();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProbeModel_FirstLoadPadsOnNets)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ProbeModel_GetNetFromNetID(benchmark::State& state) {
  auto& big = ProbeModelBoard();
  qx::colMyCircuitBoards boards;
  auto b = boards.Add(big.board->Key());
  b->InitializeCB(big.board, "Fixture");
  b->GetAllCBValues(true);
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(b->GetNetFromNetID(1 + (i * 13) % kProbeModelNets));
}
BENCHMARK(BM_ProbeModel_GetNetFromNetID)->Unit(benchmark::kMillisecond);

}  // namespace
