/*
 * Hands document files to the one viewer held in the program state. A named document is tried in
 * two folders through an opener passed as a function pointer, and the first opener that returns
 * true ends the search. The two openers differ only in their file test.
 */
#include "app/base/manuals.h"

#include "app/base/file_helpers.h"
#include "app/base/help_viewer.h"
#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

HelpViewer& frmHelp() {
  auto& viewer = Program().tables.helpViewer;
  // Made on first use, so a null set through SetHelpViewer brings in a recording viewer at the
  // next call.
  if (!viewer) viewer = std::make_shared<RecordingHelpViewer>();
  return *viewer;
}

void SetHelpViewer(std::shared_ptr<HelpViewer> viewer) { Program().tables.helpViewer = std::move(viewer); }

namespace {

void ShowInViewer(const std::string& path, const void* owner) {
  HelpViewer& viewer = frmHelp();
  viewer.LoadFile(path);
  viewer.ShowModeless(owner);
}

// The document from the install folder, else from its "Manuals" folder, each tried by `open`;
// else the message that it is missing.
void ShowFromInstallFolders(const std::string& name, const void* owner,
                            bool (*open)(const std::string&, const void*)) {
  const std::string folder = gfGetInstallFolder();
  if (open(folder + "/" + name, owner)) return;
  if (open(folder + "/Manuals/" + name, owner)) return;
  platform::MsgBox("Could not find " + name + "!", platform::MsgBoxStyle::OK);
}

}  // namespace

bool gfOpenHelpDocument(const std::string& path, const void* owner) {
  if (!gfFileExistsNotEmpty(path)) return false;
  ShowInViewer(path, owner);
  return true;
}

// This opener turns down an empty file, so an empty copy in the install folder does not hide a
// filled one in "Manuals".
void gsShowManual(const std::string& name, const void* owner) { ShowFromInstallFolders(name, owner, gfOpenHelpDocument); }

bool gfShowDocument(const std::string& path, const void* owner) {
  if (path.empty() || !platform::FileExists(path)) return false;
  ShowInViewer(path, owner);
  return true;
}

void gsShowInstalledDocument(const std::string& name, const void* owner) {
  ShowFromInstallFolders(name, owner, gfShowDocument);
}

}  // namespace qx
