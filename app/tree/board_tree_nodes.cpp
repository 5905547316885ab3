/*
 * Finds the fixture's board object for a tree node, and logs expansions and clicks as text in one
 * shared list, in call order, without touching the tree.
 */
#include "app/tree/board_tree_nodes.h"

#include "app/fixture/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "platform/ui/tree_view.h"

namespace qx {

// The list is created on first use and handed out by reference, so callers can read or empty it;
// nothing here clears it.
std::vector<std::string>& BoardTreeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

std::shared_ptr<clsMyCircuitBoard> gfGetMyCBFromNode(const platform::TreeNode& node) {
  // The first board whose key occurs anywhere in the node's key wins. Empty keys are skipped
  // because an empty string is found in every text.
  for (const auto& b : CurrentMyFixture().MyCircuitBoards())
    if (b && !b->Key.empty() && node.Key().find(b->Key) != std::string::npos) return b;
  return nullptr;
}

void gsTreeNodeExpand(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t mode) {
  // Mode 4 on a node keyed "A|" records "gsTreeNodeExpand 4 A|".
  BoardTreeCalls().push_back("gsTreeNodeExpand " + std::to_string(mode) + " " + node.Key());
}

void gsTreeNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button) {
  BoardTreeCalls().push_back("gsTreeNodeClick " + std::to_string(button) + " " + node.Key());
}

void gsNodeClickPad(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button) {
  BoardTreeCalls().push_back("gsNodeClickPad " + std::to_string(button) + " " + node.Key());
}

void gsNodeClickNet(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button,
                    clsMyCircuitBoard* /*board*/) {
  BoardTreeCalls().push_back("gsNodeClickNet " + std::to_string(button) + " " + node.Key());
}

}  // namespace qx
