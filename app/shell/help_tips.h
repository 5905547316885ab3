#pragma once
// The Help menu and the tip-of-the-day window. Help > Contents (and F1) opens the HTML help of
// the data folder in the desktop's browser, or says there is none. The tip window shows one
// line of "TIPOFDAY.TXT" of the data folder at a time, chosen at random; its check box is stored
// under the program's application name ("Quorvex"), section "Options", key "Show Tips at
// Startup".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx {

inline constexpr char kTipsFileName[] = "TIPOFDAY.TXT";
// The application name the check box was once stored under; its value moves to the program's
// name the first time the window opens.
inline constexpr char kEarlierTipsApp[] = "quorvex";
inline constexpr char kTipsSection[] = "Options";
inline constexpr char kTipsKey[] = "Show Tips at Startup";
// The help contents under the data folder.
inline constexpr char kHelpContents[] = "help/index.html";
// Tip files larger than this are not read.
inline constexpr std::uintmax_t kMaxTipsFileBytes = 4u << 20;

// The help contents' path (empty when the data folder has none).
std::string gfHelpContentsPath();
// Opens the help contents, else shows "Unable to display Help Contents. There is no Help
// associated with this project." under the title (the program's title when empty: the main
// window passes its caption); true when opened.
bool gsShowHelpContents(const std::string& title = {});
// Opens the help contents and says nothing; true when opened.
bool gfOpenHelpContents();
// The same, and when help contents exist but do not open, `error` tells why (it stays empty
// when there are none).
bool gfOpenHelpContents(std::string& error);

class TipWindow {
 public:
  // The design text of the tip label.
  static constexpr char kDesignTip[] = "Tip";
  // Ticks the check box and loads the tips from the folder (the data folder when empty); a
  // missing file puts the instructions into the tip label. A check box value stored under the
  // earlier application name is moved to the program's own.
  void Form_Load(const std::string& folder = {});
  // False for an empty path, a missing or unreadable file; else every line is a tip.
  bool LoadTips(const std::string& path);
  void ShowRandomTip();
  void DisplayCurrentTip();
  void cmdNextTip_Click() { ShowRandomTip(); }
  void chkLoadTipsAtStartup_Click(bool checked);

  const std::vector<std::string>& Tips() const { return tips_; }
  int32_t CurrentTip() const { return current_; }
  const std::string& TipText() const { return tipText_; }
  bool ShowAtStartup() const { return showAtStartup_; }

  // A number in [0, 1); the seeded standard engine when unset.
  std::function<double()> random;

 private:
  std::vector<std::string> tips_;
  int32_t current_ = 0;
  std::string tipText_ = kDesignTip;
  bool showAtStartup_ = true;
};

// What the Help menu asks of the window.
class HelpMenuTargets {
 public:
  virtual ~HelpMenuTargets() = default;
  virtual void ShowTipWindow() {}
  virtual void ShowAboutWindow() {}
  // Shows or hides a Help menu entry by its name ("UpdateSeparator", "CheckForUpdate",
  // "DownloadInstallation").
  virtual void SetHelpEntryVisible(const std::string& /*entry*/, bool /*visible*/) {}
};

// The Help menu's entries in order: 0 contents, 1 tip, 2 separator, 3 about, 4 separator,
// 5 update separator, 6 check for update, 7 download. The caption is the main window's, the
// title of the message of a missing help file.
void mnuHelp_Click(HelpMenuTargets& targets, int index, const std::string& caption = {});
// Hides the update entries when no update check is configured.
void SetHelpMenus(HelpMenuTargets& targets);

}  // namespace qx
