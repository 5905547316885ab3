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
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/common/gerber_layer_picture.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 100, kSize = 100;

// The Gerber records `body` (after a 2.4 inch format statement) drawn filled on a one-inch
// picture, as the views draw a Gerber layer to scale (or, not `toScale`, with pen widths in
// pixels), in the views' fill style `viewFill` (1: the outline view).
platform::QtRasterSurface& DrawFile(platform::QtRasterSurface& surface, const std::string& body,
                                    bool toScale = true, int32_t viewFill = 0) {
  const fs::path file = fs::temp_directory_path() / ("qx_flash_" + std::to_string(::getpid()) + ".gbr");
  {
    std::ofstream out(file, std::ios::binary);
    out << "%FSLAX24Y24*%\n%MOIN*%\n" << body << "M02*\n";
  }
  ResetLibraryState();
  platform::ResetServices();
  CircuitBoard board;
  auto layer = board.Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  Gerber g(layer.get(), &board);
  EXPECT_EQ(g.Load(file.string()), 0);
  fs::remove(file);
  ModelRootState().viewFillStyle = viewFill;  // as the view's paint sets it before the layers
  surface.SetBackColor(0);
  surface.Cls();
  surface.Scale(0, 1, 1, 0);
  LineArrayStyle style;
  style.minX = style.minY = 0;
  style.maxX = style.maxY = 1;
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = 0xFFFFFF;
  style.scaledWidths = toScale;
  style.gerberSource = true;
  quorvex::test::DrawGerberPicture(surface, layer->Lines(), board.pfShapeTables(), style, !layer->PosPolarity());
  ModelRootState().viewFillStyle = 0;
  return surface;
}

// The flash of `apertures` (defining D10) at (0.505, 0.505) inch, the middle of pixel (50, 49).
platform::QtRasterSurface& Draw(platform::QtRasterSurface& surface, const std::string& apertures) {
  return DrawFile(surface, apertures + "D10*\nX5050Y5050D03*\n");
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

// Signed pixel distances (negative inside) of a box and of a ring, for Measure.
double BoxDistance(double x, double y, double x0, double x1, double y0, double y1) {
  return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
}
double RingDistance(double x, double y, double cx, double cy, double inner, double outer) {
  const double d = std::hypot(x - cx, y - cy);
  return std::max(inner - d, d - outer);
}

bool Lit(const platform::QtRasterSurface& surface, int x, int y) {
  return (surface.Pixel(x, y) & 0xFF) > 127;
}

TEST(GerberFlashPixelsTest, ClearMacroPartsCutTheMacroOnlyNotThePadBeneath) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // A 31-pixel square pad, then a ring macro (20 pixels across, a 10-pixel hole) flashed on it
  // and once more alone at (0.205, 0.205) inch, the middle of pixel (20, 79).
  DrawFile(surface,
           "%ADD11R,0.310X0.310*%\n%AMRING*\n1,1,0.200,0,0*\n1,0,0.100,0,0*%\n%ADD12RING*%\n"
           "D11*\nX5050Y5050D03*\nD12*\nX5050Y5050D03*\nX2050Y2050D03*\n");
  EXPECT_TRUE(Lit(surface, 50, 49));   // the pad shows through the hole of the ring on it
  EXPECT_FALSE(Lit(surface, 20, 79));  // the lone ring's hole
  const Coverage c = Measure(surface, [](double x, double y) {
    return std::min(BoxDistance(x, y, 35, 66, 34, 65), RingDistance(x, y, 20.5, 79.5, 5, 10));
  });
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(c.count, 961 + 3.14159 * (100 - 25), 10);
}

// The main view's wire frame (outline) view: a macro flashed to scale shows its circle and its
// outline polygon as outlines, not filled.
TEST(GerberFlashPixelsTest, MacroInTheOutlineViewIsOutlinedOnly) {
  const std::string macro =
      "%AMPAIR*\n1,1,0.090,0,0*\n4,1,4,0.095,-0.045,0.195,-0.045,0.195,0.055,0.095,0.055,0.095,-0.045,0*%\n"
      "%ADD10PAIR*%\nD10*\nX5050Y5050D03*\n";
  for (int32_t viewFill : {0, 1}) {
    SCOPED_TRACE(viewFill == 0 ? "solid view" : "outline view");
    platform::QtRasterSurface surface(kSize, kSize, kDpi);
    DrawFile(surface, macro, true, viewFill);
    const bool solid = viewFill == 0;
    EXPECT_EQ(Lit(surface, 50, 49), solid);  // the circle's middle
    EXPECT_EQ(Lit(surface, 65, 49), solid);  // the square's middle
    int rim = 0, edge = 0;
    for (int y = 40; y < 60; ++y) rim += Lit(surface, 46, y) || Lit(surface, 45, y);
    for (int x = 60; x < 70; ++x) edge += Lit(surface, x, 44) || Lit(surface, x, 43);
    EXPECT_GT(rim, 0);   // the circle's left rim
    EXPECT_GE(edge, 8);  // the square's top side
    EXPECT_FALSE(Lit(surface, 80, 49));  // outside the flash
  }
}

// The pads of a Gerber layer drawn to scale by the layer's own pad pass, as the board view draws
// them in its fill style `viewFill` (1: the outline view), on a one-inch picture.
platform::QtRasterSurface& DrawPads(platform::QtRasterSurface& surface, const std::string& body,
                                    int32_t viewFill) {
  const fs::path file = fs::temp_directory_path() / ("qx_pads_" + std::to_string(::getpid()) + ".gbr");
  std::ofstream(file, std::ios::binary) << "%FSLAX24Y24*%\n%MOIN*%\n" << body << "M02*\n";
  ResetLibraryState();
  platform::ResetServices();
  CircuitBoard board;
  auto layer = board.Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  Gerber g(layer.get(), &board);
  EXPECT_EQ(g.Load(file.string()), 0);
  fs::remove(file);
  EXPECT_TRUE(layer->AllowDrawWidth());  // drawn to scale
  layer->SetPadsForeColor(0xFFFFFF);
  layer->SetPadsFillColor(0xFFFFFF);
  surface.SetBackColor(0);
  surface.Cls();
  surface.Scale(0, 1, 1, 0);
  ModelRootState().viewFillStyle = viewFill;
  bool cancel = false;
  layer->psDrawLayer(cancel, 1, surface, true, {0, 0, 1, 1}, {}, 0, 0);
  ModelRootState().viewFillStyle = 0;
  return surface;
}

// Flashes drawn to scale keep to the view's fill style: filled in the solid view, their outline
// only in the outline view (the rim drawn, the middle left in the background).
TEST(GerberFlashPixelsTest, ToScalePadsAreOutlinedInTheOutlineView) {
  // Each defines D10, 20 pixels across (its left edge near column 40), flashed at pixel (50, 49).
  for (const char* aperture : {"%ADD10C,0.200*%\n", "%ADD10R,0.200X0.160*%\n", "%ADD10P,0.200X6*%\n"})
    for (int32_t viewFill : {0, 1}) {
      SCOPED_TRACE(std::string(aperture) + (viewFill == 0 ? " solid view" : " outline view"));
      platform::QtRasterSurface surface(kSize, kSize, kDpi);
      DrawPads(surface, std::string(aperture) + "D10*\nX5050Y5050D03*\n", viewFill);
      EXPECT_EQ(Lit(surface, 50, 49), viewFill == 0);  // the middle
      EXPECT_EQ(Lit(surface, 45, 49), viewFill == 0);
      int rim = 0;
      for (int x = 38; x <= 42; ++x) rim += Lit(surface, x, 49);
      EXPECT_GT(rim, 0);                        // the left rim
      EXPECT_FALSE(Lit(surface, 50 + 15, 49));  // outside the flash
    }
}

TEST(GerberFlashPixelsTest, ApertureHolesAreClearAndTheRingIsDrawn) {
  struct Case {
    const char* aperture;  // defines D10; every hole is 10 pixels across (or 10 by 6)
    int ringX;             // a column of the ring on the flash's row, 10 pixels or less out
    bool filledUnscaled;   // drawn filled without scaled widths too (an oval is then a line)
  };
  const Case cases[] = {{"%ADD10C,0.200X0.100*%\n", 50 + 8, true},
                        {"%ADD10R,0.200X0.160X0.100*%\n", 50 + 8, true},
                        {"%ADD10O,0.240X0.160X0.100*%\n", 50 + 8, false},
                        {"%ADD10P,0.200X6X0X0.100*%\n", 50 + 8, true},
                        {"%ADD10R,0.200X0.160X0.100X0.060*%\n", 50 + 8, true}};
  for (const Case& c : cases)
    for (bool toScale : {true, false}) {
      if (!toScale && !c.filledUnscaled) continue;
      SCOPED_TRACE(std::string(c.aperture) + (toScale ? " to scale" : " pen widths in pixels"));
      platform::QtRasterSurface surface(kSize, kSize, kDpi);
      DrawFile(surface, std::string(c.aperture) + "D10*\nX5050Y5050D03*\n", toScale);
      EXPECT_FALSE(Lit(surface, 50, 49));  // the hole's centre
      EXPECT_FALSE(Lit(surface, 50 + 3, 49));
      EXPECT_TRUE(Lit(surface, c.ringX, 49));  // the ring
      EXPECT_TRUE(Lit(surface, 50 - 8, 49));
      EXPECT_FALSE(Lit(surface, 50 + 15, 49));  // outside the flash
    }
  // A hole clears its own flash only: a pad beneath shows through it.
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  DrawFile(surface,
           "%ADD11R,0.310X0.310*%\n%ADD10C,0.200X0.100*%\nD11*\nX5050Y5050D03*\nD10*\nX5050Y5050D03*\n");
  EXPECT_TRUE(Lit(surface, 50, 49));
  const Coverage c = Measure(surface, [](double x, double y) { return BoxDistance(x, y, 35, 66, 34, 65); });
  EXPECT_EQ(c.count, 961);
}

TEST(GerberFlashPixelsTest, TurnedThermalLeavesItsGapsOpen) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // Outer 30, inner 20 pixels across, gaps 4 pixels wide turned by 45 degrees.
  Draw(surface, "%AMTH*\n7,0,0,0.300,0.200,0.040,45*%\n%ADD10TH*%\n");
  EXPECT_TRUE(Lit(surface, 50 + 12, 49));      // on the X axis: copper
  EXPECT_FALSE(Lit(surface, 50 + 9, 49 - 9));  // on the diagonal: a gap
  const Coverage c = Measure(surface, [](double x, double y) {
    const double u = ((x - kCx) + (y - kCy)) / std::sqrt(2.0), v = ((x - kCx) - (y - kCy)) / std::sqrt(2.0);
    return std::max(RingDistance(x, y, kCx, kCy, 10, 15), std::max(2 - std::fabs(u), 2 - std::fabs(v)));
  });
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(c.count, 3.14159 * (225 - 100) - 4 * 5 * 4, 16);
}

// A trace two pixels wide drawn to scale lies on the pixels whose centres its artwork covers, in
// line with its pads, not up to a pixel above or left of them.
TEST(GerberFlashPixelsTest, EvenWidthTracesCoverTheirArtworkPixels) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // Traces 0.02 inch wide along Y 0.492 and X 0.508 inch: 0.8 pixel past the pixel edge at 50,
  // each covers the centres of pixel rows (columns) 50 and 51.
  DrawFile(surface, "%ADD10C,0.020*%\nD10*\nX2000Y4920D02*\nX8000Y4920D01*\nX5080Y2000D02*\nX5080Y8000D01*\n");
  for (int i = 48; i <= 53; ++i) {
    const bool inside = i == 50 || i == 51;
    EXPECT_EQ(Lit(surface, 30, i), inside) << "row " << i << " of the horizontal trace";
    EXPECT_EQ(Lit(surface, i, 30), inside) << "column " << i << " of the vertical trace";
  }
}

TEST(GerberFlashPixelsTest, NegativeImageShowsTheArtworkAsClearAreas) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  Draw(surface, "%IPNEG*%\n%ADD10C,0.100*%\n");
  EXPECT_FALSE(Lit(surface, 50, 49));
  EXPECT_TRUE(Lit(surface, 5, 5));
  EXPECT_TRUE(Lit(surface, 95, 95));
  const Coverage c = Measure(surface, [](double x, double y) { return 5 - std::hypot(x - kCx, y - kCy); });
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(kSize * kSize - c.count, 3.14159 * 25, 6);
}

TEST(GerberFlashPixelsTest, RegionContoursJoinAndACutInMakesAHole) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // Two overlapping squares in one region (their union), and a square with a square hole drawn
  // as one contour with a cut-in. Edges lie between pixels: the counts are exact.
  DrawFile(surface,
           "G01*\nG36*\nX1000Y1000D02*\nX3000Y1000D01*\nX3000Y3000D01*\nX1000Y3000D01*\nX1000Y1000D01*\n"
           "X2000Y2000D02*\nX4000Y2000D01*\nX4000Y4000D01*\nX2000Y4000D01*\nX2000Y2000D01*\nG37*\n"
           "G36*\nX5000Y5000D02*\nX9000Y5000D01*\nX9000Y9000D01*\nX5000Y9000D01*\nX5000Y5000D01*\n"
           "X6000Y6000D01*\nX6000Y8000D01*\nX8000Y8000D01*\nX8000Y6000D01*\nX6000Y6000D01*\nG37*\n");
  const Coverage c = Measure(surface, [](double x, double y) {
    const double squares = std::min(BoxDistance(x, y, 10, 30, 70, 90), BoxDistance(x, y, 20, 40, 60, 80));
    const double holed = std::max(BoxDistance(x, y, 50, 90, 10, 50), -BoxDistance(x, y, 60, 80, 20, 40));
    return std::min(squares, holed);
  });
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_EQ(c.count, 700 + 1200);
}

TEST(GerberFlashPixelsTest, RegionBoundedByAnArcFollowsTheCircle) {
  platform::QtRasterSurface surface(kSize, kSize, kDpi);
  // A full circle of radius 30 pixels about the picture's middle, as one multi-quadrant arc.
  DrawFile(surface, "G75*\nG36*\nX8000Y5000D02*\nG03X8000Y5000I-3000J0D01*\nG01*\nG37*\n");
  const Coverage c = Measure(surface, [](double x, double y) { return std::hypot(x - 50, y - 50) - 30; });
  EXPECT_EQ(c.farFromEdge, 0);
  EXPECT_NEAR(c.count, 3.14159 * 900, 12);
  EXPECT_EQ(c.maxX - c.minX + 1, 60);
}

}  // namespace
}  // namespace qsb
