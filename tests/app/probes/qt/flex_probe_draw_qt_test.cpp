// A flex probe drawn on the raster surface: green, with the flex tip (the ring, its two inner
// half circles and the line across) where a plain tip shows the ring alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "app/probes/flex_probes.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/printing.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixture_draw.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/print_state.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/app/probes/placed_probes_fixture.h"

namespace qx::test {
namespace {

using FlexProbeDrawTest = PlacedProbesTest;

// Green pixels within the box of pixels (x0, y0) to (x1, y1).
int GreenIn(const platform::QtRasterSurface& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += s.Pixel(x, y) == 0x00FF00 ? 1 : 0;
  return n;
}

TEST_F(FlexProbeDrawTest, GreenWithTheFlexTip) {
  qsb::gsInitDefaultColors();
  auto board = AddBoard("A");
  auto set = gfGetOrAddFlexProbeFixture(board.get());
  ASSERT_TRUE(set);
  ASSERT_EQ(gfAddFlexProbe(*set, 5, 5, 1, 7, "R12-1", 3), 1);
  qsb::PrintingState().probeTipPrintStyle = static_cast<int32_t>(qsb::qviProbeTipPrintStyle::qvPTTipType);
  // 1000 pixels an inch around the probe: its 0.025 in radius is 25 pixels; Y up.
  auto draw = [&](platform::QtRasterSurface& s) {
    s.Scale(4.9f, 5.1f, 5.1f, 4.9f);
    int16_t cancel = 0;
    qsb::psDrawTestPointSet(*set, cancel, 0, s, true, qsb::qviSides::qvTop, 4.9f, 4.9f, 5.1f, 5.1f, true);
  };
  platform::QtRasterSurface flex(200, 200);
  draw(flex);
  // The ring: green on its rim left, right, above and below the centre (100, 100).
  EXPECT_GT(GreenIn(flex, 73, 98, 77, 102), 0);
  EXPECT_GT(GreenIn(flex, 123, 98, 127, 102), 0);
  EXPECT_GT(GreenIn(flex, 98, 73, 102, 77), 0);
  EXPECT_GT(GreenIn(flex, 98, 123, 102, 127), 0);
  // Inside the ring, off the line across: the half circles, one above and one below, each of half
  // the radius beside the centre.
  auto halves = [](const platform::QtRasterSurface& s) {
    return std::make_pair(GreenIn(s, 85, 85, 90, 90) + GreenIn(s, 110, 85, 115, 90),
                          GreenIn(s, 85, 110, 90, 115) + GreenIn(s, 110, 110, 115, 115));
  };
  EXPECT_GT(halves(flex).first, 0);
  EXPECT_GT(halves(flex).second, 0);
  // No colour but green and the background.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const int32_t p = flex.Pixel(x, y);
      ASSERT_TRUE(p == 0x00FF00 || p == flex.Pixel(0, 0)) << x << "," << y << " " << std::hex << p;
    }
  // A plain circle tip there draws nothing inside the ring.
  set->SetTPTipType(1, static_cast<int32_t>(qsb::qviTipType::qvTTCircle));
  platform::QtRasterSurface plain(200, 200);
  draw(plain);
  EXPECT_GT(GreenIn(plain, 73, 98, 77, 102), 0);
  EXPECT_EQ(halves(plain), std::make_pair(0, 0));
}

}  // namespace
}  // namespace qx::test
