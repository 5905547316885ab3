// The print window over a generated board of 20,000 parts and 5,000 probes of twelve part
// numbers: opening it (page preview, part-number groups, title and legend boxes), printing the
// page with title box and probes legend to PDF, and the parts and probes coordinate reports.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/base/general_report.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/reports/print_form.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/grid_layout.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "platform/ui/printers.h"

namespace {

// Builds one large board in a view and times the print window on it in three ways. Each benchmark
// makes its own board through MakePrintBenchBoard(), which also resets the library, the services
// and the program state, so anything a benchmark installs there has to come after that call. A
// print window is loaded from the view, used and unloaded, and the library state is reset at the
// end.
struct PrintBenchBoard {
  std::shared_ptr<qsb::Quorvex> view;
  std::shared_ptr<qsb::CircuitBoard> board;
};

PrintBenchBoard MakePrintBenchBoard() {
  // Qt needs its application object before text can be painted, so this comes ahead of the raster
  // surface.
  platform::EnsureGuiApplication();
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  qx::gsFillProbeTypeTable(qx::ProbeTypeTable());
  PrintBenchBoard b;
  b.view = qsb::Quorvex::Create(std::make_shared<platform::QtRasterSurface>(800, 600));
  b.view->Resize(12000, 9000);
  b.board = b.view->System().Products().Add("P")->CircuitBoards().Add("B");
  auto top = b.board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  top->SetViewTop(true);
  auto parts = b.board->Parts();
  parts->SetSortOnAdd(false);
  parts->SetShowZeroPinParts(true);  // the generated parts have bodies only
  for (int i = 0; i < 20000; ++i)
    parts->Add("U" + std::to_string(i), qsb::qviSides::qvTop, 0.1f * (i % 200), 0.1f * (i / 200), 0.06f,
               0.03f);
  auto set = b.board->Fixtures()->Add("MFK|", "MFK|");
  for (int i = 0; i < 5000; ++i) {
    // Probes are spaced 0.2 apart and parts 0.1, so each probe sits on a part's position: probe
    // 101 and part U402 are both at (0.2, 0.2). TPAdd() returns the index that the two setters
    // below need.
    const int32_t tp = set->TPAdd(i + 1, "TP" + std::to_string(i), 0.2f * (i % 100), 0.2f * (i / 100),
                                  qsb::qviSides::qvTop, 0.05f);
    set->SetTPPartNumber(tp, "PN-" + std::to_string(i % 12));
    // Since 4 divides 12, all probes of one part number share a family: PN-5 is always family 2.
    // Eight part numbers get 417 probes and four get 416.
    set->SetTPFamily(tp, static_cast<int16_t>(1 + i % 4));
  }
  b.board->Fixtures()->SetCurrent(set);
  b.board->psSetExtents(0, 0, 20, 20);
  b.board->psSetReady(true);  // as a loaded board: drawn on the page
  b.view->SetCurrentCircuitBoard(b.board);
  // The fit comes last, once the board has its extents and is the view's current board.
  b.view->FitObjectInView(b.board.get(), 90);
  return b;
}

void BM_PrintWindowOpenAndClose(benchmark::State& state) {
  PrintBenchBoard b = MakePrintBenchBoard();
  for (auto _ : state) {
    // The window is created anew in each pass, so the time covers construction, loading, unloading
    // and destruction.
    qx::frmPrint print;
    print.Load(*b.view);
    benchmark::DoNotOptimize(print.partNumbers.size());
    print.Unload();
  }
  qsb::ResetLibraryState();
}
BENCHMARK(BM_PrintWindowOpenAndClose)->Unit(benchmark::kMillisecond);

void BM_PrintWindowPdfWithTitleAndLegend(benchmark::State& state) {
  PrintBenchBoard b = MakePrintBenchBoard();
  const std::string pdf =
      (std::filesystem::temp_directory_path() / "quorvex_print_window_bench.pdf").string();
  auto list = std::make_shared<platform::FixedPrinterList>();
  list->Add(std::make_shared<platform::QtPdfPrinter>(pdf));
  // The list goes in after the board is made, because MakePrintBenchBoard() resets the services,
  // and before the print window is created and loaded.
  platform::Services().printers = list;
  qx::frmPrint print;
  print.Load(*b.view);
  print.SetIncludeLegend(true);
  bool printed = false;
  for (auto _ : state) {
    // The caption box is refreshed inside the loop, so its cost is part of each measured print.
    print.UpdateCaptionBox();
    printed = print.Control()->PrintSystem();
  }
  // This reports the last pass only; an earlier failed print would not show here.
  state.counters["printed"] = printed ? 1 : 0;
  // The size is in units of 1,024 bytes, and 0 stands for a file that does not exist.
  state.counters["pdf_kb"] = std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) / 1024.0 : 0;
  print.Unload();
  // std::filesystem::remove(pdf);
  qsb::ResetLibraryState();
}
BENCHMARK(BM_PrintWindowPdfWithTitleAndLegend)->Unit(benchmark::kMillisecond);

void BM_PrintWindowCoordinateReports(benchmark::State& state) {
  PrintBenchBoard b = MakePrintBenchBoard();
  qx::frmPrint print;
  print.Load(*b.view);
  qsb::GridLayout grid;
  qsb::gsBuildGridNumbering(grid, 0, 0, 1, 0, 0, 20, 20);
  // The grid covers the board's 20 by 20 extents and is handed over once, so building it is not
  // timed.
  print.Control()->psSetGridLayout(grid);
  for (auto _ : state) {
    print.PrintPartsCoordinates();
    print.PrintProbeCoordinates();
    // The report text is read through the shared frmGeneralPrint(), not from the print window
    // itself.
    benchmark::DoNotOptimize(qx::frmGeneralPrint().ReportText().size());
  }
  state.counters["report_kb"] = qx::frmGeneralPrint().ReportText().size() / 1024.0;
  print.Unload();
  qsb::ResetLibraryState();
}
BENCHMARK(BM_PrintWindowCoordinateReports)->Unit(benchmark::kMillisecond);

}  // namespace
