/*
 * Shows a FormatPrompt as radio buttons with OK and Cancel, hands it the chosen option and the
 * click or key, and closes once it reports itself unloaded. An option is tied to its index by its
 * object name, "optFormat0" for the first: the constructor sets the name and Take looks it up.
 */
#include "app/base/qt/format_prompt_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qx {

FormatPromptDialog::FormatPromptDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(FormatPrompt::kCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  // Must run before the options are made, since each reads its checked state from SelectedOption.
  logic_.Form_Load();
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(FormatPrompt::kOptionCaptions[static_cast<size_t>(i)], this);
    option->setObjectName(QString("optFormat%1").arg(i));
    option->setChecked(logic_.SelectedOption() == i);
    layout->addWidget(option);
  }
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("&OK", this);
  ok->setObjectName("cmdOK");
  // Without auto-default, Enter on a focused button reaches keyPressEvent instead of clicking it,
  // so Enter means OK even with the focus on Cancel.
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("cmdCancel");
  cancel->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, [this] {
    // The choice is stored first, so that cmdOK_Click works on what is checked now.
    Take();
    logic_.cmdOK_Click();
    Close(true);
  });
  QObject::connect(cancel, &QPushButton::clicked, [this] {
    logic_.cmdCancel_Click();
    Close(false);
  });
}

void FormatPromptDialog::Take() {
  for (int i = 0; i < 3; ++i) {
    auto* option = findChild<QRadioButton*>(QString("optFormat%1").arg(i));
    if (option && option->isChecked()) logic_.SetSelectedOption(i);
  }
}

void FormatPromptDialog::Close(bool confirmed) {
  if (logic_.Unloaded()) done(confirmed ? QDialog::Accepted : QDialog::Rejected);
}

void FormatPromptDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter) {
    Take();
    logic_.Form_KeyDown(13);
  } else if (key == Qt::Key_Escape) {
    logic_.Form_KeyDown(27);
  } else {
    QDialog::keyPressEvent(event);
    return;
  }
  Close(enter);
}

}  // namespace qx
