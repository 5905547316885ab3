#pragma once
// Clicks on the fixture tree: the clicked plate becomes current, a hidden board data tree is shown
// again, a board node's left click makes its board current, datum nodes point the view at the
// datum and a plate's keep-out or area node selects its element.
#include <cstdint>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

// The board the node stands under (and its product) made current; the views redrawn.
void gsMakeNodeBoardCurrent(const platform::TreeNode& node);
// A right click on a board node: the board becomes current, its pop-up shows, and its nodes
// take the board's caption (hidden or not) afterwards.
void gsRunBoardNodeMenu(const platform::TreeNode& node);
// The plate the node's key names becomes the current plate unless it is already.
void gsSelectPlateOfNode(const platform::TreeNode& node);
// Any click: the node's plate selected first; a plate's keep-out or probeable area node selects
// its element only (redrawn on a left click); a plate datum node points the view at the datum.
void gsFixtureNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
// "Load Circuit Board To Revision " and the current product's name for a revision product, else
// "Load Circuit Board To Revision".
std::string gfGetLoadRevisionCaption();

}  // namespace qx
