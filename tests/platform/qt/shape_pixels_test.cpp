// The shape renderers and the line array renderer on the Qt raster surface.
#include <gtest/gtest.h>

#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/primitive_shapes.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/sensor_symbols.h"
#include "boardlib/rendering/symbol_outlines.h"
#include "boardlib/rendering/tip_symbols.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/platform/qt/raster_pixels.h"

namespace qsb {
namespace {

using platform::test::Pixels;

class ShapePixels : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibraryState(); }
  void TearDown() override { ResetLibraryState(); }
};

TEST_F(ShapePixels, EveryXorFigureDrawnTwiceRestoresThePicture) {
  platform::QtRasterSurface s(240, 240);
  s.Scale(0, 12, 12, 0);  // 20 pixels per unit, Y up
  // Something under the figures, so that restoring is not just back to white.
  s.SetFillStyle(platform::FillStyle::Solid);
  s.SetFillColor(0x336699);
  s.Box(1, 1, 7, 5, false, 0x112233);
  const auto before = Pixels(s);

  const Primitive2Entry donut{15, 1, 0.4f, 0, 0, 0, 0, 0, 0, ""},
      thermal{16, 1, 0.5f, 0.1f, 0, 0, 0, 0, 0, ""};
  ArrowEntry arrow;
  arrow.X = 6, arrow.Y = 6, arrow.pointerLine = true, arrow.arrowType = qviArrowType::qvATPointerCrossTip;
  arrow.boxShape = qviArrowBoxShape::qvABSRoundedRectangle, arrow.boxWidth = 2, arrow.boxHeight = 1;
  arrow.arrowColor = 0x00FF00, arrow.boxColor = 0xFF0000;
  auto figures = [&] {
    // The same pen at both drawings (the figures leave pens of their own).
    s.SetDrawMode(platform::DrawMode::XorPen);
    s.SetForeColor(0x0000FF);
    s.SetFillStyle(platform::FillStyle::Solid);
    s.SetFillColor(0x336699);
    s.SetDrawWidth(1);
    gsDrawHexagon(s, true, 2, 2, 2, 20, 0x0000FF, 0x00FFFF);
    gsDrawOctagon(s, true, 2, 5, 2, 20, 0x0000FF, 0x00FFFF);
    gsDrawDiamond(s, true, 2, 1.5f, 8, 2, 0.3f, 20, 0x0000FF, 0x00FFFF);
    gsDrawRectPad(s, true, 2, 1, 10, 2, 0.5f, 0x0000FF, 0x00FFFF);
    gsDrawDonut(s, true, donut, 20, 2, 5, 0, 0xFF, 0xFF00, 0xFFFFFF);
    gsDrawThermal(s, true, thermal, 20, 4, 5, 0, 0xFF, 0xFF00, 0xFFFFFF);
    gsDrawRoundedRectangle(s, true, false, false, 6, 4, 9, 6, 0.4f, 0, 0, 12, 12, false, 0);
    gsDrawOvalOutline(s, true, false, false, 2, 1, 10, 5, 0, 0, 0, 12, 12, 0);
    for (int32_t tip = 0; tip <= 14; ++tip)
      gsDrawTipSymbol(s, tip, 1.0f + (tip % 5) * 2.2f, 8.0f + (tip / 5) * 1.3f, 0.5f, -1);
    gsDrawRotatedBox(s, true, 1, 10.5f, 3, 11.5f, 0.2f);
    gsDrawCoverExtendBox(s, true, 4, 10.5f, 6, 11.5f, 0);
    gsDrawVtepBox(s, true, 7, 10.5f, 9, 11.5f, 0);
    gsDrawArrow(arrow, s, 0xFFFFFF);
  };
  figures();
  EXPECT_NE(Pixels(s), before);
  figures();
  EXPECT_EQ(Pixels(s), before);
}

TEST_F(ShapePixels, ASmallLayerOnTheRaster) {
  platform::QtRasterSurface s(200, 200);
  s.Scale(0, 10, 10, 0);  // 20 pixels per unit, Y up
  ShapeTables tables;
  tables.Primitives1.push_back({5, 1, 0, 0, "ROUND"});       // 8193
  tables.Primitives1.push_back({6, 1.2f, 0.8f, 0, "RECT"});  // 8194
  tables.Primitives3.push_back({});
  tables.Primitives3[1].Kind = 1;  // a 0.25 line: 5 pixels
  tables.Primitives3[1].D1 = 0.25f;
  const LineArray layer = {
      {0, 0, 8193, 0, 0}, {2, 2, 3, 0, 0},    {0, 0, 8194, 0, 0}, {8, 2, 3, 0, 0}, {0, 0, 90001, 0, 0},
      {2.5f, 2, 2, 0, 0}, {7.4f, 2, 1, 0, 0}, {5, 5, 2, 0, 0},    {5, 9, 1, 0, 0},
  };
  LineArrayStyle style;
  style.minX = style.minY = 0;
  style.maxX = style.maxY = 10;
  style.lineColor = 0x0000FF;       // red traces
  style.flashColor = 0x000000;      // black pad outlines
  style.flashFillColor = 0x00FF00;  // green pads
  style.scaledWidths = true;
  bool cancel = false;
  gsDrawLineArray(cancel, s, true, layer, {}, tables, style);
  auto at = [&](double x, double y) {
    return s.Pixel(static_cast<int32_t>(s.UserToPixelX(x)), static_cast<int32_t>(s.UserToPixelY(y)));
  };
  EXPECT_EQ(at(2, 2), 0x00FF00) << "round pad centre";
  EXPECT_EQ(at(8, 2), 0x00FF00) << "rectangular pad centre";
  EXPECT_EQ(at(5, 2), 0x0000FF) << "trace middle between the pads";
  EXPECT_EQ(at(5, 7), 0x0000FF) << "vertical trace middle";
  EXPECT_EQ(at(5, 2.1), 0x0000FF) << "the trace is 5 pixels wide";
  EXPECT_EQ(at(1, 8), 0xFFFFFF) << "background";
  EXPECT_EQ(at(5, 3), 0xFFFFFF);
}

// A corner rectangle lies where its corners say, off its flash point, and turns about the flash
// point with its centre.
TEST_F(ShapePixels, CornerRectanglesLieWhereTheirCornersAre) {
  platform::QtRasterSurface s(200, 200);
  s.Scale(0, 10, 10, 0);  // 20 pixels per unit, Y up
  ShapeTables tables;
  Primitive2Entry corner{7, 0.5f, 0.5f, 2.5f, 1.5f, 0, 0, 0, 0, "CORNER"};
  tables.Primitives2.push_back(corner);  // 50001
  corner.D5 = static_cast<float>(kHalfPiD);
  tables.Primitives2.push_back(corner);  // 50002, a quarter turn
  const LineArray layer = {{0, 0, 50001, 0, 0}, {3, 3, 3, 0, 0}, {0, 0, 50002, 0, 0}, {7, 3, 3, 0, 0}};
  LineArrayStyle style;
  style.minX = style.minY = 0;
  style.maxX = style.maxY = 10;
  style.flashColor = 0x000000;
  style.flashFillColor = 0x00FF00;
  style.scaledWidths = true;
  bool cancel = false;
  gsDrawLineArray(cancel, s, true, layer, {}, tables, style);
  auto at = [&](double x, double y) {
    return s.Pixel(static_cast<int32_t>(s.UserToPixelX(x)), static_cast<int32_t>(s.UserToPixelY(y)));
  };
  const struct {
    double x, y;
    int32_t colour;
    const char* what;
  } cases[] = {
      {4.5, 4, 0x00FF00, "the rectangle's middle, (3.5, 3.5) to (5.5, 4.5)"},
      {3.7, 3.7, 0x00FF00, "near its lower left corner"},
      {3, 3, 0xFFFFFF, "the flash point, outside it"},
      {2.6, 3, 0xFFFFFF, "where a rectangle centred on the flash point would reach"},
      {6, 4.75, 0x00FF00, "the turned one's middle, (5.5, 3.5) to (6.5, 5.5)"},
      {6, 5.3, 0x00FF00, "near its upper end"},
      {8.5, 4, 0xFFFFFF, "where it lay unturned"},
      {7, 3, 0xFFFFFF, "its flash point"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.what;
}

}  // namespace
}  // namespace qsb
