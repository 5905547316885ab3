#include "boardlib/rendering/fitted_label.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

class FittedLabel : public test::LibraryTest {};

// Boxes are given in multiples of the text's own width and height, so each case sits on one
// side of a fit test whatever the surface's font measures.
TEST_F(FittedLabel, LevelTurnedOrNothingWithItsRatioAndWeight) {
  platform::RecordingSurface s(400, 300, 96);
  // A digit is taller than its turned width; the long label is wider turned than high.
  const double tw = s.TextWidth("1"), th = s.TextHeight("1"), lw = s.TextWidth("ROW-10");
  ASSERT_LT(1.3 * tw, th);
  ASSERT_LT(th, 1.3 * lw);
  const double low = (1.3 * tw + th) / 2, narrow = (th + 1.3 * lw) / 2;
  struct Case {
    const char* what;
    const char* text;
    double w, h;
    bool drawn;
    int32_t rotation;
    bool boldWanted, boldShown;
    double ratio;
  } cases[] = {
      // Narrow text in a box too low for it is left out, even though it would fit turned.
      {"too low", "1", 2 * th, low, false, 0, false, false, -1},
      {"level, wide box", "1", 4 * th, 2 * th, true, 0, false, false, tw / (4 * th)},
      {"level, tall box", "1", 2 * th, 8 * th, true, 0, false, false, tw / (8 * th)},
      {"turned, tall box, bold", "ROW-10", narrow, 2 * lw, true, 900, true, true, lw / (2 * lw) * 1.3},
      // Only a box given upside down (height below its width) is both wide and turned.
      {"turned, wide box", "ROW-10", narrow, -2 * lw, true, 900, true, false, lw / narrow * 1.3},
      {"fits neither way", "ROW-10", narrow, 1.2 * lw, false, 0, false, false, -1},
  };
  for (const auto& c : cases) {
    s.ClearCalls();
    bool bold = c.boldWanted;
    float ratio = -1;
    const bool drawn = gfDrawFittedLabel(s, true, "Arial", 5, bold, c.text, static_cast<float>(c.w),
                                         static_cast<float>(c.h), 100, 80, ratio);
    EXPECT_EQ(drawn, c.drawn) << c.what;
    EXPECT_NEAR(ratio, c.ratio, 1e-5) << c.what;
    ASSERT_EQ(s.Count(DrawKind::Text), c.drawn ? 1u : 0u) << c.what;
    if (!c.drawn) continue;
    const auto& t = s.Last(DrawKind::Text);
    EXPECT_EQ(t.state.font.rotation, c.rotation) << c.what;
    if (c.rotation) {
      EXPECT_EQ(t.state.font.bold, c.boldShown) << c.what;
    }
  }
}

}  // namespace
}  // namespace qsb
