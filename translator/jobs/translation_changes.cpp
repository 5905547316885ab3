/*
 * Writes an INI log of the engine state's change flags and a text report of one template's
 * results. The reset and the write of the log share WriteLog and differ only in whether the flags
 * count. The log's writer and its path function both take the folder from DataFolder, so they must
 * stay in step. Platform errors while writing are swallowed, and callers get no sign of them.
 */
#include "translator/jobs/translation_changes.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_folder.h"
#include "platform/ui/settings.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

constexpr const char* kLogName = "TranslationChanges";

std::string DataFolder() {
  const std::string& set = State().changeLogFolder;
  if (!set.empty()) return set;
  return platform::UserDataFolder();
}

// The eight keys in their order; `unload` takes the change flags.
void WriteLog(bool unload) {
  const std::string folder = DataFolder();
  if (folder.empty()) return;
  const VentrixState& st = State();
  // On a reset `unload` is false, so each flag gives "No" whatever its value; the flags themselves
  // are not cleared.
  auto yes = [&](bool flag) { return unload && flag ? "Yes" : "No"; };
  try {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The project's INI writer: each change rewrites the file whole through the safe writer and
    // keeps whatever else the file holds.
    platform::FileSettingsStore ini(folder);
    ini.SaveSetting(kLogName, "Files", "DBPath", "");
    ini.SaveSetting(kLogName, "Files", "New", "No");
    ini.SaveSetting(kLogName, "Changes", "Parts", yes(st.partsChanged));
    ini.SaveSetting(kLogName, "Changes", "Nets", yes(st.netsChanged));
    ini.SaveSetting(kLogName, "Changes", "TestPoints", yes(st.testPointsChanged));
    ini.SaveSetting(kLogName, "Changes", "Drill", yes(st.drillChanged));
    ini.SaveSetting(kLogName, "Changes", "Layers", yes(st.layersChanged));
    // Written last and on both calls, so after a reset it holds the time of that reset. An error
    // in an earlier save skips it.
    ini.SaveSetting(kLogName, "Times", "StopTime", gfGeneralDateText(std::time(nullptr)));
  } catch (const platform::Error&) {
    // A folder that cannot be written leaves the log as it was.
  }
}

}  // namespace

std::string gfTranslationChangesPath() {
  const std::string folder = DataFolder();
  return folder.empty() ? std::string() : folder + "/" + kLogName + ".ini";
}

void gsResetTranslationChanges() { WriteLog(false); }
void gsWriteTranslationChanges() { WriteLog(true); }

std::string gfGeneralDateText(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  // Hour 0 becomes 12 (AM), 12 stays 12 (PM) and 16 becomes 4 (PM).
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900,
                hour12, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "AM" : "PM");
  return text;
}

void gsWriteTranslationReport(const std::string& templateName, const std::string& path) {
  if (templateName.empty() || path.empty()) return;
  rowlex::Rowlex& control = State().translator;
  // Both counts take the template's name, so they can be read before the selection is touched.
  const int32_t records = control.ResultsCount(templateName);
  if (records <= 0) return;
  const int16_t fields = control.ResultsFieldsCount(templateName);
  // Result reads the selected template: the report's template is selected for the reading.
  const std::string selected = control.SelectedTemplate();
  if (!platform::EqualsNoCase(selected, templateName)) control.SetSelectedTemplate(templateName);
  std::string report =
      "\r\nTranslation Report " + templateName + ", Record Count: " + std::to_string(records) + "\r\n\r\n";
  // Records and fields count from 1, and Result takes the field first. The first field is read
  // apart so that ", " stands only between fields; a template with no fields gives one empty line
  // per record.
  for (int32_t r = 1; r <= records; ++r) {
    std::string line = fields >= 1 ? control.Result(1, r) : std::string();
    for (int16_t c = 2; c <= fields; ++c) line += ", " + control.Result(c, r);
    report += line + "\r\n";
  }
  // If nothing was selected before, there is nothing to go back to and the report's template stays
  // selected.
  if (!platform::EqualsNoCase(selected, templateName) && !selected.empty())
    control.SetSelectedTemplate(selected);
  try {
    // The old text is read inside the try: if reading fails, the write is skipped and the file is
    // not replaced by the new report alone.
    std::string text = platform::FileExists(path) ? platform::ReadWholeFile(path) : std::string();
    platform::WriteWholeFile(path, text + report);
  } catch (const platform::Error&) {
  }
}

}  // namespace ventrix
