// Package classification and footprint geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/geometry/shape_tables.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PackageGeometryTest : public test::LibraryTest {};

constexpr float kHalfPi = 1.5707964f;

// A PRIMITIVES1 shape of the package; answers its shape code.
int32_t AddShape(GCPackage& p, int32_t kind, float width, float height, float rotation = 0) {
  auto& table = p.pfShapeTables().Primitives1;
  table.push_back(Primitive1Entry{kind, width, height, rotation, ""});
  return static_cast<int32_t>(table.size()) - 1 + 8192;
}

void AddPin(GCPackage& p, float x, float y, int32_t code) {
  GCPackagePin pin;
  pin.Name = std::to_string(p.PinCount() + 1);
  pin.X = x;
  pin.Y = y;
  pin.TopCode = code;
  p.psAppendPin(pin);
}

void Box(Outline& o, float minX, float minY, float maxX, float maxY) {
  o.VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, minX, minY);
  o.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, minX, maxY);
  o.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, maxX, maxY);
  o.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, maxX, minY);
  o.VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, minX, minY);
}

TEST_F(PackageGeometryTest, Classification) {
  using T = qviPackageTechnology;
  struct Case {
    const char* name;
    T technology;
    int32_t pins;  // in a row, `pitch` apart (a square grid of ten columns above 20 pins)
    float pitch;
    int32_t kind;  // pad primitive kind
    float w, h;
    bool body;  // a body outline around every pin
    const char* type;
    qviPinType pinType;
    qviPinExit pinExit;
  };
  const Case cases[] = {
      {"R1", T::qvPKGTSurfaceMount, 2, 0.06f, 6, 0.03f, 0.03f, false, "0603", qviPinType::qvPTLand,
       qviPinExit::qvPEBottom},
      {"CAP_0805", T::qvPKGTSurfaceMount, 2, 0.06f, 6, 0.03f, 0.03f, false, "0805", qviPinType::qvPTLand,
       qviPinExit::qvPEBottom},
      {"C", T::qvPKGTSurfaceMount, 2, 0.02f, 6, 0.01f, 0.01f, false, "0201", qviPinType::qvPTLand,
       qviPinExit::qvPEBottom},
      {"C", T::qvPKGTSurfaceMount, 2, 0.085f, 6, 0.01f, 0.01f, false, "> 0805", qviPinType::qvPTLand,
       qviPinExit::qvPEBottom},
      {"D", T::qvPKGTThruHole, 2, 0.3f, 5, 0.06f, 0.06f, false, "PTH Comp", qviPinType::qvPTJLead,
       qviPinExit::qvPEEdge},
      {"Q", T::qvPKGTThruHole, 3, 0.1f, 5, 0.06f, 0.06f, false, "PTH Comp", qviPinType::qvPTTH_Round,
       qviPinExit::qvPEBottom},
      {"Q", T::qvPKGTSurfaceMount, 3, 0.1f, 6, 0.06f, 0.03f, false, "SMT Misc", qviPinType::qvPTLand,
       qviPinExit::qvPEEdge},
      {"U", T::qvPKGTSurfaceMount, 100, 0.04f, 5, 0.02f, 0.02f, false, "BGA", qviPinType::qvPTGullWing,
       qviPinExit::qvPEEdge},
      {"U", T::qvPKGTSurfaceMount, 100, 0.03f, 5, 0.02f, 0.02f, false, "BGA FP", qviPinType::qvPTGullWing,
       qviPinExit::qvPEEdge},
      {"U", T::qvPKGTSurfaceMount, 100, 0.03f, 5, 0.02f, 0.02f, true, "BGA FP", qviPinType::qvPTBall,
       qviPinExit::qvPENone},
      {"BGA64", T::qvPKGTSurfaceMount, 8, 0.05f, 6, 0.02f, 0.02f, false, "BGA", qviPinType::qvPTGullWing,
       qviPinExit::qvPEEdge},
      {"SO8", T::qvPKGTSurfaceMount, 8, 0.05f, 6, 0.06f, 0.02f, true, "GW > 25 Mil", qviPinType::qvPTGullWing,
       qviPinExit::qvPENone},
      {"SO8", T::qvPKGTSurfaceMount, 8, 0.02f, 6, 0.06f, 0.02f, false, "GW 20 Mil", qviPinType::qvPTGullWing,
       qviPinExit::qvPEEdge},
      {"QFN", T::qvPKGTSurfaceMount, 8, 0.05f, 6, 0.02f, 0.024f, true, "SMT Misc", qviPinType::qvPTLand,
       qviPinExit::qvPENone},
      {"RPACK8", T::qvPKGTSurfaceMount, 8, 0.05f, 6, 0.02f, 0.024f, true, "SMT R/C Pack",
       qviPinType::qvPTLand, qviPinExit::qvPENone},
      {"J1", T::qvPKGTThruHole, 60, 0.1f, 5, 0.06f, 0.06f, false, "PTH Conn", qviPinType::qvPTTH_Round,
       qviPinExit::qvPEBottom},
      {"X", T::qvPKGTNone, 2, 0.1f, 5, 0.06f, 0.06f, false, "", qviPinType::qvPTNotSet, qviPinExit::qvPENone},
  };
  for (const auto& c : cases) {
    GCPackage p;
    p.SetName(c.name);
    p.SetTechnology(c.technology);
    const int32_t code = AddShape(p, c.kind, c.w, c.h);
    const int32_t columns = c.pins > 20 ? 10 : c.pins;
    for (int32_t i = 0; i < c.pins; ++i)
      AddPin(p, c.pitch * static_cast<float>(i % columns), c.pitch * static_cast<float>(i / columns), code);
    if (c.body) Box(*p.BodyOutline(), -1, -1, 10, 10);
    const std::string label = std::string(c.name) + " " + std::to_string(c.pins) + " " + c.type;
    EXPECT_EQ(p.PackageType(), c.type) << label;
    EXPECT_EQ(p.pfStoredPkgPinType(), c.pinType) << label;  // derived and stored on the way
    EXPECT_EQ(p.PinExit(), c.pinExit) << label;
    EXPECT_EQ(p.PinType(1), c.pinType) << label;  // a pin without a type takes the package's
  }
}

TEST_F(PackageGeometryTest, FootPrintPitchAndCentre) {
  GCPackage p;
  const int32_t turned = AddShape(p, 6, 0.06f, 0.02f, kHalfPi);
  AddPin(p, 0, 0.1f, turned);
  AddPin(p, 0, 0.3f, 0);
  AddPin(p, 0, 0.2f, turned);
  p.pfPin(1)->BottomCode = AddShape(p, 5, 0.04f, 0.04f);
  // A quarter turn swaps the pad's width and height; the bottom side reads its own code.
  EXPECT_FLOAT_EQ(p.FootPrint(1, qviPadMetric::qvPMWidth, qviSides::qvTop), 0.02f);
  EXPECT_FLOAT_EQ(p.FootPrint(1, qviPadMetric::qvPMHeight, qviSides::qvTop), 0.06f);
  EXPECT_FLOAT_EQ(p.FootPrint(1, qviPadMetric::qvPMWidth, qviSides::qvBottom), 0.04f);
  EXPECT_EQ(p.FootPrintShape(1, qviSides::qvTop), qviShapesTypes::qvSTRectangle);
  EXPECT_EQ(p.FootPrintShape(2, qviSides::qvTop), qviShapesTypes::qvSTNoShape);
  EXPECT_FLOAT_EQ(p.FootPrint(2, qviPadMetric::qvPMWidth, qviSides::qvTop), 0.0f);
  EXPECT_FLOAT_EQ(p.FootPrint(3, qviPadMetric::qvPMYCenter, qviSides::qvTop), 0.0f);  // centre Y 0.2
  EXPECT_FLOAT_EQ(p.FootPrint(9, qviPadMetric::qvPMX, qviSides::qvTop), 0.0f);
  // One column: the pitch comes from Y alone.
  EXPECT_FLOAT_EQ(p.Pitch(), 0.1f);
  p.SetFootPrint(2, qviPadMetric::qvPMDrill, qviSides::qvAny, 0.03f);
  EXPECT_FLOAT_EQ(p.FootPrint(2, qviPadMetric::qvPMDrill, qviSides::qvTop), 0.03f);
  EXPECT_EQ(p.pfPins()[2].PinType, 1);

  // Pins all at one point: pitch 0, not stored.
  GCPackage same;
  AddPin(same, 1, 1, 0);
  AddPin(same, 1, 1, 0);
  EXPECT_FLOAT_EQ(same.Pitch(), 0.0f);
  EXPECT_FLOAT_EQ(same.pfStoredPitch(), 0.0f);

  // The solder process follows the technology once.
  same.SetTechnology(qviPackageTechnology::qvPKGTThruHole);
  EXPECT_EQ(same.SolderProcess(), qviSolderProcessType::qvSPWave);
  same.SetTechnology(qviPackageTechnology::qvPKGTSurfaceMount);
  EXPECT_EQ(same.SolderProcess(), qviSolderProcessType::qvSPWave);
}

TEST_F(PackageGeometryTest, ExtentsAndBodyOutline) {
  GCPackage p;
  const int32_t circle = AddShape(p, 5, 0.1f, 0.1f);
  AddPin(p, 0, 0, circle);
  AddPin(p, 1, 0, circle);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis), 0.0f);  // not yet computed
  p.ResetBodyOutline();
  const Outline& o = *p.BodyOutline();
  EXPECT_EQ(o.DesignSource(), 1);
  EXPECT_FLOAT_EQ(o.Metric(qviMetric::qvMEMin, qviAxes::qvXAxis), -0.05f);
  EXPECT_FLOAT_EQ(o.Metric(qviMetric::qvMEMax, qviAxes::qvXAxis), 1.05f);
  EXPECT_FLOAT_EQ(o.Metric(qviMetric::qvMEMin, qviAxes::qvYAxis), -0.05f);
  EXPECT_FLOAT_EQ(o.Metric(qviMetric::qvMEMax, qviAxes::qvYAxis), 0.05f);
  EXPECT_FLOAT_EQ(p.pfGetBodySizeX(), 1.1f);
  EXPECT_FLOAT_EQ(p.pfGetBodySizeY(), 0.1f);

  p.psComputeExtents();
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMELength, qviAxes::qvXAxis), 1.1f);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMECenter, qviAxes::qvXAxis), 0.5f);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMEArea, qviAxes::qvXAxis), 0.0f);
  // The body outline widens the extents.
  p.BodyOutline()->VertexDelete(0);
  Box(*p.BodyOutline(), -0.5f, -0.2f, 0.5f, 0.2f);
  p.psComputeExtents();
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMEMin, qviAxes::qvXAxis), -0.5f);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMEMax, qviAxes::qvXAxis), 1.05f);
  EXPECT_FLOAT_EQ(p.Metric(qviMetric::qvMEMax, qviAxes::qvYAxis), 0.2f);
  // An outline without vertices (its extents read as 0) leaves the pads' box as it is.
  GCPackage away;
  AddPin(away, 1, 1, AddShape(away, 5, 0.1f, 0.1f));
  AddPin(away, 2, 1, 8193);
  ASSERT_EQ(away.BodyOutline()->VertexCount(), 0);
  away.psComputeExtents();
  EXPECT_FLOAT_EQ(away.Metric(qviMetric::qvMEMin, qviAxes::qvXAxis), 0.95f);
  EXPECT_FLOAT_EQ(away.Metric(qviMetric::qvMEMin, qviAxes::qvYAxis), 0.95f);
}

TEST_F(PackageGeometryTest, FindPinAndComplexPads) {
  GCPackage p;
  const int32_t square = AddShape(p, 6, 0.1f, 0.1f);
  auto& complex = p.pfShapeTables().ComplexPrimitives;
  ComplexPrimitiveEntry cx;
  cx.Parts.push_back(ComplexPart{-0.1f, 0, 0, false, square});
  cx.Parts.push_back(ComplexPart{0, 0, 0, false, 200001});     // itself
  cx.Parts.push_back(ComplexPart{0.1f, 0, 0, false, 200002});  // round a loop
  complex.push_back(cx);
  ComplexPrimitiveEntry loop;
  loop.Parts.push_back(ComplexPart{0, 0.1f, 0, false, square});
  loop.Parts.push_back(ComplexPart{0, 0, 0, false, 200001});
  complex.push_back(loop);
  AddPin(p, 0, 0, square);
  AddPin(p, 1, 0, 200001);
  AddPin(p, 2, 0, 0);  // no pad: measured as the pad before

  EXPECT_EQ(p.FindPin(0.04f, -0.04f), 1);
  EXPECT_EQ(p.FindPin(1, 0), 2);      // exactly at the pin, even on a complex pad
  EXPECT_EQ(p.FindPin(1.02f, 0), 0);  // a complex pad is not hit elsewhere
  EXPECT_EQ(p.FindPin(5, 5), 0);

  // Measuring the complex pad ends, passing over the elements that refer back to it.
  EXPECT_FLOAT_EQ(p.FootPrint(2, qviPadMetric::qvPMWidth, qviSides::qvTop), 0.3f);
  EXPECT_EQ(p.FootPrintShape(2, qviSides::qvTop), qviShapesTypes::qvSTComplexPrimitive);
  GCShapeDesc d;
  ASSERT_TRUE(p.pfGetShapeDesc(200002, d));
  EXPECT_FLOAT_EQ(d.Height, 0.1f);
  EXPECT_TRUE(p.pfGetShapeDesc(200009, d));  // beyond the table: the type only
  EXPECT_EQ(d.Type, 50);
  EXPECT_FALSE(p.pfGetShapeDesc(100, d));
  ASSERT_TRUE(p.pfGetShapeDesc(8192 + 40, d));  // beyond PRIMITIVES1: a small circle
  EXPECT_FLOAT_EQ(d.Width, 0.002f);
}

// Hexagons and octagons are regular: their height is their one size whatever D2 holds, as the
// board and package hit tests take it.
TEST_F(PackageGeometryTest, RegularPadsTakeTheirHeightFromTheirOneSize) {
  GCPackage p;
  for (const int32_t kind : {primkind::kHexagon, primkind::kOctagon}) {
    SCOPED_TRACE(kind);
    GCShapeDesc d;
    ASSERT_TRUE(p.pfGetShapeDesc(AddShape(p, kind, 0.06f, 0.0f), d));
    EXPECT_FLOAT_EQ(d.Width, 0.06f);
    EXPECT_FLOAT_EQ(d.Height, 0.06f);
  }
  GCShapeDesc d;
  ASSERT_TRUE(p.pfGetShapeDesc(AddShape(p, primkind::kCentredRectangle, 0.06f, 0.02f), d));
  EXPECT_FLOAT_EQ(d.Height, 0.02f);  // other kinds keep D2
  // A hexagon primitive holds its one size only: its pad is as high as it is wide, and the
  // package's extents take it in.
  GCPackage hex;
  AddPin(hex, 0, 0, AddShape(hex, primkind::kHexagon, 0.06f, 0.0f));
  EXPECT_FLOAT_EQ(hex.FootPrint(1, qviPadMetric::qvPMHeight, qviSides::qvTop), 0.06f);
  hex.psComputeExtents();
  EXPECT_FLOAT_EQ(hex.Metric(qviMetric::qvMEMax, qviAxes::qvYAxis), 0.03f);
}

}  // namespace
}  // namespace qsb
