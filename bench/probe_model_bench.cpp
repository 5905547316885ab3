// The probe model of a large board: loading a bound board (nets, arrays, counts), loading the
// pads of every net, and net look-ups by ID. 30,000 nets, 100,000 pads (60,000 top, 40,000
// bottom), 20,000 parts of two pins.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/shell/program_state.h"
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

constexpr int kNets = 30000, kTopPads = 60000, kBottomPads = 40000, kParts = 20000;

struct BigBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  BigBoard() {
    board = product->CircuitBoards().Add("BIG");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
    std::vector<int32_t> ids;
    for (int n = 0; n < kNets; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n + 1))->ID());
    for (int i = 0; i < kTopPads; ++i)
      top->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                    ids[static_cast<size_t>(i % kNets)], 0, 0, 0, "", "", 0, 0);
    for (int i = 0; i < kBottomPads; ++i)
      bottom->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                       ids[static_cast<size_t>((i * 7) % kNets)], 0, 0, 0, "", "", 0, 0);
    for (int p = 0; p < kParts; ++p) {
      const float x = 0.05f * static_cast<float>((2 * p) % 300),
                  y = 0.05f * static_cast<float>((2 * p) / 300);
      auto part =
          board->Parts()->Add("R" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.025f, y, 0.08f, 0.03f);
      part->PinAdd1("1", x, y, qsb::qviSides::qvTop, ids[static_cast<size_t>((2 * p) % kNets)], {}, {});
      part->PinAdd1("2", x + 0.05f, y, qsb::qviSides::qvTop, ids[static_cast<size_t>((2 * p + 1) % kNets)],
                    {}, {});
    }
    board->psSetExtents(0, 0, 15, 15);
  }
};

BigBoard& Board() {
  static BigBoard big;
  return big;
}

void BM_ProbeModel_GetAllCBValues(benchmark::State& state) {
  auto& big = Board();
  for (auto _ : state) {
    qx::colMyCircuitBoards boards;
    auto b = boards.Add(big.board->Key());
    b->InitializeCB(big.board, "Fixture");
    b->GetAllCBValues(true);
    benchmark::DoNotOptimize(b->mlvTotalNets);
  }
}
BENCHMARK(BM_ProbeModel_GetAllCBValues)->Unit(benchmark::kMillisecond);

// The first load of a board also makes the layers work out every pad's kind label (the layer's
// own cost); this measures the loads after it.
void BM_ProbeModel_LoadPadsOnNets(benchmark::State& state) {
  auto& big = Board();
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

void BM_ProbeModel_GetNetFromNetID(benchmark::State& state) {
  auto& big = Board();
  qx::colMyCircuitBoards boards;
  auto b = boards.Add(big.board->Key());
  b->InitializeCB(big.board, "Fixture");
  b->GetAllCBValues(true);
  for (auto _ : state)
    for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(b->GetNetFromNetID(1 + (i * 13) % kNets));
}
BENCHMARK(BM_ProbeModel_GetNetFromNetID)->Unit(benchmark::kMillisecond);

}  // namespace
