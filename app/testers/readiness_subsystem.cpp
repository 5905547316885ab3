#include "app/testers/readiness_subsystem.h"

#include "app/shell/install_folder.h"

namespace qx {

void ReadinessSubsystem::Closing() {
  if (projectTracking_.changed)
    WriteSavedFile(projectTracking_, gfGetInstallFolder() + "/Settings/ProjectTrack.pts");
}

}  // namespace qx
