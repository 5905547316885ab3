#pragma once
// The boards of a fixture's panel in the fixture tree: each board's node with "Location" (its
// placement), "Revisions" and "Board Flex Probes", and the expansion of the fixture branch's nodes.
namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Product;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// The board's node under the panel (found again when there) with "Location" ("CBL|") and its
// placement nodes, "Revisions" ("CCBRES|") and "Board Flex Probes" ("FPFK|"), the last two with a
// placeholder; the panel and the board node expanded.
void gsAddPanelBoardNode(qsb::Product* product, qsb::CircuitBoard& board, platform::TreeView& tree,
                         const platform::TreeNode& panel);
// A node of the fixture branch expanded: a board's flex probes are those of the board the node
// stands under; a plate's keep-outs and probeable areas are listed again (other plate nodes keep
// their children); other kinds go to the general expander.
void gsExpandFixtureTreeNode(platform::TreeView& tree, const platform::TreeNode& node,
                             clsMyCircuitBoard* board);

}  // namespace qx
