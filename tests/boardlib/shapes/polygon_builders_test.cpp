// Polygon and polyline builders: their polygons' definitions and their primitive references
// placed on a layer, and referenced polygons placed by their primitive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

class PolygonBuildersTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
    layer.psSetLayerCircuitBoard(&board);
  }
  // (pen, x, y, net) of the layer's draw and move records.
  struct Rec {
    int32_t pen;
    float x, y;
    int32_t net;
  };
  std::vector<Rec> Records() {
    std::vector<Rec> out;
    for (const auto& r : layer.Lines())
      if (r.Pen == 1 || r.Pen == 2) out.push_back({r.Pen, r.X, r.Y, r.NetID});
    return out;
  }
  std::vector<int32_t> Apertures() {
    std::vector<int32_t> out;
    for (const auto& r : layer.Lines())
      if (r.Pen >= 8192) out.push_back(r.Pen);
    return out;
  }
  // A polygon primitive "TRI": a triangle from (1, 0).
  void DefineTriangle() {
    auto tri = primitives.PolyGonDef("TRI");
    tri->StartAt("(1, 0)");
    tri->LineTo("(2, 0)");
    tri->LineTo("(2, 1)");
    tri->EndLine();
  }

  Primitives primitives;
  CircuitBoard board;
  Layer layer;
};

TEST_F(PolygonBuildersTest, BuilderPolygonsAreTheirDefinitionsInOrder) {
  GCPolyGonBuilder builder;
  auto first = builder.PolyGon("", "", "");
  first->StartAt("(0, 0)");
  first->LineTo("(1, 0)");
  first->LineTo("(1, 1)");
  first->LineTo("(0, 1)");
  first->EndLine();
  auto second = builder.PolyGon("", "", "");
  second->StartAt("(5, 5)");
  second->LineTo("(6, 5)");
  EXPECT_EQ(second->pfGetPolyDefIndex(), first->pfGetPolyDefIndex() + 1);
  const auto& def = State().gencam.polyDefs[static_cast<size_t>(first->pfGetPolyDefIndex())];
  EXPECT_EQ(def.LastElement - def.FirstElement + 1, 5);  // the closing line is an element

  builder.PolyGonRef("", "", "", "", "");  // no reference: only the polygons made are placed
  builder.psPlacePolyGons(&board, layer, &primitives, 4);
  const auto recs = Records();
  ASSERT_EQ(recs.size(), 7u);  // five of the first, two of the second
  EXPECT_EQ(recs[0].pen, 2);
  EXPECT_EQ(recs[4].x, 0.0f);  // back to the start
  EXPECT_EQ(recs[5].x, 5.0f);
  for (const auto& r : recs) EXPECT_EQ(r.net, 4);
}

TEST_F(PolygonBuildersTest, APolygonWithoutLineDescriptionUsesTheDefaultLineAndItsOwnNet) {
  GCPolyGonBuilder builder;
  auto polygon = builder.PolyGon("", "", "");
  polygon->StartAt("(0, 0)");
  polygon->LineTo("(1, 0)");
  polygon->SetNetID(7);
  polygon->psPlaceOnLayer(&board, layer, &primitives, 0, 0, 0, 0, 0, 0);
  ASSERT_FALSE(Apertures().empty());
  EXPECT_EQ(Apertures()[0], 8192);
  for (const auto& r : Records()) EXPECT_EQ(r.net, 7);
}

TEST_F(PolygonBuildersTest, BuildersPlaceTheirPrimitiveReferenceAfterTheirPolygons) {
  DefineTriangle();
  primitives.LineDesc("LD", "0.01");
  GCPolyGonBuilder planes;
  planes.PolyGonRef("TRI", "LD", "", "", "(10, 0)");
  planes.psPlacePolyGons(&board, layer, &primitives, 3);
  auto recs = Records();
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_FLOAT_EQ(recs[0].x, 11.0f);
  EXPECT_NE(Apertures()[0], 8192);  // the line description's own code

  layer.Clear();
  GCPolyLineBuilder paths;
  paths.PolyLineRef("TRI", "", "", "(0, 10, 90)");
  paths.psPlacePolyLines(&board, layer, &primitives, 3, 0, 0, 0, 0);
  recs = Records();
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_FLOAT_EQ(recs[0].x, 0.0f);  // (1, 0) turned a quarter
  EXPECT_FLOAT_EQ(recs[0].y, 11.0f);
}

TEST_F(PolygonBuildersTest, ReferencedPolygonsArePlacedOnlyThroughPolygonPrimitives) {
  DefineTriangle();
  primitives.CircleDef("DOT", "0.1");
  GCPolyGon byRef;
  byRef.psSetRefKind(1);
  byRef.psSetGenCAMRef("TRI|||");
  byRef.psPlaceOnLayer(&board, layer, &primitives, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Records().size(), 4u);
  EXPECT_GT(byRef.pfGetPolyDefIndex(), 0);

  layer.Clear();
  GCPolyGon notAPolygon;
  notAPolygon.psSetRefKind(1);
  notAPolygon.psSetGenCAMRef("DOT|||");
  notAPolygon.psPlaceOnLayer(&board, layer, &primitives, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(Records().empty());
}

TEST_F(PolygonBuildersTest, ADefinitionReferenceWithANameTakesTheNumberAfterIt) {
  // The statement reader gives a definition as its name and then its number.
  GCPolyGon def;
  def.psSetRefKind(0);
  def.psSetGenCAMRef("OUTLINE|12");
  EXPECT_EQ(def.Key(), "OUTLINE");
  EXPECT_EQ(def.pfGetPolyDefIndex(), 12);
  GCPolyGon bad;
  bad.psSetRefKind(0);
  EXPECT_THROW(bad.psSetGenCAMRef("OUTLINE|x"), platform::Error);
}

// The elements of a polygon's definition as kind and point, e.g. "1(0,0)" for a start.
std::vector<std::string> DefinitionOf(const GCPolyGon& polygon) {
  std::vector<std::string> out;
  const auto& tables = State().gencam;
  const auto& def = tables.polyDefs[static_cast<size_t>(polygon.PolyDefIndex())];
  for (int32_t e = def.FirstElement; e > 0 && e <= def.LastElement; ++e) {
    const auto& el = tables.polyDefElements[static_cast<size_t>(e)];
    const GCPoint p = tables.Point(el.Point);
    out.push_back(std::to_string(el.Kind) + "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")" +
                  (el.Direction == 1 ? "" : "cw"));
  }
  return out;
}

// Line steps of a route: a first segment, one that goes on from the pen, one through the origin
// (the point table's slot 0) and one that starts apart.
struct LineStep {
  bool starts;
  float sx, sy, ex, ey;
};
const std::vector<LineStep> kRouteSteps = {
    {true, 1, 1, 2, 1}, {false, 2, 1, 2, 2}, {true, 0, 0, 3, 0}, {false, 3, 0, 0, 0}, {true, 5, 5, 6, 5}};

TEST_F(PolygonBuildersTest, RoutePolyLinesHoldTheirDefinitionAlone) {
  GCPolyLineBuilder plain, route;
  // Each polyline is drawn whole before the next, as a reader draws them. An arc goes to the
  // definition too, and no more to a vertex list.
  auto drawn = plain.PolyLine("", "");
  for (const LineStep& s : kRouteSteps) {
    if (s.starts) drawn->StartAt(s.sx, s.sy);
    drawn->LineTo(s.ex, s.ey);
  }
  drawn->CircArcTo(7, 5, 6.5f, 5, "CLKW");
  auto lean = route.RoutePolyLine("TR1");
  for (const LineStep& s : kRouteSteps) lean->psAppendLine(s.starts, s.sx, s.sy, s.ex, s.ey);
  lean->CircArcTo(7, 5, 6.5f, 5, "CLKW");

  EXPECT_TRUE(lean->DefinitionOnly());
  EXPECT_FALSE(drawn->DefinitionOnly());
  EXPECT_EQ(lean->LineDescRef(), "TR1");
  EXPECT_EQ(DefinitionOf(*lean), DefinitionOf(*drawn));
  EXPECT_EQ(DefinitionOf(*lean).size(), 9u);
  EXPECT_EQ(lean->VertexCount(), 0);
  EXPECT_GT(drawn->VertexCount(), 0);

  // Placed, both give the same records.
  plain.psPlacePolyLines(&board, layer, &primitives, 2, 0, 0, 0, 0);
  const auto fromDrawn = Records();
  layer.Clear();
  route.psPlacePolyLines(&board, layer, &primitives, 2, 0, 0, 0, 0);
  const auto fromLean = Records();
  ASSERT_EQ(fromLean.size(), fromDrawn.size());
  ASSERT_FALSE(fromLean.empty());
  for (size_t i = 0; i < fromLean.size(); ++i) {
    EXPECT_EQ(fromLean[i].pen, fromDrawn[i].pen) << i;
    EXPECT_EQ(fromLean[i].x, fromDrawn[i].x) << i;
    EXPECT_EQ(fromLean[i].y, fromDrawn[i].y) << i;
  }
}

TEST_F(PolygonBuildersTest, AnAppendedLineOfAPolygonKeepsItsVertices) {
  GCPolyGon drawn, appended;
  for (const LineStep& s : kRouteSteps) {
    if (s.starts) drawn.StartAt(s.sx, s.sy);
    drawn.LineTo(s.ex, s.ey);
  }
  for (const LineStep& s : kRouteSteps) appended.psAppendLine(s.starts, s.sx, s.sy, s.ex, s.ey);
  EXPECT_EQ(DefinitionOf(appended), DefinitionOf(drawn));
  ASSERT_EQ(appended.VertexCount(), drawn.VertexCount());
  for (int32_t i = 1; i <= drawn.VertexCount(); ++i) {
    EXPECT_EQ(appended.VertexType(i), drawn.VertexType(i)) << i;
    EXPECT_EQ(appended.VertexLoc(qviAxes::qvXAxis, i), drawn.VertexLoc(qviAxes::qvXAxis, i)) << i;
    EXPECT_EQ(appended.VertexLoc(qviAxes::qvYAxis, i), drawn.VertexLoc(qviAxes::qvYAxis, i)) << i;
  }
}

}  // namespace
}  // namespace qsb::test
