#include "platform/qt/qt_grid_view.h"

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
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
      mouseShift = ShiftBitsOf(static_cast<QMouseEvent*>(event)->modifiers());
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
  int32_t mouseShift = 0;  // the Shift bits of the last mouse press or release

 private:
  GridView& grid_;
  GridItemModel& model_;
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
  d.view = new QTableView(parent);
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
  QObject::connect(d.view, &QTableView::clicked, d.view, [&d](const QModelIndex& i) {
    d.grid.UserClick(i.row(), i.column(), d.filter.mouseShift);
  });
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
