// Closed shapes and shape builders compiled into a layer or a package, and package body outlines
// built from shape builder rectangles.
#include <gtest/gtest.h>

#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_workspace.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/shape_builder.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb::test {
namespace {

class ShapePackagesTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    gsInitGCWorkspace();
  }
  // The outline's record extents (an EndLine's own point has no meaning).
  static void Bounds(const Outline& outline, float& minX, float& minY, float& maxX, float& maxY) {
    minX = minY = 1e6f;
    maxX = maxY = -1e6f;
    for (size_t i = 1; i < outline.Vertices().size(); ++i) {
      const auto& v = outline.Vertices()[i];
      if (v.VertexType == qviPolyGonElementType::qvPGDENDLINE) continue;
      minX = std::min(minX, v.EndX), maxX = std::max(maxX, v.EndX);
      minY = std::min(minY, v.EndY), maxY = std::max(maxY, v.EndY);
    }
  }
  Primitives primitives;
  GCPackage package;
};

TEST_F(ShapePackagesTest, ACircleDefinesItsPrimitiveAndFlashesIt) {
  CircuitBoard board;
  Layer layer;
  layer.psSetLayerCircuitBoard(&board);
  GCClosedShape circle;
  circle.Circle1("0.1", "", "", "", "(1, 2)");
  circle.psPlaceOnLayer(&board, layer, &primitives, 0, 0, 0, 0, 0, 0);
  const auto made = primitives.Item("CIRCLE0.1");
  ASSERT_NE(made, nullptr);
  const int32_t code = made->pfGetShapeCode(0.0f, 0, 1.0f, board.Key());
  EXPECT_GE(code, 8192);
  bool flashed = false;
  for (const auto& r : layer.Lines()) flashed = flashed || r.Pen == code;
  EXPECT_TRUE(flashed);
  // A second circle of that size uses the same primitive.
  GCClosedShape again;
  again.Circle1("0.1", "", "", "", "(3, 2)");
  again.psPlaceOnLayer(&board, layer, &primitives, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(primitives.Count(), 1);
}

TEST_F(ShapePackagesTest, ClosedShapesBecomeTheBodyOrAPrimitive) {
  Product product;
  GCClosedShape rect;
  rect.RectCenter("2", "1", "", "", "", "(1, 1)");
  rect.psPlaceInPackage(&product, package, &primitives, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(rect.pfDescriptor().RefName, "CSRectCD2x1");
  EXPECT_NE(primitives.Item("CSRectCD2x1"), nullptr);
  float minX, minY, maxX, maxY;
  Bounds(*package.BodyOutline(), minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, 0.0f);
  EXPECT_FLOAT_EQ(maxX, 2.0f);
  EXPECT_FLOAT_EQ(maxY, 1.5f);

  // A reference to a primitive the library does not hold is logged and gives no code.
  GCClosedShape missing;
  missing.RectCenterRef("NOPE", "", "", "", "");
  const int32_t before = State().loadErrors.count;
  missing.psPlaceInPackage(&product, package, &primitives, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(State().loadErrors.count, before + 1);
}

TEST_F(ShapePackagesTest, ClosedShapesGiveThePinItsTopShape) {
  Product product;
  package.psAppendPin(GCPackagePin{"1", 0, 0, "", 0, 0});
  GCClosedShape circle;
  circle.Circle1("0.05", "", "", "", "");
  circle.psPlaceInPackage(&product, package, &primitives, 0, 0, 0, 0, 0, 1);
  const int32_t code = package.pfPins()[1].TopCode;
  GCShapeDesc desc;
  ASSERT_TRUE(package.pfGetShapeDesc(code, desc));  // a shape of the package's own tables
  EXPECT_FLOAT_EQ(desc.Width, 0.05f);
  EXPECT_EQ(package.BodyOutline()->VertexCount(), 0);  // the body is not touched

  // Without a product to copy the shape from, and for a pin the package lacks, nothing changes.
  GCClosedShape square;
  square.RectCenter("0.1", "0.1", "", "", "", "");
  square.psPlaceInPackage(nullptr, package, &primitives, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(package.pfPins()[1].TopCode, code);
  square.psPlaceInPackage(&product, package, &primitives, 0, 0, 0, 0, 0, 2);
  EXPECT_EQ(package.PinCount(), 1);
  EXPECT_EQ(package.pfPins()[1].TopCode, code);
}

// A polygon whose definition number names a shape of the product's tables (a negative number)
// hands it to the package, which gives the pin that shape.
TEST_F(ShapePackagesTest, APolygonHandsItsDefinitionToThePackageAsItStands) {
  Product product;
  auto& round = product.pfShapeTables().Primitives1;
  round.resize(2);
  round[1].Kind = 5;
  round[1].D1 = round[1].D2 = 0.06f;
  package.psAppendPin(GCPackagePin{"1", 0, 0, "", 0, 0});
  GCShapeBuilder builder;
  auto polygon = std::make_shared<GCPolyGon>();
  polygon->psSetRefKind(0);
  polygon->psSetGenCAMRef("-8193");
  builder.pfBuilderPolyGons().Add(polygon);
  builder.psAddBuiltShapesToPackage(&product, package, &primitives, 0, 0, 0, 0, 0, 0, 1);
  const int32_t code = package.pfPins()[1].TopCode;
  GCShapeDesc desc;
  ASSERT_TRUE(package.pfGetShapeDesc(code, desc));
  EXPECT_FLOAT_EQ(desc.Width, 0.06f);

  // The same definition as a polygon closed shape of the builder reaches the package with the
  // product too.
  package.pfPin(1)->TopCode = 0;
  GCShapeBuilder shapes;
  auto shape = std::make_shared<GCClosedShape>();
  shape->psSetShapeType(17);
  auto inner = shape->pfGetPolyGon();
  inner->psSetRefKind(0);
  inner->psSetGenCAMRef("-8193");
  shapes.pfBuilderClosedShapes().Add(shape);
  shapes.psAddBuiltShapesToPackage(&product, package, &primitives, 0, 0, 0, 0, 0, 0, 1);
  ASSERT_TRUE(package.pfGetShapeDesc(package.pfPins()[1].TopCode, desc));
  EXPECT_FLOAT_EQ(desc.Width, 0.06f);
}

TEST_F(ShapePackagesTest, LineArraysTakeTheLineDescriptionFromTheProductTables) {
  // A line description the product's tables do not hold yet is copied there for its code.
  Product product;
  primitives.LineDesc("LD", "0.01");
  GCClosedShape rect;
  rect.RectCenter("2", "1", "LD", "", "", "");
  LineArray lines(1);
  int32_t lastAperture = 0, next = 1;
  rect.psAddToLineArray(&product, lines, &primitives, false, 0, 0, 0, 0, 3, lastAperture, next);
  // The line array selects the line description's PRIMITIVES3 code.
  bool selected = false;
  for (int32_t i = 1; i < next; ++i) {
    const int32_t pen = lines[static_cast<size_t>(i)].Pen;
    selected = selected || (pen > 90000 && pen < 130000);
  }
  EXPECT_TRUE(selected);
}

TEST_F(ShapePackagesTest, AClosedPolygonOfABuilderBecomesTheBody) {
  GCShapeBuilder builder;
  auto polygon = builder.ClosedShape()->PolyGon("", "", "");
  polygon->StartAt("(0, 0)");
  polygon->LineTo("(3, 0)");
  polygon->LineTo("(3, 2)");
  polygon->LineTo("(0, 2)");
  polygon->EndLine();
  builder.psAddBuiltShapesToPackage(nullptr, package, &primitives, 0, 10, 0, 0, 0, 1, 0);
  float minX, minY, maxX, maxY;
  Bounds(*package.BodyOutline(), minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, 10.0f);
  EXPECT_FLOAT_EQ(maxX, 13.0f);
  EXPECT_FLOAT_EQ(maxY, 2.0f);
  // A second closed polygon replaces the body rather than adding a contour to it.
  const int32_t records = package.BodyOutline()->VertexCount();
  builder.psAddBuiltShapesToPackage(nullptr, package, &primitives, 0, 20, 0, 0, 0, 1, 0);
  EXPECT_EQ(package.BodyOutline()->VertexCount(), records);
  Bounds(*package.BodyOutline(), minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, 20.0f);
}

TEST_F(ShapePackagesTest, BuilderRectanglesReplaceTheBodyBuiltSoFar) {
  GCShapeBuilder builder;
  builder.CircArc("(1, 0)", "(0, 1)", "(0, 0)");
  builder.RectCorner("(0, 0)", "(4, 2)", "", "", "", "");
  Outline outline;
  outline.psAddShapeBuilderElements(builder.pfElements(), &primitives, 1, 1, 0, 0);
  float minX, minY, maxX, maxY;
  Bounds(outline, minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, 1.0f);
  EXPECT_FLOAT_EQ(maxX, 5.0f);
  EXPECT_FLOAT_EQ(maxY, 3.0f);
  for (size_t i = 1; i < outline.Vertices().size(); ++i)
    EXPECT_NE(outline.Vertices()[i].VertexType, qviPolyGonElementType::qvPGDCIRCARCTO);

  // A rectangle reference takes the corners of the named corner-rectangle primitive; a missing
  // one is logged and adds nothing.
  primitives.RectCornerDef("RC", "(-1, -1)", "(1, 1)");
  GCShapeBuilder refs;
  refs.RectCornerRef("RC", "", "", "", "");
  refs.RectCornerRef("NOPE", "", "", "", "");
  Outline fromRef;
  const int32_t before = State().loadErrors.count;
  fromRef.psAddShapeBuilderElements(refs.pfElements(), &primitives, 0, 0, 0, 0);
  EXPECT_EQ(State().loadErrors.count, before + 1);
  Bounds(fromRef, minX, minY, maxX, maxY);
  EXPECT_FLOAT_EQ(minX, -1.0f);
  EXPECT_FLOAT_EQ(maxY, 1.0f);
}

}  // namespace
}  // namespace qsb::test
