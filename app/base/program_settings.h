#pragma once
// The program's per-user settings: section "Settings" under the settings application name.
#include <string>
#include <string_view>

namespace qx {

std::string GetTarnwickSetting(std::string_view key, std::string_view defaultValue);
void SaveTarnwickSetting(std::string_view key, std::string_view value);
// The leading whole number of a setting; the default when it has none.
int GetIntSetting(std::string_view key, int defaultValue);
// Saves the folder of a path (the text before its last separator) under a key when the path has
// a separator and that folder exists.
void gsSaveFolderSetting(const std::string& path, std::string_view key);

// The application name the program's settings were kept under before they moved to the
// program's own name.
inline constexpr char kEarlierSettingsApp[] = "Tarnwick";
// Takes the settings kept under the earlier name into the program's file, once (the settings
// store of files only; a failure leaves both as they were).
void gsAdoptEarlierSettings();

}  // namespace qx
