// Kind labels of the pads under part pins: surface and through-hole pins, legs, fingers, test
// points, vias under parts, the compile's reclassification and the pads under a hidden part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class PinPadLabelTest : public test::LibraryTest {
 protected:
  PinPadLabelTest() {
    top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
    mask = board.Layers()->Add("SMT", qviLayerTypes::qvLTSolderMask, "Top");
  }
  int32_t Rect(float w, float h) {
    return board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, w, h, 0, 0);
  }
  // Pads are added in ascending X so that the pad search order keeps their indexes.
  int32_t Pad(Layer& layer, float x, float y, float w, float h, int32_t net = 0, int32_t pinIndex = 0,
              const std::string& label = "") {
    layer.pfAddPad(x, y, Rect(w, h), net, pinIndex, 0, 0, label, "", 0, 0);
    return layer.PadsCount();
  }
  std::shared_ptr<Part> NewPart(const std::string& name, qviSides side, std::initializer_list<float> pinXs,
                                float y = 1, int32_t net = 0) {
    auto part = board.Parts()->Add(name, side);
    int pin = 1;
    for (float x : pinXs)
      part->PinAdd1(std::to_string(pin++), x, y, side, net, qviAccessType::qvATAccessible,
                    qviPinConnect::qviPMNone);
    return part;
  }
  void Through(std::initializer_list<float> xs, float y, float d) {
    auto drill = board.DrillCollection()->Add("", "");
    drill->SetHoleType(qviGCHoleType::qvHTElectrical);
    drill->psSetDrillSpan(1);
    for (float x : xs) drill->DrillAdd(x, y, d, true);
  }
  CircuitBoard board;
  std::shared_ptr<Layer> top, bottom, mask;
};

TEST_F(PinPadLabelTest, SurfaceAndThroughHolePinsAndTheirLegs) {
  auto u1 = NewPart("U1", qviSides::qvTop, {1, 2});
  auto j1 = NewPart("J1", qviSides::qvTop, {3, 4});
  Through({3, 4}, 1, 0.04f);
  Pad(*mask, 1, 1, 0.08f, 0.08f);
  const int32_t smd = Pad(*top, 1, 1, 0.05f, 0.05f);
  Pad(*top, 2, 1, 0.05f, 0.05f);
  const int32_t th = Pad(*top, 3, 1, 0.06f, 0.06f);
  Pad(*top, 4, 1, 0.06f, 0.06f);
  const int32_t leg = Pad(*bottom, 3, 1, 0.06f, 0.06f);

  LayersState().popUpFields.PadType = true;  // the pointer's pop-up shows the kind
  EXPECT_EQ(top->FindPad(1, 1), smd);
  EXPECT_EQ(LayersState().hit.Label, "SM Pin: U1-1");
  EXPECT_EQ(top->PadType(smd), "SM Pin: U1-1");  // no mask suffix on a pin
  EXPECT_EQ(top->QVPadType(smd), qviPadType::qvPTSMPin);
  EXPECT_EQ(top->PadName(smd), "U1-1");
  EXPECT_EQ(top->PadType(th), "TH Pin: J1-1");
  EXPECT_EQ(top->QVPadType(th), qviPadType::qvPTTHPin);
  EXPECT_EQ(bottom->PadType(leg), "TH Leg: J1-1");
  EXPECT_EQ(bottom->QVPadType(leg), qviPadType::qvPTLeg);
  EXPECT_EQ(j1->Technology(), "TH");
  EXPECT_EQ(u1->Technology(), "SM");

  // A hidden part's pads read as plain pads and keep the mask suffix.
  u1->SetVisible(false);
  EXPECT_EQ(top->PadType(smd), "Pad, Relief (80x80)");
}

TEST_F(PinPadLabelTest, FingersConnectorsAndTestPoints) {
  auto p1 = NewPart("P1", qviSides::qvBoth, {1, 2});
  const int32_t finger = Pad(*top, 1, 1, 0.1f, 0.3f);
  EXPECT_EQ(top->PadType(finger), "Finger: P1-1");
  EXPECT_EQ(top->QVPadType(finger), qviPadType::qvPTFinger);

  // A one-pin connector through the board: unreliable access on pad and pin.
  auto conn = std::make_shared<Device>("HDR1");
  conn->SetDeviceType("CONN");
  auto j2 = NewPart("J2", qviSides::qvTop, {3}, 1, 7);
  j2->SetDevice(conn);
  Through({3}, 1, 0.04f);
  const int32_t connPad = Pad(*top, 3, 1, 0.06f, 0.06f, 7);

  // One-pin test points get the preferred access only while the compiler is asked to set it.
  auto tp = NewPart("tp5", qviSides::qvTop, {5}, 1, 8);
  auto mh = NewPart("MH1", qviSides::qvTop, {6}, 1, 8);
  const int32_t tpPad = Pad(*top, 5, 1, 0.04f, 0.04f, 8);
  const int32_t mhPad = Pad(*top, 6, 1, 0.04f, 0.04f, 8);
  LayersState().compilerSetPadAccess = static_cast<int32_t>(qviCompilerPadAccessDefaults::qvCPASet1PinParts);

  EXPECT_EQ(top->PadType(connPad), "TH Pin: J2-1");
  EXPECT_EQ(top->PadAccess(connPad), qviAccessType::qvATUnreliable);
  EXPECT_EQ(j2->PinAccess(1), qviAccessType::qvATUnreliable);
  EXPECT_EQ(top->PadType(tpPad), "Pad, Masked");
  EXPECT_EQ(top->PadAccess(tpPad), qviAccessType::qvATPreferred);
  EXPECT_EQ(tp->PinAccess(1), qviAccessType::qvATPreferred);
  EXPECT_EQ(top->PadType(mhPad), "Pad, Masked");
  EXPECT_EQ(top->PadAccess(mhPad), qviAccessType::qvATAccessible);
  EXPECT_EQ(mh->PinAccess(1), qviAccessType::qvATAccessible);
}

TEST_F(PinPadLabelTest, AOneSidedPartIsAFingerByItsPackagesType) {
  Product product;
  board.psSetContainer(&product);
  product.Packages().Add("EDGE40", "EDGE40")->SetPackageType("Edge Connector");
  product.Packages().Add("SO8", "SO8")->SetPackageType("SOIC");
  struct Case {
    const char* part;
    float x;
    const char* package;
    const char* label;
  } cases[] = {{"P1", 1, "EDGE40", "Finger: P1-1"}, {"P2", 2, "SO8", "SM Pin: P2-1"}, {"P3", 3, "", "SM Pin: P3-1"}};
  std::vector<int32_t> pads;
  for (const Case& c : cases) {
    NewPart(c.part, qviSides::qvTop, {c.x, c.x + 0.5f})->SetPackageRef(c.package);
    pads.push_back(Pad(*top, c.x, 1, 0.05f, 0.05f));  // small: no finger by its size
    Pad(*top, c.x + 0.5f, 1, 0.05f, 0.05f);
  }
  for (size_t i = 0; i < pads.size(); ++i) EXPECT_EQ(top->PadType(pads[i]), cases[i].label);
  EXPECT_EQ(top->QVPadType(pads[0]), qviPadType::qvPTFinger);
  board.psSetContainer(nullptr);
}

TEST_F(PinPadLabelTest, LargeViasUnderPartsAndLegsOfPinsOnTheOtherSide) {
  auto u1 = NewPart("U1", qviSides::qvTop, {1, 2});
  u1->SetXCenter(1.5f);
  u1->SetYCenter(1);
  u1->SetWidth(2);
  u1->SetHeight(1);
  Through({1.5f}, 1.2f, 0.02f);
  const int32_t under = Pad(*top, 1.5f, 1.2f, 0.04f, 0.04f);
  Through({5}, 5, 0.02f);
  const int32_t alone = Pad(*top, 5, 5, 0.04f, 0.04f);
  EXPECT_EQ(top->PadType(under), "Via (20), Under U1, Masked");
  EXPECT_EQ(top->PadStatus(under) & 128, 128);
  top->SetPadStatus(alone, 128);
  EXPECT_EQ(top->PadType(alone), "Via (20), Masked");
  EXPECT_EQ(top->PadStatus(alone) & 128, 0);

  // A bottom part's through pin seen from the top is its leg.
  NewPart("J9", qviSides::qvBottom, {7, 8});
  Through({7, 8}, 1, 0.04f);
  Pad(*bottom, 7, 1, 0.06f, 0.06f);
  const int32_t leg = Pad(*top, 7, 1, 0.06f, 0.06f);
  EXPECT_EQ(top->PadType(leg), "TH Leg: J9-1");
}

TEST_F(PinPadLabelTest, CompileBringsPadStackLabelsInLineWithTheTechnology) {
  auto u1 = NewPart("U1", qviSides::qvTop, {1, 2});
  u1->SetTechnology("SM");
  auto j1 = NewPart("J1", qviSides::qvTop, {3});
  j1->SetTechnology("TH");
  const auto& pins = u1->pfPinIndexes();
  const int32_t pin = Pad(*top, 1, 1, 0.05f, 0.05f, 0, pins[0], "TH Pin: x");
  const int32_t leg = Pad(*bottom, 2, 1, 0.05f, 0.05f, 0, pins[1], "TH Leg: x");
  const int32_t kept = Pad(*top, 3, 1, 0.05f, 0.05f, 0, j1->pfPinIndexes()[0], "TH Pin: x");
  top->psClassifyCompiledPads();
  bottom->psClassifyCompiledPads();
  EXPECT_EQ(top->PadType(pin), "SM Pin: U1-1");
  EXPECT_EQ(top->QVPadType(pin), qviPadType::qvPTSMPin);
  EXPECT_EQ(bottom->PadType(leg), "Via: U1-2");
  EXPECT_EQ(bottom->QVPadType(leg), qviPadType::qvPTVia);
  EXPECT_EQ(top->PadType(kept), "TH Pin: J1");  // a one-pin part's pad carries the part's name alone
}

// One pass labels pad after pad in the same buffers: each label has its own pad's mask word only.
TEST_F(PinPadLabelTest, CompileLabelsEachUnlabelledPadByItsOwnMask) {
  struct Case {
    const char* part;
    float x, maskSize;  // no mask pad when maskSize is 0
    const char* label;
  };
  const Case cases[] = {{"R1", 1, 0.08f, "Pad, Relief (80x80)"},
                        {"R2", 2, 0, "Pad, Masked"},
                        {"R3", 3, 0.04f, "Pad, Relief (40x40)"}};
  std::vector<int32_t> pads;
  for (const Case& c : cases) {
    auto part = NewPart(c.part, qviSides::qvTop, {c.x});
    part->SetTechnology("SM");  // the pass itself labels the pad
    if (c.maskSize > 0) Pad(*mask, c.x, 1, c.maskSize, c.maskSize);
    pads.push_back(Pad(*top, c.x, 1, 0.05f, 0.05f, 0, part->pfPinIndexes()[0]));
  }
  top->psClassifyCompiledPads();
  for (size_t i = 0; i < pads.size(); ++i) EXPECT_EQ(top->pfGetPadLabel(pads[i]), cases[i].label) << cases[i].part;
}

TEST_F(PinPadLabelTest, HidingAndShowingAPartReclassifiesThePadsUnderIt) {
  auto u1 = NewPart("U1", qviSides::qvTop, {1, 2}, 1, 3);
  const int32_t a = Pad(*top, 1, 1, 0.05f, 0.05f, 3);
  const int32_t b = Pad(*top, 2, 1, 0.05f, 0.05f, 3);
  EXPECT_EQ(top->PadType(a), "SM Pin: U1-1");
  u1->SetVisible(false);
  EXPECT_EQ(top->PadType(a), "Pad, Masked");
  EXPECT_EQ(top->PadAccess(b), qviAccessType::qvATAccessible);
  EXPECT_EQ(u1->PinAccess(2), qviAccessType::qvATAccessible);
  u1->SetVisible(true);
  EXPECT_EQ(top->PadType(b), "SM Pin: U1-2");
  EXPECT_EQ(top->PadAccess(b), qviAccessType::qvATUnreliable);
  EXPECT_EQ(u1->PinAccess(1), qviAccessType::qvATUnreliable);
}

}  // namespace
}  // namespace qsb
