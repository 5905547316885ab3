#include "app/base/qt/print_grid_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx {
namespace {

QString PrintGridLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string PrintGridEditText(const QLineEdit& edit) { return edit.text().toLatin1().toStdString(); }

}  // namespace

PrintGridWindow::PrintGridWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmPrintGrid");
  setWindowTitle(QStringLiteral("Print Grid"));
  setModal(false);
  auto* columns = new QGroupBox(QStringLiteral("Include Columns"));
  auto* columnGrid = new QGridLayout(columns);
  for (int i = 0; i < PrintGridDialog::kIncludeColumns; ++i) {
    chkInclude_[i] = new QCheckBox;
    chkInclude_[i]->setObjectName(QStringLiteral("chkInclude%1").arg(i));
    columnGrid->addWidget(chkInclude_[i], i % 7, i / 7);
    QObject::connect(chkInclude_[i], &QCheckBox::toggled, this,
                     [this, i](bool on) { dialog_.chkInclude[i].checked = on; });
  }
  rowsFrame_ = new QGroupBox(QStringLiteral("Include Rows"));
  auto* rows = new QVBoxLayout(rowsFrame_);
  opt_[0] = new QRadioButton(QStringLiteral("Non-Empty Parts Only"));
  opt_[1] = new QRadioButton(QStringLiteral("All Rows"));
  for (int i = 0; i < 2; ++i) {
    opt_[i]->setObjectName(QStringLiteral("optIncludeRows%1").arg(i));
    rows->addWidget(opt_[i]);
    QObject::connect(opt_[i], &QRadioButton::clicked, this, [this, i] { dialog_.optIncludeRows_Click(i); });
  }
  txtDelimiter_ = new QLineEdit;
  txtDelimiter_->setObjectName("txtDelimiter");
  txtLinePrefix_ = new QLineEdit;
  txtLinePrefix_->setObjectName("txtLinePrefix");
  QObject::connect(txtDelimiter_, &QLineEdit::editingFinished, this, [this] {
    dialog_.txtDelimiter = PrintGridEditText(*txtDelimiter_);
    dialog_.txtDelimiter_LostFocus();
  });
  cmdPrint_ = new QPushButton(QStringLiteral("Print"));
  cmdPrint_->setObjectName("cmdPrint");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName("cmdCancel");
  QObject::connect(cmdPrint_, &QPushButton::clicked, this, [this] {
    TakeControls();
    if (dialog_.cmdPrint_Click()) close();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { close(); });

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Print Columns Delimiter")), 0, 0);
  fields->addWidget(txtDelimiter_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("Line Prefix")), 1, 0);
  fields->addWidget(txtLinePrefix_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdPrint_);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->addWidget(columns);
  box->addWidget(rowsFrame_);
  box->addLayout(fields);
  box->addLayout(buttons);

  dialog_.Form_Load();
  ShowState();
}

void PrintGridWindow::SetGrid(const platform::GridView& grid, const std::vector<std::string>& rows) {
  dialog_.SetGrid(grid, rows);
  ShowState();
}

void PrintGridWindow::SetGrid(const std::vector<std::string>& columnCaptions,
                              const std::vector<std::string>& rows) {
  dialog_.SetGrid(columnCaptions, rows);
  ShowState();
}

void PrintGridWindow::PrintType(bool partsGrid) {
  dialog_.PrintType(partsGrid);
  ShowState();
}

void PrintGridWindow::ShowState() {
  for (int i = 0; i < PrintGridDialog::kIncludeColumns; ++i) {
    const auto& box = dialog_.chkInclude[static_cast<size_t>(i)];
    chkInclude_[i]->setText(PrintGridLatin1(box.caption));
    chkInclude_[i]->setChecked(box.checked);
    chkInclude_[i]->setHidden(!box.visible);
  }
  rowsFrame_->setHidden(!dialog_.rowsFrameVisible);
  opt_[dialog_.optIncludeRows == 0 ? 0 : 1]->setChecked(true);
  txtDelimiter_->setText(PrintGridLatin1(dialog_.txtDelimiter));
  txtLinePrefix_->setText(PrintGridLatin1(dialog_.txtLinePrefix));
}

void PrintGridWindow::TakeControls() {
  // The delimiter box loses the focus before a button's click is handled.
  if (PrintGridEditText(*txtDelimiter_) != dialog_.Delimiter()) {
    dialog_.txtDelimiter = PrintGridEditText(*txtDelimiter_);
    dialog_.txtDelimiter_LostFocus();
  }
  dialog_.txtLinePrefix = PrintGridEditText(*txtLinePrefix_);
  for (int i = 0; i < PrintGridDialog::kIncludeColumns; ++i)
    dialog_.chkInclude[static_cast<size_t>(i)].checked = chkInclude_[i]->isChecked();
}

}  // namespace qx
