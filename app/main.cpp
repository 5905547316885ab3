// The desktop program.
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "app/base/command_line.h"
#include "app/base/program_state.h"
#include "app/shell/board_library_hooks.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/base/qt/qt_messages.h"
#include "app/shell/qt/startup.h"
#include "app/views/qt/about_dialog.h"
#include "app/views/qt/quorvex_widget.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/trapping_application.h"

int main(int argc, char** argv) {
  // An error that leaves an event handler is told and the program goes on.
  platform::TrappingApplication app(argc, argv);
  // A window without a title of its own shows this name, not the executable's.
  QApplication::setApplicationName(QStringLiteral("Quorvex"));
  qx::InstallDesktopServices();
  // Long runs let the window repaint and take Esc between their items.
  platform::SetEventPump(std::make_shared<platform::QtEventPump>());
  qx::InstallBoardLibraryHooks();
  qx::InstallAboutBoxPresenter();
  qx::Main(qx::JoinCommandLine(argc, argv));
  // QUORVEX_SCREENSHOT=<file.png>: saves a picture of the main window once it has been shown
  // and quits (for machines without a display).
  // QUORVEX_SCREENSHOT_FORM=<form name> (e.g. frmProbeSpacing) opens that window first; the
  // picture is then of the whole screen, the window over the main window.
  if (const char* shot = std::getenv("QUORVEX_SCREENSHOT"); shot && *shot) {
    const std::string path = shot;
    const char* formName = std::getenv("QUORVEX_SCREENSHOT_FORM");
    const std::string form = formName ? formName : "";
    if (!form.empty())
      QTimer::singleShot(1000, [form] {
        if (qx::SplashWindow()) qx::SplashWindow()->TimerTick();
        qx::FormRequest request;
        request.form = form;
        qx::frmMain().CommandHost().OpenForm(request);
      });
    QTimer::singleShot(1500, [path, form] {
      qx::MainWindow& main = qx::frmMain();
      if (qx::SplashWindow()) qx::SplashWindow()->TimerTick();
      QScreen* screen = QGuiApplication::primaryScreen();
      const QPixmap picture = form.empty() || !screen ? main.grab() : screen->grabWindow(0);
      picture.save(QString::fromStdString(path));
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
