// Power supplies defined on nets, GP relays edited from their node, TestJet plate nodes, with
// scripted prompts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/testers/power_supplies.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/reference.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

// Each test runs with scripted prompts and with my bound to the fixture's board. Answers are
// queued before the call that asks for them and are used up in order, so the queue has to follow
// the order of the prompts.
class PowerSuppliesTest : public OneBoardTest {
 protected:
  void SetUp() override {
    OneBoardTest::SetUp();
    messages = platform::UseScriptedMessages();
    CurrentSession().SetCurrentProduct(product);
    my.InitializeCB(board, "MFK|");
  }
  std::shared_ptr<platform::ScriptedMessages> messages;
  clsMyCircuitBoard my;
};

TEST_F(PowerSuppliesTest, DefineSupplyAnswersAndRefusals) {
  gsDefinePowerSupply(my, nullptr);
  EXPECT_EQ(messages->Last().text, "No net selected! Select a current net.");

  // No ground net: the reference stays empty; the tester tree's supply nodes are built again.
  platform::TreeView tree;
  // The tag marks the node the supply command looks for, and the child "old" stands for a list
  // built earlier.
  tree.Add("", platform::TreeRelation::Child, {.key = "S", .text = "Power Supplies", .tag = "PWRSUPS|"});
  tree.Add("S", platform::TreeRelation::Child, {.key = "Sold", .text = "old"});
  int rebuilt = 0;
  // The comparison yields 0 or 1, so only expansions of node S are counted.
  tree.events.Expand = [&](const platform::TreeNode& n) { rebuilt += n.Key() == "S"; };
  // The tree lives on this function's stack, so the shared pointer gets a deleter that does
  // nothing. The slot must be emptied before the test returns, or the program state would keep a
  // pointer to a destroyed tree.
  Program().window.tvProject[4] = std::shared_ptr<platform::TreeView>(&tree, [](platform::TreeView*) {});
  auto vcc = board->Nets()->Add("VCC");
  // The prompts ask for the supply's name, then the voltage, then the current limit.
  messages->QueueText("VCC_SUPPLY");
  messages->QueueText("3.3");
  messages->QueueText("2");
  gsDefinePowerSupply(my, vcc.get());
  ASSERT_TRUE(vcc->Power());
  EXPECT_FLOAT_EQ(vcc->Power()->Voltage(), 3.3f);
  EXPECT_FLOAT_EQ(vcc->Power()->CurrentLimit(), 2.0f);
  EXPECT_EQ(vcc->Power()->NetReference(), "");
  EXPECT_EQ(vcc->Class(), qsb::qviGCNetClass::qvNCFixed);
  EXPECT_EQ(rebuilt, 1);  // closed and opened again: its expander lists the supplies anew
  Program().window.tvProject[4].reset();

  // An existing supply is kept.
  gsDefinePowerSupply(my, vcc.get());
  EXPECT_EQ(messages->Last().text, "Net already has a power supply!");
  EXPECT_FLOAT_EQ(vcc->Power()->Voltage(), 3.3f);

  // With a net of class ground on the board, the next supply defined takes that net's name as its
  // reference, where VCC's stayed empty.
  auto gnd = board->Nets()->Add("GND");
  gnd->SetClass(qsb::qviGCNetClass::qvNCGround);
  auto v5 = board->Nets()->Add("V5");
  messages->QueueText("V5");
  messages->QueueCancel();  // the voltage: nothing is defined
  gsDefinePowerSupply(my, v5.get());
  EXPECT_FALSE(v5->Power());
  messages->QueueText("V5");
  messages->QueueText("2000");  // outside -1000 .. 1000: refused, nothing defined
  gsDefinePowerSupply(my, v5.get());
  EXPECT_FALSE(v5->Power());
  messages->QueueText("V5");
  messages->QueueText("5");
  // Cancel means different things by prompt: at the voltage it drops the whole supply, here it
  // only leaves the limit at 0.
  messages->QueueCancel();  // the current: a supply without current limit
  gsDefinePowerSupply(my, v5.get());
  ASSERT_TRUE(v5->Power());
  EXPECT_FLOAT_EQ(v5->Power()->CurrentLimit(), 0.0f);
  EXPECT_EQ(v5->Power()->NetReference(), "GND");
}

TEST_F(PowerSuppliesTest, RelayReferenceAndRemoval) {
  auto relayNet = board->Nets()->Add("K1_COIL");
  auto ref = board->Nets()->Add("REF");
  auto relay = std::make_shared<qsb::NetTest>();
  relay->SetKey("GPR|");
  relayNet->Tests().Add(relay, "GPR|");
  platform::TreeView tree;
  // The edit call receives just the board and this node, so the node has to lead to the relay: its
  // text begins with the net's name and its tag equals the relay's key.
  const auto* node =
      tree.Add("", platform::TreeRelation::Child, {.key = "R", .text = "K1_COIL: GP Relay", .tag = "GPR|"});
  messages->QueueText("NOSUCH");
  // The last argument picks the action: 0 asks for the reference net, 3 removes the relay. An
  // unknown net name leaves the reference as it was.
  gsEditGPRelay(*board, *node, 0);
  EXPECT_EQ(messages->Last().text, "Can't find net 'NOSUCH'!");
  EXPECT_EQ(relay->Reference().RefNet1(), "");
  // The lookup ignores case, so "ref" finds REF and the net's own name is stored.
  messages->QueueText("ref");  // the board's own spelling is kept
  gsEditGPRelay(*board, *node, 0);
  EXPECT_EQ(relay->Reference().RefNet1(), "REF");
  gsEditGPRelay(*board, *node, 1);  // card preferences: nothing here
  EXPECT_TRUE(relayNet->Tests().Item(std::string_view("GPR|")));
  gsEditGPRelay(*board, *node, 3);
  EXPECT_FALSE(relayNet->Tests().Item(std::string_view("GPR|")));
  // Comparing the count before and after shows that the call puts up neither a prompt nor a
  // message.
  const size_t shown = messages->Shown().size();
  gsEditGPRelay(*board, *node, 0);  // the relay is gone: no prompt
  EXPECT_EQ(messages->Shown().size(), shown);
}

TEST_F(PowerSuppliesTest, TestJetPlatesOnceEach) {
  auto withSensor = std::make_shared<qsb::Plate>();
  withSensor->SetName("Probe");
  // This drawing object is what sets the sensor plate apart; the plain plate is there to be passed
  // over.
  withSensor->DrawingObjects().Add("TJP|");
  auto plain = std::make_shared<qsb::Plate>();
  product->Plates().Add(withSensor, "PPK|");
  product->Plates().Add(plain, "TPK|");
  platform::TreeView tree;
  const auto* node = tree.Add("", platform::TreeRelation::Child, {.key = "TJ|", .text = "TestJet", .tag = "TJS|"});
  gsExpandTestJetPlatesNode(tree, *node);
  // Expanding a second time must not add the plate again, hence one child after two calls.
  gsExpandTestJetPlatesNode(tree, *node);
  const auto* parent = tree.Find("TJ|");
  ASSERT_EQ(parent->Children().size(), 1u);
  const auto* child = parent->Children()[0];
  EXPECT_EQ(child->Tag(), "TJP|");
  // The child's key starts with its parent's key and ends with the plate's own, which keeps plates
  // under one node distinct.
  EXPECT_EQ(child->Key(), "TJ|PLS|PL|" + withSensor->Key());
  EXPECT_TRUE(child->HasChildren());
}

}  // namespace
}  // namespace qx::test
