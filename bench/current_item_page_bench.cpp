// The current-item page: a net of 5,000 pins made current, its rows built, the four net grids
// each asking for a 64-row page and the net's tree filled; the net highlights over 30,000 nets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/net_display.h"
#include "app/views/current_item_page.h"
#include "app/views/current_trees.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "platform/services.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/tree_view.h"

namespace {

// The net frame's tree (tvProject(8)) as the main window fills it.
class NetTreeCalls final : public qx::MainViewsCalls {
 public:
  void psSetNetTreeView(qsb::Net* net1, qsb::Net* net2) override { qx::psSetNetTreeView(tree, net1, net2); }
  platform::TreeView tree;
};

void BM_CurrentPageNetOf5000Pins(benchmark::State& state) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto views = std::make_shared<qx::MainViews>(qx::CurrentSession());
  qx::Program().mainWindow = views;
  auto product = qx::CurrentSession().System().Products().Add("Panel", "PNL|");
  qx::CurrentSession().SetCurrentProduct(product);
  // Two nets, 5,000 two-pin parts: each net has 5,000 pins.
  auto built = quorvex::bench::AddGridBoard(*product, "BIG", quorvex::bench::GridBoard{2, 12000, 0, 0.02f});
  quorvex::bench::AddTwoPinParts(*built.board, built.netIds, 5000);
  auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(built.board->Key());
  my->InitializeCB(built.board, "Fixture");
  my->GetAllCBValues(true);
  views->SetCurrentCB(product, built.board, false);
  views->gNetDisplay = std::make_shared<qx::clsNetDisplay>();
  auto calls = std::make_shared<NetTreeCalls>();
  views->SetCalls(calls);
  qx::CurrentItemPage& page = qx::CurrentPage();
  platform::FakeDataGrid grids[5];
  for (int i : {0, 1, 2, 4}) {
    grids[i] = platform::FakeDataGrid(std::vector<std::string>(11, ""));
    grids[i].SetVisibleRows(64);
    page.SetNetGrid(i, &grids[i]);
  }
  auto first = built.board->Nets()->LookUpID(built.netIds[0]);
  auto second = built.board->Nets()->LookUpID(built.netIds[1]);
  bool which = false;
  for (auto _ : state) {
    views->SetCurrentNet(which ? first : second, true, nullptr);
    which = !which;
  }
  state.counters["rows"] = static_cast<double>(grids[0].ShownRows().size());
  state.counters["treeNodes"] = static_cast<double>(calls->tree.TopNodes().size());
  for (int i : {0, 1, 2, 4}) page.SetNetGrid(i, nullptr);
  qx::Program().mainWindow.reset();
  qx::ResetProgramState();
  state.SetLabel("5,000 pins, 64-row pages");
}
BENCHMARK(BM_CurrentPageNetOf5000Pins)->Unit(benchmark::kMillisecond);

// The coverage highlight of the nets without probes and the clearing of every highlight on a
// board of 30,000 nets.
void BM_HighlightAndClearOver30000Nets(benchmark::State& state) {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto views = std::make_shared<qx::MainViews>(qx::CurrentSession());
  qx::Program().mainWindow = views;
  auto product = qx::CurrentSession().System().Products().Add("Panel", "PNL|");
  qx::CurrentSession().SetCurrentProduct(product);
  auto built = quorvex::bench::AddGridBoard(*product, "BIG", quorvex::bench::kPlacementBoard);
  auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(built.board->Key());
  my->InitializeCB(built.board, "Fixture");
  my->GetAllCBValues(true);
  views->SetCurrentCB(product, built.board, false);
  qx::NetHighlights unprobed;
  unprobed.withoutProbes = true;
  for (auto _ : state) {
    qx::psHighlightNets(*views, unprobed);
    qx::ClearAllHighlights(*views);
  }
  qx::Program().mainWindow.reset();
  qx::ResetProgramState();
  state.SetLabel("30,000 nets: highlight, then clear");
}
BENCHMARK(BM_HighlightAndClearOver30000Nets)->Unit(benchmark::kMillisecond);

}  // namespace
