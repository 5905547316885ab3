#include "app/testers/readiness_subsystem.h"

#include "app/base/install_folder.h"

namespace qx {

void ReadinessSubsystem::Closing() {
  if (projectTracking_.changed)
    WriteSavedFile(projectTracking_, gfGetInstallFolder() + "/Settings/ProjectTrack.pts");
}

}  // namespace qx
