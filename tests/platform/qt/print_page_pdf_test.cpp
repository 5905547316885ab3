// A probe map page printed to PDF through the print control: board, grid frame and caption box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Output of a command, or nullopt when it cannot run.
std::optional<std::string> RunCommand(const std::string& command) {
  // The deleter closes the pipe on return and its exit status is dropped. Only a failed popen
  // gives nullopt; a command the shell cannot find gives empty output, which is why HaveTool is
  // asked first.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string out;
  // fgets takes at most 511 characters at a time, so longer lines are joined from pieces.
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

// The name goes into the shell line unquoted, so pass plain command names only.
bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Prints the page the way the board view does: page set-up, the board (clipped to the print
// window), then the frame and captions.
void PrintProbeMap(platform::QtPdfPrinter& printer) {
  // The gsPrintLine calls below take no printer argument, so the shared state must hold it before
  // they run.
  RenderingState().printer = &printer;
  auto pc = std::make_shared<PrintControl>();
  GridView grid;
  grid.SetInterval(qviAxes::qvXAxis, 1);
  grid.SetInterval(qviAxes::qvYAxis, 1);
  grid.SetOrigin(qviAxes::qvXAxis, qviGridView::qvGVCoordinates, 0.5f);
  grid.SetOrigin(qviAxes::qvYAxis, qviGridView::qvGVCoordinates, 0.5f);
  for (int i = 1; i <= 10; ++i) grid.SetCoordinates(i, qviAxes::qvXAxis, "K" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) grid.SetCoordinates(i, qviAxes::qvYAxis, "R" + std::to_string(i));
  grid.SetRows(10);
  grid.SetColumns(7);
  grid.SetPrintControl(pc);
  pc->SetBorderStyle(qviBorderStyle::qvGrid);
  pc->SetCaptionRows(2);
  pc->SetCaptionText(1, 1, "PROBE MAP 7");
  // Caption rows and columns count from 1. Row 2 is split in two before its cells are filled: the
  // text goes in the first, the circle in the second.
  pc->SetCaptionRowColumns(2, 2);
  pc->SetCaptionText(2, 1, "Rev B");
  pc->SetCaptionColumnWidth(1, 1, 2.5f);
  pc->CaptionShapeAdd(2, 2, qviDrawingShapes::qvDSCircle, 255);
  pc->SetCaptionVisible(true);
  pc->SetPalette(qviPrinterPalette::qvColor);

  const float w = static_cast<float>(printer.PageWidthInches()),
              h = static_cast<float>(printer.PageHeightInches());
  // The flag stays on from page set-up through the frame and captions, and goes off before the
  // document is sent.
  PrintingState().printPageOn = true;
  // The page starts at height h and runs by -h, which puts the origin at the lower left with Y up.
  // A4 landscape is about 11.69 by 8.27 inches, so the board from (1, 1) to (9, 6.5) fits.
  psSetUpPrinterPage(printer, 0, h, w, -h, "Liberation Sans");
  // The board: its outline and a trace.
  gsPrintLine(1, 1, 9, 1, 0, 3);
  gsPrintLine(9, 1, 9, 6.5f, 0, 3);
  gsPrintLine(9, 6.5f, 1, 6.5f, 0, 3);
  gsPrintLine(1, 6.5f, 1, 1, 0, 3);
  gsPrintLine(2, 2, 7, 5, 255, 2);
  // Being a reference, it gives the print window as it stands at the call, after the set-up.
  const RenderState& r = RenderingState();
  pc->psDrawPageParts(printer, false, qviUnits::qvInches, r.printXMin, r.printYMin, r.printXMax, r.printYMax,
                      100);
  PrintingState().printPageOn = false;
  // Without this the printer's destructor would drop the document and leave no file.
  printer.EndDoc();
}

TEST(PrintPagePdf, ProbeMapPageWithGridFrameAndCaption) {
  if (!HaveTool("pdfinfo") || !HaveTool("pdftotext"))
    GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  ResetLibraryState();
  platform::ResetServices();
  quorvex::test::TempFolder folder("quorvex_probe_map");
  const fs::path path = folder.Path() / "probe_map.pdf";
  {
    platform::QtPdfPrinter printer(path.string());
    printer.SetPaperSize(9);  // A4
    printer.SetOrientation(platform::PrinterOrientation::Landscape);
    PrintProbeMap(printer);
  }
  ResetLibraryState();
  ASSERT_TRUE(fs::exists(path));
  const auto info = RunCommand("pdfinfo '" + path.string() + "'");
  // The optional must hold a value before the checks below dereference it.
  ASSERT_TRUE(info);
  // The newline in the pattern keeps a count such as 10 from matching.
  EXPECT_TRUE(std::regex_search(*info, std::regex("Pages:\\s+1\\n"))) << *info;
  // In points of 1/72 inch, 297 mm is 297 / 25.4 * 72 = 841.9 and 210 mm is 595.3, which round to
  // 842 x 595.
  EXPECT_TRUE(std::regex_search(*info, std::regex("Page size:\\s+842 x 595 pts \\(A4\\)")))
      << *info;  // landscape
  // The final "-" sends the text to standard output, where RunCommand reads it.
  const auto text = RunCommand("pdftotext -layout '" + path.string() + "' -");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("PROBE MAP 7"), std::string::npos) << *text;
  EXPECT_NE(text->find("Rev B"), std::string::npos) << *text;
  EXPECT_NE(text->find("K3"), std::string::npos) << *text;
  EXPECT_NE(text->find("R5"), std::string::npos) << *text;
}

}  // namespace
}  // namespace qsb
