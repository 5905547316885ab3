// The bead design page on a generated board of 20,000 beads and 5,000 cut-down areas: a page of
// the beads grid and of a cut-down grid fetched, both selection syncs of the keep-out and
// cut-down grids, and RefreshBeadsDisplay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/layer_regions.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/views/bead_design_page.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/fake_data_grid.h"

namespace {

constexpr int kPageBeads = 20000, kPageCutDowns = 5000, kPageKeepouts = 2000;

// Beads alternate sides on traces of 10,000 nets; cut-down areas on both paste stencils, every
// tenth selected; bead keep-outs on both sides, every fifth selected.
struct BeadPageBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::BeadDesignPage page;
  std::array<platform::FakeDataGrid, qx::kBeadGridCount> grids;
  BeadPageBoard() {
    qx::ResetProgramState();
    qx::CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    std::vector<int32_t> ids;
    for (int n = 0; n < kPageBeads / 2; ++n) ids.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    for (int n = 0; n < kPageBeads / 2; ++n) {
      const float y = 0.002f * static_cast<float>(n);
      top->AddTrace(0, y, 0.5f, y, 0.005f, ids[static_cast<size_t>(n)]);
      bottom->AddTrace(0, y, 0.5f, y, 0.005f, ids[static_cast<size_t>(n)]);
    }
    for (int b = 0; b < kPageBeads; ++b) {
      auto& layer = b % 2 ? bottom : top;
      const int32_t i = layer->AddPad1(
          qsb::qviShapesTypes::qvSTOblong, 0.25f, 0.002f * static_cast<float>(b / 2), 0.02f, 0.006f, 0, 0,
          ids[static_cast<size_t>(b / 2)], qsb::qviAccessType::qvATPreferred, "Bead, METB");
      layer->SetQVPadType(i, qsb::qviPadType::qvPTBead);
      layer->SetPadName(i, "BD" + std::to_string(b + 1));
    }
    board->psSetExtents(0, 0, 50, 50);
    auto my = qx::CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    qx::CurrentSession().SetCurrentBoard(board);
    for (int32_t g = 0; g < qx::kBeadGridCount; ++g) {
      grids[static_cast<size_t>(g)].SetVisibleRows(40);
      page.SetGrid(g, &grids[static_cast<size_t>(g)]);
    }
    page.InitBeadsEdit();
    page.SetBeadsEditCB(board);
    for (int c = 0; c < kPageCutDowns; ++c) {
      const float x = 0.02f * static_cast<float>(c % 100), y = 0.02f * static_cast<float>(c / 100);
      auto area = qx::gfAddLayerRegionRect(qx::gfGetPasteMaskLayer(board.get(), 1 + c % 2).get(), x, y,
                                           x + 0.01f, y + 0.01f, "CutDown");
      if (c % 10 == 0) qx::gsSelectPolyGonVertices(area.get(), true);
    }
    qx::clsBeadEdit& edit = *page.Editor();
    for (int k = 0; k < kPageKeepouts; ++k) {
      const float x = 0.03f * static_cast<float>(k % 100), y = 0.03f * static_cast<float>(k / 100);
      auto keepOut = edit.AddBeadKeepout(board.get(), 1 + k % 2, x, y, x + 0.01f, y + 0.01f, "BDKeepout", 2);
      keepOut->SetSelected(k % 5 == 0);
    }
    page.ButtonClick(5, "ListBeads", true);
    page.CountItemClick("TopBeads");
  }
  ~BeadPageBoard() {
    for (int32_t g = 0; g < qx::kBeadGridCount; ++g) page.SetGrid(g, nullptr);
    qx::ResetProgramState();
  }
};

BeadPageBoard& PageBoard() {
  // Kept to the end of the program: the board outlives every benchmark.
  static BeadPageBoard* made = new BeadPageBoard;
  return *made;
}

// A page of 40 rows from the middle of the beads grid and of the top cut-down grid.
void BM_BeadPageGridPageFetch(benchmark::State& state) {
  BeadPageBoard& made = PageBoard();
  for (auto _ : state) {
    for (int32_t g : {qx::kBeadsOnSideGrid, qx::kTopCutDownGrid}) {
      platform::GridRowBuffer rows(40, static_cast<int32_t>(qx::BeadGridColumns(g).size()));
      made.page.GridSource(g).UnboundReadData(rows, g == qx::kBeadsOnSideGrid ? "5000" : "1200", false);
      benchmark::DoNotOptimize(rows.RowsFilled());
    }
  }
}
BENCHMARK(BM_BeadPageGridPageFetch)->Unit(benchmark::kMillisecond);

void BM_BeadPageSyncSelections(benchmark::State& state) {
  BeadPageBoard& made = PageBoard();
  for (auto _ : state) {
    made.page.SyncKeepoutGridSelections();
    made.page.SyncCutDownGridSelections();
    benchmark::DoNotOptimize(made.grids[qx::kTopCutDownGrid].SelBookmarkCount());
  }
}
BENCHMARK(BM_BeadPageSyncSelections)->Unit(benchmark::kMillisecond);

void BM_BeadPageRefreshDisplay(benchmark::State& state) {
  BeadPageBoard& made = PageBoard();
  for (auto _ : state) made.page.RefreshBeadsDisplay();
}
BENCHMARK(BM_BeadPageRefreshDisplay)->Unit(benchmark::kMillisecond);

// Opening the page on the board: unbound, then bound again and refreshed.
void BM_BeadPageOpen(benchmark::State& state) {
  BeadPageBoard& made = PageBoard();
  for (auto _ : state) {
    made.page.ClearBeadsEdit();
    made.page.SetBeadsEditCB(made.board);
    made.page.RefreshBeadsDisplay();
  }
}
BENCHMARK(BM_BeadPageOpen)->Unit(benchmark::kMillisecond);

}  // namespace
