/*
 * Walks the changed files of the shared desktop state when the program closes and saves those the
 * user wants kept. A cancelled path dialog and a failed save both come back as Cancel, so
 * RunCloseChain has one value to test for stopping. Paths and changed flags are updated only after
 * a successful write, so a later close asks again about whatever is still unsaved. Files already
 * saved when the chain stops stay saved.
 */
#include "app/desktop/close_chain.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/desktop/command_line.h"
#include "app/desktop/install_folder.h"
#include "boardlib/model/system.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

// The public prompts return these as plain numbers. None of them is zero, so a result must be
// compared with a code and not used as true or false.
constexpr int kYes = 6, kNo = 7, kCancel = 2;

// Asks for a path to save to; empty when the user cancels.
std::string AskSavePath(const std::string& kind, const std::string& proposed) {
  platform::FilePrompt prompt;
  prompt.title = kind;
  prompt.fileName = proposed;
  prompt.filter = kind + " files (*.*)|*.*";
  const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
  return answer.cancelled ? std::string() : answer.fileName;
}

void ReportSaveFailure(const std::string& path, const std::exception& e) {
  platform::MsgBox("Could not save " + path + ": " + e.what() + ". The previous file is kept.",
                   MsgBoxStyle::Exclamation, kProgramTitle);
}

// Anything other than Yes or No counts as Cancel, the answer that discards nothing.
int Ask(const std::string& question, const std::string& title) {
  const MsgBoxResult r = platform::MsgBox(question, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question, title);
  return r == MsgBoxResult::Yes ? kYes : r == MsgBoxResult::No ? kNo : kCancel;
}

// Creates the folder of a path when missing.
void MakeFolderOf(const std::string& path) {
  // A bare file name has an empty parent path, and then there is no folder to create.
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
}

// Writes a file of the chain whole; false (after telling the user) when it fails.
bool WriteFile(SaveableFile& file, const std::string& path) {
  // The write, the failure message and the remembered path all use this target, so they agree even
  // when it differs from the path passed in.
  const std::string target = gfWritablePath(path);
  try {
    MakeFolderOf(target);
    platform::WriteWholeFile(target, file.text);
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return false;
  }
  file.path = target;
  file.changed = false;
  return true;
}

// The shipped standard settings file is never overwritten: its name becomes "MySettings.tws".
std::string AvoidStandardSettings(std::string path) {
  static const std::string kStandard = "standardsettings.tws";
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The search runs on the lowercased copy and the edit on the original; positions match because
  // the lowering goes byte by byte. "Set/StandardSettings.tws" becomes "Set/MySettings.tws". The
  // last match is taken, so a folder of the same name earlier in the path is left alone.
  const size_t at = lower.rfind(kStandard);
  if (at != std::string::npos) path.replace(at, kStandard.size(), "MySettings.tws");
  return path;
}

}  // namespace

int gfPromptSaveFixture(qsb::System& system) {
  DesktopState& d = Desktop();
  if (!d.projectChanged) return kNo;
  const int answer = Ask("Save changes to the current fixture file?", "New File");
  if (answer != kYes) return answer;
  // The path is also empty after a GenCAD file was opened, so the user is asked for a name and the
  // imported file is not written over.
  std::string path = d.projectPath.empty() ? AskSavePath("Fixture", "") : d.projectPath;
  if (path.empty()) return kCancel;
  path = gfWritablePath(path);
  try {
    MakeFolderOf(path);
    // The fixture is a live model that writes itself, so it cannot go through WriteFile, which
    // writes kept text.
    system.Save(path, true);
  } catch (const std::exception& e) {
    ReportSaveFailure(path, e);
    return kCancel;
  }
  d.projectPath = path;
  d.projectChanged = false;
  return kYes;
}

int PromptSaveFile(SaveableFile& file, const std::string& question, const std::string& title, const std::string& kind) {
  if (!file.changed) return kNo;
  const int answer = Ask(question, title);
  if (answer != kYes) return answer;
  const std::string path = file.path.empty() ? AskSavePath(kind, "") : file.path;
  if (path.empty()) return kCancel;
  return WriteFile(file, path) ? kYes : kCancel;
}

// Repeats the steps of PromptSaveFile so that the path, remembered or just chosen, passes through
// AvoidStandardSettings before the write.
int gfPromptSaveSettingsFile() {
  SaveableFile& file = Desktop().settingsFile;
  if (!file.changed) return kNo;
  const int answer = Ask("Save changes to the current Settings file?", "Load Settings");
  if (answer != kYes) return answer;
  const std::string path = file.path.empty() ? AskSavePath("Settings", "") : file.path;
  if (path.empty()) return kCancel;
  return WriteFile(file, AvoidStandardSettings(path)) ? kYes : kCancel;
}

bool RunCloseChain(qsb::System& system) {
  DesktopState& d = Desktop();
  try {
    // Only Cancel ends the chain; Yes and No both move on to the next file.
    if (gfPromptSaveFixture(system) == kCancel) return true;
    if (PromptSaveFile(d.macros, "Save changes to the Quorvex Ruvavudez Macro(s)?", "Save Macro Library", "Macros") == kCancel)
      return true;
    if (gfPromptSaveSettingsFile() == kCancel) return true;
    if (PromptSaveFile(d.probesFile, "Save changes to the current probes file?", "Load Probes", "Probes") == kCancel)
      return true;
    if (PromptSaveFile(d.dftSettings, "DFT Settings have changed! Save Settings?", kProgramTitle, "DFT Settings") == kCancel)
      return true;
    if (PromptSaveFile(d.keepouts, "Package Height Keepouts have changed! Save Changes?", kProgramTitle,
                       "Save Package Height Keepouts File") == kCancel)
      return true;
    // Written without asking; a failure is reported and does not hold the close.
    if (d.tipAssignments.changed) {
      std::string path = d.tipAssignments.path;
      // The remembered path is used only if it passes this test; otherwise the default file under
      // the install folder is written.
      if (!gfFileExistsNotEmpty(path))
        path = gfGetInstallFolder() + "/Probes/DefaultTipAssignments.dta";
      WriteFile(d.tipAssignments, path);
    }
    // Unlike the tip assignments, this file ignores its remembered path and goes to the same place
    // each time.
    if (d.projectTracking.changed) WriteFile(d.projectTracking, gfGetInstallFolder() + "/Settings/ProjectTrack.pts");
  } catch (const std::exception& e) {
    // An unexpected failure keeps the program (and the unsaved work) rather than closing.
    platform::MsgBox(std::string("Closing stopped: ") + e.what(), MsgBoxStyle::Exclamation, kProgramTitle);
    return true;
  }
  return false;
}

}  // namespace qx
