#pragma once
// The recording window of a tree view for tests: keeps a log of what the tree told its window
// and dumps the rows a window shows.
#include <string>
#include <vector>

#include "platform/ui/tree_view.h"

namespace platform {

class RecordingTreeWindow final : public TreeViewWindow {
 public:
  explicit RecordingTreeWindow(TreeView& tree) : tree_(tree) { tree_.SetWindow(this); }
  ~RecordingTreeWindow() override {
    if (tree_.Window() == this) tree_.SetWindow(nullptr);
  }

  // "insert <parent key or -> <index>", "remove ...", "reset", "changed <key>",
  // "expanded <key>" / "collapsed <key>", "selected <key or ->", "scroll <key>".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // The rows shown, one a line: two blanks per level, "+" collapsed with children, "-" expanded,
  // "." without children, the text, and " *" on the selected row.
  std::string Dump() const { return DumpTreeRows(tree_); }
  static std::string DumpTreeRows(const TreeView& tree);

  void BeginInsert(const TreeNode* parent, int32_t index) override;
  void EndInsert() override {}
  void BeginRemove(const TreeNode* parent, int32_t index) override;
  void EndRemove() override {}
  void BeginReset() override { log_.push_back("reset"); }
  void EndReset() override {}
  void NodeChanged(const TreeNode& node) override { log_.push_back("changed " + node.Key()); }
  void ExpandedChanged(const TreeNode& node) override {
    log_.push_back((node.Expanded() ? "expanded " : "collapsed ") + node.Key());
  }
  void SelectionChanged(const TreeNode* node) override {
    log_.push_back("selected " + (node ? node->Key() : "-"));
  }
  void ScrollTo(const TreeNode& node) override { log_.push_back("scroll " + node.Key()); }

 private:
  TreeView& tree_;
  std::vector<std::string> log_;
};

}  // namespace platform
