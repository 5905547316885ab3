// Drawing parts on the recording surface: hidden-part modes, culling, names level or turned, the
// printed names shrinking, both sides, pins by the colour rules, oblong strokes and pin names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/outline.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;

// Each test draws parts of one board onto a recording surface and checks the calls it kept, so
// nothing is compared as pixels. Modes such as the hidden-part view, the palette and the page
// range are not arguments of the draw functions: tests set them in the shared rendering, printing
// and model state before drawing. The part collection, surface and view window are shared by the
// helpers, and AddPart has to run before PinOf can reach a pin.
class PartsDrawTest : public test::LibraryTest {
 protected:
  // The default colours are loaded before any drawing because the pin tests compare fills with
  // entries of the highlight colour table.
  void SetUp() override {
    test::LibraryTest::SetUp();
    gsInitDefaultColors();
    surface.Scale(0, 0, 10, 10);  // 64 pixels per inch both ways
  }
  // A top part with `pins` pins at its centre (pin i at x + i / 100).
  std::shared_ptr<Part> AddPart(const std::string& name, float x, float y, float w, float h, int pins = 3) {
    // The pins are needed even by tests about bodies, since a part without pins is not drawn by
    // default. With x = 5 and three pins they stand at 5.00, 5.01 and 5.02 and are named "1" to
    // "3".
    auto part = parts.Add(name, qviSides::qvTop, x, y, w, h);
    for (int i = 0; i < pins; ++i)
      part->PinAdd1(std::to_string(i + 1), x + i / 100.0f, y, qviSides::qvTop, 0,
                    qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    // Size and centre are written after the pins, so the part is drawn with exactly the values the
    // caller passed, whatever adding the pins did to them.
    part->SetWidth(w);
    part->SetHeight(h);
    part->SetXCenter(x);
    part->SetYCenter(y);
    return part;
  }
  // Draws one part on the screen surface as seen from the top. The cancel flag is a fresh zero on
  // each call, so a test that needs cancelling calls the draw functions itself.
  void DrawPart(Part& part, bool showZeroPins = false) {
    int16_t cancel = 0;
    psDrawPart(part, cancel, surface, true, qviSides::qvTop, 2, window, true, board.pfShapeTables(), false,
               showZeroPins, false, false, "");
  }
  // Returns copies in the order they were recorded, so the result stays valid after the surface's
  // calls are cleared.
  std::vector<DrawCall> Calls(DrawKind kind) const {
    std::vector<DrawCall> out;
    for (const auto& c : surface.Calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  // Goes from a pin number of the part, counted from 1, through the part's index list to the
  // collection's shared pin table. The result is a reference, so what a test writes there is what
  // the next draw reads. The index must lie between 1 and the part's pin count; nothing checks it
  // here.
  PinRecord& PinOf(Part& part, int32_t index) {
    return parts.pfPinTable()[static_cast<size_t>(part.pfPinIndexes()[static_cast<size_t>(index - 1)])];
  }

  // The board has to stay declared ahead of the parts reference, because members are initialised
  // in declaration order and the reference is taken from the board.
  CircuitBoard board;
  Parts& parts = *board.Parts();
  platform::RecordingSurface surface{640, 640, 96};
  ViewWindow window{0, 0, 10, 10};
};

// A hidden part is drawn according to the mode in the rendering state: not at all, as a solid grey
// box, or as a grey outline without fill. The part is first drawn visible, to show that its own
// screen fill colour is used then.
TEST_F(PartsDrawTest, HiddenPartModesAndPinlessParts) {
  auto r1 = AddPart("R1", 5, 5, 1, 0.5f);
  DrawPart(*r1);
  ASSERT_EQ(surface.Count(DrawKind::Box), 1u);
  EXPECT_EQ(surface.Last(DrawKind::Box).state.fillColor, r1->FillColor(qviSetColor::qvSCScreen));

  r1->SetVisible(false);
  struct Case {
    qviHiddenPartsView mode;
    size_t boxes;
    platform::FillStyle fill;
    int32_t fillColor, lineColor;
  } cases[] = {
      {qviHiddenPartsView::qvHPVNotVisible, 0, {}, 0, 0},
      {qviHiddenPartsView::qvHPVShadow, 1, platform::FillStyle::Solid, 0xDFDFDF, 0xDFDFDF},
      {qviHiddenPartsView::qvHPVOutline, 1, platform::FillStyle::Transparent, 0, 0x8F8F8F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RenderingState().hiddenPartsView = static_cast<int32_t>(c.mode);
    surface.ClearCalls();
    DrawPart(*r1);
    ASSERT_EQ(surface.Count(DrawKind::Box), c.boxes);
    // The mode that draws nothing leaves no last box to look at.
    if (!c.boxes) continue;
    const DrawCall& box = surface.Last(DrawKind::Box);
    EXPECT_EQ(box.state.fillStyle, c.fill);
    // The fill colour is compared only for a solid fill; under a transparent one it has no visible
    // effect and the table's 0 is just a filler.
    if (c.fill == platform::FillStyle::Solid) {
      EXPECT_EQ(box.state.fillColor, c.fillColor);
    }
    EXPECT_EQ(box.color, c.lineColor);
  }

  // Added directly rather than through AddPart so that it has no pins. It is skipped by default
  // and drawn once the zero-pin switch is passed.
  auto empty = parts.Add("E1", qviSides::qvTop, 5, 5, 1, 1);
  surface.ClearCalls();
  DrawPart(*empty);
  EXPECT_EQ(surface.Count(DrawKind::Box), 0u);
  DrawPart(*empty, true);
  EXPECT_EQ(surface.Count(DrawKind::Box), 1u);
}

// The outline object is made on its first read; left empty, a turned part is still drawn by its
// outline lines rather than not at all.
TEST_F(PartsDrawTest, ATurnedPartWithAnEmptyOutlineObjectDrawsItsOutlineLines) {
  // The outline lines are built for the same 30 degrees as the rotation, since they are what must
  // be drawn in place of the missing vertices.
  auto r1 = AddPart("R1", 5, 5, 2, 1);
  r1->SetRotation(30);
  r1->psBuildOutlineLines(30);
  // This check is also a step of the set-up: reading the outline creates the empty object, which
  // is why the next line finds that the part has one. Without the read the test would not reach
  // the case it is about.
  ASSERT_EQ(r1->BodyOutline()->VertexCount(), 0);
  ASSERT_TRUE(r1->pfHasBodyOutline());
  DrawPart(*r1);
  EXPECT_EQ(surface.Count(DrawKind::Box), 0u);
  // A turned rectangle has four edges, so four lines is the least that shows the whole body; a box
  // would mean that it was drawn unturned.
  EXPECT_GE(surface.Count(DrawKind::Line), 4u);
}

// The same part, coloured 0x123456, is printed under three palettes: black and white gives a black
// outline without fill, colour gives the part's own colour, and grey scale gives a fixed grey
// outline with a fill.
TEST_F(PartsDrawTest, PrintedBodiesFollowThePalette) {
  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  RenderingState().printXMax = RenderingState().printYMax = 10;
  auto r1 = AddPart("R1", 5, 5, 1, 0.5f);
  r1->SetColor(0x123456);
  struct Case {
    qviPrinterPalette palette;
    int32_t outline;
    bool filled;
  } cases[] = {{qviPrinterPalette::qvBlackAndWhite, 0, false},
               {qviPrinterPalette::qvColor, 0x123456, true},
               {qviPrinterPalette::qvGrayScale, 0x8F8F8F, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.palette));
    PrintingState().printerPalette = static_cast<int32_t>(c.palette);
    // The printer's record grows through all the cases, so the position before the draw marks
    // where this case's calls begin.
    const size_t before = printer.Calls().size();
    int16_t cancel = 0;
    psDrawPart(*r1, cancel, surface, false, qviSides::qvTop, 2, window, true, board.pfShapeTables(), false,
               false, false, false, "");
    bool outlined = false, filled = false;
    for (size_t i = before; i < printer.Calls().size(); ++i) {
      const DrawCall& call = printer.Calls()[i];
      // Text is left out because black lettering would match the black and white outline colour 0
      // and hide a missing outline.
      if (call.color == c.outline && call.kind != DrawKind::Text) outlined = true;
      // A body may be filled either as a box flagged as filled or by another shape recorded under
      // a solid fill style, so both count.
      if ((call.kind == DrawKind::Box && call.filled) || call.state.fillStyle == platform::FillStyle::Solid)
        filled = true;
    }
    EXPECT_TRUE(outlined);
    EXPECT_EQ(filled, c.filled);
  }
}

// A rotation the right-angle test takes as one (also a small value read as radians) prints the
// body box between its corners, unturned, as the screen draws it.
TEST_F(PartsDrawTest, PrintedRightAngleBodiesAreUprightBoxes) {
  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  RenderingState().printXMax = RenderingState().printYMax = 10;
  PrintingState().printerPalette = static_cast<int32_t>(qviPrinterPalette::qvColor);
  auto r1 = AddPart("R1", 5, 5, 2, 1);
  // The last four values are a quarter, half, three-quarter and full turn in radians. All seven
  // must give the same box, 5 ± 1 across and 5 ± 0.5 up, so even at 90 the width and height are
  // not swapped.
  for (float rotation : {0.0f, 90.0f, 180.0f, 1.5708f, 3.1416f, 4.7124f, 6.2832f}) {
    SCOPED_TRACE(rotation);
    r1->SetRotation(rotation);
    const size_t before = printer.Calls().size();
    int16_t cancel = 0;
    psDrawPart(*r1, cancel, surface, false, qviSides::qvTop, 2, window, true, board.pfShapeTables(), false,
               false, false, false, "");
    size_t boxes = 0, lines = 0;
    for (size_t i = before; i < printer.Calls().size(); ++i) {
      const DrawCall& call = printer.Calls()[i];
      if (call.kind == DrawKind::Box) {
        ++boxes;
        EXPECT_EQ(call.args, (std::vector<double>{4, 4.5, 6, 5.5}));
      }
      if (call.kind == DrawKind::Line) ++lines;
    }
    EXPECT_EQ(boxes, 1u);
    EXPECT_EQ(lines, 0u);
  }
}

TEST_F(PartsDrawTest, CullingWidensTheWindowByATenthOfEachBound) {
  window = {1, 1, 5, 5};
  struct Case {
    float x;
    bool drawn;
  } cases[] = {{4, true}, {5.6f, true}, {5.8f, false}, {0.8f, true}, {0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // The name is used again in each round, so the previous part goes first and just one body can
    // produce the box that is counted.
    parts.Remove("P");
    auto p = AddPart("P", c.x, 3, 0.4f, 0.4f);  // body edge at x +- 0.2; max 5 widens to 5.5, min 1 to 0.9
    surface.ClearCalls();
    DrawPart(*p);
    EXPECT_EQ(surface.Count(DrawKind::Box) == 1, c.drawn);
  }
}

TEST_F(PartsDrawTest, NamesAreWrittenLevelOrTurnedWhereTheyFit) {
  // "R1" is 0.2 wide and "A" 0.2 high in the 8-point font at this scale.
  ASSERT_FLOAT_EQ(static_cast<float>(surface.TextWidth("R1")), 0.2f);
  const float th = static_cast<float>(surface.TextHeight("A"));
  struct Case {
    float w, h;
    bool msFont;
    int expected;  // 0 none, 1 level, 2 turned
  } cases[] = {{1, 0.5f, false, 1}, {0.25f, 1, false, 2}, {0.25f, 1, true, 0}, {0.2f, 0.2f, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    parts.Remove("R1");
    auto r1 = AddPart("R1", 5, 5, c.w, c.h);
    surface.ClearCalls();
    const bool drawn = pfDrawPartName(*r1, surface, true, "Arial", 8, false, window, th, false, c.msFont);
    EXPECT_EQ(drawn, c.expected != 0);
    auto texts = Calls(DrawKind::Text);
    ASSERT_EQ(texts.size(), c.expected ? 1u : 0u);
    if (c.expected == 1) {
      EXPECT_EQ(texts[0].state.font.rotation, 0);
      // The text starts half its size before the centre: 5 - 0.2 / 2 = 4.9 both ways.
      EXPECT_NEAR(texts[0].args[0], 4.9, 1e-5);
      EXPECT_NEAR(texts[0].args[1], 4.9, 1e-5);
    } else if (c.expected == 2) {
      // Font rotation is counted in tenths of a degree, so 900 is a quarter turn.
      EXPECT_EQ(texts[0].state.font.rotation, 900);
    }
    EXPECT_EQ(r1->Height(), c.h);  // a part with a height keeps it
  }
}

TEST_F(PartsDrawTest, TwoPinPartWithALongNameHidesItsPinNames) {
  // The name fills between 1 / 1.75 and 1 / 1.3 of the width: written, pin names hidden.
  auto c1 = AddPart("C1", 5, 5, 0.3f, 0.25f, 2);
  const float th = static_cast<float>(surface.TextHeight("A"));
  // The name is 0.2 wide in a body of 0.3, a share of 0.667, which lies between 0.571 and 0.769.
  // The name is therefore still written, and the call also records in the collection that this
  // part's pin names are to be hidden.
  EXPECT_TRUE(pfDrawPartName(*c1, surface, true, "Arial", 8, false, window, th, false, false));
  EXPECT_TRUE(parts.pfPinNamesHiddenByID(c1->ID()));
  // The contrast has three pins and a body 2 wide, of which the name takes only a tenth, so its
  // pin names stay.
  auto u1 = AddPart("U1", 2, 2, 2, 1);
  pfDrawPartName(*u1, surface, true, "Arial", 8, false, window, th, false, false);
  EXPECT_FALSE(parts.pfPinNamesHiddenByID(u1->ID()));
}

// The collection's font starts at 7.8 points and is reduced for each name until it fits, which may
// take eleven tries down to 2.8. The test repeats that search with the printer's own text measures
// instead of fixing a size, so it does not depend on exact font metrics.
TEST_F(PartsDrawTest, PrintedNamesShrinkHalfAPointAtATimeDownTo2Point8) {
  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  RenderingState().printXMin = 0;
  RenderingState().printXMax = 10;
  RenderingState().printYMin = 0;
  RenderingState().printYMax = 10;
  auto r1 = AddPart("R1", 5, 5, 0.2f, 0.12f);
  // A body of 0.02 is too small at any size tried, so this part must leave no text behind.
  auto u9 = AddPart("U9", 2, 2, 0.02f, 0.02f);
  int16_t cancel = 0;
  psDrawPartNames(parts, cancel, surface, false, qviSides::qvTop, window);
  std::vector<std::pair<std::string, float>> printed;
  for (const auto& c : printer.Calls())
    if (c.kind == DrawKind::Text) printed.emplace_back(c.text, c.state.font.size);
  ASSERT_EQ(printed.size(), 1u);  // U9 never fits: tried down to 2.8 and given up
  EXPECT_EQ(printed[0].first, "R1");
  // The first size of 7.8, 7.3, 6.8 ... at which "R1" fits the 0.2 x 0.12 body on this printer.
  float expected = 0;
  // The bound is 2.7 rather than 2.8 so that rounding in the repeated subtraction cannot drop the
  // last size.
  for (float size = 7.8f; size > 2.7f && expected == 0; size -= 0.5f) {
    // Only the size is changed in a copy of the printer's font, so the measuring uses the same
    // face as the print. It runs after the names are printed and so cannot affect them.
    platform::FontSpec f = printer.Font();
    f.size = size;
    printer.SetFont(f);
    if (std::fabs(printer.TextWidth("R1") * 1.3) < 0.2 && std::fabs(printer.TextHeight("A") * 1.1) < 0.12)
      expected = size;
  }
  // Guards the test itself: if 7.8 already fitted, the shrinking would go unproved.
  ASSERT_LT(expected, 7.8f);  // the first try does not fit
  EXPECT_FLOAT_EQ(printed[0].second, expected);
  EXPECT_EQ(parts.Font()->size, 7.8f);  // the collection's font stays
}

TEST_F(PartsDrawTest, PreviewFontScaleBelowTwoPointsDrawsNoNames) {
  AddPart("R1", 5, 5, 2, 1);
  PrintingState().printPreviewOn = true;
  // The 7.8-point font scaled by 0.2 is 1.56 points, under the limit of two, so no name is drawn.
  // At a scale of 1 the same part gets its name, which shows that only the size held it back.
  PrintingState().previewFontScale = 0.2f;
  int16_t cancel = 0;
  psDrawPartNames(parts, cancel, surface, true, qviSides::qvTop, window);
  EXPECT_EQ(surface.Count(DrawKind::Text), 0u);
  PrintingState().previewFontScale = 1;
  psDrawPartNames(parts, cancel, surface, true, qviSides::qvTop, window);
  EXPECT_EQ(surface.Count(DrawKind::Text), 1u);
}

TEST_F(PartsDrawTest, OtherSidePartsDrawnThroughTheBoardByBackground) {
  AddPart("T1", 2, 2, 1, 1);
  auto b1 = parts.Add("B1", qviSides::qvBottom, 6, 6, 1, 1);
  // The bottom part needs a pin too, or it would be skipped for having none rather than for its
  // side.
  b1->PinAdd1("1", 6, 6, qviSides::qvBottom, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  int16_t cancel = 0;
  psDrawParts(parts, cancel, surface, true, qviSides::qvTop, window, 16777215, board.pfShapeTables(), false);
  EXPECT_EQ(surface.Count(DrawKind::Box), 1u);  // only the top part
  // Until this is set, parts of the other side are left out altogether; the draw above, with one
  // box, shows that.
  parts.SetViewBothSides(true);
  struct Case {
    // The background colour picks how the far side shows: on white a light grey solid fill with
    // the not-xor pen, on black an xor pen without fill. The far part is the last box recorded.
    int32_t back;
    platform::DrawMode mode;
    platform::FillStyle fill;
  } cases[] = {{16777215, platform::DrawMode::NotXorPen, platform::FillStyle::Solid},
               {0, platform::DrawMode::XorPen, platform::FillStyle::Transparent}};
  for (const Case& c : cases) {
    surface.ClearCalls();
    psDrawParts(parts, cancel, surface, true, qviSides::qvTop, window, c.back, board.pfShapeTables(), false);
    ASSERT_EQ(surface.Count(DrawKind::Box), 2u);
    const DrawCall& other = surface.Last(DrawKind::Box);
    EXPECT_EQ(other.state.drawMode, c.mode);
    EXPECT_EQ(other.state.fillStyle, c.fill);
    if (c.fill == platform::FillStyle::Solid) {
      EXPECT_EQ(other.state.fillColor, 0xEFEFEF);
    }
  }
}

TEST_F(PartsDrawTest, CancelAndInvisiblePartsStopThePasses) {
  for (int i = 0; i < 30; ++i) AddPart("R" + std::to_string(i + 1), 1 + i * 0.2f, 5, 0.1f, 0.1f);
  // A cancel flag that is already set on entry stops the pass before the first part, so not one
  // call is recorded.
  int16_t cancel = 1;
  psDrawParts(parts, cancel, surface, true, qviSides::qvTop, window, 0, board.pfShapeTables(), false);
  EXPECT_TRUE(surface.Calls().empty());
  // The flag has to be cleared here, or the checks below would pass because of the cancel and not
  // because the parts are invisible.
  cancel = 0;
  parts.SetVisible(false);
  psDrawParts(parts, cancel, surface, true, qviSides::qvTop, window, 0, board.pfShapeTables(), false);
  psDrawPartNames(parts, cancel, surface, true, qviSides::qvTop, window);
  EXPECT_TRUE(surface.Calls().empty());
  // The board's view settings follow for every view key without a setting of its own.
  board.InView()->SetShowParts("kept", true);
  EXPECT_FALSE(board.InView()->ShowParts("any"));
  EXPECT_TRUE(board.InView()->ShowParts("kept"));
}

// Adds a round pad shape and helpers that read pins back as circles. Tests assign the shape to the
// pins through PinOf and then compare fills in pin order.
class PinsDrawTest : public PartsDrawTest {
 protected:
  void SetUp() override {
    PartsDrawTest::SetUp();
    // The code refers to this board's shape tables, so it is of use only when drawing with the
    // same tables.
    round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.2f, 0.2f, 0, 0);
  }
  // Clears the record first, so a test can draw several times and see only the latest result. The
  // two nets are the ones to highlight, 222 is the colour of a pin that no rule picks, and passing
  // false for plain leaves such pins out.
  void DrawPins(bool plain, int32_t net1 = 0, int32_t net2 = 0) {
    int16_t cancel = 0;
    surface.ClearCalls();
    psDrawPins(parts, cancel, surface, true, board.pfShapeTables(), qviSides::qvTop, net1, net2, window, 64,
               111, 222, plain);
  }
  std::vector<int32_t> CircleFills() const {
    std::vector<int32_t> out;
    for (const auto& c : surface.Calls())
      if (c.kind == DrawKind::Circle) out.push_back(c.state.fillColor);
    return out;
  }
  int32_t round = 0;
};

TEST_F(PinsDrawTest, ColourRulesTakeTheFirstThatApplies) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 6);
  // One pin for each rule, in order: first highlighted net, second highlighted net, net with a
  // colour of its own, pin colour, polarity pin, and none.
  const int32_t nets[] = {1, 2, 5, 0, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    PinRecord& pin = PinOf(*u1, i);
    pin.ShapeCode = round;
    pin.X = 4 + i * 0.3f;
    pin.NetID = nets[i - 1];
  }
  PinOf(*u1, 3).PinColor = 999;  // the net colour wins over the pin colour
  PinOf(*u1, 4).PinColor = 444;
  PinOf(*u1, 5).IsPolarityPin = -1;
  // This table is indexed by net ID, so it needs six entries for net 5 to find 555.
  RenderingState().netDrawColors = {0, 0, 0, 0, 0, 555};
  const auto& colours = RenderingState().highlightColors;
  DrawPins(true, 1, 2);
  EXPECT_EQ(CircleFills(),
            (std::vector<int32_t>{colours[1].Screen, colours[2].Screen, 555, 444, colours[18].Screen, 222}));
  // The pin colour alone makes the pin solid even under a transparent view fill.
  ModelRootState().viewFillStyle = static_cast<int32_t>(platform::FillStyle::Transparent);
  DrawPins(false, 1, 2);
  ASSERT_EQ(CircleFills().size(), 5u);  // the plain pin is left out
  EXPECT_EQ(surface.Calls()[0].kind, DrawKind::Circle);
  std::vector<platform::FillStyle> styles;
  for (const auto& c : surface.Calls())
    if (c.kind == DrawKind::Circle) styles.push_back(c.state.fillStyle);
  // Pin 4 is still fourth here, because the pin left out comes last. Pin 1 takes the transparent
  // view fill.
  EXPECT_EQ(styles[3], platform::FillStyle::Solid);
  EXPECT_EQ(styles[0], platform::FillStyle::Transparent);
}

// A negative net, a net far past the colour table and an unknown part must all fall back to the
// plain colour instead of being used as an index.
TEST_F(PinsDrawTest, BadNetAndPartIdsIndexNoTable) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 3);
  for (int i = 1; i <= 3; ++i) {
    PinOf(*u1, i).ShapeCode = round;
    PinOf(*u1, i).X = 4 + i * 0.3f;
  }
  PinOf(*u1, 1).NetID = -3;
  PinOf(*u1, 2).NetID = 1 << 30;
  PinOf(*u1, 3).PartID = 123456;  // no such part: shown
  // With polarity highlighting off, that colour cannot appear in place of the plain one.
  parts.SetHighlightPolarityPin(false);
  RenderingState().netDrawColors = {0, 7};
  DrawPins(true);
  EXPECT_EQ(CircleFills(), (std::vector<int32_t>{222, 222, 222}));
  // A net past the colour table is no highlighted net, even when a slot names its ID.
  DrawPins(true, 1 << 30, 1 << 30);
  EXPECT_EQ(CircleFills(), (std::vector<int32_t>{222, 222, 222}));
}

TEST_F(PinsDrawTest, HighlightedNetsKeepScreenColoursUnderAPaletteShownOnScreen) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 2);
  for (int i = 1; i <= 2; ++i) {
    PinOf(*u1, i).ShapeCode = round;
    PinOf(*u1, i).X = 4 + i * 0.3f;
    PinOf(*u1, i).NetID = i;
  }
  // The entries are 0 but have to exist: a net is highlighted only if its ID lies within this
  // table.
  RenderingState().netDrawColors = {0, 0, 0};
  PrintingState().printerPalette = static_cast<int32_t>(qviPrinterPalette::qvGrayScale);
  const auto& colours = RenderingState().highlightColors;
  struct Case {
    bool pagePreview;
    std::vector<int32_t> fills;
  };
  const Case cases[] = {{false, {colours[1].Screen, colours[2].Screen}},
                        {true, {colours[1].GreyScale, colours[2].GreyScale}}};
  for (const Case& c : cases) {
    PrintingState().printPreviewOn = true;  // a palette other than colour shown on the screen
    // The palette is grey scale in both cases. Only the page preview switches the highlighted nets
    // to their grey colours; a preview without the page keeps the screen colours.
    PrintingState().printPageOn = c.pagePreview;
    DrawPins(true, 1, 2);
    EXPECT_EQ(CircleFills(), c.fills) << c.pagePreview;
  }
}

// Pins of a hidden part vanish with it, take one shared shadow colour that overrides the net
// highlight, or, in outline mode, keep their highlight.
TEST_F(PinsDrawTest, HiddenPartPinsFollowTheMode) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 1);
  PinOf(*u1, 1).ShapeCode = round;
  PinOf(*u1, 1).NetID = 1;
  RenderingState().netDrawColors = {0, 0};  // the board's net 1, without a colour of its own
  u1->SetVisible(false);
  const auto& colours = RenderingState().highlightColors;
  struct Case {
    qviHiddenPartsView mode;
    std::vector<int32_t> fills;
  } cases[] = {{qviHiddenPartsView::qvHPVNotVisible, {}},
               {qviHiddenPartsView::qvHPVShadow, {colours[27].Screen}},
               {qviHiddenPartsView::qvHPVOutline, {colours[1].Screen}}};
  for (const Case& c : cases) {
    RenderingState().hiddenPartsView = static_cast<int32_t>(c.mode);
    DrawPins(false, 1);
    EXPECT_EQ(CircleFills(), c.fills);
  }
}

TEST_F(PinsDrawTest, SideAndWindowDecideWhichPinsAreVisited) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 3);
  for (int i = 1; i <= 3; ++i) PinOf(*u1, i).ShapeCode = round;
  // The pin's position is what counts, not its pad: the pad of pin 2 still reaches into the
  // window, but the pin lies 0.001 past the edge and is skipped.
  PinOf(*u1, 1).X = 10;       // on the window's edge: drawn
  PinOf(*u1, 2).X = 10.001f;  // just outside
  PinOf(*u1, 3).Side = 2;     // the other side
  DrawPins(true);
  EXPECT_EQ(CircleFills().size(), 1u);
}

TEST_F(PinsDrawTest, OblongsAreStrokesAndSquareOnesBoxes) {
  auto u1 = AddPart("U1", 5, 5, 2, 2, 2);
  PinOf(*u1, 1).ShapeCode = board.pfGetBoardShapeCode(qviShapesTypes::qvSTOblong, 0.06f, 0.02f, 0, 0);
  PinOf(*u1, 2).ShapeCode = board.pfGetBoardShapeCode(qviShapesTypes::qvSTOblong, 0.05f, 0.05f, 0, 0);
  PinOf(*u1, 2).X = 6;
  int16_t cancel = 0;
  // A scale of 100 pixels a unit is passed here. The stroke is as wide as the short side, 0.02 ×
  // 100 = 2 pixels, and as long as the difference of the sides, 0.06 - 0.02 = 0.04. With equal
  // sides that length would be zero, so a box is drawn instead.
  psDrawPins(parts, cancel, surface, true, board.pfShapeTables(), qviSides::qvTop, 0, 0, window, 100, 111,
             222, true);
  ASSERT_EQ(surface.Count(DrawKind::Line), 1u);
  const DrawCall& line = surface.Last(DrawKind::Line);
  EXPECT_NEAR(line.args[2] - line.args[0], 0.04, 1e-5);
  EXPECT_NEAR(line.args[3] - line.args[1], 0, 1e-6);
  EXPECT_EQ(line.state.drawWidth, 2);
  ASSERT_EQ(surface.Count(DrawKind::Box), 1u);
  EXPECT_NEAR(surface.Last(DrawKind::Box).args[2] - surface.Last(DrawKind::Box).args[0], 0.05, 1e-5);
}

// Printing pins puts an octagon pad's middle and a complex pad's donut, thermal and line element
// on the printer, none on the view's picture box.
TEST_F(PinsDrawTest, PrintedPinShapesLandOnThePrinter) {
  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);
  auto& r = RenderingState();
  r.printer = &printer;
  r.printXMin = 0, r.printXMax = 10, r.printYMin = 0, r.printYMax = 10;
  ShapeTables& t = board.pfShapeTables();
  t.Primitives2.push_back({15, 0.2f, 0.1f, 0, 0, 0, 0, 0, 0, "DONUT"});
  // A shape code is the base of its table plus the entry's position from 0, so it has to be worked
  // out after the entry is added.
  const int32_t donut = shapecode::kPrimitives2 + static_cast<int32_t>(t.Primitives2.size()) - 1;
  t.Primitives2.push_back({16, 0.2f, 0.1f, 0.02f, 0, 0, 0, 0, 0, "THERMAL"});
  // Holds only because the thermal was added directly after the donut in the same table.
  const int32_t thermal = donut + 1;
  Primitive3Entry line{};
  line.Kind = 21, line.D1 = 0.02f, line.D4 = 0.2f;
  t.Primitives3.push_back(line);
  ComplexPrimitiveEntry pad;
  pad.Parts.push_back({0, 0, 0, false, donut});
  pad.Parts.push_back({0.3f, 0, 0, false, thermal});
  pad.Parts.push_back({0, 0.3f, 0, false, shapecode::kPrimitives3 + static_cast<int32_t>(t.Primitives3.size()) - 1});
  t.ComplexPrimitives.push_back(pad);
  auto u1 = AddPart("U1", 5, 5, 2, 2, 2);
  PinOf(*u1, 1).ShapeCode = board.pfGetBoardShapeCode(qviShapesTypes::qvSTOctagon, 0.5f, 0.5f, 0, 0);
  PinOf(*u1, 2).ShapeCode = shapecode::kComplexPrimitives + static_cast<int32_t>(t.ComplexPrimitives.size()) - 1;
  for (int i = 1; i <= 2; ++i) PinOf(*u1, i).PinColor = 444;  // solid pads
  int16_t cancel = 0;
  surface.ClearCalls();
  psDrawPins(parts, cancel, surface, false, t, qviSides::qvTop, 0, 0, window, 64, 111, 222, true);
  // The printer is a local of this test, so the shared state lets go of it before any check can
  // end the test.
  r.printer = nullptr;
  EXPECT_EQ(surface.Count(DrawKind::Circle) + surface.Count(DrawKind::Line) + surface.Count(DrawKind::Box), 0u)
      << "drawn on the picture box while printing";
  size_t circles = 0, lines = 0;
  for (const auto& c : printer.Calls()) {
    circles += c.kind == DrawKind::Circle;
    lines += c.kind == DrawKind::Line;
  }
  EXPECT_EQ(circles, 5u) << "the octagon's middle, the donut's two and the thermal's two";
  EXPECT_GE(lines, 8u + 2u + 1u) << "the octagon's outline, the thermal's spokes and the line element";
}

// A complex pad's arc element prints in its own width, not in the pen the printer was left with.
TEST_F(PinsDrawTest, PrintedArcElementTakesItsOwnPen) {
  platform::RecordingPrinter printer(8.5, 11, 96);
  printer.Scale(0, 0, 10, 10);  // 81.6 pixels a unit
  auto& r = RenderingState();
  r.printer = &printer;
  r.printXMin = 0, r.printXMax = 10, r.printYMin = 0, r.printYMax = 10;
  ShapeTables& t = board.pfShapeTables();
  Primitive3Entry arc{};
  arc.Kind = 22, arc.D1 = 0.1f, arc.D4 = 0.1f, arc.I1 = 1, arc.D7 = 0.05f;  // a quarter turn, 0.05 wide
  t.Primitives3.push_back(arc);
  ComplexPrimitiveEntry pad;
  pad.Parts.push_back({0, 0, 0, false, shapecode::kPrimitives3 + static_cast<int32_t>(t.Primitives3.size()) - 1});
  t.ComplexPrimitives.push_back(pad);
  auto u1 = AddPart("U1", 5, 5, 1, 1, 1);
  PinOf(*u1, 1).ShapeCode = shapecode::kComplexPrimitives + static_cast<int32_t>(t.ComplexPrimitives.size()) - 1;
  int16_t cancel = 0;
  // 9 differs from the expected 4, so a pen carried over from earlier would show up in the
  // recorded arc.
  printer.SetDrawWidth(9);
  psDrawPins(parts, cancel, surface, false, t, qviSides::qvTop, 0, 0, window, 64, 111, 222, true);
  r.printer = nullptr;
  const platform::DrawCall* printed = nullptr;
  for (const auto& c : printer.Calls())
    if (c.kind == DrawKind::Arc) printed = &c;
  ASSERT_NE(printed, nullptr);
  // 8.5 inches at 96 dots are 816 pixels over 10 units, and 0.05 × 81.6 = 4.08 gives 4 whole
  // pixels.
  EXPECT_EQ(printed->state.drawWidth, 4) << "0.05 units at 81.6 pixels a unit";
}

TEST_F(PinsDrawTest, PinNamesLevelTurnedOrNotAtAll) {
  // At 6 points a character is 0.075 wide and 0.15 high here.
  auto u1 = AddPart("U1", 5, 5, 2, 2, 3);
  const int32_t wide = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.3f, 0.2f, 0, 0);
  const int32_t tall = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.2f, 0.3f, 0, 0);
  const int32_t tiny = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.05f, 0.05f, 0, 0);
  PinOf(*u1, 1).ShapeCode = wide;
  PinOf(*u1, 2).ShapeCode = tall;
  // Three characters take 0.225, too wide for the 0.2 pad, but turned they fit its 0.3 height. The
  // single "1" fits level on the wide pad, and the 0.05 pad is too small either way.
  PinOf(*u1, 2).PinName = "123";
  PinOf(*u1, 3).ShapeCode = tiny;
  // The font name decides whether turning is allowed: with MS Sans Serif the name on the tall pad
  // is dropped instead of turned.
  for (const char* font : {"Arial", "MS Sans Serif"}) {
    SCOPED_TRACE(font);
    auto f = std::make_shared<platform::FontSpec>();
    f->name = font;
    parts.SetFont(f);
    surface.ClearCalls();
    int16_t cancel = 0;
    psPrintPinNames(parts, cancel, surface, true, qviSides::qvTop, window);
    std::vector<int32_t> rotations;
    for (const auto& c : surface.Calls())
      if (c.kind == DrawKind::Text) rotations.push_back(c.state.font.rotation);
    if (std::string(font) == "Arial")
      EXPECT_EQ(rotations, (std::vector<int32_t>{0, 900}));
    else
      EXPECT_EQ(rotations, (std::vector<int32_t>{0}));
  }
  // A one-pin part's names are hidden by its name label.
  parts.psSetPinNamesHiddenByID(u1->ID(), true);
  surface.ClearCalls();
  int16_t cancel = 0;
  psPrintPinNames(parts, cancel, surface, true, qviSides::qvTop, window);
  EXPECT_EQ(surface.Count(DrawKind::Text), 0u);
}

}  // namespace
}  // namespace qsb
