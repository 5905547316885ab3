#include "app/probes/net_view.h"

#include "app/probes/completion.h"
#include "app/base/tree_nodes.h"
#include "platform/ui/tree_view.h"

namespace qx {

void gsShowNetInTree(platform::TreeView& tree, qsb::Net& net) {
  // Hidden while it is rebuilt; shown or hidden afterwards as it was, also when a step fails.
  const bool visible = tree.Visible();
  tree.SetVisible(false);
  struct Restore {
    platform::TreeView& tree;
    bool visible;
    ~Restore() { tree.SetVisible(visible); }
  } restore{tree, visible};
  tree.Clear();
  bool added = false;
  const int32_t status = gfGetNetCompletionStatus(&net);
  if (const auto* node = gfAddNetNode(tree, net, "", gfGetCompletionColor(status, true), added, false))
    tree.SetExpanded(node->Key(), true);
}

}  // namespace qx
