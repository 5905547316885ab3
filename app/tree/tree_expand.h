#pragma once
// The project trees' expander by node kind and the node's own board. The dispatcher by tree root
// is reached through gsTreeNodeExpand (app/model/board_tree_nodes.h).
#include <memory>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// The per-board object a node belongs to: the board of the key's last "CB|" field in the fixture
// object of its "KPR|" product; the current board's only when the key names neither.
std::shared_ptr<clsMyCircuitBoard> gfGetNodeBoardObject(const platform::TreeNode& node);
// Fills the node's children by its kind (Tag, then key), on the board given or, without one, the
// node's own board. Failing builders are passed over.
void gsExpandTreeNodeByKey(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                           bool listSkipped);

}  // namespace qx
