// The grid overlay of an 80 x 80 coordinate grid with crosses on a 2000 x 1500 picture, and a
// probe map page with grid frame and caption box printed to PDF.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_raster_surface.h"

namespace {

using namespace qsb;

// Sets up a numbered coordinate grid and times it in two settings, as an overlay on a raster
// surface and as the frame of a printed page. CoordinateGrid() labels the columns C1, C2 and so on
// and the rows 1, 2 and so on, counting from 1, at an interval of 1. The overlay draws straight to
// a surface passed in, while the page test also works through the shared rendering and printing
// state, which it has to set for each new printer.
void CoordinateGrid(GridView& grid, int32_t cells) {
  grid.SetInterval(qviAxes::qvXAxis, 1);
  grid.SetInterval(qviAxes::qvYAxis, 1);
  for (int32_t i = 1; i <= cells; ++i) {
    grid.SetCoordinates(i, qviAxes::qvXAxis, "C" + std::to_string(i));
    grid.SetCoordinates(i, qviAxes::qvYAxis, std::to_string(i));
  }
  grid.SetRows(cells);
  grid.SetColumns(cells);
  grid.SetView(qviGridView::qvGVCoordinates);
}

void BM_GridOverlayCrosses80(benchmark::State& state) {
  ResetLibraryState();
  platform::QtRasterSurface surface(2000, 1500);
  // One grid cell is one unit: 25 pixels wide and 18.75 high, with y growing upward.
  surface.Scale(0, 80, 80, 0);
  GridView grid;
  CoordinateGrid(grid, 80);
  grid.SetStyle(qviGridViewStyle::qvGVSCrosses);
  grid.SetVisible(true);
  for (auto _ : state) {
    int16_t cancel = 0;
    grid.DrawGrid(surface, cancel, true, 1, "Liberation Sans", 8, 0, 0, 80, 80);
  }
}
BENCHMARK(BM_GridOverlayCrosses80)->Unit(benchmark::kMillisecond);

void BM_ProbeMapPageToPdf(benchmark::State& state) {
  ResetLibraryState();
  // The process ID in the name keeps two runs at the same time from writing to one file.
  const auto path =
      std::filesystem::temp_directory_path() / ("quorvex_bench_page_" + std::to_string(::getpid()) + ".pdf");
  auto pc = std::make_shared<PrintControl>();
  GridView grid;
  CoordinateGrid(grid, 10);
  grid.SetPrintControl(pc);
  pc->SetBorderStyle(qviBorderStyle::qvGrid);
  pc->SetCaptionRows(3);
  pc->SetCaptionText(1, 1, "PROBE MAP 7");
  // Row 2 is divided into three columns before its text is set, so column 2 is the middle one.
  pc->SetCaptionRowColumns(2, 3);
  pc->SetCaptionText(2, 2, "Rev B");
  pc->CaptionShapeAdd(3, 1, qviDrawingShapes::qvDSCircle, 255);
  pc->SetCaptionVisible(true);
  for (auto _ : state) {
    platform::QtPdfPrinter printer(path.string());
    printer.SetOrientation(platform::PrinterOrientation::Landscape);
    // gsPrintLine() takes no printer, so the current one is made known through the shared state.
    RenderingState().printer = &printer;
    PrintingState().printPageOn = true;
    const float w = static_cast<float>(printer.PageWidthInches()),
                h = static_cast<float>(printer.PageHeightInches());
    // The page starts at y = h with a height of -h, so y is 0 at the bottom edge and grows upward.
    // The orientation is set before the size is read, so w and h are those of the landscape page.
    psSetUpPrinterPage(printer, 0, h, w, -h, "Liberation Sans");
    // The 50 lines run from x 1 to 9, at heights from 1 to 5.9.
    for (int i = 0; i < 50; ++i) gsPrintLine(1, 1 + 0.1f * i, 9, 1 + 0.1f * i, 0, 2);
    const RenderState& r = RenderingState();
    pc->psDrawPageParts(printer, false, qviUnits::qvInches, r.printXMin, r.printYMin, r.printXMax,
                        r.printYMax, 100);
    printer.EndDoc();
    // The printer is local to this pass, so the shared pointer is cleared before it goes out of
    // scope and would dangle.
    RenderingState().printer = nullptr;
  }
  std::filesystem::remove(path);
  ResetLibraryState();
}
BENCHMARK(BM_ProbeMapPageToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
