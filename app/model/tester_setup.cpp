#include "app/model/tester_setup.h"

#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"

namespace qx {

void gsUpdateProjectCompletion() {}

void gsColorTreesByCompletion() {}

std::string gfGetDefaultKitFile() {
  const std::string path = GetTarnwickSetting("DefaultFixtureFile", "");
  if (!path.empty() && gfFileExistsNotEmpty(path)) return path;
  return {};
}

void gsSetDefaultFamilies() {}

void gfLoadGridViewFromProduct(qsb::Quorvex* /*view*/, qsb::Product* /*product*/) {}

}  // namespace qx
