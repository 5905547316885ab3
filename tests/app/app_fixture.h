#pragma once
// The one QApplication of the app tests (Qt allows one per process).
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/trapping_application.h"

namespace qx::test {

// Made once and never destroyed: a QApplication destroyed among the other statics at exit runs
// after Qt's own input-device registry is gone, and a test that sent a key event (which makes the
// primary keyboard device) would then crash the process after all tests passed.
// It is the program's own application class, so an error that leaves an event handler is told
// as in the program.
inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new platform::TrappingApplication(argc, argv);
  return *app;
}

// Qt takes the modifiers of the last key press a widget was sent as the keyboard's state
// (QGuiApplication::keyboardModifiers) until the next press, and no release clears them. A test
// that sent Ctrl or Shift would leave them held for every later test of the process: a row then
// selected by code extends or toggles the selection instead. A press of no key without modifiers
// lets them go.
inline void ReleaseKeyboardModifiers() {
  if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) return;
  QWidget idle;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
  QCoreApplication::sendEvent(&idle, &press);
}

}  // namespace qx::test
