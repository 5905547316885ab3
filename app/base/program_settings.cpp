/*
 * Reads and writes the program's settings as text under the application name held in the program
 * state, so that name has to be set before the first access.
 */
#include "app/base/program_settings.h"

#include <cstdlib>
#include <exception>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

std::string GetTarnwickSetting(std::string_view key, std::string_view defaultValue) {
  return platform::Services().settings->GetSetting(Program().settingsApp, "Settings", key, defaultValue);
}

void SaveTarnwickSetting(std::string_view key, std::string_view value) {
  platform::Services().settings->SaveSetting(Program().settingsApp, "Settings", key, value);
}

int GetIntSetting(std::string_view key, int defaultValue) {
  // The default travels as text too, so a missing setting parses back to it.
  const std::string text = GetTarnwickSetting(key, std::to_string(defaultValue));
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // "12 mm" gives 12, "abc" the default. strtol stops at the limits of long on overflow, so a
  // number too long for it fails the range test as well.
  if (end == text.c_str() || v < -1000000 || v > 1000000) return defaultValue;
  return static_cast<int>(v);
}

void gsAdoptEarlierSettings() {
  // The cast gives null for another kind of store and for no store at all; both leave nothing to
  // adopt.
  auto* files = dynamic_cast<platform::FileSettingsStore*>(platform::Services().settings.get());
  if (!files) return;
  try {
    files->AdoptApplication(kEarlierSettingsApp, Program().settingsApp);
  } catch (const std::exception&) {
    // The earlier file stays where it was; the program starts with the settings it has.
  }
}

void gsSaveFolderSetting(const std::string& path, std::string_view key) {
  if (path.empty()) return;
  const std::string folder = gfGetDirNoBackslash(path);
  // A folder that does not exist leaves the setting saved earlier in place.
  if (!gfDirExists(folder)) return;
  SaveTarnwickSetting(key, folder);
}

}  // namespace qx
