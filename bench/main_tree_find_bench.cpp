// Selecting the node of a part and of a net in the circuit-board tree: one board with 20,000
// parts and 10,000 nets listed under their branches, 1,000 look-ups spread over the tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_tree_events.h"
#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"

namespace {

// One large board and its tree nodes are built on first use and shared by both benchmarks, which
// then select nodes by passing part or net objects to the look-up functions. The model objects are
// kept in vectors in the order they were added, so that a look-up can pick one by index without
// searching the board.
constexpr int kMainTreeFindParts = 20000, kMainTreeFindNets = 10000, kLookUps = 1000;

struct BigTree {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::vector<std::shared_ptr<qsb::Part>> parts;
  std::vector<std::shared_ptr<qsb::Net>> nets;
  BigTree() {
    qx::ResetProgramState();
    qx::InitTreeViews();
    board = product->CircuitBoards().Add("BIG");
    platform::TreeView& tree = *qx::ProjectTree(qx::trees::kCircuitBoard);
    // Each node key extends its parent's key, so a net with ID 7 gets cb followed by "NETS|NT|7|".
    // Parents are added before their children, which name them by key.
    const std::string cb = "CB|" + board->Key() + "|";
    tree.Add("", platform::TreeRelation::Last, {.key = cb, .text = "BIG", .tag = "CB|"});
    tree.Add(cb, platform::TreeRelation::Child, {.key = cb + "NETS|", .text = "Nets", .tag = "NETS|"});
    tree.Add(cb, platform::TreeRelation::Child, {.key = cb + "PRTS|", .text = "Parts", .tag = "PRTS|"});
    for (int n = 0; n < kMainTreeFindNets; ++n) {
      nets.push_back(board->Nets()->Add("N" + std::to_string(n + 1)));
      // The key carries the ID the board gave the net, not the loop index.
      tree.Add(cb + "NETS|", platform::TreeRelation::Child,
               {.key = cb + "NETS|NT|" + std::to_string(nets.back()->ID()) + "|",
                .text = nets.back()->Name(),
                .tag = "NT|"});
    }
    for (int p = 0; p < kMainTreeFindParts; ++p) {
      parts.push_back(
          board->Parts()->Add("R" + std::to_string(p + 1), qsb::qviSides::qvTop, 0, 0, 0.1f, 0.1f));
      tree.Add(cb + "PRTS|", platform::TreeRelation::Child,
               {.key = cb + "PRTS|PART|" + std::to_string(parts.back()->ID()) + "|",
                .text = parts.back()->Name(),
                .tag = "PART|"});
    }
    // The branches are open, as after the user expanded them: a node in a collapsed branch is
    // not selected.
    for (const std::string& key : {cb, cb + "NETS|", cb + "PRTS|"}) tree.SetExpanded(key, true);
  }
};

BigTree& Tree() {
  // Built at the first call and kept until the process ends. Both benchmarks call this before
  // their loops, so the building is not timed.
  static BigTree tree;
  return tree;
}

void BM_FindTreeViewPart(benchmark::State& state) {
  BigTree& t = Tree();
  // The multiplier 7919 is prime and shares no factor with 20,000, so the 1,000 look-ups hit
  // different parts far apart: indexes 0, 7919, 15838, then 23757 - 20000 = 3757.
  for (auto _ : state)
    for (int i = 0; i < kLookUps; ++i)
      qx::FindTreeViewPart(t.parts[static_cast<size_t>((i * 7919) % kMainTreeFindParts)].get());
  state.SetItemsProcessed(state.iterations() * kLookUps);
}
BENCHMARK(BM_FindTreeViewPart)->Unit(benchmark::kMillisecond);

void BM_FindTreeViewNet(benchmark::State& state) {
  BigTree& t = Tree();
  // The same stride over 10,000 nets gives indexes 0, 7919, 5838, 3757 and so on, again without a
  // repeat within a pass.
  for (auto _ : state)
    for (int i = 0; i < kLookUps; ++i)
      qx::FindTreeViewNet(t.nets[static_cast<size_t>((i * 7919) % kMainTreeFindNets)].get());
  state.SetItemsProcessed(state.iterations() * kLookUps);
}
BENCHMARK(BM_FindTreeViewNet)->Unit(benchmark::kMillisecond);

}  // namespace
