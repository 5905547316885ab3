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
#include "platform/ui/recording_tree_window.h"
#include "platform/ui/tree_view.h"

namespace {

// One board with its per-board object is built on first use and shared by the three benchmarks, so
// nothing in its setup is timed. The trees are separate: each benchmark that fills one creates it
// with a single root node, attaches a recording window and passes that node to the board code.
// What a call changes on the shared board stays there for the next pass and the next benchmark.
constexpr int kProbeTreesNets = 30000, kProbeTreesParts = 20000;

struct BigProbedBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  BigProbedBoard() {
    const auto grid = quorvex::bench::AddGridBoard(*product, "BIGTREE", {kProbeTreesNets, 60000, 40000, 0.02f});
    board = grid.board;
    const auto& top = grid.top;
    const auto& ids = grid.netIds;
    quorvex::bench::AddTwoPinParts(*board, ids, kProbeTreesParts);
    b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    // The nets and pads are loaded before the probes are added, and the probe arrays after them,
    // so that LoadProbesArrays runs with all the probes in the set.
    b->LoadPadsOnNets(false);
    // Top pad i sits on net i for the first 30,000 pads.
    for (int i = 0; i < kProbeTreesNets; i += 5)
      b->movCBTestPoints->TPAddWithNet(0, "", top->PadX(i + 1), top->PadY(i + 1), qsb::qviSides::qvTop, 0.05f,
                                       ids[static_cast<size_t>(i)]);
    b->LoadProbesArrays();
  }
};

BigProbedBoard& ProbeTreesBoard() {
  // The local static is constructed at the first call, which each benchmark makes before its loop.
  static BigProbedBoard big;
  return big;
}

void BM_ProbeTrees_ExpandAllNets(benchmark::State& state) {
  auto& big = ProbeTreesBoard();
  platform::TreeView tree;
  platform::RecordingTreeWindow window(tree);
  tree.Add("", platform::TreeRelation::Child, {.key = "AN|", .text = "All Nets"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(big.b->colNets()->ExpandNets(tree, *tree.Find("AN|"), 0, 4, false));
    // The tree and its window live through all passes, so the log is emptied each time to keep it
    // from growing with the iteration count. The clearing is part of the measured time.
    window.ClearLog();
  }
}
BENCHMARK(BM_ProbeTrees_ExpandAllNets)->Unit(benchmark::kMillisecond);

void BM_ProbeTrees_HighlightNetsWithoutProbes(benchmark::State& state) {
  auto& big = ProbeTreesBoard();
  for (auto _ : state) big.b->colNets()->HighlightNetsWithoutProbes(255);
}
BENCHMARK(BM_ProbeTrees_HighlightNetsWithoutProbes)->Unit(benchmark::kMillisecond);

void BM_ProbeTrees_AddCBToProbesTree(benchmark::State& state) {
  auto& big = ProbeTreesBoard();
  for (auto _ : state) {
    // A new tree per pass means the branch is always added to a bare root. Building and destroying
    // the tree and its window is therefore timed too; the window, declared second, goes before the
    // tree it refers to.
    platform::TreeView tree;
    platform::RecordingTreeWindow window(tree);
    tree.Add("", platform::TreeRelation::Child, {.key = "CBD|", .text = "Circuit Board Data"});
    benchmark::DoNotOptimize(big.b->AddCBToProbesTree(nullptr, *big.board, tree, *tree.Find("CBD|")));
  }
}
BENCHMARK(BM_ProbeTrees_AddCBToProbesTree)->Unit(benchmark::kMillisecond);

}  // namespace
