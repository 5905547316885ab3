// Polygon and polyline builders: their polygons' definitions and their primitive references
// placed on a layer, and referenced polygons placed by their primitive.
#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
}  // namespace qsb::test
