// The desktop program.
#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include "app/base/command_line.h"
#include "app/base/program_state.h"
#include "app/shell/qt/main_window.h"
#include "app/base/qt/qt_messages.h"
#include "app/shell/qt/startup.h"
#include "app/views/qt/about_dialog.h"
#include "app/views/qt/quorvex_widget.h"
#include "cadreader/gencad/gencad_view_import.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qx::InstallDesktopServices();
  qdr::RegisterGenCADViewImport();
  qx::InstallAboutBoxPresenter();
  qx::Main(qx::JoinCommandLine(argc, argv));
  // QUORVEX_SCREENSHOT=<file.png>: saves a picture of the main window once it has been shown
  // and quits (for machines without a display).
  if (const char* shot = std::getenv("QUORVEX_SCREENSHOT"); shot && *shot) {
    const std::string path = shot;
    QTimer::singleShot(1500, [path] {
      qx::MainWindow& main = qx::frmMain();
      if (qx::SplashWindow()) qx::SplashWindow()->TimerTick();
      main.grab().save(QString::fromStdString(path));
      main.hide();
      QApplication::quit();
    });
  }
  const int rc = app.exec();
  qx::UnloadForms();
  // The session and the subsystems go while the board library they use is still there.
  qx::ResetProgramState();
  return rc;
}
