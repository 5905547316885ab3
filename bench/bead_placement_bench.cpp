// The bead placement run on a generated board: 20,000 traces of three segments each (60,000
// segments) on their own nets, 60,000 pads beside them, one and three beads per net; beads placed
// per second. The trace corners come from an index built once per run and the pads near each new
// bead from a cell index of each layer's flashes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/list_view.h"

namespace {

constexpr int kPlacementTraces = 20000, kPlacementPads = 60000;

// Traces in rows 0.05 apart, each a zig-zag of three 0.4 in segments; pads on a grid below them.
struct BeadPlacementBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  BeadPlacementBoard() {
    qx::ResetProgramState();
    qx::CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    std::vector<int32_t> ids;
    ids.reserve(kPlacementTraces);
    for (int n = 0; n < kPlacementTraces; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    for (int t = 0; t < kPlacementTraces; ++t) {
      const float x = 1.5f * static_cast<float>(t % 100), y = 0.05f * static_cast<float>(t / 100) + 20;
      top->AddTrace(x, y, x + 0.4f, y, 0.0079f, ids[t]);
      top->AddTrace(x + 0.4f, y, x + 0.8f, y + 0.02f, 0.0079f, ids[t]);
      top->AddTrace(x + 0.8f, y + 0.02f, x + 1.2f, y + 0.02f, 0.0079f, ids[t]);
    }
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
    for (int p = 0; p < kPlacementPads; ++p) {
      const float x = 0.06f * static_cast<float>(p % 2000), y = 0.06f * static_cast<float>(p / 2000);
      (p % 2 ? bottom : top)->pfAddPad(x, y, round, ids[p % kPlacementTraces], 0, 0, 0, "", "", 0, 0);
    }
    board->psSetExtents(0, 0, 150, 40);
    auto my = qx::CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
  }
  ~BeadPlacementBoard() { qx::ResetProgramState(); }
};

void BM_BeadPlacementOnTraces(benchmark::State& state) {
  int64_t placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto made = std::make_unique<BeadPlacementBoard>();
    auto edit = std::make_unique<qx::clsBeadEdit>();
    edit->SetCB(made->board);
    // The generated nets join no part pins: counted as no-connect nets, admitted by the switch.
    qx::clsBeadEdit::IncludeNoConnectNetsSwitch() = true;
    edit->SetMaxBeadsPerNet(static_cast<int32_t>(state.range(0)));
    edit->SetMaxBeadsPerSegment(static_cast<int32_t>(state.range(0)));
    platform::ListItem placedRow, traces, vias;
    traces.checked = true;
    state.ResumeTiming();
    placed += edit->PlaceBeads(1, nullptr, &placedRow, &traces, &vias, nullptr);
    state.PauseTiming();
    edit.reset();
    made.reset();
    qx::clsBeadEdit::IncludeNoConnectNetsSwitch() = false;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(placed);
  state.counters["beads"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BeadPlacementOnTraces)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
