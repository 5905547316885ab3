// Gerber flashes printed to PDF: a macro's clear parts and an aperture's hole are clear in the
// flash only, so a pad beneath shows through them, where before they were printed in the paper's
// colour over it (or the hole not at all). The PDF is read back as a picture with pdftoppm.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

constexpr int kPageDpi = 50;  // of the picture read back

// The grey picture of the PDF's first page (P5), or empty when pdftoppm is missing.
struct Grey {
  int width = 0, height = 0;
  QByteArray pixels;
  int At(double xInch, double yInchFromTop) const {
    const int x = static_cast<int>(xInch * kPageDpi), y = static_cast<int>(yInchFromTop * kPageDpi);
    return static_cast<unsigned char>(pixels[y * width + x]);
  }
};

bool Render(const std::string& pdf, Grey& out) {
  QProcess process;
  process.start("pdftoppm", {"-r", QString::number(kPageDpi), "-gray", "-f", "1", "-l", "1", QString::fromStdString(pdf)});
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  const QByteArray data = process.readAllStandardOutput();
  // "P5\n<width> <height>\n255\n" and the bytes.
  const QList<QByteArray> head = data.left(64).split('\n');
  if (head.size() < 4 || head[0] != "P5") return false;
  const QList<QByteArray> size = head[1].split(' ');
  out.width = size.value(0).toInt();
  out.height = size.value(1).toInt();
  const qsizetype start = head[0].size() + head[1].size() + head[2].size() + 3;
  out.pixels = data.mid(start);
  return out.width > 0 && out.pixels.size() >= qsizetype(out.width) * out.height;
}

TEST(GerberPrintMasksTest, ClearPartsAndHolesShowThePadBeneathOnPaper) {
  platform::EnsureGuiApplication();
  ResetLibraryState();
  platform::ResetServices();
  quorvex::test::TempFolder folder("quorvex_print_masks");
  const fs::path gerber = folder.Path() / "holes.gbr";
  // A square pad 0.6 inch across at (1, 10) and at (1, 9). On the first and at (2, 10) a macro:
  // a disc 0.4 across with a clear disc 0.15 across in its middle; on the second and at (2, 9) a
  // round aperture 0.4 across with a hole 0.15 across.
  std::ofstream(gerber, std::ios::binary)
      << "%FSLAX24Y24*%\n%MOIN*%\n%AMRING*\n1,1,0.400,0,0*\n1,0,0.150,0,0*%\n"
      << "%ADD10R,0.600X0.600*%\n%ADD11RING*%\n%ADD12C,0.400X0.150*%\n"
      << "D10*\nX10000Y100000D03*\nX10000Y90000D03*\n"
      << "D11*\nX10000Y100000D03*\nX20000Y100000D03*\n"
      << "D12*\nX10000Y90000D03*\nX20000Y90000D03*\nM02*\n";
  CircuitBoard board;
  auto layer = board.Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  Gerber g(layer.get(), &board);
  ASSERT_EQ(g.Load(gerber.string()), 0);

  const fs::path pdf = folder.Path() / "holes.pdf";
  {
    platform::QtPdfPrinter printer(pdf.string());
    printer.Scale(0, 11, 8.5, 0);  // inches, Y up
    RenderState& r = RenderingState();
    r.printer = &printer;
    r.printXMin = r.printYMin = 0;
    r.printXMax = 8.5f;
    r.printYMax = 11;
    LineArrayStyle style;
    style.minX = style.minY = 0;
    style.maxX = 8.5f;
    style.maxY = 11;
    style.scaledWidths = style.gerberSource = style.fillRegions = true;  // black on white
    bool cancel = false;
    gsDrawLineArray(cancel, printer, false, layer->Lines(), {}, board.pfShapeTables(), style);
    printer.EndDoc();
    r.printer = nullptr;
  }
  ASSERT_TRUE(fs::exists(pdf));
  Grey page;
  if (!Render(pdf.string(), page)) GTEST_SKIP() << "pdftoppm (poppler-utils) not available";
  struct Probe {
    const char* where;
    double x, y;  // inches, Y up
    bool ink;
  };
  const Probe probes[] = {
      {"macro's clear part on the pad", 1.0, 10.0, true},
      {"macro's clear part alone", 2.0, 10.0, false},
      {"macro's ring alone", 2.14, 10.0, true},
      {"aperture's hole on the pad", 1.0, 9.0, true},
      {"aperture's hole alone", 2.0, 9.0, false},
      {"aperture's ring alone", 2.0, 9.14, true},
      {"paper beside the flashes", 2.5, 9.5, false},
  };
  for (const Probe& p : probes) {
    const int grey = page.At(p.x, 11 - p.y);
    EXPECT_EQ(grey < 128, p.ink) << p.where << ": grey " << grey;
  }
  ResetLibraryState();
}

// A negative-image layer printed: the board inside its extents is ink but for the layer's
// flashes, and the paper outside the board stays white.
TEST(GerberPrintMasksTest, ANegativeLayerPrintsInvertedInsideTheBoard) {
  platform::EnsureGuiApplication();
  ResetLibraryState();
  platform::ResetServices();
  quorvex::test::TempFolder folder("quorvex_print_negative");
  const fs::path gerber = folder.Path() / "plane.gbr";
  std::ofstream(gerber, std::ios::binary) << "%FSLAX24Y24*%\n%MOIN*%\n%IPNEG*%\n%ADD10C,0.400*%\n"
                                          << "D10*\nX20000Y95000D03*\nM02*\n";
  CircuitBoard board;
  auto layer = board.Layers()->Add("Plane", qviLayerTypes::qvLTPower, "2");
  Gerber g(layer.get(), &board);
  ASSERT_EQ(g.Load(gerber.string()), 0);
  ASSERT_FALSE(layer->PosPolarity());
  board.psSetExtents(1, 9, 3, 10);

  const fs::path pdf = folder.Path() / "plane.pdf";
  {
    platform::QtPdfPrinter printer(pdf.string());
    printer.Scale(0, 11, 8.5, 0);
    RenderState& r = RenderingState();
    r.printer = &printer;
    r.printXMin = r.printYMin = 0;
    r.printXMax = 8.5f;
    r.printYMax = 11;
    PrintingState().printerPalette = 1;  // black and white
    bool cancel = false;
    for (int32_t pass : {0, 1})
      layer->psDrawLayer(cancel, pass, printer, false, ViewWindow{0, 0, 8.5f, 11}, {}, 0xFFFFFF, 0);
    printer.EndDoc();
    r.printer = nullptr;
  }
  Grey page;
  if (!Render(pdf.string(), page)) GTEST_SKIP() << "pdftoppm (poppler-utils) not available";
  struct Probe {
    const char* where;
    double x, y;
    bool ink;
  };
  const Probe probes[] = {
      {"the flash: clear", 2.0, 9.5, false},
      {"the board beside it", 1.3, 9.5, true},
      {"the board's far corner", 2.9, 9.9, true},
      {"left of the board", 0.8, 9.5, false},
      {"below the board", 2.0, 8.8, false},
  };
  for (const Probe& p : probes) {
    const int grey = page.At(p.x, 11 - p.y);
    EXPECT_EQ(grey < 128, p.ink) << p.where << ": grey " << grey;
  }
  ResetLibraryState();
}

}  // namespace
}  // namespace qsb
