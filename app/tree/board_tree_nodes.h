#pragma once
// What the board tree's probe nodes call of the project tree: the per-board object of a node, the general expansion and click, and
// the pad and net node clicks. Until the project tree and the nets display are built, the
// expansions and clicks only record what they were asked (BoardTreeCalls), so that callers can be
// checked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// The per-board object of the fixture object whose board key the node's key holds; none else.
std::shared_ptr<clsMyCircuitBoard> gfGetMyCBFromNode(const platform::TreeNode& node);
void gsTreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, int32_t mode);
void gsTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
void gsNodeClickPad(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
void gsNodeClickNet(platform::TreeView& tree, const platform::TreeNode& node, int32_t button, clsMyCircuitBoard* board);

// The calls recorded: the procedure's name and the node's key ("ExpandTestPoints 4 0 <key>").
std::vector<std::string>& BoardTreeCalls();

}  // namespace qx
