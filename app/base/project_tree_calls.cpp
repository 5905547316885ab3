#include "app/base/project_tree_calls.h"

#include "platform/core/reached_defaults.h"

namespace qx {

void ProjectTreeCalls::ProbeTreeExpand(platform::TreeView&, const platform::TreeNode&) {
  platform::NoteReachedDefault("ProjectTreeCalls::ProbeTreeExpand");
}
void ProjectTreeCalls::ProbeTreeNodeClick(platform::TreeView&, const platform::TreeNode&, int32_t) {
  platform::NoteReachedDefault("ProjectTreeCalls::ProbeTreeNodeClick");
}
void ProjectTreeCalls::TreeNodeExpand(platform::TreeView&, const platform::TreeNode&, bool) {
  platform::NoteReachedDefault("ProjectTreeCalls::TreeNodeExpand");
}
void ProjectTreeCalls::TreeNodeClick(platform::TreeView&, const platform::TreeNode&, int32_t) {
  platform::NoteReachedDefault("ProjectTreeCalls::TreeNodeClick");
}
void ProjectTreeCalls::TreeNodeDoubleClick(platform::TreeView&, const platform::TreeNode&) {
  platform::NoteReachedDefault("ProjectTreeCalls::TreeNodeDoubleClick");
}
void ProjectTreeCalls::CompareFromTreeNode(platform::TreeView&, const platform::TreeNode&) {
  platform::NoteReachedDefault("ProjectTreeCalls::CompareFromTreeNode");
}
void ProjectTreeCalls::TesterNodeClick(platform::TreeView&, const platform::TreeNode&, int32_t) {
  platform::NoteReachedDefault("ProjectTreeCalls::TesterNodeClick");
}
bool ProjectTreeCalls::SetRevisionFromNode(const platform::TreeNode&) {
  platform::NoteReachedDefault("ProjectTreeCalls::SetRevisionFromNode");
  return false;
}
void ProjectTreeCalls::SetRevisionManagerCaption() {
  platform::NoteReachedDefault("ProjectTreeCalls::SetRevisionManagerCaption");
}
void ProjectTreeCalls::FocusTree(int) { platform::NoteReachedDefault("ProjectTreeCalls::FocusTree"); }
void ProjectTreeCalls::FocusActiveView() { platform::NoteReachedDefault("ProjectTreeCalls::FocusActiveView"); }

}  // namespace qx
