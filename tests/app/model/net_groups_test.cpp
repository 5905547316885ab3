// The net group filters of a placement group and the run-wide states they leave.
#include <gtest/gtest.h>

#include "app/model/net_test_flags.h"
#include "app/probes/place_probes.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetGroups = ProbeModelTest;

TEST_F(NetGroups, NetChoiceByPlaceOnNets) {
  MakeBoard();
  auto b = Load();
  auto connected = NetOf(b, 0), noConnect = NetOf(b, 3);
  auto& f = Program().flags;
  struct Case {
    int32_t group;
    bool noConnectNet, includeNoConnectOption, expected;
    int32_t state;
  } cases[] = {{0, true, false, true, 2}, {1, false, false, true, 2},  {1, true, false, false, 0},
               {3, true, false, true, 2}, {3, false, false, false, 1}, {3, false, true, false, 0},
               {4, true, false, true, 2}};
  for (const auto& c : cases) {
    f.probeOptions[0] = c.includeNoConnectOption;
    f.netSelectionState = -1;
    auto net = c.noConnectNet ? noConnect : connected;
    EXPECT_EQ(net->InGroup(c.group, ""), c.expected) << "group " << c.group << " nc " << c.noConnectNet;
    EXPECT_EQ(f.netSelectionState, c.state) << "group " << c.group << " nc " << c.noConnectNet;
  }
  f.netSelectionState = 7;
  EXPECT_FALSE(connected->InGroup(9, ""));
  EXPECT_EQ(f.netSelectionState, 7);

  // One named net: names and patterns compared in upper case.
  connected->Name = "u1_clk";
  EXPECT_TRUE(connected->InGroup(2, "U1*"));
  connected->Name = "U12";
  EXPECT_TRUE(connected->InGroup(2, "u1*"));
  connected->Name = "U2";
  EXPECT_FALSE(connected->InGroup(2, "U1*"));
  EXPECT_EQ(f.netSelectionState, 0);
}

TEST_F(NetGroups, ClassesByModelClassOrName) {
  MakeBoard();
  auto gnd = board->Nets()->Add("GND");
  auto named = board->Nets()->Add("AGND");
  nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
  nets[1]->SetClass(qsb::qviGCNetClass::qvNCUnused);
  Program().flags.setNetClassOnLoad = false;
  auto b = Load();
  EXPECT_TRUE(NetOf(b, 0)->InClass(4));  // ground by its class, whatever its name
  EXPECT_EQ(Program().flags.netClassState, 2);
  EXPECT_TRUE(b->GetNetFromName("GND")->InClass(4));  // class none, a ground pattern matches
  EXPECT_TRUE(b->GetNetFromName("AGND")->InClass(4));
  EXPECT_FALSE(NetOf(b, 2)->InClass(4));
  EXPECT_EQ(Program().flags.netClassState, 0);
  EXPECT_TRUE(NetOf(b, 1)->InClass(5));
  EXPECT_FALSE(NetOf(b, 2)->InClass(5));
  EXPECT_TRUE(NetOf(b, 2)->InClass(0));
  EXPECT_FALSE(NetOf(b, 2)->InClass(1));  // the signal list holds no pattern
  EXPECT_EQ(gnd->Class(), qsb::qviGCNetClass::qvNCNone);
  EXPECT_EQ(named->Class(), qsb::qviGCNetClass::qvNCNone);
}

TEST_F(NetGroups, IncludeNetCombinesTheFilters) {
  MakeBoard();
  Program().tables.currentTesterKey = "TRI|";
  auto b = Load();
  auto net = NetOf(b, 0), nc = NetOf(b, 3);
  EXPECT_TRUE(nc->IncludeNet(nullptr));
  clsGroups group;
  group.SetPlaceOnNets(1);
  EXPECT_TRUE(net->IncludeNet(&group));
  EXPECT_FALSE(nc->IncludeNet(&group));
  group.SetNetClass(4);
  EXPECT_FALSE(net->IncludeNet(&group));
  group.SetNetClass(0);
  gfSetNetTestFlag(nets[0].get(), 2, false);
  EXPECT_TRUE(net->IncludeNet(&group));
  EXPECT_TRUE(Program().flags.lastNetNoAccess);
  gfSetNetTestFlag(nets[0].get(), 1, false);
  EXPECT_FALSE(net->IncludeNet(&group));
  EXPECT_TRUE(Program().flags.lastNetNoProbe);
  bool noProbe = false, noAccess = false, critical = true;
  NetOf(b, 1)->GetNetTests(noProbe, noAccess, critical);  // no tests: left as set
  EXPECT_TRUE(critical);
  EXPECT_FALSE(net->LimitedAccess(4));  // no access pad definitions loaded
}

// Without a current tester a flag goes into the net's unkeyed test, and the group filters find it.
TEST_F(NetGroups, NetTestsUnderNoTesterKeyAreFound) {
  MakeBoard();
  Program().tables.currentTesterKey.clear();
  auto b = Load();
  auto net = NetOf(b, 0);
  gfSetNetTestFlag(nets[0].get(), 1, false);
  bool noProbe = false, noAccess = false, critical = false;
  net->GetNetTests(noProbe, noAccess, critical);
  EXPECT_TRUE(noProbe);
  clsGroups group;
  EXPECT_FALSE(net->IncludeNet(&group));
  ASSERT_EQ(nets[0]->Tests().Count(), 1);  // found again, never added twice
  gfSetNetTestFlag(nets[0].get(), 1, true);
  EXPECT_EQ(nets[0]->Tests().Count(), 1);
}

}  // namespace
}  // namespace qx::test
