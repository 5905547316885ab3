#pragma once
// The program's start: the decimal separator, the settings name, the command line, and either
// the main window with the file named on the command line or the splash first.
#include <memory>
#include <string_view>

#include <QDialog>
#include <QTimer>

namespace qx {

class MainWindow;

// The about window; its first display after the start is the splash, which shows the main
// window when its timer ends it.
class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* owner);
  // The splash timer's tick: the splash unloads and shows the main window.
  void TimerTick();
  QTimer& SplashTimer() { return timer_; }
  static constexpr int kSplashMs = 5000;

 private:
  QTimer timer_;
};

void DetectDecimalSeparator();

// The start procedure; the program then runs the event loop until the main window closes.
void Main(std::string_view commandLine);

// The program's windows: the main window is made (and loaded) on first use.
class MainWindow& frmMain();  // "class": the main window services' MainWindow() is a function
bool MainWindowLoaded();
AboutWindow* SplashWindow();
// Unloads the windows (tests start afresh).
void UnloadForms();

}  // namespace qx
