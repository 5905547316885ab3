// The compare records and pin match of a large board: every net's compare list built one net at
// a time (each walking the whole set) and by the board in one walk, and every net's pins matched
// against its twin on a second revision. 30,000 nets, 30,000 top pads, 20,000 test points,
// 20,000 two-pin parts matched by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/compare_part.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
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

constexpr int kNetCompareNets = 30000, kNetCompareTestPoints = 20000, kNetCompareParts = 20000;

struct Revision {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  explicit Revision(const std::string& name) {
    // One top pad a net, no bottom pads.
    const auto grid = quorvex::bench::AddGridBoard(*product, name, {kNetCompareNets, kNetCompareNets, 0, 0.02f});
    board = grid.board;
    const auto& top = grid.top;
    const auto& ids = grid.netIds;
    for (int p = 0; p < kNetCompareParts; ++p) {
      auto part = board->Parts()->Add("R" + std::to_string(p + 1), qsb::qviSides::qvTop, 1, 1, 0.08f, 0.03f);
      part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, ids[static_cast<size_t>((2 * p) % kNetCompareNets)], {}, {});
      part->PinAdd1("2", 1, 1, qsb::qviSides::qvTop, ids[static_cast<size_t>((2 * p + 1) % kNetCompareNets)], {}, {});
    }
    b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    for (int i = 0; i < kNetCompareTestPoints; ++i) {
      const int pad = (i * 3) % kNetCompareNets;  // spread over the nets
      b->movCBTestPoints->TPAddWithNet(0, "", top->PadX(pad + 1), top->PadY(pad + 1), qsb::qviSides::qvTop,
                                       0.02f, ids[static_cast<size_t>(pad)]);
    }
  }
};

struct Pair {
  Revision one{"REV1"}, two{"REV2"};
  Pair() {
    for (const auto& part : one.b->Parts())
      if (auto twin = two.b->GetMyPartFromPartName(part->Name())) {
        part->SetMatchName(twin);
        twin->SetMatchName(part);
      }
  }
};

Pair& Boards() {
  static Pair pair;
  return pair;
}

void BM_NetCompare_LoadProbesArrayEachNet(benchmark::State& state) {
  auto& b = *Boards().one.b;
  for (auto _ : state)
    for (const auto& net : *b.colNets()) net->LoadProbesArray(0);
}
BENCHMARK(BM_NetCompare_LoadProbesArrayEachNet)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NetCompare_LoadCompareProbeLists(benchmark::State& state) {
  auto& b = *Boards().one.b;
  for (auto _ : state) b.LoadCompareProbeLists(0);
}
BENCHMARK(BM_NetCompare_LoadCompareProbeLists)->Unit(benchmark::kMillisecond);

void BM_NetCompare_PinsMatchTwins(benchmark::State& state) {
  auto& pair = Boards();
  for (auto _ : state) {
    int32_t matched = 0;
    for (const auto& net : *pair.one.b->colNets()) {
      auto twin = pair.two.b->GetNetFromNetID(net->NetID);
      if (twin && net->PinsMatch(pair.two.b.get(), twin->mhrNet->PinsList()) == 1) ++matched;
    }
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(BM_NetCompare_PinsMatchTwins)->Unit(benchmark::kMillisecond);

}  // namespace
