/*
 * Draws a FlexGrid in a QTableWidget and carries the user's input back to it. Data goes out
 * through Sync, which rewrites the table from the grid and runs whenever the grid reports a
 * change; input comes in through the table's signals and two event filters. Table rows leave out
 * the grid's fixed rows, so row numbers shift by FixedRows() between the two. Two shared fields
 * keep the paths apart: syncing mutes the current-cell signal while Sync writes, and editor tells
 * whether a cell edit is open.
 */
#include "platform/qt/qt_flex_grid.h"

#include <algorithm>
#include <vector>

#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

#include "platform/ui/flex_grid.h"

namespace platform {

namespace {

// 1440 twips to the inch at 96 pixels to the inch: a column 1500 twips wide takes 100 pixels, and
// one under 15 twips comes to 0 and is hidden.
constexpr int kTwipsPerPixel = 15;

QColor FromColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Passes mouse releases on the table's cells to the form.
class ReleaseFilter final : public QObject {
 public:
  explicit ReleaseFilter(QtFlexGrid& form, QTableWidget& table) : form_(form), table_(table) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 0;
      if (button && form_.mouseUp) {
        const QPoint p = mouse->position().toPoint();
        const int row = table_.rowAt(p.y());
        // Made current before mouseUp runs, so the handler finds the clicked row in the grid.
        // Right of the last column columnAt gives -1, and column 0 is taken.
        if (row >= 0) table_.setCurrentCell(row, std::max(0, table_.columnAt(p.x())));
        // The grid's own x: the widths of the columns in view before the point.
        int x = 0;
        const int col = table_.columnAt(p.x());
        if (col >= 0) {
          const int first = table_.columnAt(0);
          for (int c = std::max(0, first); c < col; ++c)
            if (!table_.isColumnHidden(c)) x += table_.columnWidth(c);
          x += p.x() - table_.columnViewportPosition(col);
        } else {
          // Right of the last column: 16777216 pixels, which times 15 is 251658240 and still fits
          // 32 bits.
          x = 1 << 24;
        }
        form_.mouseUp(button, x * kTwipsPerPixel);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QtFlexGrid& form_;
  QTableWidget& table_;
};

// Hands the table's key presses and focus gains and the cell editor's keys to the form.
class FlexCellEditFilter final : public QObject {
 public:
  explicit FlexCellEditFilter(std::function<bool(QObject*, QEvent*)> handle) : handle_(std::move(handle)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return handle_(watched, event) || QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QObject*, QEvent*)> handle_;
};

}  // namespace

struct QtFlexGrid::Impl {
  FlexGrid& grid;
  QTableWidget* table;
  // Turns null when Qt deletes the table, which may happen before the form goes. It is initialised
  // from table, so it must stay declared after it.
  QPointer<QTableWidget> alive{table};
  std::vector<QMetaObject::Connection> connections{};  // the table's signals to this form
  bool syncing = false;
  std::function<bool(int32_t, int32_t)> editable{};
  std::function<void(int32_t, int32_t, const std::string&)> commit{};
  bool openOnDoubleClick = false;
  FlexCellEditFilter* filter = nullptr;
  QObject* release = nullptr;  // the viewport's mouse releases
  QLineEdit* editor = nullptr;
  int editRow = -1, editCol = -1;  // table row and column of the open edit

  bool Editable(int row, int col) const {
    // Without an editable function no cell can be edited. With one fixed row, table row 0 is asked
    // for as grid row 1.
    return editable && row >= 0 && col >= 0 && editable(row + grid.FixedRows(), col);
  }
  void Open(int row, int col, const QString& text);
  // Ends the open edit: committed (the text to `commit`) or dropped. The grid is shown again.
  void Close(bool commitIt);
  bool Filter(QtFlexGrid& form, QObject* watched, QEvent* event);
};

void QtFlexGrid::Impl::Open(int row, int col, const QString& text) {
  editor = new QLineEdit(table->viewport());
  editor->setObjectName("txtEdit");
  editor->setFont(table->font());
  editor->setFrame(false);
  editor->setGeometry(table->visualRect(table->model()->index(row, col)));
  editor->setText(text);
  editor->setCursorPosition(static_cast<int>(text.size()));
  editor->installEventFilter(filter);
  editRow = row;
  editCol = col;
  editor->show();
  editor->setFocus();
}

// Has no effect without an open edit. It does not call Sync itself; after a commit the callers do.
void QtFlexGrid::Impl::Close(bool commitIt) {
  if (!editor) return;
  QLineEdit* open = editor;
  editor = nullptr;  // first: the focus moving on below comes back through the filter
  const std::string text = open->text().toStdString();
  open->removeEventFilter(filter);
  open->hide();
  // Not deleted at once, because Close may be running inside this editor's own key event.
  open->deleteLater();
  if (!commitIt) return;
  const int fixed = grid.FixedRows();
  // commit may read the grid's current cell, so the edited cell is made current first; the table
  // may already stand on another one.
  grid.SetRow(editRow + fixed);
  grid.SetCol(editCol);
  if (commit) commit(editRow + fixed, editCol, text);
  // Back to the cell the table shows as current.
  if (table->currentRow() >= 0) grid.SetRow(table->currentRow() + fixed);
  if (table->currentColumn() >= 0) grid.SetCol(table->currentColumn());
}

// True swallows the event; false lets the table or the editor handle it as well. The table's keys
// count only while no edit is open, and the editor's only while it is the open one.
bool QtFlexGrid::Impl::Filter(QtFlexGrid& form, QObject* watched, QEvent* event) {
  if (watched == table && event->type() == QEvent::FocusIn && editor) {
    Close(true);
    form.Sync();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == table && !editor) {
    const int row = table->currentRow(), col = table->currentColumn();
    if (key->text().isEmpty() || !Editable(row, col)) return false;
    const QChar typed = key->text().front();
    // The blank and codes below 32, such as Enter's 13, open the editor with the cell's text,
    // while a typed "a" replaces it. Code 127 is neither below 32 nor printable, so it stays with
    // the table.
    const bool keepText = typed == QLatin1Char(' ') || typed.unicode() < 32;
    if (!keepText && !typed.isPrint()) return false;
    const FlexGrid::Cell* cell = grid.CellAt(row + grid.FixedRows(), col);
    Open(row, col, keepText ? QString::fromStdString(cell ? cell->text : std::string()) : QString(typed));
    return true;
  }
  if (watched != editor || !editor) return false;
  const int row = editRow, col = editCol;
  switch (key->key()) {
    case Qt::Key_Escape:
      Close(false);
      table->setFocus();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Close(true);
      form.Sync();
      table->setFocus();
      return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
      Close(true);
      // From row 3, Down goes to 4 and Up to 2. The bounds are tested after Sync, since the commit
      // may have changed the number of rows; past either end the current cell stays.
      const int to = key->key() == Qt::Key_Down ? row + 1 : row - 1;
      form.Sync();
      if (to >= 0 && to < table->rowCount()) table->setCurrentCell(to, col);
      table->setFocus();
      return true;
    }
    default: return false;
  }
}

QtFlexGrid::QtFlexGrid(FlexGrid& grid, QWidget* parent) : impl_(new Impl{.grid = grid, .table = new QTableWidget(parent)}) {
  QTableWidget* t = impl_->table;
  t->verticalHeader()->hide();
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  // The table's own editors stay off; Open makes the only one.
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  impl_->release = new ReleaseFilter(*this, *t);
  impl_->release->setParent(t);
  // Mouse events reach the viewport, but key presses and focus changes reach the table itself, so
  // the two filters sit on different objects.
  t->viewport()->installEventFilter(impl_->release);
  impl_->filter = new FlexCellEditFilter(
      [this](QObject* watched, QEvent* event) { return impl_->Filter(*this, watched, event); });
  impl_->filter->setParent(t);
  t->installEventFilter(impl_->filter);
  impl_->connections.push_back(QObject::connect(t, &QTableWidget::cellDoubleClicked, t, [this](int row, int col) {
    if (!impl_->openOnDoubleClick || impl_->editor || !impl_->Editable(row, col)) return;
    const FlexGrid::Cell* cell = impl_->grid.CellAt(row + impl_->grid.FixedRows(), col);
    impl_->Open(row, col, QString::fromStdString(cell ? cell->text : std::string()));
  }));
  impl_->connections.push_back(QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int col, int, int) {
    // Sync moves the current cell itself; passed on, those moves would overwrite the grid's row
    // and column.
    if (impl_->syncing) return;
    // Leaving the cell commits its open edit.
    if (impl_->editor) {
      // The table already stands on the new cell here, so Close leaves the grid there and Sync
      // does not jump back.
      impl_->Close(true);
      Sync();
    }
    impl_->grid.SetRow(row + impl_->grid.FixedRows());
    impl_->grid.SetCol(col);
    if (currentChanged) currentChanged();
  }));
  grid.changed = [this] { Sync(); };
  Sync();
}

QtFlexGrid::~QtFlexGrid() {
  impl_->grid.changed = nullptr;
  // The table may outlive the form: nothing of it calls back into the form any more.
  if (QTableWidget* t = impl_->alive) {
    // The filters belong to the table and live on with it, but both refer to this form, so they
    // are taken off.
    if (impl_->editor) impl_->editor->removeEventFilter(impl_->filter);
    t->removeEventFilter(impl_->filter);
    t->viewport()->removeEventFilter(impl_->release);
    for (const QMetaObject::Connection& c : impl_->connections) QObject::disconnect(c);
  }
  impl_->editor = nullptr;
}

QTableWidget* QtFlexGrid::Table() const { return impl_->table; }

void QtFlexGrid::SetCellEditing(std::function<bool(int32_t row, int32_t col)> editable,
                                std::function<void(int32_t row, int32_t col, const std::string& text)> commit,
                                bool openOnDoubleClick) {
  impl_->editable = std::move(editable);
  impl_->commit = std::move(commit);
  impl_->openOnDoubleClick = openOnDoubleClick;
}

QLineEdit* QtFlexGrid::CellEditor() const { return impl_->editor; }

void QtFlexGrid::Sync() {
  FlexGrid& g = impl_->grid;
  QTableWidget* t = impl_->table;
  // Resizing and setCurrentCell below can emit currentCellChanged, which must not be taken for the
  // user's move.
  impl_->syncing = true;
  const int fixed = g.FixedRows();
  const int rows = std::max(0, g.Rows() - fixed);
  // Old spans go first; otherwise a merge that the grid has since dropped would stay on show.
  t->clearSpans();
  t->setColumnCount(g.Cols());
  t->setRowCount(rows);
  QStringList headings;
  for (int c = 0; c < g.Cols(); ++c) headings << QString::fromStdString(fixed > 0 ? g.TextMatrix(0, c) : std::string());
  t->setHorizontalHeaderLabels(headings);
  for (int c = 0; c < g.Cols(); ++c) {
    const int width = g.ColWidth(c) / kTwipsPerPixel;
    t->setColumnHidden(c, width <= 0);
    if (width > 0) t->setColumnWidth(c, width);
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < g.Cols(); ++c) {
      const FlexGrid::Cell* cell = g.CellAt(r + fixed, c);
      auto* item = t->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        t->setItem(r, c, item);
      }
      item->setText(QString::fromStdString(cell ? cell->text : std::string()));
      // A negative cell alignment, or no cell, falls back to the column's. Only centre is told
      // apart; other values are shown left.
      const int align = cell && cell->alignment >= 0 ? cell->alignment : static_cast<int>(g.ColAlignment(c));
      item->setTextAlignment(align == static_cast<int>(FlexGrid::Align::Center) ? Qt::AlignCenter
                                                                               : (Qt::AlignLeft | Qt::AlignVCenter));
      item->setBackground(cell && cell->backColor != FlexGrid::kDefaultColor ? QBrush(FromColor(cell->backColor))
                                                                             : QBrush());
      item->setForeground(cell && cell->foreColor != FlexGrid::kDefaultColor ? QBrush(FromColor(cell->foreColor))
                                                                             : QBrush());
    }
  }
  // Merged cells: each run of rows joined with the one above becomes one span.
  for (int c = 0; c < g.Cols(); ++c)
    for (int r = fixed; r < g.Rows();) {
      // With one fixed row and grid rows 2 and 3 merged with those above, r = 1 gives end = 4: a
      // span of 3 rows from table row 0. The next run starts at 4.
      int end = r + 1;
      while (end < g.Rows() && g.MergedWithAbove(end, c)) ++end;
      if (end - r > 1) t->setSpan(r - fixed, c, end - r, 1);
      r = end;
    }
  const int current = g.Row() - fixed;
  // A current row among the fixed rows comes out negative and is skipped, as the table has no such
  // row.
  if (current >= 0 && current < rows && g.Col() >= 0 && g.Col() < g.Cols()) t->setCurrentCell(current, g.Col());
  if (g.TopRow() - fixed >= 0 && g.TopRow() - fixed < rows)
    t->scrollToItem(t->item(g.TopRow() - fixed, 0), QAbstractItemView::PositionAtTop);
  t->setVisible(g.Visible());
  impl_->syncing = false;
}

}  // namespace platform
