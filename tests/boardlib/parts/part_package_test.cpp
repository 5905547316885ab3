// What a part takes from its package and its device: the package's height, tolerances,
// technology and size, the package set as an object, and the device's measured value and
// tolerance as the part's value texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

void Square(Outline& o, float cx, float cy, float half) {
  using VT = qviPolyGonElementType;
  o.VertexDelete(0);
  o.VertexAdd(0, VT::qvPGDStartAt, cx - half, cy - half);
  o.VertexAdd(0, VT::qvPGDLINETO, cx - half, cy + half);
  o.VertexAdd(0, VT::qvPGDLINETO, cx + half, cy + half);
  o.VertexAdd(0, VT::qvPGDLINETO, cx + half, cy - half);
  o.VertexAdd(0, VT::qvPGDLINETO, cx - half, cy - half);
}

class PartPackageTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    board.psSetContainer(&product);
    package = product.Packages().Add("DIP2", "DIP2");
    // Two pins a unit apart inside a body square of 1.2: the package is 1.2 by 1.2.
    for (float x : {-0.5f, 0.5f}) {
      GCPackagePin pin;
      pin.Name = x < 0 ? "1" : "2";
      pin.X = x;
      package->psAppendPin(pin);
    }
    Square(*package->BodyOutline(), 0, 0, 0.6f);
    part = parts.Add("U1", qviSides::qvTop, 3, 3, 0.5f, 0.25f);
    part->SetPackageRef("DIP2");
  }
  void TearDown() override { board.psSetContainer(nullptr); }
  void Pins(Part& p) {
    p.PinAdd1("1", 2.5f, 3, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    p.PinAdd1("2", 3.5f, 3, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  }

  Product product;
  CircuitBoard board;
  Parts& parts = *board.Parts();
  std::shared_ptr<GCPackage> package;
  std::shared_ptr<Part> part;
};

TEST_F(PartPackageTest, HeightGoesToThePackageAndComesBackFromIt) {
  part->SetPackageHeight(0.3f);
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.3f);
  package->SetPackageHeight(0.2f);  // the package's height wins over the part's own
  EXPECT_FLOAT_EQ(part->PackageHeight(), 0.2f);
  EXPECT_FLOAT_EQ(part->pfOwnPackageHeight(), 0.3f);
  part->SetPackageHeight(-1);
  EXPECT_FLOAT_EQ(package->PackageHeight(), 0.2f);
  package->SetPackageHeight(0);  // a package of no height: the part's own
  EXPECT_FLOAT_EQ(part->PackageHeight(), 0.3f);
  auto bare = parts.Add("R1");
  bare->SetPackageHeight(0.1f);
  EXPECT_FLOAT_EQ(bare->PackageHeight(), 0.1f);
}

TEST_F(PartPackageTest, DrawingATolerancePullsThePackagesToleranceIn) {
  const auto dimension = qviToleranceType::qvTTPackageDimension;
  package->BodyOutline()->SetTolerance(qviAxes::qvXAxis, dimension, 0.05f);
  Square(*part->BodyOutline(), 3, 3, 0.25f);
  EXPECT_FALSE(part->DrawPackageTolerance(dimension));
  part->SetDrawPackageTolerance(dimension, true);
  EXPECT_TRUE(part->DrawPackageTolerance(dimension));
  EXPECT_FLOAT_EQ(part->BodyOutline()->Tolerance(qviAxes::qvXAxis, dimension), 0.05f);
  part->SetDrawPackageTolerance(dimension, false);
  EXPECT_FALSE(part->DrawPackageTolerance(dimension));
}

TEST_F(PartPackageTest, TechnologyFromAPackageOfAsManyPins) {
  struct Case {
    qviPackageTechnology technology;
    int pins;
    const char* want;
  } cases[] = {
      {qviPackageTechnology::qvPKGTThruHole, 2, "TH"},     // no pads on the board: the package decides
      {qviPackageTechnology::qvPKGTSurfaceMount, 2, "SM"},
      {qviPackageTechnology::qvPKGTNone, 2, "SM"},       // the pads decide: none found
      {qviPackageTechnology::qvPKGTThruHole, 1, "SM"},   // pin counts differ: the pads decide
  };
  int n = 0;
  for (const Case& c : cases) {
    package->SetTechnology(c.technology);
    auto p = parts.Add("T" + std::to_string(++n));
    p->SetPackageRef("DIP2");
    p->PinAdd1("1", 1, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    if (c.pins == 2)
      p->PinAdd1("2", 2, 1, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    EXPECT_EQ(p->Technology(), c.want) << n;
  }
}

TEST_F(PartPackageTest, ATurnedPartsBodyTakesThePackagesSize) {
  part->SetRotation(30);
  part->psBuildOutlineLines(30);
  float minX = 1e6f, maxX = -1e6f, minY = 1e6f, maxY = -1e6f;
  for (const LineRecord& r : part->pfOutlineLines()) {
    if (r.Pen != pen::kDraw && r.Pen != pen::kMove) continue;
    minX = std::min(minX, r.X), maxX = std::max(maxX, r.X);
    minY = std::min(minY, r.Y), maxY = std::max(maxY, r.Y);
  }
  // The package's 1.2 square about the centre, unturned (not the part's turned 0.5 by 0.25).
  EXPECT_NEAR(maxX - minX, 1.2f, 1e-5);
  EXPECT_NEAR(maxY - minY, 1.2f, 1e-5);
  EXPECT_NEAR(minX, 2.4f, 1e-5);
}

TEST_F(PartPackageTest, SizingFromPadsMarksThePackagesBodyOutline) {
  Pins(*part);
  Square(*part->BodyOutline(), 3, 3, 0.6f);
  part->BodyOutline()->SetDesignSource(0);
  package->BodyOutline()->SetDesignSource(0);
  part->psSizePartFromPads(false);
  EXPECT_EQ(part->BodyOutline()->DesignSource(), 2);
  EXPECT_EQ(package->BodyOutline()->DesignSource(), 2);
}

TEST_F(PartPackageTest, APackageSetAsAnObjectReplacesTheOneHeld) {
  EXPECT_EQ(part->Package(), package);
  auto other = product.Packages().Add("SO8", "SO8");
  part->SetPackage(other);
  EXPECT_EQ(part->PackageRef(), "SO8");
  EXPECT_EQ(part->Package(), other);
  part->SetPackage(nullptr);
  EXPECT_EQ(part->PackageRef(), "");
  EXPECT_FALSE(part->Package());
}

// A part without a value of its own shows its device's measured value, read again on every get;
// a part's own value and tolerance win over the device's (one device may serve parts of many values).
TEST_F(PartPackageTest, ValueAndToleranceFollowTheDevicesMeasuredValue) {
  Pins(*part);
  auto device = std::make_shared<Device>("RES-1K");
  device->SetDeviceType("RES");
  device->ValueAdd(4700, qviValueType::qvVTOhm, 5, 5);
  part->SetDevice(device);
  // Linking applied the device's texts to the part; a part without texts of its own follows it.
  part->SetValue("");
  part->SetTolerance("");
  auto measured = device->MeasuredValue(1);
  EXPECT_EQ(part->Value(), gfFormatCircuitValue(measured.get(), false));
  EXPECT_EQ(part->Tolerance(), "+/- 5%");
  measured->SetValue(100);  // read again on every get
  measured->SetnTol(10);
  EXPECT_EQ(part->Value(), gfFormatCircuitValue(measured.get(), false));
  EXPECT_EQ(part->Tolerance(), "+5, -10%");
  // A text value is taken as it is; a zero value only when allowed.
  measured->SetValueType(qviValueType::qvVTString);
  measured->SetValueStr("OPEN");
  EXPECT_EQ(part->Value(), "OPEN");
  measured->SetValueType(qviValueType::qvVTOhm);
  measured->SetValue(0);
  EXPECT_EQ(part->Value(), "");
  measured->SetAllowZeroValue(true);
  EXPECT_EQ(part->Value(), gfFormatCircuitValue(measured.get(), false));
  EXPECT_EQ(part->pfStoredValue(), "");  // nothing of the device's is kept
  // The part's own texts win over the device's.
  measured->SetValue(470);
  part->SetValue("100nF");
  part->SetTolerance("10");
  EXPECT_EQ(part->Value(), "100nF");
  EXPECT_EQ(part->Tolerance(), "10");
  // A measured value of no type leaves the stored texts.
  measured->SetValueType(qviValueType::qvVTNone);
  part->SetValue("kept");
  part->SetTolerance("kept");
  EXPECT_EQ(part->Value(), "kept");
  EXPECT_EQ(part->Tolerance(), "kept");
}

}  // namespace
}  // namespace qsb
