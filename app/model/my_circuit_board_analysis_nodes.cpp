// Net array nodes and the circuit analysis branches of a board (net pairs, general-purpose relays,
// power nets) as far as the class and flag lists and the tester dispatcher need them.
#include <string>
#include <vector>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/shell/program_state.h"
#include "app/testers/completion.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_nodes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

namespace qx {

bool clsMyCircuitBoard::psAddNetArrayNodes(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                           const std::vector<NetListEntry>& List) {
  int32_t added = 0;
  const auto& colors = Program().flags.completionColors;
  for (const auto& entry : List) {
    if (entry.NetID <= 0 || !CB) continue;
    auto net = CB->Nets()->LookUpID(entry.NetID);
    if (!net) continue;
    const int32_t status = gfGetNetCompletionStatus(net.get());
    bool isNew = false;
    if (gfAddNetNode(Tree, *net, Nod.Key(), colors[status >= 0 && status < 3 ? static_cast<size_t>(status) : 0], isNew,
                     false))
      ++added;
  }
  gsSetNodeCount(Tree, Nod, added);
  return added > 0;
}

// Not built yet: each records its call with the tree's other builders.
namespace {
bool Record(const char* what, const platform::TreeNode& node) {
  gTreeBuilderCalls().calls.push_back(std::string(what) + " " + node.Key());
  return true;
}
}  // namespace

bool clsMyCircuitBoard::ExpandPowerNets(platform::TreeView&, const platform::TreeNode& Nod) {
  return Record("ExpandPowerNets", Nod);
}
bool clsMyCircuitBoard::ExpandNetTestPairs(platform::TreeView&, const platform::TreeNode& Nod) {
  return Record("ExpandNetTestPairs", Nod);
}
bool clsMyCircuitBoard::ExpandNetPair(platform::TreeView&, const platform::TreeNode& Nod) {
  return Record("ExpandNetPair", Nod);
}
bool clsMyCircuitBoard::ExpandGPRelays(platform::TreeView&, const platform::TreeNode& Nod) {
  return Record("ExpandGPRelays", Nod);
}
bool clsMyCircuitBoard::ExpandGPRelay(platform::TreeView&, const platform::TreeNode& Nod) {
  return Record("ExpandGPRelay", Nod);
}

}  // namespace qx
