#pragma once
// The "Revisions" node under a panel board of the fixture tree: one compare partner node per board
// of another product aligned with the current board, and the compare a click on a partner runs.
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

// Rebuilds the node's children: a "CCBRE|" node ("<product>, CB: <board>") per board of every
// other product aligned with the board (the one the node stands under), in product and board
// order; the placeholder for none.
void gsFillRevisionNodes(platform::TreeView& tree, const platform::TreeNode& node, const qsb::Product* product,
                         const qsb::CircuitBoard* board);
// Compares the board above the partner node with the partner (the key's "KPR|" and "CB|" fields
// in order) unless that pair's compare has run already; then shows the two in the board views.
// Nothing when either board is gone.
void gsCompareFromTreeNode(platform::TreeView& tree, const platform::TreeNode& node);

}  // namespace qx
