/*
 * Logs where nodes are inserted and removed, and renders the tree's visible nodes as indented
 * lines. A null parent is logged as "-".
 */
#include "platform/ui/recording_tree_window.h"

namespace platform {

void RecordingTreeWindow::BeginInsert(const TreeNode* parent, int32_t index) {
  log_.push_back("insert " + (parent ? parent->Key() : std::string("-")) + " " + std::to_string(index));
}

void RecordingTreeWindow::BeginRemove(const TreeNode* parent, int32_t index) {
  log_.push_back("remove " + (parent ? parent->Key() : std::string("-")) + " " + std::to_string(index));
}

std::string RecordingTreeWindow::DumpTreeRows(const TreeView& tree) {
  std::string out;
  for (const TreeNode* n : tree.VisibleNodes()) {
    int depth = 0;
    // Counts the ancestors: a root has depth 0 and no indent, its grandchild depth 2 and four
    // blanks.
    for (const TreeNode* p = n->Parent(); p; p = p->Parent()) ++depth;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += !n->HasChildren() ? '.' : (n->Expanded() ? '-' : '+');
    out += ' ';
    out += n->Text();
    if (n == tree.Selected()) out += " *";
    out += '\n';
  }
  return out;
}

}  // namespace platform
