// Growing a test circuit over a generated board of 20,000 two-pin parts in a chain of signal nets
// (every part reachable from the first).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

void BM_CircuitBuildChain(benchmark::State& state) {
  constexpr int kParts = 20000;
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  for (int i = 0; i <= kParts; ++i) {
    auto net = board->Nets()->Add("N" + std::to_string(i));
    net->SetClass(qsb::qviGCNetClass::qvNCSignal);
    net->SetNoConnect(false);
  }
  for (int i = 0; i < kParts; ++i) {
    auto p = board->Parts()->Add("U" + std::to_string(i), qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    p->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, board->Nets()->LookUp("N" + std::to_string(i))->ID(), {}, {});
    p->PinAdd1("2", 1, 0, qsb::qviSides::qvTop, board->Nets()->LookUp("N" + std::to_string(i + 1))->ID(), {}, {});
    p->SetPartType("IC");
  }
  auto start = board->Parts()->LookUp("U0");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto circuit = board->Circuits()->Add("C" + std::to_string(round), "C" + std::to_string(round));
    ++round;
    qx::clsCircuitEdit edit;
    edit.SetCircuit(circuit);
    state.ResumeTiming();
    edit.BuildCircuit(start);
    if (circuit->Elements().Count() != kParts) state.SkipWithError("not every part reached");
    state.PauseTiming();
    circuit->psReleaseCircuit();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CircuitBuildChain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
