// The probe spacing analyzer on a generated board of 60,000 pads (30,000 a side) with 20,000
// probes on them, a third of them crowded in pairs: the analysis, the spacing fix and the size
// optimisation over the board, and writing the spacing report.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize_window.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"

namespace {

// Each benchmark builds its own ResizeBenchBoard, which resets the global state, fills the
// separation table and lays out pads and probes, then hands the board's product to a fresh
// ProbeResizeWindow. The window goes through Form_Load, SetProduct and Run in that order, with the
// first two outside the timed loop. The fix and the optimisation also put the probe types back
// with the clock stopped, so that each pass begins with the same mix.
constexpr int kResizePads = 60000;
constexpr int kResizeProbes = 20000;

struct ResizeBenchBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
  ResizeBenchBoard() {
    qsb::ResetLibraryState();
    qx::ResetProgramState();
    auto& p = qx::ProbeLib().params;
    p.UseCenterSpacing = true;
    const float share[] = {0, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};
    // Types index the table directly, so row and column 0 stay zero, as do those above 5. An entry
    // is the sum of two shares, which makes the table symmetric: types 1 and 3 get 0.05 + 0.03 =
    // 0.08 either way round.
    p.FamilySeparations.assign(13, std::vector<float>(13, 0.0f));
    for (size_t i = 1; i <= 5; ++i)
      for (size_t j = 1; j <= 5; ++j) p.FamilySeparations[i][j] = share[i] + share[j];
    board = product->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
    const int32_t net = board->Nets()->Add("N")->ID();
    // Pads 0.2 in apart in rows; every third probe gets a partner pad 0.08 in to its right.
    for (int p = 0; p < kResizePads; ++p) {
      const int side = p % 2;
      // An even p and the odd p after it share q, so each position has a top and a bottom pad. For
      // example p = 401 is a bottom pad with q = 200, which starts the second row at x 0, y 0.2.
      const int q = p / 2;
      const float x = 0.2f * static_cast<float>(q % 200), y = 0.2f * static_cast<float>(q / 200);
      (side ? bottom : top)->pfAddPad(x, y, round, net, 0, 0, 0, "", "", 0, 0);
    }
    set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int k = 0; k < kResizeProbes; ++k) {
      const int q = k / 2;
      const float x = 0.2f * static_cast<float>(q % 200), y = 0.2f * static_cast<float>(q / 200);
      // The remainder 5 occurs only for odd k, so only bottom probes are shifted off their pads.
      // Probe k = 5 moves from x 0.4 to 0.48 and ends up 0.12 from bottom probe k = 7 at 0.6: two
      // crowded probes in every six.
      const float dx = k % 6 == 5 ? 0.08f : 0.0f;
      const int32_t i = set->TPAddWithNet(k + 1, "TP" + std::to_string(k + 1), x + dx, y,
                                          k % 2 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop, 0.05f, net);
      set->SetTPFamily(i, static_cast<int16_t>(1 + k % 3));
    }
    // The last pads reach x 39.8 and y 29.8 (q = 29999 is in row 149), so the extents enclose them
    // all.
    board->psSetExtents(0, 0, 40, 40);
    auto my = qx::CurrentMyFixture().MyCBs()->Add(board->Key());
    my->InitializeCB(board, "MFK|");
  }
  ~ResizeBenchBoard() { qx::ResetProgramState(); }
  // Every probe its generated type again.
  void ResetTypes() {
    // The type is worked out from the probe's number, not its index, so it comes out right even if
    // the set's order has changed: number 6 gives 1 + 5 % 3 = 3, as at creation.
    for (int k = 0; k < kResizeProbes; ++k) set->SetTPFamily(k + 1, static_cast<int16_t>(1 + (set->TPNumber(k + 1) - 1) % 3));
  }
};

void BM_ProbeSpacingAnalysis20kProbes(benchmark::State& state) {
  ResizeBenchBoard made;
  qx::ProbeResizeWindow window;
  window.Form_Load();
  window.SetProduct(made.product);
  for (auto _ : state) window.Run("Spacing", true);
  state.SetItemsProcessed(state.iterations() * kResizeProbes);
}
BENCHMARK(BM_ProbeSpacingAnalysis20kProbes)->Unit(benchmark::kMillisecond);

void BM_ProbeSpacingFix20kProbes(benchmark::State& state) {
  ResizeBenchBoard made;
  qx::ProbeResizeWindow window;
  window.Form_Load();
  window.SetProduct(made.product);
  window.chkUpsize = true;
  for (auto _ : state) {
    state.PauseTiming();
    made.ResetTypes();
    state.ResumeTiming();
    window.Run("Spacing", false);
  }
  state.SetItemsProcessed(state.iterations() * kResizeProbes);
}
BENCHMARK(BM_ProbeSpacingFix20kProbes)->Unit(benchmark::kMillisecond);

void BM_ProbeSizeOptimisation20kProbes(benchmark::State& state) {
  ResizeBenchBoard made;
  qx::ProbeResizeWindow window;
  window.Form_Load();
  window.SetProduct(made.product);
  for (auto _ : state) {
    state.PauseTiming();
    made.ResetTypes();
    state.ResumeTiming();
    window.Run("Optimize", true);
  }
  state.SetItemsProcessed(state.iterations() * kResizeProbes);
}
BENCHMARK(BM_ProbeSizeOptimisation20kProbes)->Unit(benchmark::kMillisecond);

void BM_ProbeSpacingReport20kProbes(benchmark::State& state) {
  ResizeBenchBoard made;
  qx::ProbeResizeWindow window;
  window.Form_Load();
  window.SetProduct(made.product);
  // One untimed analysis supplies the results, so the loop measures only the building of the text.
  window.Run("Spacing", true);
  size_t length = 0;
  for (auto _ : state) {
    const std::string report = window.SpacingReport();
    length = report.size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_ProbeSpacingReport20kProbes)->Unit(benchmark::kMillisecond);

}  // namespace
