#include "app/probes/net_view.h"

#include "app/probes/completion.h"
#include "app/base/tree_nodes.h"
#include "platform/ui/tree_view.h"

namespace qx {

void gsShowNetInTree(platform::TreeView& tree, qsb::Net& net) {
  tree.Clear();
  bool added = false;
  const int32_t status = gfGetNetCompletionStatus(&net);
  if (const auto* node = gfAddNetNode(tree, net, "", gfGetCompletionColor(status, true), added, false))
    tree.SetExpanded(node->Key(), true);
}

}  // namespace qx
