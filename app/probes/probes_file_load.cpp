#include "app/probes/probes_file_load.h"

#include "app/probes/probes_file.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/saved_file.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using platform::ContainsNoCase;

// A probes root met by the settings file loader (a combined file, a tip assignment file): read
// into a copy that replaces the library only when the root was read whole.
const bool kRootReaderRegistered = [] {
  ProbesRootReader() = [](const std::vector<std::string>& lines, size_t& index) {
    ProbeLibraryTables copy = ProbeLib().tables;
    try {
      gsReadProbesRoot(lines, index, copy);
    } catch (const platform::Error&) {
      // The library stays as it was; the settings loader goes on after the root.
      for (; index + 1 < lines.size() && !ContainsNoCase(lines[index], "</TARNWICKPROBES>"); ++index) {
      }
      return;
    }
    ProbeLib().tables = std::move(copy);
  };
  return true;
}();

}  // namespace

std::string gfStandardProbesFile() { return gfGetInstallFolder() + "/Probes/StandardProbes.twp"; }

void gsReadProbesRoot(const std::vector<std::string>& lines, size_t& index, ProbeLibraryTables& tables) {
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (ContainsNoCase(line, "</TARNWICKPROBES>")) break;
    if (ContainsNoCase(line, "<PROBEPADASSIGNMENTS>")) {
      gsReadProbePadAssignments(lines, index, tables);
    } else if (ContainsNoCase(line, "<PROBEPOINTDEFS>")) {
      gsReadProbePointDefs(lines, index, tables);
    } else if (ContainsNoCase(line, "<SPRINGDEFS>")) {
      gsReadSpringDefs(lines, index, tables);
    } else if (ContainsNoCase(line, "<VENDORS>")) {
      gsReadVendors(lines, index, tables);
    }
  }
  if (index >= lines.size() && !lines.empty()) index = lines.size() - 1;
  gsUpdatePadAssignmentsFromTips(tables);
}

namespace {

// The one loader of a settings and probes XML file; `needsLibrary` refuses a file without a
// probes root.
bool ReadXMLFileInto(const std::string& path, bool needsLibrary, std::string& reason) {
  std::vector<std::string> lines;
  if (const int error = gfReadFileLines(path, lines); error != 0) {
    reason = "the file cannot be read (error " + std::to_string(error) + ")";
    return false;
  }
  ProbeLibraryTables copy = ProbeLib().tables;
  bool found = false;
  // The file's settings roots go to the program's settings, as the settings loader reads them;
  // its probes roots are read into the copy, which replaces the library only when all is read.
  SettingsData unused;
  SettingsData* settings = ProgramSettingsData();
  try {
    gsReadXMLSettingsLines(lines, settings ? *settings : unused,
                           [&](const std::vector<std::string>& rootLines, size_t& i) {
                             found = true;
                             gsReadProbesRoot(rootLines, i, copy);
                           });
  } catch (const platform::Error& e) {
    reason = std::string(e.what());
    if (e.LineNumber()) reason += ", Line: " + std::to_string(*e.LineNumber()) + " \"" + e.LineText() + "\"";
    return false;
  }
  if (!found) {
    if (!needsLibrary) return true;
    reason = "the file holds no probe library";
    return false;
  }
  ProbeLib().tables = std::move(copy);
  return true;
}

}  // namespace

bool gfReadProbesFileInto(const std::string& path, std::string& reason) {
  return ReadXMLFileInto(path, true, reason);
}

bool gfLoadDefaultXMLFile(const std::string& path) {
  std::string reason;
  if (ReadXMLFileInto(path, false, reason)) return true;
  platform::MsgBox("Error loading XML file " + path + "!", platform::MsgBoxStyle::OK, "Load XML");
  return false;
}

int gfPromptSaveProbes(CommonDialog& dialog) {
  ProbeLibraryState& lib = ProbeLib();
  if (!lib.ProbesChanged) return kAnswerNo;
  const int answer = AskSaveQuestion("Save changes to the current probes file?", "Load Probes");
  if (answer != kAnswerYes) return answer == kAnswerNo ? kAnswerNo : kAnswerCancel;
  std::string path = lib.ProbesFilePath;
  if (path.empty()) path = gfGetFileNameByKind(dialog, "Probes", false, "");
  if (path.empty()) return kAnswerCancel;
  return gsSaveProbesFile(path) ? kAnswerYes : kAnswerCancel;
}

bool gsLoadProbesFile(CommonDialog& dialog) {
  const int answer = gfPromptSaveProbes(dialog);
  if (answer != kAnswerYes && answer != kAnswerNo) return false;
  const std::string path = gfGetFileNameByKind(dialog, "Probes", true, "");
  if (path.empty()) return false;
  if (!gfIsTarnwickFile(path)) {
    platform::MsgBox(path + " is not a Quorvex Ruvavudez File!", platform::MsgBoxStyle::OK,
                     "Load Probes File");
    return false;
  }
  std::string reason;
  if (!gfReadProbesFileInto(path, reason)) {
    platform::MsgBox(
        "Error loading XML file " + path + "!\r\n" + reason + ". The probe library is unchanged.",
        platform::MsgBoxStyle::OK, "Load XML");
    return false;
  }
  SaveTarnwickSetting("DefaultProbesFile", path);
  ProbeLib().ProbesFilePath = path;
  return true;
}

void gsLoadDefaultProbesFile() {
  // A library saved over an installed file went to the user's copy: that copy is the one read.
  const std::string path = gfReadablePath(GetTarnwickSetting("DefaultProbesFile", gfStandardProbesFile()));
  if (gfFileExistsNotEmpty(path) && gfLoadDefaultXMLFile(path)) {
    ProbeLib().ProbesFilePath = path;
  } else {
    ProbeLib().ProbesFilePath.clear();
  }
}

void gsProbesFileMenuClick(int32_t entry, CommonDialog& dialog) {
  if (entry == 0) {
    gsLoadProbesFile(dialog);
  } else if (entry == 1) {
    const std::string path = gfGetFileNameByKind(dialog, "Probes", false, "");
    if (!path.empty() && gsSaveProbesFile(path)) SaveTarnwickSetting("DefaultProbesFile", path);
  }
}

}  // namespace qx
