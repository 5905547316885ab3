/*
 * Saves and loads the package height keepout table through file dialogs. Both commands record the
 * file they used in one setting, from which the next save takes its suggested folder and name. The
 * reading and writing of the table itself is left to ProbeKeepout.
 */
#include "app/probes/keepout_files.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/probes/probe_keepout.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr const char* kLastKeepoutFile = kPackageKeepoutsFileSetting;
constexpr char kKeepoutExtension[] = "dko";

std::string InstalledSettingsFolder() {
  const std::string install = gfGetInstallFolder();
  return install.empty() ? std::string() : install + "/Settings";
}

}  // namespace

int gfSavePackageHeightKeepouts(CommonDialog& dialog, ProbeKeepout& table, bool bAsk) {
  int answer = kAnswerYes;
  if (bAsk) {
    const auto reply = platform::MsgBox("Package Height Keepouts have changed! Save Changes?",
                                        platform::MsgBoxStyle::YesNoCancel);
    answer = static_cast<int>(reply);
  }
  // Without the question the answer is already Yes, so only a No or Cancel from the user ends
  // here, and it is returned as given.
  if (answer != kAnswerYes) return answer;

  std::string folder, name;
  const std::string last = GetTarnwickSetting(kLastKeepoutFile, "");
  if (!last.empty()) {
    const size_t slash = last.find_last_of("\\/");
    // Either kind of slash splits the path, and the slash stays with the folder:
    // "C:\Data\Board.dko" gives "C:\Data\" and "Board".
    folder = slash == std::string::npos ? std::string() : last.substr(0, slash + 1);
    name = slash == std::string::npos ? last : last.substr(slash + 1);
    // Cuts at the first dot, so "Board.v2.dko" is offered as "Board".
    name = name.substr(0, name.find('.'));
  } else if (const std::string installed = InstalledSettingsFolder(); !installed.empty()) {
    // The installed data is read-only: the first save is offered where the user's copy goes.
    folder = gfWritablePath(installed);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // so that the dialog can open there
    name = "PackageHeightKeepouts";
  }
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Save Package Height Keepouts File", kKeepoutExtension,
                                            title, name, folder, true, false);
  if (path.empty()) return kAnswerCancel;
  // The question is about the file written: a shipped file is written to the user's copy.
  const std::string target = gfWritablePath(path);
  if (!gfConfirmOverwrite(target)) return kAnswerCancel;
  // The setting is changed only after a successful save, so it does not come to name a file that
  // failed to be written.
  if (!table.SaveKeepouts(target)) return kAnswerCancel;
  SaveTarnwickSetting(kLastKeepoutFile, target);
  return answer;
}

bool gfLoadPackageHeightKeepouts(CommonDialog& dialog, ProbeKeepout& table, bool bWarn) {
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Load Package Height Keepouts File", kKeepoutExtension,
                                            title, "", InstalledSettingsFolder(), false, false);
  if (path.empty()) return false;
  // The file's content decides, not its extension; the table and the setting stay as they are when
  // the marker is not found.
  if (gfFileContainsText(path, "<Default>", 10)) {
    table.LoadKeepouts(path);
    SaveTarnwickSetting(kLastKeepoutFile, path);
    return true;
  }
  if (bWarn)
    platform::MsgBox(path + " is not a Quorvex Default Probe Keepout file!", platform::MsgBoxStyle::OK);
  return false;
}

}  // namespace qx
