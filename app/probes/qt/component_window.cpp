/*
 * Puts a Qt dialog in front of the form logic held in logic_, which decides everything; the
 * widgets only pass events in and show the result. Menu and list handlers call the logic and then
 * ShowState, which copies the logic's list, selection and button state back into the widgets.
 * Typed grid text takes another path: CellTyped and RowTyped pack it into a one-row buffer and
 * hand that to the logic's write or add handler. The logic keeps a pointer to the grid, so it is
 * attached before loading and detached on destruction.
 */
#include "app/probes/qt/component_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/core/conversions.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// Takes each byte as one Latin-1 character, with the length passed explicitly so that a zero byte
// inside the text does not end it.
QString ComponentText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ComponentWindow::ComponentWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmComponent");
  setWindowTitle(QStringLiteral("Component Probe Assignment"));
  // The widgets are made without a parent; the layouts installed under this window adopt them
  // later, and Qt then deletes them with it.
  packages_ = new QComboBox;
  packages_->setObjectName("cmbComponents");
  grid_ =
      std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Pin", "Probe Number", "Probe Name"});
  grid_->View()->setObjectName("DBGrid1");
  grid_->View()->horizontalHeader()->setStretchLastSection(true);
  numberPart_ = new QPushButton(QStringLiteral("Number Part"));
  numberPart_->setObjectName("cmdRun");
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName("cmdCancel");

  auto* bar = new QMenuBar(this);
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  QMenu* packages = edit->addMenu(QStringLiteral("Packages"));
  QMenu* add = packages->addMenu(QStringLiteral("Add"));
  const char* sizes[] = {"16 Pin", "18 Pin", "20 Pin", "24 Pin", "Other"};
  // The position in sizes is the index the logic receives: 0 for "16 Pin", 4 for "Other".
  // Reordering the captions therefore changes what each entry does.
  for (int i = 0; i < 5; ++i)
    QObject::connect(add->addAction(QString::fromLatin1(sizes[i])), &QAction::triggered, this, [this, i] {
      logic_.mnuAdd_Click(i);
      ShowState();
    });
  QObject::connect(packages->addAction(QStringLiteral("Rename")), &QAction::triggered, this, [this] {
    logic_.mnuRename_Click();
    ShowState();
  });
  QObject::connect(packages->addAction(QStringLiteral("Delete")), &QAction::triggered, this, [this] {
    logic_.mnuDelete_Click();
    ShowState();
  });

  auto* package = new QGroupBox(QStringLiteral("Package"));
  (new QVBoxLayout(package))->addWidget(packages_);
  auto* mapping = new QGroupBox(QStringLiteral("Pin To Probe Mapping"));
  (new QVBoxLayout(mapping))->addWidget(grid_->View());
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(numberPart_);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->setMenuBar(bar);
  box->addWidget(package);
  box->addWidget(mapping, 1);
  box->addLayout(buttons);

  // The grid must be attached before Form_Load, so that the logic already has it while loading;
  // the first ShowState then shows what was loaded.
  logic_.SetGrid(grid_.get());
  logic_.Form_Load();
  ShowState();
  // The activated signal comes from a user's choice only, even when the same entry is picked
  // again, so refilling the list in ShowState does not come back here.
  QObject::connect(packages_, &QComboBox::activated, this, [this](int index) {
    logic_.cmbComponents_Click(index);
    ShowState();
  });
  // The cells are typed into (a typed character, F2 or a double click opens the cell's editor;
  // Enter or leaving the cell finishes it); the blank line below the last pin takes a new pin.
  grid_->View()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
  grid_->SetCellEditing([](int32_t column) { return column >= 0 && column <= 2; },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          return CellTyped(row, column, text);
                        });
  grid_->SetNewRowLine([this](int32_t column, const std::string& text) { return RowTyped(column, text); });
  QObject::connect(numberPart_, &QPushButton::clicked, this, [this] { logic_.cmdRun_Click(); });
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    logic_.cmdOK_Click();
    close();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    logic_.cmdCancel_Click();
    close();
  });
  resize(420, 480);
}

ComponentWindow::~ComponentWindow() { logic_.SetGrid(nullptr); }

bool ComponentWindow::CellTyped(int row, int column, const std::string& text) {
  if (!logic_.CurrentMap()) return false;
  QTableView* view = grid_->View();
  // SetColumnText and ColumnText take no row, so the edited cell is made current first. NoUpdate
  // moves the current cell without touching the selection.
  view->selectionModel()->setCurrentIndex(view->model()->index(row, column), QItemSelectionModel::NoUpdate);
  // The cell's value is accepted, then its row is written back with the row's three texts.
  grid_->SetColumnText(column, text);
  // Runs before the buffer is filled, so the row's texts are read after the logic has handled the
  // changed column.
  logic_.DBGrid1_AfterColUpdate(column);
  platform::GridRowBuffer buffer(1, grid_->ColumnCount());
  for (int32_t c = 0; c < grid_->ColumnCount(); ++c)
    buffer.SetValue(0, c, platform::GridCell::Text(grid_->ColumnText(c)));
  // An existing row is identified by its zero-based row number written as text.
  std::string bookmark = platform::FormatInt(row);
  buffer.SetBookmark(0, bookmark);
  buffer.SetRowsFilled(1);
  logic_.DBGrid1_UnboundWriteData(buffer, bookmark);
  return true;
}

bool ComponentWindow::RowTyped(int column, const std::string& text) {
  if (!logic_.CurrentMap() || column < 0 || column >= grid_->ColumnCount()) return false;
  // The new row has only the typed value; the other columns are missing (empty).
  platform::GridRowBuffer buffer(1, grid_->ColumnCount());
  buffer.SetValue(0, column, platform::GridCell::Text(text));
  buffer.SetRowsFilled(1);
  // Starts empty and serves as the answer: the add handler fills it when a pin was taken, and an
  // empty one makes the edit fail.
  std::string bookmark;
  logic_.DBGrid1_UnboundAddData(buffer, bookmark);
  return !bookmark.empty();
}

void ComponentWindow::ShowState() {
  const QSignalBlocker quiet(packages_);
  packages_->clear();
  const platform::ComboBox& items = logic_.cmbComponents();
  for (int32_t i = 0; i < items.ListCount(); ++i) packages_->addItem(ComponentText(items.List(i)));
  // An index of -1 leaves the box with no entry chosen.
  packages_->setCurrentIndex(items.ListIndex());
  numberPart_->setEnabled(logic_.NumberPartEnabled());
  grid_->Refresh();
}

}  // namespace qx
