#include "app/tree/tree_find.h"

#include <vector>

#include "platform/ui/tree_view.h"

namespace qx {

const platform::TreeNode* gsFindAndSelectNode(platform::TreeView& tree, std::string_view tag,
                                              std::string_view boardPart, std::string_view keyPart) {
  // Depth first in tree order, without recursion (trees run deep under a board).
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const platform::TreeNode* node = stack.back();
    stack.pop_back();
    const std::string& key = node->Key();
    if (node->Tag() == tag && key.find(keyPart) != std::string::npos &&
        key.find(boardPart) != std::string::npos) {
      // A match inside a collapsed branch stays hidden: nothing is selected, and the scan ends
      // here even when a later node would match.
      if (node->Parent() && !node->Parent()->Expanded()) return nullptr;
      const std::string found = key;
      tree.EnsureVisible(found);
      tree.Select(found);
      return tree.Find(found);
    }
    const auto& children = node->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace qx
