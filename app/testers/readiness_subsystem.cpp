#include "app/testers/readiness_subsystem.h"

#include "app/base/program_settings.h"
#include "app/testers/project_track_file.h"
#include "app/testers/tester_list.h"
#include "app/model/tester_options.h"
#include "app/testers/tester_selection.h"

namespace qx {

// The project track file and the tester's plot settings are loaded later in the main window's
// load, in their own steps (gsLoadProjectTrack, gsInitTesterPlotDefaults).
void ReadinessSubsystem::LoadSettings() {
  gsLoadCompletionColors();
  gsSetDefaultTesterOptions();
}

void ReadinessSubsystem::Closing() {
  TesterTrackState& s = TesterTrack();
  if (s.gProjectTrackChanged) gsWriteProjectTrackFile(s.gTesters, GetTarnwickSetting("ProgressTrack", ""));
}

}  // namespace qx
