#include "platform/qt/qt_event_pump.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

bool AllowedDuringRun(QObject* receiver) {
  for (QObject* o = receiver; o; o = o->parent())
    if (o->property(kAllowDuringRun).toBool()) return true;
  // A question the run asks (a modal box or a pop-up) takes its answer.
  if (auto* w = qobject_cast<QWidget*>(receiver)) {
    QWidget* top = w->window();
    if (top && (top == QApplication::activeModalWidget() || top == QApplication::activePopupWidget())) return true;
  }
  return false;
}

// Holds the user's input back for as long as it is installed on the application.
class RunInputFilter final : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override { return HeldBackDuringRun(receiver, event); }
};

}  // namespace

bool HeldBackDuringRun(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      // Esc is how a run is stopped; it goes on to the window's key handling.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return false;
      return !AllowedDuringRun(receiver);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
      return !AllowedDuringRun(receiver);
    default:
      return false;
  }
}

QtEventPump::QtEventPump(int intervalMs) : intervalMs_(intervalMs) {}

void QtEventPump::DoEvents() {
  if (pumping_ || !QCoreApplication::instance()) return;  // a handler that pumps again waits
  if (sinceLast_.isValid() && sinceLast_.elapsed() < intervalMs_) return;
  pumping_ = true;
  RunInputFilter filter;
  heldBack_ = &filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::instance()->removeEventFilter(&filter);
  heldBack_ = nullptr;
  pumping_ = false;
  sinceLast_.restart();
}

void QtEventPump::WaitForUser() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Asked inside DoEvents, the user's input is let through for this wait all the same.
  QObject* held = heldBack_;
  if (held) app->removeEventFilter(held);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  if (held) app->installEventFilter(held);
  sinceLast_.restart();
}

}  // namespace platform
