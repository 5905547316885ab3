#pragma once
// The "Search" tool window over its logic: the text box above the list of names, the close mode
// menu, and the keys that find, move and close.
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QMenu;

namespace qx {

class frmSearch;

class SearchWindow : public QWidget {
 public:
  SearchWindow(frmSearch& form, QWidget* owner);

  // Shows the logic's list, selection, title and text.
  void ShowState();
  // Shows the window where it was when it last closed (at 0, 0 before that).
  void ShowAtRememberedPlace();
  // The control that gets the focus back when the window closes.
  void TreeViewUnloadFocus(QWidget* control) { unloadFocus_ = control; }
  QLineEdit* SearchBox() const { return text_; }
  QListWidget* List() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool HandleKey(int key, int shift);
  void FocusMainView();
  // The window's left and top when it last closed, kept while the program runs; 0, 0 before.
  static QPoint& RememberedPlace();

  frmSearch& form_;
  QLineEdit* text_ = nullptr;
  QListWidget* list_ = nullptr;
  QMenu* closeMenu_ = nullptr;
  QPointer<QWidget> unloadFocus_;
  bool filling_ = false;
};

}  // namespace qx
