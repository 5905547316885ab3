#pragma once
// A keyed tree view as state: nodes with a unique key, text, tag, image key, colour, bold and
// expanded flags, added relative to other nodes; single selection; the user's expand, collapse,
// clicks and keys come in through the User* calls and go out to the owner as events, in a fixed
// order. A window form (the Qt tree, or the recording window of tests) shows the nodes and is
// told of every change through TreeViewWindow; headless, the tree works without one.
//
// A node added with `lazy` shows an expand button before it has children: on its first expansion
// the tree raises Populate (the owner adds the children there), then Expand. Later expansions
// raise Expand only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// Where a new node goes, relative to an existing node (the values of the original tree control).
enum class TreeRelation : int32_t {
  First = 0,     // first among the relative's siblings (top level with no relative)
  Last = 1,      // last among the relative's siblings (top level with no relative)
  Next = 2,      // right after the relative
  Previous = 3,  // right before the relative
  Child = 4,     // last child of the relative (top level with no relative)
};

// The colour a node or cell has when none is set: the window text colour of the desktop scheme.
inline constexpr int32_t kDefaultTextColor = static_cast<int32_t>(0x80000008u);
// The background a node has when none is set: the window colour of the desktop scheme.
inline constexpr int32_t kDefaultBackColor = static_cast<int32_t>(0x80000005u);

// What a new node carries.
struct TreeNodeFields {
  std::string key{};  // unique in the tree, compared exactly; empty is refused
  std::string text{};
  std::string image{};  // image key of the window's image list, "" for none
  std::string tag{};
  int32_t color = kDefaultTextColor;  // colour number (red in the low byte) or a system colour
  bool bold = false;
  bool lazy = false;  // children made on first expansion
};

class TreeView;

class TreeNode {
 public:
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  const std::string& Image() const { return image_; }
  const std::string& Tag() const { return tag_; }
  int32_t Color() const { return color_; }
  int32_t BackColor() const { return backColor_; }
  bool Bold() const { return bold_; }
  bool Expanded() const { return expanded_; }
  // True while the node waits for its first expansion to be given children.
  bool Lazy() const { return lazy_; }
  // What the window shows as an expand button.
  bool HasChildren() const { return lazy_ || !children_.empty(); }
  const TreeNode* Parent() const { return parent_; }  // null at top level
  const std::vector<TreeNode*>& Children() const { return children_; }
  int32_t Index() const { return index_; }  // 0-based among its siblings

 private:
  friend class TreeView;
  std::string key_, text_, image_, tag_;
  int32_t color_ = kDefaultTextColor;
  int32_t backColor_ = kDefaultBackColor;
  bool bold_ = false, expanded_ = false, lazy_ = false;
  TreeNode* parent_ = nullptr;
  std::vector<TreeNode*> children_;
  int32_t index_ = 0;
};

// The window that shows a tree. Begin/End pairs frame every change of the node structure;
// `parent` null means the top level.
class TreeViewWindow {
 public:
  virtual ~TreeViewWindow() = default;
  virtual void BeginInsert(const TreeNode* parent, int32_t index) = 0;
  virtual void EndInsert() = 0;
  virtual void BeginRemove(const TreeNode* parent, int32_t index) = 0;
  virtual void EndRemove() = 0;
  virtual void BeginReset() = 0;
  virtual void EndReset() = 0;
  virtual void NodeChanged(const TreeNode& node) = 0;       // text, image, colour, bold, button
  virtual void ExpandedChanged(const TreeNode& node) = 0;   // expanded or collapsed
  virtual void SelectionChanged(const TreeNode* node) = 0;  // null: nothing selected
  virtual void ScrollTo(const TreeNode& node) = 0;          // bring into view
  // The program gives the tree the keyboard focus (TreeView::Focus).
  virtual void TakeFocus() {}
  // A batch of changes begins and ends (TreeView::BeginBatch): a window may tell its view of the
  // rows appended meanwhile as one block. Batches nest.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
  // True when the window takes the removal of all of a node's children as one change:
  // BeginRemoveRange(parent, 0, count - 1), then EndRemove.
  virtual bool RemovesChildrenAtOnce() const { return false; }
  virtual void BeginRemoveRange(const TreeNode* /*parent*/, int32_t /*first*/, int32_t /*last*/) {}
  // The tree is shown or hidden (TreeView::SetVisible): a hidden tree's window paints nothing.
  virtual void VisibleChanged(bool /*visible*/) {}
  // The program opens the label editor on the node, showing its text (TreeView::StartLabelEdit);
  // false when the window takes no label edits.
  virtual bool StartLabelEdit(const TreeNode& /*node*/) { return false; }
};

// What the tree tells its owner. Unset slots cost nothing.
struct TreeViewEvents {
  std::function<void(const TreeNode&)> Populate;  // first expansion of a lazy node
  std::function<void(const TreeNode&)> Expand;
  std::function<void(const TreeNode&)> Collapse;
  std::function<void(const TreeNode&)> Click;  // also a selection moved by a key
  std::function<void(const TreeNode&)> RightClick;
  // A right press anywhere on the tree, over a node or not (key empty then). When set it takes
  // the place of RightClick: the selection stays where it is.
  std::function<void(const std::string& key)> RightPress;
  std::function<void(const TreeNode&)> DoubleClick;
  // A key on the tree (Windows virtual-key number, Shift bits 1 Shift, 2 Ctrl, 4 Alt), raised
  // before the tree moves its selection for it.
  std::function<void(int32_t keyCode, int32_t shift)> Key;
  // The mouse moved over the tree (with or without a button held).
  std::function<void()> MouseMove;
  // The tree took the keyboard focus (true) or gave it to another control of its window (false);
  // a popup menu or another window taking the focus for a while is no loss.
  std::function<void(bool focused)> Focus;
  // A label edit of the node is about to start (the user's or the program's): false cancels it.
  std::function<bool(const TreeNode&)> BeforeLabelEdit;
  // A label edit ended without a text taken (Esc).
  std::function<void(const TreeNode&)> LabelEditCancelled;
};

class TreeView {
 public:
  TreeView();
  ~TreeView();
  TreeView(const TreeView&) = delete;
  TreeView& operator=(const TreeView&) = delete;

  TreeViewEvents events;

  void SetWindow(TreeViewWindow* window) { window_ = window; }
  TreeViewWindow* Window() const { return window_; }

  // Adds a node; null (and nothing added) when the key is empty or taken, or when the relative
  // is named but missing (Next and Previous need one).
  const TreeNode* Add(const std::string& relative, TreeRelation relation, TreeNodeFields fields);
  // Removes the node with its branch; false when there is none. A removed selection leaves
  // nothing selected.
  bool Remove(const std::string& key);
  // Removes every child of the node; the node stays (its lazy flag too).
  void RemoveChildren(const std::string& key);
  // Frames a run of changes (an expansion filling a list) for the window; nests.
  void BeginBatch() {
    if (window_) window_->BeginBatch();
  }
  void EndBatch() {
    if (window_) window_->EndBatch();
  }
  void Clear();

  // Whether the tree is shown; a tree is hidden while a long fill runs. New trees are visible.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  const TreeNode* Find(const std::string& key) const;
  bool Exists(const std::string& key) const { return Find(key) != nullptr; }
  std::size_t Count() const { return nodes_.size(); }
  const std::vector<TreeNode*>& TopNodes() const { return root_.children_; }

  bool SetText(const std::string& key, std::string text);
  bool SetImage(const std::string& key, std::string image);
  // The keys of the window's image list (the pictures a node's image key can name). A tree has
  // no image list until its window names a first picture.
  void AddImageKey(const std::string& image) { imageKeys_.insert(image); }
  bool HasImageList() const { return !imageKeys_.empty(); }
  bool HasImageKey(const std::string& image) const { return imageKeys_.count(image) != 0; }
  bool SetTag(const std::string& key, std::string tag);
  bool SetColor(const std::string& key, int32_t color);
  bool SetBackColor(const std::string& key, int32_t color);
  bool SetBold(const std::string& key, bool bold);
  // Makes the node wait for its first expansion again (its children are removed first).
  bool SetLazy(const std::string& key, bool lazy);
  // Expanding raises Populate (a lazy node) and Expand, collapsing raises Collapse, as the user's
  // would; a node already in that state raises nothing.
  bool SetExpanded(const std::string& key, bool expanded);

  // The program's selection: no event. An empty or missing key selects nothing.
  void Select(const std::string& key);
  const TreeNode* Selected() const { return selected_; }
  // Gives the tree's window the keyboard focus; nothing headless.
  void Focus() {
    if (window_) window_->TakeFocus();
  }
  // Opens the window's label editor on the node, showing the node's text; false headless, for a
  // missing node, or when the edit does not start.
  bool StartLabelEdit(const std::string& key) {
    const TreeNode* node = Find(key);
    return node && window_ && window_->StartLabelEdit(*node);
  }
  // Expands every ancestor (with their events, outermost first) and scrolls the node into view.
  bool EnsureVisible(const std::string& key);

  // The nodes a user can reach, top to bottom: every node whose ancestors are all expanded.
  std::vector<const TreeNode*> VisibleNodes() const;

  // The user's actions, as the window reports them.
  void UserExpand(const std::string& key) { SetExpanded(key, true); }
  void UserCollapse(const std::string& key) { SetExpanded(key, false); }
  void UserClick(const std::string& key);        // selects, then Click
  void UserRightClick(const std::string& key);   // selects, then RightClick
  // A right press; "" when it lands on no node. RightPress when set, else UserRightClick.
  void UserRightPress(const std::string& key);
  void UserDoubleClick(const std::string& key);  // DoubleClick
  // Key, then the selection moves for Up, Down, Home, End, Left (collapse or go to the parent)
  // and Right (expand or go to the first child); a moved selection raises Click.
  void UserKey(int32_t keyCode, int32_t shift);

 private:
  TreeNode* Get(const std::string& key) const;
  void RemoveBranch(TreeNode* node);
  void Renumber(TreeNode* parent, std::size_t from);
  TreeNode* NextVisible(const TreeNode* node) const;
  TreeNode* PreviousVisible(const TreeNode* node) const;
  void MoveSelectionTo(TreeNode* node);

  TreeNode root_;
  // Keyed by a view of the node's own key, which never changes: a key is stored once.
  std::unordered_map<std::string_view, std::unique_ptr<TreeNode>> nodes_;
  TreeNode* selected_ = nullptr;
  TreeViewWindow* window_ = nullptr;
  std::unordered_set<std::string> imageKeys_;
  bool visible_ = true;
};

// Begins a batch on the tree for the scope; ended on every path.
class TreeBatch {
 public:
  explicit TreeBatch(TreeView& tree) : tree_(tree), window_(tree.Window()) { tree_.BeginBatch(); }
  ~TreeBatch() {
    // A window changed meanwhile was never told of the batch.
    if (tree_.Window() == window_) tree_.EndBatch();
  }
  TreeBatch(const TreeBatch&) = delete;
  TreeBatch& operator=(const TreeBatch&) = delete;

 private:
  TreeView& tree_;
  TreeViewWindow* window_;
};

}  // namespace platform
