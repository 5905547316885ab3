#pragma once
// The two small find windows: "Find" over a list or grid of another window (frmFind), and find
// and replace in a rich text box (frmRTBFind). Their behaviour is FindDialog's and
// TextFindDialog's; these windows show it.
#include <memory>

#include <QDialog>

#include "app/base/grid_find.h"
#include "app/base/qt/rich_text_box.h"
#include "app/base/text_find.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace qx {

// A search box as each opening of its window leaves it: the focus in it and its last text
// selected, so that what the user types replaces the text rather than adding to it.
void ReadyForNewSearch(QLineEdit& box);

class FindWindow : public QDialog {
 public:
  explicit FindWindow(QWidget* owner = nullptr);
  // Shows the window on top with its search box ready for a new search.
  void Open();
  FindDialog& Dialog() { return dialog_; }
  void SetSearchForm(FindTarget* form) { dialog_.SetSearchForm(form); }
  void SetColumnSearch(bool on);
  QLineEdit& TxtFind() { return *txtFind_; }
  QCheckBox& ChkWholeWord() { return *chkWholeWord_; }
  QRadioButton& OptSearchRows(int index) { return *opt_[index == 0 ? 0 : 1]; }
  QPushButton& CmdFind() { return *cmdFind_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeControls();
  FindDialog dialog_;
  QLineEdit* txtFind_ = nullptr;
  QCheckBox* chkWholeWord_ = nullptr;
  QRadioButton* opt_[2] = {nullptr, nullptr};
  QPushButton* cmdFind_ = nullptr;
};

// The program's one find window, made on first use and reused: each opener takes it over (it
// becomes the owner, its form the one searched, its column options as the opener sets them) and
// opens it, so the last opener wins. Gone with its owner, it is made anew by the next opener.
FindWindow& gsOpenFindWindow(QWidget* owner, FindTarget* form, bool columnSearch);
// The find window while `owner` owns it, else nullptr.
FindWindow* gfFindWindowOwnedBy(const QWidget* owner);

class TextFindWindow : public QDialog {
 public:
  explicit TextFindWindow(QWidget* owner = nullptr);
  // Shows the window on top with its search box ready for a new search.
  void Open();
  // The box to search (the window keeps no reference past Form_Unload).
  void SetSearchBox(QTextEdit& box);
  void SetSearchBox(QPlainTextEdit& box);
  TextFindDialog& Dialog() { return dialog_; }
  QLineEdit& TxtFind() { return *txtFind_; }
  QLineEdit& TxtReplace() { return *txtReplace_; }
  QCheckBox& ChkWholeWord() { return *chkWholeWord_; }
  QCheckBox& ChkMatchCase() { return *chkMatchCase_; }
  QPushButton& CmdFind() { return *cmdFind_; }
  QPushButton& CmdReplace(int index) { return *cmdReplace_[index == 0 ? 0 : 1]; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeControls();
  TextFindDialog dialog_;
  std::unique_ptr<RichTextBox> box_;
  QLineEdit* txtFind_ = nullptr;
  QLineEdit* txtReplace_ = nullptr;
  QCheckBox* chkWholeWord_ = nullptr;
  QCheckBox* chkMatchCase_ = nullptr;
  QPushButton* cmdFind_ = nullptr;
  QPushButton* cmdReplace_[2] = {nullptr, nullptr};
};

}  // namespace qx
