#include "app/testers/qt/families_window.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "app/base/grid_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/product.h"
#include "platform/qt/qt_data_grid.h"

namespace qx {

namespace {
constexpr int kFamiliesTwipsPerPixel = 15;
constexpr int kFamiliesColumnGapTwips = 50;
}  // namespace

FamiliesWindow::FamiliesWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmFamilies");
  setWindowTitle(frmFamilies::kCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  grid_ = std::make_unique<platform::QtDataGrid>(frmFamilies::ColumnCaptions(), this);
  state_ = std::make_unique<frmFamilies>(*grid_);

  auto* bar = new QMenuBar(this);
  edit_ = bar->addMenu("Edit");
  const auto addEdit = [this](const QString& caption, int index) {
    connect(edit_->addAction(caption), &QAction::triggered, this, [this, index] { state_->EditMenuClick(index); });
  };
  addEdit("Add Family", 0);
  addEdit("Delete Family", 1);
  edit_->addSeparator();
  addEdit("Restore", 3);
  edit_->addSeparator();
  addEdit("Reset", 5);
  load_ = new QMenu("Load", this);
  const char* loads[] = {"None", "Up", "Down"};
  for (int i = 0; i < 3; ++i)
    connect(load_->addAction(loads[i]), &QAction::triggered, this, [this, i] { state_->LoadMenuClick(i); });
  state_->LoadMenuRequested = [this] { load_->popup(QCursor::pos()); };
  state_->Closed = [this] { close(); };

  QTableView* view = grid_->View();
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QTableView::customContextMenuRequested, this,
          [this, view](const QPoint& at) { state_->RightClick(view->columnAt(at.x())); });
  // The level columns take typing in the cell; a double click on the load pops up the Load menu.
  grid_->SetCellEditing(frmFamilies::LevelColumn, [this](int32_t row, int32_t column, const std::string& text) {
    return CommitCell(row, column, text);
  });
  connect(view, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { state_->BeginCellEdit(index.column()); });
  view->installEventFilter(this);

  ok_ = new QPushButton("OK", this);
  cancel_ = new QPushButton("Cancel", this);
  connect(ok_, &QPushButton::clicked, this, [this] { state_->Ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { state_->Cancel(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  layout->addWidget(view);
  layout->addLayout(buttons);
  resize(640, 320);

  auto product = CurrentSession().CurrentProduct();
  state_->SetFamilies(product ? &product->Families() : nullptr);
}

FamiliesWindow::~FamiliesWindow() { grid_->SetSource(nullptr); }

void FamiliesWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int twips = width() * kFamiliesTwipsPerPixel / frmFamilies::kColumns - kFamiliesColumnGapTwips;
  if (twips <= 0) return;  // too narrow: the columns stay as they are
  QHeaderView* header = grid_->View()->horizontalHeader();
  for (int c = 0; c < frmFamilies::kColumns; ++c) header->resizeSection(c, twips / kFamiliesTwipsPerPixel);
}

// Typing or F2 on the load cell is an attempt to edit it: the Load menu pops up instead.
bool FamiliesWindow::eventFilter(QObject* watched, QEvent* event) {
  QTableView* view = grid_->View();
  if (watched == view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((typed || key->key() == Qt::Key_F2) && view->currentIndex().column() == frmFamilies::kColumns - 1) {
      state_->BeginCellEdit(view->currentIndex().column());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QAction* FamiliesWindow::EditAction(const QString& caption) const {
  for (QAction* a : edit_->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

// A level typed into its cell goes to the edited row, which the grid then shows as stored. The
// grid asks for its rows again once the cell's editor has closed: a reset under the open editor
// would leave the view closing an editor it no longer holds.
bool FamiliesWindow::CommitCell(int32_t row, int32_t column, const std::string& text) {
  QTableView* view = grid_->View();
  view->selectionModel()->setCurrentIndex(view->model()->index(row, column), QItemSelectionModel::NoUpdate);
  state_->CommitCell(column, text);
  QMetaObject::invokeMethod(this, [this] { gsRefreshGridKeepPosition(*grid_); }, Qt::QueuedConnection);
  return true;
}

}  // namespace qx
