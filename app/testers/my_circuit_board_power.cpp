// The per-board object's supply nodes: the nets with a power supply, the power-to-ground pairs,
// the bypass parts of a pair and the nodes of a list of nets.
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/net_name_lists.h"
#include "app/model/net_pairs.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "app/testers/parallel_parts.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/nets/net.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
// Fills the supply branches of a board's tree: nets or net pairs are looked up and hung as child
// nodes under the node being expanded. Power-to-ground pairs work in two steps, because a pair
// node's key carries both net IDs and a later expansion parses them back to find the bypass parts.
// Net nodes share one colour rule based on completion status. The power-net and power-to-ground
// branches get a placeholder child when nothing was found.
int32_t NetColor(qsb::Net& net) {
  // The mask keeps the two low bits and the remainder folds them onto 0 to 2: status 2 takes
  // colour 2, while 3 wraps to 0, so the index cannot leave that range.
  return Program().flags.completionColors[static_cast<size_t>(gfGetNetCompletionStatus(&net) & 3) % 3];
}
}  // namespace

void clsMyCircuitBoard::ExpandPowerNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  for (const auto& net : *colNets()) {
    if (!net->mhrNet || !net->mhrNet->Power()) continue;
    bool added = false;
    const auto* node = gfAddNetNode(Tree, *net->mhrNet, Nod.Key(), NetColor(*net->mhrNet), added, false);
    if (!node) continue;
    net->ExpandNet(Tree, *node);
    Tree.SetExpanded(node->Key(), true);
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "");
}

void clsMyCircuitBoard::ExpandPowerToGroundNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  std::vector<NetListEntry> power, ground;
  gsGetNetsByClassOrName(this, gNetNameLists().gasvPowerNets, power, 3, false);
  gsGetNetsByClassOrName(this, gNetNameLists().gasvGroundNets, ground, 4, false);
  if (!gfAddPowerToGroundNodes(power, ground, Tree, Nod)) gsAddPlaceholderNode(Tree, &Nod, "");
}

void clsMyCircuitBoard::ExpandByPassParts(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                          int32_t /*PinCount*/) {
  std::vector<std::string> fields;
  const std::string& key = Nod.Key();
  for (size_t start = 0;;) {
    const size_t bar = key.find('|', start);
    fields.push_back(key.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  size_t at = 0;
  while (at < fields.size() && fields[at] != "P2G") ++at;
  // A key such as "K|P2G|12|7" splits into K, P2G, 12 and 7, which puts the marker at 1 and the
  // IDs at 2 and 3. Without the marker or with fewer than two fields after it, nothing is added.
  if (at + 2 >= fields.size()) return;
  auto number = [](const std::string& f) {
    // An ID field that is empty, longer than ten characters or holds anything but digits and minus
    // signs raises a type mismatch before conversion.
    if (f.empty() || f.size() > 10 || f.find_first_not_of("0123456789-") != std::string::npos)
      platform::Raise(platform::err::kTypeMismatch, "ExpandByPassParts");
    return static_cast<int32_t>(std::stol(f));
  };
  const int32_t id1 = number(fields[at + 1]), id2 = number(fields[at + 2]);
  if (id1 == 0 || id2 == 0) return;
  auto group = ParallelPartsCollection().Item(std::string_view(pfParallelPartsKey(id1, id2)));
  if (group) group->ExpandParallelParts(&Tree, &Nod, false, nullptr);
}

void clsMyCircuitBoard::psAddNetArrayNodes(std::vector<NetListEntry>& Nets, platform::TreeView& Tree,
                                           const platform::TreeNode& Nod, bool& Found) {
  int32_t count = 0;
  for (const auto& entry : Nets) {
    if (entry.NetID <= 0) continue;
    auto net = GetNetFromNetID(entry.NetID);
    if (!net || !net->mhrNet) continue;
    bool added = false;
    if (gfAddNetNode(Tree, *net->mhrNet, Nod.Key(), NetColor(*net->mhrNet), added, false)) ++count;
  }
  // Found is raised but never lowered here, so one flag can be passed through several lists.
  if (count > 0) Found = true;
  gsSetNodeCount(Tree, Nod, count);
}

}  // namespace qx
