#include "app/probes/probe_library_subsystem.h"

#include "app/probes/probe_library_state.h"
#include "app/probes/probes_file_load.h"
#include "app/shell/command_line.h"
#include "app/shell/install_folder.h"

namespace qx {

ProbeLibrarySubsystem::ProbeLibrarySubsystem() = default;

void ProbeLibrarySubsystem::LoadSettings() {
  ProbeLib();
  gsLoadDefaultProbesFile();
}

bool ProbeLibrarySubsystem::QueryClose() { return gfPromptSaveProbes(dialog_) != kAnswerCancel; }

void ProbeLibrarySubsystem::Closing() {
  if (!tipAssignments_.changed) return;
  std::string path = tipAssignments_.path;
  if (!gfFileExistsNotEmpty(path)) path = gfGetInstallFolder() + "/Probes/DefaultTipAssignments.dta";
  WriteSavedFile(tipAssignments_, path);
}

}  // namespace qx
