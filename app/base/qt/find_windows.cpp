#include "app/base/qt/find_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace qx {
namespace {

std::string Text(const QLineEdit& edit) { return edit.text().toLatin1().toStdString(); }

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A dialog's buttons take Enter for themselves once clicked; these windows give Enter one meaning,
// Find Next, wherever the focus is.
QPushButton* Button(const QString& caption, const char* name) {
  auto* button = Named(new QPushButton(caption), name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void ReadyForNewSearch(QLineEdit& box) {
  box.setFocus(Qt::OtherFocusReason);
  box.selectAll();
  // The window's activation, which follows its showing, gives the focus back to where it was:
  // the box takes it and selects its text again after that.
  QTimer::singleShot(0, &box, [&box] {
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
  });
}

FindWindow::FindWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmFind");
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  txtFind_ = Named(new QLineEdit, "txtFind");
  chkWholeWord_ = Named(new QCheckBox(QStringLiteral("Find Whole Word Only")), "chkWholeWord");
  opt_[0] = Named(new QRadioButton(QStringLiteral("Current Column")), "optSearchRows0");
  opt_[1] = Named(new QRadioButton(QStringLiteral("All Columns")), "optSearchRows1");
  opt_[dialog_.optSearchRows == FindDialog::kCurrentColumn ? 0 : 1]->setChecked(true);
  cmdFind_ = Button(QStringLiteral("Find &Next"), "cmdFind");
  auto* cancel = Button(QStringLiteral("&Cancel"), "cmdCancel");
  auto* label = new QLabel(QStringLiteral("&Find What"));
  label->setBuddy(txtFind_);
  auto* grid = new QGridLayout(this);
  grid->addWidget(label, 0, 0);
  grid->addWidget(txtFind_, 0, 1);
  grid->addWidget(cmdFind_, 0, 2);
  grid->addWidget(chkWholeWord_, 1, 0, 1, 2);
  grid->addWidget(cancel, 1, 2);
  grid->addWidget(opt_[0], 2, 0);
  grid->addWidget(opt_[1], 2, 1);
  QObject::connect(cmdFind_, &QPushButton::clicked, this, [this] {
    TakeControls();
    dialog_.cmdFind_Click();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void FindWindow::Open() {
  show();
  raise();
  activateWindow();
  ReadyForNewSearch(*txtFind_);
}

namespace {
QPointer<FindWindow>& SharedFindWindow() {
  static QPointer<FindWindow> window;
  return window;
}
}  // namespace

FindWindow& gsOpenFindWindow(QWidget* owner, FindTarget* form, bool columnSearch) {
  QPointer<FindWindow>& window = SharedFindWindow();
  if (!window) {
    window = new FindWindow(owner);
  } else if (window->parentWidget() != owner) {
    window->hide();
    window->setParent(owner, window->windowFlags() | Qt::Dialog);
  }
  window->SetSearchForm(form);
  window->SetColumnSearch(columnSearch);
  window->Open();
  return *window;
}

FindWindow* gfFindWindowOwnedBy(const QWidget* owner) {
  FindWindow* window = SharedFindWindow().data();
  return window && window->parentWidget() == owner ? window : nullptr;
}

void FindWindow::SetColumnSearch(bool on) {
  dialog_.SetColumnSearch(on);
  for (QRadioButton* option : opt_) option->setVisible(dialog_.columnOptionsVisible);
}

void FindWindow::TakeControls() {
  dialog_.txtFind = Text(*txtFind_);
  dialog_.chkWholeWord =
      chkWholeWord_->checkState() == Qt::Unchecked ? 0 : (chkWholeWord_->checkState() == Qt::Checked ? 1 : 2);
  dialog_.optSearchRows = opt_[0]->isChecked() ? FindDialog::kCurrentColumn
                                               : (opt_[1]->isChecked() ? FindDialog::kAllColumns : -1);
}

void FindWindow::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event)) {
    TakeControls();
    dialog_.Form_KeyDown(FindDialog::kKeyEnter);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FindWindow::closeEvent(QCloseEvent* event) {
  dialog_.Form_Unload();
  event->accept();
}

TextFindWindow::TextFindWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmRTBFind");
  setWindowTitle(QStringLiteral("Find"));
  setModal(false);
  txtFind_ = Named(new QLineEdit, "txtFind");
  txtReplace_ = Named(new QLineEdit, "txtReplace");
  chkWholeWord_ = Named(new QCheckBox(QStringLiteral("Find Whole Word Only")), "chkWholeWord");
  chkMatchCase_ = Named(new QCheckBox(QStringLiteral("Match Case")), "chkMatchCase");
  cmdFind_ = Button(QStringLiteral("Find &Next"), "cmdFind");
  cmdReplace_[0] = Button(QStringLiteral("Replace"), "cmdReplace0");
  cmdReplace_[1] = Button(QStringLiteral("Replace All"), "cmdReplace1");
  auto* cancel = Button(QStringLiteral("&Cancel"), "cmdCancel");
  auto* findLabel = new QLabel(QStringLiteral("&Find What"));
  findLabel->setBuddy(txtFind_);
  auto* grid = new QGridLayout(this);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(txtFind_, 0, 1);
  grid->addWidget(cmdFind_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Replace With")), 1, 0);
  grid->addWidget(txtReplace_, 1, 1);
  grid->addWidget(cmdReplace_[0], 1, 2);
  grid->addWidget(chkWholeWord_, 2, 0, 1, 2);
  grid->addWidget(cmdReplace_[1], 2, 2);
  grid->addWidget(chkMatchCase_, 3, 0, 1, 2);
  grid->addWidget(cancel, 3, 2);
  QObject::connect(cmdFind_, &QPushButton::clicked, this, [this] {
    TakeControls();
    dialog_.cmdFind_Click();
  });
  for (int i = 0; i < 2; ++i) {
    QObject::connect(cmdReplace_[i], &QPushButton::clicked, this, [this, i] {
      TakeControls();
      dialog_.cmdReplace_Click(i);
    });
  }
  QObject::connect(txtFind_, &QLineEdit::textChanged, this, [this] { dialog_.txtFind_Change(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { close(); });
}

void TextFindWindow::Open() {
  show();
  raise();
  activateWindow();
  ReadyForNewSearch(*txtFind_);
}

void TextFindWindow::SetSearchBox(QTextEdit& box) {
  box_ = std::make_unique<QtRichTextBox>(box);
  dialog_.SetSearchBox(box_.get());
}

void TextFindWindow::SetSearchBox(QPlainTextEdit& box) {
  box_ = std::make_unique<QtPlainTextBox>(box);
  dialog_.SetSearchBox(box_.get());
}

void TextFindWindow::TakeControls() {
  dialog_.txtFind = Text(*txtFind_);
  dialog_.txtReplace = Text(*txtReplace_);
  dialog_.chkWholeWord = chkWholeWord_->isChecked() ? 1 : 0;
  dialog_.chkMatchCase = chkMatchCase_->isChecked() ? 1 : 0;
}

void TextFindWindow::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(*event)) {
    TakeControls();
    dialog_.Form_KeyDown(TextFindDialog::kKeyEnter);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TextFindWindow::closeEvent(QCloseEvent* event) {
  dialog_.Form_Unload();
  box_.reset();
  event->accept();
}

}  // namespace qx
