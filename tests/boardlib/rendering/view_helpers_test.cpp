/*
 * Checks the rendering helpers that turn rectangles into corners and back, answer point tests,
 * draw a corner box and prepare the rubber-band pen. The geometry tests compare plain numbers, and
 * the corner list filled by gsGetRotatedRectCorners feeds both the way back to sides and the box
 * drawing. Drawing goes to a recording surface, whose calls and pen settings are then read back.
 * The pen test also depends on the shared state behind RenderingState() and State(), which it sets
 * before calling the helper.
 */
#include "boardlib/rendering/view_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using Views = test::LibraryTest;

TEST_F(Views, TurnedRectangleCorners) {
  CornerList c;
  gsGetRotatedRectCorners(0, 0, 4, 2, 0, c);
  const float upright[4][2] = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c[i].X, upright[i][0]);
    EXPECT_EQ(c[i].Y, upright[i][1]);
  }
  // Angles are in degrees, and 90 takes (x, y) to (-y, x): the first corner (-2, -1) lands on (1,
  // -2). The sine and cosine of a right angle are not exact in floating point, hence the
  // tolerance.
  gsGetRotatedRectCorners(0, 0, 4, 2, 90, c);
  const float turned[4][2] = {{1, -2}, {1, 2}, {-1, 2}, {-1, -2}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].X, turned[i][0], 1e-6) << i;
    EXPECT_NEAR(c[i].Y, turned[i][1], 1e-6) << i;
  }
}

TEST_F(Views, SidesBackFromCorners) {
  struct Case {
    float w, h, rotation;
  } cases[] = {{4, 2, 0}, {4, 2, 30}, {4, 2, 60}, {3, 3, 45}, {5, 1, 135}, {4, 2, 90}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << " x " << k.h << " at " << k.rotation);
    CornerList c;
    gsGetRotatedRectCorners(10, -5, k.w, k.h, k.rotation, c);
    float cx, cy, w, h;
    gsGetRectFromCorners(c, cx, cy, w, h);
    EXPECT_NEAR(cx, 10, 1e-5);
    EXPECT_NEAR(cy, -5, 1e-5);
    // The two side lengths, in either order.
    EXPECT_NEAR(std::min(w, h), std::min(k.w, k.h), 1e-5);
    EXPECT_NEAR(std::max(w, h), std::max(k.w, k.h), 1e-5);
  }
  // Four corners are needed; a shorter list throws instead of being read past its end.
  CornerList three(3);
  float a, b, d, e;
  EXPECT_THROW(gsGetRectFromCorners(three, a, b, d, e), platform::Error);
}

TEST_F(Views, RectangleFromDiagonal) {
  float w, h, angle;
  gsGetRectFromDiagonal(0, 0, 2, 2, w, h, angle);
  EXPECT_EQ(angle, 45);
  EXPECT_NEAR(w, std::sqrt(8.0), 1e-5);  // a diagonal at 45 degrees is one side of the turned box
  EXPECT_NEAR(h, 0, 1e-5);
  // Direction counts: from (2, 0) to (0, 2) is -2 across and 2 up, which is 135 degrees.
  gsGetRectFromDiagonal(2, 0, 0, 2, w, h, angle);
  EXPECT_EQ(angle, 135);
  // Two equal points give a box of no size. The angle is left unchecked, since such a diagonal has
  // no direction.
  gsGetRectFromDiagonal(1, 1, 1, 1, w, h, angle);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(Views, PointTests) {
  // The X bounds come in falling order, 10 then 0, and the point still counts as inside.
  EXPECT_TRUE(gfPointInRect(5, 5, 10, 0, 0, 10));
  EXPECT_TRUE(gfPointInRect(10, 5, 0, 0, 10, 10));
  EXPECT_FALSE(gfPointInRect(10.001f, 5, 0, 0, 10, 10));
  EXPECT_FALSE(gfPointInRect(5, -0.001f, 0, 0, 10, 10));
  // A 3-4-5 triangle makes the distance exactly 5, so the limit itself is within.
  EXPECT_TRUE(gfPointsWithinDistance(0, 0, 3, 4, 5));
  EXPECT_FALSE(gfPointsWithinDistance(0, 0, 3, 4, 4.999f));
}

TEST_F(Views, PointInCircleIncludesTheRim) {
  struct Case {
    float x, y, centerX, centerY, radius;
    bool inside;
  } cases[] = {
      {13, 14, 10, 10, 5, true},        // on the rim (3-4-5)
      {13, 14, 10, 10, 4.999f, false},  // just outside
      {10, 10, 10, 10, 0, true},        // the centre of a circle of no size
      {-2, 1, 0, 0, 2, false},          // beyond the radius on a diagonal
      {-1, 1, 0, 0, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfPointInCircle(c.x, c.y, c.centerX, c.centerY, c.radius), c.inside)
        << c.x << ", " << c.y << " about " << c.centerX << ", " << c.centerY << " r " << c.radius;
}

TEST_F(Views, CornerBoxIsClosed) {
  platform::RecordingSurface s;
  CornerList c;
  gsGetRotatedRectCorners(0, 0, 4, 2, 0, c);
  gsDrawCornerBox(s, c);
  ASSERT_EQ(s.Count(platform::DrawKind::Line), 4u);
  // The fourth line runs from the last corner back to the first, which closes the box.
  EXPECT_EQ(s.Calls()[3].args, (std::vector<double>{-2, 1, -2, -1}));
  EXPECT_THROW(gsDrawCornerBox(s, CornerList(2)), platform::Error);
}

TEST_F(Views, RubberBandPen) {
  gsInitDefaultColors();
  // Set after the defaults are filled in, so that the pen finds 255 here; the two cases on white
  // expect it back.
  RenderingState().highlightColors[13].Screen = 255;
  struct Case {
    int32_t back, drag;
    platform::DrawMode mode;
    int32_t color, width;
  } cases[] = {
      {16777215, 1, platform::DrawMode::NotXorPen, 255, 2},
      {16777215, 4, platform::DrawMode::NotXorPen, 255, 2},
      {0, 2, platform::DrawMode::XorPen, 9408399, 1},
      {0, 0, platform::DrawMode::XorPen, 9408399, 1},
  };
  for (const auto& c : cases) {
    platform::RecordingSurface s;
    // Starting from a solid fill shows that the helper itself switches to transparent.
    s.SetFillStyle(platform::FillStyle::Solid);
    RenderingState().dragMode = c.drag;
    gsSetRubberBandPen(s, c.back);
    EXPECT_EQ(s.FillStyle(), platform::FillStyle::Transparent);
    EXPECT_EQ(s.DrawMode(), c.mode);
    EXPECT_EQ(s.ForeColor(), c.color);
    EXPECT_EQ(s.DrawWidth(), c.width);
  }
  platform::RecordingSurface s;
  s.SetForeColor(7);
  // With fixed colours on, the pen keeps the colour the surface already had.
  State().fixedColorDraw = true;
  gsSetRubberBandPen(s, 0);
  EXPECT_EQ(s.ForeColor(), 7);
}

}  // namespace
}  // namespace qsb
