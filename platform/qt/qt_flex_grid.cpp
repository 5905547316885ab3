#include "platform/qt/qt_flex_grid.h"

#include <algorithm>

#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

#include "platform/ui/flex_grid.h"

namespace platform {

namespace {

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

}  // namespace

struct QtFlexGrid::Impl {
  FlexGrid& grid;
  QTableWidget* table;
  bool syncing = false;
};

QtFlexGrid::QtFlexGrid(FlexGrid& grid, QWidget* parent) : impl_(new Impl{grid, new QTableWidget(parent)}) {
  QTableWidget* t = impl_->table;
  t->verticalHeader()->hide();
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* filter = new ReleaseFilter(*this, *t);
  filter->setParent(t);
  t->viewport()->installEventFilter(filter);
  QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int col, int, int) {
    if (impl_->syncing) return;
    impl_->grid.SetRow(row + impl_->grid.FixedRows());
    impl_->grid.SetCol(col);
    if (currentChanged) currentChanged();
  });
  grid.changed = [this] { Sync(); };
  Sync();
}

QtFlexGrid::~QtFlexGrid() { impl_->grid.changed = nullptr; }

QTableWidget* QtFlexGrid::Table() const { return impl_->table; }

void QtFlexGrid::Sync() {
  FlexGrid& g = impl_->grid;
  QTableWidget* t = impl_->table;
  impl_->syncing = true;
  const int fixed = g.FixedRows();
  const int rows = std::max(0, g.Rows() - fixed);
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
      int end = r + 1;
      while (end < g.Rows() && g.MergedWithAbove(end, c)) ++end;
      if (end - r > 1) t->setSpan(r - fixed, c, end - r, 1);
      r = end;
    }
  const int current = g.Row() - fixed;
  if (current >= 0 && current < rows && g.Col() >= 0 && g.Col() < g.Cols()) t->setCurrentCell(current, g.Col());
  if (g.TopRow() - fixed >= 0 && g.TopRow() - fixed < rows)
    t->scrollToItem(t->item(g.TopRow() - fixed, 0), QAbstractItemView::PositionAtTop);
  t->setVisible(g.Visible());
  impl_->syncing = false;
}

}  // namespace platform
