// Net test flags of the current tester, flag lists, relay tests and the no-connect command.
#include <gtest/gtest.h>

#include "app/model/net_name_lists.h"
#include "app/model/net_test_flags.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "boardlib/devices/net_test.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using NetTestFlags = ProbeModelTest;

// Flags live in a test entry stored on the net under the current tester's key, so the key has to
// be set before any flag is written or read.
TEST_F(NetTestFlags, SetReadAndTesterKeys) {
  MakeBoard();
  Program().tables.currentTesterKey = "TRI|";
  qsb::Net* net = nets[0].get();
  // False as the last argument sets the flag and true clears it; the returned text names the state
  // the net is now in.
  EXPECT_EQ(gfSetNetTestFlag(net, 4, false), "Critical");
  ASSERT_TRUE(net->Tests().Item("TRI|"));
  EXPECT_TRUE(net->Tests().Item("TRI|")->Critical());
  EXPECT_TRUE(gfNetHasTestFlag(net, 4));
  EXPECT_EQ(gfSetNetTestFlag(net, 4, true), "Non-Critical");
  EXPECT_FALSE(gfNetHasTestFlag(net, 4));
  struct Case {
    int32_t flag;
    const char* on;
    const char* off;
  } cases[] = {{1, "No Probe", "Probe"},
               {2, "No Access", "Accessible"},
               {3, "No Manual", "Manual"},
               {5, "Dual Stage", "Single Stage"}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfSetNetTestFlag(net, c.flag, false), c.on);
    EXPECT_EQ(gfSetNetTestFlag(net, c.flag, true), c.off);
  }
  // A flag number outside 1 to 5 and a null net both give an empty text. The count of 1 below
  // shows that all five flags share one entry.
  EXPECT_EQ(gfSetNetTestFlag(net, 6, false), "");
  EXPECT_EQ(gfSetNetTestFlag(nullptr, 1, false), "");
  EXPECT_EQ(net->Tests().Count(), 1);
  // The loop above left its flags cleared, so flag 1 is set again under TRI|. Otherwise the checks
  // under the other key would pass even if the tester were ignored.
  gfSetNetTestFlag(net, 1, false);
  Program().tables.currentTesterKey = "3070|";  // another tester: its own test
  for (int32_t flag = 1; flag <= 5; ++flag) EXPECT_FALSE(gfNetHasTestFlag(net, flag)) << flag;
}

TEST_F(NetTestFlags, FlagListsAndNetLists) {
  MakeBoard();
  Program().tables.currentTesterKey = "TRI|";
  // The pattern has to be in place before Load, which applies it. It matches BOTNET and BOTHNET,
  // but not TOPNET or NCTOP.
  gNetNameLists().gasvNoProbeNets = {"BOT*"};
  gfSetNetTestFlag(nets[3].get(), 1, false);  // flagged by hand, matches no pattern
  auto b = Load();                            // the flags by name are applied on load
  EXPECT_TRUE(gfNetHasTestFlag(nets[1].get(), 1));
  EXPECT_TRUE(gfNetHasTestFlag(nets[2].get(), 1));
  EXPECT_FALSE(gfNetHasTestFlag(nets[0].get(), 1));
  gsSetAllNetTestFlagsByName(*board, false);
  EXPECT_TRUE(gfNetHasTestFlag(nets[1].get(), 1));
  std::vector<NetListEntry> list;
  // This has to follow the last setting pass by name, which would flag BOTHNET again.
  gfSetNetTestFlag(nets[2].get(), 1, true);  // BOTHNET matches but carries no flag now
  gsGetNetsByProbeTypeOrName(b.get(), gNetNameLists().gasvNoProbeNets, list, 1, true);
  // The size runs one ahead of the nets expected: 3 for two nets, 4 for three. NCTOP is listed for
  // its flag alone, while BOTHNET's matching name is not enough when the last argument is true.
  ASSERT_EQ(list.size(), 3u);  // BOTNET, NCTOP
  // The same vector is passed again and ends at 4, so the call replaces the earlier entries
  // instead of appending to them.
  gsGetNetsByProbeTypeOrName(b.get(), gNetNameLists().gasvNoProbeNets, list, 1, false);
  EXPECT_EQ(list.size(), 4u);  // and BOTHNET by its name
  // Clearing by name touches only nets that match a pattern, which is why NCTOP keeps its flag.
  gsSetAllNetTestFlagsByName(*board, true);
  EXPECT_FALSE(gfNetHasTestFlag(nets[1].get(), 1));
  EXPECT_TRUE(gfNetHasTestFlag(nets[3].get(), 1));  // the hand-set flag stays
}

TEST_F(NetTestFlags, NodesMinimumCountsAndRelays) {
  MakeBoard();
  Program().tables.currentTesterKey = "TRI|";
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Last, {.key = "NTST|1|", .text = "Tests"});
  // The children come in flag order, 1 to 5, each showing the cleared wording while no flag is
  // set.
  gsExpandNetTestNodes(tree, *node, nets[0].get());
  std::vector<std::string> texts;
  for (const auto* child : tree.Find("NTST|1|")->Children()) texts.push_back(child->Text());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Probe", "Accessible", "Manual", "Non-Critical", "Single Stage"}));
  gfSetNetTestFlag(nets[0].get(), 2, false);
  gsExpandNetTestNodes(tree, *tree.Find("NTST|1|"), nets[0].get());
  EXPECT_EQ(tree.Find("NTST|1|NNA|")->Text(), "No Access");
  EXPECT_EQ(tree.Find("NTST|1|NNA|")->Tag(), "NNA|");
  // Expanding again replaces the old children: with a null net the five flag nodes give way to a
  // single None node.
  gsExpandNetTestNodes(tree, *tree.Find("NTST|1|"), nullptr);
  EXPECT_TRUE(tree.Find("NTST|1|None"));
  EXPECT_EQ(tree.Find("NTST|1|")->Children().size(), 1u);

  // A minimum of 1 is left as it is, while 3 drops to 0, so the result of 1 matches the one net
  // changed.
  gfGetOrAddNetTest(nets[0].get())->SetMinProbeCount(1);
  gfGetOrAddNetTest(nets[1].get())->SetMinProbeCount(3);
  EXPECT_EQ(gfClearMinProbeCounts(board.get()), 1);
  EXPECT_EQ(nets[0]->Tests().Item("TRI|")->MinProbeCount(), 1);
  EXPECT_EQ(nets[1]->Tests().Item("TRI|")->MinProbeCount(), 0);

  gsAddGPRelayToNet(nets[0].get());
  EXPECT_TRUE(messages->Shown().empty());
  // The relay is kept under its own key, GPR|, beside the tester's entry. A second request only
  // shows the message, so the net ends with two tests, not three.
  gsAddGPRelayToNet(nets[0].get());
  EXPECT_EQ(messages->Last().text, "Net already has GP Relay");
  ASSERT_TRUE(nets[0]->Tests().Item("GPR|"));
  EXPECT_EQ(nets[0]->Tests().Item("GPR|")->TestType(), "GPRELAY");
  EXPECT_EQ(nets[0]->Tests().Count(), 2);  // the tester's test and the relay
}

TEST_F(NetTestFlags, NoConnectAsksWherePinsOrClassCallForIt) {
  MakeBoard();
  auto lonely = board->Nets()->Add("LONELY");
  u1->PinAdd1("7", 8, 8, qsb::qviSides::qvTop, lonely->ID(), {}, {});
  // Pins added straight to a part reach the net's pin count through this recount, and that count
  // decides whether the question is asked. LONELY has one pin, so it is set silently.
  board->Nets()->RecountNetPins();
  auto b = Load();
  auto one = b->GetNetFromName("LONELY");
  gsSetNetNoConnect(b.get(), one.get(), true);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_TRUE(lonely->NoConnect());

  auto two = NetOf(b, 2);
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 3, 2, 0.1f, 0.1f);
  u2->PinAdd1("1", 3, 2, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  board->Nets()->RecountNetPins();
  ASSERT_GE(nets[2]->PinCount(), 2);
  const int32_t before = b->NetsCount(4, 1, 0, false);
  nets[0]->SetNoConnect(true);  // changed behind the counts' back
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsSetNetNoConnect(b.get(), two.get(), true);
  EXPECT_EQ(messages->Last().text, "This net has more than one pin!  Continue?");
  EXPECT_EQ(messages->Last().title, "Set No Connect");
  EXPECT_FALSE(nets[2]->NoConnect());
  // BOTHNET was refused, so the rise of one comes from TOPNET alone, whose changed flag the
  // recount picked up.
  EXPECT_EQ(b->NetsCount(4, 1, 0, false), before + 1);  // recounted even after No
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsSetNetNoConnect(b.get(), two.get(), true);
  EXPECT_TRUE(nets[2]->NoConnect());

  // With this class, clearing the flag asks as well, and No leaves the net a no-connect.
  nets[2]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsSetNetNoConnect(b.get(), two.get(), false);
  EXPECT_EQ(messages->Last().text, "This net is an internal no connect net!  Continue?");
  EXPECT_TRUE(nets[2]->NoConnect());
  // Emptying the record lets the next check see only LONELY's call, which has neither the class
  // nor a second pin to ask about.
  messages->ClearShown();
  gsSetNetNoConnect(b.get(), one.get(), false);
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_FALSE(lonely->NoConnect());
}

}  // namespace
}  // namespace qx::test
