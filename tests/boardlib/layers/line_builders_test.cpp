/*
 * Checks how lines, arcs, rectangles, flashes and polygon definitions become line records, whose
 * pen code tells whether a record selects an aperture, moves, draws or holds an arc's centre
 * offset. The builders append at a running index and remember where the last aperture select
 * stands, so consecutive calls can leave out a repeated select or move. The array and both
 * counters are carried from call to call, and a test that starts over resets all three together.
 * The polygon and closed shape tests first fill the module's GenCAM tables, which the builders
 * read by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// A record as (X, Y, Pen, NetID) for compact comparisons.
using Rec = std::tuple<float, float, int32_t, int32_t>;

class LineBuildersTest : public test::LibraryTest {
 protected:
  // The used records 0 .. next - 1.
  std::vector<Rec> Used() const {
    // Stops at next and not at the array's size, because the builders grow the array ahead of need
    // and the spare records would show up as extra entries.
    std::vector<Rec> out;
    for (int32_t i = 0; i < next; ++i) out.emplace_back(lines[i].X, lines[i].Y, lines[i].Pen, lines[i].NetID);
    return out;
  }
  // The pen codes of the used records.
  std::vector<int32_t> Pens() const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < next; ++i) out.push_back(lines[i].Pen);
    return out;
  }
  LineArray lines;
  int32_t next = 0;
  // An index into lines, not an aperture code: the current code is lines[lastAperture].Pen. After
  // selects at records 0 and 3 it holds 3.
  int32_t lastAperture = 0;
};

TEST_F(LineBuildersTest, ConnectedLinesShareOneApertureSelectAndOneMove) {
  // The first call writes select, move and draw. The second starts at (1, 0), where the last draw
  // ended, with the same aperture, so it adds a single draw and the total is four records.
  gsAddLineToLineArray(lines, 0, 0, 1, 0, 8200, 7, next, lastAperture);
  gsAddLineToLineArray(lines, 1, 0, 1, 1, 8200, 7, next, lastAperture);
  EXPECT_EQ(Used(), (std::vector<Rec>{{0, 0, 8200, 0}, {0, 0, 2, 7}, {1, 0, 1, 7}, {1, 1, 1, 7}}));
  EXPECT_EQ(lastAperture, 0);  // the first select was written at index 0
  // Spare room is kept as free records after the used ones.
  EXPECT_GE(UpperBound(lines), next + 3);
  EXPECT_EQ(lines[next].Pen, 0);
}

TEST_F(LineBuildersTest, StartDifferingInTheLastBitWritesASecondMove) {
  gsAddLineToLineArray(lines, 0, 0, 1.0f, 0, 8200, 0, next, lastAperture);
  // The next float above 1 is about 1.0000001. The start is compared with the pen position
  // exactly, without a tolerance, so even this gap gives a new move.
  const float nearly = std::nextafter(1.0f, 2.0f);
  gsAddLineToLineArray(lines, nearly, 0, 2, 0, 8200, 0, next, lastAperture);
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8200, 2, 1, 2, 1}));
}

TEST_F(LineBuildersTest, ApertureSelectOnlyOnChangeAndNeverForZero) {
  gsAddLineToLineArray(lines, 0, 0, 1, 0, 8200, 0, next, lastAperture);
  gsAddLineToLineArray(lines, 5, 5, 6, 5, 8201, 0, next, lastAperture);
  // Aperture 0 means no select is wanted and leaves the current one in force. The following 8201
  // therefore still matches the select at record 3, and both lines add one draw each because they
  // continue from the previous end.
  gsAddLineToLineArray(lines, 6, 5, 7, 5, 0, 0, next, lastAperture);
  gsAddLineToLineArray(lines, 7, 5, 8, 5, 8201, 0, next, lastAperture);
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8200, 2, 1, 8201, 2, 1, 1, 1}));
  EXPECT_EQ(lastAperture, 3);
}

TEST_F(LineBuildersTest, ApertureSelectLeavesTheRecordsPointAndNet) {
  lines.resize(2);
  // The record at next is filled beforehand to show that the select replaces just its pen code:
  // point (4, 5) and net 9 survive, so whatever a reused record held stays in it.
  lines[1] = LineRecord{4.0f, 5.0f, 0, 9, 0};
  next = 1;
  gsAddApertureSelect(lines, next, lastAperture, 8300, 1);
  EXPECT_EQ(Used()[1], Rec(4.0f, 5.0f, 8300, 9));
  EXPECT_EQ(lastAperture, 1);
  EXPECT_EQ(next, 2);
  EXPECT_EQ(UpperBound(lines), 1 + 500);  // grown to next + 500
}

TEST_F(LineBuildersTest, ArcsWriteCentreOffsetAndDirectionCode) {
  struct Case {
    int32_t direction;
    int32_t code;
  };
  // Only direction 1 gives the counter-clockwise code 8003; 0, -1 and 2 all fall to 8002. The
  // offset is centre minus start, here (0, 0) - (1, 0) = (-1, 0), and stands between the move to
  // the start and the draw to the end.
  for (const Case c : {Case{1, 8003}, Case{0, 8002}, Case{-1, 8002}, Case{2, 8002}}) {
    SCOPED_TRACE(c.direction);
    lines.clear();
    next = lastAperture = 0;
    gsAddArcToLineArray(lines, 1, 0, 0, 1, 0, 0, 8192, 4, c.direction, next, lastAperture);
    EXPECT_EQ(Used(), (std::vector<Rec>{{0, 0, 8192, 0}, {1, 0, 2, 4}, {-1, 0, c.code, 4}, {0, 1, 1, 4}}));
  }
  // An arc that starts where the last draw ended continues without a move.
  gsAddArcToLineArray(lines, 0, 1, -1, 0, 0, 0, 8192, 4, 1, next, lastAperture);
  EXPECT_EQ(Used().back(), Rec(-1, 0, 1, 4));
  EXPECT_EQ(Used()[4], Rec(0, -1, 8003, 4));
}

TEST_F(LineBuildersTest, RectangleCornersInOrderAndGenCamExtents) {
  // Half sizes 1 and 0.5 about (5, 5) give the corners. The outline starts at the upper right,
  // runs clockwise and returns to its start, so one move and four draws follow the select.
  gsAddRectangleToLineArray(2, 1, 0, 0, lines, 5, 5, 8192, 3, lastAperture, next);
  EXPECT_EQ(Used(), (std::vector<Rec>{{0, 0, 8192, 0},
                                      {6, 5.5f, 2, 3},
                                      {6, 4.5f, 1, 3},
                                      {4, 4.5f, 1, 3},
                                      {4, 5.5f, 1, 3},
                                      {6, 5.5f, 1, 3}}));
  // The extents come from the corner points alone, with nothing added for the aperture: X runs
  // from 5 - 1 to 5 + 1 and Y from 5 - 0.5 to 5 + 0.5.
  const GenCamTables& gc = State().gencam;
  EXPECT_EQ(gc.extMinX, 4);
  EXPECT_EQ(gc.extMaxX, 6);
  EXPECT_EQ(gc.extMinY, 4.5f);
  EXPECT_EQ(gc.extMaxY, 5.5f);
}

TEST_F(LineBuildersTest, FrozenGenCamExtentsDoNotGrow) {
  State().gencam.extentsFrozen = true;
  gsAddRectangleToLineArray(2, 1, 0, 0, lines, 5, 5, 8192, 3, lastAperture, next);
  // The maximum still has its very low starting value, which any corner of the rectangle would
  // have raised.
  EXPECT_EQ(State().gencam.extMaxX, -1000000.0f);
}

TEST_F(LineBuildersTest, MirroredRectangleStartsAtTheMirroredCorner) {
  // Mirroring negates X about the placement point, so the first corner (1, 0.5) becomes (-1, 0.5).
  gsAddRectangleToLineArray(2, 1, 0, 1, lines, 0, 0, 0, 0, lastAperture, next);
  EXPECT_EQ(Used().front(), Rec(-1, 0.5f, 2, 0));  // no select for aperture 0
}

TEST_F(LineBuildersTest, FlashPointRecordIsCode100) {
  // Each field starts with a value other than the expected one, except the colour, which the call
  // must leave as it was.
  LineRecord r{1, 1, 3, 2, 77};
  gsSetFlashPointRecord(r, 0.5f, 0.25f, 12);
  EXPECT_EQ(r.Pen, 100);
  EXPECT_EQ(r.X, 0.5f);
  EXPECT_EQ(r.Y, 0.25f);
  EXPECT_EQ(r.NetID, 12);
  EXPECT_EQ(r.Color, 77);
}

// Polygon definitions use the module's GenCAM tables.
class PolyDefTest : public LineBuildersTest {
 protected:
  void SetUp() override {
    LineBuildersTest::SetUp();
    GenCamTables& gc = State().gencam;
    // Elements name points by their index here, so point 1 is the second entry.
    gc.points = {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
    // Start (0,0), line to (1,0), counter-clockwise arc to (1,1) about (0.5,1), close.
    gc.polyDefElements = {
        {1, 1, 0, 0, 0, 0.0f},  // 0 start at point 1
        {2, 2, 0, 0, 0, 0.0f},  // 1 line to point 2
        {3, 3, 4, 0, 1, 0.0f},  // 2 CCW arc to point 3 about point 4
        {5, 0, 0, 0, 0, 0.0f},  // 3 close
        {4, 3, 0, 0, 0, 0.0f},  // 4 elliptical arc: nothing
    };
    // The last two numbers are the first and last element, both included: 0 to 3 covers four
    // elements. Equal numbers, as in definition 1, count as empty although element 2 exists.
    gc.polyDefs = {GCPolyDef{0, "", 0, 3}, GCPolyDef{0, "", 2, 2}, GCPolyDef{0, "LD1", 0, 1},
                   GCPolyDef{0, "", 0, 4}};
  }
};

TEST_F(PolyDefTest, ElementsBecomeMoveDrawArcAndClose) {
  // The placement (10, 20) is added to points but not to the arc's offset, which is a difference:
  // (0.5, 1) - (1, 0) = (-0.5, 1). The close element draws back to the start point.
  gsAddVerticesToLineArray(0, lines, nullptr, 0, 0, 10, 20, 8200, 5, lastAperture, next);
  EXPECT_EQ(Used(), (std::vector<Rec>{{0, 0, 8200, 0},
                                      {10, 20, 2, 5},
                                      {11, 20, 1, 5},
                                      {-0.5f, 1, 8003, 5},
                                      {11, 21, 1, 5},
                                      {10, 20, 1, 5}}));
}

TEST_F(PolyDefTest, EmptyDefinitionAddsNothing) {
  gsAddVerticesToLineArray(1, lines, nullptr, 0, 0, 0, 0, 8200, 5, lastAperture, next);
  EXPECT_EQ(next, 0);
  EXPECT_TRUE(lines.empty());
}

TEST_F(PolyDefTest, LineDescriptionPrimitiveGivesThePolygonsAperture) {
  Primitives prims;
  prims.Add(std::make_shared<Primitive>("LD1", 130005, 0));
  // The name LD1 in definition 2 is looked up among the primitives. The passed aperture 8200 is
  // still selected first, then the primitive's 130005, so lastAperture moves on to record 1.
  gsAddVerticesToLineArray(2, lines, &prims, 0, 0, 0, 0, 8200, 0, lastAperture, next);
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8200, 130005, 2, 1}));
  EXPECT_EQ(lastAperture, 1);
}

TEST_F(PolyDefTest, WidthRuleStoresTheElementWidthWithoutANet) {
  State().gencam.polyDefElements[0].Width = 3.0f;
  // With net 0 the NetID field carries the element's width. Record 1 is the move made from element
  // 0, whose width was set to 3.
  gsAddVerticesToLineArray(2, lines, nullptr, 0, 0, 0, 0, 8200, 0, lastAperture, next);
  EXPECT_EQ(std::get<3>(Used()[1]), 3);
}

TEST_F(PolyDefTest, EllipticalArcsWriteNothing) {
  gsAddVerticesToLineArray(3, lines, nullptr, 0, 0, 0, 0, 8200, 0, lastAperture, next);
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8200, 2, 1, 8003, 1, 1}));
}

TEST_F(PolyDefTest, DefinitionOutsideTheTablesAddsNothing) {
  State().gencam.polyDefs.push_back(GCPolyDef{0, "", 2, 400000});
  // Element 2 is an arc, so this walk has no start element and writes no move: offset and draw
  // come from the arc, one more draw from the close, and nothing from the elliptical arc.
  gsAddVerticesToLineArray(4, lines, nullptr, 0, 0, 0, 0, 8200, 0, lastAperture, next);
  // Elements 2 .. 4 exist and are written; the rest of the range is not walked.
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8200, 8003, 1, 1}));
  // Definition 99 is beyond the table, so the call returns without even an aperture select and
  // next stays at 4.
  gsAddVerticesToLineArray(99, lines, nullptr, 0, 0, 0, 0, 8200, 0, lastAperture, next);
  EXPECT_EQ(next, 4);
}

// A closing circular arc ends at the first element's point about its own point; the turned and
// offset polygon keeps the element directions, and its end record stores the width when there
// is no net.
TEST_F(PolyDefTest, ClosingArcAndTurnedPolygon) {
  GenCamTables& gc = State().gencam;
  gc.polyDefElements.push_back({1, 2, 0, 0, 0, 2.0f});  // 5 start at (1,0)
  gc.polyDefElements.push_back({2, 3, 0, 0, 0, 2.0f});  // 6 line to (1,1)
  gc.polyDefElements.push_back({6, 4, 0, 0, 1, 2.0f});  // 7 closing CCW arc about (0.5,1)
  gc.polyDefs.push_back(GCPolyDef{0, "", 5, 7});
  struct Case {
    float rotation;
    int32_t mirror;
    std::vector<Rec> records;
  };
  // For 90 degrees, (1, 0) turns to (0, 1) and (1, 1) to (-1, 1), then 10 is added to X. The
  // offset (-0.5, 0) turns to (0, -0.5) without the shift. Its NetID stays 0, while the move and
  // draws carry width 2.
  const Case cases[] = {
      {0, 0, {{0, 0, 8200, 0}, {11, 0, 2, 2}, {11, 1, 1, 2}, {-0.5f, 0, 8003, 0}, {11, 0, 1, 2}}},
      {90, 0, {{0, 0, 8200, 0}, {10, 1, 2, 2}, {9, 1, 1, 2}, {0, -0.5f, 8003, 0}, {10, 1, 1, 2}}},
      {0, 1, {{0, 0, 8200, 0}, {9, 0, 2, 2}, {9, 1, 1, 2}, {0.5f, 0, 8003, 0}, {9, 0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << " " << c.mirror);
    lines.clear();
    next = lastAperture = 0;
    gsAddVerticesToLineArray(4, lines, nullptr, c.rotation, c.mirror, 10, 0, 8200, 0, lastAperture, next);
    const std::vector<Rec> used = Used();
    ASSERT_EQ(used.size(), c.records.size());
    for (size_t i = 0; i < used.size(); ++i) {
      // Turning by an angle rounds the coordinates, so they are compared with a tolerance; pen
      // codes and nets must match exactly.
      EXPECT_NEAR(std::get<0>(used[i]), std::get<0>(c.records[i]), 1e-5) << i;
      EXPECT_NEAR(std::get<1>(used[i]), std::get<1>(c.records[i]), 1e-5) << i;
      EXPECT_EQ(std::get<2>(used[i]), std::get<2>(c.records[i])) << i;
      EXPECT_EQ(std::get<3>(used[i]), std::get<3>(c.records[i])) << i;
    }
  }
}

TEST_F(PolyDefTest, ShapeElementsBecomeArcsAndLinesWithMirrorTurningArcs) {
  GenCamTables& gc = State().gencam;
  gc.shapeArcs = {GCShapeArc{2, 3, 4, 1}};
  gc.shapeLines = {GCShapeLine{1, 2}};
  // Kind 0 takes a shape line and kind 1 a shape arc, while 7 and 9 write nothing. The arc starts
  // at (1, 0), where the line ended, so no second move appears.
  std::vector<GCShapeElement> elements = {{0, 0}, {7, 0}, {1, 0}, {9, 0}};
  gsAddShapeElementsToLineArray(elements, lines, 0, 0, 0, 0, 6, next, lastAperture);
  EXPECT_EQ(Pens(), (std::vector<int32_t>{8192, 2, 1, 8003, 1}));
  lines.clear();
  next = lastAperture = 0;
  gsAddShapeElementsToLineArray(elements, lines, 0, 0, 0, 1, 6, next, lastAperture);
  // Mirrored: the arc runs from (-1,0) about (-0.5,1) and turns clockwise.
  EXPECT_EQ(Used()[3], Rec(0.5f, 1, 8002, 6));
}

TEST_F(PolyDefTest, ClosedShapes) {
  GenCamTables& gc = State().gencam;
  gc.simplePrimitives = {GCSimplePrimitive{11, 0.2f, 0.1f}};
  Primitives prims;
  prims.Add(std::make_shared<Primitive>("R1", 8195, 0));

  ClosedShapeDesc circle;
  circle.Kind = qviClosedShapeType::qvCSCircle;
  circle.PlacePoint = 3;
  // The circle is written as a flash, not an outline. Its place point 3 is (1, 1), and the
  // placement (1, 1) moves it to (2, 2).
  gsAddClosedShapeToLineArray(circle, &prims, lines, 0, 0, 1, 1, 8200, 9, lastAperture, next, 0);
  EXPECT_EQ(Used(), (std::vector<Rec>{{0, 0, 8200, 0}, {2, 2, 100, 9}}));

  ClosedShapeDesc rect;
  rect.Kind = qviClosedShapeType::qvCSRectCenter;
  rect.Size1 = 2;
  rect.Size2 = 1;
  // The last argument is one more aperture, selected before 8200. The rectangle's records begin at
  // index 2, after the circle's select and flash.
  gsAddClosedShapeToLineArray(rect, &prims, lines, 0, 0, 5, 5, 8200, 9, lastAperture, next, 130001);
  const std::vector<Rec> used = Used();
  EXPECT_EQ((std::vector<Rec>(used.begin() + 2, used.begin() + 5)),
            (std::vector<Rec>{{0, 0, 130001, 0}, {0, 0, 8200, 0}, {6, 5.5f, 2, 9}}));

  ClosedShapeDesc ref;
  ref.Kind = qviClosedShapeType::qvCSRectCenterRef;
  ref.RefName = "R1";
  const int32_t before = next;
  // Aperture 8200 is still current, so no select is written and the five records are the outline
  // alone. The sizes 0.2 and 0.1 give the first corner (0.1, 0.05).
  gsAddClosedShapeToLineArray(ref, &prims, lines, 0, 0, 0, 0, 8200, 9, lastAperture, next, 0);
  EXPECT_EQ(next - before, 5);
  EXPECT_FLOAT_EQ(lines[before].X, 0.1f);
  EXPECT_FLOAT_EQ(lines[before].Y, 0.05f);

  ClosedShapeDesc missing;
  missing.Kind = qviClosedShapeType::qvCSRectCenterRef;
  missing.RefName = "NOPE";
  const int32_t atMissing = next;
  // A name that is not among the primitives adds no record and counts one compile error instead of
  // throwing.
  gsAddClosedShapeToLineArray(missing, &prims, lines, 0, 0, 0, 0, 8200, 9, lastAperture, next, 0);
  EXPECT_EQ(next, atMissing);
  EXPECT_EQ(LoadErrorCount(qviFileErrorClass::qvFECCompile), 1);

  ClosedShapeDesc oval;
  oval.Kind = qviClosedShapeType::qvCSOval;
  gsAddClosedShapeToLineArray(oval, &prims, lines, 0, 0, 0, 0, 8201, 9, lastAperture, next, 0);
  EXPECT_EQ(lines[next - 1].Pen, 8201);  // only the aperture select
}

}  // namespace
}  // namespace qsb
