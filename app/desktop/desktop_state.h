#pragma once
// The program's process-wide values: the decimal separator, the settings application name, the
// command-line arguments, the ready flags of the start, the install folder cache and the files
// the close asks about. One instance per process; tests reset it.
#include <string>
#include <vector>

namespace qx {

// A file of unsaved work the close asks about. Until the subsystem that owns the file exists,
// its text is kept as read and written back whole.
struct SaveableFile {
  std::string path;
  bool changed = false;
  std::string text;
};

struct DesktopState {
  char gDecimalSeparator = '.';
  bool gPointDecimal = true;
  std::string settingsApp = "Tarnwick";
  std::vector<std::string> arguments;
  bool splashPending = false;
  bool gbMainFormReady = false;
  std::string installFolder;  // cache, never ends with a separator

  // The fixture project and the other files of the close chain.
  std::string projectPath;
  bool projectChanged = false;
  SaveableFile macros;
  SaveableFile settingsFile;
  SaveableFile probesFile;
  SaveableFile dftSettings;
  SaveableFile keepouts;
  SaveableFile tipAssignments;
  SaveableFile projectTracking;
};

DesktopState& Desktop();
void ResetDesktopState();

// The program's title, shown in captions and prompts.
inline constexpr char kProgramTitle[] = "Quorvex Ruvavudez";

}  // namespace qx
