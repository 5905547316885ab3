#pragma once
// Window events sent straight to a widget, as the platform would deliver them.
#include <cstdio>
#include <initializer_list>
#include <string>

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

namespace qx::test {

// The pointer and the keyboard the sent events come from, one set per test. Without them Qt
// makes default devices as children of the application, which is destroyed at exit after Qt's
// own device list and then crashes the process.
class EventDevices {
 public:
  EventDevices() { Current() = this; }
  ~EventDevices() { Current() = nullptr; }
  EventDevices(const EventDevices&) = delete;
  EventDevices& operator=(const EventDevices&) = delete;
  static EventDevices*& Current() {
    static EventDevices* current = nullptr;
    return current;
  }
  QPointingDevice mouse{"test mouse",
                        9001,
                        QInputDevice::DeviceType::Mouse,
                        QPointingDevice::PointerType::Generic,
                        QInputDevice::Capability::Position,
                        1,
                        3};
  QInputDevice keyboard{"test keyboard", 9002, QInputDevice::DeviceType::Keyboard};
};

inline void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, buttons, modifiers,
                &EventDevices::Current()->mouse);
  QCoreApplication::sendEvent(&w, &e);
}

inline void Press(QWidget& w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
  SendMouse(w, QEvent::MouseButtonPress, at, b, b, m);
}
inline void Move(QWidget& w, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers m = Qt::NoModifier) {
  SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, held, m);
}
inline void Release(QWidget& w, QPoint at, Qt::MouseButton b, Qt::KeyboardModifiers m = Qt::NoModifier) {
  SendMouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton, m);
}
// A double click as the platform sends it: press, release, double click, release.
inline void DoubleClick(QWidget& w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
  Press(w, at, b);
  Release(w, at, b);
  SendMouse(w, QEvent::MouseButtonDblClick, at, b, b);
  Release(w, at, b);
}

// Hands a key press to the widget's event handler; true when the widget took it. (Sent through
// the application, a key press first makes a shortcut-override event on a default keyboard,
// the device that would outlive Qt's device list.)
inline bool Key(QWidget& w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, m, 0, 0, 0, QString(), false, 1, &EventDevices::Current()->keyboard);
  static_cast<QObject&>(w).event(&e);
  return e.isAccepted();
}

// "Name a b c" with the numbers as %g.
inline std::string Fmt(const char* name, std::initializer_list<double> args) {
  std::string s = name;
  char buf[32];
  for (double a : args) {
    std::snprintf(buf, sizeof buf, " %g", a);
    s += buf;
  }
  return s;
}

}  // namespace qx::test
