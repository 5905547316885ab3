// The project tree's net attribute menus: the clock type pop-up of a net's type node, the ground
// and power class menus on the current net, the power supply menu, and the part pop-ups' circuit
// items without a circuit being edited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/model/my_fixture.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/project_tree.h"
#include "app/tree/tester_nodes.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/part_def_commands.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

class NetAttributeMenusTest : public PadPopupTest {
 protected:
  void SetUp() override {
    PadPopupTest::SetUp();
    net = nets[1];
    key = "CB|B|NT|" + std::to_string(net->ID()) + "|CTK|";
    tree.Add("", platform::TreeRelation::Last, {.key = key, .text = "Type: None", .tag = "CTK|"});
  }
  bool Checked(int16_t index) { return ShownRow("mnuClockType(" + std::to_string(index) + ")").checked; }
  std::shared_ptr<qsb::Net> net;
  std::string key;
  platform::TreeView tree;
};

TEST_F(NetAttributeMenusTest, ClockTypeChoiceMakesTheNetTestAndRenamesTheNode) {
  ASSERT_EQ(gfGetNetTest(net.get(), Program().tables.currentTesterKey), nullptr);
  // A dismissal shows "None" checked and makes no net test.
  messages->QueueCancel();
  RunClockTypeMenu(*my, tree, *tree.Find(key));
  EXPECT_TRUE(Checked(0));
  EXPECT_FALSE(Checked(1));
  EXPECT_EQ(gfGetNetTest(net.get(), Program().tables.currentTesterKey), nullptr);
  EXPECT_EQ(tree.Find(key)->Text(), "Type: None");
  messages->QueuePopup({"Driver"});
  RunClockTypeMenu(*my, tree, *tree.Find(key));
  auto test = gfGetNetTest(net.get(), Program().tables.currentTesterKey);
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTDriver);
  EXPECT_EQ(tree.Find(key)->Text(), "Type: Driver");
  // The next pop-up checks the type now held.
  messages->QueuePopup({"Sync"});
  RunClockTypeMenu(*my, tree, *tree.Find(key));
  EXPECT_TRUE(Checked(1));
  EXPECT_FALSE(Checked(0));
  EXPECT_EQ(test->ClockType(), qsb::qviClockType::qvCTSync);
  EXPECT_EQ(tree.Find(key)->Text(), "Type: Sync");
}

TEST_F(NetAttributeMenusTest, ClockTypeOfANodeWithoutANetAsksNothing) {
  tree.Add("", platform::TreeRelation::Last, {.key = "XX|CTK|", .text = "Type: None", .tag = "CTK|"});
  RunClockTypeMenu(*my, tree, *tree.Find("XX|CTK|"));
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(NetAttributeMenusTest, ClassMenusSetTheCurrentNetAsGroundOrFixed) {
  struct Case {
    bool power;
    const char* item;
    qsb::qviGCNetClass expected;
  };
  const Case cases[] = {{true, "Set Current Net As Power", qsb::qviGCNetClass::qvNCFixed},
                        {false, "Set Current Net As Ground", qsb::qviGCNetClass::qvNCGround}};
  for (const Case& c : cases) {
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
    messages->QueuePopup({c.item});
    RunNetClassMenu(c.power);
    EXPECT_EQ(nets[2]->Class(), c.expected) << c.item;
  }
  // "Show Nets Class Identifyer" opens the class window; no current net changes nothing.
  messages->QueuePopup({"Show Nets Class Identifyer"});
  RunNetClassMenu(true);
  EXPECT_EQ(padCalls->log.back(), "ShowForm frmNetClass");
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
  const auto before = nets[0]->Class();
  messages->QueuePopup({"Set Current Net As Power"});
  RunNetClassMenu(true);
  EXPECT_EQ(nets[0]->Class(), before);
}

// The texts of a node's children.
std::vector<std::string> ChildTexts(const platform::TreeView& tree, const std::string& key) {
  std::vector<std::string> texts;
  if (const platform::TreeNode* node = tree.Find(key))
    for (const platform::TreeNode* child : node->Children()) texts.push_back(child->Text());
  return texts;
}

// A class set by hand on the current net: the tester tree's node of that class, already open,
// lists the net at once.
TEST_F(NetAttributeMenusTest, ClassSetByHandShowsTheNetUnderTheTesterTreesClassNode) {
  InitTreeViews();
  ProgramSubsystems();
  CurrentMyFixture().SetProduct(product);  // the tester tree's nodes find the board through it
  platform::TreeView& tester = *ProjectTree(trees::kTester);
  const platform::TreeNode* root = gfAddTesterProductNode(tester, *product, nullptr);
  ASSERT_NE(root, nullptr);
  gsAddCBToTesterTree(product.get(), *board, tester, *root);
  std::string fixedKey;
  std::vector<const platform::TreeNode*> open(tester.TopNodes().begin(), tester.TopNodes().end());
  while (!open.empty() && fixedKey.empty()) {
    const platform::TreeNode* node = open.back();
    open.pop_back();
    if (node->Tag() == "NCFXD|") fixedKey = node->Key();
    open.insert(open.end(), node->Children().begin(), node->Children().end());
  }
  ASSERT_FALSE(fixedKey.empty());
  tester.UserExpand(fixedKey);
  for (const std::string& text : ChildTexts(tester, fixedKey)) EXPECT_EQ(text.find("N3"), std::string::npos) << text;

  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
  messages->QueuePopup({"Set Current Net As Power"});
  RunNetClassMenu(true);
  ASSERT_EQ(nets[2]->Class(), qsb::qviGCNetClass::qvNCFixed);
  bool listed = false;
  for (const std::string& text : ChildTexts(tester, fixedKey)) listed = listed || text.find("N3") != std::string::npos;
  EXPECT_TRUE(listed);
}

TEST_F(NetAttributeMenusTest, PowerSupplyMenuOnTheCurrentNet) {
  // Without a current net the definition reports it.
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nullptr);
  messages->QueuePopup({"Add Power Supply To Current Net"});
  RunCurrentNetPowerSupplyMenu();
  EXPECT_EQ(messages->Last().text, "No net selected! Select a current net.");
  // With one, the supply is asked and defined on it.
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net);
  messages->QueuePopup({"Add Power Supply To Current Net"});
  messages->QueueText("VCC");
  messages->QueueText("3.3");
  messages->QueueText("1");
  RunCurrentNetPowerSupplyMenu();
  ASSERT_NE(net->Power(), nullptr);
  EXPECT_EQ(net->Power()->Name(), "VCC");
  // "Delete the power supply?": No is no deletion, Yes is.
  messages->QueuePopup({"Delete Power Supply"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(RunCurrentNetPowerSupplyMenu());
  EXPECT_EQ(messages->Last().text, "Delete the power supply?");
  messages->QueuePopup({"Delete Power Supply"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(RunCurrentNetPowerSupplyMenu());
  EXPECT_NE(net->Power(), nullptr);  // the tree's node handler deletes the clicked node's supply
}

TEST_F(NetAttributeMenusTest, LogicMenuWithoutACircuitChangesNothing) {
  const int32_t pins = u1->PinCount();
  for (int16_t index : {0, 1, 5}) RunLogicMenu(u1.get(), index);
  EXPECT_EQ(u1->PinCount(), pins);
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
}  // namespace qx::test
