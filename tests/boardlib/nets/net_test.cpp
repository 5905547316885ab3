// The net: aliases by group, the no-connect rule, sides and parts on the net, status flags,
// the power definition and a net outside any board.
#include <gtest/gtest.h>

#include "boardlib/devices/power.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class NetTest : public test::LibraryTest {
 protected:
  CircuitBoard board;
  Nets& nets = *board.Nets();
};

TEST_F(NetTest, ANewNetIsAVisibleNoConnectWithoutAliases) {
  auto net = nets.Add("VCC");
  EXPECT_TRUE(net->NoConnect());
  EXPECT_TRUE(net->Visible());
  EXPECT_EQ(net->NetAliasesCount(), 0);
  EXPECT_EQ(net->NetAlias(1), "");
  EXPECT_EQ(net->Name(5), "VCC");
  EXPECT_FALSE(net->Status(qviNetStatusType::qvNSSelected));
  net->SetStatus(qviNetStatusType::qvNSLimitedAccess, true);
  net->SetStatus(static_cast<qviNetStatusType>(7), true);  // ignored
  EXPECT_TRUE(net->Status(qviNetStatusType::qvNSLimitedAccess));
  EXPECT_FALSE(net->Status(static_cast<qviNetStatusType>(7)));
}

TEST_F(NetTest, AliasesByGroup) {
  auto net = nets.Add("N1");
  EXPECT_EQ(net->NetAliasAdd("", 0), 0);  // the empty element of a net without aliases counts
  EXPECT_EQ(net->NetAliasAdd("SIG", 2), 1);
  EXPECT_EQ(net->NetAliasAdd("SIG", 2), 0);
  EXPECT_EQ(net->NetAliasAdd("sig", 2), 2);  // case counts
  EXPECT_EQ(net->Name(2), "SIG");
  EXPECT_EQ(net->Name(0), "N1");
  EXPECT_EQ(net->Name(-1), "N1");

  net->SetName("A7", 7);  // a group without alias gets one
  net->SetName("B7", 7);  // and then keeps it
  EXPECT_EQ(net->NetAliasesCount(), 3);
  EXPECT_EQ(net->NetAlias(3), "B7");
  EXPECT_EQ(net->NetGroup(3), 7);
  net->SetName("", 0);
  EXPECT_EQ(net->Name(), "N1");

  net->NetAliasDelete(1);
  EXPECT_EQ(net->NetAliasesCount(), 2);
  EXPECT_EQ(net->NetAlias(1), "sig");
  EXPECT_EQ(net->NetAlias(2), "B7");
  net->NetAliasDelete(0);
  net->NetAliasDelete(3);
  EXPECT_EQ(net->NetAliasesCount(), 2);
  net->SetNetAlias(5, "x");
  net->SetNetGroup(0, 9);
  EXPECT_EQ(net->NetGroup(5), 0);
  net->NetAliasDelete(1);
  net->NetAliasDelete(1);
  EXPECT_EQ(net->NetAliasesCount(), 0);
  EXPECT_EQ(net->NetAliasAdd("", 0), 0);  // the single empty element is back
}

TEST_F(NetTest, NoConnectFollowsClassSettingAndPins) {
  auto net = nets.Add("N");
  net->psSetPinCount(10);
  EXPECT_FALSE(net->NoConnect());
  net->SetClass(qviGCNetClass::qvNCInternalNoConnect);
  EXPECT_TRUE(net->NoConnect());
  net->SetClass(qviGCNetClass::qvNCSignal);
  EXPECT_FALSE(net->NoConnect());  // automatic again
  net->SetNoConnect(true);
  EXPECT_TRUE(net->NoConnect());
  EXPECT_EQ(net->Class(), qviGCNetClass::qvNCSignal);
  net->SetClass(qviGCNetClass::qvNCInternalNoConnect);
  net->SetNoConnect(false);
  EXPECT_EQ(net->Class(), qviGCNetClass::qvNCNone);
  net->psSetPinCount(1);
  EXPECT_FALSE(net->NoConnect());  // cleared beats the pin count
}

TEST_F(NetTest, SidesComeFromTheOuterTracePads) {
  auto top = board.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "TOP");
  auto bottom = board.Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "BOTTOM");
  const int32_t code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  auto both = nets.Add("BOTH"), onlyTop = nets.Add("TOP"), none = nets.Add("NONE");
  top->pfAddPad(1, 1, code, both->ID(), 0, 0, 0, "", "", 0, 0);
  bottom->pfAddPad(1, 1, code, both->ID(), 0, 0, 0, "", "", 0, 0);
  top->pfAddPad(2, 1, code, onlyTop->ID(), 0, 0, 0, "", "", 0, 0);

  EXPECT_EQ(both->Side(), qviSides::qvBoth);
  EXPECT_TRUE(both->OnSide(qviSides::qvTop, false));
  EXPECT_FALSE(both->OnSide(qviSides::qvTop, true));
  EXPECT_TRUE(onlyTop->OnSide(qviSides::qvTop, true));
  EXPECT_FALSE(onlyTop->OnSide(qviSides::qvBottom, false));
  EXPECT_FALSE(none->OnSide(qviSides::qvAny, false));
  EXPECT_EQ(nets.CountGroup(qviSides::qvTop, false, false), 2);
  EXPECT_EQ(nets.CountGroup(qviSides::qvTop, true, false), 1);
  EXPECT_EQ(nets.CountGroup(qviSides::qvNone, false, false), 1);
  EXPECT_EQ(nets.CountGroup(qviSides::qvBoth, false, false), 2);
  EXPECT_EQ(nets.CountGroup(qviSides::qvAny, false, true), 0);  // pinless nets are no-connects
  both->psSetPinCount(2);
  EXPECT_EQ(nets.CountGroup(qviSides::qvAny, false, true), 1);
}

TEST_F(NetTest, HasPartsCountsMatchesInOrder) {
  auto net = nets.Add("N", 3);
  auto parts = board.Parts();
  auto p5 = parts->Add("P5", qviSides::qvTop, 0, 0, 0, 0, 5);
  auto p9 = parts->Add("P9", qviSides::qvTop, 0, 0, 0, 0, 9);
  p9->PinAdd1("1", 0, 0, qviSides::qvTop, 3, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  p5->PinAdd1("1", 1, 0, qviSides::qvTop, 4, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  EXPECT_TRUE(net->HasParts({5, 9}, 0));
  EXPECT_FALSE(net->HasParts({9, 5}, 0));
  EXPECT_TRUE(net->HasParts({0, 9}, 2));
  EXPECT_FALSE(net->HasParts({0, 9}, 1));  // the 0 already counted one
  EXPECT_FALSE(net->HasParts({0, 0}, 2));
  EXPECT_FALSE(net->HasParts({77}, 0));  // no such part
}

TEST_F(NetTest, PowerSupplyDefMakesTheNetFixed) {
  auto net = nets.Add("VDD");
  net->SetClass(qviGCNetClass::qvNCSignal);
  auto power = net->PowerSupplyDef("PS1", "3.3", "volts", "GND");
  EXPECT_EQ(net->Power(), power);
  EXPECT_EQ(net->Class(), qviGCNetClass::qvNCFixed);
  EXPECT_FLOAT_EQ(power->Voltage(), 3.3f);
  EXPECT_EQ(power->CurrentLimit(), 0.0f);
  EXPECT_EQ(power->NetReference(), "GND");
  EXPECT_EQ(net->IsProbed(qviSides::qvTop), 0);  // no test-point set, no connection
}

// Colour, sides and the pin list belong to the board: on a net removed from its board, or kept
// after the board ended, they fail with object-not-set; the members that need no board answer.
TEST_F(NetTest, ANetWithoutABoardFailsWhereItNeedsTheBoard) {
  auto net = nets.Add("N");
  nets.Remove("N");
  EXPECT_EQ(net->CircuitBoard(), nullptr);
  auto raisesNotSet = [](auto call) {
    try {
      call();
    } catch (const platform::Error& e) {
      return e.Number() == platform::err::kObjectNotSet;
    }
    return false;
  };
  EXPECT_TRUE(raisesNotSet([&] { net->SetColor(255); }));
  EXPECT_EQ(net->Color(), 255);  // stored before the board is needed
  EXPECT_TRUE(raisesNotSet([&] { net->Side(); }));
  EXPECT_TRUE(raisesNotSet([&] { net->OnSide(qviSides::qvAny, false); }));
  EXPECT_TRUE(raisesNotSet([&] { net->PinsList(); }));
  EXPECT_FALSE(net->HasParts({0}, 0));
  EXPECT_EQ(net->IsProbed(qviSides::qvTop), 0);  // no test-point set and no connected net

  auto gone = std::make_shared<CircuitBoard>();
  auto kept = gone->Nets()->Add("K");
  gone.reset();
  EXPECT_EQ(kept->CircuitBoard(), nullptr);
  EXPECT_TRUE(raisesNotSet([&] { kept->SetColor(1); }));
  EXPECT_TRUE(raisesNotSet([&] { kept->PinsList(); }));

  // A net removed from a board that then ends does not reach the gone board.
  auto ends = std::make_shared<CircuitBoard>();
  auto removed = ends->Nets()->Add("R");
  ends->Nets()->Remove("R");
  ends.reset();
  EXPECT_TRUE(raisesNotSet([&] { removed->OnSide(qviSides::qvTop, false); }));
}

}  // namespace
}  // namespace qsb
