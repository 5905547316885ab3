/*
 * Drives gsDrawLineArray over short record lists and checks the calls that a recording surface or
 * printer received. Small pen codes stroke, move or flash, while large ones select a shape table
 * entry for the records that follow. LineArrays supplies the surface, window and colours;
 * Apertures adds table entries whose codes depend on the order in which they are pushed. Render
 * drops earlier calls but keeps tables and style, so a style change lasts for the later renders of
 * the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "boardlib/core/library_state.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawCall;
using platform::DrawKind;
constexpr double kRendererPi = std::numbers::pi;

// Pen 1 strokes from the current point, 2 moves it and 3 flashes the selected aperture. Under
// other codes x and y can hold something else, such as a rectangle's size or an arc's centre.
LineRecord Rec(float x, float y, int32_t pen, int32_t net = 0, int32_t color = 0) {
  return {x, y, pen, net, color};
}
LineRecord Draw(float x, float y, int32_t net = 0, int32_t color = 0) { return Rec(x, y, 1, net, color); }
LineRecord Move(float x, float y) { return Rec(x, y, 2); }
LineRecord Flash(float x, float y, int32_t net = 0, int32_t color = 0) { return Rec(x, y, 3, net, color); }

class LineArrays : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    s.Scale(0, 10, 10, 0);  // 10 pixels per unit, Y up
    style.minX = style.minY = 0;
    style.maxX = style.maxY = 10;
    // Four different numbers, so a recorded colour tells which style field it came from.
    style.lineColor = 11;
    style.fillColor = 12;
    style.flashColor = 13;
    style.flashFillColor = 14;
  }
  // The true argument draws on the given surface; false sends the drawing to the printer in
  // RenderingState(). An empty order list means all records in array order.
  void Render(const LineArray& lines, const std::vector<int32_t>& order = {}) {
    s.ClearCalls();
    bool cancel = false;
    gsDrawLineArray(cancel, s, true, lines, order, tables, style);
  }
  std::vector<DrawCall> Of(DrawKind kind) const {
    std::vector<DrawCall> out;
    for (const auto& c : s.Calls())
      if (c.kind == kind) out.push_back(c);
    return out;
  }
  platform::RecordingSurface s{100, 100};
  ShapeTables tables;
  LineArrayStyle style;
};

TEST_F(LineArrays, OrderListWithBreaks) {
  // Records 0, 2, 5, 6 and 7 stroke. A call starts with its current point at (0, 0), which is
  // where record 0 strokes from.
  LineArray lines = {Draw(1, 0), Move(0, 0), Draw(0, 1), Move(5, 5),
                     Move(0, 0), Draw(1, 1), Draw(2, 2), Draw(3, 3)};
  Render(lines);
  auto all = Of(DrawKind::Line);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].args, (std::vector<double>{0, 0, 1, 0})) << "record 0 is a real record";
  EXPECT_EQ(all[0].color, 11);

  // Record 5 strokes (0, 0) to (1, 1). After the -1, record 6 only sets the current point to (2,
  // 2), and record 7 strokes from there to (3, 3).
  Render(lines, {5, -1, 6, 7});
  auto picked = Of(DrawKind::Line);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0].args, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(picked[1].args, (std::vector<double>{2, 2, 3, 3})) << "the break's point still becomes current";
  // Another negative entry is passed over; one past the array ends the drawing there, and what was
  // drawn stays.
  Render(lines, {5, -7, 6, 7});
  EXPECT_EQ(Of(DrawKind::Line).size(), 3u) << "a negative entry other than -1 is skipped";
  Render(lines, {5, 99, 6, 7});
  EXPECT_EQ(Of(DrawKind::Line).size(), 1u);
}

TEST_F(LineArrays, StrokesAreRejectedOrClampedToTheWindow) {
  // The window is 0 to 10 both ways. The first stroke lies wholly left of it and is dropped. The
  // horizontal and the vertical one are cut to the window edges. The diagonal is passed on with
  // its own ends, since limiting x and y separately could change a slanted line's direction.
  Render({Move(-5, 1), Draw(-2, 1), Move(-100, 1), Draw(100, 1), Move(3, -100), Draw(3, 100),
          Move(-100, -100), Draw(100, 100)});
  auto lines = Of(DrawKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{0, 1, 10, 1}));
  EXPECT_EQ(lines[1].args, (std::vector<double>{3, 0, 3, 10}));
  EXPECT_EQ(lines[2].args, (std::vector<double>{-100, -100, 100, 100}));
}

TEST_F(LineArrays, RectangularStrokesAndRegions) {
  const int32_t rect = pen::kRectangle;
  // The rectangle record gives a size, 1 wide and 0.5 high, and leaves the current point at (1,
  // 1). The stroke to (4, 1) therefore covers x from 1 - 0.5 to 4 + 0.5 and y from 1 - 0.25 to 1 +
  // 0.25.
  Render({Move(1, 1), Rec(1, 0.5f, rect), Draw(4, 1), Draw(4, 3), Draw(6, 5), Move(6, 5), Draw(8, 5)});
  auto boxes = Of(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].args, (std::vector<double>{0.5, 0.75, 4.5, 1.25}));
  EXPECT_TRUE(boxes[0].filled);
  EXPECT_EQ(boxes[0].state.drawWidth, 1);
  EXPECT_EQ(boxes[1].args, (std::vector<double>{3.5, 0.75, 4.5, 3.25}));
  auto lines = Of(DrawKind::Line);
  ASSERT_EQ(lines.size(), 2u) << "a diagonal is a plain stroke; a move ends the rectangular stroke";
  EXPECT_EQ(lines[0].args, (std::vector<double>{4, 3, 6, 5}));

  // A transparent view draws only the segment.
  ModelRootState().viewFillStyle = 1;
  Render({Move(1, 1), Rec(1, 0.5f, rect), Draw(4, 1)});
  EXPECT_EQ(Of(DrawKind::Box).size(), 0u);
  EXPECT_EQ(Of(DrawKind::Line).size(), 1u);
  ModelRootState().viewFillStyle = 0;

  // Regions: 1-pixel outlines, not filled; the pen comes back after; strokes stay round across
  // moves until another code is selected.
  tables.Primitives1.push_back({6, 1, 1, 0, "SQ"});
  style.scaledWidths = true;
  tables.Primitives3.push_back({});
  tables.Primitives3[1].Kind = 1;
  tables.Primitives3[1].D1 = 0.5f;
  // The three strokes are two inside the region and one after it. The last is 5 pixels wide, which
  // is the 0.5 of 90001 at 10 pixels per unit. The square 8193 leaves no boxes, because a move
  // comes before the first stroke.
  Render({Rec(0, 0, 90001), Rec(0, 0, 8193), Rec(0, 0, pen::kRegionStart), Move(1, 1), Draw(2, 1), Draw(2, 2),
          Rec(0, 0, pen::kRegionEnd), Move(5, 5), Draw(6, 5)});
  auto region = Of(DrawKind::Line);
  ASSERT_EQ(region.size(), 3u);
  EXPECT_EQ(region[0].state.drawWidth, 1);
  EXPECT_EQ(Of(DrawKind::Box).size(), 0u);
  EXPECT_EQ(region[2].state.drawWidth, 5) << "the aperture pen is back";
}

TEST_F(LineArrays, MultiAndSingleQuadrantArcs) {
  // The centre is (1, 0) and the stroke runs from (0, 0), at angle pi, to (2, 0), at angle 0. The
  // recorded angles run counter-clockwise, so this clockwise arc appears with its ends swapped,
  // from 0 to pi. The arc code serves one draw.
  Render({Rec(1, 0, pen::kArcCW), Draw(2, 0), Draw(3, 0)});
  auto arcs = Of(DrawKind::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].args[0], 1, 1e-9);
  EXPECT_NEAR(arcs[0].args[3], 0, 1e-6);
  EXPECT_NEAR(arcs[0].args[4], kRendererPi, 1e-6) << "clockwise over the top";
  EXPECT_EQ(Of(DrawKind::Line).size(), 1u) << "the next draw is straight again";

  // In single-quadrant mode the arc record holds distances without a sign. From (0, 1) the values
  // 0 and 1 allow the centres (0, 0) and (0, 2); the end (1, 0) is 1 away from the first, the same
  // as the start, so that one is taken.
  Render({Rec(0, 0, pen::kSingleQuadrant), Move(0, 1), Rec(0, 1, pen::kArcCW), Draw(1, 0)});
  arcs = Of(DrawKind::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].args[0], 0, 1e-9);
  EXPECT_NEAR(arcs[0].args[1], 0, 1e-9);
  // A move cancels a pending arc; Gerber arrays start in single-quadrant mode.
  style.gerberSource = true;
  Render({Move(0, 1), Rec(0, 1, pen::kArcCW), Move(0, 1), Draw(1, 0)});
  EXPECT_EQ(Of(DrawKind::Arc).size(), 0u);
  // No mode record is given here, yet the centre comes out at y = 0 as in the single-quadrant case
  // above.
  Render({Move(0, 1), Rec(0, 1, pen::kArcCW), Draw(1, 0)});
  EXPECT_NEAR(Of(DrawKind::Arc)[0].args[1], 0, 1e-9);
}

TEST_F(LineArrays, RemovedRecordsNetsAndRecordColours) {
  // The two large codes are 2^28 + 1 and 2^28 + 3, the draw and flash codes with one high bit set.
  // The marked draw leaves no line but still moves the current point to (5, 5); the marked flash
  // does not move it to (9, 9).
  Render({Move(1, 1), Rec(5, 5, 268435457), Draw(6, 6), Rec(9, 9, 268435459), Draw(7, 7)});
  auto lines = Of(DrawKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{5, 5, 6, 6}));
  EXPECT_EQ(lines[1].args, (std::vector<double>{6, 6, 7, 7}));

  RenderingState().netDrawVisible = {true, true, false};
  RenderingState().netDrawColors = {0, 255, 0};
  style.colorByNet = true;
  // Net 1 takes its colour 255 from the list, also when kNetFlag is set on the number. Net 2 is
  // hidden. Net 0 and net 7, which is beyond the lists, fall back to the style's line colour.
  Render({Draw(1, 1, 1), Draw(2, 2, 2), Draw(3, 3, 0), Draw(4, 4, 7), Draw(5, 5, 1 | pen::kNetFlag)});
  lines = Of(DrawKind::Line);
  ASSERT_EQ(lines.size(), 4u) << "the hidden net is not drawn";
  EXPECT_EQ(lines[0].color, 255);
  EXPECT_EQ(lines[1].args, (std::vector<double>{2, 2, 3, 3})) << "but still moves the pen";
  EXPECT_EQ(lines[1].color, 11);
  EXPECT_EQ(lines[2].color, 11);
  EXPECT_EQ(lines[3].color, 255);

  style.colorByNet = false;
  // A record colour of 0 means no change: the first draw uses the style's 11, and the third keeps
  // the 255 set by the second.
  Render({Draw(1, 1), Draw(2, 2, 0, 255), Draw(3, 3), Draw(4, 4, 0, 0x00FF00)});
  lines = Of(DrawKind::Line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].color, 11);
  EXPECT_EQ(lines[1].color, 255);
  EXPECT_EQ(lines[2].color, 255) << "a record colour holds for the rest of the call";
  EXPECT_EQ(lines[3].color, 0x00FF00);
}

TEST_F(LineArrays, CancelDuringAYield) {
  LineArray lines;
  // The coordinates stay within 0 to 9, so the window drops no stroke. The first one runs from (0,
  // 0) to (0, 0) and still counts as a line.
  for (int i = 0; i < 1000; ++i) lines.push_back(Draw(static_cast<float>(i % 10), static_cast<float>(i % 7)));
  ModelRootState().yieldWhileDrawing = true;
  bool cancel = false;
  // The callback sets the very flag that gsDrawLineArray was given by reference, so the drawing
  // sees the cancel when it returns from its first pause.
  auto pump = std::make_shared<platform::ScriptedEventPump>(1, [&] { cancel = true; });
  platform::SetEventPump(pump);
  gsDrawLineArray(cancel, s, true, lines, {}, tables, style);
  EXPECT_EQ(Of(DrawKind::Line).size(), 400u);
  EXPECT_EQ(pump->Calls(), 1);
  // Not cancelled: a pause every 400 records, the pen put back after each.
  s.ClearCalls();
  cancel = false;
  // 1000 records reach a pause at 400 and at 800, hence two calls; the last 200 end without one.
  // The final stroke comes after a pause, so its draw mode shows whether the overlay pen was put
  // back.
  auto idle = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(idle);
  RenderingState().overlayPen = 1;
  gsDrawLineArray(cancel, s, true, lines, {}, tables, style);
  EXPECT_EQ(Of(DrawKind::Line).size(), 1000u);
  EXPECT_EQ(idle->Calls(), 2);
  EXPECT_EQ(s.Calls().back().state.drawMode, platform::DrawMode::NotXorPen);
  // Set before the call: nothing at all.
  s.ClearCalls();
  cancel = true;
  gsDrawLineArray(cancel, s, true, lines, {}, tables, style);
  EXPECT_TRUE(s.Calls().empty());
  // The pump is set through a free function and not held by the fixture, so it is taken off before
  // the test ends.
  platform::SetEventPump(nullptr);
}

// Fills the shape tables with one entry for each case. A code is the table's base plus the index,
// and index 0 is already taken, so the first Primitives1 entry pushed is 8192 + 1. Add new entries
// at the end: one put in between would shift the codes noted beside the later ones.
class Apertures : public LineArrays {
 protected:
  void SetUp() override {
    LineArrays::SetUp();
    auto& p1 = tables.Primitives1;
    p1.push_back({5, 0, 0, 0, "ZERO"});                                     // 8193
    p1.push_back({5, 0.05f, 0, 0, "C50"});                                  // 8194
    p1.push_back({6, 2, 1, 1.5708f, "QUARTER"});                            // 8195
    p1.push_back({6, 3, 1, 0.5f, "LONG"});                                  // 8196
    p1.push_back({6, 1.2f, 1, 0.5f, "SHORT"});                              // 8197
    p1.push_back({10, 2, 1, 0, "OVAL"});                                    // 8198
    p1.push_back({30, 1, 1, 0, "BAD"});                                     // 8199
    p1.push_back({5, 1, 0, 0, "C1"});                                       // 8200
    p1.push_back({13, 1, 0, 0, "HEX"});                                     // 8201
    tables.Primitives2.push_back({7, 1, 1, 3, 2, 0, 0, 0, 0, "CORNER"});    // 50001
    tables.Primitives2.push_back({8, 1, 1, 0.5f, 0, 0, 0, 0, 0, "CHAMF"});  // 50002
    Primitive3Entry arc{};
    arc.Kind = 22, arc.D1 = 1, arc.D4 = 1,
    arc.I1 = 1;                         // (1, 0) to (0, 1) about the origin, counter-clockwise
    tables.Primitives3.push_back(arc);  // 90001
    // A kind 2 entry describes a fill and not a shape: I1 = 3 gives a solid fill in the colour L1,
    // while I1 = 0 below gives a transparent one.
    Primitive3Entry solid{};
    solid.Kind = 2, solid.I1 = 3, solid.L1 = 4321;
    tables.Primitives3.push_back(solid);  // 90002
    Primitive3Entry clear{};
    clear.Kind = 2, clear.I1 = 0;
    tables.Primitives3.push_back(clear);  // 90003
    tables.Colors.push_back(255);         // 130001
    PolyDefEntry tri;
    using VT = qviPolyGonElementType;
    tri.Elements = {
        {VT::qvPGDStartAt, 0, 0}, {VT::qvPGDLINETO, 1, 0}, {VT::qvPGDLINETO, 0, 1}, {VT::qvPGDENDLINE, 0, 0}};
    tables.PolyDefs.push_back(tri);  // 150001
  }
};

TEST_F(Apertures, SelectionTailNormalisations) {
  // Table sizes are diameters and recorded circles carry a radius, so 0.05 shows as 0.025 and the
  // substituted 0.002 as 0.001.
  Render({Rec(0, 0, 8193), Flash(5, 5), Rec(0, 0, 8194), Flash(5, 5)});
  auto circles = Of(DrawKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0].args[2], 0.001, 1e-7) << "a zero size becomes 0.002";
  EXPECT_NEAR(circles[1].args[2], 0.025, 1e-7);
  EXPECT_EQ(circles[1].color, 13);
  EXPECT_EQ(circles[1].state.fillColor, 14);

  // A quarter turn folds into the size; long turned rectangles become one stroke; short ones
  // are turned pads with a 2-pixel pen.
  Render({Rec(0, 0, 8195), Flash(5, 5)});
  ASSERT_EQ(Of(DrawKind::Box).size(), 1u);
  // The 2 x 1 entry turned by a quarter becomes 1 wide and 2 high, centred on (5, 5).
  EXPECT_EQ(Of(DrawKind::Box)[0].args, (std::vector<double>{4.5, 4, 5.5, 6}));
  // The 3 x 1 rectangle becomes a stroke with a pen 1 unit, or 10 pixels, wide. The pen adds half
  // its width at each end, so the stroke itself is 3 - 1 = 2 long.
  Render({Rec(0, 0, 8196), Flash(5, 5)});
  auto stroke = Of(DrawKind::Line);
  ASSERT_EQ(stroke.size(), 1u);
  EXPECT_EQ(stroke[0].state.drawWidth, 10);
  EXPECT_EQ(stroke[0].color, 14) << "oblongs stroke in the fill colour";
  EXPECT_NEAR(std::hypot(stroke[0].args[2] - stroke[0].args[0], stroke[0].args[3] - stroke[0].args[1]), 2,
              1e-5);
  Render({Rec(0, 0, 8197), Flash(5, 5)});
  EXPECT_GT(Of(DrawKind::Line).size(), 4u);
  EXPECT_EQ(Of(DrawKind::Line).back().state.drawWidth, 2);

  // An oval 2 x 1: a horizontal stroke 1 long, 10 pixels wide; selected twice, still 1 long.
  Render({Rec(0, 0, 8198), Rec(0, 0, 8198), Flash(5, 5)});
  stroke = Of(DrawKind::Line);
  ASSERT_EQ(stroke.size(), 1u);
  EXPECT_EQ(stroke[0].args, (std::vector<double>{4.5, 5, 5.5, 5}));
  EXPECT_EQ(stroke[0].state.drawWidth, 10);

  // Corner rectangle (1, 1) to (3, 2): a 2 x 1 aperture where its corners lie off the flash
  // point; chamfered with sizes 0.5, 0: flashed 0.5 to the right.
  Render({Rec(0, 0, 50001), Flash(5, 5), Rec(0, 0, 50002), Flash(5, 5)});
  auto boxes = Of(DrawKind::Box);
  ASSERT_EQ(boxes.size(), 2u);
  // The corners are added to the flash point: 5 + 1 and 5 + 1 up to 5 + 3 and 5 + 2.
  EXPECT_EQ(boxes[0].args, (std::vector<double>{6, 6, 8, 7}));
  EXPECT_EQ(boxes[1].args, (std::vector<double>{5, 4.5, 6, 5.5}));
}

TEST_F(Apertures, ABadRecordEndsTheDrawingAtThatRecord) {
  // Entry 0 is a placeholder, so code 200001 reads entry 1. Parts follows the same rule, which is
  // why an empty part comes before the real one.
  tables.ComplexPrimitives.resize(2);
  // 200001: its one element names a pad the table lacks.
  tables.ComplexPrimitives[1].Parts = {ComplexPart{}, ComplexPart{0, 0, 0, false, 8299}};
  // A kind-30 select (8199), a complex primitive index outside the table (200050) or one whose
  // element is (200001): the flashes before it stay drawn, nothing after it is drawn.
  for (int32_t bad : {8199, 200050, 200001}) {
    // The last select and flash are valid by themselves. Their absence shows that a bad record
    // ends the call and is not just passed over.
    Render({Rec(0, 0, 8200), Flash(5, 5), Rec(0, 0, bad), Flash(6, 6), Rec(0, 0, 8200), Flash(7, 7)});
    auto circles = Of(DrawKind::Circle);
    ASSERT_EQ(circles.size(), 1u) << bad;
    EXPECT_NEAR(circles[0].args[0], 5, 1e-7) << bad;
  }
}

TEST_F(Apertures, AFillDescriptionUnderAFixedColourFillsOnlyThePrintedPage) {
  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  State().fixedColorDraw = true;
  // Both targets start with the same fill colour, so a change on either one must come from the
  // fill description.
  s.SetFillColor(77);
  printer.SetFillColor(77);
  bool cancel = false;
  gsDrawLineArray(cancel, s, true, {Rec(0, 0, 90002)}, {}, tables, style);
  EXPECT_EQ(s.FillColor(), 77) << "the screen keeps the fixed colour";
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);
  gsDrawLineArray(cancel, s, false, {Rec(0, 0, 90002)}, {}, tables, style);
  EXPECT_EQ(printer.FillColor(), 4321);
  EXPECT_EQ(printer.FillStyle(), platform::FillStyle::Solid);
}

TEST_F(Apertures, FlashWindowColoursAndShapes) {
  style.maxX = 10;
  // The circle is 1 across. At 10.5 it spans 10 to 11, touches the window edge and is drawn,
  // though its centre is outside; at 11.5 it spans 11 to 12 and is dropped. So circles[1] is the
  // third flash, filled with its record colour.
  Render({Rec(0, 0, 8200), Flash(10.5f, 5), Flash(11.5f, 5), Flash(5, 5, 0, 777)});
  auto circles = Of(DrawKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[1].state.fillColor, 777);
  style.keepFlashFill = true;
  // With keepFlashFill neither the record's 777 nor the style's flash fill 14 is used; the fill
  // stays at the style's 12.
  Render({Rec(0, 0, 8200), Flash(5, 5, 0, 777)});
  EXPECT_EQ(Of(DrawKind::Circle)[0].state.fillColor, 12) << "keeps the fill it had";
  style.keepFlashFill = false;

  // A drawing flash of a circle on a solid view: an outline, the fill style solid again after.
  Render({Rec(0, 0, 8200), Rec(5, 5, pen::kPointFlash)});
  EXPECT_EQ(Of(DrawKind::Circle)[0].state.fillStyle, platform::FillStyle::Transparent);
  EXPECT_EQ(Of(DrawKind::Circle)[0].color, 11);
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);

  // The arc primitive flashes in its own direction, whatever an earlier arc record left.
  Render({Rec(1, 0, pen::kArcCW), Rec(0, 0, 90001), Flash(5, 5)});
  auto arcs = Of(DrawKind::Arc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].args[3], 0, 1e-6);
  EXPECT_NEAR(arcs[0].args[4], kRendererPi / 2, 1e-6);

  // Fill descriptions and line colour codes.
  Render({Rec(0, 0, 90002), Rec(0, 0, 130001), Draw(1, 1)});
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Solid);
  EXPECT_EQ(s.FillColor(), 4321);
  EXPECT_EQ(Of(DrawKind::Line)[0].color, 255);
  Render({Rec(0, 0, 90003)});
  EXPECT_EQ(s.FillStyle(), platform::FillStyle::Transparent);

  // Hexagons fill at the view scale; polygon definitions are outlined and hatch-filled.
  Render({Rec(0, 0, 8201), Flash(5, 5)});
  EXPECT_GT(Of(DrawKind::Line).size(), 6u);
  Render({Rec(0, 0, 150001), Flash(5, 5)});
  // The outline comes first, with the definition's points taken relative to the flash point, so
  // its edge from (0, 0) to (1, 0) is drawn from (5, 5) to (6, 5). Lines beyond the three edges
  // are the hatching.
  auto poly = Of(DrawKind::Line);
  ASSERT_GT(poly.size(), 3u);
  EXPECT_EQ(poly[0].args, (std::vector<double>{5, 5, 6, 5}));
  EXPECT_EQ(poly[0].state.drawWidth, 1);
}

// An offset belongs to the aperture that carries it: a circle or donut selected after an
// off-centre pad (0.5 to the right) flashes on its own point, not 0.5 beside it.
TEST_F(Apertures, AShapeWithoutAnOffsetFlashesOnItsPointAfterAnOffsetPad) {
  // Tables are built anew for each test, so the codes given to entries pushed here hold for this
  // test alone.
  tables.Primitives2.push_back({15, 1, 0.5f, 0, 0, 0, 0, 0, 0, "DONUT"});  // 50003
  Primitive3Entry round{};
  round.Kind = 1, round.D1 = 1;
  tables.Primitives3.push_back(round);  // 90004
  for (const int32_t code : {8200, 50003, 90004}) {
    // The offset pad 50002 draws a box, so the first circle recorded belongs to the shape under
    // test.
    Render({Rec(0, 0, 50002), Flash(5, 5), Rec(0, 0, code), Flash(5, 5)});
    const auto circles = Of(DrawKind::Circle);
    ASSERT_FALSE(circles.empty()) << code;
    EXPECT_FLOAT_EQ(circles[0].args[0], 5) << code;
    EXPECT_FLOAT_EQ(circles[0].args[1], 5) << code;
  }
}

TEST_F(Apertures, EachFlashShapeReachesItsRenderer) {
  tables.Primitives1.push_back({12, 2, 1, 0, "DIA"});                           // 8202
  tables.Primitives1.push_back({14, 1, 0, 0, "OCT"});                           // 8203
  tables.Primitives2.push_back({15, 1, 0.5f, 0, 0, 0, 0, 0, 0, "DONUT"});       // 50003
  tables.Primitives2.push_back({16, 1, 0.5f, 0.1f, 0, 0, 0, 0, 0, "THERMAL"});  // 50004
  tables.Primitives2.push_back({9, 2, 1, 0.2f, 0, 0, 0, 0, 0, "ROUNDED"});      // 50005
  Primitive3Entry moire{};
  moire.Kind = 20, moire.D1 = 1, moire.D2 = 0.1f, moire.D3 = 0.1f, moire.D5 = 1, moire.I1 = 2;
  tables.Primitives3.push_back(moire);  // 90004
  Primitive3Entry line{};
  line.Kind = 21, line.D1 = 0.1f, line.D4 = 1;
  tables.Primitives3.push_back(line);  // 90005
  ComplexPrimitiveEntry pads;
  // The element names another aperture by its code, here the circle 8200, and shifts it by 0.5 in
  // x, so a flash at (5, 5) puts the circle at 5.5.
  pads.Parts.push_back({0.5f, 0, 0, false, 8200});
  tables.ComplexPrimitives.push_back(pads);  // 200001
  // The kind must match the very first call, which identifies the renderer reached. The count is a
  // lower limit, as filling a shape can add more calls of the same kind.
  const struct {
    int32_t code;
    DrawKind first;
    size_t count;
  } cases[] = {
      {8202, DrawKind::Line, 4},    {8203, DrawKind::Line, 8},     {50003, DrawKind::Circle, 2},
      {50004, DrawKind::Circle, 2}, {50005, DrawKind::Circle, 4},  {90004, DrawKind::Circle, 2},
      {90005, DrawKind::Line, 1},   {200001, DrawKind::Circle, 1},
  };
  style.scaledWidths = true;
  for (const auto& c : cases) {
    Render({Rec(0, 0, c.code), Flash(5, 5)});
    ASSERT_FALSE(s.Calls().empty()) << c.code;
    EXPECT_EQ(s.Calls().front().kind, c.first) << c.code;
    EXPECT_EQ(Of(c.first).size() >= c.count, true) << c.code;
  }
  // The line definition is placed at the flash point; the complex primitive's element at its offset.
  Render({Rec(0, 0, 90005), Flash(5, 5)});
  EXPECT_EQ(Of(DrawKind::Line)[0].args, (std::vector<double>{5, 5, 6, 5}));
  // The definition's width of 0.1 at 10 pixels per unit gives 1 pixel.
  EXPECT_EQ(Of(DrawKind::Line)[0].state.drawWidth, 1);
  Render({Rec(0, 0, 200001), Flash(5, 5)});
  EXPECT_NEAR(Of(DrawKind::Circle)[0].args[0], 5.5, 1e-6);
}

TEST_F(LineArrays, PrinterStrokesGoThroughThePrintWindow) {
  platform::RecordingPrinter printer;
  printer.Scale(0, 10, 10, 0);
  RenderingState().printer = &printer;
  auto& r = RenderingState();
  // The print window ends at x = 5 while the style's window runs to 10, so a stroke to x = 9 cut
  // at 5 shows which of the two limits applied.
  r.printXMin = 0, r.printXMax = 5, r.printYMin = 0, r.printYMax = 10;
  bool cancel = false;
  gsDrawLineArray(cancel, s, false, {Move(1, 1), Draw(9, 1)}, {}, tables, style);
  EXPECT_TRUE(s.Calls().empty());
  ASSERT_EQ(printer.Calls().size(), 1u);
  EXPECT_EQ(printer.Calls()[0].args, (std::vector<double>{1, 1, 5, 1}));
  EXPECT_EQ(printer.Calls()[0].color, 11);
  // An ordinary colour value passes through the conversion unchanged.
  EXPECT_EQ(gfSystemColorToRGB(123), 123);
}

}  // namespace
}  // namespace qsb
