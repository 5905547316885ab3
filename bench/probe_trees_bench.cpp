// The project-tree lists and highlights of a large board: every net listed under one node, the
// highlight of the nets without probes and the board's probes branch, each into a tree with a
// recording window. 30,000 nets, 100,000 pads (60,000 top, 40,000 bottom), 20,000 two-pin parts,
// a probe on every fifth net.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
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
#include "platform/ui/recording_tree_window.h"
#include "platform/ui/tree_view.h"

namespace {

constexpr int kNets = 30000, kTopPads = 60000, kBottomPads = 40000, kParts = 20000;

struct BigProbedBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  BigProbedBoard() {
    board = product->CircuitBoards().Add("BIGTREE");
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
    b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    b->LoadPadsOnNets(false);
    // Top pad i sits on net i for the first 30,000 pads.
    for (int i = 0; i < kNets; i += 5)
      b->movCBTestPoints->TPAddWithNet(0, "", top->PadX(i + 1), top->PadY(i + 1), qsb::qviSides::qvTop, 0.05f,
                                       ids[static_cast<size_t>(i)]);
    b->LoadProbesArrays();
  }
};

BigProbedBoard& Board() {
  static BigProbedBoard big;
  return big;
}

void BM_ProbeTrees_ExpandAllNets(benchmark::State& state) {
  auto& big = Board();
  platform::TreeView tree;
  platform::RecordingTreeWindow window(tree);
  tree.Add("", platform::TreeRelation::Child, {.key = "AN|", .text = "All Nets"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(big.b->colNets()->ExpandNets(tree, *tree.Find("AN|"), 0, 4, false));
    window.ClearLog();
  }
}
BENCHMARK(BM_ProbeTrees_ExpandAllNets)->Unit(benchmark::kMillisecond);

void BM_ProbeTrees_HighlightNetsWithoutProbes(benchmark::State& state) {
  auto& big = Board();
  for (auto _ : state) big.b->colNets()->HighlightNetsWithoutProbes(255);
}
BENCHMARK(BM_ProbeTrees_HighlightNetsWithoutProbes)->Unit(benchmark::kMillisecond);

void BM_ProbeTrees_AddCBToProbesTree(benchmark::State& state) {
  auto& big = Board();
  for (auto _ : state) {
    platform::TreeView tree;
    platform::RecordingTreeWindow window(tree);
    tree.Add("", platform::TreeRelation::Child, {.key = "CBD|", .text = "Circuit Board Data"});
    benchmark::DoNotOptimize(big.b->AddCBToProbesTree(nullptr, *big.board, tree, *tree.Find("CBD|")));
  }
}
BENCHMARK(BM_ProbeTrees_AddCBToProbesTree)->Unit(benchmark::kMillisecond);

}  // namespace
