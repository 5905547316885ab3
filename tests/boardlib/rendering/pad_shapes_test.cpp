/*
 * Runs the pad, primitive, rounded-rectangle, complex-primitive and polygon-path routines against
 * recording surfaces and printers, then counts and inspects the logged calls. The flag after the
 * surface argument picks the target: true draws on the surface, false on the printer held in the
 * shared rendering state, which must be set first. Many calls are checked by index, so the order
 * of outline, fill, edges and arcs is part of what is fixed here, as is the pen that a routine
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/complex_primitive.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/primitive_shapes.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/vertex_paths.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
using platform::FillStyle;
constexpr double kPadPi = std::numbers::pi;

// Gives each test a fresh surface with a known pen: fore colour 77, width 4, solid fill. Tests
// mostly pass 5 as pen, 6 as fill and 99 as background colour, so a logged colour shows where it
// came from.
class PadShapes : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    s.Scale(-50, 50, 50, -50);  // Y up, 2 pixels per unit on a 200 pixel picture
    s.SetFillStyle(FillStyle::Solid);
    s.SetForeColor(77);
    s.SetDrawWidth(4);
  }
  size_t Lines() const { return s.Count(DrawKind::Line); }
  platform::RecordingSurface s{200, 200};
};

TEST_F(PadShapes, NestedOutlineFillsByScaleAndFillStyle) {
  enum Shape { Hex, Oct, Dia };
  const struct {
    const char* what;
    Shape shape;
    float w, h, scale;
    FillStyle style;
    size_t lines, circles;
  } cases[] = {
      {"hexagon outline at scale 0", Hex, 10, 0, 0, FillStyle::Solid, 6, 0},
      {"hexagon transparent", Hex, 9, 0, 1, FillStyle::Transparent, 6, 0},
      {"hexagon 9 at scale 1: one inner ring", Hex, 9, 0, 1, FillStyle::Solid, 12, 0},
      {"octagon 10 at scale 10: circle and six rings", Oct, 10, 0, 10, FillStyle::Solid, 56, 1},
      {"diamond 9 x 6 at scale 1: one inner", Dia, 9, 6, 1, FillStyle::Solid, 8, 0},
      {"diamond 4 x 2 at scale 1: outline only", Dia, 4, 2, 1, FillStyle::Solid, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.ClearCalls();
    s.SetFillStyle(c.style);
    s.SetForeColor(77);
    s.SetDrawWidth(4);
    if (c.shape == Hex) gsDrawHexagon(s, true, c.w, 0, 0, c.scale, 5, 6);
    if (c.shape == Oct) gsDrawOctagon(s, true, c.w, 0, 0, c.scale, 5, 6);
    if (c.shape == Dia) gsDrawDiamond(s, true, c.w, c.h, 0, 0, 0, c.scale, 5, 6);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.Count(DrawKind::Circle), c.circles);
    // The outline comes first, in a 2-pixel pen and the caller's colour; the width of 4 must be
    // back at the end.
    EXPECT_EQ(s.Calls().front().state.drawWidth, 2);
    EXPECT_EQ(s.Calls().front().color, 77) << "the outline takes the caller's pen";
    // More lines than the bare outline, or a circle, means that rings were drawn. The 4 x 2
    // diamond has none and still ends with fore colour 5, because the colour left behind follows
    // scale and fill style, not whether a ring fitted.
    const bool filled = c.lines > (c.shape == Hex ? 6u : c.shape == Oct ? 8u : 4u) || c.circles > 0;
    if (filled) {
      EXPECT_EQ(s.Calls().back().color, 6) << "rings in the fill colour";
    }
    // Outline-only drawings leave the caller's fore colour; fills end with the pen colour.
    EXPECT_EQ(s.ForeColor(), c.scale > 0 && c.style == FillStyle::Solid ? 5 : 77);
    EXPECT_EQ(s.DrawWidth(), 4);
  }
  // The octagon's circle covers the middle: radius of 9.55 across.
  s.ClearCalls();
  gsDrawOctagon(s, true, 10, 0, 0, 10, 5, 6);
  // The numbers fit rings 0.45 apart: the circle goes with the first, 10 - 0.45 = 9.55, so its
  // radius is 9.55 x 0.8660254 / 2 = 4.1353, and the sixth ring is 10 - 6 x 0.45 = 7.3.
  EXPECT_NEAR(s.Last(DrawKind::Circle).args[2], 4.1353, 1e-4);
  EXPECT_NEAR(s.Calls().back().args[3], 7.3 * 0.8660254 / 2, 1e-4) << "last ring at 7.3";
}

TEST_F(PadShapes, OutlineCorners) {
  gsDrawHexagonOutline(s, true, 10, 0, 0);
  // Width 10 is measured tip to tip, so the tips lie at X -5 and 5 and the other corners at half
  // of that, 5 x 0.8660 = 4.3301 up or down. Line i starts at corner i, from the left tip
  // clockwise with Y up.
  const double hex[6][2] = {{-5, 0}, {-2.5, 4.3301}, {2.5, 4.3301}, {5, 0}, {2.5, -4.3301}, {-2.5, -4.3301}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(s.Calls()[i].args[0], hex[i][0], 1e-4);
    EXPECT_NEAR(s.Calls()[i].args[1], hex[i][1], 1e-4);
  }
  s.ClearCalls();
  gsDrawDiamondOutline(s, true, 4, 2, 0, 0, static_cast<float>(kPadPi / 2));
  // The quarter turn is counter-clockwise: (x, y) becomes (-y, x), which takes the left tip (-2,
  // 0) to (0, -2) and the top (0, 1) to (-1, 0).
  const double dia[4][2] = {{0, -2}, {-1, 0}, {0, 2}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(s.Calls()[i].args[0], dia[i][0], 1e-6);
    EXPECT_NEAR(s.Calls()[i].args[1], dia[i][1], 1e-6);
  }
}

TEST_F(PadShapes, PrinterFormsEndWithAOnePixelPen) {
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  printer.SetFillStyle(FillStyle::Solid);
  gsDrawHexagon(s, false, 1, 0, 0, 100, 5, 6);
  EXPECT_EQ(printer.DrawWidth(), 1);
  EXPECT_EQ(s.Calls().size(), 0u) << "nothing on the screen surface";
  EXPECT_GT(printer.Calls().size(), 6u);
}

TEST_F(PadShapes, RectanglePads) {
  // Unturned: one box in the caller's pen.
  gsDrawRectPad(s, true, 10, 4, 1, 1, 0, 5, 6);
  ASSERT_EQ(s.Calls().size(), 1u);
  EXPECT_EQ(s.Calls()[0].kind, DrawKind::Box);
  EXPECT_EQ(s.ForeColor(), 77);
  EXPECT_EQ(s.DrawWidth(), 4);
  // Turned by the least amount: fill lines one pixel (half a unit) apart, none at 0 or 10.
  s.ClearCalls();
  gsDrawRectPad(s, true, 10, 4, 0, 0, 1e-7f, 5, 6);
  // Width 10 in half-unit steps has 20 steps and so 19 inner positions, the first at -5 + 0.5 =
  // -4.5. Calls 0 to 18 are the fill and 19 to 22 the outline, which is drawn last and so lies on
  // top.
  EXPECT_EQ(Lines(), 19u + 4u);
  EXPECT_EQ(s.Calls()[0].color, 6);
  EXPECT_NEAR(s.Calls()[0].args[0], -4.5, 1e-4);
  EXPECT_EQ(s.Calls()[19].color, 5);
  // The turned pad leaves its own pen, colour 5 and width 2, where the unturned one kept the
  // caller's 77 and 4.
  EXPECT_EQ(s.ForeColor(), 5);
  EXPECT_EQ(s.DrawWidth(), 2);
  s.ClearCalls();
  s.SetFillStyle(FillStyle::Transparent);
  gsDrawRectPad(s, true, 10, 4, 0, 0, 0.3f, 5, 6);
  EXPECT_EQ(Lines(), 4u);
}

TEST_F(PadShapes, OblongStrokes) {
  const struct {
    float w, h, rot, scale;
    int16_t pen;
    float dx, dy;
  } cases[] = {
      {3, 1, 0, 10, 10, 1, 0},     {3, 1, static_cast<float>(kPadPi / 2), 10, 10, 0, 1}, {1, 3, 0, 10, 10, 0, 1},
      {2.5f, 2.5f, 0, 1, 2, 0, 0}, {1e6f, 1e5f, 0, 1e6f, 32767, 450000, 0},  // pen widths saturate
  };
  for (const auto& c : cases) {
    int16_t pen = -5;
    float dx = -1, dy = -1;
    // The pen is the short side times the scale, and (dx, dy) is half the length left over, turned
    // with the pad: 3 x 1 at scale 10 gives 1 x 10 = 10 and (3 - 1) / 2 = 1. A square leaves no
    // length, and its 2.5-pixel pen rounds to the even 2. In the last row only the pen is cut to
    // 32767; the half length (1e6 - 1e5) / 2 = 450000 is not.
    gsGetOblongStroke(c.w, c.h, c.rot, pen, dx, dy, c.scale);
    EXPECT_EQ(pen, c.pen) << c.w << " x " << c.h;
    EXPECT_NEAR(dx, c.dx, 1e-5);
    EXPECT_NEAR(dy, c.dy, 1e-5);
  }
}

TEST_F(PadShapes, PrimitiveDispatcher) {
  const Primitive1Entry circle{5, 2, 0, 0, ""}, rounded{9, 2, 1, 0, ""}, oval{10, 2, 1, 0, ""},
      hexagon{13, 2, 0, 0, ""};
  gsDrawPrimitiveShape(s, true, circle, 1, 2, 5, 6);
  EXPECT_EQ(s.Last(DrawKind::Circle).args, (std::vector<double>{1, 2, 1, 1}));
  s.ClearCalls();
  gsDrawPrimitiveShape(s, true, rounded, 0, 0, 5, 6);
  gsDrawPrimitiveShape(s, true, oval, 0, 0, 5, 6);
  EXPECT_TRUE(s.Calls().empty());
  // Despite the solid style only the outline is drawn, as with scale 0 in the hexagon cases, and
  // the pen colour is not touched.
  gsDrawPrimitiveShape(s, true, hexagon, 0, 0, 5, 6);
  EXPECT_EQ(Lines(), 6u);
  EXPECT_EQ(s.ForeColor(), 77) << "a label after it keeps its colour";
}

TEST_F(PadShapes, DonutThermalMoireLineAndArc) {
  const Primitive2Entry donut{15, 4, 2, 0, 0, 0, 0, 0, 0, ""}, square{15, 4, 2, 0, 0, 1, 0, 0, 0, ""},
      thermal{16, 4, 2, 0, 0, 0, 0, 0, 0, ""}, squareThermal{16, 4, 2, 0.5f, 0, 1, 0, 0, 0, ""};
  // A transparent style on entry shows that the donut sets a solid fill itself and puts the style
  // back; the fill colour is left at 6.
  s.SetFillStyle(FillStyle::Transparent);
  gsDrawPrimitives2Shape(s, true, donut, 2, 0, 0, 1, 5, 6, 99);
  ASSERT_EQ(s.Count(DrawKind::Circle), 2u);
  EXPECT_EQ(s.Calls()[0].state.fillStyle, FillStyle::Solid);
  EXPECT_EQ(s.Calls()[1].state.fillColor, 99) << "the hole shows the background";
  EXPECT_EQ(s.FillStyle(), FillStyle::Transparent);
  EXPECT_EQ(s.FillColor(), 6);
  s.ClearCalls();
  gsDrawPrimitives2Shape(s, true, square, 2, 0, 0, 1, 5, 6, 99);
  EXPECT_EQ(s.Count(DrawKind::Box), 2u);

  s.ClearCalls();
  gsDrawPrimitives2Shape(s, true, squareThermal, 2, 0, 0, 1, 5, 6, 99);
  EXPECT_TRUE(s.Calls().empty());
  gsDrawPrimitives2Shape(s, true, thermal, 2, 0, 0, 1, 5, 6, 99);
  ASSERT_EQ(s.Calls().size(), 4u);
  EXPECT_EQ(s.Calls()[2].state.drawWidth, 1) << "spoke width 0 still cuts with a 1-pixel pen";
  EXPECT_EQ(s.Calls()[2].color, 99);
  EXPECT_EQ(s.ForeColor(), 5);
  EXPECT_EQ(s.FillColor(), 6);

  s.ClearCalls();
  Primitive3Entry moire{};
  moire.Kind = 20;
  // The expected radii fit multiples of D2 + D3 = 0.01 + 0.02, so 0.03 and 0.06, with the last
  // circle at D1 / 2 = 0.1. The cross hair is D5 = 0.3 long and so starts at -0.15.
  moire.D1 = 0.2f, moire.D2 = 0.01f, moire.D3 = 0.02f, moire.D4 = 0.005f, moire.D5 = 0.3f, moire.I1 = 3;
  gsDrawPrimitives3Shape(s, true, moire, 2, 0, 0, 1, 5, 6, 99, true, false, false);
  ASSERT_EQ(s.Count(DrawKind::Circle), 3u);
  EXPECT_NEAR(s.Calls()[0].args[2], 0.03, 1e-6);
  EXPECT_NEAR(s.Calls()[1].args[2], 0.06, 1e-6);
  EXPECT_NEAR(s.Calls()[2].args[2], 0.1, 1e-6);
  EXPECT_EQ(s.Calls()[0].state.fillStyle, FillStyle::Transparent);
  EXPECT_NEAR(s.Calls()[3].args[0], -0.15, 1e-6);

  s.ClearCalls();
  s.SetDrawWidth(4);
  Primitive3Entry line{};
  // D1 is the line width: 1 unit at 3 pixels a unit gives the 3-pixel pen. The end point (1, 0) is
  // added to the position (5, 5).
  line.Kind = 21, line.D1 = 1, line.D4 = 1;
  gsDrawPrimitives3Shape(s, true, line, 3, 5, 5, 1, 5, 6, 99, true, false, false);
  EXPECT_EQ(s.Last(DrawKind::Line).args, (std::vector<double>{5, 5, 6, 5}));
  EXPECT_EQ(s.Last(DrawKind::Line).state.drawWidth, 3);
  EXPECT_EQ(s.DrawWidth(), 4);
  Primitive3Entry arc{};
  arc.Kind = 22, arc.D1 = 1, arc.D4 = 1, arc.I1 = 1;  // (1, 0) about the origin to (0, 1), counter-clockwise
  gsDrawPrimitives3Shape(s, true, arc, 3, 5, 5, 1, 5, 6, 99, false, false, false);
  const auto& a = s.Last(DrawKind::Arc);
  EXPECT_NEAR(a.args[0], 5, 1e-6);
  EXPECT_NEAR(a.args[3], 0, 1e-6);
  EXPECT_NEAR(a.args[4], kPadPi / 2, 1e-5);
}

// Printed line and arc elements stroke with their own width on the printer, drawn alone or as
// an element of a complex primitive flashed by the line array, and leave the printer's pen as
// they found it.
TEST_F(PadShapes, PrintedLineAndArcElementsTakeTheirOwnPen) {
  platform::RecordingPrinter printer{8.5, 11, 96};  // the screen's resolution: the line array's
  RenderingState().printer = &printer;             // scale stays 10 pixels a unit
  Primitive3Entry line{};
  line.Kind = 21, line.D1 = 0.3f, line.D4 = 1;
  Primitive3Entry arc{};
  arc.Kind = 22, arc.D1 = 1, arc.D4 = 1, arc.I1 = 1, arc.D7 = 0.3f;  // (1, 0) to (0, 1), counter-clockwise
  // Codes count from 1 above a base for each table, so the first entry of Primitives3 is 90001 and
  // the first complex primitive 200001. The push order below therefore fixes the codes used in the
  // cases.
  ShapeTables tables;
  tables.Primitives3.push_back(line);  // 90001
  tables.Primitives3.push_back(arc);   // 90002
  ComplexPrimitiveEntry lineElement, arcElement;
  lineElement.Parts.push_back({0, 0, 0, false, 90001});
  arcElement.Parts.push_back({0, 0, 0, false, 90002});
  tables.ComplexPrimitives.push_back(lineElement);  // 200001
  tables.ComplexPrimitives.push_back(arcElement);   // 200002
  platform::RecordingSurface screen{100, 100};
  screen.Scale(0, 10, 10, 0);  // 10 pixels per unit
  screen.SetDrawWidth(4);
  LineArrayStyle style;
  style.maxX = style.maxY = 10;
  style.scaledWidths = true;
  const struct {
    const char* what;
    const Primitive3Entry* entry;  // drawn alone when set, else the complex primitive flashed
    int32_t code;
    DrawKind kind;
  } cases[] = {
      {"line element", &line, 0, DrawKind::Line},
      {"arc element", &arc, 0, DrawKind::Arc},
      {"line element of a flashed complex primitive", nullptr, 200001, DrawKind::Line},
      {"arc element of a flashed complex primitive", nullptr, 200002, DrawKind::Arc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Width 5 differs from the expected 3, so both a missing stroke width and a pen not put back
    // show up.
    printer.SetDrawWidth(5);
    // The printer's log grows over the cases, so the search starts after what earlier ones drew.
    const size_t before = printer.Calls().size();
    if (c.entry) {
      gsDrawPrimitives3Shape(screen, false, *c.entry, 10, 5, 5, 1, 7, 6, 99, true, false, false);
    } else {
      bool cancel = false;
      // The first record selects the primitive by its code and the second, with code 3, flashes it
      // at (5, 5).
      gsDrawLineArray(cancel, screen, false, {{0, 0, c.code, 0, 0}, {5, 5, 3, 0, 0}}, {}, tables, style);
    }
    const auto& calls = printer.Calls();
    const auto stroke = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(),
                                     [&](const platform::DrawCall& d) { return d.kind == c.kind; });
    ASSERT_NE(stroke, calls.end());
    EXPECT_EQ(stroke->state.drawWidth, 3) << "0.3 units at 10 pixels a unit";
    // The pen left behind is checked only for entries drawn alone, not for flashed ones.
    if (c.entry) {
      EXPECT_EQ(printer.DrawWidth(), 5) << "the printer's pen as it was";
    }
    EXPECT_TRUE(screen.Calls().empty()) << "nothing on the screen surface";
    EXPECT_EQ(screen.DrawWidth(), 4);
  }
}

TEST_F(PadShapes, FixedColourKeepsEveryColour) {
  // Without this flag the same thermal ends with fore colour 5 and fill colour 6; with it neither
  // routine may change a colour.
  State().fixedColorDraw = true;
  s.SetFillColor(42);
  const Primitive2Entry thermal{16, 4, 2, 0, 0, 0, 0, 0, 0, ""};
  gsDrawThermal(s, true, thermal, 2, 0, 0, 1, 5, 6, 99);
  gsDrawHexagon(s, true, 9, 0, 0, 1, 5, 6);
  EXPECT_EQ(s.ForeColor(), 77);
  EXPECT_EQ(s.FillColor(), 42);
}

// The arcs of the four corners, as (start, end) by the axis flags: yDown, xMirrored.
TEST_F(PadShapes, RoundedRectangleArcsFollowBothAxes) {
  // z is the end angle of an arc that closes on the positive X axis: such an arc runs from 3 pi /
  // 2 to about 0, not to 2 pi, which the 1e-9 tolerance would reject.
  const double h = kPadPi / 2, p = kPadPi, t = 3 * kPadPi / 2, z = 1e-9;
  const struct {
    bool yDown, xMirrored;
    double arcs[4][2];  // C11, C21, C12, C22
  } rows[] = {
      {true, false, {{h, p}, {0, h}, {p, t}, {t, z}}},
      {false, true, {{t, z}, {p, t}, {0, h}, {h, p}}},
      {false, false, {{p, t}, {t, z}, {h, p}, {0, h}}},
      {true, true, {{0, h}, {h, p}, {t, z}, {p, t}}},
  };
  for (const auto& r : rows) {
    s.ClearCalls();
    // The routine takes the mirror flag before the Y flag, the reverse of the table's columns. It
    // draws the four edges first, so the arcs start at call 4.
    gsDrawRoundedRectangle(s, true, r.xMirrored, r.yDown, -2, -1, 2, 1, 0.5f, -10, -10, 10, 10, false, 0);
    ASSERT_EQ(s.Count(DrawKind::Arc), 4u);
    ASSERT_EQ(Lines(), 4u);
    for (int i = 0; i < 4; ++i) {
      const auto& a = s.Calls()[4 + i];
      EXPECT_NEAR(a.args[3], r.arcs[i][0], 1e-9) << r.yDown << r.xMirrored << i;
      EXPECT_NEAR(a.args[4], r.arcs[i][1], 1e-9) << r.yDown << r.xMirrored << i;
    }
  }
  // The first arc is about the low corner's centre whatever order the corners come in.
  s.ClearCalls();
  gsDrawRoundedRectangle(s, true, false, false, 2, 1, -2, -1, 0.5f, -10, -10, 10, 10, false, 0);
  ASSERT_EQ(s.Count(DrawKind::Arc), 4u);
  EXPECT_NEAR(s.Calls()[4].args[0], -1.5, 1e-6);
}

TEST_F(PadShapes, RoundedRectangleWindowAndFill) {
  // Outside the window on each side: nothing.
  for (const float dx : {-30.f, 30.f}) {
    gsDrawRoundedRectangle(s, true, false, false, dx - 1, -1, dx + 1, 1, 0.2f, -10, -10, 10, 10, false, 0);
    gsDrawRoundedRectangle(s, true, false, false, -1, dx - 1, 1, dx + 1, 0.2f, -10, -10, 10, 10, false, 0);
  }
  EXPECT_TRUE(s.Calls().empty());
  // Inside, but given right to left: drawn.
  gsDrawRoundedRectangle(s, true, false, false, 5, 5, 2, 2, 0.2f, 0, 0, 10, 10, false, 0);
  EXPECT_EQ(s.Count(DrawKind::Arc), 4u);
  // Crossing the window: only the edges inside, clamped; every arc.
  s.ClearCalls();
  // The two level edges are cut at X 0 and the edge at X 5 is drawn whole. The arcs are not
  // dropped one by one: the two near X -19.5 are drawn as well.
  gsDrawRoundedRectangle(s, true, false, false, -20, 2, 5, 4, 0.5f, 0, 0, 10, 10, false, 0);
  EXPECT_EQ(Lines(), 3u) << "the edge at X -20 is outside";
  EXPECT_EQ(s.Calls()[0].args[0], 0) << "clamped to the window";
  EXPECT_EQ(s.Count(DrawKind::Arc), 4u);
  // Filled: four circles and two bands in the colour, fore colour put back.
  s.ClearCalls();
  gsDrawRoundedRectangle(s, true, false, false, 1, 1, 5, 3, 0.5f, 0, 0, 10, 10, true, 1234);
  EXPECT_EQ(s.Count(DrawKind::Circle), 4u);
  EXPECT_EQ(s.Count(DrawKind::Box), 2u);
  EXPECT_EQ(s.Last(DrawKind::Box).color, 1234);
  EXPECT_EQ(s.ForeColor(), 77);
  // The fill colour, unlike the fore colour, stays at 1234.
  EXPECT_EQ(s.FillColor(), 1234);
  EXPECT_EQ(s.FillStyle(), FillStyle::Solid);
}

TEST_F(PadShapes, ComplexPrimitiveWithClearAndBadElements) {
  ShapeTables t;
  t.Primitives1.push_back({5, 1, 0, 0, ""});
  PolyDefEntry tri;
  using VT = qviPolyGonElementType;
  tri.Elements = {
      {VT::qvPGDStartAt, 0, 0}, {VT::qvPGDLINETO, 1, 0}, {VT::qvPGDLINETO, 0, 1}, {VT::qvPGDENDLINE, 0, 0}};
  t.PolyDefs.push_back(tri);
  ComplexPrimitiveEntry c;
  c.Parts.push_back({0, 0, 0, true, 8193});     // clear pad
  c.Parts.push_back({1, 0, 0, false, 8193});    // normal pad
  c.Parts.push_back({2, 0, 0, false, 140000});  // a colour code: draws nothing
  c.Parts.push_back({3, 3, 0, true, 150001});   // clear polygon, outlined and hatched
  // 0 selects the filled view, which adds hatch lines to the polygon's outline; 1 further down
  // gives the outline alone.
  ModelRootState().viewFillStyle = 0;
  EXPECT_TRUE(gsDrawComplexPrimitive(s, true, 2, 10, 10, c, t, 0, 5, 6, 99, false, false, true));
  ASSERT_GE(s.Count(DrawKind::Circle), 2u);
  EXPECT_EQ(s.Calls()[0].state.foreColor, 99);
  EXPECT_EQ(s.Calls()[0].args[0], 10);
  EXPECT_EQ(s.Calls()[1].state.foreColor, 6) << "pen and fill back to the fill colour";
  EXPECT_EQ(s.Calls()[1].args[0], 11);
  // The polygon: three outline lines at (13, 13) in the background colour, then hatch lines.
  EXPECT_EQ(s.Calls()[2].args, (std::vector<double>{13, 13, 14, 13}));
  EXPECT_EQ(s.Calls()[2].state.foreColor, 99);
  EXPECT_GT(Lines(), 3u);
  EXPECT_EQ(s.ForeColor(), 5) << "colours restored after the last element";
  EXPECT_EQ(s.FillColor(), 6);

  // Transparent views outline polygons only; an empty list draws and restores nothing.
  s.ClearCalls();
  ModelRootState().viewFillStyle = 1;
  ComplexPrimitiveEntry poly;
  poly.Parts.push_back({0, 0, 0, false, 150001});
  gsDrawComplexPrimitive(s, true, 2, 0, 0, poly, t, 0, 5, 6, 99, false, false, true);
  EXPECT_EQ(Lines(), 3u);
  s.ClearCalls();
  // A colour that the routine is not given, so a restore to 5 would show.
  s.SetForeColor(123);
  gsDrawComplexPrimitive(s, true, 2, 0, 0, ComplexPrimitiveEntry{}, t, 0, 5, 6, 99, false, false, true);
  EXPECT_TRUE(s.Calls().empty());
  EXPECT_EQ(s.ForeColor(), 123);

  // An element naming an entry its table lacks ends the drawing there, colours as they were left.
  for (int32_t bad : {8199, 50009, 90009, 150009}) {
    s.ClearCalls();
    s.SetForeColor(5);
    ComplexPrimitiveEntry damaged;
    // Code 8199, for one, asks for the seventh entry of Primitives1, which holds one. The first
    // pad is drawn, the third part is never reached, and the early end skips the restore, so the
    // fore colour stays at the fill colour 6 although 5 was set before.
    damaged.Parts.push_back({1, 0, 0, false, 8193});
    damaged.Parts.push_back({2, 0, 0, false, bad});
    damaged.Parts.push_back({3, 0, 0, false, 8193});
    EXPECT_FALSE(gsDrawComplexPrimitive(s, true, 2, 0, 0, damaged, t, 0, 5, 6, 99, false, false, true)) << bad;
    ASSERT_EQ(s.Count(DrawKind::Circle), 1u) << bad;
    EXPECT_EQ(s.Last(DrawKind::Circle).args[0], 1) << bad;
    EXPECT_EQ(s.ForeColor(), 6) << bad << ": not put back";
  }
}

TEST_F(PadShapes, VertexPathsWithMarks) {
  using VT = qviPolyGonElementType;
  auto vertex = [](VT k, float x, float y, bool selected = false) {
    PolyGonVertex v;
    v.VertexType = k;
    v.EndX = x;
    v.EndY = y;
    v.Selected = selected;
    return v;
  };
  // Index 0 is a filler that the drawing skips: vertices count from 1, as the list without a start
  // vertex shows further down by not beginning at the origin.
  VertexList two(1);
  // The contours sit at X offsets 0 and 10, and each must close on its own start. The elliptic arc
  // moves the current point to (1, 1) without a stroke, so the next line runs from there to (0, 1)
  // and the closing line back to (0, 0).
  for (const float o : {0.f, 10.f}) {
    two.push_back(vertex(VT::qvPGDStartAt, o, 0, true));
    two.push_back(vertex(VT::qvPGDLINETO, o + 1, 0, true));
    two.push_back(vertex(VT::qvPGDELLIPARCTO, o + 1, 1));  // not drawn, the path goes on from its end
    two.push_back(vertex(VT::qvPGDLINETO, o, 1));
    two.push_back(vertex(VT::qvPGDENDLINE, 0, 0, true));
  }
  PolyGonVertex arc = vertex(VT::qvPGDCIRCARCTO, 5, 5);
  arc.CenterX = 5;
  arc.CenterY = 4;
  arc.Dir = qviRotateDirection::qvDCLKW;
  gsDrawPolyGonVertices(s, true, two, 100, 0, false, false, true);
  // Per contour: two lines and the closing line back to its own start; marks on the start and
  // the first line only (the end line is not marked).
  ASSERT_EQ(Lines(), 6u);
  std::vector<const platform::DrawCall*> lines, marks;
  // Marks and lines come mixed in the log, so they are split by kind. The pointers refer into the
  // log and are good only until it is cleared or grows.
  for (const auto& c : s.Calls()) (c.kind == DrawKind::Line ? lines : marks).push_back(&c);
  EXPECT_EQ(lines[1]->args, (std::vector<double>{101, 1, 100, 1}));
  EXPECT_EQ(lines[2]->args, (std::vector<double>{100, 1, 100, 0}));
  EXPECT_EQ(lines[5]->args, (std::vector<double>{110, 1, 110, 0}));
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0]->color, 16744448);
  EXPECT_EQ(marks[1]->color, 11513775);

  // A path without a start vertex starts at its first point, not at the origin; the printer
  // never marks.
  s.ClearCalls();
  VertexList noStart(1);
  // The first line vertex only sets the start (3, 3) and draws nothing, which leaves one line and
  // the closing one.
  noStart.push_back(vertex(VT::qvPGDLINETO, 3, 3, true));
  noStart.push_back(vertex(VT::qvPGDLINETO, 4, 3));
  noStart.push_back(vertex(VT::qvPGDENDLINE, 0, 0));
  gsDrawPolyGonVertices(s, true, noStart, 0, 0, false, false, false);
  ASSERT_EQ(Lines(), 2u);
  EXPECT_EQ(s.Calls()[0].args, (std::vector<double>{3, 3, 4, 3}));
  EXPECT_EQ(s.Calls()[1].args, (std::vector<double>{4, 3, 3, 3}));

  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  VertexList withArc(1);
  withArc.push_back(vertex(VT::qvPGDStartAt, 6, 4, true));
  withArc.push_back(arc);
  // The start vertex is selected and the last argument is true, as in the marked drawing above,
  // yet the arc is the single call.
  gsDrawPolyGonVertices(s, false, withArc, 1, 1, false, false, true);
  EXPECT_EQ(printer.Calls().size(), 1u);
  EXPECT_EQ(printer.Calls()[0].kind, DrawKind::Arc);
  EXPECT_NEAR(printer.Calls()[0].args[0], 6, 1e-6) << "the centre moves with the offset";
  EXPECT_NEAR(printer.Calls()[0].args[1], 5, 1e-6);
}

}  // namespace
}  // namespace qsb
