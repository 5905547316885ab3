// The DFT panel over a generated board of 30,000 nets and 100,000 pads (50,000 on each side, every
// other one an access pad): the panel's full run of the board (its lists set up and counted), and
// the access pads and pad spacing reports (with 50,000 pad to pad spacing results), written in the
// column format into memory as the report viewer gets them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/analysis/dft_access_pads_report.h"
#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/dft_spacing_reports.h"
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

// There are more pads per side than nets, so the net index wraps: pads 30,001 to 50,000 fall on
// the first 20,000 nets again. Those nets get two pads on each side, the other 10,000 get one.
constexpr int kReportNets = 30000, kReportPadsPerSide = 50000, kReportSpacings = 50000;

// Answers from the pad index alone, so the reports are timed without the cost of the real pad
// rules and their content is the same in each run. Pad 10 is undersized yet probeable with status
// 1; pad 5 is undersized and refused with status 4.
class AlternatePads final : public qx::clsDFTPads {
 public:
  bool Include(int32_t type) const override { return type >= 1 && type <= 10; }
  bool PadIsProbeable(qsb::Layer&, int32_t padIndex, bool& undersized, bool& masked, bool& maskedPreferred,
                      int32_t& status, bool, bool, int32_t& partID, bool& singlePin) override {
    undersized = padIndex % 5 == 0;
    masked = maskedPreferred = singlePin = false;
    partID = 0;
    status = padIndex % 2 == 0 ? 1 : 4;
    return padIndex % 2 == 0;
  }
};

// The constructor hands the addresses of boards and rules to program-wide state, so an instance
// must stay in place and alive for as long as that state is used.
struct ReportBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> my;
  AlternatePads rules;
  platform::ListView pads, spacing;
  ReportBoard() {
    board = product->CircuitBoards().Add("Reports");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.03f, 0.03f, 0, 0);
    std::vector<int32_t> ids;
    for (int n = 0; n < kReportNets; ++n) {
      auto net = board->Nets()->Add("NET_" + std::to_string(n + 1));
      net->SetNoConnect(false);  // connected though it has no pins
      ids.push_back(net->ID());
    }
    for (int i = 0; i < kReportPadsPerSide; ++i) {
      // Pads fill rows of 250 at a 0.04 pitch: i = 251 gives x = 0.04, y = 0.04. The last pad sits
      // at 9.96, 7.96, inside the extents of 11 by 9 set below.
      const float x = static_cast<float>(i % 250) * 0.04f, y = static_cast<float>(i / 250) * 0.04f;
      const int32_t net = ids[static_cast<size_t>(i % kReportNets)];
      top->pfAddPad(x, y, round, net, 0, 0, 0, "Pad", "", 1, 0);
      bottom->pfAddPad(x, y, round, net, 0, 0, 0, "Via", "", 2, 0);
    }
    board->psSetExtents(0, 0, 11, 9);
    qx::CurrentMyFixture().SetMyCBs(&boards);
    qx::gsSetDFTPads(&rules);
    my = boards.Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
    auto& a = *my->DFTAnalysis();
    a.SetCB(board);
    int32_t any = 0, t = 0, b = 0;
    a.CountPadAccessNets(any, t, b, false, 0);
    a.CountTestPads();
    // The list view is set up before the counts are listed into it, and the counts are made before
    // that. The spacing view below follows the same order.
    a.InitTestPadsListView(pads);
    a.ListTestPadCounts(pads);
    // Spacing results between neighbouring pads of each side, as the spacing run leaves them.
    for (int i = 0; i < kReportSpacings / 2; ++i) {
      // Pairs an odd pad with the next even one, which is always in the same row because rows hold
      // an even 250 pads. The index wraps at 24,999, so i = 24,998 gives 49,997 and 49,998, while
      // the last i, 24,999, repeats the pair 1 and 2. The 0.01 stored matches the 0.04 pitch less
      // the 0.03 pad size.
      const int32_t pad = 1 + 2 * (i % (kReportPadsPerSide / 2 - 1));
      a.TopPadPadSeparations.push_back({pad, pad + 1, 0.01f});
      a.BottomPadPadSeparations.push_back({pad, pad + 1, 0.01f});
    }
    // Set by hand because the results above were filled in directly and no spacing run takes place
    // here.
    a.PadSepRun = true;
    a.InitPadSpacingListView(spacing);
    a.ListPadSpacingCounts(spacing, nullptr);
  }
};

// Built on the first call and then shared by the three benchmarks, also when the library calls one
// again to settle its iteration count. Each benchmark calls it ahead of its loop, so the costly
// build is never timed.
ReportBoard& ReportsBoard() {
  static ReportBoard board;
  return board;
}

void BM_DftAccessPadsReport(benchmark::State& state) {
  auto& b = ReportsBoard();
  std::string extension;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text =
        qx::gfICTAccessPadsReportText(b.my->DFTAnalysis().get(), b.pads, "|", false, false, extension);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  // bytes adds up over all iterations, as the throughput figure needs, so it is divided here to
  // show the size of one report.
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DftAccessPadsReport)->Unit(benchmark::kMillisecond);

void BM_DftPadSpacingReport(benchmark::State& state) {
  auto& b = ReportsBoard();
  std::string extension;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text =
        qx::gfPadSpacingReportText(b.my->DFTAnalysis().get(), nullptr, true, b.spacing, "|", extension);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DftPadSpacingReport)->Unit(benchmark::kMillisecond);

void BM_DftPanelFullRun(benchmark::State& state) {
  auto& b = ReportsBoard();
  qx::DftPanel panel;
  // Setting up the panel is done once and left out of the timing; the loop repeats only the run
  // itself.
  panel.psInitDFTAnalysis();
  for (auto _ : state) panel.psRunDFTAnalysis(b.board, true);
  state.counters["nets"] = kReportNets;
}
BENCHMARK(BM_DftPanelFullRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
