#include "app/model/qt/clock_type_window.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "app/base/code_names.h"

namespace qx {

ClockTypeWindow::ClockTypeWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmClockType");
  setWindowTitle(QString::fromLatin1(ClockTypeDialog::kCaption));
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 4; ++i) {
    optType_[i] = new QRadioButton(QString::fromLatin1(gfGetClockTypeName(i).c_str()));
    optType_[i]->setObjectName(QStringLiteral("optType%1").arg(i));
    layout->addWidget(optType_[i]);
    // clicked, not toggled: the dialog has picked the shown type already; checking it is no second pick.
    QObject::connect(optType_[i], &QRadioButton::clicked, this, [this, i] { dialog_.optType_Click(i); });
  }
}

void ClockTypeWindow::SetNetAndNod(std::shared_ptr<qsb::Net> net, platform::TreeView* tree,
                                   const std::string& nodeKey) {
  dialog_.SetNetAndNod(std::move(net), tree, nodeKey);
  const int selected = dialog_.SelectedOption();
  for (int i = 0; i < 4; ++i) {
    optType_[i]->setAutoExclusive(false);
    optType_[i]->setChecked(i == selected);
    optType_[i]->setAutoExclusive(true);
  }
}

}  // namespace qx
