/*
 * Loads the program's settings file over built-in defaults and gives other code access to the
 * resulting data. LoadSettings resets the tables, reads the file, lets the read hook see the data
 * and then makes the file current. The two hooks are empty until someone sets them, and they are
 * tested before each call. Code outside reaches the data through the subsystem registry.
 */
#include "app/base/settings_subsystem.h"
#include "app/base/rule_tables.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/base/install_folder.h"
#include "app/base/pin_map_dialog.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/subsystem_registry.h"

namespace qx {

std::string AvoidStandardSettings(std::string path) {
  static const std::string kStandard = "standardsettings.tws";
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The lower-case copy has the same length as the path, so the position found fits both. Only the
  // last occurrence is replaced, which leaves a folder of the same name alone.
  const size_t at = lower.rfind(kStandard);
  if (at != std::string::npos) path.replace(at, kStandard.size(), "MySettings.tws");
  return path;
}

namespace {

bool IsNonEmptySettingsFile(const std::string& path) {
  std::error_code ec;
  // On failure file_size returns the largest value, which would pass the size test; the final
  // check of ec rejects it.
  return !path.empty() && std::filesystem::is_regular_file(path, ec) &&
         std::filesystem::file_size(path, ec) > 0 && !ec;
}

}  // namespace

SettingsSubsystem::SettingsSubsystem() {
  gsInitDefaultPinNames(data_.pinMaps);
  gsInitMatchFilterFields(data_.matchFilters);
}

void SettingsSubsystem::LoadSettings() {
  const std::string standard = gfGetInstallFolder() + "/Settings/StandardSettings.tws";
  const std::string path = GetTarnwickSetting("DefaultSettingsFile", standard);
  // The factory tables first; the file replaces what it holds.
  gsResetPlateVariables(data_);
  gsResetProbeClearances(data_);
  if (!IsNonEmptySettingsFile(path)) {
    data_.currentPath.clear();
    return;
  }
  gsLoadXMLSettingsFile(path, data_);
  if (SettingsReadHook()) SettingsReadHook()(data_);  // the file's net-name lists are the ones in force
  // Must run before currentPath is set: an empty currentPath is what makes it store this path as
  // the default.
  InitProbeSettings(data_, path);
  data_.currentPath = path;
}

bool SettingsSubsystem::QueryClose() { return gfPromptSaveSettings(dialog_, data_) != kAnswerCancel; }

std::function<void(const SettingsData&)>& SettingsReadHook() {
  // Created on the first call, so a hook can be set even during static initialisation.
  static std::function<void(const SettingsData&)> hook;
  return hook;
}

std::function<void()>& SettingsShownHook() {
  static std::function<void()> hook;
  return hook;
}

void InitProbeSettings(SettingsData& data, const std::string& path) {
  if (data.currentPath.empty()) SaveTarnwickSetting("DefaultSettingsFile", path);
  if (SettingsShownHook()) SettingsShownHook()();
}

SettingsData* ProgramSettingsData() {
  if (!Program().subsystems) return nullptr;
  auto* settings = Program().subsystems->Find<SettingsSubsystem>();
  // The pointer leads into the subsystem and is valid only while that subsystem lives.
  return settings ? &settings->Data() : nullptr;
}

void gsMarkSettingsChanged() {
  if (SettingsData* data = ProgramSettingsData()) data->changed = true;
}

}  // namespace qx
