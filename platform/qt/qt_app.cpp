#include "platform/qt/qt_app.h"

#include <QApplication>

namespace platform {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quorvex";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the process; widgets need a QApplication
}

}  // namespace platform
