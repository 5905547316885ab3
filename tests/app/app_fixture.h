#pragma once
// The one QApplication of the app tests (Qt allows one per process).
#include <QApplication>

namespace qx::test {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "app_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace qx::test
