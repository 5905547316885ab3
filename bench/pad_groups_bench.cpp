// The pad size groups of a board of 100,000 pads (60,000 top, 40,000 bottom, twelve sizes):
// building the groups as the board's pad loader does, and expanding the top side of the
// largest group (every pad of the layer tested, its members listed in a tree).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/pads_collection.h"
#include "app/base/model_lookups.h"
#include "app/base/tree_helpers.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

namespace {

// Times grouping a board's pads by size and expanding one such group in a tree. A single static
// PadBoard supplies the layers to both benchmarks. Its Build method walks the top and then the
// bottom layer, looks up a group by size key, creates it when absent and adds the pad to it. The
// expand benchmark builds its groups before timing starts and measures only the work on a fresh
// tree.
constexpr int kTopPads = 60000, kBottomPads = 40000, kSizes = 12;

struct PadBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> myCB;
  PadBoard() {
    board = product->CircuitBoards().Add("PADS");
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    std::vector<int32_t> shapes;
    for (int s = 0; s < kSizes; ++s) {
      const float size = 0.02f + 0.005f * static_cast<float>(s);
      // Even steps make circles and odd ones rectangles, from 0.02 up to 0.075, so all twelve
      // shapes differ in size.
      shapes.push_back(board->pfGetBoardShapeCode(
          s % 2 ? qsb::qviShapesTypes::qvSTRectangle : qsb::qviShapesTypes::qvSTCircle, size, size, 0, 0));
    }
    const int32_t net = board->Nets()->Add("N1")->ID();
    // The shapes take turns, which puts each of the twelve on exactly 5,000 top pads.
    for (int i = 0; i < kTopPads; ++i)
      top->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300),
                    shapes[static_cast<size_t>(i % kSizes)], net, 0, 0, 0, "", "", 0, 0);
    // The factor 7 shares no divisor with 12, so the bottom side still uses every shape but in
    // another order: 0, 7, 2, 9 and so on.
    for (int i = 0; i < kBottomPads; ++i)
      bottom->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300),
                       shapes[static_cast<size_t>((i * 7) % kSizes)], net, 0, 0, 0, "", "", 0, 0);
    myCB = boards.Add(board->Key());
    myCB->InitializeCB(board, "Fixture");
    // Done here for both layers so that the PadType calls in Build do not include the first
    // labelling in the timing. Pad indexes start at 1.
    for (int32_t i = 1; i <= top->PadsCount(); ++i) top->PadType(i);  // the layer's own labelling, once
    for (int32_t i = 1; i <= bottom->PadsCount(); ++i) bottom->PadType(i);
  }
  // The groups as the pad loader builds them.
  void Build(qx::colPads& pads) {
    for (int side = 1; side <= 2; ++side) {
      qsb::Layer& layer = side == 1 ? *top : *bottom;
      for (int32_t i = 1; i <= layer.PadsCount(); ++i) {
        const int32_t shape = static_cast<int32_t>(layer.PadShape(i));
        const std::string key = qx::gfGetPadSizeKey(shape, layer.PadWidth(i), layer.PadHeight(i));
        // The side is not part of the key, so top and bottom pads of equal shape and size end up
        // in one group.
        auto group = pads.Item(key);
        if (!group) {
          group = pads.Add(key, shape, layer.PadWidth(i), layer.PadHeight(i), key);
          // Passes a raw pointer; the PadBoard keeps the object alive, and being static it
          // outlasts the groups.
          group->SetMyCB(myCB.get());
        }
        group->AddPad(i, side, 1, layer.PadType(i));
      }
    }
  }
};

PadBoard& PadGroupsBoard() {
  static PadBoard board;
  return board;
}

void BM_PadGroups_Build(benchmark::State& state) {
  auto& b = PadGroupsBoard();
  for (auto _ : state) {
    qx::colPads pads;
    b.Build(pads);
    benchmark::DoNotOptimize(pads.Count());
  }
  state.SetItemsProcessed(state.iterations() * (kTopPads + kBottomPads));
}
BENCHMARK(BM_PadGroups_Build)->Unit(benchmark::kMillisecond);

void BM_PadGroups_ExpandLargest(benchmark::State& state) {
  auto& b = PadGroupsBoard();
  qx::colPads pads;
  b.Build(pads);
  // Any group would do for the top side, as each shape has the same number of top pads.
  auto group = pads.Item(1);
  int32_t kind = 0;
  // The loop does not stop at a match, so the highest included type from 0 to 10 wins; with none
  // it stays 0.
  for (int32_t k = 0; k <= 10; ++k)
    if (group->IncludesType(k)) kind = k;
  const std::string key = "CB|1|PCS|" + qx::gfGetPadKeyPrefix(kind) + "PadsCol|" + group->Key + "|TPSK|";
  for (auto _ : state) {
    // A new tree each pass, so Expand always meets a node without children. The node is added
    // under the same key that Find then looks up, which is why the result can be dereferenced.
    platform::TreeView tree;
    tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "Top: 0"});
    group->Expand(tree, *tree.Find(key));
    benchmark::DoNotOptimize(tree.Count());
  }
  state.SetItemsProcessed(state.iterations() * kTopPads);
}
BENCHMARK(BM_PadGroups_ExpandLargest)->Unit(benchmark::kMillisecond);

}  // namespace
