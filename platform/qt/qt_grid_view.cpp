#include "platform/qt/qt_grid_view.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/qt/qt_keys.h"
#include "platform/ui/grid_view.h"

namespace platform {

namespace {

constexpr int kRowHeight = 20;

QString GridLatin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

class GridItemModel final : public QAbstractTableModel, public GridViewWindow {
 public:
  explicit GridItemModel(GridView& grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.RowCount(); }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(grid_.Columns().size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section;
    if (section < 0 || static_cast<std::size_t>(section) >= grid_.Columns().size()) return {};
    return GridLatin1(grid_.Columns()[static_cast<std::size_t>(section)].caption);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && grid_.Owner() && grid_.Owner()->CanEdit(index.row(), index.column()))
      f |= Qt::ItemIsEditable;
    return f;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const GridOwner* owner = grid_.Owner();
    if (!owner || !index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole: return GridLatin1(owner->CellText(index.row(), index.column()));
      case Qt::ForegroundRole: {
        const int32_t color = owner->CellColor(index.row(), index.column());
        return color == kDefaultTextColor ? QVariant() : QVariant(QtColorOf(color));
      }
      default: return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    return grid_.UserEdit(index.row(), index.column(), value.toString().toLatin1().toStdString());
  }

  void Reset() override {
    beginResetModel();
    endResetModel();
    if (!view) return;
    for (std::size_t c = 0; c < grid_.Columns().size(); ++c)
      view->horizontalHeader()->resizeSection(static_cast<int>(c), grid_.Columns()[c].width);
  }
  void RowsChanged(int32_t first, int32_t last) override {
    if (columnCount({}) > 0) Q_EMIT dataChanged(index(first, 0), index(last, columnCount({}) - 1));
  }
  void CurrentChanged(int32_t row, int32_t column) override {
    if (!view) return;
    ++quiet;
    view->selectionModel()->setCurrentIndex(index(row, column), QItemSelectionModel::NoUpdate);
    --quiet;
  }
  void SelectionChanged(const GridRange& r) override {
    if (!view) return;
    ++quiet;
    if (r.Empty())
      view->selectionModel()->clearSelection();
    else
      view->selectionModel()->select(QItemSelection(index(r.top, r.left), index(r.bottom, r.right)),
                                     QItemSelectionModel::ClearAndSelect);
    --quiet;
  }
  void ScrollTo(int32_t firstVisibleRow) override {
    if (!view) return;
    ++quiet;
    view->verticalScrollBar()->setValue(firstVisibleRow);
    --quiet;
  }

  GridView& grid_;
  QPointer<QTableView> view;
  int quiet = 0;
};

// Keys go to the grid first; the moving keys stay there, the others (typing, F2) reach the
// view, which may start an edit. The view's size tells the grid how many rows fit.
class InputFilter final : public QObject {
 public:
  InputFilter(GridView& grid, GridItemModel& model) : grid_(grid), model_(model) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && model_.view && watched == model_.view->viewport()) {
      grid_.SetVisibleRowCount(model_.view->viewport()->height() / kRowHeight);
      return false;
    }
    if (event->type() != QEvent::KeyPress || !model_.view || watched != model_.view) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int32_t code = VirtualKeyOf(key->key());
    if (code == 0 || code == 9) return false;  // Shift, Ctrl and the like alone; Tab moves the focus
    grid_.UserKey(code, ShiftBitsOf(key->modifiers()));
    return code >= 33 && code <= 40;  // Page Up .. Down
  }

 private:
  GridView& grid_;
  GridItemModel& model_;
};

// The grid owns the selection; the view only shows it. A left press makes the cell under the
// mouse current (Shift stretches from the grid's anchor), moving with the button held stretches
// the selection to the cell under the mouse, and a right press leaves the selection as it is,
// so the context menu acts on what the user selected. Whatever the view still selects by
// itself (Ctrl+A, scrolling while dragging) is handed to the grid as well.
class GridTableView final : public QTableView {
 public:
  GridTableView(GridView& grid, GridItemModel& model, QWidget* parent)
      : QTableView(parent), grid_(grid), model_(model) {}

  // Tells the grid what the view selected by itself.
  void FollowView() {
    if (model_.quiet || inMouse_ || !selectionModel()) return;
    const QModelIndex current = selectionModel()->currentIndex();
    const QItemSelection shown = selectionModel()->selection();
    if (shown.isEmpty()) return;
    int top = shown.first().top(), left = shown.first().left(), bottom = shown.first().bottom(),
        right = shown.first().right();
    for (const QItemSelectionRange& r : shown) {
      top = std::min(top, r.top());
      left = std::min(left, r.left());
      bottom = std::max(bottom, r.bottom());
      right = std::max(right, r.right());
    }
    int row = bottom, column = right, anchorRow = top, anchorColumn = left;
    if (current.isValid() && (current.row() == top || current.row() == bottom) &&
        (current.column() == left || current.column() == right)) {
      row = current.row();
      column = current.column();
      anchorRow = row == top ? bottom : top;
      anchorColumn = column == left ? right : left;
    }
    grid_.UserSelect(anchorRow, anchorColumn, row, column);
    ShowGrid();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) {
      event->accept();  // the selection stays; the context menu comes by its own event
      return;
    }
    Follow([&] { QTableView::mousePressEvent(event); }, event, ShiftBitsOf(event->modifiers()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() == Qt::NoButton) return QTableView::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton)) return event->accept();
    Follow([&] { QTableView::mouseMoveEvent(event); }, event, 1);  // dragging stretches
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return event->accept();
    QTableView::mouseReleaseEvent(event);
  }

 private:
  template <class Base>
  void Follow(Base base, QMouseEvent* event, int32_t shift) {
    const QModelIndex at = indexAt(event->position().toPoint());
    ++inMouse_;
    base();
    --inMouse_;
    if (!at.isValid()) return;
    if (event->type() == QEvent::MouseButtonPress || at.row() != grid_.CurrentRow() ||
        at.column() != grid_.CurrentColumn())
      grid_.UserClick(at.row(), at.column(), shift);
    ShowGrid();
  }
  // The view shows the grid's current cell and selection, whatever it chose itself.
  void ShowGrid() {
    model_.CurrentChanged(grid_.CurrentRow(), grid_.CurrentColumn());
    model_.SelectionChanged(grid_.Selection());
  }

  GridView& grid_;
  GridItemModel& model_;
  int inMouse_ = 0;
};

// Enter and Return end an edit in the cell and stop there: the delegate, whose filter runs
// first, has already committed the text.
class ReturnStopper final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
};

class CellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) editor->installEventFilter(&stopper_);
    return editor;
  }

 private:
  mutable ReturnStopper stopper_;
};

}  // namespace

struct QtGridView::Impl {
  explicit Impl(GridView& g) : grid(g), model(g), filter(g, model) {}
  GridView& grid;
  GridItemModel model;
  InputFilter filter;
  CellDelegate delegate;
  QPointer<QTableView> view;
};

QtGridView::QtGridView(GridView& grid, QWidget* parent) : impl_(std::make_unique<Impl>(grid)) {
  Impl& d = *impl_;
  auto* view = new GridTableView(grid, d.model, parent);
  d.view = view;
  d.model.view = d.view;
  d.view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  d.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  d.view->verticalHeader()->setDefaultSectionSize(kRowHeight);
  d.view->verticalHeader()->setMinimumSectionSize(kRowHeight);
  d.view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  d.view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  d.view->setModel(&d.model);
  d.view->setItemDelegate(&d.delegate);
  d.view->installEventFilter(&d.filter);
  d.view->viewport()->installEventFilter(&d.filter);
  QObject::connect(d.view->selectionModel(), &QItemSelectionModel::selectionChanged, d.view,
                   [view] { view->FollowView(); });
  QObject::connect(d.view, &QTableView::doubleClicked, d.view,
                   [&d](const QModelIndex& i) { d.grid.UserDoubleClick(i.row(), i.column()); });
  // A header click is the grid's column click, not a selection of the view's own.
  QObject::disconnect(d.view->horizontalHeader(), SIGNAL(sectionPressed(int)), d.view,
                      SLOT(selectColumn(int)));
  QObject::disconnect(d.view->horizontalHeader(), SIGNAL(sectionEntered(int)), d.view, nullptr);
  d.view->verticalHeader()->setSectionsClickable(false);
  QObject::connect(d.view->horizontalHeader(), &QHeaderView::sectionClicked, d.view,
                   [&d](int column) { d.grid.UserColumnClick(column); });
  QObject::connect(d.view->verticalScrollBar(), &QScrollBar::valueChanged, d.view, [&d](int value) {
    if (!d.model.quiet) d.grid.UserScrolled(value);
  });
  grid.SetWindow(&d.model);
  d.model.Reset();
}

QtGridView::~QtGridView() {
  impl_->grid.SetWindow(nullptr);
  delete impl_->view.data();
}

QTableView* QtGridView::View() const { return impl_->view; }

}  // namespace platform
