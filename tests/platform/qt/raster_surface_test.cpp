#include "platform/qt/qt_raster_surface.h"
#include "tests/platform/qt/raster_pixels.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "boardlib/rendering/draw_primitives.h"
#include "platform/core/error.h"
#include "tests/common/temp_folder.h"

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;

using platform::test::Pixels;

// Any pixel within one of (x, y) that is not the colour.
bool MarkedNear(const QtRasterSurface& s, int32_t x, int32_t y, int32_t background) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx)
      if (s.Pixel(x + dx, y + dy) != background) return true;
  return false;
}

TEST(QtRasterSurface, EachDrawModeCombinesPenAndPictureAsItsRasterOperation) {
  const int32_t D = 0x3C96A5, P = 0x5AF00F;
  const int32_t all = 0xFFFFFF;
  const int32_t expected[17] = {0,
                                0,               // 1 blackness
                                ~(P | D) & all,  // 2 not merge pen
                                D & ~P & all,    // 3 mask not pen
                                ~P & all,        // 4 not copy pen
                                P & ~D & all,    // 5 mask pen not
                                ~D & all,        // 6 invert
                                P ^ D,           // 7 XOR pen
                                ~(P & D) & all,  // 8 not mask pen
                                P & D,           // 9 mask pen
                                ~(P ^ D) & all,  // 10 not-XOR pen
                                D,               // 11 nop
                                (D | ~P) & all,  // 12 merge not pen
                                P,               // 13 copy pen
                                (P | ~D) & all,  // 14 merge pen not
                                P | D,           // 15 merge pen
                                all};            // 16 whiteness
  QtRasterSurface s(40, 20);
  for (int mode = 1; mode <= 16; ++mode) {
    SCOPED_TRACE(mode);
    s.SetDrawMode(DrawMode::CopyPen);
    s.SetBackColor(D);
    s.Cls();
    s.SetDrawMode(static_cast<DrawMode>(mode));
    s.Box(5, 5, 15, 15, true, P);
    s.SetForeColor(P);
    s.Line(20, 10, 35, 10);
    EXPECT_EQ(s.Pixel(10, 10), expected[mode]);
    EXPECT_EQ(s.Pixel(30, 10), expected[mode]);
    EXPECT_EQ(s.Pixel(2, 2), D);  // untouched outside
  }
}

TEST(QtRasterSurface, InvertingFiguresDrawnTwiceRestoreEveryPixel) {
  for (DrawMode mode : {DrawMode::XorPen, DrawMode::NotXorPen}) {
    SCOPED_TRACE(static_cast<int>(mode));
    QtRasterSurface s(240, 160);
    // A picture underneath with many colours.
    for (int i = 0; i < 240; i += 3) {
      s.SetDrawWidth(3);
      s.Line(i, 0, 239 - i, 159, RGB(i, 255 - i, (i * 7) % 256));
    }
    s.SetDrawWidth(1);
    const auto before = Pixels(s);
    s.SetDrawMode(mode);
    s.SetForeColor(RGB(200, 40, 90));
    s.SetFillColor(RGB(10, 220, 30));
    FontSpec rotated;
    rotated.size = 12;
    rotated.rotation = 300;
    auto figures = [&] {
      s.SetDrawWidth(9);
      s.Line(10, 10, 200, 120);
      s.Line(30, 150, 30, 150);
      s.SetDrawWidth(1);
      s.SetFillStyle(FillStyle::Solid);
      s.Box(20, 20, 90, 70, false);
      s.Box(100, 20, 140, 60, true);
      s.Circle(160, 90, 40);
      s.SetFillStyle(FillStyle::DiagonalCross);
      s.Circle(60, 110, 25);
      s.SetFillStyle(FillStyle::Transparent);
      s.SetDrawWidth(4);
      s.Arc(120, 80, 50, -0.3, -2.5);
      s.Pie(120, 80, 30, 1, 4);
      s.Polygon({5, 5, 60, 40, 20, 90}, true);
      s.SetDrawWidth(1);
      s.SetFont(FontSpec{});
      s.DrawText(50, 130, "Quorvex 123");
      s.SetFont(rotated);
      s.DrawText(150, 150, "U7 pin 1");
      for (int m = 0; m < 5; ++m) s.Box(200 + m, 10 + 6 * m, 204 + m, 14 + 6 * m, true);  // vertex marks
    };
    figures();
    EXPECT_NE(Pixels(s), before);
    figures();
    EXPECT_EQ(Pixels(s), before);
  }
}

// Quick painting goes straight to the pixels for filled boxes, runs of pixels and wide lines
// (each run and pen width drawn once by the painter and kept): the picture must be the one a
// painter per call makes, in every draw mode, for lines that repeat a run elsewhere, lines near
// and across the picture's edges and dots, over a picture of many colours.
TEST(QtRasterSurface, QuickPaintingDrawsWhatAPainterPerCallDraws) {
  for (DrawMode mode : {DrawMode::CopyPen, DrawMode::XorPen, DrawMode::NotXorPen, DrawMode::MergePen}) {
    SCOPED_TRACE(static_cast<int>(mode));
    QtRasterSurface quick(300, 200), plain(300, 200);
    plain.SetQuickPaint(false);
    for (QtRasterSurface* s : {&quick, &plain}) {
      uint32_t seed = 12345;
      auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % range);
      };
      for (int i = 0; i < 300; i += 4) s->Line(i, 0, 299 - i, 199, RGB(i % 256, 255 - i % 256, (i * 7) % 256));
      s->SetDrawMode(mode);
      for (int k = 0; k < 400; ++k) {
        s->SetDrawWidth(2 + next(30));
        const int x = next(340) - 20, y = next(240) - 20;
        // Every third line takes the run of the one before it at another place.
        const int dx = k % 3 == 2 ? 17 : next(120) - 60, dy = k % 3 == 2 ? -9 : next(80) - 40;
        s->Line(x, y, x + (k % 7 == 0 ? 0 : dx), y + (k % 7 == 0 ? 0 : dy), RGB(next(256), next(256), next(256)));
        if (k % 5 == 0) s->Box(next(340) - 20, next(240) - 20, next(340) - 20, next(240) - 20, true, RGB(k, 90, 200));
      }
      const std::vector<DrawingSurface::PixelRun> runs = {{3, 5, 40}, {4, 0, 299}, {199, 250, 299}, {50, 60, 60}};
      if (!s->FillPixelRuns(runs, RGB(30, 200, 140)))
        for (const auto& run : runs) s->Box(run.first, run.row, run.last, run.row, true, RGB(30, 200, 140));
    }
    EXPECT_EQ(Pixels(quick), Pixels(plain));
  }
}

TEST(QtRasterSurface, ArcAnglesAreAnglesOnTheDevice) {
  // On every scale a quarter arc drawn through the engine shows where the model's first
  // quarter lies: its middle pixel is set and the opposite one is not.
  struct Case {
    double scaleWidth, scaleHeight;
  } cases[] = {{200, -200}, {-200, -200}, {200, 200}, {-200, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scaleWidth << " x " << c.scaleHeight);
    QtRasterSurface s(200, 200);
    s.Scale(-c.scaleWidth / 2, -c.scaleHeight / 2, c.scaleWidth / 2, c.scaleHeight / 2);
    s.SetForeColor(0);
    s.SetDrawWidth(2);
    bool xm = false, yd = false;
    qsb::gsGetSurfaceFlip(s, xm, yd);
    qsb::gsDrawArc(s, true, 60, 0, 0, 0, 0, 60, false, xm, yd, false);
    const double m = 60 / std::sqrt(2.0);
    auto px = [&](double x) { return static_cast<int32_t>(std::floor(s.UserToPixelX(x))); };
    auto py = [&](double y) { return static_cast<int32_t>(std::floor(s.UserToPixelY(y))); };
    EXPECT_TRUE(MarkedNear(s, px(m), py(m), 0xFFFFFF));
    EXPECT_FALSE(MarkedNear(s, px(-m), py(-m), 0xFFFFFF));
    EXPECT_FALSE(MarkedNear(s, px(m), py(-m), 0xFFFFFF));
  }
}

TEST(QtRasterSurface, TextSitsBelowAndRightOfItsPositionAndTurnsAboutIt) {
  QtRasterSurface s(200, 200);
  FontSpec f;
  f.size = 14;
  s.SetFont(f);
  EXPECT_GT(s.TextWidth("MMMM"), s.TextWidth("M"));
  s.Scale(0, 200, 200, 0);  // Y up: text heights come out negative
  EXPECT_LT(s.TextHeight("M"), 0);
  s.ScalePixels();
  s.DrawText(100, 100, "MMMM");
  auto inked = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (s.Pixel(x, y) != 0xFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(inked(100, 100, 200, 130));
  EXPECT_FALSE(inked(0, 0, 98, 200));
  EXPECT_FALSE(inked(0, 0, 200, 98));
  s.Cls();
  f.rotation = 900;  // upwards, about the top-left corner
  s.SetFont(f);
  s.DrawText(100, 100, "MMMM");
  EXPECT_TRUE(inked(100, 40, 130, 100));
  EXPECT_FALSE(inked(135, 0, 200, 200));  // no wider than a line to the right
  EXPECT_FALSE(inked(0, 102, 200, 200));
}

TEST(QtRasterSurface, FloodFillStopsAtTheBorder) {
  QtRasterSurface s(100, 100);
  s.Box(10, 10, 60, 60, false, 0);
  s.SetFillStyle(FillStyle::Solid);
  s.SetFillColor(255);
  s.FloodFill(30, 30, 0);
  EXPECT_EQ(s.Pixel(30, 30), 255);
  EXPECT_EQ(s.Pixel(59, 59), 255);
  EXPECT_EQ(s.Pixel(10, 30), 0);
  EXPECT_EQ(s.Pixel(80, 80), 0xFFFFFF);
  s.FloodFill(80, 80, 0xFFFFFF, FloodFillType::Surface);
  EXPECT_EQ(s.Pixel(80, 80), 255);
  EXPECT_EQ(s.Point(80, 80), 255);
}

TEST(QtRasterSurface, PicturesRoundTripAsPngAndBmp) {
  QtRasterSurface s(64, 48);
  s.SetDrawWidth(3);
  s.Line(0, 0, 63, 47, RGB(255, 0, 0));
  s.Circle(32, 24, 10, RGB(0, 0, 255));
  quorvex::test::TempFolder folder("quorvex_raster");
  for (const char* name : {"pic.png", "pic.BMP"}) {
    SCOPED_TRACE(name);
    const auto path = folder.Path() / name;
    s.SavePicture(path.string());
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    if (std::string(name).ends_with(".png"))
      EXPECT_EQ(std::string(head + 1, 3), "PNG");
    else
      EXPECT_EQ(std::string(head, 2), "BM");
    QtRasterSurface back(1, 1);
    back.LoadPicture(path.string());
    EXPECT_EQ(back.PixelWidth(), 64);
    EXPECT_EQ(Pixels(back), Pixels(s));
  }
}

TEST(QtRasterSurface, BadPathsAndSizesAreErrors) {
  QtRasterSurface s(10, 10);
  const std::string bad = "/nonexistent-folder-quorvex/x.png";
  try {
    s.SavePicture(bad);
    ADD_FAILURE() << "saved";
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find(bad), std::string::npos);
  }
  EXPECT_THROW(s.LoadPicture("/nonexistent-folder-quorvex/x.png"), Error);
  quorvex::test::TempFolder folder("quorvex_raster");
  const auto junk = folder.Path() / "junk.png";
  std::ofstream(junk) << "not a picture";
  EXPECT_THROW(s.LoadPicture(junk.string()), Error);
  EXPECT_THROW(QtRasterSurface(0, 10), Error);
  EXPECT_THROW(QtRasterSurface(30000, 30000), Error);
  // Absurd coordinates and pens draw without failing.
  s.SetDrawWidth(DrawingSurface::kMaxDrawWidth);
  s.Line(-1e30, 5, 1e30, 5);
  s.Circle(5, 5, 1e30);
  s.SetDrawWidth(1);
  s.Line(std::nan(""), 0, 5, 5);
  EXPECT_EQ(s.Pixel(5, 5), 0);
}

}  // namespace
}  // namespace platform
