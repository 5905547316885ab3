#include "app/base/document_open.h"

#include "app/base/file_helpers.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

DocumentOpeners& gDocumentOpeners() {
  static DocumentOpeners openers;
  return openers;
}

bool gfOpenDocument(const std::string& path) {
  if (!gfFileExistsNotEmpty(path)) {
    platform::MsgBox("File Does Not Exist: " + path, platform::MsgBoxStyle::Exclamation, kProgramTitle);
    return false;
  }
  const DocumentOpeners& o = gDocumentOpeners();
  const std::string viewer = GetTarnwickSetting("Acrobat", "");
  bool opened = false;
  if (!viewer.empty())
    opened = o.launch && o.launch(viewer, {path});
  else
    opened = o.desktop && o.desktop(path);
  if (!opened)
    platform::MsgBox("Could not open " + path + (viewer.empty() ? std::string() : " with " + viewer),
                     platform::MsgBoxStyle::Exclamation, kProgramTitle);
  return opened;
}

}  // namespace qx
