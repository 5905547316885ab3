// Project tree nodes of net pairs and parallel-part groups.
#include "app/testers/net_pair_nodes.h"

#include "app/base/tree_helpers.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_pairs.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

#include <iterator>
#include <map>
#include <utility>

namespace qx {

namespace {
// Creates the tree nodes that stand for net pairs and later turns such a node back into its nets,
// tests or status. The nets' IDs can be kept in a table shared by all trees, and status is taken
// from there first, with the node's text as the fallback. Entries outlive their nodes, so they
// have to be dropped after a list is cleared. Pair tests, by contrast, are found through the names
// in the text.
std::string TrimPairNetName(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

namespace {
// Entries are keyed by the tree's address together with the node key, so equal keys in two trees
// do not collide.
std::map<std::pair<const platform::TreeView*, std::string>, std::pair<int32_t, int32_t>>& KeptPairNodeNets() {
  static std::map<std::pair<const platform::TreeView*, std::string>, std::pair<int32_t, int32_t>> kept;
  return kept;
}
}  // namespace

void gsKeepNetPairNodeNets(const platform::TreeView& tree, const std::string& key, int32_t netID1, int32_t netID2) {
  KeptPairNodeNets()[{&tree, key}] = {netID1, netID2};
}

void gsForgetGoneNetPairNodeNets(const platform::TreeView& tree) {
  auto& kept = KeptPairNodeNets();
  // Erasing yields the next iterator, so the loop never steps from a removed entry; entries of
  // other trees are left alone.
  for (auto at = kept.begin(); at != kept.end();)
    at = at->first.first == &tree && !tree.Exists(at->first.second) ? kept.erase(at) : std::next(at);
}

int32_t gfGetNetPairNodeCompletion(const platform::TreeView& tree, const platform::TreeNode& node,
                                   qsb::CircuitBoard& board) {
  const auto& kept = KeptPairNodeNets();
  const auto found = kept.find({&tree, node.Key()});
  if (found == kept.end()) return gfGetNetPairCompletion(node.Text(), board);
  auto nets = board.Nets();
  auto n1 = nets->LookUpID(found->second.first);
  // An ID of 0 marks a net that was not there when the node was made. It becomes a null second
  // net, which the completion rule treats as satisfied as long as the first net is found.
  auto n2 = found->second.second > 0 ? nets->LookUpID(found->second.second) : nullptr;
  return gfGetNetPairCompletion(n1.get(), n2.get());
}

namespace {
// A name as a key field: its bars written "&pipe;", so the fields after it are read as the tree's.
std::string PairKeyName(const std::string& name) {
  std::string out;
  for (const char c : name) out += c == '|' ? std::string("&pipe;") : std::string(1, c);
  return out;
}
}  // namespace

const platform::TreeNode* gfAddN2NPPNode(platform::TreeView& tree, const platform::TreeNode& parent,
                                         qsb::CircuitBoard& board, const std::string& net1Name,
                                         const std::string& net2Name, int32_t index) {
  const std::string parentKey = parent.Key();
  // With parent key "A|" and nets "X|1" and "GND" the key is "A|N2NPP|X&pipe;1|GND".
  const std::string key = parentKey + "N2NPP|" + PairKeyName(net1Name) + "|" + PairKeyName(net2Name);
  const platform::TreeNode* node = tree.Find(key);
  // An existing node is reused with its text and children, while tag and colour below are set on
  // every call.
  if (!node) {
    node = tree.Add(parentKey, platform::TreeRelation::Child,
                    {.key = key, .text = net1Name + ", " + net2Name, .image = "N2NPP|"});
    if (node) gsAddPlaceholderNode(tree, node, "");
  }
  if (!node) return nullptr;
  // The group's position can differ between calls, so the tag is rewritten even for a node that
  // was found.
  tree.SetTag(key, "N2NPP|" + std::to_string(index));
  auto nets = board.Nets();
  auto n1 = nets ? nets->LookUp(net1Name) : nullptr;
  auto n2 = nets ? nets->LookUp(net2Name) : nullptr;
  tree.SetColor(key, gfGetCompletionColor(gfGetNetPairCompletion(n1.get(), n2.get()), true));
  return tree.Find(key);
}

bool gfGetN2NPPNodeNets(clsMyCircuitBoard& board, const platform::TreeNode& node,
                        std::shared_ptr<qsb::NetTest>& test1, std::shared_ptr<qsb::NetTest>& test2) {
  if (node.Tag().find("N2NPP|") == std::string::npos || !board.CB) return false;
  const std::string& text = node.Text();
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  std::string second = text.substr(comma + 1);
  // Anything from an opening bracket on is cut from the second name, so "VCC, GND (3)" gives "GND"
  // once trimmed.
  second = second.substr(0, second.find('('));
  auto n1 = board.CB->Nets()->LookUp(TrimPairNetName(text.substr(0, comma)));
  auto n2 = board.CB->Nets()->LookUp(TrimPairNetName(second));
  return gfGetNetPairTests(n1.get(), n2.get(), test1, test2);
}

void gsGetWireModeKey(int32_t menuIndex, std::string& connect, int32_t& wires) {
  switch (menuIndex) {
    case 0:
      connect = "2WIRE";
      wires = 1;
      break;
    case 1:
      connect = "4WIRE";
      wires = 1;
      break;
    case 2:
      connect = "4WIRE";
      wires = 2;
      break;
    case 3:
      connect = "6WIRE";
      wires = 1;
      break;
    case 4:
      connect = "6WIRE";
      wires = 3;
      break;
    default: break;
  }
}

}  // namespace qx
