#pragma once
// A report's preview as the tester programmer windows show it: a fixed-pitch list in a box of
// its own, panned by a horizontal bar below the box. The bar's value (0 to 100) widens the list
// by that share of the box and moves it left as far (gfPreviewListSpan), so at 100 the right half
// of a list twice the box's width is shown; moving the bar gives the list the focus.
#include <QObject>

class QBoxLayout;
class QEvent;
class QListWidget;
class QScrollBar;
class QWidget;

namespace qx {

class PannedPreview : public QObject {
 public:
  // Adds the box ("picPreviewBox", stretching) and the bar ("HScroll1") to the layout, both
  // children of owner; the list is named listName.
  PannedPreview(QWidget* owner, QBoxLayout* layout, const char* listName);

  QWidget& Box() const { return *box_; }
  QListWidget& List() const { return *list_; }
  QScrollBar& Bar() const { return *bar_; }
  // The list's place in its box for the bar's value.
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* box_ = nullptr;
  QListWidget* list_ = nullptr;
  QScrollBar* bar_ = nullptr;
};

}  // namespace qx
