// Gerber flashes drawn to scale on the raster surface cover the pixels whose centres lie inside
// the aperture (as Gerber viewers draw them), not one more all round: a round flash, a rectangle
// and a macro of a circle and an outline, each alone on a 100 dpi picture.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 100, kSize = 100;

// The flash of `apertures` (defining D10) at (0.505, 0.505) inch, the middle of pixel (50, 49),
// drawn filled on a one-inch picture.
platform::QtRasterSurface& Draw(platform::QtRasterSurface& surface, const std::string& apertures) {
  const fs::path file = fs::temp_directory_path() / ("qx_flash_" + std::to_string(::getpid()) + ".gbr");
  {
    std::ofstream out(file, std::ios::binary);
    out << "%FSLAX24Y24*%\n%MOIN*%\n" << apertures << "D10*\nX5050Y5050D03*\nM02*\n";
  }
  ResetLibraryState();
  platform::ResetServices();
  CircuitBoard board;
  auto layer = board.Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  Gerber g(layer.get(), &board);
  EXPECT_EQ(g.Load(file.string()), 0);
  fs::remove(file);
  surface.SetBackColor(0);
  surface.Cls();
  surface.Scale(0, 1, 1, 0);
  LineArrayStyle style;
  style.minX = style.minY = 0;
  style.maxX = style.maxY = 1;
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = 0xFFFFFF;
  style.scaledWidths = true;
  style.gerberSource = true;
  style.fillRegions = true;
  bool cancel = false;
  gsDrawLineArray(cancel, surface, true, layer->Lines(), {}, board.pfShapeTables(), style);
  return surface;
}

struct Coverage {
  int count = 0, minX = kSize, maxX = -1, minY = kSize, maxY = -1;
  int farFromEdge =
      0;  // pixels that differ from `inside` though their centre is a pixel or more from the edge
};

// Lit pixels against the ideal shape: `distance` is the signed distance in pixels of a pixel
// centre (x, y in pixels, y down) from the shape's edge, negative inside.
Coverage Measure(const platform::QtRasterSurface& surface,
                 const std::function<double(double, double)>& distance) {
  Coverage c;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool lit = (surface.Pixel(x, y) & 0xFF) > 127;
      const double d = distance(x + 0.5, y + 0.5);
      if (lit != (d < 0) && std::fabs(d) >= 1.0) ++c.farFromEdge;
      if (!lit) continue;
      ++c.count;
      c.minX = std::min(c.minX, x);
      c.maxX = std::max(c.maxX, x);
      c.minY = std::min(c.minY, y);
      c.maxY = std::max(c.maxY, y);
    }
  return c;
}

constexpr double kCx = 50.5, kCy = 49.5;  // the flash position in pixels

TEST(GerberFlashPixelsTest, RoundFlashCoversThePixelsInsideItsDiameter) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  Draw(surface, "%ADD10C,0.090*%\n");  // 9 pixels across
  const Coverage c = Measure(surface, [](double x, double y) { return std::hypot(x - kCx, y - kCy) - 4.5; });
  EXPECT_EQ(c.maxX - c.minX + 1, 9);
  EXPECT_EQ(c.maxY - c.minY + 1, 9);
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(c.count, 3.14159 * 4.5 * 4.5, 8);
}

TEST(GerberFlashPixelsTest, RectangleFlashCoversItsWidthAndHeightInPixels) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  Draw(surface, "%ADD10R,0.090X0.050*%\n");  // 9 by 5 pixels, edges between pixels
  const Coverage c = Measure(surface, [](double x, double y) {
    return std::max(std::fabs(x - kCx) - 4.5, std::fabs(y - kCy) - 2.5);
  });
  EXPECT_EQ(c.maxX - c.minX + 1, 9);
  EXPECT_EQ(c.maxY - c.minY + 1, 5);
  EXPECT_EQ(c.count, 45);
  EXPECT_EQ(c.farFromEdge, 0);
}

TEST(GerberFlashPixelsTest, MacroCircleAndOutlineCoverThePixelsInsideThem) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // A circle 9 pixels across and, beside it, a square outline 10 pixels wide (pixels 60 to 69,
  // rows 44 to 53).
  Draw(surface,
       "%AMPAIR*\n1,1,0.090,0,0*\n4,1,4,0.095,-0.045,0.195,-0.045,0.195,0.055,0.095,0.055,0.095,-0.045,0*%\n"
       "%ADD10PAIR*%\n");
  const Coverage c = Measure(surface, [](double x, double y) {
    const double circle = std::hypot(x - kCx, y - kCy) - 4.5;
    const double square = std::max(std::fabs(x - 65.0) - 5.0, std::fabs(y - 49.0) - 5.0);
    return std::min(circle, square);
  });
  EXPECT_EQ(c.minX, 46);  // the circle's left column
  EXPECT_NEAR(c.maxX, 69, 1);
  EXPECT_NEAR(c.maxY - c.minY + 1, 10, 1);  // the square's height
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(c.count, 3.14159 * 4.5 * 4.5 + 100, 12);
}

}  // namespace
}  // namespace qsb
