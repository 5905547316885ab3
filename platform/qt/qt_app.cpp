#include "platform/qt/qt_app.h"

#include "platform/qt/trapping_application.h"

namespace platform {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quorvex";
  static char* argv[] = {name, nullptr};
  new TrappingApplication(argc, argv);  // lives as long as the process; widgets need a QApplication
}

}  // namespace platform
