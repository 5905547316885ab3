#include "app/model/qt/set_part_type_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qx {
namespace {

QPushButton* SetTypeButton(const char* text, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

SetPartTypeWindow::SetPartTypeWindow(SettingsData& settings, std::vector<std::string> typeNames,
                                     std::function<qsb::CircuitBoard*()> currentBoard, QWidget* owner)
    : QDialog(owner), dialog_(settings), currentBoard_(std::move(currentBoard)) {
  setObjectName("frmSetPartType");
  setWindowTitle(QString::fromLatin1(SetPartTypeDialog::kCaption));

  auto* bar = new QMenuBar(this);
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  QAction* add = edit->addAction(QStringLiteral("Add Set Type"));
  add->setObjectName("mnuEdit(0)");
  QAction* del = edit->addAction(QStringLiteral("Delete Set Type"));
  del->setObjectName("mnuEdit(1)");
  QMenu* set = bar->addMenu(QStringLiteral("&Set"));
  autoOnLoad_ = set->addAction(QStringLiteral("Auto Set Part Types On Load"));
  autoOnLoad_->setObjectName("mnuSet(0)");
  autoOnLoad_->setCheckable(true);
  hideMenu_ = new QMenu(QStringLiteral("Hide"), this);
  QAction* hideFalse = hideMenu_->addAction(QStringLiteral("False"));
  hideFalse->setObjectName("mnuHide(0)");
  QAction* hideTrue = hideMenu_->addAction(QStringLiteral("True"));
  hideTrue->setObjectName("mnuHide(1)");

  grid_ = new QTableWidget(0, 4);
  grid_->setObjectName("DBGrid1");
  grid_->setHorizontalHeaderLabels({"Parts Like", "Pin Count", "Set To", "Hide"});
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  types_ = new QComboBox(grid_->viewport());
  types_->setObjectName("cmbPartTypes");
  for (const std::string& name : typeNames) types_->addItem(QString::fromStdString(name));
  if (types_->count() > 0) types_->setCurrentIndex(0);
  types_->hide();

  override_[0] = new QRadioButton(QStringLiteral("Set 'OTHER' Types Only"));
  override_[0]->setObjectName("optOverride(0)");
  override_[1] = new QRadioButton(QStringLiteral("Set All Types"));
  override_[1]->setObjectName("optOverride(1)");
  override_[0]->setChecked(true);
  QPushButton* runAll = SetTypeButton("Run All", "cmdRun(0)");
  QPushButton* runSelected = SetTypeButton("Run Selected", "cmdRun(1)");
  QPushButton* ok = SetTypeButton("OK", "cmdOK");
  QPushButton* cancel = SetTypeButton("Cancel", "cmdCancel");

  auto* options = new QHBoxLayout;
  options->addWidget(override_[0]);
  options->addWidget(override_[1]);
  options->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(runAll);
  buttons->addWidget(runSelected);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addWidget(grid_);
  box->addLayout(options);
  box->addLayout(buttons);

  QObject::connect(add, &QAction::triggered, this, [this] {
    dialog_.AddRule();
    Refresh();
  });
  QObject::connect(del, &QAction::triggered, this, [this] {
    if (dialog_.DeleteRule(grid_->currentRow())) Refresh();
  });
  QObject::connect(autoOnLoad_, &QAction::triggered, this, [this] {
    dialog_.ToggleAutoOnLoad();
    autoOnLoad_->setChecked(dialog_.AutoOnLoad());
  });
  QObject::connect(hideFalse, &QAction::triggered, this, [this] {
    dialog_.SetHide(grid_->currentRow(), false);
    Refresh();
  });
  QObject::connect(hideTrue, &QAction::triggered, this, [this] {
    dialog_.SetHide(grid_->currentRow(), true);
    Refresh();
  });
  QObject::connect(override_[1], &QRadioButton::toggled, this, [this](bool on) { dialog_.SetAllTypes(on); });
  QObject::connect(types_, &QComboBox::activated, this, [this](int index) {
    dialog_.ChooseSetTo(grid_->currentRow(), types_->itemText(index).toStdString());
    types_->hide();
    Refresh();
  });
  QObject::connect(grid_, &QTableWidget::cellChanged, this,
                   [this](int row, int column) { CellChanged(row, column); });
  QObject::connect(grid_, &QTableWidget::cellDoubleClicked, this,
                   [this](int row, int column) { StartEdit(row, column); });
  QObject::connect(grid_, &QTableWidget::cellClicked, this, [this](int, int column) {
    if (column == SetPartTypeDialog::kSetTo)
      ShowTypeList();
    else
      types_->hide();
  });
  QObject::connect(runAll, &QPushButton::clicked, this, [this] {
    qsb::CircuitBoard* board = currentBoard_ ? currentBoard_() : nullptr;
    if (dialog_.RunAll(board) >= 0 && afterRun) afterRun(board);
  });
  QObject::connect(runSelected, &QPushButton::clicked, this, [this] {
    qsb::CircuitBoard* board = currentBoard_ ? currentBoard_() : nullptr;
    if (dialog_.RunSelected(board, grid_->currentRow()) >= 0 && afterRun) afterRun(board);
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    dialog_.OK();
    done_ = true;
    close();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    dialog_.Cancel();
    done_ = true;
    close();
  });

  dialog_.Load();
  autoOnLoad_->setChecked(dialog_.AutoOnLoad());
  Refresh();
}

void SetPartTypeWindow::Refresh() {
  filling_ = true;
  const int current = grid_->currentRow();
  grid_->setRowCount(dialog_.RowCount());
  for (int r = 0; r < dialog_.RowCount(); ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(dialog_.CellText(r, c)));
      // Set To and Hide change only through the type list and the pop-up.
      if (c >= SetPartTypeDialog::kSetTo) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  }
  if (current >= 0 && current < dialog_.RowCount()) grid_->setCurrentCell(current, grid_->currentColumn());
  filling_ = false;
}

void SetPartTypeWindow::CellChanged(int row, int column) {
  if (filling_) return;
  QTableWidgetItem* item = grid_->item(row, column);
  if (item) dialog_.CommitTypedEdit(row, column, item->text().toStdString());
  Refresh();
}

void SetPartTypeWindow::StartEdit(int row, int column, bool popupAt) {
  if (row < 0 || row >= dialog_.RowCount()) return;
  grid_->setCurrentCell(row, column);
  if (column == SetPartTypeDialog::kSetTo) {
    ShowTypeList();
  } else if (column == SetPartTypeDialog::kHide) {
    if (popupAt) hideMenu_->popup(QCursor::pos());
  } else {
    types_->hide();
    grid_->editItem(grid_->item(row, column));
  }
}

void SetPartTypeWindow::ShowTypeList() {
  const int row = grid_->currentRow();
  if (row < 0) return;
  // Below the current row, at the left of the Set To column.
  types_->move(grid_->columnViewportPosition(SetPartTypeDialog::kSetTo),
               grid_->rowViewportPosition(row) + grid_->rowHeight(row));
  types_->resize(grid_->columnWidth(SetPartTypeDialog::kSetTo), types_->sizeHint().height());
  types_->show();
  types_->setFocus();
}

void SetPartTypeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    types_->hide();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SetPartTypeWindow::closeEvent(QCloseEvent* event) {
  // The close box drops the copy as Cancel does.
  if (!done_) {
    done_ = true;
    dialog_.Cancel();
  }
  QDialog::closeEvent(event);
}

}  // namespace qx
