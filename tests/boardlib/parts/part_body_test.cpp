// A part's body and size from its pins and pads, its technology, impedance, probing and versions.
#include <gtest/gtest.h>

#include <cmath>

#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PartBodyTest : public test::LibraryTest {
 protected:
  int32_t Rect(float w, float h) {
    return board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, w, h, 0, 0);
  }
  // A rectangle whose table entry carries a turn in radians (codes from pfGetBoardShapeCode never do
  // for quarter turns).
  int32_t TurnedRect(float w, float h, float radians) {
    Primitive1Entry e = board.Primitives1()[size_t(Rect(w, h) - 8192)];
    e.D3 = radians;
    return board.pfFindOrAddPrimitive1(e);
  }
  void Pin(Part& part, const std::string& name, float x, float y, int32_t code, int32_t side = 1) {
    part.pfAddPin(name, x, y, side, false, code, 0, 0, false, 0);
  }
  CircuitBoard board;
  Parts& parts = *board.Parts();
};

TEST_F(PartBodyTest, SizingFromPadsOfTwoPinParts) {
  const int32_t pad = Rect(0.04f, 0.02f);
  // Pins on one horizontal line, rotation 0: the pad box, centred between the pins.
  auto r1 = parts.Add("R1", qviSides::qvTop, 5, 5, 1, 1);
  Pin(*r1, "1", 0, 0, pad);
  Pin(*r1, "2", 0.1f, 0, pad);
  r1->psSizePartFromPads(false);
  EXPECT_NEAR(r1->Width(), 0.14f, 1e-6);
  EXPECT_NEAR(r1->Height(), 0.02f, 1e-6);
  EXPECT_NEAR(r1->XCenter(), 0.05f, 1e-6);
  EXPECT_NEAR(r1->Centroid(qviAxes::qvXAxis), 0.05f, 1e-6);
  EXPECT_EQ(r1->Centroid(qviAxes::qvZAxis), 0.0f);
  EXPECT_NEAR(r1->pfBodyWidth(), 0.14f, 1e-6);  // no body box yet: it takes the part box
  ASSERT_TRUE(r1->pfHasBodyOutline());
  EXPECT_EQ(r1->BodyOutline()->DesignSource(), 1);  // built from the body rectangle

  // Pins on a 45 degree diagonal: the part lies along them, mirror reset.
  auto c1 = parts.Add("C1", qviSides::qvTop, 0, 0, 1, 1);
  c1->psSetMirror(1);
  Pin(*c1, "1", 1, 1, pad);
  Pin(*c1, "2", 1.1f, 1.1f, pad);
  c1->psSizePartFromPads(false);
  EXPECT_NEAR(c1->Width(), std::hypot(0.1, 0.1) + 0.02, 1e-5);
  EXPECT_NEAR(c1->Height(), 0.04f, 1e-6);
  EXPECT_NEAR(c1->XCenter(), 1.05f, 1e-6);
  EXPECT_EQ(c1->pfMirror(), 0);
}

// The board's pads extent is the box of every part's pads: a later part widens it and never
// replaces it, a turned pad counts with its sides swapped, and a pinless part adds nothing.
TEST_F(PartBodyTest, PadsExtentOfAllPartsWidensAndTurnsPads) {
  auto wide = parts.Add("U1");
  Pin(*wide, "1", 1, 1, TurnedRect(0.4f, 0.2f, 1.5707964f));  // covers x 0.9..1.1, y 0.8..1.2
  auto narrow = parts.Add("U2");
  Pin(*narrow, "1", 2, 1, Rect(0.1f, 0.1f));  // covers x 1.95..2.05, y 0.95..1.05
  parts.Add("E1", qviSides::qvTop, 9, 9, 1, 1);
  struct Case {
    qviMetric metric;
    qviAxes axis;
    float expected;
  };
  for (const Case& c : {Case{qviMetric::qvMEMin, qviAxes::qvXAxis, 0.9f},
                        Case{qviMetric::qvMEMax, qviAxes::qvXAxis, 2.05f},
                        Case{qviMetric::qvMEMin, qviAxes::qvYAxis, 0.8f},
                        Case{qviMetric::qvMEMax, qviAxes::qvYAxis, 1.2f},
                        Case{qviMetric::qvMEWidth, qviAxes::qvYAxis, 1.15f},
                        Case{qviMetric::qvMELength, qviAxes::qvXAxis, 0.4f}}) {
    SCOPED_TRACE(static_cast<int>(c.metric) * 10 + static_cast<int>(c.axis));
    EXPECT_NEAR(parts.PadsExtent(c.metric, c.axis), c.expected, 1e-5);
  }
}

// A round pad stored with its diameter only (height 0) covers that diameter both ways in the
// board's pads extent, as it does in the part's own sizing.
TEST_F(PartBodyTest, PadsExtentCountsARoundPadWithoutHeightAsRound) {
  const int32_t round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.06f, 0.06f, 0, 0);
  board.Primitives1()[size_t(round - 8192)].D2 = 0;
  auto j1 = parts.Add("J1");
  Pin(*j1, "1", 1, 1, round);
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMin, qviAxes::qvYAxis), 0.97f, 1e-6);
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMax, qviAxes::qvYAxis), 1.03f, 1e-6);
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMax, qviAxes::qvXAxis), 1.03f, 1e-6);
}

TEST_F(PartBodyTest, PadExtentsTurnedPadsAndPinlessParts) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 3, 4, 1, 1);
  float minX = 7, minY = 7, maxX = 7, maxY = 7;
  float x = 0, y = 0;
  u1->pfGetPinsCenter(x, y);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(y, 4.0f);
  Pin(*u1, "1", 1, 1, 0);
  u1->psGetPinPadExtents(minX, minY, maxX, maxY);  // no shaped pin: nothing written
  EXPECT_EQ(minX, 7.0f);
  EXPECT_EQ(maxY, 7.0f);

  for (float turn : {1.5707964f, -1.5707964f}) {
    SCOPED_TRACE(turn);
    auto p = parts.Add("P" + std::to_string(turn));
    Pin(*p, "1", 1, 1, TurnedRect(0.04f, 0.02f, turn));
    p->psGetPinPadExtents(minX, minY, maxX, maxY);
    EXPECT_NEAR(maxX - minX, 0.02f, 1e-6);
    EXPECT_NEAR(maxY - minY, 0.04f, 1e-6);
  }

  // Without pins and body box the part keeps its box; a pattern box becomes part and body box.
  auto empty = parts.Add("E1", qviSides::qvTop, 2, 2, 0.5f, 0.5f);
  empty->psSizePartFromPads(false);
  EXPECT_EQ(empty->Width(), 0.5f);
  EXPECT_EQ(empty->XCenter(), 2.0f);
  auto patterned = parts.Add("E2", qviSides::qvTop, 2, 2, 0.5f, 0.5f);
  patterned->psSetPatternBox(0, 0, 1, 2);
  patterned->psSizePartFromPads(false);
  EXPECT_EQ(patterned->Width(), 1.0f);
  EXPECT_EQ(patterned->Height(), 2.0f);
  EXPECT_EQ(patterned->YCenter(), 1.0f);
  EXPECT_EQ(patterned->pfBodyHeight(), 2.0f);
}

TEST_F(PartBodyTest, BodyBoxReplacedOnlyWhenFarLargerThanThePads) {
  const int32_t pad = Rect(0.1f, 0.1f);
  for (float body : {2.0f, 1.1f}) {
    SCOPED_TRACE(body);
    auto u = parts.Add("U" + std::to_string(body), qviSides::qvTop);
    for (int i = 0; i < 4; ++i) Pin(*u, std::to_string(i + 1), float(i % 2), float(i / 2), pad);
    u->psSetBodyBox(0.5f, 0.5f, body, body);  // pad box 1.1 x 1.1
    u->psSizePartFromPads(false);
    EXPECT_NEAR(u->pfBodyWidth(), body > 1.5f ? 1.1f : body, 1e-6);
  }
}

TEST_F(PartBodyTest, ResizeToARectangleOrBackToThePads) {
  auto u1 = parts.Add("U1", qviSides::qvTop, 2, 3, 0.2f, 0.2f);
  u1->Resize(1, 0.5f, 0);
  EXPECT_EQ(u1->Width(), 1.0f);
  EXPECT_EQ(u1->Height(), 0.5f);
  auto corners = u1->BodyOutline()->pfVertices();
  ASSERT_GE(corners.size(), 4u);
  float minX = 100, maxX = -100, minY = 100, maxY = -100;
  for (auto& c : corners) {
    minX = std::min(minX, c.X), maxX = std::max(maxX, c.X);
    minY = std::min(minY, c.Y), maxY = std::max(maxY, c.Y);
  }
  EXPECT_FLOAT_EQ(minX, 1.5f);
  EXPECT_FLOAT_EQ(maxX, 2.5f);
  EXPECT_FLOAT_EQ(minY, 2.75f);
  EXPECT_FLOAT_EQ(maxY, 3.25f);

  const int32_t pad = Rect(0.1f, 0.1f);
  Pin(*u1, "1", 0, 0, pad);
  Pin(*u1, "2", 0, 2, pad);
  u1->Resize(0, 0, 0);  // the old body goes; the pads size the part
  EXPECT_NEAR(u1->Height(), 2.1f, 1e-6);
  EXPECT_NEAR(u1->YCenter(), 1.0f, 1e-6);
  EXPECT_NEAR(u1->BodyOutline()->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis), 2.1f, 1e-5);

  // Four pins sized on request from their pin box when turned.
  auto u2 = parts.Add("U2", qviSides::qvTop);
  u2->SetRotation(30);
  for (int i = 0; i < 4; ++i) Pin(*u2, std::to_string(i + 1), float(i % 2) * 2, float(i / 2), pad);
  u2->Resize(0, 1, 30);
  EXPECT_NEAR(u2->Width(), 2.1f, 1e-6);
  EXPECT_NEAR(u2->Height(), 1.1f, 1e-6);
}

TEST_F(PartBodyTest, SmallPropertiesOfTheBody) {
  auto u1 = parts.Add("U1", qviSides::qvTop);
  u1->SetPackageHeight(0.2f);
  u1->SetPackageHeight(-1);
  EXPECT_EQ(u1->PackageHeight(), 0.2f);
  EXPECT_FALSE(u1->DrawPackageTolerance(qviToleranceType::qvTTProbeKeepout));
  u1->SetDrawPackageTolerance(qviToleranceType::qvTTProbeKeepout, true);
  EXPECT_FALSE(u1->pfHasBodyOutline());
  u1->BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.01f);
  u1->SetDrawPackageTolerance(qviToleranceType::qvTTProbeKeepout, true);
  EXPECT_TRUE(u1->DrawPackageTolerance(qviToleranceType::qvTTProbeKeepout));

  const int32_t pad = Rect(0.05f, 0.05f);
  Pin(*u1, "1", 1, 1, pad, 1);
  Pin(*u1, "2", 2, 1, pad, 2);
  EXPECT_EQ(u1->FindPin(2, 1), 2);  // either side
  EXPECT_EQ(u1->FindPin(2, 1, qviSides::qvTop), 0);
  EXPECT_EQ(u1->FindPin(1.01f, 1, qviSides::qvTop), 1);
  u1->SetPinAlias(2, "B");
  EXPECT_EQ(u1->PinAlias(2), "B");
  u1->psRenamePartPin(2, "K");
  EXPECT_EQ(u1->PinName(2), "K");
  EXPECT_EQ(parts.pfLookUpPinKey("", "U1.K"), u1->pfPinIndexes()[1]);
  u1->psSetPackageOrigin(2, 9);
  EXPECT_EQ(u1->PackageOrigin(qviAxes::qvYAxis), 9.0f);
}

TEST_F(PartBodyTest, TechnologyFromThePadsUnderThePins) {
  auto top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  const int32_t pad = Rect(0.06f, 0.06f);
  top->pfAddPad(1, 1, pad, 0, 0, 0, 0, "TH Pin: J1-1", "", int32_t(qviPadType::qvPTTHPin), 0);
  bottom->pfAddPad(2, 1, pad, 0, 0, 0, 0, "TH Leg: J1-2", "", int32_t(qviPadType::qvPTLeg), 0);
  top->pfAddPad(3, 1, pad, 0, 0, 0, 0, "SM Pin: U1-1", "", int32_t(qviPadType::qvPTSMPin), 0);

  EXPECT_EQ(parts.Add("E1")->Technology(), "SM");  // no pins
  auto j1 = parts.Add("J1", qviSides::qvTop);
  Pin(*j1, "1", 1, 1, pad, 1);
  Pin(*j1, "2", 2, 1, pad, 2);
  EXPECT_EQ(j1->Technology(), "TH");
  auto u1 = parts.Add("U1", qviSides::qvTop);
  Pin(*u1, "1", 3, 1, pad, 1);
  Pin(*u1, "2", 4, 1, pad, 1);  // no pad at all
  EXPECT_EQ(u1->Technology(), "SM");
  u1->SetTechnology("MIXED");
  EXPECT_EQ(u1->Technology(), "MIXED");
}

TEST_F(PartBodyTest, ImpedanceBetweenNets) {
  auto r1 = parts.Add("R1");
  r1->SetPartType("RES");
  r1->SetValue("4.7k");
  r1->PinAdd1("1", 0, 0, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r1->PinAdd1("2", 1, 0, qviSides::qvTop, 4, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  EXPECT_EQ(r1->Impedance(3, 4), "4700||");
  EXPECT_EQ(r1->Impedance(4, 3), "4700||");
  EXPECT_EQ(r1->Impedance(0, 4), "");
  EXPECT_EQ(r1->Impedance(3, 5), "");

  // A device's measured farads win over the text.
  auto device = std::make_shared<Device>("C100N");
  device->ValueAdd(1e-7f, qviValueType::qvVTFarad, 0, 0);
  r1->SetDevice(device);
  EXPECT_EQ(r1->Impedance(3, 4), "||1E-07");

  // Three pins without device or circuit: nothing known.
  auto q1 = parts.Add("RN1");
  q1->SetPartType("RES");
  q1->SetValue("1k");
  for (int i = 1; i <= 3; ++i)
    q1->PinAdd1(std::to_string(i), float(i), 1, qviSides::qvTop, 3 + i % 2, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
  EXPECT_EQ(q1->Impedance(3, 4), "");

  // With a device circuit, the element joining the two pins gives the value, whichever of its
  // pins was defined on the part's first pin.
  auto network = std::make_shared<Device>("RNET");
  auto circuit = network->CircuitRef("RNET");
  auto r = circuit->Element("R", "RES", "220,OHM");
  r->PinDef("1", "");
  r->PinDef("2", "");
  circuit->Node("2")->ConnectDef("R", "1", "Pin");
  circuit->Node("1")->ConnectDef("R", "2", "Pin");
  q1->SetDevice(network);
  EXPECT_EQ(q1->Impedance(3, 4), "220||");
}

TEST_F(PartBodyTest, TestJetSiteOfTheFirstSensorTestForTheTester) {
  auto u1 = parts.Add("U1");
  EXPECT_EQ(u1->pfGetTestJetSite(""), nullptr);  // no tests made
  auto add = [&](const char* key, qviPartTestType type) {
    auto t = std::make_shared<PartTest>();
    t->SetKey(key);
    t->SetTestType(type);
    u1->Tests().Add(t, key);
    return t;
  };
  add("ICT|3070", qviPartTestType::qvPTTInCircuit);
  auto vtep = add("VTEP|3070", qviPartTestType::qvPTTVTep);
  auto jet = add("JET|i5000", qviPartTestType::qvPTTTestJet);
  EXPECT_EQ(u1->pfGetTestJetSite(""), &vtep->TestJet());
  EXPECT_EQ(u1->pfGetTestJetSite("I5000"), &jet->TestJet());
  EXPECT_EQ(u1->pfGetTestJetSite("TRI"), nullptr);
}

TEST_F(PartBodyTest, ProbedWhenTheCurrentSetReachesEveryPinNet) {
  auto r1 = parts.Add("R1");
  r1->PinAdd1("1", 0, 0, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  r1->PinAdd1("2", 1, 0, qviSides::qvTop, 4, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  EXPECT_FALSE(r1->IsProbed(qviSides::qvAny));  // no current set
  auto set = board.Fixtures()->Add("MFK|");
  board.Fixtures()->SetCurrent(set);
  set->TPAddWithNet(1, "TP1", 0, 0, qviSides::qvBottom, 0, 3);
  EXPECT_FALSE(r1->IsProbed(qviSides::qvAny));
  set->TPAddWithNet(2, "TP2", 1, 0, qviSides::qvBottom, 0, 4);
  EXPECT_TRUE(r1->IsProbed(qviSides::qvBottom));
  EXPECT_FALSE(r1->IsProbed(qviSides::qvTop));
}

TEST_F(PartBodyTest, HiddenPartsWithoutVersionMarksAreMissingFromTheBase) {
  auto r1 = parts.Add("R1");
  EXPECT_FALSE(r1->NotInstalled(""));
  r1->SetVisible(false);
  EXPECT_TRUE(r1->NotInstalled(""));
  EXPECT_TRUE(r1->NotInstalled("BASE"));
  r1->SetNotInstalled("Lite", true);
  EXPECT_EQ(r1->pfNotInstalledVersions(), (std::vector<std::string>{"BASE", "Lite"}));

  // Removing the only version a part was hidden by shows it again in the base version.
  auto c1 = parts.Add("C1");
  c1->SetNotInstalled("Lite", true);
  board.SetVersion(0, "Lite");
  EXPECT_FALSE(c1->Visible());
  board.SetVersion(1, "");
  EXPECT_TRUE(c1->Visible());
  EXPECT_FALSE(r1->Visible());  // missing from the base version itself
}

}  // namespace
}  // namespace qsb
