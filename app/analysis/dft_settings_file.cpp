/*
 * Moves the DFT rules and pad settings between memory and a settings file chosen in a dialog.
 * Saving and opening start their dialogs from the same place, and both end by making the chosen
 * file the current one, in the data and in the program setting. Loading also recalculates the
 * spacing limits, since they depend on the rule values just read. The loader alone does not touch
 * currentPath, so a caller that loads directly has to set it.
 */
#include "app/analysis/dft_settings_file.h"

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/line_xml.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Writing and reading share this name. It also contains the text "DFTSettings" that
// gfOpenDFTSettings looks for, so a new name must keep that part.
constexpr char kRoot[] = "QuorvexDFTSettings";

// The folder of a path and its name after the last separator.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  // Both kinds of separator count: "a\b/c.dft" gives folder "a\b" and name "c.dft". A bare name
  // gives an empty folder.
  const size_t cut = path.find_last_of("/\\");
  folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
  name = cut == std::string::npos ? path : path.substr(cut + 1);
}

void DialogStart(const DftSettingsData& data, std::string& folder, std::string& name) {
  if (!data.currentPath.empty()) {
    SplitPath(data.currentPath, folder, name);
    return;
  }
  folder = gfGetInstallFolder() + "/Templates";
  name = "StandardDFTSettings.dft";
}

}  // namespace

void gsWriteDFTSettings(platform::TextWriter& file, const DftSettingsData& data) {
  psWriteValueList(file, kRoot, "", data.rules);
  data.pads.XMLSave(file, "");
}

// A result of 0 lets the caller go on and 2 tells it to stop. With ask off the file is saved even
// when nothing has changed.
int gfSaveDFTSettings(CommonDialog& dialog, bool ask, DftSettingsData& data) {
  if (ask) {
    if (!data.changed) return 0;
    const auto answer = platform::MsgBox("DFT Settings have changed! Save Settings?",
                                         platform::MsgBoxStyle::YesNoCancel, kProgramTitle);
    if (answer == platform::MsgBoxResult::Cancel) return 2;
    if (answer == platform::MsgBoxResult::No) return 0;
  }
  std::string folder, name, title;
  DialogStart(data, folder, name);
  const std::string path = gfShowFileDialog(dialog, "DFT Settings", "dft", title, name, folder, true, false);
  if (path.empty()) return 2;
  // The question is about the file written: a shipped file is written to the user's copy.
  const std::string target = gfWritablePath(path);
  if (!gfConfirmOverwrite(target)) return 2;
  try {
    // Only a redirected path may lack its folder. Creating it inside the try block reports a
    // failure here like a failed write.
    if (target != path) MakeFolderFor(target);
    platform::FileTextWriter file(target);
    gsWriteDFTSettings(file, data);
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(target, e);
    return 2;
  }
  // Reached only after the commit, so a failed save leaves the stored path, the current path and
  // the changed flag as they were.
  SaveTarnwickSetting("DFTSettings", target);
  data.currentPath = target;
  data.changed = false;
  return 0;
}

bool gfOpenDFTSettings(CommonDialog& dialog, DftSettingsData& data) {
  std::string folder, name, title;
  DialogStart(data, folder, name);
  const std::string path = gfShowFileDialog(dialog, "DFT Settings", "dft", title, name, folder, false, false);
  // The content is checked before loading, so a cancelled dialog or a file of another kind leaves
  // the data untouched.
  if (path.empty() || !gfFileContainsText(path, "DFTSettings", 0)) return false;
  gfLoadDFTSettingsFile(path, data);
  data.currentPath = path;
  return true;
}

int gfLoadDFTSettingsFile(const std::string& path, DftSettingsData& data) {
  std::vector<std::string> lines;
  // Leaves before anything is assigned, so the settings in force survive a missing or empty file.
  if (path.empty() || gfReadFileLines(path, lines) != 0 || lines.empty()) return 0;
  size_t index = 0;
  psReadValueList(lines, index, kRoot, data.rules, true);
  // The search for the pads starts again at the first line and does not depend on where the rule
  // list ended.
  for (size_t i = 0; i < lines.size(); ++i)
    if (platform::ContainsNoCase(lines[i], "<ICTAccessPads>")) data.pads.XMLLoad(lines, i, "ICTAccessPads");
  gsCalcDFTSpacingLimits(data.rules);
  SaveTarnwickSetting("DFTSettings", path);
  return 0;
}

}  // namespace qx
