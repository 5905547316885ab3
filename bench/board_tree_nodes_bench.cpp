// The board's test point list and net test flag count on a large board: the all-test-points node
// of a board with 20,000 test points (numbered backwards, so the list sorts them), and counting
// the nets of one flag among 30,000 nets, a third of them with a net test of the current tester.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/recording_tree_window.h"
#include "platform/ui/tree_view.h"

namespace {

// Times two operations on one large board: expanding the node that lists all test points, and
// counting nets by probe type. The TestPointBoard constructor does all the building, and Board()
// keeps a single instance that both benchmarks share, so the costly set-up runs once and outside
// the timed loops. The tree benchmark draws into a recording window, so it needs no real one.
constexpr int kBoardTreeNodesNets = 30000, kTestPoints = 20000;

// The build order matters: pads need the shape code and the net ids, and the test points read
// their positions from the pads. LoadProbesArrays comes last, when all the test points are in
// place.
struct TestPointBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> b;
  TestPointBoard() {
    // Set before any net test is made, so that the tests belong to this tester.
    qx::Program().tables.currentTesterKey = "T1";
    board = product->CircuitBoards().Add("TPBOARD");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
    std::vector<int32_t> ids;
    for (int n = 0; n < kBoardTreeNodesNets; ++n) {
      auto net = board->Nets()->Add("N" + std::to_string(n + 1));
      ids.push_back(net->ID());
      // 10,000 nets get a test, with the no-probe flag alternating among them: n = 0 and 6 have it
      // set, n = 3 and 9 have it clear.
      if (n % 3 == 0) qx::gfGetOrAddNetTest(net.get())->SetNoProbe(n % 2 == 0);
    }
    // The first 20,000 nets get one pad each and the other 10,000 none. Rows of 300 reach x 14.95
    // and y 3.3, inside the extents set below.
    for (int i = 0; i < kTestPoints; ++i)
      top->pfAddPad(0.05f * static_cast<float>(i % 300), 0.05f * static_cast<float>(i / 300), round,
                    ids[static_cast<size_t>(i)], 0, 0, 0, "", "", 0, 0);
    board->psSetExtents(0, 0, 15, 15);
    b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    // The first point gets number 20000 and the last gets 1. Pads count from 1, so point i sits on
    // pad i + 1, which carries the same net id.
    for (int i = 0; i < kTestPoints; ++i)
      b->movCBTestPoints->TPAddWithNet(kTestPoints - i, "TP" + std::to_string(i), top->PadX(i + 1),
                                       top->PadY(i + 1), qsb::qviSides::qvTop, 0.05f,
                                       ids[static_cast<size_t>(i)]);
    b->LoadProbesArrays();
  }
};

TestPointBoard& Board() {
  static TestPointBoard big;
  return big;
}

void BM_BoardTree_ExpandAllTestPoints(benchmark::State& state) {
  auto& big = Board();
  // This is program-wide state that outlasts a run, so each run sets it from its own argument.
  qx::Program().tables.gnProbeListView = static_cast<int32_t>(state.range(0));
  platform::TreeView tree;
  platform::RecordingTreeWindow window(tree);
  tree.Add("", platform::TreeRelation::Child, {.key = "TPA|", .text = "All"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(big.b->ExpandTestPoints(tree, *tree.Find("TPA|"), 4, 0, false));
    // Clearing the log keeps it from growing with every pass.
    window.ClearLog();
  }
}
BENCHMARK(BM_BoardTree_ExpandAllTestPoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BoardTree_CountNetProbeType(benchmark::State& state) {
  auto& big = Board();
  for (auto _ : state) benchmark::DoNotOptimize(big.b->CountNetProbeType(1));
}
BENCHMARK(BM_BoardTree_CountNetProbeType)->Unit(benchmark::kMillisecond);

}  // namespace
