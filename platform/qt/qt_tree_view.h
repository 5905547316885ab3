#pragma once
// The Qt form of a tree view: a QTreeView over an item model that reads the tree's nodes, so
// a tree of 100,000 nodes costs what is shown. An item's Qt::UserRole is its node's key. The view's expand,
// collapse, clicks and keys go to the tree as the user's actions; the tree's changes come back to the view.
#include <functional>
#include <memory>
#include <string>

class QIcon;
class QTreeView;
class QWidget;

namespace platform {

class TreeNode;
class TreeView;

// A label the user typed into a node: true when the owner took it (the owner sets the node's
// text); false brings the old label back.
using LabelEdit = std::function<bool(const TreeNode&, const std::string& text)>;

class QtTreeView {
 public:
  explicit QtTreeView(TreeView& tree, QWidget* parent = nullptr);
  ~QtTreeView();
  QtTreeView(const QtTreeView&) = delete;
  QtTreeView& operator=(const QtTreeView&) = delete;

  QTreeView* View() const;
  // The image list: nodes show the icon of their image key; the tree learns the key.
  void SetImage(const std::string& key, const QIcon& icon);
  // The picture of a node whose image key has none of its own ("" shows none).
  void SetFallbackImage(const QIcon& icon);
  // Lets the user edit labels in place (a click on the selected node, or F2); none: read-only.
  void SetLabelEdit(LabelEdit edit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
