#include "app/base/file_prompts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "boardlib/fileformat/file_options.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

// Where the folders of CAD input files are remembered, per CAD type.
constexpr char kCadFolderApp[] = "Quorvex";

// The dialog's start folder: a prompt sets it only when it has one, so a dialog used before keeps
// the start folder it was last given.
std::string StartIn(CommonDialog& dialog, const std::string& folder) {
  if (!folder.empty()) dialog.initialDir = folder;
  return dialog.initialDir;
}

platform::FileAnswer Show(bool open, const platform::FilePrompt& prompt) {
  return open ? platform::Messages().OpenFile(prompt) : platform::Messages().SaveFile(prompt);
}

}  // namespace

const std::vector<FilePromptKind>& FilePromptKinds() {
  static const std::vector<FilePromptKind> kinds = {
      {"CircuitBoard", "Select the Norvel Project", "obd", "", "DefaultCBDir", "Circuit Boards",
       "DefaultCBDir"},
      {"Template", "Select the Quorvex Ruvavudez Probes Macro", "twt", "", "DefaultPlaceProbesDir",
       "Templates", "DefaultPlaceProbesDir"},
      {"BeadAnalysis", "Select the Pellanor Analysis Macro", "twt", "", "DefaultPlaceProbesDir", "Templates",
       "DefaultPlaceProbesDir"},
      {"DFTAnalysis", "Select the DFT Analysis Macro", "twt", "", "DefaultPlaceProbesDir", "Templates",
       "DefaultPlaceProbesDir"},
      {"PlaceProbesGroup", "Select the Quorvex Ruvavudez Place Probes Group", "ppg", "",
       "DefaultPlaceProbesDir", "Templates/Groups", "DefaultPlaceProbesDir"},
      {"WiringGroup", "Select the Quorvex Ruvavudez Wiring Group", "wrg", "", "DefaultPlaceProbesDir",
       "Templates", "DefaultPlaceProbesDir"},
      {"Fixture", "Select the Quorvex Project", "qxp", "", "DefaultFixtureDir", "Fixtures",
       "DefaultFixtureDir"},
      {"TestHeadKit", "Select the Test Head Kit", "thk", "", "DefaultTestHeadKitDir", "TestHeadKits",
       "DefaultTestHeadKitDir"},
      {"Settings", "Select the Settings File", "tws", "", "DefaultSettingsDir", "Settings",
       "DefaultSettingsDir"},
      {"Probes", "Select the Probes File", "twp", "", "DefaultProbesDir", "Probes", "DefaultProbesDir"},
      {"GenCAM", "Select the GenCAM File to Import", "gcm", "", "DefaultGenCAMDir", "Circuit Boards",
       "DefaultGenCAMDir"},
      {"XML", "Select the Quorvex XML File", "xml", "qxp", "DefaultXMLDir", "Circuit Boards",
       "DefaultXMLDir"},
      {"BOMParser", "Select the BOM Parser File", "bpf", "", "DefaultBOMParserDir", "Parsers",
       "DefaultBOMParserDir"},
      {"DefaultTipAssignment", "Select the Default Tip Assignment File", "dta", "", "DefaultProbesDir",
       "Probes", "DefaultProbesDir"},
      {"Devices", "Select the Devices File", "xml", "", "DefaultDevicesDir", "Devices", "DefaultDevicesDir"},
      {"PDL", "Select the PDL File", "", "", "DefaultPDLDir", "Devices", "DefaultPDLDir"},
      {"Device", "Select the Quorvex Device File", "qxd", "", "DefaultDeviceDir", "Devices",
       "DefaultDevicesDir"},
      {"CSWireRun", "Select the CheckSum Wire Run Report", "rpt", "", "DefaultCSWireRun", "",
       "DefaultCSWireRun"},
      {"Cutout", "Select the Cutout File", "qxu", "", "DefaultCutoutsDir", "Cutouts", "DefaultCutoutsDir"},
      {"BOMReport", "Select the BOM Report Format File", "brf", "", "DefaultSettingsDir", "Settings",
       "DefaultSettingsDir"},
      {"ProbePictures", "Select the Probe Fixture File", "jpg", "", "DefaultProbesPicturesDir",
       "Probes/Pictures", "DefaultProbesPicturesDir"},
  };
  return kinds;
}

const FilePromptKind* FindFilePromptKind(std::string_view kind) {
  const auto& kinds = FilePromptKinds();
  const auto it =
      std::find_if(kinds.begin(), kinds.end(), [&](const FilePromptKind& k) { return kind == k.kind; });
  return it == kinds.end() ? nullptr : &*it;
}

std::string gfBuildFileFilter(std::string_view extension1, std::string_view extension2, bool all) {
  if (extension1.empty()) return {};
  std::string filter;
  filter.append("(*.").append(extension1).append(")|*.").append(extension1);
  if (!extension2.empty()) filter.append("|(*.").append(extension2).append(")|*.").append(extension2);
  if (all) filter += "|All (*.*)|*.*||";
  return filter;
}

std::string gfFileKindName(qsb::qviFileFormat format) {
  using qsb::qviFileFormat;
  switch (format) {
    case qviFileFormat::qvFFQuorvexXML: return "Quorvex XML";
    case qviFileFormat::qvFFQuorvexXMLProduct: return "Quorvex Product";
    case qviFileFormat::qvFFQuorvexXMLCircuitBoard: return "Quorvex Circuit Board";
    case qviFileFormat::qvFFQuorvexXMLDevice: return "Quorvex Device";
    case qviFileFormat::qvFFQuorvexXMLCutout: return "Quorvex Cutout";
    case qviFileFormat::qvFFQuorvexXMLPackage: return "Quorvex Package";
    default: return {};
  }
}

std::string gfGetFileNameByKind(CommonDialog& dialog, std::string_view kind, bool bOpen,
                                std::string_view initialName, qsb::FileOptions* options,
                                qsb::qviFileFormat expected) {
  const FilePromptKind* entry = FindFilePromptKind(kind);
  if (!entry) return {};
  try {
    const std::string defaultFolder =
        *entry->subFolder ? gfGetInstallFolder() + "/" + entry->subFolder : gfGetInstallFolder();
    std::string startFolder = GetTarnwickSetting(entry->folderKey, defaultFolder);
    if (!gfDirExists(startFolder)) startFolder.clear();

    platform::FilePrompt prompt;
    prompt.title = entry->title;
    prompt.filter = gfBuildFileFilter(entry->extension1, entry->extension2, true);
    prompt.fileName = std::string(initialName);
    prompt.initialDir = StartIn(dialog, startFolder);
    prompt.defaultExt = entry->extension1;
    prompt.askBeforeReplacing = false;  // the dialog never asks: the program does, below
    const platform::FileAnswer answer = Show(bOpen, prompt);
    if (answer.cancelled || answer.fileName.empty()) return {};
    const std::string& path = answer.fileName;
    // An existing file is replaced only after the program's question; No is a cancel.
    if (!bOpen && !gfConfirmOverwrite(path)) return {};

    if (bOpen && options && gfFileExistsNotEmpty(path)) {
      options->SetFormat(expected);
      if (options->FileFormat(path) != expected) {
        platform::MsgBox(path + " is not a valid " + gfFileKindName(expected) + " file!",
                         platform::MsgBoxStyle::OK);
        return {};
      }
    }
    gsSaveFolderSetting(path, entry->storedUnder);
    return path;
  } catch (const std::exception&) {
    return {};
  }
}

std::string gfPromptForCADFile(CommonDialog& dialog, std::string_view title, std::string_view cadType,
                               std::string_view extension1, bool bOpen, std::string& initialName,
                               std::string_view extension2, std::string_view filter) {
  try {
    const std::string key = "CBDir:" + std::string(cadType);
    std::string startFolder = Program().lastUsedFolder;
    if (startFolder.empty())
      startFolder = platform::Services().settings->GetSetting(kCadFolderApp, "Settings", key, "");

    platform::FilePrompt prompt;
    prompt.title = std::string(title);
    prompt.filter = filter.empty() ? gfBuildFileFilter(extension1, extension2, true) : std::string(filter);
    prompt.fileName = initialName;
    prompt.initialDir = StartIn(dialog, startFolder);
    const platform::FileAnswer answer = Show(bOpen, prompt);
    const std::string path = answer.cancelled ? initialName : answer.fileName;

    if (bOpen && gfFileExistsNotEmpty(path)) {
      const std::string folder = gfGetDirNoBackslash(path);
      Program().lastUsedFolder = folder;
      if (gfDirExists(folder)) platform::Services().settings->SaveSetting(kCadFolderApp, "Settings", key, folder);
    }
    return path;
  } catch (const std::exception&) {
    return {};
  }
}

std::string gfPromptSaveFileName(CommonDialog& dialog, std::string_view title, std::string_view extension,
                                 const std::string& startFolder, std::string_view defaultName,
                                 bool askBeforeReplacing) {
  std::string name(defaultName);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');

  platform::FilePrompt prompt;
  prompt.title = std::string(title);
  prompt.filter = gfBuildFileFilter(extension, "", true);
  prompt.fileName = name;
  prompt.initialDir = StartIn(dialog, startFolder);
  prompt.askBeforeReplacing = false;  // the dialog never asks: the program does, below
  // A failure of the dialog shows its text; an invalid name (error 20477 of the first dialog)
  // asks once more with no name.
  auto ask = [&](bool retryInvalidName, bool& retry) -> std::string {
    try {
      const platform::FileAnswer answer = platform::Messages().SaveFile(prompt);
      return answer.cancelled ? std::string() : answer.fileName;
    } catch (const platform::Error& e) {
      if (retryInvalidName && e.Number() == kInvalidFileNameError) {
        retry = true;
        return {};
      }
      platform::MsgBox(e.Description(), platform::MsgBoxStyle::OK);
    } catch (const std::exception& e) {
      platform::MsgBox(e.what(), platform::MsgBoxStyle::OK);
    }
    return {};
  };
  bool retry = false;
  std::string path = ask(true, retry);
  if (retry) {
    prompt.fileName.clear();
    path = ask(false, retry);
  }
  // An existing file is replaced only after the program's question; No is a cancel.
  if (!path.empty() && askBeforeReplacing && !gfConfirmOverwrite(path)) return {};
  return path;
}

}  // namespace qx
