// The whole compare run of two aligned revisions: 20,000 three-pin parts (60,000 pins) and
// 60,000 pads a side on 30,000 nets, 5,000 probes on each board's main set; probes built and
// paired, parts and nets matched both ways, rods checked. Bound: 5 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "bench/bench_boards.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/list_view.h"

namespace {

constexpr int kRunParts = 20000, kRunProbes = 5000;

std::shared_ptr<qsb::CircuitBoard> RunBoard(const std::shared_ptr<qsb::Product>& product,
                                            const std::string& name) {
  auto grid = quorvex::bench::AddGridBoard(*product, name, {30000, 60000, 60000, 0.02f});
  auto& board = *grid.board;
  const auto& ids = grid.netIds;
  for (int p = 0; p < kRunParts; ++p) {
    const float x = 0.05f * static_cast<float>((3 * p) % 300), y = 0.05f * static_cast<float>((3 * p) / 300);
    auto part =
        board.Parts()->Add("U" + std::to_string(p + 1), qsb::qviSides::qvTop, x + 0.05f, y, 0.13f, 0.03f);
    for (int k = 0; k < 3; ++k)
      part->PinAdd1(std::to_string(k + 1), x + 0.05f * static_cast<float>(k), y, qsb::qviSides::qvTop,
                    ids[static_cast<size_t>((3 * p + k) % ids.size())], {}, {});
  }
  board.Nets()->psCountNetPins();
  auto record = qx::gfGetProductFixture(product.get())->MyCircuitBoards().Add(board.Key());
  record->InitializeCB(grid.board, "Fixture");
  record->GetAllCBValues(true);
  // The pads' type texts, worked out once as a loaded board's views and lists do; the run reads them.
  for (const auto& layer : {grid.top, grid.bottom})
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) layer->PadType(i);
  auto set = qx::gfGetFixture(grid.board.get(), "MFK|");
  for (int i = 0; i < kRunProbes; ++i) {
    const int pad = (i * 11) % 60000;
    set->TPAddWithNet(i + 1, "", grid.top->PadX(pad + 1), grid.top->PadY(pad + 1), qsb::qviSides::qvTop,
                      0.02f, grid.top->PadNetID(pad + 1));
  }
  return grid.board;
}

struct RunPair {
  std::shared_ptr<qsb::CircuitBoard> one, two;
  RunPair() {
    auto main = qx::gfGetOrAddProduct("Fixture", "FX|");
    auto revision = qx::gfGetOrAddProduct("Rev 2", "RVK1");
    one = RunBoard(main, "B1");
    two = RunBoard(revision, "B2");
  }
};

RunPair& RunBoards() {
  static RunPair pair;
  return pair;
}

void BM_CompareRun_AlignedRevisions(benchmark::State& state) {
  RunPair& pair = RunBoards();
  for (auto _ : state) {
    qx::gCompareState().CBsAligned = true;
    qx::gsRunCompareAnalysis(pair.one, pair.two);
  }
  state.counters["run_done"] = qx::gCompareState().CompareRunDone ? 1 : 0;
}
BENCHMARK(BM_CompareRun_AlignedRevisions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every probe, part, net, pad and bead kind of the catalogue picks its rows from the run's
// results (the tooling kind reads the run's rod list as it stands); the time is for all kinds
// together, the per-kind time is it over "kinds" (bound 0.2 s each).
void BM_CompareRun_EveryKindsRows(benchmark::State& state) {
  RunPair& pair = RunBoards();
  qx::gCompareState().CBsAligned = true;
  qx::gsAlignCompareBoards(pair.one, pair.two, false, true);
  qx::gsInitCompareReportGroups();
  auto r1 = qx::gfGetMyCB(pair.one.get()), r2 = qx::gfGetMyCB(pair.two.get());
  std::vector<std::shared_ptr<qx::clsNet>> nets1, nets2;
  for (const auto& n : *r1->colNets()) nets1.push_back(n);
  for (const auto& n : *r2->colNets()) nets2.push_back(n);
  int64_t kinds = 0, rows = 0;
  double slowest = 0;
  // One kind's pick, timed on its own: it gives the number of rows it picked.
  auto pick = [&](const std::function<int64_t()>& rowsOfKind) {
    const auto start = std::chrono::steady_clock::now();
    rows += rowsOfKind();
    ++kinds;
    slowest = std::max(
        slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };
  for (auto _ : state) {
    for (const auto& group : qx::CompareReportGroups())
      for (const auto& section : group.Sections) {
        for (const auto& k : section.ProbeKinds)
          pick([&] {
            platform::KeyedCollection<qx::clsProbe> list;
            if (k.PairList)
              qx::gsBuildCompareProbeList(r1->CompareProbes().get(), r2->CompareProbes().get(), k.PairMode,
                                          list);
            else
              qx::gsFilterCompareProbes(*r1->CompareProbes(), list, k);
            return static_cast<int64_t>(list.Count());
          });
        for (const auto& k : section.PartKinds)
          pick([&] {
            std::vector<std::shared_ptr<qx::clsPart>> list;
            qx::gsBuildComparePartList(r1->Parts(), r2->Parts(), k, 6, list);
            return static_cast<int64_t>(list.size());
          });
        for (const auto* kindsOfNets : {&section.NetKinds, &section.NetListKinds})
          for (const auto& k : *kindsOfNets)
            pick([&] {
              std::vector<std::shared_ptr<qx::clsNet>> list;
              qx::gsBuildCompareNetList(nets1, nets2, k, 6, list);
              return static_cast<int64_t>(list.size());
            });
        for (const auto& k : section.PadKinds)
          pick([&] {
            const auto& layer = k.Side == 1 ? r1->TopCompareLayer : r1->BottomCompareLayer;
            layer->psFilterLayerPads(k.LayerTest, 0, 0);
            return static_cast<int64_t>(layer->ReportCount);
          });
        for (const auto& k : section.BeadKinds)
          pick([&] {
            const auto& layer = k.Side == 1 ? r1->TopCompareLayer : r1->BottomCompareLayer;
            layer->psFilterLayerRecords(k.LayerTest);
            return static_cast<int64_t>(layer->ReportCount);
          });
      }
  }
  state.counters["kinds"] = static_cast<double>(kinds);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["slowest_kind_ms"] = slowest;
}
BENCHMARK(BM_CompareRun_EveryKindsRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The compare reports of the run's results: listing every kind of "Standard Reports" with its
// count (bound 1 s), a 64-row grid page of each family (bound 10 ms a page), a find that ends on
// the last part row, and the complete report text.
void CompareReportsReady() {
  static bool ready = false;
  if (ready) return;
  RunPair& pair = RunBoards();
  qx::gCompareState().CBsAligned = true;
  qx::gsAlignCompareBoards(pair.one, pair.two, false, true);
  qx::gsInitCompareReportGroups();
  qx::gsSetCurrentCompareGroup(1);
  ready = true;
}

void BM_CompareReports_ListStandardReports(benchmark::State& state) {
  CompareReportsReady();
  platform::ListView list;
  for (auto _ : state) qx::gsListCompareReport(list);
  state.counters["reports"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_CompareReports_ListStandardReports)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first kind of a family in "Standard Reports" chosen; its rows picked.
void ChooseFirstKind(int32_t family, platform::ListView& list) {
  const auto& sections = qx::CompareReportGroups()[1].Sections;
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].SectionFamily == family) {
      qx::gsSelectCompareReport(static_cast<int32_t>(i), list);
      if (list.Count() > 0) qx::gsSelectCompareListItem(list.At(0));
      return;
    }
}

// The kind of the family with the most rows chosen (the pair's boards agree, so some families
// have few; the bench board has no beads); a 64-row page read through the family's compare grid
// source from the start.
void BM_CompareReports_GridPage(benchmark::State& state) {
  CompareReportsReady();
  const auto family = static_cast<int32_t>(state.range(0));
  platform::ListView list;
  ChooseFirstKind(family, list);
  size_t most = 0;
  int64_t mostRows = -1;
  for (size_t i = 0; i < list.Count(); ++i) {
    int64_t count = 0;
    try {
      count = std::stoll(list.At(i).Column(1));
    } catch (...) {
    }
    if (count > mostRows) most = i, mostRows = count;
  }
  if (list.Count() > 0) qx::gsSelectCompareListItem(list.At(most));
  // The pair's pads all agree, so no pad kind has rows: the page then reads the side's every pad
  // pair (filter code 0), as a pad kind listing them would.
  auto& chosen = qx::gCompareReport();
  if (family == qx::kFamilyPads && mostRows <= 0 && chosen.Layer) {
    chosen.Layer->psFilterLayerPads(0, 0, 0);
    mostRows = chosen.Layer->ReportCount;
  }
  qx::CompareGridSource grid(family);
  platform::GridRowBuffer buffer(64, 11);
  int64_t rows = 0;
  for (auto _ : state) {
    grid.UnboundReadData(buffer, "", false);
    rows += buffer.RowsFilled();
  }
  state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
  state.counters["kind_rows"] = static_cast<double>(mostRows);
}
BENCHMARK(BM_CompareReports_GridPage)
    ->Arg(qx::kFamilyProbes)
    ->Arg(qx::kFamilyParts)
    ->Arg(qx::kFamilyNets)
    ->Arg(qx::kFamilyPads)
    ->Arg(qx::kFamilyBeads)
    ->Arg(qx::kFamilyNetList)
    ->Unit(benchmark::kMillisecond);

void BM_CompareReports_FindToTheLastPart(benchmark::State& state) {
  CompareReportsReady();
  platform::ListView list;
  ChooseFirstKind(qx::kFamilyParts, list);
  const auto& sel = qx::gCompareReport();
  const std::string last = sel.Parts.empty() ? std::string("none") : sel.Parts.back()->Name();
  int32_t at = 0;
  for (auto _ : state) at = qx::gfFindComparePartRow(sel.Part, &sel.Parts, last, true, 1);
  state.counters["rows"] = static_cast<double>(sel.Parts.size());
  state.counters["found_at"] = at;
}
BENCHMARK(BM_CompareReports_FindToTheLastPart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CompareReports_CompleteText(benchmark::State& state) {
  CompareReportsReady();
  size_t size = 0;
  for (auto _ : state) size = qx::gfBuildCompareReportText(1, "|").size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CompareReports_CompleteText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
