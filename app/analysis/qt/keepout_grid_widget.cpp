#include "app/analysis/qt/keepout_grid_widget.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>

#include <cmath>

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
  // Typing and a double-click start an edit (the right button too, below); F2 does not.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
}

bool KeepoutGridWidget::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A blank or a control character starts the edit as a double-click does, not typed in.
  bool typed = trigger == QAbstractItemView::AnyKeyPressed;
  if (typed && event && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1 && text.at(0).unicode() <= 32) {
      typed = false;
      event = nullptr;
    }
  }
  if (!QTableWidget::edit(index, trigger, event)) return false;
  auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
  if (!editor) return true;
  editor_ = editor;
  editCell_ = {index.row(), index.column()};
  // The view selects an editor's whole text; a start without a typed character keeps it to type
  // on at its end.
  if (!typed) {
    editor->deselect();
    editor->end(false);
  }
  return true;
}

// Every finished edit comes here (Enter, the focus leaving, another cell chosen), also when the
// text was not changed; Escape closes the editor without it. The table takes the text, and the
// cells are filled from the table.
void KeepoutGridWidget::commitData(QWidget* editor) {
  if (!editor || editor != editor_) return;  // an edit is finished once
  editor_ = nullptr;
  auto* line = qobject_cast<QLineEdit*>(editor);
  const std::string text = line ? line->text().toStdString() : "";
  if (!table_) return;
  const auto [row, column] = editCell_;
  // Grid row 0 is the header: table row r is grid row r + 1.
  const bool stored = table_->EndCellEdit(row + 1, column, text);
  Refill();
  // A height stored, the next column of the row is the one to fill (not when the edit ended by
  // choosing another cell); while the editor is still open the move waits until it has closed.
  if (!stored || column >= 2 || currentRow() != row || currentColumn() != column) return;
  moveTo_ = {row, column + 1};
  if (state() != QAbstractItemView::EditingState) MoveToNextCell();
}

void KeepoutGridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableWidget::closeEditor(editor, hint);
  MoveToNextCell();
}

void KeepoutGridWidget::MoveToNextCell() {
  if (moveTo_.first < 0) return;
  const auto [row, column] = moveTo_;
  moveTo_ = {-1, -1};
  setCurrentCell(row, column);
}

QLineEdit* KeepoutGridWidget::CellEditor() const {
  // Editors closed before wait hidden for their deletion.
  for (auto* editor : viewport()->findChildren<QLineEdit*>())
    if (!editor->isHidden()) return editor;
  return nullptr;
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
}

void KeepoutGridWidget::mousePressEvent(QMouseEvent* event) {
  // The right button edits the current cell, its text kept with the caret at the end.
  if (event->button() == Qt::RightButton) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && state() != QAbstractItemView::EditingState) edit(current);
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void KeepoutGridWidget::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  for (int c = 0; c < ProbeKeepout::kColumns; ++c) setColumnWidth(c, static_cast<int>(std::lround(width() * 0.32)));
}

void KeepoutGridWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && table_ && state() != QAbstractItemView::EditingState) {
    if (table_->DeleteGridRow(currentRow() + 1)) Refill();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace qx
