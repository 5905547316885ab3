#include "app/shell/help_tips.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/base/install_folder.h"
#include "app/shell/main_layout.h"
#include "app/base/program_state.h"
#include "app/shell/update_check.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace fs = std::filesystem;

std::string gfHelpContentsPath() {
  const fs::path path = fs::path(gfGetInstallFolder()) / kHelpContents;
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? path.string() : std::string();
}

bool gfOpenHelpContents() {
  std::string error;
  return gfOpenHelpContents(error);
}

bool gfOpenHelpContents(std::string& error) {
  error.clear();
  const std::string path = gfHelpContentsPath();
  if (path.empty()) return false;
  const std::string full = fs::absolute(path).string();
  const auto& open = Program().window.openLocalFile;
  if (open && open(full)) return true;
  error = "The help contents " + full + " could not be opened: the desktop has no viewer for them.";
  return false;
}

bool gsShowHelpContents(const std::string& title) {
  if (gfOpenHelpContents()) return true;
  platform::MsgBox("Unable to display Help Contents. There is no Help associated with this project.",
                   platform::MsgBoxStyle::Information, title.empty() ? std::string(kProgramTitle) : title);
  return false;
}

namespace {

// The value stored under the earlier name goes to the program's name (unless it holds one) and
// leaves the earlier name, so it is read once. The store takes a name in any letter case for the
// file of the other spelling: only a file of each spelling keeps two values.
void AdoptEarlierTipsSetting() {
  auto* store = dynamic_cast<platform::FileSettingsStore*>(platform::Services().settings.get());
  const std::string& app = Program().settingsApp;
  if (!store || store->ApplicationFile(kEarlierTipsApp) == store->ApplicationFile(app)) return;
  const std::string earlier = store->GetSetting(kEarlierTipsApp, kTipsSection, kTipsKey, "");
  if (earlier.empty()) return;
  if (store->GetSetting(app, kTipsSection, kTipsKey, "").empty())
    store->SaveSetting(app, kTipsSection, kTipsKey, earlier);
  store->DeleteSetting(kEarlierTipsApp, kTipsSection, kTipsKey);
}

}  // namespace

void TipWindow::Form_Load(const std::string& folder) {
  try {
    AdoptEarlierTipsSetting();
  } catch (const std::exception&) {
    // The earlier value stays where it is; the window opens all the same.
  }
  showAtStartup_ = true;
  const std::string dir = folder.empty() ? gfGetInstallFolder() : folder;
  if (!LoadTips((fs::path(dir) / kTipsFileName).string())) {
    tipText_ = std::string("That the ") + kTipsFileName +
               " file was not found? \r\n\r\nCreate a text file named " + kTipsFileName +
               " using NotePad with 1 tip per line. " +
               "Then place it in the same directory as the application. ";
  }
}

bool TipWindow::LoadTips(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxTipsFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> tips;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    tips.push_back(line);
  }
  if (in.bad()) return false;
  tips_ = std::move(tips);
  ShowRandomTip();
  return true;
}

void TipWindow::ShowRandomTip() {
  double r = 0;
  if (random) {
    r = random();
  } else {
    static std::mt19937 engine(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    r = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
  }
  if (!(r >= 0.0 && r < 1.0)) r = 0.0;
  const auto count = static_cast<int32_t>(tips_.size());
  current_ = count > 0 ? std::min(count, static_cast<int32_t>(r * count) + 1) : 0;
  DisplayCurrentTip();
}

void TipWindow::DisplayCurrentTip() {
  if (current_ >= 1 && current_ <= static_cast<int32_t>(tips_.size()))
    tipText_ = tips_[static_cast<size_t>(current_ - 1)];
}

void TipWindow::chkLoadTipsAtStartup_Click(bool checked) {
  showAtStartup_ = checked;
  if (const auto& store = platform::Services().settings)
    store->SaveSetting(Program().settingsApp, kTipsSection, kTipsKey, checked ? "1" : "0");
}

void mnuHelp_Click(HelpMenuTargets& targets, int index, const std::string& caption) {
  switch (index) {
    case 0: gsShowHelpContents(caption); break;
    case 1: targets.ShowTipWindow(); break;
    case 3: targets.ShowAboutWindow(); break;
    case 6: {
      MainLayout& layout = MainFormLayout();
      Program().window.gbDownloadTimedOut = false;
      layout.tmrGeneralPurpose0.SetEnabled(false);
      layout.tmrGeneralPurpose0.SetInterval(10000);
      layout.tmrGeneralPurpose0.SetEnabled(true);
      std::string version;
      if (gfCheckForUpdate(version) &&
          platform::MsgBox("A new version " + version + " is available! Download now?",
                           platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes)
        gsOpenInstallationFile();
      break;
    }
    case 7: gsOpenInstallationFile(); break;
    default: break;
  }
}

void SetHelpMenus(HelpMenuTargets& targets) {
  if (gfIsUpdateCheckConfigured()) return;
  for (const char* entry : {"UpdateSeparator", "CheckForUpdate", "DownloadInstallation"})
    targets.SetHelpEntryVisible(entry, false);
}

}  // namespace qx
