#include "app/testers/qt/select_tester_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/testers/tester_list.h"

namespace qx {

SelectTesterWindow::SelectTesterWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmSelectTester");
  setWindowTitle("Select Tester");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  lsvTesters_ = new QListWidget(this);
  lsvTesters_->setObjectName("lsvTesters");
  layout->addWidget(lsvTesters_);
  auto* buttons = new QHBoxLayout;
  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  // The program's tester table; the built-in one while none is loaded. Each line keeps the
  // index of its entry, so the choice does not depend on the order shown.
  TesterList testers = TesterTrack().gTesters;
  if (testers.empty()) testers = gfBuiltInTesters();
  for (size_t i = 0; i < testers.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(testers[i].TesterName), lsvTesters_);
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setData(Qt::UserRole + 1, QString::fromStdString(testers[i].TesterKey));
  }
  connect(cmdOK_, &QPushButton::clicked, this, [this] { SelectTester(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
  connect(lsvTesters_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    lsvTesters_->setCurrentItem(item);
    SelectTester();
  });
}

void SelectTesterWindow::SelectTester() {
  QListWidgetItem* item = lsvTesters_->currentItem();
  if (!item || !item->isSelected()) return;
  const std::string key = item->data(Qt::UserRole + 1).toString().toStdString();
  // Only the programmer opens: the default tester, which Testers > "Print" opens, stays.
  if (showTestProgrammer) showTestProgrammer(key);
  close();
}

}  // namespace qx
