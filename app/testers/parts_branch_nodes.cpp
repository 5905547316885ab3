#include "app/testers/parts_branch_nodes.h"

#include <functional>
#include <string>

#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/completion.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

void ListPartsOfNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board,
                     const std::function<bool(const qsb::Part&)>& listed) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  if (board.CB && board.CB->Parts())
    for (const auto& part : *board.CB->Parts()) {
      if (!part || !listed(*part)) continue;
      const int32_t color = gfGetCompletionColor(gfGetPartCompletionStatus(&node, *part), true);
      gfAddPartNode(tree, *part, key, color, false);
    }
  const platform::TreeNode* again = tree.Find(key);
  if (again && again->Children().empty()) gsAddPlaceholderNode(tree, again, "");
}

}  // namespace

void gsExpandUntestablePartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board) {
  ListPartsOfNode(tree, node, board, [](const qsb::Part& part) { return !part.Testable(); });
}

void gsExpandNoTestPartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board) {
  ListPartsOfNode(tree, node, board, [](const qsb::Part& part) { return part.NoTest(); });
}

}  // namespace qx
