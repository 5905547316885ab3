#include "app/model/parts_branch.h"

#include <string>

#include "app/base/part_filters.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

const platform::TreeNode* AddBranchNode(platform::TreeView& tree, const std::string& parentKey,
                                        const std::string& suffix, const std::string& text) {
  const std::string key = parentKey + suffix;
  const platform::TreeNode* node = tree.Find(key);
  if (!node) node = tree.Add(parentKey, platform::TreeRelation::Child, {.key = key, .text = text, .tag = suffix});
  if (!node) return nullptr;
  tree.SetText(key, text);
  gsSetNodeImage(tree, *node, suffix);
  // A new node's first child, which the tree's expand takes away; a node built again keeps the
  // children it has.
  if (node->Children().empty()) gsAddPlaceholderNode(tree, node, "");
  return tree.Find(key);
}

}  // namespace

std::function<void(platform::TreeView&, const platform::TreeNode&, qsb::CircuitBoard&)>& PartsBranchBuildersHook() {
  static std::function<void(platform::TreeView&, const platform::TreeNode&, qsb::CircuitBoard&)> hook;
  return hook;
}

void gsAddPartsTreeNodes(platform::TreeView& tree, const platform::TreeNode& parent, qsb::CircuitBoard& board,
                         bool bypass, bool groups) {
  const std::string parentKey = parent.Key();
  const int32_t count = board.Parts() ? board.Parts()->Count() : 0;
  AddBranchNode(tree, parentKey, "APS|", "All Parts: " + platform::FormatInt(count));
  if (bypass) AddBranchNode(tree, parentKey, "ByPassParts|", "Power To Ground ByPass Parts");
  if (groups)
    if (const platform::TreeNode* py = AddBranchNode(tree, parentKey, "PY|", "Part Groups")) {
      const std::string pyKey = py->Key();
      for (int32_t filter : {1, 2, 3, 4, 5, 7, 8, 9})
        AddBranchNode(tree, pyKey, gfGetPartFilterKey(filter), gfGetPartFilterName(filter));
    }
  if (PartsBranchBuildersHook())
    if (const platform::TreeNode* again = tree.Find(parentKey)) PartsBranchBuildersHook()(tree, *again, board);
}

}  // namespace qx
