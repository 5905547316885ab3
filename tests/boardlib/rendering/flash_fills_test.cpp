// What pad flashes fill: large pads at deep zoom filled wherever they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/line_array_renderer.h"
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

}  // namespace
}  // namespace qsb
