/*
 * Prints lines, rectangles, circles and arcs through free functions and reads back what reached a
 * recording printer. The functions get neither printer nor window as arguments: both come from
 * RenderingState, which the fixture fills before each test. Lines are cut at the window and
 * upright boxes squeezed into it, while circles and arcs are printed whole or not at all,
 * depending on their centre. The last test covers the print colour chosen by palette, and a
 * midpoint helper.
 */
#include "boardlib/rendering/print_primitives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

// The window is the square 0..10 in both directions, so a coordinate of 0 or 10 in an expected
// result is usually a cut made at its edge.
class PrintPrimitives : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    RenderingState().printer = &printer_;
    RenderState& r = RenderingState();
    r.printXMin = 0, r.printXMax = 10, r.printYMin = 0, r.printYMax = 10;
  }
  // Returns copies in printing order, so back() is the latest call of that kind. Calling back() is
  // valid only when at least one such call was recorded.
  std::vector<platform::DrawCall> Printed(DrawKind kind) const {
    std::vector<platform::DrawCall> out;
    for (const auto& c : printer_.Calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // Reads the arguments as two end points, which holds for Line calls.
  static double Length(const platform::DrawCall& c) {
    return std::hypot(c.args[2] - c.args[0], c.args[3] - c.args[1]);
  }
  platform::RecordingPrinter printer_;
};

// The cut points follow from the slope. "Across" rises 10 over 20, so it enters at X = 0 with Y =
// 2.5 and leaves at X = 10 with Y = 7.5. "Steep" climbs 15 per unit of X, so it reaches Y = 0 at 4
// + 10/15 and Y = 10 at 4 + 20/15. The last case overlaps the window in X and in Y taken
// separately, yet at X = 0 it is already at Y = 13, so comparing ranges alone would not reject it.
TEST_F(PrintPrimitives, LinesAreClippedToTheWindow) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    bool printed;
    double ex1, ey1, ex2, ey2;
  } cases[] = {
      {"both left of the window", -5, 1, -1, 9, false, 0, 0, 0, 0},
      {"inside", 1, 2, 3, 4, true, 1, 2, 3, 4},
      {"across", -5, 0, 15, 10, true, 0, 2.5, 10, 7.5},
      {"first end in", 5, 5, 15, 10, true, 5, 5, 10, 7.5},
      {"second end in: from the inside end", 15, 10, 5, 5, true, 5, 5, 10, 7.5},
      {"near-vertical keeps X, clamps Y", 5, 5, 5.00005f, 15, true, 5, 5, 5.00005f, 10},
      {"near-horizontal keeps Y, clamps X", -3, 4, 13, 4.00005f, true, 0, 4, 10, 4.00005f},
      {"steep, both ends outside", 4, -10, 6, 20, true, 4 + 2.0 / 3, 0, 4 + 2 * 2.0 / 3, 10},
      {"misses the window", -5, 8, 8, 21, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    printer_.KillDoc();
    // Counting from here makes the check hold whether or not KillDoc empties the record.
    const size_t before = Printed(DrawKind::Line).size();
    gsPrintLine(c.x1, c.y1, c.x2, c.y2, 255, 1);
    const auto lines = Printed(DrawKind::Line);
    ASSERT_EQ(lines.size() - before, c.printed ? 1u : 0u);
    if (!c.printed) continue;
    const auto& a = lines.back().args;
    // The tolerance is tight enough to show that the near-vertical case is not interpolated:
    // halfway up, X would be 5.000025, which is 0.000025 away from the expected 5.00005.
    EXPECT_NEAR(a[0], c.ex1, 1e-5);
    EXPECT_NEAR(a[1], c.ey1, 1e-5);
    EXPECT_NEAR(a[2], c.ex2, 1e-5);
    EXPECT_NEAR(a[3], c.ey2, 1e-5);
    EXPECT_EQ(lines.back().color, 255);
  }
}

TEST_F(PrintPrimitives, GrazingLinesNeverReachTheOrigin) {
  // Through the corner (10, 10), with neither, one or the other end inside.
  const float segments[][4] = {{9, 11, 11, 9}, {9.5f, 9.5f, 11, 11}, {11, 11, 9.5f, 9.5f}, {10, 10, 12, 8}};
  for (const auto& s : segments) {
    gsPrintLine(s[0], s[1], s[2], s[3], 0, 1);
  }
  // Whether a grazing line is printed at all is left open. What is printed must lie between 9.5,
  // the smallest coordinate of an inside end, and 10; a cut point left at 0 would fail.
  for (const auto& c : Printed(DrawKind::Line))
    for (int i = 0; i < 4; i += 2) {
      EXPECT_GE(c.args[i], 9.5 - 1e-6);
      EXPECT_GE(c.args[i + 1], 9.5 - 1e-6);
      EXPECT_LE(c.args[i], 10 + 1e-6);
      EXPECT_LE(c.args[i + 1], 10 + 1e-6);
    }
}

// The minimum raises thinner requests and leaves thicker ones alone: with 3 set, 1 and 0 become 3
// while 5 stays.
TEST_F(PrintPrimitives, ThinnestPen) {
  RenderingState().minPenWidth = 3;
  struct Case {
    int16_t asked;
    int32_t used;
  } cases[] = {{1, 3}, {5, 5}, {0, 3}};
  for (const auto& c : cases) {
    gsPrintLine(1, 1, 2, 2, 0, c.asked);
    EXPECT_EQ(Printed(DrawKind::Line).back().state.drawWidth, c.used) << c.asked;
  }
  RenderingState().minPenWidth = 0;
  // With both the request and the minimum at 0, the minimum itself is raised to 1 and stored, so
  // the shared state changes as well as the printer's pen.
  gsSetPrinterDrawWidth(0);
  EXPECT_EQ(RenderingState().minPenWidth, 1);
  EXPECT_EQ(printer_.DrawWidth(), 1);
}

TEST_F(PrintPrimitives, UprightRectangles) {
  // Filled and inside: outline in colour, inside in the fill colour.
  gsPrintRectangle(2, 2, 4, 4, true, 0, 255, 65280, false);
  // A copy, because the vector returned by Printed is gone after this statement and a reference
  // into it would dangle.
  auto box = Printed(DrawKind::Box).back();
  EXPECT_FALSE(box.filled);
  EXPECT_EQ(box.color, 255);
  EXPECT_EQ(box.state.fillStyle, platform::FillStyle::Solid);
  EXPECT_EQ(box.state.fillColor, 65280);
  // Not filled: transparent inside, the outline in the colour, and ForeColor left black, so an
  // arc printed next comes out black.
  gsPrintRectangle(4, 4, 2, 2, false, 180, 255, 65280, false);
  box = Printed(DrawKind::Box).back();
  EXPECT_EQ(box.state.fillStyle, platform::FillStyle::Transparent);
  EXPECT_FALSE(box.filled);
  EXPECT_EQ(box.args, (std::vector<double>{4, 4, 2, 2}));
  EXPECT_EQ(box.color, 255);
  EXPECT_EQ(printer_.ForeColor(), 0);
  gsPrintArc(5, 5, 1, 0, 1);
  EXPECT_EQ(Printed(DrawKind::Arc).back().color, 0);
  // Partly inside: squeezed into the window and painted whole in the colour.
  gsPrintRectangle(5, 5, 15, 15, true, 0, 255, 65280, false);
  box = Printed(DrawKind::Box).back();
  EXPECT_EQ(box.args, (std::vector<double>{5, 5, 10, 10}));
  EXPECT_TRUE(box.filled);
  EXPECT_EQ(box.color, 255);
  // Partly inside and open: squeezed, outline only.
  gsPrintRectangle(-5, 5, 5, 8, false, 0, 255, 65280, false);
  box = Printed(DrawKind::Box).back();
  EXPECT_EQ(box.args, (std::vector<double>{0, 5, 5, 8}));
  EXPECT_FALSE(box.filled);
  EXPECT_EQ(box.color, 255);
  // Outside: nothing printed, the pen still set.
  const size_t count = Printed(DrawKind::Box).size();
  gsPrintRectangle(20, 20, 30, 30, false, 0, 77, 0, true);
  EXPECT_EQ(Printed(DrawKind::Box).size(), count);
  EXPECT_EQ(printer_.ForeColor(), 77);
  // A right angle prints the box between the corners unturned, as the screen draws it; below 85
  // the angle is read as radians.
  for (float rotation : {90.0f, 180.0f, 270.0f, 360.0f, -90.0f, 90.0005f, 1.5708f, 3.1416f}) {
    // Near misses count as right angles: 1.5708 radians is about 90.0002 degrees and 3.1416 about
    // 180.0004. One more Box call shows that the upright path was taken, not the four lines of a
    // turned rectangle.
    const size_t boxes = Printed(DrawKind::Box).size();
    gsPrintRectangle(3, 4, 7, 6, false, rotation, 0, 0, false);
    ASSERT_EQ(Printed(DrawKind::Box).size(), boxes + 1) << rotation;
    EXPECT_EQ(Printed(DrawKind::Box).back().args, (std::vector<double>{3, 4, 7, 6})) << rotation;
  }
}

TEST_F(PrintPrimitives, TurnedRectanglesPrintTheirOutline) {
  // Past a full turn no angle counts as a right angle.
  for (float rotation : {30.0f, 45.0f, 135.0f, -20.0f, 89.99f, 450.0f, 540.0f}) {
    SCOPED_TRACE(rotation);
    printer_.KillDoc();
    const size_t before = Printed(DrawKind::Line).size();
    gsPrintRectangle(3, 4, 7, 6, true, rotation, 255, 0, false);
    const auto lines = Printed(DrawKind::Line);
    ASSERT_EQ(lines.size() - before, 4u);
    // Sides of 4 and 2 in turn, each ending where the next starts.
    for (size_t i = 0; i < 4; ++i) {
      // Indexing from the earlier count picks out this rectangle's own sides, in the order they
      // were printed.
      const auto& l = lines[before + i];
      EXPECT_NEAR(Length(l), i % 2 == 0 ? 4 : 2, 1e-5);
      EXPECT_EQ(l.color, 255);
      // The modulo pairs the fourth side with the first, so the check also proves that the outline
      // closes.
      const auto& next = lines[before + (i + 1) % 4];
      EXPECT_NEAR(l.args[2], next.args[0], 1e-5);
      EXPECT_NEAR(l.args[3], next.args[1], 1e-5);
    }
  }
}

// The centre alone decides: at X = -0.01 nothing is printed, at 0.01 the full radius of 10 is,
// although most of the circle's left half lies outside the window.
TEST_F(PrintPrimitives, CirclesAndArcsByTheirCentre) {
  gsPrintCircle(-0.01f, 5, 10, 0, 255, 65280, 2);
  EXPECT_TRUE(Printed(DrawKind::Circle).empty());
  gsPrintCircle(0.01f, 5, 10, 0, 255, 65280, 2);
  ASSERT_EQ(Printed(DrawKind::Circle).size(), 1u);
  const auto c = Printed(DrawKind::Circle).back();
  EXPECT_EQ(c.args[2], 10);  // whole, though it reaches past the window
  EXPECT_EQ(c.color, 255);
  EXPECT_EQ(c.state.fillStyle, platform::FillStyle::Solid);
  EXPECT_EQ(c.state.fillColor, 65280);
  EXPECT_EQ(c.state.drawWidth, 2);
  EXPECT_THROW(gsPrintCircle(1, 1, 1, 40000, 0, 0, 1), platform::Error);

  // An arc takes no colour argument and prints in the printer's current ForeColor, so whatever set
  // the pen last decides its colour.
  printer_.SetForeColor(99);
  gsPrintArc(11, 5, 1, 0, 1);
  EXPECT_TRUE(Printed(DrawKind::Arc).empty());
  gsPrintArc(5, 5, 1, 0, 1);
  ASSERT_EQ(Printed(DrawKind::Arc).size(), 1u);
  EXPECT_EQ(Printed(DrawKind::Arc).back().color, 99);
  EXPECT_EQ(Printed(DrawKind::Arc).back().state.drawWidth, 1);

  RenderingState().printer = nullptr;
  EXPECT_THROW(gsPrintArc(5, 5, 1, 0, 1), platform::Error);
  gsPrintLine(1, 1, 2, 2, 0, 1);  // lines and boxes print nothing without a printer
}

TEST_F(PrintPrimitives, PrintColoursByPalette) {
  // Fills the colour table first, so that the two values set for entry 3 below stand.
  gsInitDefaultColors();
  auto& colors = RenderingState().highlightColors;
  colors[3].Printer = 255;
  colors[3].GreyScale = 8421504;
  PrintingState().printerPalette = 1;
  EXPECT_EQ(gfGetPrintColor(3), 0);
  // Palette 1 answers black even for index 99, while under palette 2 an index of 31 raises an
  // error.
  EXPECT_EQ(gfGetPrintColor(99), 0);
  PrintingState().printerPalette = 0;
  EXPECT_EQ(gfGetPrintColor(3), 8421504);
  PrintingState().printerPalette = 2;
  EXPECT_EQ(gfGetPrintColor(3), 255);
  EXPECT_THROW(gfGetPrintColor(31), platform::Error);
  EXPECT_EQ(gfGetMidValue(2, 6), 4);
  EXPECT_EQ(gfGetMidValue(6, 2), 4);
}

}  // namespace
}  // namespace qsb
