// What pad flashes fill and leave behind: large pads at deep zoom filled wherever they show, the
// fill after a donut, the colour after a hexagon element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/primitive_shapes.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;

LineRecord SelectRecord(int32_t code) { return {0, 0, code, 0, 0}; }
LineRecord FlashRecord(float x, float y) { return {x, y, 3, 0, 0}; }

class FlashFills : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    s.Scale(0, 10, 10, 0);  // 10 pixels per unit, Y up
    style.minX = style.minY = 0;
    style.maxX = style.maxY = 10;
    style.lineColor = 11;
    style.fillColor = 12;
    style.flashColor = 13;
    style.flashFillColor = 14;
  }
  void Render(platform::DrawingSurface& surface, bool onScreen, const LineArray& lines) {
    s.ClearCalls();
    bool cancel = false;
    gsDrawLineArray(cancel, surface, onScreen, lines, {}, tables, style);
  }
  // Lines with some part inside the window 0..10 x 0..10 (sampled along the line).
  static size_t Crossing(const std::vector<DrawCall>& calls) {
    size_t n = 0;
    for (const DrawCall& c : calls) {
      if (c.kind != DrawKind::Line) continue;
      for (int k = 0; k <= 1000; ++k) {
        const double t = k / 1000.0, x = c.args[0] + t * (c.args[2] - c.args[0]),
                     y = c.args[1] + t * (c.args[3] - c.args[1]);
        if (x >= 0 && x <= 10 && y >= 0 && y <= 10) {
          ++n;
          break;
        }
      }
    }
    return n;
  }
  platform::RecordingSurface s{100, 100};
  ShapeTables tables;
  LineArrayStyle style;
};

// A pad so large at this scale that a capped fill would stop short of the window still gets its
// strokes where the view shows it, and only a window's worth of them.
TEST_F(FlashFills, LargePadsAtDeepZoomAreFilledWhereTheyShow) {
  const struct {
    const char* what;
    Primitive1Entry pad;
    float x, y;
    size_t atLeast;  // strokes through the window
  } cases[] = {
      // 400000 fill lines a pixel apart; the window lies near the middle, 200000 lines in.
      {"turned rectangle", {6, 40000, 30000, 0.3f, ""}, 5, 5, 99},
      // 22222 rings 4.5 pixels apart; the window is at the middle.
      {"hexagon", {13, 10000, 0, 0, ""}, 5, 5, 20},
      // 44444 rings; the window is at the middle.
      {"turned diamond", {12, 20000, 30000, 0.3f, ""}, 5, 5, 20},
      // 26667 rings in the band outside the middle circle; the window sits on the band's inner
      // part, 12500 units from the centre.
      {"octagon", {14, 40000, 0, 0, ""}, 5 - 12500, 5, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tables.Primitives1 = {Primitive1Entry{}, c.pad};
    s.SetFillStyle(platform::FillStyle::Solid);
    Render(s, true, {SelectRecord(8193), FlashRecord(c.x, c.y)});
    EXPECT_GE(Crossing(s.Calls()), c.atLeast) << "the visible part left unfilled";
    EXPECT_LT(s.Count(DrawKind::Line), 5000u) << "strokes drawn off the window";
  }
}

// An oblong pad whose stroke is wider than any pen (a large pad at deep zoom) is drawn with the
// widest pen, and the records after it are drawn too.
TEST_F(FlashFills, AnOblongTooWideForAPenLetsTheLayerDrawOn) {
  tables.Primitives1 = {Primitive1Entry{}, Primitive1Entry{6, 10000, 4000, 0.3f, "WIDE"},  // 40000 pixels
                        Primitive1Entry{5, 0.1f, 0, 0, "ROUND"}};
  Render(s, true,
         {SelectRecord(8193), FlashRecord(5, 5), SelectRecord(8194), {1, 1, 2, 0, 0}, {9, 1, 1, 0, 0}});
  ASSERT_GE(s.Count(DrawKind::Line), 2u);
  EXPECT_EQ(s.Calls().front().state.drawWidth, platform::DrawingSurface::kMaxDrawWidth);
  EXPECT_EQ(s.Last(DrawKind::Line).args, (std::vector<double>{1, 1, 9, 1})) << "the trace after the pad";
}

// A donut of a shape that is neither round nor square draws nothing, but leaves the fill style
// and colour the caller asks for, like any donut.
TEST_F(FlashFills, ADonutOfAnotherShapeLeavesTheCallersFill) {
  const Primitive2Entry odd{15, 4, 2, 0, 0, 2, 0, 0, 0, "ODD"};
  s.SetFillStyle(platform::FillStyle::Solid);
  s.SetFillColor(42);
  gsDrawPrimitives2Shape(s, true, odd, 10, 5, 5, 1, 13, 6, 99);
  EXPECT_TRUE(s.Calls().empty());
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Transparent);
  EXPECT_EQ(s.FillColor(), 6);
}

// A complex primitive sets its colour once; a hexagon element drawn as an outline leaves it, so a
// circle element after it comes out in the primitive's colour, not black.
TEST_F(FlashFills, AnElementAfterAHexagonKeepsThePrimitivesColour) {
  tables.Primitives1 = {Primitive1Entry{}, Primitive1Entry{13, 1, 0, 0, "HEX"}, Primitive1Entry{5, 1, 0, 0, "C1"}};
  ComplexPrimitiveEntry pad;
  pad.Parts.push_back({0, 0, 0, false, 8193});
  pad.Parts.push_back({2, 0, 0, false, 8194});
  tables.ComplexPrimitives = {ComplexPrimitiveEntry{}, pad};
  Render(s, true, {SelectRecord(200001), FlashRecord(5, 5)});
  ASSERT_EQ(s.Count(DrawKind::Circle), 1u);
  EXPECT_NE(s.Last(DrawKind::Circle).color, 0);
  EXPECT_EQ(s.Last(DrawKind::Circle).color, s.Calls().front().color) << "both elements in one colour";
}

}  // namespace
}  // namespace qsb
