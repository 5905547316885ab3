// The per-board object's general-purpose relay nodes: the nets with a relay test ("GPR|") and,
// under each, its reference net.
#include <string>

#include "app/model/my_circuit_board.h"
#include "app/base/fixture_lookups.h"
#include "app/probes/completion.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/ui/tree_view.h"

namespace qx {

// Builds the relay branch in two levels. The first expansion adds a node for every net holding a
// "GPR|" test, with a placeholder beneath it; expanding such a node finds the net again from the
// node's text and shows the reference net. Both levels clear their old children first and fall
// back to a placeholder when nothing was added, also when no board is set.
std::string clsMyCircuitBoard::ExpandGPRelays(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  if (CB) {
    for (const auto& net : *CB->Nets()) {
      if (!net->pfHasTests() || net->Tests().Count() == 0) continue;
      auto relay = gfGetNetTest(net.get(), "GPR|");
      if (!relay) continue;
      // The key ends with a bar so that the reference child can append "RN|" directly.
      const std::string key = Nod.Key() + std::to_string(net->ID()) + "|" + relay->Key() + "|";
      const auto* node = Tree.Add(Nod.Key(), platform::TreeRelation::Child,
                                  {.key = key, .text = net->Name() + ":GP Relay", .tag = "GPR|"});
      gsAddPlaceholderNode(Tree, node, "");
    }
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "");
  return {};
}

std::string clsMyCircuitBoard::ExpandGPRelay(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  gsRemoveChildNodes(Tree, Nod);
  if (CB) {
    // The text "VCC:GP Relay" is cut at its first colon, so the lookup is for "VCC".
    auto net = gfGetNetFromNodeText(*CB, Nod);
    auto relay = gfGetNetTest(net.get(), "GPR|");
    if (relay && relay->TestType() == "GPRELAY" && relay->pfHasReference() &&
        !relay->Reference().RefNet1().empty())
      Tree.Add(Nod.Key(), platform::TreeRelation::Child,
               {.key = Nod.Key() + "RN|", .text = "Ref Net: " + relay->Reference().RefNet1()});
  }
  if (Nod.Children().empty()) gsAddPlaceholderNode(Tree, &Nod, "");
  return {};
}

}  // namespace qx
