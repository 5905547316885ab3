#pragma once
// The program's start: the decimal separator, the time form, the settings name, the command line, and either
// the main window with the file named on the command line or the splash first.
#include <memory>
#include <string_view>

#include "app/shell/qt/about_window.h"

namespace qx {

class MainWindow;

// The maker's web address and the web button's caption that the start sets.
inline constexpr char kMakerWebAddress[] = "https://www.quorvex.com";
inline constexpr char kMakerWebCaption[] = "www.quorvex.com";

void DetectDecimalSeparator();
// The time-of-day form of the user's locale (its long time form without the time zone) as the
// strftime pattern the outputs write the time of day with (`platform::Services().timeFormat`).
void DetectTimeFormat();

// The translation engine makes its window through the desktop's, owned by the main window.
void RegisterEngineWindow();

// The start procedure; the program then runs the event loop until the main window closes.
void Main(std::string_view commandLine);

// The program's windows: the main window is made (and loaded) on first use.
class MainWindow& frmMain();  // "class": the main window services' MainWindow() is a function
bool MainWindowLoaded();
AboutWindow* SplashWindow();
// Unloads the windows (tests start afresh).
void UnloadForms();

}  // namespace qx
