#include "app/probes/qt/component_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/base/qt/grid_cell_prompt.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

QString ComponentText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ComponentWindow::ComponentWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmComponent");
  setWindowTitle(QStringLiteral("Component Probe Assignment"));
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

  logic_.SetGrid(grid_.get());
  logic_.Form_Load();
  ShowState();
  QObject::connect(packages_, &QComboBox::activated, this, [this](int index) {
    logic_.cmbComponents_Click(index);
    ShowState();
  });
  gsEditGridCellsByPrompt(grid_->View(), this,
                          {nullptr, [](int) { return "Enter the new value"; },
                           [](int) { return "Component Probe Assignment"; }, false,
                           [this](int row, int column, const std::string& text) { EditCell(row, column, text); }});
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

void ComponentWindow::EditCell(int row, int column, const std::string& text) {
  QTableView* view = grid_->View();
  view->setCurrentIndex(view->model()->index(row, column));
  grid_->SetColumnText(column, text);
  logic_.DBGrid1_AfterColUpdate(column);
  grid_->Refresh();
}

void ComponentWindow::ShowState() {
  const QSignalBlocker quiet(packages_);
  packages_->clear();
  const platform::ComboBox& items = logic_.cmbComponents();
  for (int32_t i = 0; i < items.ListCount(); ++i) packages_->addItem(ComponentText(items.List(i)));
  packages_->setCurrentIndex(items.ListIndex());
  numberPart_->setEnabled(logic_.NumberPartEnabled());
  grid_->Refresh();
}

}  // namespace qx
