#include "app/base/report_folder.h"

#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "app/base/session.h"

namespace qx {

std::string gfReportStartFolder() {
  const std::string& project = CurrentSession().ProjectPath();
  if (!project.empty()) {
    const std::string folder = gfGetDirNoBackslash(project);
    if (gfDirExists(folder)) return folder;
  }
  return gfGetUserDataFolder();
}

}  // namespace qx
