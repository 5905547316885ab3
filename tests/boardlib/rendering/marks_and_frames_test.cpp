/*
 * Runs the margin, frame, vertex-mark, edge-distance and rotated-text routines and compares the
 * results with fixed numbers. The drawing tests use a recording surface, which logs a call with
 * its coordinates, colour and pen state at that moment, so how a shape was drawn can be told from
 * what the surface holds afterwards. That difference matters: some settings must come back to the
 * caller's and others are left changed. Library state and screen size are set before the call that
 * depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_frame.h"
#include "boardlib/rendering/rotated_text.h"
#include "boardlib/rendering/vertex_mark.h"
#include "platform/services.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
using MarksAndFrames = test::LibraryTest;

TEST_F(MarksAndFrames, MarginStripsAndFrameOnAYUpSurface) {
  platform::RecordingSurface s(200, 100);
  s.Scale(0, 10, 20, 0);
  s.SetForeColor(255);
  s.SetFillColor(65280);
  s.SetDrawMode(platform::DrawMode::XorPen);
  gsClearPrintMargins(s, 1);
  ASSERT_EQ(s.Count(DrawKind::Box), 4u);
  const std::vector<std::vector<double>> strips = {
      {1, 0, 0, 10}, {19, 0, 20, 10}, {0, 1, 20, 0}, {0, 9, 20, 10}};
  // A margin of 1 on the 20 by 10 area gives the left, right, bottom and top strips in that order.
  // The xor mode set above must not reach them, and unlike the two colours it is not put back: the
  // surface ends in copy mode.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.Calls()[i].args, strips[i]);
    EXPECT_TRUE(s.Calls()[i].filled);
    EXPECT_EQ(s.Calls()[i].color, 16777215);
    EXPECT_EQ(s.Calls()[i].state.drawMode, platform::DrawMode::CopyPen);
  }
  EXPECT_EQ(s.ForeColor(), 255);
  EXPECT_EQ(s.FillColor(), 65280);
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);
  EXPECT_EQ(s.DrawMode(), platform::DrawMode::CopyPen);

  gsDrawPrintAreaFrame(s, 1);
  const auto& frame = s.Last(DrawKind::Box);
  EXPECT_EQ(frame.args, (std::vector<double>{1, 1, 19, 9}));
  EXPECT_FALSE(frame.filled);
  EXPECT_EQ(frame.color, 0);
  EXPECT_EQ(frame.state.drawWidth, 2);
  EXPECT_EQ(frame.state.fillStyle, platform::FillStyle::Transparent);
  // With fixed colours the frame takes the caller's 77 instead of 0.
  State().fixedColorDraw = true;
  s.SetForeColor(77);
  gsDrawPrintAreaFrame(s, 0);
  EXPECT_EQ(s.Last(DrawKind::Box).color, 77);
}

TEST_F(MarksAndFrames, VertexMarkKeepsItsScreenSize) {
  platform::Services().screen.pixelWidth = 1920;
  platform::RecordingSurface s(960, 600, 96);  // half the screen's width
  s.Scale(0, 0, 100, 60);
  s.SetDrawMode(platform::DrawMode::CopyPen);
  gsDrawVertexMark(s, 10, 20, 16744448);
  const auto& mark = s.Last(DrawKind::Box);
  // Half size: (1920 / 960) x 100 / 500 = 0.4 units.
  EXPECT_NEAR(mark.args[0], 9.6, 1e-6);
  EXPECT_NEAR(mark.args[3], 20.4, 1e-6);
  EXPECT_TRUE(mark.filled);
  EXPECT_EQ(mark.color, 16744448);
  EXPECT_EQ(mark.state.drawMode, platform::DrawMode::NotXorPen);
  EXPECT_EQ(s.DrawMode(), platform::DrawMode::CopyPen);
}

TEST_F(MarksAndFrames, EdgeSeparation) {
  // Inside gives -1, on an edge 0, beside an edge the straight distance, and beyond a corner the
  // diagonal: (13, 14) is 3 and 4 past (10, 10), so 5.
  struct Case {
    float x, y, expected;
  } cases[] = {{5, 5, -1}, {0, 5, 0},   {10, 10, 0}, {5, -2, 2},  {5, 13, 3}, {-4, 5, 4},
               {12, 5, 2}, {-3, -4, 5}, {13, 14, 5}, {-3, 14, 5}, {13, -4, 5}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(gfGetEdgeSeparation(c.x, c.y, 0, 0, 10, 10), c.expected) << c.x << ", " << c.y;
  EXPECT_NE(gfGetEdgeSeparation(5, 5, 10, 0, 0, 10), -1);  // reversed X: nothing is inside
}

TEST_F(MarksAndFrames, RotatedTextFonts) {
  platform::RecordingSurface s(400, 300, 96);  // cells 1.2 em high
  const platform::FontSpec own = s.Font();
  struct Case {
    float size, angle;
    bool bold;
    float points;
    int32_t escapement;
  } cases[] = {
      {8, 90, false, 10, 900},         // 16 pixel cells: 13.33 pixel em = 10 points
      {8.25f, 45.25f, true, 10, 452},  // 16.5 and 452.5 go to the even neighbour
      {10, -30, false, 12.5f, -300},
  };
  for (const auto& c : cases) {
    // Size 10 gives a 20 pixel cell, 20 / 1.2 = 16.67 pixels of em, times 72 / 96 = 12.5 points;
    // the angle goes in tenths of a degree, so -30 becomes -300.
    gsDrawRotatedText(s, "Courier", c.size, c.bold, "Pin 1", c.angle, 50, 60);
    const auto& t = s.Last(DrawKind::Text);
    EXPECT_EQ(t.args, (std::vector<double>{50, 60}));
    EXPECT_EQ(t.text, "Pin 1");
    EXPECT_EQ(t.state.font.name, "Courier");
    EXPECT_NEAR(t.state.font.size, c.points, 1e-4);
    EXPECT_EQ(t.state.font.rotation, c.escapement);
    EXPECT_EQ(t.state.font.bold, c.bold);
    EXPECT_EQ(s.Font(), own);
  }
}

}  // namespace
}  // namespace qsb
