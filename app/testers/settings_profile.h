#pragma once
// 3070 settings profiles: the output options in a small line-per-element text file (extension
// "csp", 49 lines), the three built-in profiles of the "Profiles" menu and the two pad access
// resets of the "Defaults" menu. The nudge step, AutoStagger, UseDefaults and the options that
// are not stored are never touched.
#include <cstdint>
#include <string>
#include <vector>

#include "app/testers/test_programmer_options.h"

namespace qx {

// The profile's 49 lines (without line ends); numbers with ".".
std::vector<std::string> gfSettingsProfileLines(const TestProgrammerOptions& options);
// Writes the profile with CR LF line ends (safely: a failed write keeps the old file). A path in
// the install folder goes to the same place under the user's data folder; the path written is
// returned in `written`. False, after "Error opening file: " and the reason, when it cannot be
// written.
bool gfSaveSettingsProfile(const std::string& path, const TestProgrammerOptions& options, std::string& written);
// Applies the lines of a profile: nothing (false) unless one of the first 100 lines holds
// "3070 Settings Profile". Elements missing or whose value does not read leave their option.
bool gfApplySettingsProfile(const std::vector<std::string>& lines, TestProgrammerOptions& options);
// Reads and applies a profile file (the user's copy of an install-folder path when there is
// one). False, with nothing changed, for a file without "3070 Settings Profile" in its first 100
// lines (no message) or one that cannot be opened ("Error opening file: " and the reason shown).
bool gfLoadSettingsProfile(const std::string& path, TestProgrammerOptions& options);

// The built-in profiles 0..2 ("Default: List Accessible TestPads & Vias In Nets Alternates", "List
// Accessible TestPads As Connectors, Vias In Nets Alternates", "List Only Preferred TestPads & Vias As
// Connectors"); another index does nothing.
void gsApplyBuiltInProfile(int32_t index, TestProgrammerOptions& options);
const std::vector<std::string>& gfBuiltInProfileNames();
// 0 "Set All No Change" (override kept), 1 "Set To Profile 1" (override 2).
void gsResetPadAccess(int32_t index, TestProgrammerOptions& options);

// The profiles' folder under the install folder, "Settings".
std::string gfSettingsProfileFolder();
// Where the Load dialog starts: the user's copy of that folder, where saves aimed at the install
// folder go, when it exists; else the install folder's.
std::string gfSettingsProfileOpenFolder();

}  // namespace qx
