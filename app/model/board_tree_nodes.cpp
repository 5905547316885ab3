#include "app/model/board_tree_nodes.h"

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "platform/ui/tree_view.h"

namespace qx {

std::vector<std::string>& BoardTreeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

std::function<void(platform::TreeView&, const platform::TreeNode&, bool)>& TreeNodeExpandHook() {
  static std::function<void(platform::TreeView&, const platform::TreeNode&, bool)> hook;
  return hook;
}

void gsTreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped) {
  if (auto& hook = TreeNodeExpandHook()) {
    hook(tree, node, listSkipped);
    return;
  }
  BoardTreeCalls().push_back("gsTreeNodeExpand " + std::to_string(listSkipped ? 1 : 0) + " " + node.Key());
}

std::function<void(platform::TreeView&, const platform::TreeNode&, int32_t)>& TreeNodeClickHook() {
  static std::function<void(platform::TreeView&, const platform::TreeNode&, int32_t)> hook;
  return hook;
}

void gsTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  if (auto& hook = TreeNodeClickHook()) {
    hook(tree, node, button);
    return;
  }
  BoardTreeCalls().push_back("gsTreeNodeClick " + std::to_string(button) + " " + node.Key());
}

std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*)>& TesterNodeExpandHook() {
  static std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*)> hook;
  return hook;
}

void gsExpandTesterNodeOnBoard(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board) {
  if (auto& hook = TesterNodeExpandHook()) {
    hook(tree, node, board);
    return;
  }
  BoardTreeCalls().push_back("gsExpandTesterNode " + node.Key());
}

std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*, bool)>& TreeKeyExpandHook() {
  static std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*, bool)> hook;
  return hook;
}

void gsExpandTreeNodeByKeyOnBoard(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                                  bool listSkipped) {
  if (auto& hook = TreeKeyExpandHook()) {
    hook(tree, node, board, listSkipped);
    return;
  }
  BoardTreeCalls().push_back("gsExpandTreeNodeByKey " + node.Key());
}

}  // namespace qx
