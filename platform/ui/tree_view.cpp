/*
 * Keeps a keyed tree of nodes and reports its changes. nodes_ owns the nodes and finds them by
 * key, while parent_, children_ and index_ give their order. The top level is the child list of
 * the hidden root_, yet a top-level node's parent_ is null, so the code turns null back into
 * &root_ to reach the siblings. A change goes through a key look-up to the node and then to the
 * window, if there is one. Event handlers may change the tree while a method runs.
 */
#include "platform/ui/tree_view.h"

#include <string_view>
#include <utility>

namespace platform {

namespace {
constexpr int32_t kTreeKeyEnd = 35, kTreeKeyHome = 36, kTreeKeyLeft = 37, kTreeKeyUp = 38, kTreeKeyRight = 39, kTreeKeyDown = 40;
}  // namespace

TreeView::TreeView() = default;
TreeView::~TreeView() = default;

TreeNode* TreeView::Get(const std::string& key) const {
  auto it = nodes_.find(std::string_view(key));
  return it == nodes_.end() ? nullptr : it->second.get();
}

const TreeNode* TreeView::Find(const std::string& key) const { return Get(key); }

// Restores the rule that children_[i]->index_ equals i after an insert or erase at from; earlier
// siblings keep their numbers.
void TreeView::Renumber(TreeNode* parent, std::size_t from) {
  for (std::size_t i = from; i < parent->children_.size(); ++i)
    parent->children_[i]->index_ = static_cast<int32_t>(i);
}

const TreeNode* TreeView::Add(const std::string& relative, TreeRelation relation, TreeNodeFields fields) {
  if (fields.key.empty()) return nullptr;
  TreeNode* rel = nullptr;
  if (!relative.empty()) {
    rel = Get(relative);
    if (!rel) return nullptr;
  } else if (relation == TreeRelation::Next || relation == TreeRelation::Previous) {
    // Next and Previous read rel below without a null test, so a relative is required.
    return nullptr;
  }
  TreeNode* parent = &root_;
  std::size_t at = 0;
  switch (relation) {
    case TreeRelation::Child:
      parent = rel ? rel : &root_;
      at = parent->children_.size();
      break;
    case TreeRelation::First:
      parent = rel && rel->parent_ ? rel->parent_ : &root_;
      at = 0;
      break;
    case TreeRelation::Last:
      parent = rel && rel->parent_ ? rel->parent_ : &root_;
      at = parent->children_.size();
      break;
    case TreeRelation::Next:
      parent = rel->parent_ ? rel->parent_ : &root_;
      // With siblings a, b, c and relative b (index_ 1), Next inserts at 2, between b and c;
      // Previous inserts at 1 and pushes b to 2.
      at = static_cast<std::size_t>(rel->index_) + 1;
      break;
    case TreeRelation::Previous:
      parent = rel->parent_ ? rel->parent_ : &root_;
      at = static_cast<std::size_t>(rel->index_);
      break;
    default: return nullptr;
  }
  auto node = std::make_unique<TreeNode>();
  node->key_ = std::move(fields.key);
  node->text_ = std::move(fields.text);
  node->image_ = std::move(fields.image);
  node->tag_ = std::move(fields.tag);
  node->color_ = fields.color;
  node->bold_ = fields.bold;
  node->lazy_ = fields.lazy;
  node->parent_ = parent == &root_ ? nullptr : parent;
  // Moving the unique_ptr into nodes_ leaves the node's address and key_ in place; raw and the
  // map's view of the key depend on that.
  TreeNode* raw = node.get();
  const TreeNode* shownParent = raw->parent_;
  // A lazy parent that receives a child outside its first expansion keeps its button either way.
  const bool buttonAppears = parent != &root_ && !parent->HasChildren();
  // One look-up by the key both refuses a taken key and files the node.
  if (!nodes_.try_emplace(std::string_view(raw->key_), std::move(node)).second) return nullptr;
  // Sent only once the key is accepted, so a refused Add leaves no Begin without its End.
  if (window_) window_->BeginInsert(shownParent, static_cast<int32_t>(at));
  parent->children_.insert(parent->children_.begin() + static_cast<std::ptrdiff_t>(at), raw);
  Renumber(parent, at);
  if (window_) {
    window_->EndInsert();
    if (buttonAppears) window_->NodeChanged(*parent);
  }
  return raw;
}

// Deletes children before their parent and drops a selection inside the branch. The caller must
// first unlink node from its parent's list, which would otherwise keep a dead pointer.
void TreeView::RemoveBranch(TreeNode* node) {
  for (TreeNode* child : node->children_) RemoveBranch(child);
  if (selected_ == node) selected_ = nullptr;
  nodes_.erase(nodes_.find(std::string_view(node->key_)));  // deletes the node and its key
}

// key may refer to the node's own key_, as when RemoveChildren calls this, so it must not be read
// after RemoveBranch; parent and at are taken beforehand too.
bool TreeView::Remove(const std::string& key) {
  TreeNode* node = Get(key);
  if (!node) return false;
  TreeNode* parent = node->parent_ ? node->parent_ : &root_;
  const std::size_t at = static_cast<std::size_t>(node->index_);
  const bool hadSelection = selected_ != nullptr;
  if (window_) window_->BeginRemove(node->parent_, static_cast<int32_t>(at));
  parent->children_.erase(parent->children_.begin() + static_cast<std::ptrdiff_t>(at));
  RemoveBranch(node);
  Renumber(parent, at);
  if (window_) {
    window_->EndRemove();
    if (parent != &root_ && !parent->HasChildren()) window_->NodeChanged(*parent);
    if (hadSelection && !selected_) window_->SelectionChanged(nullptr);
  }
  return true;
}

// Sends one range change when the window takes it and there are two or more children. Otherwise
// the children go from the back, so no remaining sibling needs a new number.
void TreeView::RemoveChildren(const std::string& key) {
  TreeNode* node = Get(key);
  if (!node) return;
  if (window_ && window_->RemovesChildrenAtOnce() && node->children_.size() > 1) {
    const bool hadSelection = selected_ != nullptr;
    window_->BeginRemoveRange(node, 0, static_cast<int32_t>(node->children_.size()) - 1);
    std::vector<TreeNode*> children;
    // Empties the node's list before the deletions, so that HasChildren below gives the new state.
    children.swap(node->children_);
    for (TreeNode* child : children) RemoveBranch(child);
    window_->EndRemove();
    if (!node->HasChildren()) window_->NodeChanged(*node);
    if (hadSelection && !selected_) window_->SelectionChanged(nullptr);
    return;
  }
  while (!node->children_.empty()) Remove(node->children_.back()->key_);
}

// The window hears of the reset only, with no SelectionChanged. The image keys and the visible
// flag stay.
void TreeView::Clear() {
  if (window_) window_->BeginReset();
  root_.children_.clear();
  nodes_.clear();
  selected_ = nullptr;
  if (window_) window_->EndReset();
}

bool TreeView::SetText(const std::string& key, std::string text) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->text_ = std::move(text);
  if (window_) window_->NodeChanged(*node);
  return true;
}

bool TreeView::SetImage(const std::string& key, std::string image) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->image_ = std::move(image);
  if (window_) window_->NodeChanged(*node);
  return true;
}

void TreeView::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (window_) window_->VisibleChanged(visible);
}

bool TreeView::SetTag(const std::string& key, std::string tag) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->tag_ = std::move(tag);
  return true;
}

bool TreeView::SetColor(const std::string& key, int32_t color) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->color_ = color;
  if (window_) window_->NodeChanged(*node);
  return true;
}

bool TreeView::SetBackColor(const std::string& key, int32_t color) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->backColor_ = color;
  if (window_) window_->NodeChanged(*node);
  return true;
}

bool TreeView::SetBold(const std::string& key, bool bold) {
  TreeNode* node = Get(key);
  if (!node) return false;
  node->bold_ = bold;
  if (window_) window_->NodeChanged(*node);
  return true;
}

bool TreeView::SetLazy(const std::string& key, bool lazy) {
  TreeNode* node = Get(key);
  if (!node) return false;
  if (lazy) {
    RemoveChildren(key);
    // SetExpanded does nothing on a node already expanded, so without this the next expansion
    // would not raise Populate. No Collapse event is raised.
    if (node->expanded_) {
      node->expanded_ = false;
      if (window_) window_->ExpandedChanged(*node);
    }
  }
  node->lazy_ = lazy;
  if (window_) window_->NodeChanged(*node);
  return true;
}

bool TreeView::SetExpanded(const std::string& key, bool expanded) {
  TreeNode* node = Get(key);
  if (!node) return false;
  if (node->expanded_ == expanded) return true;
  // Set before any handler runs, so a handler that expands the node again returns above and
  // Populate is not raised twice.
  node->expanded_ = expanded;
  if (!expanded) {
    if (window_) window_->ExpandedChanged(*node);
    if (events.Collapse) events.Collapse(*node);
    return true;
  }
  // The node keeps its button while the owner fills it.
  const bool populate = node->lazy_;
  // lazy_ is still true here, so Add finds that HasChildren holds and sends no button change.
  if (populate && events.Populate) events.Populate(*node);
  // The owner may have removed the node while filling it.
  node = Get(key);
  if (!node) return true;
  node->lazy_ = false;
  if (window_) {
    // If the node got no children, HasChildren went from true to false with lazy_, and the button
    // must go.
    if (populate && !node->HasChildren()) window_->NodeChanged(*node);
    window_->ExpandedChanged(*node);
  }
  if (events.Expand) events.Expand(*node);
  return true;
}

void TreeView::Select(const std::string& key) {
  TreeNode* node = key.empty() ? nullptr : Get(key);
  if (node == selected_) return;
  selected_ = node;
  if (window_) window_->SelectionChanged(selected_);
}

bool TreeView::EnsureVisible(const std::string& key) {
  TreeNode* node = Get(key);
  if (!node) return false;
  // Copies of the keys, since handlers run by SetExpanded may remove nodes and leave pointers
  // dead.
  std::vector<std::string> ancestors;
  for (const TreeNode* p = node->parent_; p; p = p->parent_) ancestors.push_back(p->key_);
  // For a path a, b, node the list is b, a, so reading it backwards opens a first. The node itself
  // is not expanded.
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) SetExpanded(*it, true);
  node = Get(key);
  if (node && window_) window_->ScrollTo(*node);
  return node != nullptr;
}

std::vector<const TreeNode*> TreeView::VisibleNodes() const {
  std::vector<const TreeNode*> out;
  for (const TreeNode* n = root_.children_.empty() ? nullptr : root_.children_.front(); n; n = NextVisible(n))
    out.push_back(n);
  return out;
}

// Goes to the first child of an open node, else to the next sibling of the node or of its nearest
// ancestor that has one. With a open over b and c, followed by d: from c, 1 + 1 is not below 2, so
// the walk climbs to a and returns d.
TreeNode* TreeView::NextVisible(const TreeNode* node) const {
  if (node->expanded_ && !node->children_.empty()) return node->children_.front();
  for (const TreeNode* n = node; n; n = n->parent_) {
    const TreeNode* parent = n->parent_ ? n->parent_ : &root_;
    const std::size_t next = static_cast<std::size_t>(n->index_) + 1;
    if (next < parent->children_.size()) return parent->children_[next];
  }
  return nullptr;
}

// In the same tree, d steps back to a and down to its last child c, as a is open; b gives its
// parent a. The first top-level node gives null.
TreeNode* TreeView::PreviousVisible(const TreeNode* node) const {
  const TreeNode* parent = node->parent_ ? node->parent_ : &root_;
  if (node->index_ == 0) return node->parent_;
  TreeNode* n = parent->children_[static_cast<std::size_t>(node->index_) - 1];
  while (n->expanded_ && !n->children_.empty()) n = n->children_.back();
  return n;
}

// A null node is the end of the tree in either direction; it and the node already selected raise
// no Click.
void TreeView::MoveSelectionTo(TreeNode* node) {
  if (!node || node == selected_) return;
  const std::string key = node->key_;
  Select(key);
  if (window_) window_->ScrollTo(*node);
  if (events.Click) events.Click(*node);
}

// Raises Click even when the node was already selected, unlike a key move. Select runs first, so a
// handler finds the node in Selected().
void TreeView::UserClick(const std::string& key) {
  TreeNode* node = Get(key);
  if (!node) return;
  Select(key);
  if (events.Click) events.Click(*node);
}

void TreeView::UserRightClick(const std::string& key) {
  TreeNode* node = Get(key);
  if (!node) return;
  Select(key);
  if (events.RightClick) events.RightClick(*node);
}

void TreeView::UserRightPress(const std::string& key) {
  if (events.RightPress)
    events.RightPress(key);
  else
    UserRightClick(key);
}

void TreeView::UserDoubleClick(const std::string& key) {
  TreeNode* node = Get(key);
  if (node && events.DoubleClick) events.DoubleClick(*node);
}

void TreeView::UserKey(int32_t keyCode, int32_t shift) {
  if (events.Key) events.Key(keyCode, shift);
  // Tested after the event, so Key is raised for an empty tree too; selected_ is read after it as
  // well, since the handler may have changed it.
  if (root_.children_.empty()) return;
  TreeNode* at = selected_;
  switch (keyCode) {
    case kTreeKeyHome: MoveSelectionTo(root_.children_.front()); break;
    case kTreeKeyEnd: {
      TreeNode* n = root_.children_.back();
      while (n->expanded_ && !n->children_.empty()) n = n->children_.back();
      MoveSelectionTo(n);
      break;
    }
    case kTreeKeyDown: MoveSelectionTo(at ? NextVisible(at) : root_.children_.front()); break;
    case kTreeKeyUp: MoveSelectionTo(at ? PreviousVisible(at) : root_.children_.front()); break;
    case kTreeKeyRight:
      if (!at) break;
      // Entering a closed branch takes two presses: the first opens it, the second moves to its
      // first child.
      if (!at->expanded_ && at->HasChildren()) {
        SetExpanded(at->key_, true);
      } else if (at->expanded_ && !at->children_.empty()) {
        MoveSelectionTo(at->children_.front());
      }
      break;
    case kTreeKeyLeft:
      if (!at) break;
      if (at->expanded_) {
        SetExpanded(at->key_, false);
      } else if (at->parent_) {
        MoveSelectionTo(at->parent_);
      }
      break;
    default: break;
  }
}

}  // namespace platform
