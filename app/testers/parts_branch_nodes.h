#pragma once
// The untestable and no-test part lists of a board's parts branch.
namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// The node's children become the board's parts that are not testable (or, for the second, that
// are marked no-test), coloured by their status under the node; a placeholder when none.
void gsExpandUntestablePartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board);
void gsExpandNoTestPartsNode(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board);

}  // namespace qx
