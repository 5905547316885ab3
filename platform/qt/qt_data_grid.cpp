#include "platform/qt/qt_data_grid.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QFont>
#include <QMouseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <QAbstractItemDelegate>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/conversions.h"

namespace platform {
namespace {

constexpr int32_t kPageRows = 64;
constexpr size_t kCachedPages = 32;

QString DataGridLatin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

bool RowOf(const std::string& bookmark, int64_t& row) {
  double value = 0;
  if (!TryParseDouble(bookmark, value) || !std::isfinite(value) || std::fabs(value) > 2147483647.0)
    return false;
  row = static_cast<int64_t>(RoundHalfEven(value));
  return true;
}

class DataGridModel final : public QAbstractTableModel {
 public:
  std::vector<std::string> captions;
  DataGridSource* source = nullptr;
  int32_t rows = 0;
  mutable int64_t requests = 0;
  std::map<std::pair<int32_t, int32_t>, std::string> edits;  // texts set by callers until the next refresh
  // Typing into cells: which columns take it, and who stores a typed text (false: refused).
  std::function<bool(int32_t)> editable;
  std::function<bool(int32_t, int32_t, const std::string&)> edited;
  // The blank line after the last row: who takes a text typed there (false: no row was added).
  std::function<bool(int32_t, const std::string&)> added;
  // Columns the user selected by their headers, shown in a bold caption.
  std::vector<int32_t> selectedColumns;
  // Set while the rows are counted again: the view has no current cell to move then.
  bool resetting = false;
  // Set while a typed text is stored (the cell's editor is still open), and a move of the current
  // row asked for then, made when the editor closes (dropped when it closes another way).
  int storing = 0;
  std::function<void()> afterStore;

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable && editable(index.column())) f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    afterStore = nullptr;
    ++storing;
    const bool stored = Store(index, value);
    --storing;
    return stored;
  }
  bool Store(const QModelIndex& index, const QVariant& value) {
    if (NewRowLine(index.row())) return AddRow(index.column(), value.toString().toLatin1().toStdString());
    if (!edited) return false;
    if (!edited(index.row(), index.column(), value.toString().toLatin1().toStdString())) return false;
    // The rows read before the store show the old texts, and a store may change other rows too
    // (a height given to every part of the package): the shown rows are read again.
    pages_.clear();
    edits.erase({index.row(), index.column()});
    if (rows > 0 && !captions.empty())
      Q_EMIT dataChanged(this->index(0, 0), this->index(rows - 1, static_cast<int>(captions.size()) - 1));
    return true;
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : rows + (added ? 1 : 0);
  }
  bool NewRowLine(int row) const { return added && row == rows; }
  // A text typed into the new-row line: the source adds the row, and the rows are counted again
  // (the line moves below the added row).
  bool AddRow(int32_t column, const std::string& text) {
    if (!added(column, text)) return false;
    const int32_t before = rows;
    const int32_t after = CountRows();
    pages_.clear();
    edits.clear();
    if (after > before) {
      beginInsertRows(QModelIndex(), before + 1, after);
      rows = after;
      endInsertRows();
    } else if (after < before) {
      beginRemoveRows(QModelIndex(), after, before - 1);
      rows = after;
      endRemoveRows();
    }
    if (rowCount({}) > 0 && !captions.empty())
      Q_EMIT dataChanged(this->index(0, 0), this->index(rowCount({}) - 1, static_cast<int>(captions.size()) - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount({}) - 1);
    return true;
  }
  // The source's row count: its last row's bookmark plus one.
  int32_t CountRows() const {
    if (!source) return 0;
    GridRowBuffer last(1, static_cast<int32_t>(captions.size()));
    ++requests;
    source->UnboundReadData(last, {}, true);
    int64_t row = 0;
    if (last.RowsFilled() > 0 && RowOf(last.Bookmark(0), row) && row >= 0) return static_cast<int32_t>(row + 1);
    return 0;
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(captions.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role == Qt::FontRole && orientation == Qt::Horizontal &&
        std::find(selectedColumns.begin(), selectedColumns.end(), section) != selectedColumns.end()) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return NewRowLine(section) ? QVariant(QStringLiteral("*")) : QVariant(section);
    if (section < 0 || static_cast<size_t>(section) >= captions.size()) return {};
    return DataGridLatin1(captions[static_cast<size_t>(section)]);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid()) return {};
    return DataGridLatin1(Text(index.row(), index.column()));
  }

  std::string Text(int32_t row, int32_t column) const {
    const auto edit = edits.find({row, column});
    if (edit != edits.end()) return edit->second;
    const auto* page = Page(row / kPageRows);
    if (!page) return {};
    const size_t r = static_cast<size_t>(row % kPageRows);
    if (r >= page->size() || static_cast<size_t>(column) >= (*page)[r].size()) return {};
    return (*page)[r][static_cast<size_t>(column)];
  }

  // Reads the row count again and forgets the pages.
  void Recount() {
    beginResetModel();
    resetting = true;
    pages_.clear();
    edits.clear();
    rows = CountRows();
    resetting = false;
    endResetModel();
  }

 private:
  using Rows = std::vector<std::vector<std::string>>;
  const Rows* Page(int32_t page) const {
    const auto found = pages_.find(page);
    if (found != pages_.end()) return &found->second;
    if (!source) return nullptr;
    if (pages_.size() >= kCachedPages) pages_.clear();
    const int32_t first = page * kPageRows;
    GridRowBuffer buffer(kPageRows, static_cast<int32_t>(captions.size()));
    ++requests;
    source->UnboundReadData(buffer, first == 0 ? std::string() : FormatInt(first - 1), false);
    Rows rowsRead;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) {
      std::vector<std::string> cells;
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c) cells.push_back(buffer.Value(r, c).Shown());
      rowsRead.push_back(std::move(cells));
    }
    return &pages_.emplace(page, std::move(rowsRead)).first->second;
  }
  mutable std::map<int32_t, Rows> pages_;
};

}  // namespace

// Keeps the keys held at the last mouse press on a header: the header's click signal does not
// carry them.
class HeaderPressKeys final : public QObject {
 public:
  using QObject::QObject;
  Qt::KeyboardModifiers keys;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) keys = static_cast<QMouseEvent*>(event)->modifiers();
    return QObject::eventFilter(watched, event);
  }
};

struct QtDataGrid::Impl {
  DataGridModel model;
  QTableView* view = nullptr;
  std::vector<std::string> selected;
  int quiet = 0;
  // A column made current while the rows were counted, taken by the refresh that follows.
  int32_t pendingColumn = -1;
  // The column header clicked last without Shift: where a Shift click widens from.
  int32_t columnAnchor = 0;

  int32_t First() const { return std::max(view->verticalScrollBar()->value(), 0); }
  // Counts the rows again; the columns that stay keep their widths (a model reset would give
  // every column the default width).
  void RecountKeepingWidths() {
    std::vector<int> widths;
    for (int c = 0; c < view->horizontalHeader()->count(); ++c) widths.push_back(view->columnWidth(c));
    model.Recount();
    for (int c = 0; c < static_cast<int>(widths.size()) && c < model.columnCount({}); ++c)
      view->setColumnWidth(c, widths[static_cast<size_t>(c)]);
  }
  void ShowSelection() {
    ++quiet;
    view->selectionModel()->clearSelection();
    for (const auto& bookmark : selected) {
      int64_t row = 0;
      if (RowOf(bookmark, row) && row >= 0 && row < model.rows)
        view->selectionModel()->select(model.index(static_cast<int>(row), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    --quiet;
  }
  // The user's selection, in row order.
  void TakeSelection() {
    if (quiet) return;
    selected.clear();
    auto rows = view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const auto& index : rows) selected.push_back(FormatInt(index.row()));
  }
};

QtDataGrid::QtDataGrid(std::vector<std::string> captions, QWidget* parent) : impl_(std::make_unique<Impl>()) {
  impl_->model.captions = std::move(captions);
  impl_->view = new QTableView(parent);
  impl_->view->setModel(&impl_->model);
  impl_->view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  impl_->view->setSelectionBehavior(QAbstractItemView::SelectRows);
  impl_->view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  impl_->view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  impl_->view->verticalHeader()->setDefaultSectionSize(20);
  // Runs after the view's own handling of the editor's close.
  QObject::connect(impl_->view->itemDelegate(), &QAbstractItemDelegate::closeEditor, impl_->view,
                   [impl = impl_.get()] {
                     auto move = std::move(impl->model.afterStore);
                     impl->model.afterStore = nullptr;
                     if (move) move();
                   });
  QObject::connect(
      impl_->view->selectionModel(), &QItemSelectionModel::selectionChanged,
      [impl = impl_.get()](const QItemSelection&, const QItemSelection&) { impl->TakeSelection(); });
}

QtDataGrid::~QtDataGrid() {
  if (impl_->view && !impl_->view->parent()) delete impl_->view;
}

QTableView* QtDataGrid::View() const { return impl_->view; }
int64_t QtDataGrid::SourceRequests() const { return impl_->model.requests; }
bool QtDataGrid::ChangingByCode() const { return impl_->quiet > 0; }

void QtDataGrid::SetSource(DataGridSource* source) {
  impl_->model.source = source;
  const bool resize = !source || source->AllowRowResize();
  impl_->view->verticalHeader()->setSectionResizeMode(resize ? QHeaderView::Interactive : QHeaderView::Fixed);
  Refresh();
}

DataGridSource* QtDataGrid::Source() const { return impl_->model.source; }

std::string QtDataGrid::FirstRow() const {
  return impl_->model.rows > 0 ? FormatInt(impl_->First()) : std::string();
}

bool QtDataGrid::SetFirstRow(const std::string& bookmark) {
  int64_t row = 0;
  if (!bookmark.empty() && !RowOf(bookmark, row)) return false;
  if (row < 0 || row >= impl_->model.rows) return false;
  const int32_t index = Row();
  impl_->view->verticalScrollBar()->setValue(static_cast<int>(row));
  SetRow(std::min(index, std::max(impl_->model.rows - impl_->First() - 1, 0)));
  return true;
}

int32_t QtDataGrid::Row() const {
  const QModelIndex current = impl_->view->currentIndex();
  return current.isValid() ? current.row() - impl_->First() : 0;
}

bool QtDataGrid::SetRow(int32_t index) {
  const int64_t row = static_cast<int64_t>(impl_->First()) + index;
  if (index < 0 || index >= VisibleRows() || row >= impl_->model.rows) return false;
  const int column = std::max(impl_->view->currentIndex().column(), 0);
  const int first = impl_->First();
  const QPersistentModelIndex target = impl_->model.index(static_cast<int>(row), column);
  QTableView* view = impl_->view;
  const auto move = [view, target, first] {
    if (!target.isValid()) return;
    view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    view->verticalScrollBar()->setValue(first);  // the current row moves within the view
  };
  // Asked while a typed text is stored: the row moves once the cell's editor has closed (moving
  // it now would close the editor under the store).
  if (impl_->model.storing > 0)
    impl_->model.afterStore = move;
  else
    move();
  return true;
}

int32_t QtDataGrid::VisibleRows() const {
  const int height = impl_->view->verticalHeader()->defaultSectionSize();
  return height > 0 ? std::max(impl_->view->viewport()->height() / height, 1) : 1;
}

int32_t QtDataGrid::SelBookmarkCount() const { return static_cast<int32_t>(impl_->selected.size()); }

std::string QtDataGrid::SelBookmark(int32_t position) const {
  if (position < 0 || position >= SelBookmarkCount()) return {};
  return impl_->selected[static_cast<size_t>(position)];
}

bool QtDataGrid::AddSelBookmark(const std::string& bookmark) {
  int64_t row = 0;
  if (!RowOf(bookmark, row) || row < 0 || row >= impl_->model.rows) return false;
  impl_->selected.push_back(bookmark);
  impl_->ShowSelection();
  return true;
}

bool QtDataGrid::RemoveSelBookmark(int32_t position) {
  if (position < 0 || position >= SelBookmarkCount()) return false;
  impl_->selected.erase(impl_->selected.begin() + position);
  impl_->ShowSelection();
  return true;
}

int32_t QtDataGrid::Col() const {
  return impl_->view->currentIndex().isValid() ? impl_->view->currentIndex().column() : 0;
}

bool QtDataGrid::SetCol(int32_t column) {
  if (column < 0 || column >= ColumnCount()) return false;
  if (impl_->model.resetting) {
    impl_->pendingColumn = column;
    return true;
  }
  if (impl_->model.rows <= 0) return false;
  const QModelIndex current = impl_->view->currentIndex();
  if (current.isValid() && current.column() == column) return true;
  const int row = current.isValid() ? current.row() : std::min(impl_->First(), impl_->model.rows - 1);
  // The view stays where the user scrolled it (a page read while scrolling may set a column).
  const bool autoScroll = impl_->view->hasAutoScroll();
  impl_->view->setAutoScroll(false);
  impl_->view->selectionModel()->setCurrentIndex(impl_->model.index(row, column), QItemSelectionModel::NoUpdate);
  impl_->view->setAutoScroll(autoScroll);
  return true;
}
void QtDataGrid::SetCellEditing(std::function<bool(int32_t column)> editable,
                                std::function<bool(int32_t row, int32_t column, const std::string& text)> edited) {
  impl_->model.editable = std::move(editable);
  impl_->model.edited = std::move(edited);
}

void QtDataGrid::SetNewRowLine(std::function<bool(int32_t column, const std::string& text)> added) {
  impl_->model.added = std::move(added);
  Refresh();
}

bool QtDataGrid::EditsCells() const { return impl_->model.editable && impl_->model.edited; }

void QtDataGrid::SetColumnSelection(bool on) {
  QHeaderView* header = impl_->view->horizontalHeader();
  QObject::disconnect(header, &QHeaderView::sectionClicked, impl_->view, nullptr);
  QObject::disconnect(impl_->view, &QAbstractItemView::pressed, header, nullptr);
  impl_->model.selectedColumns.clear();
  if (!on) return;
  header->setSectionsClickable(true);
  auto* pressKeys = header->viewport()->findChild<HeaderPressKeys*>();
  if (!pressKeys) {
    pressKeys = new HeaderPressKeys(header->viewport());
    header->viewport()->installEventFilter(pressKeys);
  }
  QObject::connect(header, &QHeaderView::sectionClicked, impl_->view, [impl = impl_.get(), pressKeys](int column) {
    auto& columns = impl->model.selectedColumns;
    const Qt::KeyboardModifiers keys = pressKeys->keys;
    if ((keys & Qt::ShiftModifier) && !columns.empty()) {
      // From the column clicked first to this one.
      const int32_t from = impl->columnAnchor;
      columns.clear();
      for (int32_t c = std::min(from, column); c <= std::max(from, column); ++c) columns.push_back(c);
    } else if (keys & Qt::ControlModifier) {
      auto at = std::find(columns.begin(), columns.end(), column);
      if (at != columns.end())
        columns.erase(at);
      else
        columns.insert(std::upper_bound(columns.begin(), columns.end(), column), column);
      impl->columnAnchor = column;
    } else {
      columns.assign(1, column);
      impl->columnAnchor = column;
    }
    Q_EMIT impl->model.headerDataChanged(Qt::Horizontal, 0, impl->model.columnCount({}) - 1);
  });
  // A click in the cells drops the columns selected.
  QObject::connect(impl_->view, &QAbstractItemView::pressed, header, [impl = impl_.get()] {
    if (impl->model.selectedColumns.empty()) return;
    impl->model.selectedColumns.clear();
    Q_EMIT impl->model.headerDataChanged(Qt::Horizontal, 0, impl->model.columnCount({}) - 1);
  });
}

std::vector<int32_t> QtDataGrid::SelectedColumns() const { return impl_->model.selectedColumns; }

void QtDataGrid::SetColumns(std::vector<std::string> captions) {
  impl_->model.captions = std::move(captions);
  impl_->selected.clear();
  // Selected columns past the new last one are dropped.
  auto& columns = impl_->model.selectedColumns;
  columns.erase(std::remove_if(columns.begin(), columns.end(),
                               [&](int32_t c) { return c >= static_cast<int32_t>(impl_->model.captions.size()); }),
                columns.end());
  impl_->RecountKeepingWidths();
  const int32_t column = impl_->pendingColumn;
  impl_->pendingColumn = -1;
  if (column >= 0) SetCol(column);
}

int32_t QtDataGrid::ColumnCount() const { return static_cast<int32_t>(impl_->model.captions.size()); }

std::string QtDataGrid::ColumnCaption(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  return impl_->model.captions[static_cast<size_t>(column)];
}

void QtDataGrid::SetColumnCaption(int32_t column, const std::string& caption) {
  if (column < 0 || column >= ColumnCount()) return;
  impl_->model.captions[static_cast<size_t>(column)] = caption;
  Q_EMIT impl_->model.headerDataChanged(Qt::Horizontal, column, column);
}

float QtDataGrid::ColumnLeft(int32_t column) const {
  return static_cast<float>(impl_->view->verticalHeader()->width() +
                            impl_->view->columnViewportPosition(column));
}

float QtDataGrid::ColumnWidth(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return static_cast<float>(impl_->view->columnWidth(column));
}

std::string QtDataGrid::ColumnText(int32_t column) const {
  const QModelIndex current = impl_->view->currentIndex();
  if (!current.isValid() || column < 0 || column >= ColumnCount()) return {};
  return impl_->model.Text(current.row(), column);
}

void QtDataGrid::SetColumnText(int32_t column, const std::string& text) {
  const QModelIndex current = impl_->view->currentIndex();
  if (!current.isValid() || column < 0 || column >= ColumnCount()) return;
  impl_->model.edits[{current.row(), column}] = text;
  const QModelIndex cell = impl_->model.index(current.row(), column);
  Q_EMIT impl_->model.dataChanged(cell, cell);
}

float QtDataGrid::RowTop(int32_t index) const {
  return static_cast<float>(impl_->view->horizontalHeader()->height() +
                            index * impl_->view->verticalHeader()->defaultSectionSize());
}

int32_t QtDataGrid::RowAt(float y) const {
  const float height = RowHeight();
  if (height <= 0 || y < RowTop(0)) return -1;
  const auto index = static_cast<int32_t>((y - RowTop(0)) / height);
  return static_cast<int64_t>(impl_->First()) + index < impl_->model.rows ? index : -1;
}

float QtDataGrid::RowHeight() const {
  return static_cast<float>(impl_->view->verticalHeader()->defaultSectionSize());
}

void QtDataGrid::FinishEdit() {
  // The open editor is the current cell's (typing, F2 and a double click edit the current cell).
  const QModelIndex cell = impl_->view->currentIndex();
  QWidget* editor = cell.isValid() ? impl_->view->indexWidget(cell) : nullptr;
  if (!editor) return;
  QAbstractItemDelegate* delegate = impl_->view->itemDelegateForIndex(cell);
  Q_EMIT delegate->commitData(editor);
  Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void QtDataGrid::Refresh() {
  ++impl_->quiet;
  // The current column stays (a column asked for while the rows were counted wins): a refresh
  // re-reads the rows, and the cell the user chose keeps taking F2 and typed keys.
  const int kept = impl_->view->currentIndex().isValid() ? impl_->view->currentIndex().column() : 0;
  impl_->RecountKeepingWidths();
  impl_->selected.clear();
  impl_->view->selectionModel()->clearSelection();
  impl_->view->verticalScrollBar()->setValue(0);
  int column = impl_->pendingColumn >= 0 ? impl_->pendingColumn : kept;
  if (column >= ColumnCount()) column = 0;
  impl_->pendingColumn = -1;
  if (impl_->model.rows > 0)
    impl_->view->selectionModel()->setCurrentIndex(impl_->model.index(0, column), QItemSelectionModel::NoUpdate);
  --impl_->quiet;
}

void QtDataGrid::SetFocus() { impl_->view->setFocus(); }
bool QtDataGrid::Shown() const { return impl_->view->isVisible(); }
float QtDataGrid::Left() const { return static_cast<float>(impl_->view->x()); }
float QtDataGrid::Top() const { return static_cast<float>(impl_->view->y()); }

float QtDataGrid::ContainerLeft() const {
  const QWidget* parent = impl_->view->parentWidget();
  return parent ? static_cast<float>(parent->x()) : 0.0f;
}

float QtDataGrid::ContainerTop() const {
  const QWidget* parent = impl_->view->parentWidget();
  return parent ? static_cast<float>(parent->y()) : 0.0f;
}

}  // namespace platform
