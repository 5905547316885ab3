// The GenCAM shape builder: its primitive entries and their records, shapes from numbers, its
// collections, its extents and its placement on a layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "boardlib/shapes/shape_builder_extents.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

class ShapeBuilderTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    layer.psSetLayerCircuitBoard(&board);
  }
  GenCamTables& ws() { return State().gencam; }
  const GCShapeElement& Last(const GCShapeBuilder& b) { return b.pfElements().back(); }
  // The draw and move records of the layer as (pen, x, y, net).
  struct Rec {
    int32_t pen;
    float x, y;
    int32_t net;
  };
  std::vector<Rec> Strokes() {
    std::vector<Rec> out;
    for (const auto& r : layer.Lines())
      if (r.Pen == 1 || r.Pen == 2) out.push_back({r.Pen, r.X, r.Y, r.NetID});
    return out;
  }
  bool HasPen(int32_t pen) {
    for (const auto& r : layer.Lines())
      if (r.Pen == pen) return true;
    return false;
  }

  GCShapeBuilder builder;
  CircuitBoard board;
  Layer layer;
};

TEST_F(ShapeBuilderTest, PublicMembersFillTheirRecords) {
  builder.LineShape("(0, 0)", "(1, 2)", "LD|CR", "IGNORED");
  ASSERT_EQ(Last(builder).Kind, 7);
  const GCShapeLine& line = ws().shapeLines[static_cast<size_t>(Last(builder).Index)];
  EXPECT_EQ(line.LineDescRef, "LD");
  EXPECT_EQ(line.ColorRef, "CR");
  EXPECT_FLOAT_EQ(ws().Point(line.End).Y, 2.0f);
  builder.LineShape("(0, 0)", "(1, 2)", "LD", "CR");
  EXPECT_EQ(ws().shapeLines[static_cast<size_t>(Last(builder).Index)].ColorRef, "");
  // The colour is the second part of the line description only.
  builder.LineShape("(0, 0)", "(1, 2)", "LD|CR|X");
  EXPECT_EQ(ws().shapeLines[static_cast<size_t>(Last(builder).Index)].LineDescRef, "LD");
  EXPECT_EQ(ws().shapeLines[static_cast<size_t>(Last(builder).Index)].ColorRef, "CR");

  // The arc's direction: absent 1, "CLKW" 0, "CCLKW" and an empty one followed by a line
  // description -1 (both counter-clockwise).
  struct {
    const char* direction;
    const char* line;
    int32_t stored;
  } arcs[] = {{"", "", 1}, {"CLKW", "", 0}, {"CCLKW", "", -1}, {"", "LD", -1}};
  for (const auto& c : arcs) {
    builder.CircArc("(1, 0)", "(0, 1)", "(0, 0)", c.direction, c.line);
    EXPECT_EQ(ws().shapeArcs[static_cast<size_t>(Last(builder).Index)].Direction, c.stored) << c.direction;
  }

  builder.RectCorner("(0, 0)", "(2, 1)", "", "", "", "");
  ASSERT_EQ(Last(builder).Kind, 8);
  const GCShapeRectCorner& rect = ws().shapeRectCorners[static_cast<size_t>(Last(builder).Index)];
  EXPECT_EQ(rect.LineDescRef + rect.PaintDescRef + rect.ColorRef, "");
  EXPECT_EQ(rect.Location, 0);
  EXPECT_EQ(rect.Rotation, 0.0f);
  EXPECT_EQ(rect.Mirror, 0);
  EXPECT_FLOAT_EQ(ws().Point(rect.Corner2).X, 2.0f);

  builder.DShape("CHAMFER", "0.2", "0.1", "", "LD", "PD", "CR", "(3, 4, 90,MIRRORX)");
  const GCShapeDShape& d = ws().shapeDShapes[static_cast<size_t>(Last(builder).Index)];
  EXPECT_EQ(d.EndShape, 1);
  EXPECT_FLOAT_EQ(d.Width, 0.2f);
  EXPECT_EQ(d.Corner, 0.0f);
  EXPECT_FLOAT_EQ(ws().Point(d.Location).X, 3.0f);
  EXPECT_EQ(d.Rotation, 90.0f);
  EXPECT_EQ(d.Mirror, 2);

  builder.DShapeRef("DS1", "LD", "", "", "(1, 1)");
  ASSERT_EQ(Last(builder).Kind, 5);
  EXPECT_EQ(ws().shapeDShapeRefs[static_cast<size_t>(Last(builder).Index)].Name, "DS1");
  builder.Donut("OCTAGON", "0.3", "0.1", "", "", "", "");
  EXPECT_EQ(ws().shapeDonuts[static_cast<size_t>(Last(builder).Index)].Shape, 3);
  EXPECT_EQ(builder.pfElements().size(), 12u);  // slot 0 and eleven entries
}

// Placed on a layer, an arc keeps the turn its file gave, and a mirror turns it round.
TEST_F(ShapeBuilderTest, ArcsPlacedOnALayerTurnAsGiven) {
  struct {
    const char* direction;
    int32_t mirror;
    int32_t pen;
  } cases[] = {{"CCLKW", 0, pen::kArcCCW}, {"CLKW", 0, pen::kArcCW}, {"", 0, pen::kArcCCW},
               {"CCLKW", 1, pen::kArcCW}, {"CLKW", 1, pen::kArcCCW}};
  for (const auto& c : cases) {
    gsInitGCWorkspace();
    GCShapeBuilder arc;
    if (*c.direction)
      arc.CircArc("(1, 0)", "(0, 1)", "(0, 0)", c.direction);
    else
      arc.CircArc("(1, 0)", "(0, 1)", "(0, 0)");
    Layer placed;
    placed.psSetLayerCircuitBoard(&board);
    arc.psAddBuiltShapesToLayer(&board, placed, nullptr, 0, 0, 0, 0, c.mirror, 0);
    int32_t found = 0;
    for (const auto& r : placed.Lines())
      if (r.Pen == pen::kArcCCW || r.Pen == pen::kArcCW) found = r.Pen;
    EXPECT_EQ(found, c.pen) << c.direction << " mirror " << c.mirror;
  }
}

TEST_F(ShapeBuilderTest, StatementEntriesStayWhenTheirRecordsAreShort) {
  // Six items: the donut's location, rotation and mirror stay 0.
  const int32_t p = gfStoreGCPoint(1, 1);
  EXPECT_TRUE(builder.pfAddGCPrimitive({"DONUT", "ROUND|0.5|0.2|LD|PD|CR", 'D'}, 2));
  const GCShapeDonut& donut = ws().shapeDonuts[static_cast<size_t>(Last(builder).Index)];
  EXPECT_FLOAT_EQ(donut.OuterDiameter, 0.5f);
  EXPECT_EQ(donut.ColorRef, "CR");
  EXPECT_EQ(donut.Location, 0);
  // A point number outside the point table ends the filling: nothing of another point is read.
  EXPECT_TRUE(builder.pfAddGCPrimitive({"LINE", std::to_string(p) + "|999|LD", 'L'}, 7));
  const GCShapeLine& line = ws().shapeLines[static_cast<size_t>(Last(builder).Index)];
  EXPECT_EQ(line.Start, p);
  EXPECT_EQ(line.End, 0);
  EXPECT_EQ(line.LineDescRef, "");
  // An arc whose point does not read keeps the rest zero, its direction too.
  EXPECT_TRUE(builder.pfAddGCPrimitive({"CIRCARC", "x|" + std::to_string(p) + "|" + std::to_string(p), 'C'}, 1));
  EXPECT_EQ(ws().shapeArcs[static_cast<size_t>(Last(builder).Index)].Direction, 0);
  EXPECT_TRUE(builder.pfAddGCPrimitive({"RECTCORNERREF", "RC|LD||", 'R'}, 9));  // location optional
  EXPECT_FALSE(builder.pfAddGCPrimitive({"TEXT", "x", 'T'}, 10));
  EXPECT_EQ(builder.pfElements().size(), 5u);
}

TEST_F(ShapeBuilderTest, ShapeRecordsGivenByNumbers) {
  struct {
    int32_t code;
    const char* keyword;
    const char* numbers;
    bool added;
  } cases[] = {
      {'A', "ARC", "1|0|0|1|0|0", true},   {'L', "ARC", "1|0|0|1|0|0", false},
      {'L', "LINE", "0|0|1", false},       {'L', "LINE", "0|0|1|1", true},
      {'R', "RECTANGLE", "1|1|2|3", true}, {'C', "CIRCLE", "1|1|0.5", true},
      {'T', "TEXT", "1|1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(builder.pfAddShapeTextRecord(c.keyword, c.numbers, c.code), c.added);
  ASSERT_EQ(builder.pfElements().size(), 4u);
  EXPECT_EQ(builder.pfElements()[1].Kind, 1);
  EXPECT_EQ(ws().shapeArcs[static_cast<size_t>(builder.pfElements()[1].Index)].Direction, 1);
  const GCShapeRectCorner& rect = ws().shapeRectCorners[static_cast<size_t>(builder.pfElements()[3].Index)];
  EXPECT_FLOAT_EQ(ws().Point(rect.Corner2).X, 3.0f);  // (x + width, y + height)
  EXPECT_FLOAT_EQ(ws().Point(rect.Corner2).Y, 4.0f);
  ASSERT_EQ(builder.pfBuilderClosedShapes().Count(), 1);
  EXPECT_EQ(builder.pfBuilderClosedShapes().Item(1)->pfDescriptor().Kind, qviClosedShapeType::qvCSCircle);
}

TEST_F(ShapeBuilderTest, WidthAndHeightCountShapesNotEntries) {
  builder.LineShape("(0, 0)", "(5, 5)");
  EXPECT_EQ(builder.pfBuiltShapeWidth(nullptr), 0.0f);
  GCShapeBuilder shapes;
  shapes.psAddCircleShapeXY(0, 0, 2);
  shapes.psAddRectCenterShapeXY(0, 0, 4, 1);
  EXPECT_FLOAT_EQ(shapes.pfBuiltShapeWidth(nullptr), 4.0f);  // definitions about their own origins
  EXPECT_FLOAT_EQ(shapes.pfBuiltShapeHeight(nullptr), 2.0f);
}

TEST_F(ShapeBuilderTest, ExtentsCountEverythingHeld) {
  auto lines = builder.PolyLineBuilder();
  auto polyline = lines->PolyLine("", "");
  polyline->StartAt("(-3, 0)");
  polyline->LineTo("(-2, 1)");
  builder.psAddCircleShapeXY(10, 0, 2);
  float minX = 1e6f, minY = 1e6f, maxX = -1e6f, maxY = -1e6f;
  gfGetShapeBuilderExtents(builder, nullptr, minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, -3.0f);
  EXPECT_FLOAT_EQ(maxX, 11.0f);  // the circle about its place point
  EXPECT_FLOAT_EQ(minY, -1.0f);
  EXPECT_FLOAT_EQ(maxY, 1.0f);
}

TEST_F(ShapeBuilderTest, PlacesEverythingOnALayer) {
  const LineArray before = layer.Lines();
  builder.psAddBuiltShapesToLayer(&board, layer, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), layer.Lines().begin(), layer.Lines().end(),
                         [](const LineRecord& a, const LineRecord& b) { return a.Pen == b.Pen; }));

  builder.LineShape("(0, 0)", "(1, 0)");
  auto inner = std::make_shared<GCPolyGon>();
  inner->StartAt("(5, 5)");
  inner->LineTo("(6, 5)");
  builder.pfBuilderPolyGons().Add(inner);
  auto planes = builder.PolyGonBuilder();
  auto plane = planes->PolyGon("", "", "");
  plane->StartAt("(20, 0)");
  plane->LineTo("(21, 0)");
  plane->LineTo("(21, 1)");
  plane->EndLine();
  builder.psAddBuiltShapesToLayer(&board, layer, nullptr, 0, 100, 0, 0, 0, 9);
  const auto strokes = Strokes();
  ASSERT_FALSE(strokes.empty());
  std::vector<float> xs;
  for (const auto& s : strokes) {
    xs.push_back(s.x);
    EXPECT_EQ(s.net, 9);
  }
  // The line and the polygon at the offset; the builder's plane where its definition lies.
  EXPECT_NE(std::find(xs.begin(), xs.end(), 101.0f), xs.end());
  EXPECT_NE(std::find(xs.begin(), xs.end(), 106.0f), xs.end());
  EXPECT_NE(std::find(xs.begin(), xs.end(), 21.0f), xs.end());
}

TEST_F(ShapeBuilderTest, EntriesOfAResetWorkspacePlaceNothing) {
  builder.LineShape("(0, 0)", "(1, 0)");
  gsInitGCWorkspace();  // the next read: the records the entry named are gone
  ws().shapeLines.push_back(GCShapeLine{gfStoreGCPoint(7, 7), gfStoreGCPoint(8, 8)});
  builder.psAddBuiltShapesToLayer(&board, layer, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(Strokes().empty());
  EXPECT_EQ(builder.pfElements().size(), 1u);
}

}  // namespace
}  // namespace qsb::test
