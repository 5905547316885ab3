/*
 * Connects the project tree code to the rest of the program. An object without state forwards
 * expand, click and compare calls to the tree functions and is reached through the program state.
 * Attach installs that object, then has each model change rebuild the project trees.
 */
#include "app/tree/project_tree_subsystem.h"

#include "app/tree/revision_nodes.h"

#include <memory>

#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/project_tree_calls.h"
#include "app/base/session.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_expand.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

class TreeCallsOfProjectTree final : public ProjectTreeCalls {
 public:
  void TreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped) override {
    gsTreeNodeExpand(tree, node, listSkipped);
  }
  void TreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) override {
    gsTreeNodeClick(tree, node, button);
  }
  // Enter on the tester tree: the click dispatch routes the node to the tester's handler.
  void TesterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) override {
    gsTreeNodeClick(tree, node, button);
  }
  void CompareFromTreeNode(platform::TreeView& tree, const platform::TreeNode& node) override {
    gsCompareFromTreeNode(tree, node);
  }
  // The node's board (and with it its product) becomes current when it is not.
  bool SetRevisionFromNode(const platform::TreeNode& node) override {
    auto board = gfGetNodeBoardObject(node);
    Session& session = CurrentSession();
    // False means nothing changed: the node has no board object, that object holds no board, or
    // the board is current already. True tells the caller that the session moved to another board.
    if (!board || !board->CB || session.CurrentBoard() == board->CB) return false;
    session.SetCurrentBoard(board->CB);
    return true;
  }
};

}  // namespace

void gsInstallProjectTreeCalls() { Program().window.treeCalls = std::make_shared<TreeCallsOfProjectTree>(); }

void ProjectTreeSubsystem::Attach(Session& session) {
  gsInstallProjectTreeCalls();
  // A rebuild clears the trees, so nodes filled on expansion are discarded with each model change.
  connections_.Add(session.ModelChanged.Connect([] { gsRebuildProjectTree(); }));
}

}  // namespace qx
