// Polygons and part outlines on the recording surface: the drag dead zone and the not-XOR drag
// image, vertex drags of closed contours, hatch or box fills, cut lines, tolerance outlines, and
// the DXF polyline and GenCAD lines of a polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_colors.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/gcpolygon_draw.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/shapes/gcpolygon_output.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/outline_draw.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/shapes/polygon_test_shapes.h"

namespace qsb {
namespace {

using platform::DrawKind;
using namespace test;

class PolyGonDrawTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitDefaultColors();
    surface.Scale(0, 0, 10, 10);  // 64 pixels per unit; 1% of the view is 0.1
  }
  size_t Lines() const { return surface.Count(DrawKind::Line); }
  platform::RecordingSurface surface{640, 640, 96};
};

TEST_F(PolyGonDrawTest, DragStartsOutsideTheDeadZoneAndMovesTheXorImage) {
  GCPolyGon polygon;
  polygon.psSetVertices(SquareCCW());  // four lines
  polygon.SetDrag(0, true);
  EXPECT_TRUE(polygon.Drag());
  bool handled = false;
  psDragPolyGon(polygon, surface, 0, 0, handled);  // the press at (0, 0) counts
  psDragPolyGon(polygon, surface, 0.05f, 0.05f, handled);
  EXPECT_FALSE(handled);
  psDragPolyGon(polygon, surface, 0.2f, 0, handled);  // leaves the dead zone: only starts
  EXPECT_TRUE(handled);
  EXPECT_EQ(Lines(), 0u);
  psDragPolyGon(polygon, surface, 0.5f, 0.25f, handled);
  EXPECT_EQ(Lines(), 8u);  // the old image taken away, the new one drawn
  for (const auto& c : surface.Calls()) EXPECT_EQ(c.state.drawMode, platform::DrawMode::NotXorPen);
  EXPECT_FLOAT_EQ(polygon.VertexLoc(qviAxes::qvXAxis, 1), 0.3f);
  EXPECT_FLOAT_EQ(polygon.VertexLoc(qviAxes::qvYAxis, 1), 0.25f);
  polygon.SetDrag(0, false);
  EXPECT_FALSE(polygon.Drag());
}

TEST_F(PolyGonDrawTest, VertexDragsCarryTheClosingRecord) {
  GCPolyGon polygon;
  polygon.psSetVertices(SquareRepeatedStart());
  ASSERT_TRUE(polygon.Closed());
  polygon.SetDrag(1, true);
  EXPECT_TRUE(polygon.Drag(1));
  EXPECT_FALSE(polygon.Drag(2));
  polygon.FinishVertexDrag(-1, -2);
  EXPECT_FLOAT_EQ(polygon.VertexLoc(qviAxes::qvXAxis, 5), -1);
  EXPECT_FLOAT_EQ(polygon.VertexLoc(qviAxes::qvYAxis, 1), -2);
  EXPECT_FALSE(polygon.Drag());

  GCPolyGon other;
  other.psSetVertices(SquareRepeatedStart());
  other.SetDrag(5, true);
  other.FinishVertexDrag(3, 3);
  EXPECT_FLOAT_EQ(other.VertexLoc(qviAxes::qvXAxis, 1), 3);
  EXPECT_FLOAT_EQ(other.VertexLoc(qviAxes::qvXAxis, 5), 3);
}

TEST_F(PolyGonDrawTest, ThePolygonKeepsItsPressPointAndDrawColourAndTheDragNamesIt) {
  auto polygon = std::make_shared<GCPolyGon>();
  polygon->psSetVertices(SquareCCW());
  surface.SetForeColor(0x0000FF);
  int16_t cancel = 0;
  psDrawPolyGon(*polygon, cancel, surface, true, false, false, 0, 0, false, true, false, 0);
  EXPECT_EQ(polygon->DrawColor(), 0x0000FF);
  surface.SetForeColor(0x00FF00);  // the drag image takes the colour the polygon was drawn in

  polygon->SetDrag(0, true);
  EXPECT_EQ(PolyGonDrag().polyGon.lock(), polygon);
  bool handled = false;
  psDragPolyGon(*polygon, surface, 0.1f, 0.2f, handled);
  EXPECT_FLOAT_EQ(polygon->DragPressX(), 0.1f);
  EXPECT_FLOAT_EQ(polygon->DragPressY(), 0.2f);
  // Another polygon's drag keeps its own press point: this one's stays.
  GCPolyGon other;
  other.psSetVertices(SquareCCW());
  other.SetDrag(0, true);
  EXPECT_TRUE(PolyGonDrag().polyGon.expired());  // held by no shared owner
  psDragPolyGon(other, surface, 0.7f, 0.7f, handled);
  EXPECT_FLOAT_EQ(polygon->DragPressX(), 0.1f);
  EXPECT_FLOAT_EQ(other.DragPressX(), 0.7f);

  polygon->SetDrag(0, true);  // armed again: its press is recorded anew
  EXPECT_FLOAT_EQ(polygon->DragPressX(), 0);
  surface.ClearCalls();
  psDragPolyGon(*polygon, surface, 1, 1, handled);
  psDragPolyGon(*polygon, surface, 2, 1, handled);  // starts
  psDragPolyGon(*polygon, surface, 2.5f, 1.5f, handled);
  EXPECT_FLOAT_EQ(polygon->DragLastX(), 2.5f);
  ASSERT_EQ(Lines(), 8u);
  for (const auto& c : surface.Calls())
    if (c.kind == platform::DrawKind::Line) {
      EXPECT_EQ(c.color, 0x0000FF);
    }
  polygon->psResetDrag();
  EXPECT_FLOAT_EQ(polygon->DragPressX(), 0);
  EXPECT_FALSE(PolyGonDrag().started);
  EXPECT_TRUE(polygon->Drag());  // a reset keeps the drag armed
  polygon->SetDrag(0, false);
  EXPECT_TRUE(PolyGonDrag().polyGon.expired());

  polygon->psSelectAllVertices(true);  // the placeholder slot too
  for (const PolyGonVertex& v : polygon->Vertices()) EXPECT_TRUE(v.Selected);
}

TEST_F(PolyGonDrawTest, FillsHatchClosedPolygonsBeforeTheOutlineAndCutLinesNeedLeave) {
  GCPolyGon polygon;
  polygon.psSetVertices(SquareCCW());
  surface.SetForeColor(77);
  int16_t cancel = 0;
  psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
  // Hatch lines in the fill colour come first, then the four sides in the drawing colour.
  ASSERT_GT(Lines(), 4u);
  EXPECT_EQ(surface.Calls().front().color, 555);
  EXPECT_EQ(surface.Calls().back().color, 77);
  EXPECT_EQ(surface.ForeColor(), 77);

  GCPolyGon open;
  open.psSetVertices(MakeList({{kStart, 0, 0}, {kLine, 1, 0}, {kLine, 1, 1}}));
  surface.ClearCalls();
  psDrawPolyGon(open, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
  EXPECT_EQ(Lines(), 2u);

  polygon.SetCutLine(qviCutLineType::qvCLCenter, 0.1f, true);
  polygon.SetDrawCutLine(true);
  for (bool suppressed : {true, false}) {
    surface.ClearCalls();
    psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, suppressed, false, 0);
    EXPECT_EQ(Lines(), suppressed ? 4u : 8u);
  }
  EXPECT_EQ(surface.Calls().back().color, 14671839);
  polygon.SetVisible(false);
  surface.ClearCalls();
  psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
  EXPECT_TRUE(surface.Calls().empty());
}

// Hatch lines of a draw: the lines in the fill colour.
size_t FillColourLines(const platform::RecordingSurface& s, int32_t fillColor) {
  size_t n = 0;
  for (const auto& c : s.Calls()) n += c.kind == DrawKind::Line && c.color == fillColor;
  return n;
}

// A view that restarts its drawing sets the pass's cancel flag from an event handler while a
// hatch pumps the events: the hatch of a polygon or of a part outline stops there, the flag stays
// set, and the outline is still drawn.
TEST_F(PolyGonDrawTest, ACancelRaisedWhileTheHatchPumpsStopsIt) {
  GCPolyGon polygon;
  polygon.psSetVertices(ManyStepOutline());
  Outline outline;
  outline.psReplaceOutlineVertices(ManyStepOutline());
  const struct Case {
    const char* name;
    std::function<void(int16_t&)> draw;
  } cases[] = {
      {"polygon",
       [&](int16_t& cancel) {
         psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
       }},
      {"part outline",
       [&](int16_t& cancel) { psDrawOutline(outline, cancel, surface, true, false, false, 0, false, 77, 0, 555); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int16_t cancel = 0;
    surface.ClearCalls();
    surface.SetForeColor(77);
    c.draw(cancel);
    const size_t all = FillColourLines(surface, 555);
    ASSERT_GT(all, 300u);

    auto pump = std::make_shared<platform::ScriptedEventPump>(2, [&] { cancel = 1; });
    platform::SetEventPump(pump);
    surface.ClearCalls();
    surface.SetForeColor(77);
    c.draw(cancel);
    platform::SetEventPump(nullptr);
    EXPECT_EQ(pump->Calls(), 2);
    EXPECT_GT(FillColourLines(surface, 555), 0u);
    EXPECT_LT(FillColourLines(surface, 555), all / 2);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(surface.Calls().back().color, 77);  // the outline after the hatch
  }
}

// Printing, the views hand their picture box with the screen flag off: the hatch of a filled
// polygon and of a part outline lands on the engine's printer in the fill colour.
TEST_F(PolyGonDrawTest, PrintedFillsHatchOnThePrinter) {
  const VertexList triangle = MakeList({{kStart, 0, 0}, {kLine, 2, 0}, {kLine, 1, 2}, {kEndLine}});
  GCPolyGon polygon;
  polygon.psSetVertices(triangle);
  Outline outline;
  outline.psReplaceOutlineVertices(triangle);
  platform::RecordingPrinter printer;
  printer.Scale(0, 0, 10, 10);
  RenderingState().printer = &printer;
  int16_t cancel = 0;
  psDrawPolyGon(polygon, cancel, surface, false, false, false, 0, 0, false, false, true, 555);
  const size_t polygonLines = printer.Calls().size();
  psDrawOutline(outline, cancel, surface, false, false, false, 0, false, 77, 0, 555);
  RenderingState().printer = nullptr;
  size_t first = 0, second = 0;
  for (size_t i = 0; i < printer.Calls().size(); ++i) {
    const auto& c = printer.Calls()[i];
    if (c.kind == DrawKind::Line && c.color == 555) ++(i < polygonLines ? first : second);
  }
  EXPECT_GT(first, 10u);
  EXPECT_GT(second, 10u);
  EXPECT_EQ(FillColourLines(surface, 555), 0u);
}

TEST_F(PolyGonDrawTest, AnArcEditedAfterTheHatchIsTestedByItsNewSide) {
  // A square whose top is an arc about (2, 5): bulging out, its centre lies inside the polygon.
  GCPolyGon polygon;
  polygon.psSetVertices(
      MakeList({{kStart, 0, 0}, {kLine, 4, 0}, {kLine, 4, 4}, {kArc, 0, 4, 2, 5, kCCW}, {kEndLine}}));
  int16_t cancel = 0;
  psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
  ASSERT_EQ(polygon.Vertices()[4].CenterSide, 2);  // the hatch decided the arc's side
  EXPECT_TRUE(polygon.PointInside(2, 6));

  // Turned round, the arc bulges into the square and its centre lies outside: the hollow it cuts
  // out is no longer inside.
  polygon.SetArcRotationDir(4, qviRotateDirection::qvDCLKW);
  EXPECT_FALSE(polygon.PointInside(2, 3.5f));
  EXPECT_FALSE(polygon.PointInside(2, 6));
  EXPECT_TRUE(polygon.PointInside(2, 1));
}

TEST_F(PolyGonDrawTest, TriangleAsDxfPolylineMatchesTheGoldenFile) {
  GCPolyGon triangle;
  triangle.psSetVertices(MakeList({{kStart, 0, 0}, {kLine, 2, 0}, {kLine, 1, 1.5f}, {kEndLine}}));
  platform::MemoryTextWriter out;
  psWritePolyGonDXF(triangle, out, "OUTLINE", 99, 99, qviMirror::qvMLeftToRight, 5, 0);
  EXPECT_EQ(out.Text(),
            platform::ReadWholeFile(std::string(QUORVEX_TEST_DATA) + "/shapes/triangle_polyline.dxf"));

  // An arc is the bulge of the vertex it starts from (1: a half turn counter-clockwise, -1 once
  // mirrored) and ends at a vertex of its own; the closing line repeats the first vertex.
  GCPolyGon disc;
  disc.psSetVertices(HalfDiscCCW());
  for (const auto& [mirror, bulge] :
       {std::pair{qviMirror::qvMNone, "1.0"}, std::pair{qviMirror::qvMTopToBottom, "-1.0"}}) {
    platform::MemoryTextWriter arcs;
    psWritePolyGonDXF(disc, arcs, "L", 0, 0, mirror, 0, 0);
    auto vertex = [](const char* y, const char* b) {
      return std::string("VERTEX\r\n  8\r\nL\r\n 10\r\n0.0\r\n 20\r\n") + y + "\r\n 30\r\n0.0\r\n" +
             (*b ? std::string(" 42\r\n") + b + "\r\n" : "") + "  0\r\n";
    };
    const bool flipped = mirror != qviMirror::qvMNone;
    EXPECT_EQ(arcs.Text(), "POLYLINE\r\n  8\r\nL\r\n 66\r\n1\r\n  0\r\n" +
                               vertex(flipped ? "1.0" : "-1.0", bulge) +
                               vertex(flipped ? "-1.0" : "1.0", "") + vertex(flipped ? "1.0" : "-1.0", "") +
                               "SEQEND\r\n  8\r\nL\r\n  0\r\n");
  }
}

TEST_F(PolyGonDrawTest, GenCADShapeLinesAreTheStoredPoints) {
  GCPolyGon square;
  square.psSetVertices(SquareCCW());
  platform::MemoryTextWriter out;
  psWriteGenCADShape(square, out);
  EXPECT_EQ(out.Text(), "LINE 0 0 1 0\r\nLINE 1 0 1 1\r\nLINE 1 1 0 1\r\nLINE 0 1 0 0\r\n");
}

class OutlineDrawTest : public PolyGonDrawTest {
 protected:
  void Draw(const Outline& outline, bool edit, int32_t fillStyle) {
    surface.ClearCalls();
    int16_t cancel = 0;
    psDrawOutline(outline, cancel, surface, true, false, false, 0, edit, 77, fillStyle, 555);
  }
};

// A filled bite of half a turn or more is drawn as a plain arc, not as a filled sector, and the
// polygon's fill leaves its hollow outside; bulging ends are sectors. For polygons and part
// outlines alike.
TEST_F(OutlineDrawTest, FilledBitesAreArcsAndBulgesAreSectors) {
  struct Case {
    const char* name;
    VertexList list;
    std::vector<int32_t> arcs;
    int16_t side;
    float hollowX, hollowY;  // a point in the hollow of a bite
  } cases[] = {
      {"half-turn bite", SquareHalfTurnBite(), {5}, 1, 2, 3.5f},
      {"three-quarter bite", SquareThreeQuarterBite(), {5}, 1, 2, 3.5f},
      {"oblong", Oblong(), {3, 5}, 2, 0, 0},
  };
  for (const auto& c : cases) {
    GCPolyGon polygon;
    polygon.psSetVertices(c.list);
    Outline outline;
    outline.psReplaceOutlineVertices(c.list);
    for (bool isOutline : {false, true}) {
      const std::string what = std::string(c.name) + (isOutline ? " outline" : " polygon");
      surface.ClearCalls();
      if (isOutline) {
        Draw(outline, false, 0);
      } else {
        int16_t cancel = 0;
        psDrawPolyGon(polygon, cancel, surface, true, false, false, 0, 0, false, false, true, 555);
        // The polygon keeps the sides its fill decided (the outline fills a copy of its list).
        for (int32_t arc : c.arcs) EXPECT_EQ(polygon.Vertices()[static_cast<size_t>(arc)].CenterSide, c.side) << what;
      }
      EXPECT_EQ(surface.Count(DrawKind::Pie), c.side == 2 ? c.arcs.size() : 0u) << what;
      EXPECT_GE(surface.Count(DrawKind::Arc), c.arcs.size()) << what;
      if (c.side == 1) {
        EXPECT_GT(FillColourLines(surface, 555), 10u) << what;  // the oblong's sides are horizontal
        EXPECT_FALSE(isOutline ? outline.PointInside(c.hollowX, c.hollowY, 0)
                               : polygon.PointInside(c.hollowX, c.hollowY))
            << what;
      }
    }
  }
}

TEST_F(OutlineDrawTest, ClosedOutlinesAreHatchedRectanglesBoxed) {
  Outline triangle;
  triangle.psReplaceOutlineVertices(MakeList({{kStart, 0, 0}, {kLine, 2, 0}, {kLine, 1, 2}, {kEndLine}}));
  Draw(triangle, false, 0);
  size_t hatch = 0;
  for (const auto& c : surface.Calls())
    if (c.kind == DrawKind::Line && c.color == 555) ++hatch;
  // Lines 3 pixels apart over 2 units at 64 pixels per unit: about 2 x 64 / 3 / 0.9 of them.
  EXPECT_GT(hatch, 30u);
  EXPECT_EQ(surface.Calls().back().color, 77);
  EXPECT_EQ(surface.Calls().back().state.drawWidth, 2);

  Outline rect;
  rect.psReplaceOutlineVertices(SquareCCW());
  surface.SetFillStyle(platform::FillStyle::Solid);
  Draw(rect, false, 1);
  EXPECT_EQ(surface.Count(DrawKind::Box), 1u);
  EXPECT_EQ(Lines(), 0u);
  EXPECT_EQ(surface.FillStyle(), platform::FillStyle::Transparent);
  Draw(rect, true, 1);  // editing strokes the path too
  EXPECT_EQ(Lines(), 4u);
}

TEST_F(OutlineDrawTest, LongOutlinesTakeTheirBoxAndTolerancesKeepTheirColours) {
  VertexList many = MakeList({{kStart, 0, 0}});
  for (int i = 1; i < 110; ++i) many.push_back(MakeList({{kLine, static_cast<float>(i % 2), i * 0.01f}})[1]);
  many.push_back(MakeList({{kEndLine}})[1]);
  Outline zigzag;
  zigzag.psReplaceOutlineVertices(many);
  Draw(zigzag, false, 0);
  EXPECT_EQ(surface.Count(DrawKind::Box), 1u);

  Outline square;
  square.psReplaceOutlineVertices(SquareCCW());
  square.SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPickAndPlace, 0.1f);
  square.SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace, 0.1f);
  square.SetDrawTolerance(qviToleranceType::qvTTPickAndPlace, true);
  State().fixedColorDraw = true;
  Draw(square, false, 1);
  EXPECT_EQ(surface.Calls().back().color, RenderingState().highlightColors[29].Screen);

  // The pick-and-place outline grows by the package tolerance too: with its own tolerance set
  // back to 0 it keeps its outline and its Draw flag, and is still drawn.
  State().fixedColorDraw = false;
  square.SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPackageDimension, 0.05f);
  square.SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTPickAndPlace, 0);
  square.SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTPickAndPlace, 0);
  Draw(square, false, 1);
  size_t placeLines = 0;
  for (const auto& c : surface.Calls())
    placeLines += c.kind == DrawKind::Line && c.color == RenderingState().highlightColors[29].Screen;
  EXPECT_EQ(placeLines, 4u);
}

TEST_F(OutlineDrawTest, DragRecordsThePressThenStartsThenMoves) {
  Outline square;
  square.psReplaceOutlineVertices(SquareCCW());
  psArmOutlineDrag(square, 0);
  bool started = false;
  psDragOutline(square, surface, 0, 0, 0, started);  // (0, 0) is no press point
  psDragOutline(square, surface, 0.1f, 0, 0, started);
  EXPECT_FALSE(started);
  psDragOutline(square, surface, 0.3f, 0, 0, started);
  EXPECT_TRUE(started);
  EXPECT_TRUE(surface.Calls().empty());
  psDragOutline(square, surface, 0.5f, 0, 0, started);
  EXPECT_EQ(Lines(), 8u);
  EXPECT_FLOAT_EQ(square.VertexLoc(qviAxes::qvXAxis, 1), 0.2f);
  psArmOutlineDrag(square, 3);
  psFinishOutlineVertexDrag(square, 5, 5);
  EXPECT_FLOAT_EQ(square.VertexLoc(qviAxes::qvXAxis, 3), 5);
  EXPECT_FALSE(PolyGonDrag().active);
}

}  // namespace
}  // namespace qsb
