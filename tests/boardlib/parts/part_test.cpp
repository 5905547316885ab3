// A part's properties, placement and body, and the hit tests against its body.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/boardlib/model_change_log.h"

namespace qsb {
namespace {

// Adds single parts to a board and checks their stored properties, what a device or the pins
// change in them, and the geometry derived from centre, size and rotation. Geometry has two
// sources: the plain box from centre and size, and the drawn body, made of outline lines or a body
// outline, which takes over once it exists. Compiling matters too, since a compiled part rebuilds
// or moves its body when its size or centre is set. The later tests move, mirror and swap whole
// parts and check that drawings, sites and origins go along. Sizes are unequal where a mix-up of
// width and height should show.
class PartTest : public test::LibraryTest {
 protected:
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PartTest, NewPartDefaultsAndPlainProperties) {
  auto r1 = parts.Add("R1");
  EXPECT_EQ(r1->PartType(), "OTHER");
  EXPECT_EQ(r1->Side(), qviSides::qvNone);
  EXPECT_TRUE(r1->Visible());
  EXPECT_EQ(r1->FillStyle(), qviFillStyle::qvFillSolid);
  EXPECT_EQ(r1->FillColor(qviSetColor::qvSCPrinterGreyScale), 14671839);

  // The flag is cleared first, so that its later state comes from the renames alone. An empty name
  // is refused and leaves the flag off; a real one sets it.
  board.psSetPartsUnsorted(false);
  r1->SetName("");
  EXPECT_EQ(r1->Name(), "R1");
  EXPECT_FALSE(board.pfPartsUnsorted());
  r1->SetName("R9");
  EXPECT_EQ(r1->Name(), "R9");
  // Renaming leaves the key as it was, so the part is still filed under R1 after its name has
  // become R9.
  EXPECT_EQ(r1->Key(), "R1");
  EXPECT_TRUE(board.pfPartsUnsorted());

  // A side of none that was set on purpose is not the same as a side never set, though Side()
  // answers none for both; pfSideSet tells them apart.
  EXPECT_FALSE(r1->pfSideSet());
  r1->SetSide(qviSides::qvNone);
  EXPECT_TRUE(r1->pfSideSet());
  EXPECT_EQ(r1->Side(), qviSides::qvNone);

  r1->SetVisible(false);
  EXPECT_FALSE(parts.pfPartVisibleByID(r1->ID()));
}

TEST_F(PartTest, ValueAndToleranceVanishAboveFourPins) {
  auto u1 = parts.Add("U1");
  u1->SetValue("10k");
  u1->SetTolerance("5%");
  // Four pins are the most a part can have and still show its value. The fifth pin makes both
  // texts read as empty.
  for (int i = 1; i <= 4; ++i) u1->PinAdd(std::to_string(i), float(i), 0, qviSides::qvTop);
  EXPECT_EQ(u1->Value(), "10k");
  u1->PinAdd("5", 5, 0, qviSides::qvTop);
  EXPECT_EQ(u1->Value(), "");
  EXPECT_EQ(u1->Tolerance(), "");
}

TEST_F(PartTest, ADeviceGivesTypeBomAndDescription) {
  auto r1 = parts.Add("R1");
  r1->SetPartType("CAP");
  auto device = std::make_shared<Device>("RES-10K");
  device->SetDeviceType("RES");
  device->SetDescription("thick film");
  r1->SetDevice(device);
  EXPECT_TRUE(r1->pfGetDeviceApplied());
  EXPECT_EQ(r1->PartType(), "RES");
  EXPECT_EQ(r1->BOM(), "RES-10K");
  EXPECT_EQ(r1->Description(), "thick film");
  // The type is read through the device, so a change there shows on the part at once. Taking the
  // device away does not bring back the part's earlier CAP: the last type taken from the device
  // stays.
  device->SetDeviceType("DIODE");
  EXPECT_EQ(r1->PartType(), "DIODE");
  r1->SetDevice(nullptr);
  EXPECT_EQ(r1->PartType(), "DIODE");
}

TEST_F(PartTest, FillColoursAndTheirReset) {
  test::ModelChangeLog changes;
  auto r1 = parts.Add("R1");
  r1->SetPartType("RES");
  // The new colour is built from the type's own colour plus 1, so it differs from the default
  // whatever that default is.
  const int32_t typeColor = r1->FillColor(qviSetColor::qvSCScreen);
  r1->PinAdd("1", 0, 0, qviSides::qvTop);
  r1->SetPinColor(1, 99);
  r1->SetFillStyle(qviFillStyle::qvFillTransparent);
  r1->SetFillColor(qviSetColor::qvSCScreen, typeColor + 1);
  EXPECT_EQ(r1->FillColor(qviSetColor::qvSCScreen), typeColor + 1);
  EXPECT_TRUE(changes.Heard(ModelChange::Highlight));
  r1->SetFillColor(qviSetColor::qvSCPrinterColor, 7);
  r1->SetFillColor(qviSetColor::qvSCPrinterGreyScale, 8);
  EXPECT_EQ(r1->FillColor(qviSetColor::qvSCPrinterColor), 7);
  EXPECT_EQ(r1->FillColor(qviSetColor::qvSCPrinterGreyScale), 8);

  // Resetting one part restores its fill style and clears its pin colours as well as its fill
  // colours.
  r1->ResetColors();
  EXPECT_EQ(r1->FillColor(qviSetColor::qvSCScreen), typeColor);
  EXPECT_EQ(r1->FillStyle(), qviFillStyle::qvFillSolid);
  EXPECT_EQ(r1->PinColor(1), 0);
}

TEST_F(PartTest, CentreAndSizeSettersAndTheirEffects) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 5, 3);
  EXPECT_FLOAT_EQ(u1->PackageOrigin(qviAxes::qvXAxis), 5.0f);
  EXPECT_FLOAT_EQ(u1->PackageOrigin(qviAxes::qvYAxis), 3.0f);
  EXPECT_FLOAT_EQ(u1->pfPlacementX(), 5.0f);

  // Sizes of zero or less are ignored, so the width stays at 0.1, which a part added without a
  // size has.
  u1->SetWidth(0);
  u1->SetWidth(-1);
  EXPECT_FLOAT_EQ(u1->Width(), 0.1f);
  u1->SetXCenter(6);
  EXPECT_FALSE(u1->pfHasBodyOutline());  // not compiled: the body stays as it is
  EXPECT_FLOAT_EQ(u1->PackageOrigin(qviAxes::qvXAxis), 6.0f);

  // With this setting the centre reads as 0, and the box is worked out from that reading: 0 - 0.1
  // / 2 = -0.05. The stored centre is untouched, as the 6 read after switching back shows.
  ModelRootState().xyTransForm = qviXYTransForm::qvXYTFFromDatum;
  EXPECT_EQ(u1->XCenter(), 0.0f);
  EXPECT_FLOAT_EQ(u1->MinX(), -0.05f);
  EXPECT_FLOAT_EQ(u1->MaxY(), 0.05f);
  ModelRootState().xyTransForm = qviXYTransForm::qvXYTFNone;
  EXPECT_FLOAT_EQ(u1->XCenter(), 6.0f);
}

TEST_F(PartTest, ACompiledPartRebuildsAndMovesItsBody) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 1, 1, 2, 1);
  u1->psSetCompiled();
  u1->SetWidth(4);
  EXPECT_FLOAT_EQ(u1->pfBodyWidth(), 4.0f);
  const LineArray& lines = u1->pfOutlineLines();
  // Six records make the drawn box: the aperture, a move to the first corner and four more that
  // close the rectangle. Their NetID field carries the part's ID.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].Pen, pen::kFirstAperture);
  EXPECT_EQ(lines[1].Pen, pen::kMove);
  EXPECT_EQ(lines[1].NetID, u1->ID());
  float minX = 1e6f, maxX = -1e6f;
  // Starts at 1 because record 0 is the aperture and not a corner. A width of 4 about centre 1
  // runs from -1 to 3.
  for (size_t i = 1; i < lines.size(); ++i)
    minX = std::min(minX, lines[i].X), maxX = std::max(maxX, lines[i].X);
  EXPECT_FLOAT_EQ(minX, -1.0f);
  EXPECT_FLOAT_EQ(maxX, 3.0f);

  // Moving the centre of a compiled part gives it a closed body outline, which the next move
  // shifts: centre 3 with height 1 puts the lowest vertex at 2.5.
  u1->SetXCenter(2);
  ASSERT_TRUE(u1->pfHasBodyOutline());
  EXPECT_TRUE(u1->BodyOutline()->Closed());
  EXPECT_FLOAT_EQ(u1->pfBodyCenterX(), 2.0f);
  u1->SetYCenter(3);
  float lowY = 1e6f;
  for (const auto& v : u1->BodyOutline()->pfVertices()) lowY = std::min(lowY, v.Y);
  EXPECT_FLOAT_EQ(lowY, 2.5f);
}

TEST_F(PartTest, PointInsidePartBandCornersAndSides) {
  auto top = parts.Add("U1", qviSides::qvTop, 0, 0, 2, 2);
  struct Case {
    float x, y;
    qviSides side;
    float allowance;
    bool inside;
  };
  // The allowance is a distance, so it rounds the corners: (1.08, 1.08) is about 0.113 from the
  // corner (1, 1) and outside an allowance of 0.1, while (1.05, 1.05) is about 0.071 away and
  // inside. With no allowance a point on the edge is outside.
  const Case cases[] = {
      {0.5f, 0.5f, qviSides::qvTop, 0, true},       {1.0f, 0.0f, qviSides::qvTop, 0, false},  // on the edge
      {1.08f, 1.08f, qviSides::qvTop, 0.1f, false}, {1.05f, 1.05f, qviSides::qvTop, 0.1f, true},
      {1.08f, 0.0f, qviSides::qvTop, 0.1f, true},   {0.5f, 0.5f, qviSides::qvAny, 0, false},
      {0.5f, 0.5f, qviSides::qvBottom, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(top->PointInsidePart(c.x, c.y, c.side, c.allowance), c.inside) << c.x << "," << c.y;
  auto both = parts.Add("J1", qviSides::qvBoth, 5, 5, 1, 1);
  EXPECT_TRUE(both->PointInsidePart(5, 5, qviSides::qvBottom, 0));
  EXPECT_TRUE(both->PointInsidePart(5, 5, qviSides::qvTop, 0));

  // Turned by 45 degrees, a 2 by 0.2 body reaches along the diagonal, not along the axes.
  auto turned = parts.Add("U2", qviSides::qvTop, 10, 10, 2, 0.2f);
  turned->SetRotation(45);
  // The first pass has no drawn lines and works from size and rotation, the second uses the drawn
  // body; both must agree. (10.6, 10.6) lies about 0.85 along the body, inside its half length of
  // 1, but (10.8, 10) lies about 0.57 off its axis, far beyond the half width of 0.1.
  for (bool drawn : {false, true}) {
    if (drawn) turned->psBuildOutlineLines(45);
    EXPECT_TRUE(turned->PointInsidePart(10.6f, 10.6f, qviSides::qvTop, 0)) << drawn;
    EXPECT_FALSE(turned->PointInsidePart(10.8f, 10.0f, qviSides::qvTop, 0)) << drawn;
    EXPECT_FLOAT_EQ(turned->PartEdgeSep(10, 10), -1.0f);
  }
}

TEST_F(PartTest, EdgeSeparationFromBoxOrOutline) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 0, 0, 2, 2);
  EXPECT_EQ(u1->PartEdgeSep(0, 0), -1.0f);
  EXPECT_FLOAT_EQ(u1->PartEdgeSep(4, 0), 3.0f);
  // The nearest point is the corner (1, 1), so the distance is that of a 3 by 4 triangle: 5. A
  // point inside answers -1 and not a depth.
  EXPECT_FLOAT_EQ(u1->PartEdgeSep(4, 5), 5.0f);
  // An outline wins over the box: its edge at x = 3 leaves 1 to the point (4, 0), where the box
  // gave 3.
  u1->BodyOutline()->psSetVertices({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}});
  EXPECT_FLOAT_EQ(u1->PartEdgeSep(4, 0), 1.0f);
}

// The footprint's drawing goes along with every whole-part move; an arc stays counter-clockwise
// through each reflection (its ends trade places).
TEST_F(PartTest, ShapeGraphicsFollowThePart) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 1, 2, 2, 1);
  PartShapeGraphic arc;
  arc.kind = PartShapeGraphic::Kind::Arc;
  arc.X1 = 2, arc.Y1 = 1, arc.X2 = 1, arc.Y2 = 2, arc.CentreX = 1, arc.CentreY = 1;
  u1->psAddShapeGraphic(arc);
  struct Step {
    const char* name;
    std::function<void(Part&)> apply;
    float x1, y1, x2, y2, cx, cy;
  };
  // Each step starts from the result of the one before. A mirror takes the argument minus the
  // coordinate: about 4, the ends (3, 0) and (2, 1) become (1, 0) and (2, 1), then trade places.
  // The swap adds its offsets after exchanging x and y, so the centre (2, 2) becomes (2, 3).
  const Step steps[] = {
      {"move", [](Part& p) { p.psMovePart(1, -1); }, 3, 0, 2, 1, 2, 0},
      {"mirror left to right", [](Part& p) { p.psMirrorPartLeftToRight(4); }, 2, 1, 1, 0, 2, 0},
      {"mirror top to bottom", [](Part& p) { p.psMirrorPartTopToBottom(2); }, 1, 2, 2, 1, 2, 2},
      {"swap x and y", [](Part& p) { p.psSwapPartXY(0, 1); }, 1, 3, 2, 2, 2, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply(*u1);
    ASSERT_EQ(u1->pfShapeGraphics().size(), 1u);
    const PartShapeGraphic& g = u1->pfShapeGraphics()[0];
    EXPECT_EQ(g.kind, PartShapeGraphic::Kind::Arc);
    EXPECT_FLOAT_EQ(g.X1, step.x1);
    EXPECT_FLOAT_EQ(g.Y1, step.y1);
    EXPECT_FLOAT_EQ(g.X2, step.x2);
    EXPECT_FLOAT_EQ(g.Y2, step.y2);
    EXPECT_FLOAT_EQ(g.CentreX, step.cx);
    EXPECT_FLOAT_EQ(g.CentreY, step.cy);
  }
}

TEST_F(PartTest, WholePartTransforms) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 1, 2, 2, 1);
  u1->psSetCompiled();
  u1->psBuildOutlineLines(0);
  u1->psSwapPartXY(0, 0);
  EXPECT_FLOAT_EQ(u1->Width(), 1.0f);
  EXPECT_FLOAT_EQ(u1->Height(), 2.0f);
  EXPECT_FLOAT_EQ(u1->XCenter(), 2.0f);
  EXPECT_FLOAT_EQ(u1->YCenter(), 1.0f);

  u1->psMirrorPartLeftToRight(0);
  EXPECT_FLOAT_EQ(u1->XCenter(), -2.0f);
  EXPECT_FLOAT_EQ(u1->PackageOrigin(qviAxes::qvXAxis), -2.0f);
  for (size_t i = 1; i < u1->pfOutlineLines().size(); ++i) EXPECT_LT(u1->pfOutlineLines()[i].X, 0.0f);
  u1->psMovePart(1, 1);
  EXPECT_FLOAT_EQ(u1->XCenter(), -1.0f);
  // The pinless part's centroid was its centre (1, 2): swapped, mirrored, then moved.
  EXPECT_FLOAT_EQ(u1->Centroid(qviAxes::qvYAxis), 2.0f);
  u1->psSwapPartSide();
  EXPECT_EQ(u1->Side(), qviSides::qvBottom);

  // A box that starts at 1000000 is not taken, so the width stays 0. The next call passes the
  // edges 0 to 2 and 0 to 4, which are kept as centre and size.
  u1->psSetPatternBox(1000000, 0, 1, 1);
  EXPECT_EQ(u1->pfPatternBoxWidth(), 0.0f);
  u1->psSetPatternBox(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(u1->pfPatternBoxX(), 1.0f);
  EXPECT_FLOAT_EQ(u1->pfPatternBoxHeight(), 4.0f);

  LineArray target(3);
  // Holds the last index in use, not a count. The six records go in from index 3 on, and it ends
  // at 2 + 6 = 8.
  int32_t last = 2;
  u1->pfCopyOutlineLines(target, last);
  EXPECT_EQ(last, 8);
  EXPECT_EQ(target[3].Pen, pen::kFirstAperture);
}

// A part's TestJet and VTEP sensor plates stay over the part when the board is moved, turned
// and flipped; the plate of another kind of test is left alone.
TEST_F(PartTest, TestJetSitesFollowTheBoardsMovesTurnsAndFlips) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 1, 2, 0.6f, 0.2f);
  auto addTest = [&](const std::string& key, qviPartTestType type) -> TestJet& {
    // The qualified name is needed: inside this fixture plain PartTest means the fixture itself.
    auto test = std::make_shared<qsb::PartTest>();
    test->SetKey(key);
    test->SetTestType(type);
    u1->Tests().Add(test, key);
    TestJet& site = test->TestJet();
    site.SetXCenter(u1->XCenter());
    site.SetYCenter(u1->YCenter());
    site.SetWidth(0.6f);
    site.SetHeight(0.2f);
    return site;
  };
  TestJet& jet = addTest("TJ", qviPartTestType::qvPTTTestJet);
  TestJet& vtep = addTest("VT", qviPartTestType::qvPTTVTep);
  TestJet& other = addTest("IC", qviPartTestType::qvPTTInCircuit);
  // Compares with the part as it is after each step rather than with fixed numbers. The plate is
  // 0.6 by 0.2, so one that kept its size while the part's width and height changed places would
  // fail.
  auto expectOverPart = [&](const char* step) {
    SCOPED_TRACE(step);
    for (TestJet* site : {&jet, &vtep}) {
      EXPECT_NEAR(site->XCenter(), u1->XCenter(), 1e-5f);
      EXPECT_NEAR(site->YCenter(), u1->YCenter(), 1e-5f);
      EXPECT_FLOAT_EQ(site->Width(), u1->Width());
      EXPECT_FLOAT_EQ(site->Height(), u1->Height());
    }
  };
  board.Move(3, -1);
  expectOverPart("moved");
  board.Rotate(qviRotateDirection::qvDCLKW, qviAxes::qvZAxis, 0, 0);
  expectOverPart("turned clockwise");
  board.Rotate(qviRotateDirection::qvDCCLKW, qviAxes::qvZAxis, 1, 1);
  expectOverPart("turned counter-clockwise");
  board.Rotate(qviRotateDirection::qvDCLKW, qviAxes::qvXAxis, 0, 0);
  expectOverPart("flipped about X");
  board.Rotate(qviRotateDirection::qvDCLKW, qviAxes::qvYAxis, 2, 0);
  expectOverPart("flipped about Y");
  EXPECT_FLOAT_EQ(other.XCenter(), 1.0f);
  EXPECT_FLOAT_EQ(other.YCenter(), 2.0f);
}

}  // namespace
}  // namespace qsb
