// "Nets Requiring Multiple Probes" made again on a board of 30,000 nets, 500 of which the selected
// tester's tests ask to probe twice; a plate's "Keep Outs" refilled with 5,000 keep-out elements;
// the plate texts refreshed over a tree of 100,000 nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/tree/multi_probe_net_nodes.h"
#include "app/tree/plate_nodes.h"
#include "bench/bench_boards.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/ui/tree_view.h"

namespace {

// Three refills of tree nodes are timed, each on a tree built beforehand and reused by all passes.
// In this one, chosen nets get a test whose key starts with the current tester's key and which
// asks for two probes; the fill function then lists them under the given node. The two plate
// benchmarks below share a helper that makes the session's product and its plate.
void BM_FillMultiProbeNetNodes(benchmark::State& state) {
  qx::ResetProgramState();
  qx::Program().tables.currentTesterKey = "TKEY";
  auto product = std::make_shared<qsb::Product>();
  auto built = quorvex::bench::AddGridBoard(*product, "B", quorvex::bench::kPlacementBoard);
  auto nets = built.board->Nets();
  const int32_t count = nets->Count();
  // With 30,000 nets the stride is 60, giving nets 1, 61, ... 29,941. The second limit keeps the
  // number at 500 when the count does not divide evenly: 30,100 nets would otherwise give 502.
  // Below 500 nets the stride is 0, but the limit is then 0 too and the loop never starts.
  for (int32_t i = 1; i <= count && i <= 500 * (count / 500); i += count / 500) {
    auto test = std::make_shared<qsb::NetTest>();
    test->SetKey("TKEY|NT");
    test->SetMinProbeCount(2);
    nets->Item(i)->Tests().Add(test, "TKEY|NT");
  }
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child,
                              {.key = "CB|B|NMPC|", .text = "Nets Requiring Multiple Probes"});
  int32_t listed = 0;
  for (auto _ : state) listed = qx::gfFillMultiProbeNetNodes(tree, *node, *built.board);
  state.counters["nets"] = count;
  state.counters["listed"] = listed;
}
BENCHMARK(BM_FillMultiProbeNetNodes)->Unit(benchmark::kMillisecond);

// A probe plate of the session's current product with 5,000 keep-out elements.
std::shared_ptr<qsb::Plate> AddKeepOutPlate(std::shared_ptr<qsb::Product>& product) {
  // The reset comes first, since the product is then made current in the session. The product is
  // handed back through the parameter so that the caller holds it as well as the plate.
  qx::ResetProgramState();
  product = std::make_shared<qsb::Product>();
  qx::CurrentSession().SetCurrentProduct(product);
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("ProbePlate");
  plate->SetPlateType(qsb::qviPlateType::qvPLProbe);
  product->Plates().Add(plate, "ProbePlate");
  auto keepOuts = plate->DrawingObjects().Add("KOS|");
  for (int i = 0; i < 5000; ++i) {
    // The elements form a grid of 100 columns and 50 rows at a pitch of 0.1. With sides of 0.05
    // they never touch.
    const float x = 0.1f * static_cast<float>(i % 100), y = 0.1f * static_cast<float>(i / 100);
    keepOuts->SetElementID(
        keepOuts->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, x, y, x + 0.05f, y + 0.05f), -9);
  }
  return plate;
}

void BM_RefillPlateKeepOuts(benchmark::State& state) {
  std::shared_ptr<qsb::Product> product;
  auto plate = AddKeepOutPlate(product);
  platform::TreeView tree;
  const auto* node =
      tree.Add("", platform::TreeRelation::Child,
               {.key = "FXTK|KPR|PB1|FX|PLS|PLS|PL|ProbePlateKOS|", .text = "Keep Outs", .tag = "KOS|"});
  for (auto _ : state) qx::gsFillPlateKeepOutNodes(tree, *node, *plate);
  // Taken after the last pass, so the figure would rise with the number of passes if a refill kept
  // the old nodes.
  state.counters["listed"] = static_cast<double>(node->Children().size());
}
BENCHMARK(BM_RefillPlateKeepOuts)->Unit(benchmark::kMillisecond);

void BM_RefreshPlateNodes(benchmark::State& state) {
  std::shared_ptr<qsb::Product> product;
  auto plate = AddKeepOutPlate(product);
  platform::TreeView tree;
  // The plate's own nodes go in before the filler nodes, under a "Plates" branch that the same
  // statement creates.
  qx::gsAddPlateNodes(*plate, tree,
                      tree.Add("", platform::TreeRelation::Child,
                               {.key = "FXTK|KPR|PB1|FX|PLS|", .text = "Plates", .tag = "PLS|"}));
  // Other nodes up to 100,000: 100 groups of 950 leaves.
  for (int g = 0; g < 100; ++g) {
    // The group key prefixes its leaves' keys, "G7|12" for instance, so no two of the 95,100
    // filler nodes share one.
    const std::string group = "G" + std::to_string(g) + "|";
    tree.Add("", platform::TreeRelation::Child, {.key = group, .text = group});
    for (int i = 0; i < 950; ++i)
      tree.Add(group, platform::TreeRelation::Child,
               {.key = group + std::to_string(i), .text = "x", .tag = "NT|"});
  }
  // The call gets the tree alone, with no plate or node to start from.
  for (auto _ : state) qx::gsRefreshPlateNodes(tree);
}
BENCHMARK(BM_RefreshPlateNodes)->Unit(benchmark::kMillisecond);

}  // namespace
