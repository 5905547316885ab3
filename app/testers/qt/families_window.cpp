#include "app/testers/qt/families_window.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/product.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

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
  connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { EditCell(index.column()); });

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

QAction* FamiliesWindow::EditAction(const QString& caption) const {
  for (QAction* a : edit_->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

// The level columns are edited through a prompt holding the current value.
void FamiliesWindow::EditCell(int column) {
  if (!state_->BeginCellEdit(column)) return;
  const std::string text = platform::InputBox(frmFamilies::ColumnCaptions()[static_cast<size_t>(column)],
                                              frmFamilies::kCaption, grid_->ColumnText(column));
  if (!text.empty()) {
    state_->CommitCell(column, text);
    grid_->Refresh();
  }
}

}  // namespace qx
