// The design-for-test analysis of a large board: 30,000 nets, 20,000 parts (17,000 two-pin
// resistors and capacitors on 5,000 parallel groups, 3,000 eight-pin devices) and 60,000 pads
// (a pad under every pin on top, 2,000 vias on the bottom); binding the board, the pad access
// count and the probed and critical net counts, with access pad rules taking every other pad;
// then, with 20,000 probes on the top pads, the test pad count, the pad spacing run, the parts
// count and the probe collision check.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/testability_report.h"
#include "app/model/my_fixture.h"
#include "platform/ui/data_grid.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

// The groups include the singles: 4,000 groups of four and 1,000 single resistors make the 17,000
// two-pin parts.
constexpr int kDftNets = 30000, kDftGroups = 5000, kDftSingles = 1000, kDftDevices = 3000, kDftVias = 2000;

// Every other pad (by index) is an access pad.
class EveryOtherPad final : public qx::clsDFTPads {
 public:
  // Stands in for the real pad rules with plain arithmetic, so the timing shows the analysis and
  // not the rules. Every output is set on each call, so nothing carries over from the pad before.
  // Masking is independent of access: pad 14 is masked and accessible, pad 21 masked and not
  // accessible.
  bool PadIsProbeable(qsb::Layer&, int32_t padIndex, bool& undersized, bool& masked, bool& maskedPreferred,
                      int32_t& status, bool, bool, int32_t& partID, bool& singlePin) override {
    undersized = maskedPreferred = singlePin = false;
    masked = padIndex % 7 == 0;
    partID = 0;
    status = padIndex % 2 == 0 ? 1 : 4;
    return padIndex % 2 == 0;
  }
};

// Builds the board and binds it to the global fixture state. Addresses of its members are handed
// out below, so the object must stay in place while the analysis is in use.
struct DftBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board;
  qx::colMyCircuitBoards boards;
  std::shared_ptr<qx::clsMyCircuitBoard> my;
  EveryOtherPad rules;
  DftBoard() {
    board = product->CircuitBoards().Add("DFT");
    auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    std::vector<int32_t> ids;
    for (int n = 0; n < kDftNets; ++n) {
      auto net = board->Nets()->Add("N" + std::to_string(n + 1));
      // The classes fall on separate nets: ground on n = 0, fixed on 1, critical on 100, 200 and
      // so on, clock on 50, 150 and so on. The 60 no-connect nets are n = 499, 999 and so on.
      net->SetNoConnect(n % 500 == 499);
      if (n == 0) net->SetClass(qsb::qviGCNetClass::qvNCGround);
      if (n == 1) net->SetClass(qsb::qviGCNetClass::qvNCFixed);
      if (n > 1 && n % 100 == 0) net->SetClass(qsb::qviGCNetClass::qvNCCritical);
      if (n > 1 && n % 100 == 50) net->SetClass(qsb::qviGCNetClass::qvNCClk);
      if (n % 40 == 7) net->SetCoverage(qsb::qviCoverage::qvCComplete);
      // Indexed by n from 0 while the names count from 1, so ids[0] is the ground net N1.
      ids.push_back(net->ID());
    }
    int part = 0;
    float x = 0.1f;
    // Adds a pin and a top pad at the same point and on the same net. x grows by 0.01 with every
    // pin of the whole board and is never set back, so no two pins share a place; y depends on the
    // part number alone, which puts all pins of a part in one row.
    auto pin = [&](const std::shared_ptr<qsb::Part>& p, const std::string& name, int32_t netID) {
      x += 0.01f;
      const float px = x, py = static_cast<float>(part % 200) * 0.1f;
      p->PinAdd1(name, px, py, qsb::qviSides::qvTop, netID, {}, {});
      top->pfAddPad(px, py, round, netID, 0, 0, 0, "SM Pin", "", 5, 0);
    };
    auto twoPin = [&](const char* type, int32_t a, int32_t b) {
      // All part types share one counter, which must go up before the pins are added because their
      // y is taken from it. The first group is R1, R2, R3 and C4.
      auto p = board->Parts()->Add((type[0] == 'R' ? "R" : "C") + std::to_string(++part),
                                   qsb::qviSides::qvTop, x, 1, 0.1f, 0.1f);
      p->SetPartType(type);
      p->SetValue(type[0] == 'R' ? "10K" : "1n");
      pin(p, "1", a);
      pin(p, "2", b);
    };
    // 4,000 groups of four parts on distinct net pairs, 1,000 single resistors to ground.
    for (int g = 0; g < kDftGroups - kDftSingles; ++g)
      for (int k = 0; k < 4; ++k) twoPin(k == 3 ? "CAP" : "RES", ids[2 + 2 * g], ids[3 + 2 * g]);
    // These resistors use nets 10000 to 10999, clear of the groups on 2 to 8001 and the devices
    // from 11000 up, so none of them has a part in parallel.
    for (int s = 0; s < kDftSingles; ++s) twoPin("RES", ids[10000 + s], ids[0]);
    // The 24,000 device pins run over 19,000 nets and then wrap: the device with d = 2375 starts
    // again at index 11000, so the first 5,000 of those nets get two pins.
    for (int d = 0; d < kDftDevices; ++d) {
      auto u = board->Parts()->Add("U" + std::to_string(++part), qsb::qviSides::qvTop, x, 1, 0.5f, 0.5f);
      u->SetPartType("IC");
      for (int k = 0; k < 8; ++k)
        pin(u, std::to_string(k + 1), ids[static_cast<size_t>(11000 + (8 * d + k) % 19000)]);
    }
    // Via v goes on net 3 * v, up to 5997. Those are ground and group nets that already have top
    // pads, so they can be reached from both sides.
    for (int v = 0; v < kDftVias; ++v)
      bottom->pfAddPad(static_cast<float>(v) * 0.01f, 5, round, ids[static_cast<size_t>(3 * v)], 0, 0, 0,
                       "Via", "", 2, 0);
    // Comes after the last pin, when x has its final value; 25 leaves room above the highest row
    // at 19.9.
    board->psSetExtents(0, 0, x + 1, 25);
    qx::CurrentMyFixture().SetMyCBs(&boards);
    // The rules are in place before the board is initialised, ahead of any count that asks them
    // about a pad.
    qx::gsSetDFTPads(&rules);
    my = boards.Add(board->Key());
    my->InitializeCB(board, "MFK|");
    my->GetAllCBValues(false);
  }
};

// Built on the first call and kept to the end of the program, because setting up the board takes
// far longer than reusing it. What one benchmark changes in it stays for those that follow.
DftBoard& DftBenchBoard() {
  static DftBoard board;
  return board;
}

// Binds the board only if that has not been done, so the count benchmarks also work when run alone
// and don't bind again after BM_DftSetCB.
qx::clsDFTAnalysis& BoundAnalysis() {
  auto& b = DftBenchBoard();
  auto analysis = b.my->DFTAnalysis();
  if (!analysis->CB()) analysis->SetCB(b.board);
  return *analysis;
}

void BM_DftSetCB(benchmark::State& state) {
  auto& b = DftBenchBoard();
  auto analysis = b.my->DFTAnalysis();
  // Binds the same board again in each pass, since here the binding itself is measured.
  for (auto _ : state) analysis->SetCB(b.board);
}
BENCHMARK(BM_DftSetCB)->Unit(benchmark::kMillisecond);

void BM_DftCountPadAccessNets(benchmark::State& state) {
  auto& analysis = BoundAnalysis();
  for (auto _ : state) {
    // The totals start from zero in each pass, so no count builds on the one before.
    int32_t any = 0, top = 0, bottom = 0;
    benchmark::DoNotOptimize(analysis.CountPadAccessNets(any, top, bottom, true, kDftNets / 30));
  }
}
BENCHMARK(BM_DftCountPadAccessNets)->Unit(benchmark::kMillisecond);

void BM_DftCountProbedNets(benchmark::State& state) {
  auto& analysis = BoundAnalysis();
  for (auto _ : state) analysis.CountProbedNets();
  state.counters["included"] = analysis.IncludedNetsCount;
}
BENCHMARK(BM_DftCountProbedNets)->Unit(benchmark::kMillisecond);

void BM_DftCountCriticalNets(benchmark::State& state) {
  auto& analysis = BoundAnalysis();
  for (auto _ : state) analysis.CountCriticalNets();
  state.counters["pullUps"] = analysis.PadAccessCriticalNets[4].Count;
}
BENCHMARK(BM_DftCountCriticalNets)->Unit(benchmark::kMillisecond);

// The 20,000 probes: one on every third top pad, families 1 to 4, with a spacing of 0.05 inch
// between any two families.
qx::clsDFTAnalysis& ProbedAnalysis() {
  auto& analysis = BoundAnalysis();
  // The static initialiser runs once, however many benchmarks call this, so the probes are not
  // added twice. They stay in the shared analysis, and benchmarks that run later see them too.
  static const bool probed = [&analysis] {
    // Five rows and columns let families 1 to 4 be used directly as indexes.
    qx::ProbeLib().params.FamilySeparations.assign(5, std::vector<float>(5, 0.05f));
    auto& set = *analysis.MainFixture();
    auto& top = *analysis.TopLayer();
    for (int32_t i = 0; i < 20000; ++i) {
      const int32_t pad = 1 + 3 * i;
      const int32_t tp = set.TPAddWithNet(i + 1, "P" + std::to_string(i + 1), top.PadX(pad), top.PadY(pad),
                                          qsb::qviSides::qvTop, 0.05f, top.PadNetID(pad));
      // Families go round 1, 2, 3, 4, so probes added one after another belong to different
      // families.
      set.SetTPFamily(tp, static_cast<int16_t>(1 + i % 4));
    }
    return true;
  }();
  (void)probed;
  return analysis;
}

void BM_DftCountTestPads(benchmark::State& state) {
  auto& analysis = ProbedAnalysis();
  for (auto _ : state) analysis.CountTestPads();
  state.counters["testPads"] = analysis.TopTestPads[0].Count + analysis.BottomTestPads[0].Count;
}
BENCHMARK(BM_DftCountTestPads)->Unit(benchmark::kMillisecond);

void BM_DftRunSpacingAnalysis(benchmark::State& state) {
  auto& analysis = ProbedAnalysis();
  for (auto _ : state) {
    // Clears the flag left by the pass before, so each pass starts as if no run had been made.
    analysis.PadSepRun = false;
    analysis.RunSpacingAnalysis(nullptr, nullptr);
  }
  // Leaves one entry of each list out of the count: sizes 11 and 1 give 10. The sizes are
  // unsigned, so together they must be at least 2.
  state.counters["findings"] =
      static_cast<double>(analysis.TopPadPadSeparations.size() + analysis.BottomPadPadSeparations.size() - 2);
}
BENCHMARK(BM_DftRunSpacingAnalysis)->Unit(benchmark::kMillisecond);

void BM_DftCountIncludedParts(benchmark::State& state) {
  auto& analysis = ProbedAnalysis();
  for (auto _ : state) analysis.CountIncludedParts(false, true);
  state.counters["included"] = analysis.IncludedPartsCount;
}
BENCHMARK(BM_DftCountIncludedParts)->Unit(benchmark::kMillisecond);

void BM_DftRunProbesCollision(benchmark::State& state) {
  auto& analysis = ProbedAnalysis();
  for (auto _ : state) analysis.RunProbesCollision(true, nullptr);
  state.counters["spacing"] = analysis.ProbeSepCount;
}
BENCHMARK(BM_DftRunProbesCollision)->Unit(benchmark::kMillisecond);

// The nets grid over a category of every included net (about 30,000 rows).
qx::clsDFTAnalysis& NetsGridAnalysis() {
  auto& analysis = BoundAnalysis();
  // Fills the grid only if it has fewer than 1,000 rows, so the second grid benchmark reuses the
  // rows of the first. The count has to run before the names are taken from its result.
  if (analysis.NetsGridRowCount() < 1000) {
    int32_t any = 0, top = 0, bottom = 0;
    analysis.CountPadAccessNets(any, top, bottom, false, 0);
    analysis.GridNets = analysis.TestPadCoverageNets[0].Names;
  }
  return analysis;
}

void BM_DftNetsGridPage(benchmark::State& state) {
  auto& analysis = NetsGridAnalysis();
  platform::GridRowBuffer page(64, 8);
  // With 30,000 rows the page starts at bookmark 15000, away from both ends of the list.
  const std::string middle = std::to_string(analysis.NetsGridRowCount() / 2);
  for (auto _ : state) analysis.NetsList_UnboundReadData(page, middle, false);
  state.counters["rows"] = analysis.NetsGridRowCount();
}
BENCHMARK(BM_DftNetsGridPage)->Unit(benchmark::kMicrosecond);

void BM_DftSearchNetsListGrid(benchmark::State& state) {
  auto& analysis = NetsGridAnalysis();
  // Net names are N and a number, so this text matches none and the search can't stop early at a
  // hit.
  for (auto _ : state) benchmark::DoNotOptimize(analysis.SearchNetsListGrid("NO SUCH NET", 0, false));
}
BENCHMARK(BM_DftSearchNetsListGrid)->Unit(benchmark::kMillisecond);

void BM_DftTestabilityReport(benchmark::State& state) {
  auto& b = DftBenchBoard();
  qx::TestabilityReport report;
  // A fixed text in place of the clock keeps the report the same in every pass.
  report.nowText = [] { return std::string("now"); };
  report.ListNetsWithoutProbes = true;
  // Handing over the board is what builds the report, so the options are set before the loop.
  for (auto _ : state) report.SetMyCB(b.my);
  state.counters["lines"] = static_cast<double>(report.Lines().size());
}
BENCHMARK(BM_DftTestabilityReport)->Unit(benchmark::kMillisecond);

}  // namespace
