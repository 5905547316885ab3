// A net's power supply in the trees (its values, their prompts and the power node's menu), GP relays
// added from the tester tree, the low-impedance threshold prompt and group tests, the net pair
// menus and the nets that need more than one probe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/tree_nodes.h"
#include "app/model/net_pairs.h"
#include "app/tree/multi_probe_net_nodes.h"
#include "app/probes/completion.h"
#include "app/testers/setup_completion.h"
#include "app/tree/power_supply_nodes.h"
#include "app/tree/tester_nodes.h"
#include "app/base/session.h"
#include "app/model/board_tree_nodes.h"
#include "app/testers/families.h"
#include "app/testers/tree_completion.h"
#include "boardlib/devices/family.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "app/views/net_pair_clicks.h"
#include "app/views/popup_menus.h"
#include "app/views/power_supply_clicks.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

class PowerSupplyNodes : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    my = Load();
  }
  // The net's "Power: " node under its net node, as the net expansion makes it.
  const platform::TreeNode& PowerNode(size_t net) {
    const std::string netKey = "CBTK|CB|" + board->Key() + "|NT|" + std::to_string(nets[net]->ID()) + "|";
    if (!tree.Exists(netKey))
      tree.Add("", platform::TreeRelation::Child, {.key = netKey, .text = nets[net]->Name()});
    const std::string key = netKey + "PWRSUP|";
    if (const auto* n = tree.Find(key)) return *n;
    return *tree.Add(netKey, platform::TreeRelation::Child,
                     {.key = key, .text = gfGetNetPowerCaption(*nets[net]), .tag = "PWRSUP|"});
  }
  Texts Children(const platform::TreeNode& node) {
    Texts texts;
    for (const auto* c : node.Children()) texts.push_back(c->Text());
    return texts;
  }
  std::shared_ptr<qsb::Power> GiveSupply(size_t net) {
    auto power = std::make_shared<qsb::Power>();
    power->SetName("VCC");
    power->SetVoltage(5);
    power->SetCurrentLimit(0.5f);
    power->SetNetReference("BOTNET");
    power->SetID(3);
    nets[net]->SetPower(power);
    return power;
  }

  platform::TreeView tree;
  std::shared_ptr<clsMyCircuitBoard> my;
};

TEST_F(PowerSupplyNodes, ValuesListedAndEditedThroughTheirPrompts) {
  const auto& none = PowerNode(1);
  gsExpandPowerSupplyNode(tree, none, nets[1].get());
  EXPECT_TRUE(none.Children().empty());
  EXPECT_EQ(none.Color(), gfGetCompletionColor(0, true));  // no supply: incomplete

  auto power = GiveSupply(0);
  const auto& node = PowerNode(0);
  gsExpandPowerSupplyNode(tree, node, nets[0].get());
  ASSERT_EQ(Children(node), (Texts{"Voltage: 5", "Current: 0.5", "Reference: BOTNET", "Number: 3"}));
  EXPECT_EQ(node.Children()[3]->Tag(), "PWRSUP|I");

  struct Case {
    size_t child;
    std::string answer, text, message;
  };
  const Case cases[] = {
      {0, "5m", "Voltage: 0.005", ""},
      {0, "abc", "Voltage: 0.005", "Invalid Value: abc"},
      {1, "2", "Current: 2", ""},
      {1, "x1", "Current: 2", "Invalid Value: x1"},
      {3, "16", "Number: 16", ""},
      {3, "2.4", "Number: 2", ""},
      {3, "17", "Number: 2", "Invalid Number! Enter a value from 1 to 16"},
      {3, "0", "Number: 2", "Invalid Number! Enter a value from 1 to 16"},
      {3, "-3", "Number: 2", "Invalid Number! Enter a value from 1 to 16"},
      {3, "x", "Number: 2", "Invalid Number! Enter a value from 1 to 16"},
      {2, "onEEach", "Reference: ONEEACH", ""},
      {2, "missing", "Reference: ONEEACH", "Could not find net 'missing'!"},
  };
  for (const auto& c : cases) {
    messages->ClearShown();
    messages->QueueText(c.answer);
    const auto& value = *node.Children()[c.child];
    gsEditPowerSupplyValue(tree, value, *board, nets[0].get());
    EXPECT_EQ(value.Text(), c.text) << c.answer;
    EXPECT_EQ(
        messages->Shown().back().kind == platform::PromptKind::MsgBox ? messages->Shown().back().text : "",
        c.message)
        << c.answer;
  }
  EXPECT_FLOAT_EQ(power->Voltage(), 0.005f);
  EXPECT_EQ(power->ID(), 2);
  EXPECT_EQ(power->NetReference(), "ONEEACH");
}

// Each value of a supply shows its own completion; an edit recolours the values and the board's
// "Power Supply Nets" node above them.
TEST_F(PowerSupplyNodes, ValuesAndTheSuppliesNodeTakeTheirCompletionColours) {
  auto power = GiveSupply(0);
  power->SetCurrentLimit(0);  // not set: incomplete
  const std::string supplies = "TSTK|CB|" + board->Key() + "|PWRSUPS|";
  constexpr int32_t kStale = 0x123456;
  tree.Add("", platform::TreeRelation::Child,
           {.key = supplies, .text = "Power Supply Nets", .tag = "PWRSUPS|", .color = kStale});
  const std::string key = supplies + "NT|" + std::to_string(nets[0]->ID()) + "|PWRSUP|";
  const auto& node = *tree.Add(supplies, platform::TreeRelation::Child,
                               {.key = key, .text = gfGetNetPowerCaption(*nets[0]), .tag = "PWRSUP|"});
  gsExpandPowerSupplyNode(tree, node, nets[0].get());
  ASSERT_EQ(node.Children().size(), 4u);
  const int32_t complete = gfGetCompletionColor(2, true);
  const int32_t missing = gfGetCompletionColor(0, Program().flags.setupCriteria[1]);
  ASSERT_NE(complete, missing);
  EXPECT_EQ(node.Children()[0]->Color(), complete);  // voltage 5
  EXPECT_EQ(node.Children()[1]->Color(), missing);   // current 0

  messages->QueueText("2");
  gsEditPowerSupplyValue(tree, *node.Children()[1], *board, nets[0].get());
  EXPECT_EQ(node.Children()[1]->Color(), complete);
  EXPECT_EQ(tree.Find(supplies)->Color(), gfGetCompletionColor(gfGetPowerSuppliesCompletion(*board), true));
  EXPECT_NE(tree.Find(supplies)->Color(), kStale);
}

TEST_F(PowerSupplyNodes, ThePowerNodeMenuAddsOnTheClickedNetAndDeletesWhenConfirmed) {
  const auto& node = PowerNode(2);  // BOTHNET, not the current net
  ASSERT_EQ(node.Text(), "Power: None");
  messages->QueuePopup({"Add Power Supply To Net BOTHNET"});
  messages->QueueText("VDD");
  messages->QueueText("3.3");
  messages->QueueText("1");
  gsPowerSupplyNodeClick(tree, node, *my);
  ASSERT_TRUE(nets[2]->Power());
  EXPECT_EQ(node.Text(), "Power: VDD");
  EXPECT_EQ(Children(node), (Texts{"Voltage: 3.3", "Current: 1", "Reference: ", "Number: 0"}));
  // A net with a supply offers only the deletion; refused, the supply stays.
  messages->QueuePopup({"Delete Power Supply"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gsPowerSupplyNodeClick(tree, node, *my);
  EXPECT_TRUE(nets[2]->Power());
  EXPECT_FALSE(MenuForm().Row("mnuPowerSupply", 0)->visible);
  messages->QueuePopup({"Delete Power Supply"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsPowerSupplyNodeClick(tree, node, *my);
  EXPECT_FALSE(nets[2]->Power());
  EXPECT_EQ(node.Text(), "Power: None");
  EXPECT_TRUE(node.Children().empty());
}

// A board node of the tester tree: the family menu refilled from the current product, the fixed
// and ground class nodes and the board node coloured as the later recolour colours them, and the
// TestJet node listing the plates that carry TestJet sites.
TEST_F(PowerSupplyNodes, TheTesterBoardNodesFamiliesColoursAndTestJetPlates) {
  CurrentSession().SetCurrentProduct(product);
  auto family = std::make_shared<qsb::Family>();
  family->SetName("TTL");
  family->SetKey("TTL");
  product->Families().Add(family, "TTL");
  NetFamilyMenuItems()[3] = {};
  const std::string boardKey = "TSTK|CB|" + board->Key() + "|";
  tree.Add("", platform::TreeRelation::Child, {.key = boardKey, .text = "B", .tag = "CB|"});
  gsAddTesterGroupNodes(tree, *tree.Find(boardKey), *board);
  EXPECT_EQ(NetFamilyMenuItems()[3].caption, "TTL");
  EXPECT_TRUE(NetFamilyMenuItems()[3].visible);
  for (const char* kind : {"NCFXD|", "NCGND|"}) {
    SCOPED_TRACE(kind);
    const std::string key = boardKey + kind;
    const int32_t made = tree.Find(key)->Color(), boardMade = tree.Find(boardKey)->Color();
    gfColorTesterNode(tree, kind, *tree.Find(key), my.get());
    EXPECT_EQ(tree.Find(key)->Color(), made);
    EXPECT_EQ(tree.Find(boardKey)->Color(), boardMade);
  }
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetName("Probe");
  plate->DrawingObjects().Add("TJP|");
  product->Plates().Add(plate, "PPK|");
  const std::string testJet = boardKey + "TJS|";
  tree.Add(boardKey, platform::TreeRelation::Child, {.key = testJet, .text = "TestJet", .tag = "TJS|"});
  gsTreeNodeExpand(tree, *tree.Find(testJet), false);
  ASSERT_EQ(tree.Find(testJet)->Children().size(), 1u);
  EXPECT_EQ(tree.Find(testJet)->Children()[0]->Tag(), "TJP|");
}

// A supply whose number lies outside 1 to 16 is not complete, though every other value is set.
TEST_F(PowerSupplyNodes, ASupplyNumberOutsideOneToSixteenIsNotComplete) {
  auto power = GiveSupply(0);
  const auto& node = PowerNode(0);
  gsExpandPowerSupplyNode(tree, node, nets[0].get());
  const int32_t complete = gfGetCompletionColor(2, true);
  EXPECT_EQ(node.Color(), complete);
  for (int32_t number : {0, 17}) {
    power->SetID(number);
    gsExpandPowerSupplyNode(tree, *tree.Find(node.Key()), nets[0].get());
    EXPECT_NE(tree.Find(node.Key())->Color(), complete) << number;
  }
}

// A confirmed delete lists again the first node whose Tag holds the Tag of the power node's
// grandparent (here the board's "Power Supply Nets" node).
TEST_F(PowerSupplyNodes, AConfirmedDeleteListsThePowerNodesGrandparentAgain) {
  GiveSupply(0);
  const std::string supplies = "TSTK|CB|" + board->Key() + "|PWRSUPS|";
  tree.Add("", platform::TreeRelation::Child, {.key = supplies, .text = "Power Supply Nets", .tag = "PWRSUPS|"});
  const std::string netKey = supplies + "NT|" + std::to_string(nets[0]->ID()) + "|";
  tree.Add(supplies, platform::TreeRelation::Child, {.key = netKey, .text = nets[0]->Name(), .tag = "NT|"});
  const std::string key = netKey + "PWRSUP|";
  tree.Add(netKey, platform::TreeRelation::Child, {.key = key, .text = "Power: VCC", .tag = "PWRSUP|"});
  std::vector<std::string> listed;
  tree.events.Expand = [&](const platform::TreeNode& n) { listed.push_back(n.Key()); };
  messages->QueuePopup({"Delete Power Supply"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gsPowerSupplyNodeClick(tree, *tree.Find(key), *my);
  EXPECT_FALSE(nets[0]->Power());
  // Closed and opened again: its expander lists the power nets anew.
  EXPECT_EQ(listed, std::vector<std::string>{supplies});
}

// After a net's power node named that net on the add item, the board's "Power Supply Nets" node
// offers it for the current net again.
TEST_F(PowerSupplyNodes, TheSuppliesNodeMenuAddsToTheCurrentNetUnderItsOwnCaption) {
  messages->QueueCancel();
  gsPowerSupplyNodeClick(tree, PowerNode(2), *my);
  ASSERT_EQ(MenuForm().Row("mnuPowerSupply", 0)->caption, "Add Power Supply To Net BOTHNET");
  const std::string supplies = "TSTK|CB|" + board->Key() + "|PWRSUPS|";
  const auto& node =
      *tree.Add("", platform::TreeRelation::Child, {.key = supplies, .text = "Power Supply Nets", .tag = "PWRSUPS|"});
  messages->ClearShown();
  messages->QueueCancel();
  EXPECT_TRUE(gfPowerOrRelayNodeClick(tree, node, *my, 2));
  ASSERT_FALSE(messages->Shown().empty());
  std::string shown;
  for (const platform::Command& row : messages->Shown().back().menuRows)
    if (row.key == "mnuPowerSupply(0)") shown = row.caption;
  EXPECT_EQ(shown, "Add Power Supply To Current Net");
}

TEST_F(PowerSupplyNodes, GPRelayAddedOnceAndTheThresholdTakesWholePositiveAnswers) {
  messages->QueueText("topnet");
  EXPECT_TRUE(gfAddGPRelayFromTree(*board));
  EXPECT_TRUE(gfGetNetTest(nets[0].get(), "GPR|"));
  messages->QueueText("TOPNET");
  EXPECT_FALSE(gfAddGPRelayFromTree(*board));
  EXPECT_EQ(messages->Last().text, "Net already has GP Relay");
  messages->QueueText("nowhere");
  EXPECT_FALSE(gfAddGPRelayFromTree(*board));
  EXPECT_EQ(messages->Last().text, "Can't find net 'nowhere'!");

  struct Case {
    std::string answer;
    float stored;
    bool taken;
  };
  const Case cases[] = {{"2.5", 2, true}, {"3.5", 4, true},  {"0.4", 0, true}, {"x", 0, false},
                        {"-5", 0, false}, {"0", 0, false}, {"12", 12, true}};
  for (const auto& c : cases) {
    messages->QueueText(c.answer);
    const std::string text = gfGetLowImpThresholdText(true);
    EXPECT_EQ(text.empty(), !c.taken) << c.answer;
    EXPECT_EQ(Program().flags.gMaxShortRes, c.stored) << c.answer;
  }
  EXPECT_EQ(gfGetLowImpThresholdText(false), "Low Impedance Net Pairs, Threshold: 12");

  // The group's menu: a refused answer keeps the node; a taken one lists the pairs again later.
  const auto& group = *gfAddLowImpNetPairsNode(
      tree, *tree.Add("", platform::TreeRelation::Child, {.key = "CBTK|CB|B|", .text = "B"}));
  tree.Add(group.Key(), platform::TreeRelation::Child, {.key = group.Key() + "x", .text = "TOPNET, BOTNET"});
  const Texts before = Children(group);
  messages->QueuePopup({"Set Lo Impedance Threshold"});
  messages->QueueText("-1");
  gfNetPairNodeClick(tree, group, *my, 2);
  EXPECT_EQ(group.Text(), "Low Impedance Net Pairs, Threshold: 12");
  EXPECT_EQ(Children(group), before);
  messages->QueuePopup({"Set Lo Impedance Threshold"});
  messages->QueueText("3.5");
  gfNetPairNodeClick(tree, group, *my, 2);
  EXPECT_EQ(group.Text(), "Low Impedance Net Pairs, Threshold: 4");
  EXPECT_EQ(Children(group), Texts{"None"});
}

// The low-impedance group's menu: a wire mode gives every pair of the group a test of that mode,
// "Clear Group Test Connect" removes them; each only after a Yes, with the count said.
TEST_F(PowerSupplyNodes, LowImpedanceGroupMenuSetsOrClearsThePairTestsOfTheGroup) {
  auto r9 = board->Parts()->Add("R9", qsb::qviSides::qvTop, 1.5f, 1.0f, 1.0f, 0.5f);
  r9->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  r9->PinAdd1("2", 2, 1, qsb::qviSides::qvTop, nets[1]->ID(), {}, {});
  r9->SetPartType("RES");
  r9->SetValue("10");
  my->BuildParallelPartsCollection();
  const auto& group = *gfAddLowImpNetPairsNode(
      tree, *tree.Add("", platform::TreeRelation::Child, {.key = "CBTK|CB|B|", .text = "B"}));
  const auto pairTest = [&] {
    return gfGetNetPairTestText(gfGetNetPairTest(nets[0].get(), nets[1].get()).get());
  };
  const auto run = [&](std::vector<std::string> path, platform::MsgBoxResult answer) {
    messages->QueuePopup(std::move(path));
    messages->QueueAnswer(answer);
    EXPECT_TRUE(gfNetPairNodeClick(tree, group, *my, 2));
    EXPECT_EQ(messages->PendingAnswers(), 0u);
  };
  ASSERT_EQ(pairTest(), "No Test");
  const std::string threshold = group.Text();
  const struct {
    const char* mode;
    const char* test;
  } modes[] = {{"4 Wire, 4 Probe", "4WIRE, 4 Probes"}, {"2 Wire, 2 Probe", "2WIRE, 2 Probes"},
               {"6 Wire, 6 Probe", "6WIRE, 6 Probes"}, {"4 Wire, 2 Probe", "4WIRE, 2 Probes"},
               {"6 Wire, 2 Probe", "6WIRE, 2 Probes"}};
  for (const auto& m : modes) {
    run({"Set Group Test Connect", m.mode}, platform::MsgBoxResult::Yes);
    EXPECT_EQ(pairTest(), m.test) << m.mode;
    EXPECT_EQ(messages->Last().text, "Added 1 tests to net pairs") << m.mode;
  }
  // No to either question changes nothing.
  run({"Set Group Test Connect", "4 Wire, 4 Probe"}, platform::MsgBoxResult::No);
  EXPECT_EQ(messages->Last().text, "Add net pair tests to this group?");
  run({"Clear Group Test Connect"}, platform::MsgBoxResult::No);
  EXPECT_EQ(messages->Last().text, "Clear all net pair tests from this group?");
  EXPECT_EQ(pairTest(), "6WIRE, 2 Probes");
  run({"Clear Group Test Connect"}, platform::MsgBoxResult::Yes);
  EXPECT_EQ(pairTest(), "No Test");
  EXPECT_EQ(messages->Last().text, "Cleared 1 tests from net pairs");
  EXPECT_EQ(group.Text(), threshold);  // no threshold asked
}

TEST_F(PowerSupplyNodes, NetPairsAddedWiredConnectedAndRemovedFromTheirMenus) {
  const std::string groupKey = "TSTK|CB|" + board->Key() + "|NPAS|";
  const auto& group =
      *tree.Add("", platform::TreeRelation::Child, {.key = groupKey, .text = "Net Pairs", .tag = "NPAS|"});
  const auto childTexts = [&](const std::string& key) { return Children(*tree.Find(key)); };
  messages->QueuePopup({"Add Net Pair"});
  messages->QueueText("a, b, c");
  EXPECT_TRUE(gfNetPairNodeClick(tree, group, *my, 2));
  EXPECT_EQ(messages->Last().text, "Invalid sequence");
  messages->QueuePopup({"Add Net Pair"});
  messages->QueueText(" TOPNET , BOTNET");
  gfNetPairNodeClick(tree, group, *my, 2);
  ASSERT_EQ(childTexts(groupKey), Texts{"TOPNET:BOTNET"});
  EXPECT_FALSE(MenuForm().Row("mnuNetPairs", 0)->visible);  // hidden again after the pop-up

  const std::string pairKey = group.Children()[0]->Key();
  my->ExpandNetPair(tree, *tree.Find(pairKey));
  const auto* pair = tree.Find(pairKey);
  ASSERT_GE(pair->Children().size(), 3u);
  const auto& wiring = *pair->Children()[1];
  const auto& connect = *pair->Children()[2];
  EXPECT_EQ(wiring.Text(), "Wiring: TWISTED");
  messages->QueuePopup({"Coax"});
  gfNetPairNodeClick(tree, wiring, *my, 2);
  EXPECT_EQ(wiring.Text(), "Wiring: COAX");
  messages->QueuePopup({"6 Wire, 6 Probe"});
  gfNetPairNodeClick(tree, connect, *my, 2);
  EXPECT_EQ(connect.Text(), "Connect: 6WIRE");
  auto test = gfGetNetPairNetTest(*board, *pair);
  ASSERT_TRUE(test);
  EXPECT_EQ(test->Wiring(), "COAX");
  EXPECT_EQ(test->MinProbeCount(), 3);
  gfNetPairNodeClick(tree, wiring, *my, 1);  // a left click changes nothing
  EXPECT_EQ(test->Wiring(), "COAX");

  // Removed only when confirmed.
  messages->QueuePopup({"Remove Net Pair"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  gfNetPairNodeClick(tree, *pair, *my, 2);
  EXPECT_TRUE(gfGetNetPairNetTest(*board, *tree.Find(pairKey)));
  messages->QueuePopup({"Remove Net Pair"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  gfNetPairNodeClick(tree, *tree.Find(pairKey), *my, 2);
  EXPECT_FALSE(gfGetNetPairTest(nets[0].get(), nets[1].get()));
  EXPECT_FALSE(tree.Exists(pairKey));
}

TEST_F(PowerSupplyNodes, NetsRequiringMultipleProbesByTestCurrentAndGroundRule) {
  const auto& node = *tree.Add("", platform::TreeRelation::Child,
                               {.key = "CB|B|NMPC|", .text = "Nets Requiring Multiple Probes"});
  EXPECT_EQ(gfFillMultiProbeNetNodes(tree, node, *board), 0);
  EXPECT_EQ(Children(node), Texts{"None"});

  Program().tables.currentTesterKey = "TKEY";
  const auto addTest = [&](size_t net, const std::string& key, int32_t probes) {
    auto test = std::make_shared<qsb::NetTest>();
    test->SetKey(key);
    test->SetMinProbeCount(probes);
    nets[net]->Tests().Add(test, key);
  };
  addTest(0, "tkey|NT", 2);    // the selected tester's test asks for two probes
  addTest(2, "OTHER|NT", 3);   // another tester's test does not count
  addTest(5, "TKEY|NT", 2);    // ONEEACH: listed once although it is a ground net too
  auto power = GiveSupply(1);  // BOTNET: 2 A at 1000 mA a probe
  power->SetCurrentLimit(2);
  Program().flags.currentPerProbe = 1000;
  Program().flags.setupCriteria[2] = true;  // "Identify Ground Nets"
  nets[3]->SetClass(qsb::qviGCNetClass::qvNCGround);  // NCTOP: 6 nets, 3 per ground probe
  nets[5]->SetClass(qsb::qviGCNetClass::qvNCGround);
  Program().flags.netsPerGroundProbe = 3;
  Program().flags.includePowerReturn = false;  // no power-return probes counted
  EXPECT_EQ(gfFillMultiProbeNetNodes(tree, node, *board), 4);
  EXPECT_EQ(Children(node), (Texts{"TOPNET", "BOTNET", "NCTOP (NC)", "ONEEACH"}));  // NCTOP is no-connect
  EXPECT_EQ(node.Text(), "Nets Requiring Multiple Probes: 4");
  // One probe a ground net: the ground nets drop out of the list made again.
  Program().flags.netsPerGroundProbe = 6;
  EXPECT_EQ(gfFillMultiProbeNetNodes(tree, node, *board), 3);
  EXPECT_EQ(Children(node), (Texts{"TOPNET", "BOTNET", "ONEEACH"}));
}

}  // namespace
}  // namespace qx::test
