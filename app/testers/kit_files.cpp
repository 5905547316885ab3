#include "app/testers/kit_files.h"

#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"

namespace qx {

std::string gfSelectFixtureKitFile(CommonDialog& dialog, bool save) {
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Select Fixture Kit", "thk", title, "", dialog.initialDir, save, false);
  if (!path.empty()) SaveTarnwickSetting("DefaultFixtureFile", path);
  return path;
}

void gsClearDefaultFixtureKit() { SaveTarnwickSetting("DefaultFixtureFile", ""); }

}  // namespace qx
