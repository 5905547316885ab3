// The reports window: the standard test point report of 20,000 probes on their pads, sorted by
// location, on a board of 30,000 nets (10,000 of them listed without probes); the NC drill report
// of a board drill table of 50,000 holes in five sizes; the preview of 20,000 lines shown in the
// window on Qt's offscreen platform; on a generated board of 30,000 nets, 100,000 pins and
// 5,000 probes the three net report kinds by probe number, the IPC-D-356A report and the KZ trace
// report.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include <memory>
#include <string>

#include "app/base/probe_types.h"
#include "app/reports/board_reports.h"
#include "app/reports/qt/reports_window.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_app.h"

namespace {

// Builds its whole board in the constructor, so a benchmark that declares one has the data ready
// before its timed loop. The member order matters: board is initialised from product, and members
// are initialised in the order they are declared.
struct ReportsBenchBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("BENCH");
  ReportsBenchBoard() {
    auto top = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    auto bottom = board->Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& nets = *board->Nets();
    // Pads and probes below use net numbers 1 to 20000, which leaves the last 10,000 nets of this
    // loop without a probe.
    for (int i = 1; i <= 30000; ++i) nets.Add("N" + std::to_string(i))->SetNoConnect(false);
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int i = 0; i < 20000; ++i) {
      // 7919 and 200 share no factor, so a run of 200 values of i visits each of the 200 columns
      // once, in scattered order, while y stays on one row. For i = 0, 1, 2 the columns are 0, 119
      // and 38, so x is 0, 11.9 and 3.8. No two probes share a place, and the sort by location
      // gets unsorted input.
      const float x = 0.1f * static_cast<float>((i * 7919) % 200), y = 0.1f * static_cast<float>(i / 200);
      // One probe in three lies on the bottom side. The same side, place and net number go to the
      // pad and to its probe, which is what keeps the two together; change them as a pair.
      const auto side = i % 3 == 0 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
      (side == qsb::qviSides::qvTop ? top : bottom)
          ->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, 0.05f, 0.05f, 0.025f, 0, i + 1,
                    qsb::qviAccessType::qvATAccessible, "SM Pin:U" + std::to_string(i) + "-1");
      // Probe numbers count down from 20000 to 1 while the names count up from TP0, so number
      // order is the reverse of the order of adding.
      set->TPAddWithNet(20000 - i, "TP" + std::to_string(i), x, y, side, 0.05f, i + 1);
    }
    auto drill = board->DrillCollection()->Add("ELEC", "ELEC");
    drill->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
    // Holes fill 125 rows of 400. Because 400 is a multiple of 5, a column holds one size
    // throughout: column 0 has 0.02, column 1 has 0.025, and column 4 has 0.04.
    for (int i = 0; i < 50000; ++i)
      drill->DrillAdd(0.02f * static_cast<float>(i % 400), 0.02f * static_cast<float>(i / 400),
                      0.02f + 0.005f * static_cast<float>(i % 5), true);
  }
};

void BM_StandardTestPointReport20000ProbesByLocation(benchmark::State& state) {
  qx::gsFillProbeTypeTable(qx::ProbeTypeTable());
  ReportsBenchBoard sample;
  qx::frmReports form;
  form.probeSort = 3;
  form.includeTitle = true;
  auto set = sample.board->Fixtures()->Item(1);
  for (auto _ : state) {
    // Emptying the preview lets each pass start from the same state, and the line counter read
    // after the loop then describes one report, not a sum over passes.
    form.page.preview.clear();
    form.psPrintTestPointsReport(sample.board.get(), set, 2, qx::ReportPage::kPreview, 3);
    benchmark::DoNotOptimize(form.page.preview.size());
  }
  state.counters["lines"] = static_cast<double>(form.page.preview.size());
}
BENCHMARK(BM_StandardTestPointReport20000ProbesByLocation)->Unit(benchmark::kMillisecond);

void BM_BoardNcDrillReport50000Holes(benchmark::State& state) {
  // The board is built outside the loop and so is not timed, but it is built again each time the
  // library calls this function to settle on an iteration count.
  ReportsBenchBoard sample;
  qx::frmReports form;
  auto drill = sample.board->DrillCollection()->Item(1);
  for (auto _ : state) {
    form.page.preview.clear();
    form.psPrintCBDrillReport(sample.board.get(), drill.get(), 1, qx::ReportPage::kPreview);
    benchmark::DoNotOptimize(form.page.preview.size());
  }
  state.counters["lines"] = static_cast<double>(form.page.preview.size());
}
BENCHMARK(BM_BoardNcDrillReport50000Holes)->Unit(benchmark::kMillisecond);

void BM_ReportsPreviewOf20000Lines(benchmark::State& state) {
  // Qt needs an application object before any widget is constructed, so this must stay ahead of
  // the window.
  platform::EnsureGuiApplication();
  qx::ReportsWindow window;
  window.show();
  // Handles the events caused by showing the window now, so that the first timed pass does not pay
  // for them.
  QApplication::processEvents();
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i)
    lines.push_back("  " + std::to_string(i) + "      TP" + std::to_string(i) + "                 1.2345    2.3456");
  for (auto _ : state) {
    // Copies all 20,000 strings, since lines must survive for the next pass; the copy counts
    // towards the measured time.
    window.Form().page.preview = lines;
    window.ShowPreview();
    // Layout and paint work that Qt has queued is done here, inside the timed part; without this
    // call the loop could miss the cost of drawing the list.
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.Preview().count());
  }
}
BENCHMARK(BM_ReportsPreviewOf20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 30,000 nets, 10,000 parts of 10 pins (100,000 pins, each on a pad of its side), 5,000 probes.
struct BoardReportsBenchBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("BIG");
  BoardReportsBenchBoard() {
    auto top = board->Layers()->Add("TOP", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    auto bottom = board->Layers()->Add("BOTTOM", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    auto& nets = *board->Nets();
    for (int i = 1; i <= 30000; ++i) nets.Add("NET_" + std::to_string(i));
    for (int p = 0; p < 10000; ++p) {
      // Parts 0, 4, 8 and so on go to the bottom, giving 2,500 there and 7,500 on top; pins and
      // pads follow the side of their part.
      const bool onTop = p % 4 != 0;
      const std::string name = "U" + std::to_string(p);
      // Parts stand 0.2 apart in a 100 by 100 grid. The ten pins reach only 0.09 to the right of
      // x0, so neighbouring parts do not run into each other.
      const float x0 = 0.2f * static_cast<float>(p % 100), y0 = 0.2f * static_cast<float>(p / 100);
      auto part = board->Parts()->Add(name, onTop ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, x0, y0);
      for (int i = 0; i < 10; ++i) {
        // Deals the pins to nets 1 to 30000 in turn and starts over after the last: pin 1 of U0
        // and pin 1 of U3000 are both on net 1. The 100,000 pins go round three times and 10,000
        // further, so nets 1 to 10000 get four pins and the others three.
        const int32_t net = 1 + (p * 10 + i) % 30000;
        const float x = x0 + 0.01f * static_cast<float>(i), y = y0;
        part->PinAdd1(std::to_string(i + 1), x, y, onTop ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom, net,
                      qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
        (onTop ? top : bottom)
            ->AddPad1(qsb::qviShapesTypes::qvSTCircle, x, y, 0.008f, 0.008f, 0.004f, 0, net,
                      qsb::qviAccessType::qvATAccessible, "SM Pin:" + name + "-" + std::to_string(i + 1));
      }
    }
    // Must follow the part loop, since a count taken earlier would miss the pins added after it.
    nets.RecountNetPins();
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    // Probes take every sixth net: 1, 7, 13, up to 29995. As i * 6 stays below 30000 the remainder
    // never wraps, so no net gets two probes.
    for (int i = 0; i < 5000; ++i)
      set->TPAddWithNet(5000 - i, "TP" + std::to_string(i), 0.2f * static_cast<float>(i % 100),
                        0.2f * static_cast<float>(i / 100), qsb::qviSides::qvTop, 0.05f, 1 + (i * 6) % 30000);
  }
};

// The board is built on the first call and then kept until the program ends, so the benchmarks
// below, and the library's repeated calls of them, share one construction. It is handed out by
// reference, so a change made by one benchmark would be seen by those that run later.
BoardReportsBenchBoard& SharedBoardReportsBoard() {
  static BoardReportsBenchBoard board;
  return board;
}

void BM_NetsReportSortedByProbeNumber(benchmark::State& state) {
  auto& sample = SharedBoardReportsBoard();
  qx::frmReports form;
  // Selects the report kind, 1 to 3, from the arguments registered below.
  const int32_t kind = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    form.page.preview.clear();
    qx::PrintNetsReport(form, *sample.board, kind, qx::ReportPage::kPreview, 3);
    benchmark::DoNotOptimize(form.page.preview.size());
  }
  state.counters["lines"] = static_cast<double>(form.page.preview.size());
}
BENCHMARK(BM_NetsReportSortedByProbeNumber)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_IpcReportOf100000Pads(benchmark::State& state) {
  auto& sample = SharedBoardReportsBoard();
  qx::frmReports form;
  for (auto _ : state) {
    form.page.preview.clear();
    qx::PrintIPC356Report(form, *sample.board, qx::ReportPage::kPreview);
    benchmark::DoNotOptimize(form.page.preview.size());
  }
  state.counters["lines"] = static_cast<double>(form.page.preview.size());
}
BENCHMARK(BM_IpcReportOf100000Pads)->Unit(benchmark::kMillisecond);

void BM_KzTraceReportOf100000Pads(benchmark::State& state) {
  auto& sample = SharedBoardReportsBoard();
  qx::frmReports form;
  // The nets of this board are added without a SetNoConnect call, unlike those of
  // ReportsBenchBoard, so they keep the state that Add gives them.
  form.includeNoConnect = true;
  for (auto _ : state) {
    form.page.preview.clear();
    qx::PrintKZTraceReport(form, *sample.board, qx::ReportPage::kPreview);
    benchmark::DoNotOptimize(form.page.preview.size());
  }
  state.counters["lines"] = static_cast<double>(form.page.preview.size());
}
BENCHMARK(BM_KzTraceReportOf100000Pads)->Unit(benchmark::kMillisecond);

}  // namespace
