// Parallel-part groups, connected nets and boundary-scan coverage of a large board: 30,000 nets,
// 20,000 parts (two-pin resistors and capacitors, every tenth pair of resistors in parallel, every
// 50th part a boundary-scan device of eight pins).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/bscan_coverage.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/connected_nets.h"
#include "app/testers/parallel_parts.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

constexpr int kCircuitAnalysisNets = 30000, kCircuitAnalysisParts = 20000;

struct AnalysisBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  AnalysisBoard() {
    board = product->CircuitBoards().Add("ANALYSIS");
    std::vector<int32_t> ids;
    for (int n = 0; n < kCircuitAnalysisNets; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n + 1))->ID());
    auto id = [&](int i) { return ids[static_cast<size_t>(i % kCircuitAnalysisNets)]; };
    for (int p = 0; p < kCircuitAnalysisParts; ++p) {
      if (p % 50 == 0) {
        auto u = board->Parts()->Add("U" + std::to_string(p), qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
        for (int pin = 0; pin < 8; ++pin) {
          u->PinAdd1(std::to_string(pin + 1), 0, 0, qsb::qviSides::qvTop, id(3 * p + pin), {}, {});
          u->SetPinBoundaryScanType(pin + 1, static_cast<qsb::qviBoundaryScanType>(pin % 5));
        }
        auto t = std::make_shared<qsb::PartTest>();
        t->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
        u->Tests().Add(t, "BS");
        continue;
      }
      // Every tenth part repeats the nets of the part before it (a parallel pair).
      const int base = p % 10 == 9 ? p - 1 : p;
      auto part = board->Parts()->Add((p % 3 ? "R" : "C") + std::to_string(p), qsb::qviSides::qvTop, 1, 1,
                                      0.1f, 0.1f);
      part->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, id(3 * base + 1), {}, {});
      part->PinAdd1("2", 0, 0, qsb::qviSides::qvTop, id(3 * base + 2), {}, {});
      part->SetPartType(p % 3 ? "RES" : "CAP");
    }
    b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
  }
};

AnalysisBoard& CircuitAnalysisBoard() {
  static AnalysisBoard board;
  return board;
}

void BM_ParallelPartGroups(benchmark::State& state) {
  auto& a = CircuitAnalysisBoard();
  for (auto _ : state) {
    a.b->BuildParallelPartsCollection();
    benchmark::DoNotOptimize(a.b->ParallelPartsCount());
  }
}
BENCHMARK(BM_ParallelPartGroups)->Unit(benchmark::kMillisecond);

void BM_ConnectedNets(benchmark::State& state) {
  auto& a = CircuitAnalysisBoard();
  a.b->LoadParallelParts(false);
  for (auto _ : state) {
    a.b->BuildConnectedNetsCollection();
    benchmark::DoNotOptimize(a.b->ConnectedNetsCollection().Count());
  }
}
BENCHMARK(BM_ConnectedNets)->Unit(benchmark::kMillisecond);

void BM_BoundaryScanCoverage(benchmark::State& state) {
  auto& a = CircuitAnalysisBoard();
  auto& connected = a.b->ConnectedNetsCollection();
  for (auto _ : state) qx::gsComputeBScanNetCoverage(a.board.get(), &connected);
}
BENCHMARK(BM_BoundaryScanCoverage)->Unit(benchmark::kMillisecond);

}  // namespace
