#include "platform/qt/qt_tree_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <unordered_map>

#include "platform/qt/qt_keys.h"
#include "platform/ui/tree_view.h"

namespace platform {

namespace {

class TreeItemModel final : public QAbstractItemModel, public TreeViewWindow {
 public:
  explicit TreeItemModel(TreeView& tree) : tree_(tree) {}

  static TreeNode* NodeOf(const QModelIndex& index) {
    return static_cast<TreeNode*>(index.internalPointer());
  }
  QModelIndex IndexOf(const TreeNode* node) const {
    return node ? createIndex(node->Index(), 0, const_cast<TreeNode*>(node)) : QModelIndex();
  }
  const std::vector<TreeNode*>& ChildrenOf(const QModelIndex& parent) const {
    return parent.isValid() ? NodeOf(parent)->Children() : tree_.TopNodes();
  }

  QModelIndex index(int row, int column, const QModelIndex& parent) const override {
    const auto& children = ChildrenOf(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= children.size()) return {};
    return createIndex(row, 0, children[static_cast<std::size_t>(row)]);
  }
  QModelIndex parent(const QModelIndex& index) const override {
    return index.isValid() ? IndexOf(NodeOf(index)->Parent()) : QModelIndex();
  }
  int rowCount(const QModelIndex& parent) const override {
    if (parent.column() > 0) return 0;
    return static_cast<int>(ChildrenOf(parent).size());
  }
  int columnCount(const QModelIndex&) const override { return 1; }
  bool hasChildren(const QModelIndex& parent) const override {
    return parent.isValid() ? NodeOf(parent)->HasChildren() : !tree_.TopNodes().empty();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const TreeNode* node = NodeOf(index);
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:  // the label editor opens on the node's text
        return QString::fromLatin1(node->Text().data(), static_cast<qsizetype>(node->Text().size()));
      case Qt::UserRole:
        return QString::fromLatin1(node->Key().data(), static_cast<qsizetype>(node->Key().size()));
      case Qt::ForegroundRole:
        return node->Color() == kDefaultTextColor ? QVariant() : QVariant(QtColorOf(node->Color()));
      case Qt::BackgroundRole:
        return node->BackColor() == kDefaultBackColor ? QVariant() : QVariant(QtColorOf(node->BackColor()));
      case Qt::FontRole: {
        if (!node->Bold()) return {};
        QFont font;
        font.setBold(true);
        return font;
      }
      case Qt::DecorationRole: {
        auto it = images.find(node->Image());
        if (it != images.end()) return it->second;
        return node->Image().empty() || fallbackImage.isNull() ? QVariant() : QVariant(fallbackImage);
      }
      default: return {};
    }
  }

  LabelEdit labelEdit;  // unset: labels are read-only
  // A label is edited in place where the tree's owner takes edits.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    if (index.isValid() && labelEdit) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid() || !labelEdit) return false;
    const QByteArray text = value.toString().toLatin1();
    const bool taken = labelEdit(*NodeOf(index), std::string(text.constData(), text.size()));
    if (!taken) Q_EMIT dataChanged(index, index);  // the old label comes back
    return taken;
  }

  // Inside a batch, rows appended one after another under one parent are told to the view as one
  // block when something else happens or the batch ends; rows added below such a row come with it.
  void BeginInsert(const TreeNode* parent, int32_t index) override {
    if (batchDepth > 0) {
      heldEnd = true;
      if (pending.active && InPending(parent)) return;
      if (pending.active && parent == pending.parent && index == pending.last + 1) {
        pending.last = index;
        return;
      }
      Flush();
      pending = {parent, index, index, true};
      return;
    }
    beginInsertRows(IndexOf(parent), index, index);
  }
  void EndInsert() override {
    if (heldEnd) {
      heldEnd = false;
      return;
    }
    endInsertRows();
  }
  void BeginRemove(const TreeNode* parent, int32_t index) override {
    Flush();
    beginRemoveRows(IndexOf(parent), index, index);
  }
  void EndRemove() override { endRemoveRows(); }
  bool RemovesChildrenAtOnce() const override { return true; }
  void BeginRemoveRange(const TreeNode* parent, int32_t first, int32_t last) override {
    Flush();
    beginRemoveRows(IndexOf(parent), first, last);
  }
  void BeginReset() override {
    pending.active = false;
    beginResetModel();
  }
  void EndReset() override { endResetModel(); }
  void NodeChanged(const TreeNode& node) override {
    if (pending.active && InPending(&node)) return;  // read afresh when its row is shown
    Flush();
    const QModelIndex i = IndexOf(&node);
    Q_EMIT dataChanged(i, i);
  }
  void ExpandedChanged(const TreeNode& node) override {
    Flush();
    if (!view) return;
    ++quiet;
    view->setExpanded(IndexOf(&node), node.Expanded());
    --quiet;
  }
  void SelectionChanged(const TreeNode* node) override {
    Flush();
    if (!view) return;
    ++quiet;
    if (node)
      view->selectionModel()->setCurrentIndex(IndexOf(node), QItemSelectionModel::ClearAndSelect);
    else
      view->selectionModel()->clearSelection();
    --quiet;
  }
  void ScrollTo(const TreeNode& node) override {
    Flush();
    if (view) view->scrollTo(IndexOf(&node));
  }
  void TakeFocus() override {
    if (view) view->setFocus(Qt::OtherFocusReason);
  }
  bool StartLabelEdit(const TreeNode& node) override {
    if (!view || !labelEdit) return false;
    const QModelIndex index = IndexOf(&node);
    view->setCurrentIndex(index);
    view->edit(index);
    QWidget* editor = view->indexWidget(index);
    // Typing goes on after the node's text, which is not selected.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->deselect();
      line->end(false);
    }
    return editor != nullptr;
  }
  void BeginBatch() override { ++batchDepth; }
  void EndBatch() override {
    if (batchDepth > 0 && --batchDepth == 0) Flush();
  }

  // True when the node, or one of its ancestors, is a row not told to the view yet.
  bool InPending(const TreeNode* node) const {
    for (const TreeNode* n = node; n; n = n->Parent())
      if (n->Parent() == pending.parent && n->Index() >= pending.first && n->Index() <= pending.last) return true;
    return false;
  }
  void Flush() {
    if (!pending.active) return;
    pending.active = false;
    beginInsertRows(IndexOf(pending.parent), pending.first, pending.last);
    endInsertRows();
  }

  struct PendingRows {
    const TreeNode* parent = nullptr;
    int32_t first = 0, last = -1;
    bool active = false;
  };
  PendingRows pending;
  int batchDepth = 0;
  bool heldEnd = false;
  QIcon fallbackImage;

  // A hidden tree keeps its place in the window and paints nothing until it is shown again.
  void VisibleChanged(bool visible) override {
    if (view) view->setUpdatesEnabled(visible);
  }

  TreeView& tree_;
  QPointer<QTreeView> view;
  int quiet = 0;  // changes the tree made itself: not the user's
  std::unordered_map<std::string, QIcon> images;
};

// The label editor opens only where the tree's owner lets the edit start; an edit left with Esc
// is told to the owner.
class LabelEditDelegate final : public QStyledItemDelegate {
 public:
  LabelEditDelegate(TreeView& tree, QObject* parent) : QStyledItemDelegate(parent), tree_(tree) {
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, EndEditHint hint) {
      const QPersistentModelIndex edited = editing_;
      editing_ = QPersistentModelIndex();
      if (hint != RevertModelCache || !edited.isValid()) return;
      if (tree_.events.LabelEditCancelled)
        tree_.events.LabelEditCancelled(*TreeItemModel::NodeOf(edited));
    });
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (!index.isValid()) return nullptr;
    if (tree_.events.BeforeLabelEdit && !tree_.events.BeforeLabelEdit(*TreeItemModel::NodeOf(index)))
      return nullptr;
    editing_ = index;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }

 private:
  TreeView& tree_;
  mutable QPersistentModelIndex editing_;
};

// Mouse buttons other than the left one, and keys, go to the tree before the view sees them.
class TreeInputFilter final : public QObject {
 public:
  TreeInputFilter(TreeView& tree, TreeItemModel& model) : tree_(tree), model_(model) {}
  // The view and its viewport as plain objects: events still come while the view is being
  // destroyed, when it is no longer a tree view and may not be looked at as one.
  void Watch(QTreeView* view) {
    view_ = view;
    viewport_ = view->viewport();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched || (watched != view_ && watched != viewport_)) return false;
    const bool onViewport = watched == viewport_;
    if (onViewport && event->type() == QEvent::MouseButtonPress && model_.view.isNull()) return false;
    if (event->type() == QEvent::MouseButtonRelease && onViewport)
      return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    if (event->type() == QEvent::MouseButtonPress && onViewport) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::RightButton) return false;
      const QModelIndex index = model_.view->indexAt(mouse->position().toPoint());
      tree_.UserRightPress(index.isValid() ? TreeItemModel::NodeOf(index)->Key() : std::string());
      return true;
    }
    if (event->type() == QEvent::MouseMove && onViewport) {
      if (tree_.events.MouseMove) tree_.events.MouseMove();
      return false;
    }
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && !onViewport) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool focused = event->type() == QEvent::FocusIn;
      if (!focused && (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)) return false;
      if (tree_.events.Focus) tree_.events.Focus(focused);
      return false;
    }
    if (event->type() == QEvent::KeyPress && !onViewport) {
      // A key the label editor passed on (Enter, Esc) is the editor's, not the tree's.
      if (QWidget* focus = QApplication::focusWidget();
          focus && !model_.view.isNull() && focus != model_.view && model_.view->isAncestorOf(focus))
        return false;
      auto* key = static_cast<QKeyEvent*>(event);
      const int32_t code = VirtualKeyOf(key->key());
      if (code == 0 || code == 9) return false;  // Shift, Ctrl and the like alone; Tab moves the focus
      tree_.UserKey(code, ShiftBitsOf(key->modifiers()));
      return true;
    }
    return false;
  }

 private:
  TreeView& tree_;
  TreeItemModel& model_;
  QPointer<QObject> view_;
  QPointer<QObject> viewport_;
};

}  // namespace

struct QtTreeView::Impl {
  explicit Impl(TreeView& t) : tree(t), model(t), filter(t, model) {}
  TreeView& tree;
  TreeItemModel model;
  TreeInputFilter filter;
  QPointer<QTreeView> view;  // a parent widget may delete it first
};

QtTreeView::QtTreeView(TreeView& tree, QWidget* parent) : impl_(std::make_unique<Impl>(tree)) {
  Impl& d = *impl_;
  d.view = new QTreeView(parent);
  d.model.view = d.view;
  d.view->setHeaderHidden(true);
  d.view->setUniformRowHeights(true);
  d.view->setExpandsOnDoubleClick(false);
  // A click on the selected node or F2 starts a label edit (where the owner takes edits).
  d.view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  d.view->setSelectionMode(QAbstractItemView::SingleSelection);
  d.view->setModel(&d.model);
  d.view->setItemDelegate(new LabelEditDelegate(tree, d.view));
  d.filter.Watch(d.view);
  d.view->viewport()->setMouseTracking(true);  // moves without a button held reach the tree too
  auto keyOf = [](const QModelIndex& i) { return TreeItemModel::NodeOf(i)->Key(); };
  QObject::connect(d.view, &QTreeView::expanded, d.view, [&d, keyOf](const QModelIndex& i) {
    if (!d.model.quiet) d.tree.UserExpand(keyOf(i));
  });
  QObject::connect(d.view, &QTreeView::collapsed, d.view, [&d, keyOf](const QModelIndex& i) {
    if (!d.model.quiet) d.tree.UserCollapse(keyOf(i));
  });
  QObject::connect(d.view, &QTreeView::clicked, d.view,
                   [&d, keyOf](const QModelIndex& i) { d.tree.UserClick(keyOf(i)); });
  QObject::connect(d.view, &QTreeView::doubleClicked, d.view,
                   [&d, keyOf](const QModelIndex& i) { d.tree.UserDoubleClick(keyOf(i)); });
  // A press that moves the view's current row without a click (a drag off the row) still
  // moves the tree's selection, without an event.
  QObject::connect(d.view->selectionModel(), &QItemSelectionModel::currentChanged, d.view,
                   [&d, keyOf](const QModelIndex& i) {
                     if (!d.model.quiet && i.isValid()) d.tree.Select(keyOf(i));
                   });
  tree.SetWindow(&d.model);
}

QtTreeView::~QtTreeView() {
  if (impl_->tree.Window() == &impl_->model) impl_->tree.SetWindow(nullptr);
  delete impl_->view.data();  // before the model it shows
}

QTreeView* QtTreeView::View() const { return impl_->view; }

void QtTreeView::SetImage(const std::string& key, const QIcon& icon) {
  impl_->model.images[key] = icon;
  impl_->tree.AddImageKey(key);
}

void QtTreeView::SetFallbackImage(const QIcon& icon) { impl_->model.fallbackImage = icon; }

void QtTreeView::SetLabelEdit(LabelEdit edit) { impl_->model.labelEdit = std::move(edit); }

}  // namespace platform
