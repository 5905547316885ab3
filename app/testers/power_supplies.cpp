#include "app/testers/power_supplies.h"

#include "app/base/input_prompts.h"

#include <cmath>
#include <memory>

#include "app/base/fixture_lookups.h"
#include "app/base/list_view_helpers.h"
#include "app/base/main_window_values.h"
#include "app/base/plate_objects.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_clicks.h"
#include "app/probes/completion.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/reference.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr const char* kSupplyTitle = "Define Power Supply";

// A number within the limits as typed; "" when cancelled or not such a number (said so).
// Builds the node's children again through the tree's own builder.
void RebuildChildren(platform::TreeView& tree, const platform::TreeNode& node) {
  const std::string key = node.Key();
  tree.RemoveChildren(key);
  if (const auto* again = tree.Find(key); again && tree.events.Populate) tree.events.Populate(*again);
}

// The first node, in tree order, whose Tag passes the test.
template <typename Test>
const platform::TreeNode* FirstNodeByTag(const platform::TreeView& tree, Test test) {
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const platform::TreeNode* n = stack.back();
    stack.pop_back();
    if (test(n->Tag())) return n;
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace

void gsDefinePowerSupply(clsMyCircuitBoard& board, qsb::Net* net) {
  if (!net) {
    platform::MsgBox("No net selected! Select a current net.", platform::MsgBoxStyle::OK);
    return;
  }
  if (net->Power()) {
    platform::MsgBox("Net already has a power supply!", platform::MsgBoxStyle::OK);
  } else if (const std::string name = platform::InputBox("Enter the power supply name.", kSupplyTitle, net->Name());
             !name.empty()) {
    std::string reference;
    if (board.CB)
      if (auto ground = gfGetGroundNet(*board.CB)) reference = ground->Name();
    const std::string voltage = gfInputSngText(5, "Enter the power supply voltage", -1000, 1000);
    const std::string current = gfInputSngText(5, "Enter the power supply current", 0, 1000);
    if (!voltage.empty()) net->PowerSupplyDef(name, voltage, current, reference);
  }
  gsReExpandPowerSupplyNetsNode();
}

void gsReExpandPowerSupplyNetsNode() {
  if (platform::TreeView* tree = ProjectTree(trees::kTester)) gsReExpandNodeByTag(*tree, "PWRSUPS|");
}

void gsEditGPRelay(qsb::CircuitBoard& board, const platform::TreeNode& node, int32_t menuItem) {
  auto net = gfGetNetFromNodeText(board, node);
  auto relay = net ? gfGetNetTest(net.get(), "GPR|") : nullptr;
  if (!relay) return;
  if (menuItem == 0) {
    std::string answer = platform::InputBox("Enter the reference net.", "Edit GP Relay", gfGetCurrentNetName(&board));
    if (!answer.empty() && gfLookUpNetName(&board, answer)) relay->Reference().SetRefNet1(answer);
  } else if (menuItem == 3) {
    net->Tests().Remove(relay->Key());
  }
}

void gsExpandTestJetPlatesNode(platform::TreeView& tree, const platform::TreeNode& node) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  const std::string parentKey = node.Key();
  for (const auto& plate : product->Plates()) {
    if (!plate || !gfGetPlateTestJetObject(plate.get())) continue;
    const std::string key = parentKey + "PLS|PL|" + plate->Key();
    if (tree.Exists(key)) continue;
    bool nameOnly = true;
    const std::string caption = gfGetPlateCaption(plate.get(), nameOnly);
    const auto* child = tree.Add(parentKey, platform::TreeRelation::Child, {.key = key, .text = caption, .tag = "TJP|"});
    if (child) gsAddPlaceholderNode(tree, child, "");
  }
}

void gsReExpandNetClassNode(int32_t netClass) {
  platform::TreeView* tree = ProjectTree(trees::kTester);
  if (!tree) return;
  const std::string prefix = gfGetNoConnectClassKey(netClass);
  if (const auto* node = FirstNodeByTag(*tree, [&](const std::string& t) { return t == prefix; })) {
    tree->SetExpanded(node->Key(), false);
    RebuildChildren(*tree, *node);
    tree->SetExpanded(node->Key(), true);
  }
}

}  // namespace qx
