#include "app/analysis/qt/keepout_grid_widget.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "app/probes/probe_keepout.h"

namespace qx {

KeepoutGridWidget::KeepoutGridWidget(QWidget* parent) : QTableWidget(parent) {
  setObjectName("ProbeKeepout1");
  setColumnCount(ProbeKeepout::kColumns);
  QStringList captions;
  for (int32_t c = 0; c < ProbeKeepout::kColumns; ++c) captions << ProbeKeepout::ColumnCaption(c);
  setHorizontalHeaderLabels(captions);
  verticalHeader()->setVisible(false);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  connect(this, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_ || !table_) return;
    // Grid row 0 is the header: table row r is grid row r + 1.
    table_->EndCellEdit(row + 1, column, item(row, column) ? item(row, column)->text().toStdString() : "");
    Refill();
  });
}

void KeepoutGridWidget::SetTable(ProbeKeepout* table) {
  table_ = table;
  Refill();
}

void KeepoutGridWidget::SetUnits(int32_t units) {
  if (table_) table_->units = units;
  Refill();
}

void KeepoutGridWidget::Refill() {
  filling_ = true;
  const int rows = table_ ? table_->GridRows() - 1 : 0;
  setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < ProbeKeepout::kColumns; ++c) {
      auto* cell = item(r, c);
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
      }
      cell->setText(QString::fromStdString(table_->CellText(r + 1, c)));
    }
  filling_ = false;
}

void KeepoutGridWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && table_ && state() != QAbstractItemView::EditingState) {
    if (table_->DeleteGridRow(currentRow() + 1)) Refill();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace qx
