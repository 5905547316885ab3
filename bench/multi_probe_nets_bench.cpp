// "Nets Requiring Multiple Probes" made again on a board of 30,000 nets, 500 of which the selected
// tester's tests ask to probe twice.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/tree/multi_probe_net_nodes.h"
#include "bench/bench_boards.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

namespace {

void BM_FillMultiProbeNetNodes(benchmark::State& state) {
  qx::ResetProgramState();
  qx::Program().tables.currentTesterKey = "TKEY";
  auto product = std::make_shared<qsb::Product>();
  auto built = quorvex::bench::AddGridBoard(*product, "B", quorvex::bench::kPlacementBoard);
  auto nets = built.board->Nets();
  const int32_t count = nets->Count();
  for (int32_t i = 1; i <= count && i <= 500 * (count / 500); i += count / 500) {
    auto test = std::make_shared<qsb::NetTest>();
    test->SetKey("TKEY|NT");
    test->SetMinProbeCount(2);
    nets->Item(i)->Tests().Add(test, "TKEY|NT");
  }
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child, {.key = "CB|B|NMPC|", .text = "Nets Requiring Multiple Probes"});
  int32_t listed = 0;
  for (auto _ : state) listed = qx::gfFillMultiProbeNetNodes(tree, *node, *built.board);
  state.counters["nets"] = count;
  state.counters["listed"] = listed;
}
BENCHMARK(BM_FillMultiProbeNetNodes)->Unit(benchmark::kMillisecond);

}  // namespace
