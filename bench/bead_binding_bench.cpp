// Binding the bead design to a generated board of 30,000 nets, 100,000 pads and 5,000 beads,
// making the four bead mask layers of it, merged and repeated at four panel offsets, and the bead
// panel's lists of it: the count rows of both sets and the trace-length rows of every net, and
// the beads report of its beads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/unbound_data_grid.h"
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

constexpr int kBindingNets = 30000, kBindingPads = 100000, kBindingBeads = 5000;

// Pads on a 400-wide grid 0.05 apart, alternating sides; every net has a short trace on each
// side; the beads sit on the traces of the first nets.
struct BeadBindingBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  BeadBindingBoard() {
    qx::ResetProgramState();
    qx::CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    std::vector<int32_t> ids;
    ids.reserve(kBindingNets);
    for (int n = 0; n < kBindingNets; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
    for (int p = 0; p < kBindingPads; ++p) {
      const float x = 0.05f * static_cast<float>(p % 400), y = 0.05f * static_cast<float>(p / 400);
      (p % 2 ? bottom : top)->pfAddPad(x, y, round, ids[p % kBindingNets], 0, 0, 0, "", "", 0, 0);
    }
    for (int n = 0; n < kBindingNets; ++n) {
      const float y = 0.001f * static_cast<float>(n);
      top->AddTrace(30, y, 30.5f, y, 0.005f, ids[n]);
      bottom->AddTrace(31, y, 31.25f, y, 0.005f, ids[n]);
    }
    for (int b = 0; b < kBindingBeads; ++b) {
      auto& layer = b % 2 ? bottom : top;
      const int32_t i = layer->AddPad1(qsb::qviShapesTypes::qvSTOblong, 30.1f + (b % 2), 0.001f * static_cast<float>(b),
                                       0.02f, 0.006f, 0, 0, ids[b], qsb::qviAccessType::qvATPreferred, "Bead");
      layer->SetQVPadType(i, qsb::qviPadType::qvPTBead);
      layer->SetPadName(i, "BD" + std::to_string(b + 1));
    }
    board->psSetExtents(0, 0, 40, 40);
    auto my = qx::CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
  }
  ~BeadBindingBoard() { qx::ResetProgramState(); }
};

void BM_BeadSetCB30kNets(benchmark::State& state) {
  BeadBindingBoard made;
  for (auto _ : state) {
    qx::clsBeadEdit edit;
    benchmark::DoNotOptimize(edit.SetCB(made.board));
    benchmark::DoNotOptimize(edit.BeadsCount(1));
  }
  state.SetItemsProcessed(state.iterations() * kBindingPads);
}
BENCHMARK(BM_BeadSetCB30kNets)->Unit(benchmark::kMillisecond);

void BM_BeadMakeMaskLayersMergedFourPanels(benchmark::State& state) {
  BeadBindingBoard made;
  qx::clsBeadEdit edit;
  edit.SetCB(made.board);
  for (int k = 1; k <= 4; ++k) edit.AddPanel(50.0f * static_cast<float>(k), 0, 0);
  for (auto _ : state) {
    edit.MakeMaskLayers(true, 0, true);
    benchmark::DoNotOptimize(edit.BeadMaskLayers[0].get());
  }
  edit.RemoveBeadMaskLayers();
  state.SetItemsProcessed(state.iterations() * kBindingBeads * 5);
}
BENCHMARK(BM_BeadMakeMaskLayersMergedFourPanels)->Unit(benchmark::kMillisecond);

void BM_BeadCountRows30kNets(benchmark::State& state) {
  BeadBindingBoard made;
  qx::clsBeadEdit edit;
  edit.SetCB(made.board);
  platform::ListView nets, beads;
  nets.SetWidth(400);
  beads.SetWidth(400);
  for (auto _ : state) {
    edit.InitBeadsOnNetsListView(nets);
    edit.RefreshBeadCountsListView(nets);
    edit.InitBeadsCountListView(beads);
    edit.RefreshBeadCountsListView(beads);
    benchmark::DoNotOptimize(nets.At(1).subItems[0]);
  }
}
BENCHMARK(BM_BeadCountRows30kNets)->Unit(benchmark::kMillisecond);

void BM_BeadTraceLengthList30kNets(benchmark::State& state) {
  BeadBindingBoard made;
  qx::clsBeadEdit edit;
  edit.SetCB(made.board);
  qx::clsDataGrid grid;
  grid.SetColCount(3);
  for (auto _ : state) {
    edit.RefreshNetTraceLenDataGrid(grid, "All", "All", "No", "");
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(BM_BeadTraceLengthList30kNets)->Unit(benchmark::kMillisecond);

// The beads report of both sides' 5,000 beads in column form, into the report window.
void BM_BeadsReport5kBeads(benchmark::State& state) {
  BeadBindingBoard made;
  qx::clsBeadEdit edit;
  edit.SetCB(made.board);
  edit.ReportDate = [] { return std::string("12/19/2026"); };
  for (auto _ : state) benchmark::DoNotOptimize(edit.PrintBeadsReport(true, "In", ""));
  state.SetItemsProcessed(state.iterations() * kBindingBeads);
}
BENCHMARK(BM_BeadsReport5kBeads)->Unit(benchmark::kMillisecond);

}  // namespace
