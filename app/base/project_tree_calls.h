#pragma once
// What the main window's tree events hand on to the project tree: expansions, clicks, the revision
// of a node and the focus. The project tree installs its own in Program().window.treeCalls.
#include <cstdint>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Quorvex;
}  // namespace qsb

namespace qx {

// What the tree events hand on. Every call does nothing by default and notes its name among the
// reached defaults.
class ProjectTreeCalls {
 public:
  virtual ~ProjectTreeCalls() = default;
  // The placement results tree (tvProject 1): its expansion and clicks.
  virtual void ProbeTreeExpand(platform::TreeView& tree, const platform::TreeNode& node);
  virtual void ProbeTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
  // Fills the node's children (listSkipped: the current-item toolbar's "ListScipped" state).
  virtual void TreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped);
  virtual void TreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
  virtual void TreeNodeDoubleClick(platform::TreeView& tree, const platform::TreeNode& node);
  virtual void CompareFromTreeNode(platform::TreeView& tree, const platform::TreeNode& node);
  virtual void TesterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
  // Makes the node's product and board the current revision; true when that changed the views.
  virtual bool SetRevisionFromNode(const platform::TreeNode& node);
  virtual void SetRevisionManagerCaption();
  // The tree (an index of tvProject) takes the keyboard focus; the active board view does.
  virtual void FocusTree(int index);
  virtual void FocusActiveView();
};

}  // namespace qx
