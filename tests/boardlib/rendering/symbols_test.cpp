/*
 * Draws tips, outlines, sensor plates, arrows and element outlines on a recording surface and
 * checks the calls it has kept. Each recorded call carries its arguments, colour and pen state,
 * and its index is its place in the drawing order, so many checks depend on which part a routine
 * draws first. Calls pile up until ClearCalls, so most cases clear before they draw. The palette
 * and arrow tests also switch flags in PrintingState(), which decide the colour chosen or whether
 * a mark appears.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/rendering/element_outline.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/sensor_symbols.h"
#include "boardlib/rendering/symbol_outlines.h"
#include "boardlib/rendering/tip_symbols.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
constexpr double kSymbolPi = std::numbers::pi;
// The cosine of 45 degrees: how far a diagonal end of a radius 1 symbol lies from its centre along
// each axis.
constexpr double kC = 0.7071067811865;  // of a radius 1 symbol

class Symbols : public test::LibraryTest {
 protected:
  size_t Count(DrawKind k) const { return s.Count(k); }
  platform::RecordingSurface s{200, 200};
};

TEST_F(Symbols, TipSymbolsMarksAndFinalPosition) {
  // Radius 1 at (10, 20), Y running down (ySign 1).
  const struct {
    int32_t type;
    size_t lines, circles, arcs;
    // Where the pen is left, which counts as part of the result. With the centre at (10, 20) and
    // radius 1 it is (10, 21) except for type 1, which ends on a diagonal, and type 14, which ends
    // to the right.
    double x, y;
  } tips[] = {
      {0, 2, 1, 0, 10, 21},  {1, 4, 2, 0, 10 + kC, 21}, {2, 1, 1, 0, 10, 21},  {3, 6, 1, 0, 10, 21},
      {4, 8, 1, 0, 10, 21},  {5, 6, 1, 0, 10, 21},      {6, 6, 1, 0, 10, 21},  {7, 0, 2, 0, 10, 21},
      {8, 2, 1, 0, 10, 21},  {9, 0, 1, 0, 10, 21},      {10, 2, 0, 0, 10, 21}, {11, 0, 0, 0, 10, 21},
      {12, 8, 0, 0, 10, 21}, {13, 3, 0, 0, 10, 21},     {14, 1, 1, 2, 11, 20},
  };
  for (const auto& t : tips) {
    SCOPED_TRACE(t.type);
    s.ClearCalls();
    // No tip ends at (-7, -7), so a symbol that failed to move the pen would show.
    s.SetCurrentX(-7);
    s.SetCurrentY(-7);
    s.SetForeColor(300);
    gsDrawTipSymbol(s, t.type, 10, 20, 1, 1);
    EXPECT_EQ(Count(DrawKind::Line), t.lines);
    EXPECT_EQ(Count(DrawKind::Circle), t.circles);
    EXPECT_EQ(Count(DrawKind::Arc), t.arcs);
    EXPECT_NEAR(s.CurrentX(), t.x, 1e-6);
    EXPECT_NEAR(s.CurrentY(), t.y, 1e-6);
    EXPECT_EQ(s.ForeColor(), 300) << "no pen member changes, the octagon's neither";
  }
  EXPECT_EQ(Count(DrawKind::Box), 0u);
  s.ClearCalls();
  gsDrawTipSymbol(s, 11, 10, 20, 1, -1);
  // Type 11 is a single box, which is why its line, circle and arc counts in the table are 0.
  EXPECT_EQ(Count(DrawKind::Box), 1u);
  EXPECT_NEAR(s.CurrentY(), 21, 1e-6) << "the square leaves Y + r whatever ySign";
  // Outside the range: nothing, position unchanged.
  s.ClearCalls();
  // Drawn at (0, 0), a tip would leave the pen near there; the 21 still found below shows that
  // both calls returned before touching it.
  gsDrawTipSymbol(s, 15, 0, 0, 1, 1);
  gsDrawTipSymbol(s, -1, 0, 0, 1, 1);
  EXPECT_TRUE(s.Calls().empty());
  EXPECT_NEAR(s.CurrentY(), 21, 1e-6);
}

TEST_F(Symbols, PrintedTipsSetTheirOwnFill) {
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  // A fill left over from earlier drawing. Under it, a circle drawn after the castle's square
  // would paint over that square, so the tip has to set its own style.
  printer.SetFillStyle(platform::FillStyle::Solid);
  printer.SetFillColor(4444);
  gsPrintTipSymbol(6, 1, 1, 0.5f, 1, 255);  // Castle: the square comes first
  // Without a call the loop below would pass with nothing checked.
  ASSERT_FALSE(printer.Calls().empty());
  for (const auto& c : printer.Calls()) {
    EXPECT_EQ(c.state.fillStyle, platform::FillStyle::Transparent) << "circles do not cover the square";
    EXPECT_EQ(c.color, 255);
    EXPECT_EQ(c.state.drawWidth, 1);
  }
  // The calls are not cleared in between, so a larger total means that the second tip drew
  // something.
  const size_t castle = printer.Calls().size();
  gsPrintTipSymbol(14, 1, 1, 0.5f, 1, 255);
  EXPECT_GT(printer.Calls().size(), castle) << "the Flex tip prints its screen form";
}

TEST_F(Symbols, CircleAngledCrossAndPalette) {
  gsDrawCircleAngledCross(s, 9, 3, 4, -2, -1);
  // The radius was given as -2; the circle is recorded with its size, 2.
  EXPECT_EQ(s.Last(DrawKind::Circle).args[2], 2);
  EXPECT_EQ(Count(DrawKind::Line), 2u);
  EXPECT_EQ(s.Last(DrawKind::Line).color, 9);
  EXPECT_NEAR(s.CurrentY(), 2, 1e-6);
  EXPECT_NEAR(s.CurrentX(), 3, 1e-6);

  // With the preview off the palette does not matter, and the first colour is returned.
  for (int32_t palette : {0, 1, 2}) {
    PrintingState().printerPalette = palette;
    EXPECT_EQ(gfGetPaletteColor(10, 20, 30, true), 10);
  }
  PrintingState().printPreviewOn = true;
  // In the preview, palette 0 takes the third colour, palette 2 the second, and palette 1 gives 0,
  // black, which is none of the three arguments.
  const int32_t expected[] = {30, 0, 20};
  for (int32_t palette : {0, 1, 2}) {
    PrintingState().printerPalette = palette;
    EXPECT_EQ(gfGetPaletteColor(10, 20, 30, true), expected[palette]);
  }
}

TEST_F(Symbols, OutlineGeometry) {
  // An equilateral triangle with side 2, centred by its height: that is 2 x 0.8660 = 1.732, so it
  // runs from -0.866 to 0.866. The first line climbs from the left base corner to the tip.
  gsDrawTriangle(s, true, 2, 0, 0);
  ASSERT_EQ(Count(DrawKind::Line), 3u);
  EXPECT_NEAR(s.Calls()[0].args[0], -1, 1e-6);
  EXPECT_NEAR(s.Calls()[0].args[1], -0.8660, 1e-4);
  EXPECT_NEAR(s.Calls()[0].args[3], 0.8660, 1e-4);
  s.ClearCalls();
  gsDrawCross(s, true, 0, 3, 3);
  ASSERT_EQ(Count(DrawKind::Line), 2u);
  // A cross of size 0 is not skipped; it gives two lines without length.
  EXPECT_EQ(s.Calls()[0].args, (std::vector<double>{3, 3, 3, 3}));
  s.ClearCalls();
  gsDrawOctagonAngledCross(s, true, 2, 0, 0);
  ASSERT_EQ(Count(DrawKind::Line), 10u);
  // The outline comes first, then the two strokes of the cross. Each side starts at a corner 1
  // from the centre, so the size 2 is the distance across corners.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(std::hypot(s.Calls()[i].args[0], s.Calls()[i].args[1]), 1, 1e-6);

  s.ClearCalls();
  s.Scale(-5, 5, 5, -5);
  // The oval keeps to its 4 x 2 box: sides from -1 to 1, ends of radius 1 about (-1, 0) and (1, 0).
  // The window and colour arguments are not used.
  gsDrawOvalOutline(s, true, false, false, 4, 2, 0, 0, 0, 50, 50, 60, 60, 0x123456);
  ASSERT_EQ(Count(DrawKind::Line), 2u);
  EXPECT_EQ(s.Calls()[0].args, (std::vector<double>{-1, -1, 1, -1}));
  EXPECT_EQ(s.Calls()[1].args, (std::vector<double>{-1, 1, 1, 1}));
  EXPECT_NE(s.Calls()[0].color, 0x123456);
  ASSERT_EQ(Count(DrawKind::Arc), 2u);
  // The two sides are calls 0 and 1, the ends calls 2 and 3 with the left one first. An arc's
  // arguments are centre x, centre y, radius, start and end angle.
  EXPECT_NEAR(s.Calls()[2].args[0], -1, 1e-6);
  EXPECT_NEAR(s.Calls()[2].args[2], 1, 1e-6);
  EXPECT_NEAR(s.Calls()[2].args[3], kSymbolPi / 2, 1e-5) << "the left end faces left";
  EXPECT_NEAR(s.Calls()[2].args[4], 3 * kSymbolPi / 2, 1e-5);
  EXPECT_NEAR(s.Calls()[3].args[0], 1, 1e-6);
  // Equal sides take the lying form: two sides of no length and two half circles.
  s.ClearCalls();
  gsDrawOvalOutline(s, true, false, false, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Count(DrawKind::Line), 2u);
  EXPECT_EQ(Count(DrawKind::Arc), 2u);
  EXPECT_EQ(Count(DrawKind::Circle), 0u);
  // Turned a quarter (degrees), the lying oval stands.
  s.ClearCalls();
  // The rotation is in degrees here, whereas the sensor boxes further down take radians.
  gsDrawOvalOutline(s, true, false, false, 4, 2, 0, 0, 90, 0, 0, 0, 0, 0);
  ASSERT_EQ(Count(DrawKind::Line), 2u);
  // The absolute value leaves open which of the two sides, x = -1 or x = 1, is drawn first.
  EXPECT_NEAR(std::fabs(s.Calls()[0].args[0]), 1, 1e-5);
  EXPECT_NEAR(std::fabs(s.Calls()[0].args[1]), 1, 1e-5);
  EXPECT_NEAR(s.Calls()[0].args[0], s.Calls()[0].args[2], 1e-5) << "a side along Y";
}

TEST_F(Symbols, SensorPlateBoxes) {
  // Unturned: each form's marks, corners kept in the order given.
  const struct {
    int form;  // 0 plain, 1 cover-extend, 2 VTEP
    bool onScreen;
    // Lines drawn besides the one box. Only the cover-extend form differs between screen (3) and
    // printer (4).
    size_t lines;
  } forms[] = {{0, true, 2}, {1, true, 3}, {2, true, 6}, {0, false, 2}, {1, false, 4}, {2, false, 6}};
  auto draw = [&](int form, bool onScreen, float x1, float y1, float x2, float y2, float rot) {
    if (form == 0) gsDrawRotatedBox(s, onScreen, x1, y1, x2, y2, rot);
    if (form == 1) gsDrawCoverExtendBox(s, onScreen, x1, y1, x2, y2, rot);
    if (form == 2) gsDrawVtepBox(s, onScreen, x1, y1, x2, y2, rot);
  };
  for (const auto& f : forms) {
    s.ClearCalls();
    draw(f.form, f.onScreen, 0, 0, 4, 2, 0);
    EXPECT_EQ(Count(DrawKind::Box), 1u);
    EXPECT_EQ(Count(DrawKind::Line), f.lines) << f.form << f.onScreen;
    // Any rotation, however small: the outline and the centre cross, six lines, for every form.
    s.ClearCalls();
    // Any angle other than exactly 0 takes the turned path, where four lines replace the box and
    // the marks that set the forms apart are dropped.
    draw(f.form, f.onScreen, 0, 0, 4, 2, 1e-6f);
    EXPECT_EQ(Count(DrawKind::Box), 0u);
    EXPECT_EQ(Count(DrawKind::Line), 6u);
  }
  s.ClearCalls();
  gsDrawCoverExtendBox(s, true, 4, 2, 0, 0, 0);
  // Call 0 is the box, call 1 a line from the first corner given to the second. Sorting the
  // corners would turn it into 0, 0, 4, 2.
  EXPECT_EQ(s.Calls()[1].args, (std::vector<double>{4, 2, 0, 0})) << "descending corners keep their order";
  // A quarter turn makes the 2 x 1 plate 1 wide and 2 high.
  s.ClearCalls();
  gsDrawRotatedBox(s, true, -1, -0.5f, 1, 0.5f, static_cast<float>(kSymbolPi / 2));
  // Start extents turned inside out, so the first corner replaces all four.
  double minX = 9, maxX = -9, minY = 9, maxY = -9;
  // The first four calls are the outline, and their start points are the four corners. The two
  // after them are the centre cross and would add nothing to the extent.
  for (int i = 0; i < 4; ++i) {
    minX = std::min(minX, s.Calls()[i].args[0]), maxX = std::max(maxX, s.Calls()[i].args[0]);
    minY = std::min(minY, s.Calls()[i].args[1]), maxY = std::max(maxY, s.Calls()[i].args[1]);
  }
  EXPECT_NEAR(maxX - minX, 1, 1e-6);
  EXPECT_NEAR(maxY - minY, 2, 1e-6);
}

TEST_F(Symbols, Arrows) {
  s.Scale(0, 8, 10, 0);  // ScaleLeft 0, ScaleWidth 10, ScaleTop 8, ScaleHeight -8
  ArrowEntry e;
  e.X = 5;
  e.Y = 4;
  e.pointerLine = true;
  e.arrowType = qviArrowType::qvATPointerCrossTip;
  e.arrowColor = 255;
  e.arrowWidth = 2;
  e.boxShape = qviArrowBoxShape::qvABSRoundedRectangle;
  e.boxWidth = 2;
  e.boxHeight = 1;
  e.boxAngle = 30;
  e.boxColor = 65280;
  gsDrawArrow(e, s, 16777215);
  // One pointer line, two strokes for the cross tip and four sides of the turned box.
  ASSERT_GE(Count(DrawKind::Line), 7u);
  const auto& pointer = s.Calls()[0];
  // The pointer ends just past the top right corner, by 0.005 of the scale: 10 + 0.005 x 10 =
  // 10.05 across and 8 + 0.005 x -8 = 7.96 down. The signed ScaleHeight makes it work for a Y axis
  // running up.
  EXPECT_NEAR(pointer.args[2], 10.05, 1e-9);
  EXPECT_NEAR(pointer.args[3], 7.96, 1e-9);
  // The last argument of gsDrawArrow picks the mode: 16777215, white, gives NotXorPen here, and 0,
  // black, gives XorPen below.
  EXPECT_EQ(pointer.state.drawMode, platform::DrawMode::NotXorPen);
  EXPECT_EQ(pointer.state.drawWidth, 2);
  EXPECT_EQ(s.Calls()[1].args, (std::vector<double>{4.6, 4, 5.4, 4}));
  EXPECT_EQ(Count(DrawKind::Arc), 0u) << "a turned rounded box has square corners";
  // The box is drawn last and in its own colour, not the arrow's 255.
  EXPECT_EQ(s.Calls().back().color, 65280);

  s.ClearCalls();
  e.arrowType = qviArrowType::qvATLargeCross;
  e.pointerLine = false;
  e.boxShape = qviArrowBoxShape::qvABSNone;
  gsDrawArrow(e, s, 0);
  EXPECT_EQ(Count(DrawKind::Line), 2u);
  EXPECT_EQ(s.Calls()[0].state.drawMode, platform::DrawMode::XorPen);
  s.ClearCalls();
  e.X = 50;  // outside: no large cross
  gsDrawArrow(e, s, 0);
  EXPECT_TRUE(s.Calls().empty());
  PrintingState().printPageOn = true;
  // Back inside the area, so printPageOn is the one thing left that can suppress the large cross.
  e.X = 5;
  gsDrawArrow(e, s, 0);
  EXPECT_TRUE(s.Calls().empty());
}

TEST_F(Symbols, OverviewElementOutlines) {
  s.Scale(0, 10, 10, 0);  // Y up
  using DS = qviDrawingShapes;
  gsDrawElementOutline(s, false, false, DS::qvDSGunSight, 5, 5, 0, 0, 1, 1, 0, 0, 10, 10);
  EXPECT_EQ(s.Last(DrawKind::Circle).args[2], 1);
  // The gun sight's arms reach twice the circle's radius: 5 + 2 = 7 down to 5 - 2 = 3.
  EXPECT_EQ(s.Calls()[1].args, (std::vector<double>{5, 7, 5, 3}));
  EXPECT_EQ(s.Calls()[2].args, (std::vector<double>{7, 5, 3, 5}));
  s.ClearCalls();
  gsDrawElementOutline(s, false, false, DS::qvDSArc, 5, 5, 0, 0, 1, 1, 0, 0, 10, 10);
  gsDrawElementOutline(s, false, false, DS::qvDSText, 5, 5, 0, 0, 1, 1, 0, 0, 10, 10);
  // Arcs and texts have no outline in the overview, so neither call leaves anything.
  EXPECT_TRUE(s.Calls().empty());

  // An oblong 4 wide, 1 high, corners in either order: sides 3 long, end arcs of radius 0.5
  // facing outwards as seen (left end from pi/2 to 3 pi/2).
  for (const bool reversed : {false, true}) {
    s.ClearCalls();
    if (reversed)
      gsDrawElementOutline(s, false, false, DS::qvDSOblong, 5, 2, 1, 1, 0, 1, 0, 0, 10, 10);
    else
      gsDrawElementOutline(s, false, false, DS::qvDSOblong, 1, 1, 5, 2, 0, 1, 0, 0, 10, 10);
    ASSERT_EQ(Count(DrawKind::Line), 2u);
    // The radius is half the height, 0.5, and the straight part stops that far short of each end:
    // 1 + 0.5 to 5 - 0.5.
    EXPECT_EQ(s.Calls()[0].args, (std::vector<double>{1.5, 1, 4.5, 1}));
    ASSERT_EQ(Count(DrawKind::Arc), 2u);
    const auto& left = s.Calls()[2];
    EXPECT_NEAR(left.args[0], 1.5, 1e-6);
    EXPECT_NEAR(left.args[1], 1.5, 1e-6);
    EXPECT_NEAR(left.args[2], 0.5, 1e-6);
    EXPECT_NEAR(left.args[3], kSymbolPi / 2, 1e-5);
    EXPECT_NEAR(left.args[4], 3 * kSymbolPi / 2, 1e-5);
  }
  // A tall one on a Y-up view: its lower end is the lower half as seen (pi to 2 pi).
  s.ClearCalls();
  gsDrawElementOutline(s, false, false, DS::qvDSOblong, 1, 1, 2, 4, 0, 1, 0, 0, 10, 10);
  ASSERT_EQ(Count(DrawKind::Arc), 2u);
  // The upright form draws its lower end second. Its centre is one radius above the bottom edge, 1
  // + 0.5 = 1.5. The angles follow what is seen, so they are not mirrored although Y runs up.
  const auto& lower = s.Calls()[3];
  EXPECT_NEAR(lower.args[1], 1.5, 1e-6);
  EXPECT_NEAR(lower.args[3], kSymbolPi, 1e-5);
}

}  // namespace
}  // namespace qsb
