/*
 * Shows a ListView in a QTreeView. The model holds no rows of its own: it reads the list on each
 * request, and the list announces its changes through the model's Begin, End and RowChanged calls.
 * Clicks, and keys that have a virtual-key number other than Tab's, go to the list as User calls.
 * Selection, column widths and the sort arrow are set in the view from the list's state, so the
 * list decides what is selected and the view's own choice is overwritten.
 */
#include "platform/qt/qt_list_view.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeView>
#include <utility>

#include "platform/qt/qt_keys.h"
#include "platform/ui/list_view.h"

namespace platform {

namespace {

QString ListLatin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

class ListItemModel final : public QAbstractTableModel, public ListViewWindow {
 public:
  explicit ListItemModel(ListView& list) : list_(list) {}

  // A flat table: no row has children, so a valid parent gets 0.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(list_.Count());
  }
  int columnCount(const QModelIndex& parent) const override {
    // At least 1, so that a list without columns still has a cell per row and columnCount - 1
    // stays a valid column.
    return parent.isValid() ? 0 : std::max(1, static_cast<int>(list_.Columns().size()));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= list_.Columns().size())
      return {};
    return ListLatin1(list_.Columns()[static_cast<std::size_t>(section)].caption);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (list_.CheckBoxes() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.Count()) return {};
    const ListItem& item = list_.At(static_cast<std::size_t>(index.row()));
    switch (role) {
      case Qt::DisplayRole: return ListLatin1(item.Column(static_cast<std::size_t>(index.column())));
      case Qt::UserRole: return ListLatin1(item.key);
      case Qt::ToolTipRole: return item.toolTip.empty() ? QVariant() : QVariant(ListLatin1(item.toolTip));
      case Qt::CheckStateRole:
        if (!list_.CheckBoxes() || index.column() != 0) return {};
        return item.checked ? Qt::Checked : Qt::Unchecked;
      case Qt::ForegroundRole:
        return item.color == kDefaultTextColor ? QVariant() : QVariant(QtColorOf(item.color));
      case Qt::FontRole: {
        if (!item.bold) return {};
        QFont font;
        font.setBold(true);
        return font;
      }
      default: return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || !index.isValid()) return false;
    // A copy, because UserCheck may change the items while the key is still in use.
    const std::string key = list_.At(static_cast<std::size_t>(index.row())).key;
    checkedByClick = true;  // the view reports the same click next: it is no item click
    list_.UserCheck(key, value.toInt() == Qt::Checked);
    return true;
  }

  // Rebuilds the view's selection from the items' selected flags; ClearAndSelect also drops rows
  // the view had selected by itself.
  void SyncSelection() {
    if (!view) return;
    ++quiet;
    QItemSelection selection;
    for (std::size_t r = 0; r < list_.Count(); ++r)
      if (list_.At(r).selected)
        selection.select(index(static_cast<int>(r), 0), index(static_cast<int>(r), columnCount({}) - 1));
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    --quiet;
  }
  void SyncHeader() {
    if (!view) return;
    for (std::size_t c = 0; c < list_.Columns().size(); ++c)
      view->header()->resizeSection(static_cast<int>(c), list_.Columns()[c].width);
    view->header()->setSortIndicatorShown(list_.Sorted());
    if (list_.Sorted())
      view->header()->setSortIndicator(
          static_cast<int>(list_.SortColumn()),
          list_.SortDirection() == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  }

  // Qt wants this before the row goes in and endInsertRows after it, since rowCount reads the list
  // live.
  void BeginInsert(int32_t row) override { beginInsertRows({}, row, row); }
  void EndInsert() override {
    endInsertRows();
    SyncSelection();
  }
  void BeginRemove(int32_t row) override { beginRemoveRows({}, row, row); }
  void EndRemove() override { endRemoveRows(); }
  void BeginReset() override { beginResetModel(); }
  void EndReset() override {
    // A model reset clears the view's selection, so it is set again from the list afterwards.
    endResetModel();
    SyncHeader();
    SyncSelection();
  }
  void RowChanged(int32_t row) override {
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount({}) - 1));
    SyncSelection();
  }
  void ScrollTo(int32_t row) override {
    if (view) view->scrollTo(index(row, 0));
  }

  ListView& list_;
  QPointer<QTreeView> view;
  int quiet = 0;
  bool checkedByClick = false;
};

class KeyFilter final : public QObject {
 public:
  explicit KeyFilter(ListView& list) : list_(list) {}
  // Mouse events are only noted and go on to the view; a key passed to the list is consumed, so
  // the view does not move the selection by itself.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
      mouseShift = ShiftBitsOf(static_cast<QMouseEvent*>(event)->modifiers());
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int32_t code = VirtualKeyOf(key->key());
    if (code == 0 || code == 9) return false;  // Shift, Ctrl and the like alone; Tab moves the focus
    list_.UserKey(code, ShiftBitsOf(key->modifiers()));
    return true;
  }

 private:
  ListView& list_;

 public:
  int32_t mouseShift = 0;  // the Shift bits of the last mouse press or release
};

}  // namespace

struct QtListView::Impl {
  explicit Impl(ListView& l) : list(l), model(l), filter(l) {}
  ListView& list;
  ListItemModel model;
  KeyFilter filter;
  QPointer<QTreeView> view;
};

QtListView::QtListView(ListView& list, QWidget* parent) : impl_(std::make_unique<Impl>(list)) {
  Impl& d = *impl_;
  d.view = new QTreeView(parent);
  d.model.view = d.view;
  d.view->setRootIsDecorated(false);
  d.view->setItemsExpandable(false);
  d.view->setUniformRowHeights(true);
  d.view->setSelectionBehavior(QAbstractItemView::SelectRows);
  d.view->setSelectionMode(list.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
  d.view->setModel(&d.model);
  d.view->header()->setSectionsClickable(true);
  d.view->header()->setStretchLastSection(false);
  d.view->installEventFilter(&d.filter);
  // Key presses arrive at the view and mouse events at its viewport, so the filter watches both.
  d.view->viewport()->installEventFilter(&d.filter);
  QObject::connect(d.view->header(), &QHeaderView::sectionClicked, d.view, [&d](int column) {
    d.list.UserColumnClick(column);
    // The click may have changed the sort column or direction, so the arrow is set from the list
    // again.
    d.model.SyncHeader();
  });
  QObject::connect(d.view, &QTreeView::clicked, d.view, [&d](const QModelIndex& i) {
    // The flag is read and cleared in one step: the click that ticked a box is dropped here, and
    // the next one counts again.
    if (std::exchange(d.model.checkedByClick, false)) return;
    // The clicked signal carries no modifiers, so the filter's last mouse bits are used:
    // Ctrl+click passes 2.
    d.list.UserClick(d.list.At(static_cast<std::size_t>(i.row())).key, d.filter.mouseShift);
    d.model.SyncSelection();
  });
  QObject::connect(d.view, &QTreeView::doubleClicked, d.view, [&d](const QModelIndex& i) {
    d.list.UserDoubleClick(d.list.At(static_cast<std::size_t>(i.row())).key);
  });
  list.SetWindow(&d.model);
  d.model.SyncHeader();
}

QtListView::~QtListView() {
  // The list lets go of the model first, as the model dies with impl_. The view is deleted while
  // model and filter still exist; if its parent has already deleted it, the pointer is null and
  // delete does nothing.
  impl_->list.SetWindow(nullptr);
  delete impl_->view.data();
}

QTreeView* QtListView::View() const { return impl_->view; }

}  // namespace platform
