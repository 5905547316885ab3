// The main window's current board and net: a product of 50 boards of 2,000 two-pin parts made
// current with its thumbnails fitted, and a net of 5,000 pads made current with the pads-on-net
// display built.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/fixture/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/net_display.h"
#include "app/shell/program_state.h"
#include "app/shell/session.h"
#include "app/views/main_views.h"
#include "bench/bench_boards.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/services.h"

namespace {

using quorvex::bench::AddGridBoard;
using quorvex::bench::AddTwoPinParts;
using quorvex::bench::GridBoard;

struct MainViewsBench {
  std::shared_ptr<qx::MainViews> views;
  std::shared_ptr<qsb::Product> product;
  MainViewsBench() {
    qsb::ResetLibraryState();
    platform::ResetServices();
    qx::ResetProgramState();
    views = std::make_shared<qx::MainViews>(qx::CurrentSession());
    qx::Program().mainWindow = views;
    product = qx::CurrentSession().System().Products().Add("Panel", "PNL|");
    qx::CurrentSession().SetCurrentProduct(product);
  }
  ~MainViewsBench() {
    qx::Program().mainWindow.reset();
    qx::ResetProgramState();
  }
};

void BM_SetCurrentCBOf50Boards(benchmark::State& state) {
  MainViewsBench b;
  const GridBoard grid{4000, 4000, 0, 0.02f};
  for (int i = 0; i < 50; ++i) {
    auto built = AddGridBoard(*b.product, "B" + std::to_string(i + 1), grid);
    AddTwoPinParts(*built.board, built.netIds, 2000);
  }
  int next = 1;
  for (auto _ : state) {
    b.views->SetCurrentCB(b.product, b.product->CircuitBoards().Item(next), false);
    next = next % 50 + 1;
  }
  state.SetLabel("50 boards of 2,000 parts");
}
BENCHMARK(BM_SetCurrentCBOf50Boards)->Unit(benchmark::kMillisecond);

void BM_SetCurrentNetOf5000Pads(benchmark::State& state) {
  MainViewsBench b;
  // 12 nets over 60,000 top pads: 5,000 pads each.
  auto built = AddGridBoard(*b.product, "BIG", GridBoard{12, 60000, 0, 0.02f});
  auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(built.board->Key());
  my->InitializeCB(built.board, "Fixture");
  my->GetAllCBValues(true);
  b.views->SetCurrentCB(b.product, built.board, false);
  b.views->gNetDisplay = std::make_shared<qx::clsNetDisplay>();
  auto first = built.board->Nets()->LookUpID(built.netIds[0]);
  auto second = built.board->Nets()->LookUpID(built.netIds[1]);
  bool which = false;
  for (auto _ : state) {
    b.views->SetCurrentNet(which ? first : second, true, nullptr);
    which = !which;
  }
  state.SetLabel("5,000 pads");
}
BENCHMARK(BM_SetCurrentNetOf5000Pads)->Unit(benchmark::kMillisecond);

}  // namespace
