// Packages and the parts of a board: rotation from pins and drills from the board.
#include <gtest/gtest.h>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PackagePartsTest : public test::LibraryTest {
 protected:
  // A two-pin package: pin "1" at (1, 0), pin "2" at (-1, 0).
  void SetUp() override {
    LibraryTest::SetUp();
    package.SetName("R2");
    package.psAppendPin(GCPackagePin{"1", 0, 0, "", 1, 0});
    package.psAppendPin(GCPackagePin{"2", 0, 0, "", -1, 0});
  }
  // A part whose pin 1 lies at (0, 1) from its origin and pin 2 at (0, -1).
  std::shared_ptr<Part> AddPart(const char* name, qviSides side, const char* pin1 = "1") {
    auto part = board.Parts()->Add(name, side);
    const int32_t pinSide = side == qviSides::qvTop ? 1 : 2;
    part->pfAddPin(pin1, 0, 1, pinSide, false, 0, 0, 0, false, 0);
    part->pfAddPin("2", 0, -1, pinSide, false, 0, 0, 0, false, 0);
    part->SetPackageRef("R2");
    return part;
  }
  CircuitBoard board;
  GCPackage package;
};

TEST_F(PackagePartsTest, RotationFromPinsOnEitherSide) {
  auto top = AddPart("R1", qviSides::qvTop);
  package.psSetPartRotationFromPins(*top, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(top->Rotation(), 90.0f);
  auto bottom = AddPart("R2", qviSides::qvBottom);
  package.psSetPartRotationFromPins(*bottom, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(bottom->Rotation(), 270.0f);
}

TEST_F(PackagePartsTest, DrillsFromTheBoardSkipPinsWithoutAPackagePin) {
  auto main = board.DrillCollection()->Add("", "Main");
  main->SetHoleType(qviGCHoleType::qvHTElectrical);
  main->psSetDrillSpan(1);
  main->pfAddDrillPoint(0, -1, 0.012f, true, 0, 1);
  main->pfAddDrillPoint(0, 1, 0.0119f, true, 0, 2);
  auto part = AddPart("R1", qviSides::qvTop, "X");  // pin "X" names no package pin
  package.pfPin(1)->Drill = 0.5f;
  package.ResetDrillFromPart(*part);
  EXPECT_FLOAT_EQ(package.pfPins()[1].Drill, 0.5f);
  EXPECT_FLOAT_EQ(package.pfPins()[2].Drill, 0.012f);
  EXPECT_EQ(package.pfPins()[2].PinType, static_cast<int32_t>(qviPinType::qvPTTH_Round));
  auto exact = AddPart("R3", qviSides::qvTop);
  package.ResetDrillFromPart(*exact);
  EXPECT_FLOAT_EQ(package.pfPins()[1].Drill, 0.0f);  // 0.0119 counts as no drill
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST(PackageFromBoardRecord, PinsShapesRotationsAndDrills) {
  ShapeTables board;
  board.Primitives1.push_back(Primitive1Entry{1, 0.05f, 0.05f, 0, "TOPPAD"});
  board.Primitives1.push_back(Primitive1Entry{1, 0.06f, 0.06f, 0, "BOTPAD"});
  std::vector<BoardPadStackRecord> stacks(3);
  stacks[0].Drill = 0.03f;
  stacks[0].Pads = {{"TOP", 8193, 90}, {"BOTTOM", 8194, 0}};
  stacks[1].Pads = {{"BOTTOM", 8194, 120}};  // bottom only
  stacks[2].TopShapeCode = 8193;
  BoardPackageRecord record;
  record.Name = "DIP3";
  record.Rotation = 90;
  record.Technology = "smt_thru";
  record.Pins = {{"1", 1, 0, 0}, {"2", 2, 0.1f, 0}, {"3", 9, 0.2f, 0}};
  GCPackage package;
  package.psBuildFromBoardRecord(record, stacks, "TOP", "BOTTOM", board);
  EXPECT_EQ(package.Technology(), qviPackageTechnology::qvPKGTThruHole);
  ASSERT_EQ(package.PinCount(), 3);
  const auto& pins = package.pfPins();
  EXPECT_FLOAT_EQ(pins[1].Rotation, 0.0f);
  EXPECT_EQ(pins[1].TopCode, 8193);
  EXPECT_EQ(pins[1].BottomCode, 8194);
  EXPECT_FLOAT_EQ(pins[1].Drill, 0.03f);
  EXPECT_FLOAT_EQ(pins[2].Rotation, 330.0f);
  EXPECT_EQ(pins[2].TopCode, 8194);  // the bottom pad became the top shape
  EXPECT_EQ(pins[2].BottomCode, 0);
  EXPECT_EQ(pins[3].Name, "");  // a pad stack beyond the list leaves the pin empty
  EXPECT_EQ(package.Key(), "DIP3");
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

TEST_F(PackagePartsTest, UpdatePartsOutlinesTurnsTheBodyOntoEachPart) {
  // A closed triangle: an open body would give way to the part's pin box when the part is
  // sized from its pins.
  package.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 2, 0);
  package.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, -2, 0);
  package.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0, 0.5f);
  package.BodyOutline()->VertexAdd(0, qviPolyGonElementType::qvPGDENDLINE, 0, 0);
  auto top = AddPart("R1", qviSides::qvTop);
  auto other = board.Parts()->Add("X1", qviSides::qvTop);
  other->SetPackageRef("OTHER");
  package.UpdatePartsOutlines(&board);
  package.UpdatePartsOutlines(nullptr);
  EXPECT_FLOAT_EQ(top->Rotation(), 90.0f);
  // The body's end at (2, 0) turns a quarter onto (0, 2) about the part's centroid.
  EXPECT_GT(top->BodyOutline()->FindVertex(0, 2), 0);
  EXPECT_FALSE(other->pfHasBodyOutline() && other->BodyOutline()->VertexCount() > 0);
}

TEST_F(PackagePartsTest, APlacedOutlineResizesThePartToItsPinsAndBody) {
  // A closed 4 x 1 body about the pins' centre, turned a quarter onto a part whose size and centre
  // were left elsewhere: the part is sized again from its pins (0 x 2 about its centroid) and the
  // body it now has (1 x 4).
  using VT = qviPolyGonElementType;
  auto& body = *package.BodyOutline();
  body.VertexAdd(0, VT::qvPGDStartAt, -2, -0.5f);
  body.VertexAdd(0, VT::qvPGDLINETO, 2, -0.5f);
  body.VertexAdd(0, VT::qvPGDLINETO, 2, 0.5f);
  body.VertexAdd(0, VT::qvPGDLINETO, -2, 0.5f);
  body.VertexAdd(0, VT::qvPGDENDLINE, 0, 0);
  body.SetDesignSource(3);
  auto part = AddPart("R1", qviSides::qvTop);
  part->SetWidth(9);
  part->SetHeight(9);
  part->SetXCenter(5);
  part->SetYCenter(5);
  package.UpdatePartsOutlines(&board);
  EXPECT_NEAR(part->Width(), 1, 1e-5);
  EXPECT_NEAR(part->Height(), 4, 1e-5);
  EXPECT_NEAR(part->XCenter(), 0, 1e-5);
  EXPECT_NEAR(part->YCenter(), 0, 1e-5);
  EXPECT_EQ(part->BodyOutline()->DesignSource(), 3);  // the package's, taken after the resize
}

}  // namespace
}  // namespace qsb
