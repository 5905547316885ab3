#include "app/probes/probe_library_subsystem.h"

#include "app/shell/command_line.h"
#include "app/shell/install_folder.h"

namespace qx {

ProbeLibrarySubsystem::ProbeLibrarySubsystem() {
  probesFile_.question = "Save changes to the current probes file?";
  probesFile_.title = "Load Probes";
  probesFile_.kind = "Probes";
}

void ProbeLibrarySubsystem::Closing() {
  if (!tipAssignments_.changed) return;
  std::string path = tipAssignments_.path;
  if (!gfFileExistsNotEmpty(path)) path = gfGetInstallFolder() + "/Probes/DefaultTipAssignments.dta";
  WriteSavedFile(tipAssignments_, path);
}

}  // namespace qx
