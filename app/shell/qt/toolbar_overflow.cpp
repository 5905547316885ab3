#include "app/shell/qt/toolbar_overflow.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace qx {

namespace {

// Qt's name of the extension arrow; it is checked while the overflow panel is open.
constexpr char kExtensionButton[] = "qt_toolbar_ext_button";

class OverflowCloser final : public QObject {
 public:
  explicit OverflowCloser(QWidget& window) : QObject(&window) {
    for (QToolBar* bar : window.findChildren<QToolBar*>())
      if (QToolButton* ext = bar->findChild<QToolButton*>(kExtensionButton, Qt::FindDirectChildrenOnly))
        bars_.push_back({bar, ext});
    qApp->installEventFilter(this);
  }
  ~OverflowCloser() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // A press in a menu may be a choice in a drop-down of the open panel.
    if (!target || qobject_cast<QMenu*>(target->window())) return false;
    // By the place of the press, so that the press on its way up to the parents counts once.
    const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    for (const Bar& b : bars_) {
      if (!b.bar || !b.extension || !b.extension->isChecked()) continue;
      if (QRect(b.bar->mapToGlobal(QPoint(0, 0)), b.bar->size()).contains(at)) continue;
      b.extension->click();  // unchecks the arrow, which folds the panel
    }
    return false;
  }

 private:
  struct Bar {
    QPointer<QToolBar> bar;
    QPointer<QToolButton> extension;
  };
  std::vector<Bar> bars_;
};

}  // namespace

void CloseToolbarOverflowOnOutsidePress(QWidget& window) { new OverflowCloser(window); }

}  // namespace qx
