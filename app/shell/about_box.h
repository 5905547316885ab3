#pragma once
// The about box's behaviour (frmAbout), apart from its window. At start-up the box is the splash:
// its first load starts a 5-second timer that closes it; any close shows the main window and
// clears the project title in its caption. The window relabels itself from its tags, then
// calls Form_Load and shows the texts kept here.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/timer.h"

namespace qx {

// The program's version information as the about box shows it.
struct VersionInfo {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;
  std::string title;
  std::string description;
  std::string legalCopyright;
};
VersionInfo ProgramVersionInfo();
// "Version " and the three numbers in plain decimal digits ("Version 10.7.8").
std::string gfVersionText(const VersionInfo& version);

// The message of the system information button when the machine settings name no program.
inline constexpr char kSysInfoUnavailable[] = "System Information Is Unavailable At This Time";

class AboutBox {
 public:
  static constexpr int32_t kSplashMs = 5000;

  // What the box asks of the program's windows; an empty slot is skipped.
  struct Hooks {
    std::function<void()> loadMainWindow;     // loads the main window (hidden) and lays it out
    std::function<void()> showMainWindow;     // shows the main window
    std::function<void()> clearProjectTitle;  // the main window's ProjectTitle = ""
    std::function<void()> unload;             // closes the box's window, whose close calls Form_Unload
  };

  AboutBox();
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Steps 2 to 6 of the load (the window has relabelled itself): texts, the main window, the
  // splash timer on the program's first load only, the web button.
  void Form_Load(const VersionInfo& version);
  // Shows the main window and clears its project title, whatever closed the box (once per load).
  void Form_Unload();
  void cmdOK_Click() { Unload(); }
  void Timer1_Timer() { Unload(); }
  // Stops the splash timer, then opens the web address (https only) in the browser.
  void cmdWeb_Click();
  void cmdSysInfo_Click() { StartSysInfo(); }
  // Starts the system information program the machine settings name, else says it is unavailable.
  void StartSysInfo();

  platform::Timer& Timer1() { return timer_; }
  std::string caption;
  std::string lblTitle;
  std::string lblVersion;
  std::string lblDescription;
  std::string lblCopyright;
  std::string cmdWebCaption;
  bool cmdWebVisible = false;

 private:
  void Unload();
  Hooks hooks_;
  platform::Timer timer_{kSplashMs};
  bool unloaded_ = false;
};

}  // namespace qx
