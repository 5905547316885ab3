/*
 * Shows the part test matrix held by `frmTestMatrix` in a type list and a grid, and passes the
 * user's choices, clicks and edits back to it. The form holds the data: Refresh rebuilds both
 * controls from it after a new board, a type change, a cell edit or a right click for which the
 * form returns true. While code fills the grid or moves its current cell, `filling_` is set, so
 * the grid's own signals do not reach the form as if the user had acted.
 */
#include "app/testers/qt/test_matrix_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/testers/test_matrix_form.h"

namespace qx {

TestMatrixWindow::TestMatrixWindow(std::unique_ptr<frmTestMatrix> form, QWidget* parent)
    : QWidget(parent), form_(std::move(form)) {
  setObjectName("frmTestMatrix");
  setWindowTitle("Test Matrix");
  auto* layout = new QVBoxLayout(this);
  types_ = new QComboBox;
  types_->setObjectName("cmbPartType");
  layout->addWidget(types_);
  grid_ = new QTableWidget(0, frmTestMatrix::kColumns);
  grid_->setObjectName("DBGrid1");
  QStringList captions;
  for (int c = 0; c < frmTestMatrix::kColumns; ++c) captions << QString::fromStdString(frmTestMatrix::ColumnCaption(c));
  grid_->setHorizontalHeaderLabels(captions);
  grid_->viewport()->installEventFilter(this);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cmdCancel");
  auto* show = new QPushButton("Show Part Test");
  show->setObjectName("cmdShowTest");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(show);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(show, &QPushButton::clicked, this, [this] {
    if (showPartTest) showPartTest();
  });

  // `activated` comes only from the user's choice, so the clear and setCurrentIndex calls in
  // Refresh do not run this again.
  connect(types_, &QComboBox::activated, this, [this](int index) {
    form_->SelectType(index);
    Refresh();
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!filling_) form_->SetCurrentRow(row);
  });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (!filling_) form_->MouseClick(row, column, false);
  });
  // After an edit the grid is refilled, so the cell shows what the form now holds rather than the
  // text as typed.
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    const QTableWidgetItem* cell = grid_->item(row, column);
    form_->CellEdited(row, column, cell ? cell->text().toStdString() : std::string());
    Refresh();
  });
}

// Defined here because the header only declares `frmTestMatrix`, and the unique_ptr needs the full
// type to delete it.
TestMatrixWindow::~TestMatrixWindow() = default;

void TestMatrixWindow::SetCB(std::shared_ptr<qsb::CircuitBoard> board) {
  form_->SetCB(std::move(board));
  Refresh();
}

void TestMatrixWindow::Refresh() {
  // Without the flag, each setItem below would come back through cellChanged as an edit and start
  // another Refresh.
  filling_ = true;
  types_->clear();
  for (const std::string& type : form_->partTypes) types_->addItem(QString::fromStdString(type));
  types_->setCurrentIndex(form_->typeIndex);
  const int rows = form_->RowCount();
  grid_->setRowCount(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < frmTestMatrix::kColumns; ++c) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(form_->Cell(r, c)));
      if (c < 3) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, cell);
    }
  filling_ = false;
}

void TestMatrixWindow::RightClickCell(int row, int column) {
  // A click below the last row arrives as row -1: the current cell then stays, but the form still
  // gets the click.
  if (row >= 0) {
    filling_ = true;
    grid_->setCurrentCell(row, column);
    filling_ = false;
  }
  if (form_->MouseClick(row, column, true)) Refresh();
}

// Mouse presses of a table go to its viewport, so the filter sits there. Returning true keeps the
// right press from the table's own handling.
bool TestMatrixWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QModelIndex at = grid_->indexAt(mouse->position().toPoint());
      RightClickCell(at.row(), at.column());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// OK, Cancel and the window's own close button all pass through here, so the form is unloaded
// whichever is used.
void TestMatrixWindow::closeEvent(QCloseEvent* event) {
  form_->Unload();
  QWidget::closeEvent(event);
}

}  // namespace qx
