#include "app/base/manuals.h"

#include "app/base/file_helpers.h"
#include "app/base/help_viewer.h"
#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

HelpViewer& frmHelp() {
  auto& viewer = Program().tables.helpViewer;
  if (!viewer) viewer = std::make_shared<RecordingHelpViewer>();
  return *viewer;
}

void SetHelpViewer(std::shared_ptr<HelpViewer> viewer) { Program().tables.helpViewer = std::move(viewer); }

bool gfOpenHelpDocument(const std::string& path, const void* owner) {
  if (!gfFileExistsNotEmpty(path)) return false;
  HelpViewer& viewer = frmHelp();
  viewer.LoadFile(path);
  viewer.ShowModeless(owner);
  return true;
}

void gsShowManual(const std::string& name, const void* owner) {
  const std::string folder = gfGetInstallFolder();
  if (gfOpenHelpDocument(folder + "/" + name, owner)) return;
  if (gfOpenHelpDocument(folder + "/Manuals/" + name, owner)) return;
  platform::MsgBox("Could not find " + name + "!", platform::MsgBoxStyle::OK);
}

}  // namespace qx
