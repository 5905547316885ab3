#include "app/views/qt/search_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/views/search_form.h"
#include "platform/qt/qt_keys.h"

namespace qx {

SearchWindow::SearchWindow(frmSearch& form, QWidget* owner) : QWidget(owner, Qt::Tool), form_(form) {
  setObjectName("frmSearch");
  setWindowTitle("Search");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  closeMenu_ = bar->addMenu("Close After Find");
  QAction* closeItem = closeMenu_->addAction("Close After Find");
  QAction* stayItem = closeMenu_->addAction("Stay Open");
  closeItem->setCheckable(true);
  stayItem->setCheckable(true);
  connect(closeItem, &QAction::triggered, this, [this] {
    form_.psSetCloseTitle(true);
    ShowState();
  });
  connect(stayItem, &QAction::triggered, this, [this] {
    form_.psSetCloseTitle(false);
    ShowState();
  });
  layout->setMenuBar(bar);
  text_ = new QLineEdit;
  list_ = new QListWidget;
  layout->addWidget(text_);
  layout->addWidget(list_);
  // A right click in the box finds (below), so the box has no context menu of its own.
  text_->setContextMenuPolicy(Qt::NoContextMenu);
  text_->installEventFilter(this);
  list_->installEventFilter(this);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (filling_) return;
    form_.ListClick(list_->row(item));
    ShowState();
    text_->setFocus();
    text_->setCursorPosition(static_cast<int>(text_->text().size()));
  });
  form_.Load();
  ShowState();
}

void SearchWindow::ShowState() {
  filling_ = true;
  setWindowTitle(QString::fromStdString(form_.title));
  closeMenu_->setTitle(QString::fromStdString(form_.closeCaption));
  const auto actions = closeMenu_->actions();
  actions[0]->setChecked(form_.CloseAfterFind());
  actions[1]->setChecked(!form_.CloseAfterFind());
  if (list_->count() != static_cast<int>(form_.items.size())) {
    list_->clear();
    for (const std::string& item : form_.items) list_->addItem(QString::fromStdString(item));
  } else {
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setText(QString::fromStdString(form_.items[i]));
  }
  list_->setCurrentRow(form_.selected);
  if (text_->text().toStdString() != form_.text) text_->setText(QString::fromStdString(form_.text));
  filling_ = false;
}

// True when the key was taken here.
bool SearchWindow::HandleKey(int key, int shift) {
  form_.text = text_->text().toStdString();
  if (form_.KeyDown(key, shift)) {
    close();
    return true;
  }
  ShowState();
  if (key == 13 || key == 27) return true;
  // Every other key leaves the focus in the box (an Up or Down from the list too, as its click
  // would), or with Ctrl alone in the main view.
  if (shift == 2) {
    FocusMainView();
  } else if (focusWidget() != text_) {
    text_->setFocus();
    text_->setCursorPosition(static_cast<int>(text_->text().size()));
  }
  // Up, Down, PageUp and PageDown were handled here; other keys reach the box as text.
  return key == 38 || key == 40 || key == 33 || key == 34;
}

// The main window's main board view, found from the window that owns this one (the main window,
// or a tool window of it).
void SearchWindow::FocusMainView() {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* view = w->findChild<QWidget*>("Quorvex1")) {
      view->setFocus();
      return;
    }
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == list_ && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
        k->key() != Qt::Key_Escape && k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) {
      text_->setFocus();
      QCoreApplication::sendEvent(text_, event);
      return true;
    }
    if (HandleKey(platform::VirtualKeyOf(k->key()), platform::ShiftBitsOf(k->modifiers()))) return true;
  } else if (event->type() == QEvent::MouseButtonRelease && watched == text_ &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    form_.text = text_->text().toStdString();
    form_.TextRightClick();
    ShowState();
    return true;
  } else if (event->type() == QEvent::KeyRelease && watched == text_) {
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = platform::VirtualKeyOf(k->key());
    form_.text = text_->text().toStdString();
    if (form_.TextKeyUp(key)) {
      close();
      return true;
    }
    ShowState();
  }
  return QWidget::eventFilter(watched, event);
}

QPoint& SearchWindow::RememberedPlace() {
  static QPoint place;
  return place;
}

void SearchWindow::ShowAtRememberedPlace() {
  // Every opening puts it at the remembered place, also when it is already shown.
  move(RememberedPlace());
  show();
}

void SearchWindow::closeEvent(QCloseEvent* event) {
  RememberedPlace() = pos();
  form_.Unload();
  if (unloadFocus_) unloadFocus_->setFocus();
  unloadFocus_ = nullptr;
  QWidget::closeEvent(event);
}

}  // namespace qx
