// Package shape tables: board shapes and GenCAM polygons copied once, artworks compiled once.
#include <gtest/gtest.h>

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PackageShapesTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // A workspace polygon of the element kinds given, at the points given.
  static int32_t Polygon(const std::vector<std::pair<int32_t, GCPoint>>& elements) {
    GenCamTables& ws = State().gencam;
    GCPolyDef def;
    def.FirstElement = static_cast<int32_t>(ws.polyDefElements.size());
    for (const auto& [kind, p] : elements) {
      GCPolyDefElement el;
      el.Kind = kind;
      el.Point = gfStoreGCPoint(p.X, p.Y);
      ws.polyDefElements.push_back(el);
    }
    def.LastElement = static_cast<int32_t>(ws.polyDefElements.size()) - 1;
    ws.polyDefs.push_back(def);
    return static_cast<int32_t>(ws.polyDefs.size()) - 1;
  }
  GCPackage package;
};

TEST_F(PackageShapesTest, BoardShapesAreCopiedOnce) {
  ShapeTables board;
  board.Primitives1.push_back(Primitive1Entry{1, 0.05f, 0.05f, 0, "C50"});
  board.Primitives3.push_back(Primitive3Entry{});
  board.ComplexPrimitives.push_back(ComplexPrimitiveEntry{});
  board.ComplexPrimitives[1].Parts.push_back(ComplexPart{0.1f, 0, 0, false, 8193, ""});
  board.ComplexPrimitives[1].Parts.push_back(ComplexPart{0, 0, 0, false, 200001, ""});  // names itself
  EXPECT_EQ(package.pfImportBoardShape(8193, 0.5f, board), 8193);
  EXPECT_EQ(package.pfImportBoardShape(8193, 0.5f, board), 8193);
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 2u);
  EXPECT_FLOAT_EQ(package.pfShapeTables().Primitives1[1].D3, 0.5f);
  EXPECT_EQ(package.pfImportBoardShape(95000, 0, board), 0);
  EXPECT_EQ(package.pfImportBoardShape(8199, 0, board), 0);  // beyond the board's table
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 2u);
  EXPECT_EQ(package.pfImportBoardShape(200001, 0, board), 200001);
  const auto& parts = package.pfShapeTables().ComplexPrimitives[1].Parts;
  EXPECT_EQ(parts[1].ShapeCode, 8193);
  EXPECT_EQ(parts[2].ShapeCode, 0);  // the copy in the making answers 0 from the cache
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 2u);
  // Entry 0 is a shape like any other: code 8192 copies it.
  board.Primitives1[0] = Primitive1Entry{5, 0.01f, 0.01f, 0, "R10"};
  EXPECT_EQ(package.pfImportBoardShape(8192, 0, board), 8194);
  EXPECT_FLOAT_EQ(package.pfShapeTables().Primitives1[2].D1, 0.01f);
}

TEST_F(PackageShapesTest, PolygonsBecomePolyDefsOnce) {
  const int32_t single = Polygon({{1, {1, 1}}});
  EXPECT_EQ(package.pfAddPolygonShape(single, 0, 0, 0, 0), 0);
  EXPECT_EQ(package.pfAddPolygonShape(single, 0, 0, 0, 0), 0);
  EXPECT_EQ(package.pfShapeCacheCount(), 1);
  const int32_t square = Polygon({{1, {0, 0}}, {2, {1, 0}}, {2, {1, 1}}, {5, {0, 0}}});
  const int32_t code = package.pfAddPolygonShape(square, 0, 0, 2, 3);
  EXPECT_EQ(code, 150001);
  EXPECT_EQ(package.pfAddPolygonShape(square, 0, 0, 2, 3), code);
  ASSERT_EQ(package.pfShapeTables().PolyDefs.size(), 2u);
  const PolyDefEntry& entry = package.pfShapeTables().PolyDefs[1];
  ASSERT_EQ(entry.Elements.size(), 4u);
  EXPECT_FLOAT_EQ(entry.Elements[3].EndX, 2.0f);
  EXPECT_FLOAT_EQ(entry.Elements[3].EndY, 3.0f);
  EXPECT_FLOAT_EQ(entry.Width, 1.0f);
  // An elliptic arc is left out; its room stays empty at the end.
  const int32_t elliptic = Polygon({{1, {0, 0}}, {2, {1, 0}}, {4, {1, 1}}, {2, {0, 1}}, {5, {0, 0}}});
  const int32_t withRoom = package.pfAddPolygonShape(elliptic, 0, 0, 0, 0);
  const PolyDefEntry& kept = package.pfShapeTables().PolyDefs[static_cast<size_t>(withRoom - 150000)];
  ASSERT_EQ(kept.Elements.size(), 5u);
  EXPECT_EQ(kept.Elements[3].VertexType, qviPolyGonElementType::qvPGDENDLINE);
  EXPECT_EQ(kept.Elements[4].VertexType, qviPolyGonElementType{});
  EXPECT_FLOAT_EQ(kept.Width, 1.0f);
  // A turned pad polygon is turned once: a quarter turn puts (1, 0) at (0, 1).
  GCPackage turned;
  turned.pfAddPolygonShape(square, 90, 0, 0, 0);
  EXPECT_NEAR(turned.pfShapeTables().PolyDefs[1].Elements[1].EndX, 0.0f, 1e-5);
  EXPECT_NEAR(turned.pfShapeTables().PolyDefs[1].Elements[1].EndY, 1.0f, 1e-5);
}

TEST_F(PackageShapesTest, PolygonsOfABuilderGoToThePinOrTheBody) {
  Product product;
  product.pfShapeTables().Primitives1.push_back(Primitive1Entry{5, 0.05f, 0.05f, 0});
  package.psAppendPin(GCPackagePin{"1", 0, 0, "", 0, 0});
  const int32_t square = Polygon({{1, {0, 0}}, {2, {1, 0}}, {2, {1, 1}}, {5, {0, 0}}});
  // The pin's pad and the body take the same points, each turned once.
  package.psAddShapeFromPolygon(square, &product, nullptr, 8192, 0, 0, 90, 0, 0, true, 1);
  const int32_t code = package.pfPins()[1].TopCode;
  ASSERT_EQ(code, 150001);
  EXPECT_NEAR(package.pfShapeTables().PolyDefs[1].Elements[1].EndY, 1.0f, 1e-5);
  package.psAddShapeFromPolygon(square, &product, nullptr, 8192, 0, 0, 90, 0, 1, false, 0);  // open: no body
  EXPECT_EQ(package.BodyOutline()->VertexCount(), 0);
  package.psAddShapeFromPolygon(square, &product, nullptr, 8192, 0, 0, 90, 0, 1, true, 0);
  EXPECT_GT(package.BodyOutline()->FindVertex(0, 1), 0);
  // A number below 1 hands a product shape code; a pin beyond the package's is left alone.
  package.psAddShapeFromPolygon(-8193, &product, nullptr, 8192, 0, 0, 0, 0, 0, true, 1);
  EXPECT_EQ(package.pfPins()[1].TopCode, 8193);
  // A polygon without a definition (number 0) leaves the pin's pad as it was.
  package.psAddShapeFromPolygon(0, &product, nullptr, 8192, 0, 0, 0, 0, 0, true, 1);
  EXPECT_EQ(package.pfPins()[1].TopCode, 8193);
  package.psAddShapeFromPolygon(square, &product, nullptr, 8192, 0, 0, 0, 0, 0, true, 2);
  EXPECT_EQ(package.PinCount(), 1);
}

TEST_F(PackageShapesTest, CompileReportsMissingShadowsAndRunsOnce) {
  ArtWorks artWorks;
  artWorks.ArtWorkDef("PAD")->ShapeBuilder();
  package.psAnnouncePin();
  package.psAddPinRecord({"1", "", "", "PAD", "0", "0"});
  package.psAnnouncePin();
  package.psAddPinRecord({"2", "", "", "GONE", "0", "0"});
  package.psCompilePackageArtworks(nullptr, nullptr, artWorks);
  EXPECT_TRUE(package.pfArtworksCompiled());
  ASSERT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(State().loadErrors.slots[1].section, "Package");
  EXPECT_EQ(State().loadErrors.slots[1].name, "GONE");
  EXPECT_EQ(package.pfPins()[2].TopCode, 0);
  ShapeTables board;
  board.Primitives1.push_back(Primitive1Entry{1, 0.05f, 0.05f, 0, "C50"});
  package.pfImportBoardShape(8193, 0, board);
  package.psCompilePackageArtworks(nullptr, nullptr, artWorks);
  EXPECT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(package.pfShapeCacheCount(), 0);
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 2u);
}

TEST_F(PackageShapesTest, TheCompileMakesPinShapesFromPrimitiveReferencesAndBodiesFromClosedShapes) {
  Product product;
  product.Primitives().CircleDef("C50", "0.05");
  ArtWorks artWorks;
  // A pin's artwork of one primitive reference, another of one line, a body of a rectangle.
  artWorks.ArtWorkDef("PAD")->ShapeBuilder()->RectCornerRef("C50", "", "", "", "");
  artWorks.ArtWorkDef("LINE")->ShapeBuilder()->LineShape("(0, 0)", "(1, 0)");
  artWorks.ArtWorkDef("MISSING")->ShapeBuilder()->RectCornerRef("NONE", "", "", "", "");
  artWorks.ArtWorkDef("BODY")->ShapeBuilder()->ClosedShape()->RectCenter("1", "0.5", "", "", "", "(1, 0)");
  package.Body("BODY", "");
  const std::pair<const char*, const char*> pins[] = {{"1", "PAD"}, {"2", "LINE"}, {"3", "MISSING"}};
  for (const auto& [name, shadow] : pins) {
    package.psAnnouncePin();
    package.psAddPinRecord({name, "", "", shadow, "0", "0"});
  }
  package.psCompilePackageArtworks(&product, &product.Primitives(), artWorks);
  EXPECT_EQ(State().loadErrors.count, 0);
  const int32_t padCode = package.pfPins()[1].TopCode;
  EXPECT_GT(padCode, 0);  // the primitive's shape copied into the package
  EXPECT_EQ(package.pfShapeTables().Primitives1.size(), 2u);
  EXPECT_FLOAT_EQ(package.pfShapeTables().Primitives1[1].D1, 0.05f);
  EXPECT_EQ(package.pfPins()[2].TopCode, 0);  // a line names no primitive
  EXPECT_EQ(package.pfPins()[3].TopCode, 0);  // nor does a reference the product lacks
  // The body outline takes the builder's closed shape, placed where the artwork puts it.
  EXPECT_TRUE(package.BodyOutline()->PointInside(1, 0.2f, 0));
  EXPECT_FALSE(package.BodyOutline()->PointInside(0, 0, 0));
}

}  // namespace
}  // namespace qsb
