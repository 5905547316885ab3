#pragma once
// The one QApplication of the app tests (Qt allows one per process).
#include <QApplication>

namespace qx::test {

// Made once and never destroyed: a QApplication destroyed among the other statics at exit runs
// after Qt's own input-device registry is gone, and a test that sent a key event (which makes the
// primary keyboard device) would then crash the process after all tests passed.
inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace qx::test
