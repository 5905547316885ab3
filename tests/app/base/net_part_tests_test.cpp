// Access type and boundary-scan type names.
#include <gtest/gtest.h>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx {
namespace {

// Checks the helpers that look up, create, count and caption a board's net tests and part tests,
// along with a few rules about nets, parts and pads. The later tests share a one-board fixture
// whose current tester key is fixed, because tests are filed under keys built from it. Each of
// them builds its own nets, parts or layers on that board, calls a helper and reads the result
// back from the model. Several expectations build on the state left by the lines before them, so
// statement order matters inside a test.
TEST(NetPartTests, AccessAndBScanTypeNames) {
  EXPECT_EQ(gfGetAccessTypeName(0), "Accessible");
  EXPECT_EQ(gfGetAccessTypeName(5), "Unreliable");
  // The name range ends at 7: the numbers on either side of it, 8 and -1, give an empty text
  // instead of failing.
  EXPECT_EQ(gfGetAccessTypeName(7), "Extra");
  EXPECT_EQ(gfGetAccessTypeName(8), "");
  EXPECT_EQ(gfGetAccessTypeName(-1), "");
  const struct {
    int32_t coverage, netClass;
    // The coverage and the net class decide together. Class 6 reads "TAP Port" at coverage 0 but
    // "Bidir" at coverage 3, and coverage 2 reads "Interconnect" for class 1 but "None" for
    // classes 3 and 4. A coverage outside the range, 7, gives an empty text.
    const char* name;
  } cases[] = {{0, 6, "TAP Port"}, {0, 1, "None"},     {2, 4, "None"},     {2, 3, "None"},
               {7, 1, ""},         {1, 1, "Out Only"}, {5, 1, "Out Only"}, {2, 1, "Interconnect"},
               {3, 6, "Bidir"},    {4, 1, "In Only"}};
  for (const auto& c : cases)
    EXPECT_EQ(gfGetBScanTypeName(c.coverage, c.netClass), c.name) << c.coverage << "/" << c.netClass;
}

class NetTestsTest : public test::OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    // Set after the base SetUp. The net test made below takes this key as it is, and a part test
    // appends its type number to it, so type 2 becomes "T12".
    Program().tables.currentTesterKey = "T1";
  }
};

TEST_F(NetTestsTest, NetTestOfTheCurrentTesterAndItsFlags) {
  auto net = board->Nets()->Add("VCC", 1);
  auto test = gfGetOrAddNetTest(net.get());
  ASSERT_TRUE(test);
  EXPECT_EQ(test->Key(), "T1");
  // A second call must hand back the same object; a duplicate under the same key would show in the
  // count below.
  EXPECT_EQ(gfGetOrAddNetTest(net.get()), test);
  EXPECT_EQ(net->Tests().Count(), 1);
  EXPECT_FALSE(gfGetOrAddNetTest(nullptr));

  const struct {
    int16_t flag;
    const char* set;
    const char* cleared;
  } flags[] = {{1, "No Probe", "Probe"},
               {2, "No Access", "Accessible"},
               {3, "No Manual", "Manual"},
               {4, "Critical", "Non-Critical"},
               {5, "Dual Stage", "Single Stage"}};
  for (const auto& f : flags) {
    // The last argument is the state the flag has now, not the one wanted: false sets the flag and
    // returns the name of the set state, true clears it and returns the other name.
    EXPECT_EQ(gfToggleNetTestFlag(net.get(), f.flag, false), f.set);
    EXPECT_EQ(gfToggleNetTestFlag(net.get(), f.flag, true), f.cleared);
  }
  // The loop left flag 1 cleared, so this sets it again and checks that the toggle reaches the
  // very test fetched at the top.
  EXPECT_TRUE(gfToggleNetTestFlag(net.get(), 1, false) == "No Probe" && test->NoProbe());
  auto other = board->Nets()->Add("GND", 2);
  // An unknown flag number returns an empty text.
  EXPECT_EQ(gfToggleNetTestFlag(other.get(), 9, false), "");
  EXPECT_EQ(other->Tests().Count(), 1);  // made all the same
  EXPECT_EQ(gfToggleNetTestFlag(nullptr, 1, false), "");

  EXPECT_EQ(gfGetNetProbesCaption(net.get()), "Probes (0)");
  test->SetMinProbeCount(3);
  EXPECT_EQ(gfGetNetMinProbeCount(net.get()), 3);
  // The caption mentions the minimum only when there is one; with none it shows just the probe
  // count, as above.
  EXPECT_EQ(gfGetNetProbesCaption(net.get()), "Probes (0 of 3)");
  Program().tables.currentTesterKey = "T2";
  // The minimum of 3 belongs to the test of T1. Under T2 the same net reads 0, so the value
  // follows the current tester.
  EXPECT_EQ(gfGetNetMinProbeCount(net.get()), 0);
}

TEST_F(NetTestsTest, CountsAndCaption) {
  auto a = board->Nets()->Add("A", 1);
  auto b = board->Nets()->Add("B", 2);
  auto c = board->Nets()->Add("C", 3);
  a->SetNoConnect(true);
  b->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  b->SetNoConnect(true);
  c->SetNoConnect(false);
  c->SetCoverage(qsb::qviCoverage::qvCComplete);
  int32_t trueNC = 5;
  EXPECT_EQ(gfCountNoConnectNets(board.get(), trueNC), 2);
  // The second argument is added to, not reset: it enters as 5 and just one of the two no-connect
  // nets raises it, giving 6. Callers must initialise it.
  EXPECT_EQ(trueNC, 6);
  EXPECT_EQ(gfCountNoConnectNets(nullptr, trueNC), 0);
  // C is the one net given complete coverage, and that alone makes it count as boundary scan.
  EXPECT_EQ(gfCountBScanNets(board.get()), 1);
  EXPECT_EQ(gfCountHiddenOnlyNets(board.get()), 0);
  c->SetStatus(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly, true);
  EXPECT_EQ(gfCountHiddenOnlyNets(board.get()), 1);
  EXPECT_EQ(gfCountProbedNets(board.get()), 0);
  bool internalOnly = false;
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, 0, internalOnly), 2);
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, -1, internalOnly), 2);
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 4, 1, internalOnly), 0);
  internalOnly = true;
  // Two arguments differ from the calls above, the 3 and the flag, and together they bring the
  // count from 2 down to 1.
  EXPECT_EQ(gfCountNoConnectNetsOnSide(*board, 3, 0, internalOnly), 1);
  // Each flag only picks the word "Inc" or "Exc"; the numbers are the counts checked above. A null
  // board gives zeros.
  EXPECT_EQ(gfGetNetCountsCaption(true, true, true, board.get()), "Inc NC: 2, Inc BS: 1, Inc Hidden: 1");
  EXPECT_EQ(gfGetNetCountsCaption(false, false, false, nullptr), "Exc NC: 0, Exc BS: 0, Exc Hidden: 0");
}

TEST_F(NetTestsTest, PartTestsAndTestJetOutline) {
  auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 2);
  part->SetWidth(10);
  part->SetHeight(5);
  part->SetRotation(90);
  auto jet = gfGetOrAddPartTest(part.get(), 2);
  ASSERT_TRUE(jet);
  EXPECT_EQ(jet->Key(), "T12");
  // The part is 10 wide and 5 high, but turned by 90 degrees, so the outline on the board is 5 by
  // 10.
  EXPECT_EQ(jet->TestJet().Width(), 5);
  EXPECT_EQ(jet->TestJet().Height(), 10);
  EXPECT_EQ(jet->TestJet().ProbeType(), qsb::qviTestJetProbeType::qvTJPTTestJet);
  EXPECT_EQ(gfGetOrAddPartTest(part.get(), 2), jet);
  EXPECT_EQ(part->Tests().Count(), 1);
  EXPECT_EQ(gfGetPartTest(part.get(), "T12"), jet);
  EXPECT_FALSE(gfGetPartTest(part.get(), "T16"));
  EXPECT_FALSE(gfGetOrAddPartTest(nullptr, 2));

  // Rotations taken modulo 360: 450 and -90 turn the outline as 90 and 270 do; 180 does not.
  for (const auto& [rotation, swapped] : std::vector<std::pair<float, bool>>{
           {450, true}, {-90, true}, {270, true}, {180, false}, {45, false}}) {
    part->SetRotation(rotation);
    // A fresh test for each rotation, so no outline from the round before can satisfy the check.
    // It is never added to the part and does not affect the counts below.
    qsb::PartTest test;
    gsCopyPartGeometryToTestJet(part.get(), test);
    EXPECT_EQ(test.TestJet().Width(), swapped ? 5 : 10) << rotation;
  }
  auto vtep = gfGetOrAddPartTestByKey(part.get(), 6, "K", "PA1", 0);
  // The key passed in replaces the current tester's, and the type number is appended as before:
  // "K" and 6 give "K6". Type 6 also selects the VTEP probe, where type 2 selected TestJet.
  EXPECT_EQ(vtep->Key(), "K6");
  EXPECT_EQ(vtep->TestJet().ProbeType(), qsb::qviTestJetProbeType::qvTJPTVTEP);
  // The lookup ignores case: "k6" finds "K6".
  EXPECT_EQ(gfFindTestJetTest(part.get(), "k6"), vtep);
  auto other = board->Parts()->Add("U2", qsb::qviSides::qvTop);
  gfGetOrAddPartTestByKey(other.get(), 6, "K", "", 0);
  gfGetOrAddPartTestByKey(other.get(), 1, "K", "", 0);
  // U1 and U2 each hold a test of type 6. Type 2 exists only as T12 on U1, and the type 1 test on
  // U2 enters neither count.
  EXPECT_EQ(gfCountPartTestsOfType(*board, 6), 2);
  EXPECT_EQ(gfCountPartTestsOfType(*board, 2), 1);
  EXPECT_EQ(gfCountSelectedParts(*board), 0);
  // Selection is read from a marker inside the tag, so other text in front of it, here "X", does
  // not hide it.
  other->SetTag("X|slctd|");
  EXPECT_EQ(gfCountSelectedParts(*board), 1);
  EXPECT_FALSE(gfFindTestJetTest(part.get(), "none"));
}

TEST_F(NetTestsTest, BoundaryScanLogicPart) {
  auto make = [&](const std::string& name, int pins, bool withTms) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop);
    part->SetPartType("LOGIC");
    for (int i = 1; i <= pins; ++i)
      part->PinAdd(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop);
    part->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTTCK);
    if (withTms) part->SetPinBoundaryScanType(2, qsb::qviBoundaryScanType::qvBSTTMS);
    part->SetPinBoundaryScanType(3, qsb::qviBoundaryScanType::qvBSTTDI);
    part->SetPinBoundaryScanType(4, qsb::qviBoundaryScanType::qvBSTTDO);
    return part;
  };
  // Both conditions must hold: TCK, TMS, TDI and TDO all present, and enough pins. The next two
  // parts break one each, U2 lacking TMS and U3 having 15 pins instead of 16.
  EXPECT_TRUE(gfIsBScanLogicPart(*make("U1", 16, true)));
  EXPECT_FALSE(gfIsBScanLogicPart(*make("U2", 16, false)));
  EXPECT_FALSE(gfIsBScanLogicPart(*make("U3", 15, true)));
}

TEST_F(NetTestsTest, ColorNetsOfClass) {
  auto a = board->Nets()->Add("A", 1);
  auto b = board->Nets()->Add("B", 2);
  a->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  // A colour other than 0 to start with, so that the reset of nets outside the class can be seen
  // below.
  b->SetColor(7);
  gsColorNetsOfClass(*product, 8, 0xFF);
  EXPECT_EQ(a->Color(), 0xFF);
  EXPECT_EQ(b->Color(), 0);
}

TEST_F(NetTestsTest, PadsRetypedForConnectorsAndTestPoints) {
  using qsb::qviPadType;
  std::string key = "TraceTop";
  auto top = board->Layers()->Add("TraceTop", qsb::qviLayerTypes::qvLTTrace, "Top", &key);
  key = "TraceBottom";
  auto bottom = board->Layers()->Add("TraceBottom", qsb::qviLayerTypes::qvLTTrace, "Bottom", &key);
  // Adds a pad at (x, 0) and returns x, which serves as the handle for finding the pad again on
  // its layer.
  auto pad = [](qsb::Layer& layer, float x, qviPadType type) {
    layer.AddPad1(qsb::qviShapesTypes::qvSTCircle, x, 0, 0.05f, 0.05f, 0, 0, 0,
                  qsb::qviAccessType::qvATAccessible, "");
    layer.SetQVPadType(layer.FindPad(x, 0), type);
    return x;
  };
  auto device = product->Devices().Add("J");
  device->SetPartName("HDR1");
  // Places pins one unit apart from x, so J0 has pins at 10 and 11. All parts share one device,
  // which is how a single part name reaches them all.
  auto part = [&](const std::string& name, float x, int pins) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop);
    for (int i = 1; i <= pins; ++i)
      p->PinAdd(std::to_string(i), x + static_cast<float>(i - 1), 0, qsb::qviSides::qvTop);
    p->SetDevice(device);
    return p;
  };
  // A two-pin part first: skipped, and the single-pin parts after it are still re-typed.
  part("J0", 10, 2);
  const float t0 = pad(*top, 10, qviPadType::qvPTVia);
  part("J1", 1, 1);
  const float t1 = pad(*top, 1, qviPadType::qvPTVia), b1 = pad(*bottom, 1, qviPadType::qvPTPad);
  part("J2", 3, 1);
  const float t2 = pad(*top, 3, qviPadType::qvPTSMPin), b2 = pad(*bottom, 3, qviPadType::qvPTPad);
  auto type = [](qsb::Layer& layer, float x) { return layer.QVPadType(layer.FindPad(x, 0)); };
  // The re-typing call receives only names, so the product it works on has to be set in the
  // session first.
  CurrentSession().SetCurrentProduct(product);
  gsRetypePadsForDeviceType("HDR1", "conn");  // exact text only
  EXPECT_EQ(type(*top, t1), qviPadType::qvPTVia);
  gsRetypePadsForDeviceType("HDR1", "CONN");
  EXPECT_EQ(type(*top, t0), qviPadType::qvPTVia);
  // J1 has a via on top and a plain pad below it: as a connector the via becomes a through-hole
  // pin and the bottom pad its leg.
  EXPECT_EQ(type(*top, t1), qviPadType::qvPTTHPin);
  EXPECT_EQ(type(*bottom, b1), qviPadType::qvPTLeg);
  EXPECT_EQ(type(*top, t2), qviPadType::qvPTSMPin);  // no via: both left
  EXPECT_EQ(type(*bottom, b2), qviPadType::qvPTPad);
  gsRetypePadsForDeviceType("HDR1", "TESTPOINT");
  // This call starts from what CONN left behind: the through-hole pin and the leg both become
  // vias, while J2's pads stay as they were.
  EXPECT_EQ(type(*top, t1), qviPadType::qvPTVia);
  EXPECT_EQ(type(*bottom, b1), qviPadType::qvPTVia);
  EXPECT_EQ(type(*bottom, b2), qviPadType::qvPTPad);

  device->SetDeviceType("Connector");
  // Unlike the exact type text needed above, a device type of "Connector" is accepted here for
  // "CONN".
  EXPECT_TRUE(gfDevicesHaveType(product->Devices(), "CONN"));
  EXPECT_FALSE(gfDevicesHaveType(product->Devices(), "TESTPOINT"));
}

}  // namespace
}  // namespace qx
