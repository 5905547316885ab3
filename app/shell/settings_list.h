#pragma once
// The current-settings list: one row per kind of file or choice in force (project, tester, test
// plan, fixture kit and size, settings, DFT settings, tip assignments, probe definitions,
// placement template, drill definitions), red while it has unsaved changes, else blue.
#include <string>

namespace platform {
class ListView;
}

namespace qx {

inline constexpr int32_t kSettingsListBlue = 0xFF0000;  // 0x00BBGGRR
inline constexpr int32_t kSettingsListRed = 0x0000FF;

// A file in force: its path and whether it has unsaved changes.
struct FileInForce {
  std::string path;
  bool changed = false;
};

// What the list shows, gathered from the program's state (CurrentSettingsInForce) or set by a
// test.
struct SettingsInForce {
  FileInForce project;
  std::string testerName;
  FileInForce projectTrack;
  std::string testPlanName;
  FileInForce settings;
  FileInForce tipAssignments;
  FileInForce drillDefinitions;
  FileInForce probeDefinitions;
  FileInForce placementTemplate;
  FileInForce dftSettings;
  std::string fixtureKit;
  std::string fixtureSize;
};

// Columns "Type", "Settings", "Path" and the eleven rows, all blue.
void gsInitSettingsList(platform::ListView& list);
// Fills the rows (a missing row is passed over).
void gsShowCurrentSettings(platform::ListView& list, const SettingsInForce& state);
// The same from the program's state.
void gsShowCurrentSettings(platform::ListView& list);
SettingsInForce CurrentSettingsInForce();

}  // namespace qx
