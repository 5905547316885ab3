#include "app/views/net_pair_clicks.h"

#include <string>
#include <vector>

#include "app/analysis/revision_products.h"
#include "app/base/main_window_services.h"
#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/net_pairs.h"
#include "app/testers/net_pair_nodes.h"
#include "app/testers/power_supplies.h"
#include "app/testers/tree_completion.h"
#include "app/tree/power_supply_nodes.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

std::string TrimmedPairName(const std::string& text) {
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// "Add Net Pair" and "Remove Net Pair" of the net pairs menu shown as asked; the wiring stays hidden.
void ShowNetPairRows(bool add, bool remove) {
  if (platform::Command* row = MenuForm().Row("mnuNetPairs", 0)) row->visible = add;
  if (platform::Command* row = MenuForm().Row("mnuNetPairs", 1)) row->visible = remove;
}

void RebuildNetPairs(platform::TreeView& tree, const platform::TreeNode& group, clsMyCircuitBoard& board) {
  TreeBuildingScope building;
  board.ExpandNetTestPairs(tree, group);
  tree.SetExpanded(group.Key(), true);
}

// The low-impedance pairs' tests from the group menu: "Clear Group Test Connect" (menu row 4, no
// wire mode) removes them, a wire mode of "Set Group Test Connect" gives each pair a test of that
// mode; each after a Yes, with the count said.
void LowImpedanceGroupTests(clsMyCircuitBoard& board, int16_t menuRow, int16_t wireMode) {
  constexpr int32_t kLowImpedancePairs = 1;
  if (wireMode < 0) {
    if (menuRow != 4) return;
    if (platform::MsgBox("Clear all net pair tests from this group?", platform::MsgBoxStyle::YesNo) !=
        platform::MsgBoxResult::Yes)
      return;
    const int32_t count = board.ClearNetTestsFromNetPairs(kLowImpedancePairs);
    platform::MsgBox("Cleared " + std::to_string(count) + " tests from net pairs", platform::MsgBoxStyle::OK);
    return;
  }
  if (platform::MsgBox("Add net pair tests to this group?", platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return;
  const int32_t count = board.AddNetTestToNetPairs(kLowImpedancePairs, wireMode);
  platform::MsgBox("Added " + std::to_string(count) + " tests to net pairs", platform::MsgBoxStyle::OK);
  if (platform::TreeView* boardTree = ProjectTree(trees::kCircuitBoard)) gsColorTreeNodesByCompletion(*boardTree);
}

// The two nets a parallel part pair's text names: "net1, net2 (remark)", net 2 ending at the
// first "("; `named` false without the comma, a net none when it is gone.
struct ParallelPair {
  bool named = false;
  std::string name1, name2;
  std::shared_ptr<qsb::Net> net1, net2;
};

ParallelPair ReadParallelPair(qsb::CircuitBoard& cb, const platform::TreeNode& node) {
  ParallelPair pair;
  const std::string& text = node.Text();
  const size_t comma = text.find(',');
  if (comma == std::string::npos || !cb.Nets()) return pair;
  pair.named = true;
  pair.name1 = TrimmedPairName(text.substr(0, comma));
  const std::string rest = text.substr(comma + 1);
  pair.name2 = TrimmedPairName(rest.substr(0, rest.find('(')));
  pair.net1 = cb.Nets()->LookUp(pair.name1);
  pair.net2 = cb.Nets()->LookUp(pair.name2);
  return pair;
}

// The pair's tests: one on each net, or the one net 1 keeps for the pair.
std::vector<std::shared_ptr<qsb::NetTest>> ParallelPairTests(clsMyCircuitBoard& board, const platform::TreeNode& node,
                                                             const ParallelPair& pair) {
  std::shared_ptr<qsb::NetTest> test1, test2;
  if (gfGetN2NPPNodeNets(board, node, test1, test2)) return {test1, test2};
  if (pair.net1 && pair.net2)
    if (auto single = gfGetNetPairTest(pair.net1.get(), pair.net2.get())) return {single};
  return {};
}

// A wire mode of the test connect menus set on the pair tests of both nets of a parallel part
// pair, through the net services (which say when a net is gone or pairs with another net);
// false when nothing was set.
bool SetPairTestConnect(qsb::CircuitBoard& cb, const platform::TreeNode& pairNode, int32_t mode) {
  const ParallelPair pair = ReadParallelPair(cb, pairNode);
  if (!pair.named) return false;
  std::string connect;
  int32_t probes = 0;
  gsGetWireModeKey(mode, connect, probes);
  if (connect.empty()) return false;
  return gsAddNetPairTest(cb, pair.name1, pair.name2, connect, probes, true);
}

// A pair's test connect changed: the pair node takes its new completion colour and the
// current-net tree its colours.
void RecolourAfterTestConnect(platform::TreeView& tree, const std::string& pairKey, qsb::CircuitBoard& board) {
  if (const platform::TreeNode* pair = tree.Find(pairKey)) gsColorNetPairNode(tree, *pair, board);
  if (platform::TreeView* nets = ProjectTree(trees::kCurrentNets)) gsColorTreeNodesByCompletion(*nets);
}

// Collapsed and expanded again, so that the node's children are rebuilt.
void ReExpandPairNode(platform::TreeView& tree, const std::string& key) {
  if (const platform::TreeNode* node = tree.Find(key)) gsRemoveChildNodes(tree, *node);
  gsReExpandNodeByKey(tree, key);
}

}  // namespace

std::shared_ptr<qsb::NetTest> gfGetNetPairNetTest(qsb::CircuitBoard& board,
                                                  const platform::TreeNode& pairNode) {
  const std::string& text = pairNode.Text();
  const size_t colon = text.find(':');
  auto nets = board.Nets();
  if (colon == std::string::npos || !nets) return nullptr;
  auto net1 = nets->LookUp(TrimmedPairName(text.substr(0, colon)));
  auto net2 = nets->LookUp(TrimmedPairName(text.substr(colon + 1)));
  if (!net1 || !net2) return nullptr;
  return gfGetNetPairTest(net1.get(), net2.get());
}

bool gfNetPairNodeClick(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                        int32_t button) {
  const std::string tag = node.Tag().empty() ? gfGetNodeKeyTail(node.Key()) : node.Tag();
  qsb::CircuitBoard* cb = board.CB.get();
  PopupChoices& choices = MenuChoices();
  const platform::TreeNode* parent = node.Parent();
  if (platform::ContainsNoCase(tag, "WIR|")) {
    if (button != 2 || !cb || !parent) return true;
    choices.gWiringChoice = -1;
    MenuForm().Popup("WiringMenu");
    if (choices.gWiringChoice < 0) return true;
    if (auto test = gfGetNetPairNetTest(*cb, *parent)) {
      test->SetWiring(choices.gWiringChoice == 0 ? "TWISTED" : "COAX");
      tree.SetText(node.Key(), "Wiring: " + test->Wiring());
    }
    return true;
  }
  if (platform::ContainsNoCase(tag, "CNCT|")) {
    if (button != 2 || !cb || !parent) return true;
    choices.gTestConnectChoice = -1;
    MenuForm().Popup("mnuNetPairGroups(2)");  // "Set Group Test Connect": the five wire modes
    if (choices.gTestConnectChoice < 0) return true;
    // The chosen wire mode is kept in the pair's test, as for the pairs of parallel parts.
    std::string connect;
    int32_t probes = 0;
    gsGetWireModeKey(choices.gTestConnectChoice, connect, probes);
    if (auto test = gfGetNetPairNetTest(*cb, *parent); test && !connect.empty()) {
      test->SetConnect(connect);
      test->SetMinProbeCount(probes);
      tree.SetText(node.Key(), "Connect: " + test->Connect());
      gsColorNetPairNode(tree, *parent, *cb);
    }
    return true;
  }
  if (platform::ContainsNoCase(tag, "N2NPP|")) {
    if (!cb || !cb->Nets()) return true;
    const ParallelPair pair = ReadParallelPair(*cb, node);
    if (!pair.named) return true;
    const std::string &name1 = pair.name1, &name2 = pair.name2;
    const std::shared_ptr<qsb::Net>&net1 = pair.net1, &net2 = pair.net2;
    if (button != 2) {
      if (!net1 || !net2) return true;
      // The second net is set after the first, which may clear it.
      MainWindow().SetCurrentNet(net1.get(), true, nullptr);
      cb->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, net1);
      cb->Nets()->SetCurrent(qsb::qviWhichNet::qvNet2, net2);
      MainWindow().RedrawViewPorts();
      return true;
    }
    // "Add Net Pair" adds the pair of the two nets with their parallel parts.
    ShowNetPairRows(true, false);
    choices.gTestConnectChoice = -1;
    choices.gMenuChoice = -1;
    choices.gWiringChoice = -1;
    choices.gNetPairsChoice = -1;
    MenuForm().Popup("NetPairsMenu");
    ShowNetPairRows(false, false);
    const std::string key = node.Key();
    // A wire mode goes to the net services, which say so when a net is gone.
    if (choices.gNetPairsChoice != 0 && choices.gTestConnectChoice >= 0) {
      if (!SetPairTestConnect(*cb, node, choices.gTestConnectChoice)) return true;
      ReExpandPairNode(tree, key);
      RecolourAfterTestConnect(tree, key, *cb);
      return true;
    }
    if (!net1 || !net2) return true;
    if (choices.gNetPairsChoice == 0) {
      if (!ParallelPairTests(board, node, pair).empty()) return true;
      board.AddNetPairFromPPNode(node);
      if (ParallelPairTests(board, node, pair).empty()) board.AddNetPair(name1, name2, "");
      // The tester tree's "Net Pairs" list shows the new pair.
      if (platform::TreeView* tester = ProjectTree(trees::kTester)) gsReExpandNodeByTag(*tester, "NPAS|");
      if (!tree.Exists(key)) return true;
    } else if (choices.gMenuChoice == 2) {
      if (platform::MsgBox("Clear Net Pair Test Connect?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
        return true;
      const auto tests = ParallelPairTests(board, node, pair);
      if (tests.empty()) return true;
      if (tests.size() == 2) {
        net1->Tests().Remove(tests[0]->Key());
        net2->Tests().Remove(tests[1]->Key());
      } else {
        net1->Tests().Remove(tests[0]->Key());
      }
    } else {
      return true;
    }
    ReExpandPairNode(tree, key);
    RecolourAfterTestConnect(tree, key, *cb);
    return true;
  }
  if (platform::ContainsNoCase(tag, "NPTK|")) {
    // The test connect node of a parallel part pair: a wire mode sets the pair's test connect
    // as the pair's own menu does, and the pair is listed again.
    if (button != 2 || !cb || !parent || !platform::ContainsNoCase(parent->Tag(), "N2NPP|")) return true;
    choices.gTestConnectChoice = -1;
    MenuForm().Popup("NetPairConnectMenu(0)");
    if (choices.gTestConnectChoice < 0) return true;
    const std::string pairKey = parent->Key();
    if (!SetPairTestConnect(*cb, *parent, choices.gTestConnectChoice)) return true;
    ReExpandPairNode(tree, pairKey);
    RecolourAfterTestConnect(tree, pairKey, *cb);
    return true;
  }
  if (tag == "NPA|") {
    if (button != 2 || !cb || !parent) return true;
    ShowNetPairRows(false, true);
    choices.gNetPairsChoice = -1;
    MenuForm().Popup("NetPairsMenu");
    ShowNetPairRows(false, false);
    if (choices.gNetPairsChoice != 1) return true;
    if (platform::MsgBox("Remove the net pair?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return true;
    auto test = gfGetNetPairNetTest(*cb, node);
    auto net1 = cb->Nets()->LookUp(TrimmedPairName(node.Text().substr(0, node.Text().find(':'))));
    if (test && net1) {
      const std::string key = test->Key();
      net1->Tests().Remove(key);
      const std::string groupKey = parent->Key();
      RebuildNetPairs(tree, *tree.Find(groupKey), board);
    }
    return true;
  }
  if (platform::ContainsNoCase(tag, "NPAS|")) {
    if (button != 2 || !cb) return true;
    ShowNetPairRows(true, false);
    choices.gNetPairsChoice = -1;
    MenuForm().Popup("NetPairsMenu");
    ShowNetPairRows(false, false);
    if (choices.gNetPairsChoice != 0) return true;
    const std::string answer = platform::InputBox("Enter the net pair (Net1, Net2).", "Add Net Pair", "");
    if (answer.empty()) return true;
    const size_t comma = answer.find(',');
    if (comma == std::string::npos || answer.find(',', comma + 1) != std::string::npos) {
      platform::MsgBox("Invalid sequence");
      return true;
    }
    board.AddNetPair(TrimmedPairName(answer.substr(0, comma)), TrimmedPairName(answer.substr(comma + 1)), "");
    const std::string groupKey = node.Key();
    RebuildNetPairs(tree, *tree.Find(groupKey), board);
    return true;
  }
  if (platform::ContainsNoCase(tag, "LINPS|")) {
    if (button != 2) return true;
    choices.gMenuChoice = -1;
    choices.gTestConnectChoice = -1;
    MenuForm().Popup("NetPairGroupsMenu");
    if (choices.gMenuChoice != 0 || choices.gTestConnectChoice >= 0) {
      LowImpedanceGroupTests(board, choices.gMenuChoice, choices.gTestConnectChoice);
      return true;
    }
    const std::string text = gfGetLowImpThresholdText(true);
    if (text.empty()) return true;
    // The pairs are listed again for the new threshold on the next expansion.
    const std::string key = node.Key();
    tree.SetText(key, text);
    {
      TreeBuildingScope building;
      tree.SetExpanded(key, false);
    }
    gsRemoveChildNodes(tree, *tree.Find(key));
    gsAddPlaceholderNode(tree, tree.Find(key), "");
    gsClearLoImpNetPairsOfFixture(&board);
    return true;
  }
  return false;
}

}  // namespace qx
