/*
 * Sets the wording of the settings file's save question and the rule that redirects its target
 * path.
 */
#include "app/shell/settings_subsystem.h"

#include <algorithm>
#include <cctype>

namespace qx {

std::string AvoidStandardSettings(std::string path) {
  static const std::string kStandard = "standardsettings.tws";
  std::string lower(path);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Lowering keeps the length, so the position found also fits the original path:
  // "Data/STANDARDSETTINGS.tws" becomes "Data/MySettings.tws", its folder's case kept.
  const size_t at = lower.rfind(kStandard);
  if (at != std::string::npos) path.replace(at, kStandard.size(), "MySettings.tws");
  return path;
}

SettingsSubsystem::SettingsSubsystem() {
  settingsFile_.question = "Save changes to the current Settings file?";
  settingsFile_.title = "Load Settings";
  settingsFile_.kind = "Settings";
  settingsFile_.targetPath = AvoidStandardSettings;
}

}  // namespace qx
