// The device editor's "File" menu: a device file opened, the shown device written as a device
// file or a part description file, and the two library folders.
#include <string>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/program_settings.h"
#include "app/library/device_editor_state.h"
#include "app/library/pdl_writer.h"
#include "boardlib/devices/device.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
// A device read from a part description file carries "PDL" in its tag and is never written as
// a device file over anything.
bool IsPdlDevice(const qsb::Device& device) {
  return platform::AsciiUpper(device.Tag()).find("PDL") != std::string::npos;
}
}  // namespace

bool DeviceEditorState::OpenDeviceFileMenu() {
  if (PromptToSaveDevice() == 2) return false;
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "Device", true, "");
  return !path.empty() && LoadDeviceFile(path);
}

bool DeviceEditorState::SaveDeviceAsXml() {
  if (!device_) {
    platform::MsgBox("No Device Selected!");
    return false;
  }
  CommonDialog dialog;
  const std::string path = gfGetFileNameByKind(dialog, "Device", false, device_->PartName());
  if (path.empty() || IsPdlDevice(*device_)) return false;
  try {
    device_->Save(path);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Could not write ") + path + ": " + e.what());
    return false;
  }
  FillDeviceLibraryTree();
  return true;
}

bool DeviceEditorState::SaveDeviceAsPdl() {
  if (!device_) {
    platform::MsgBox("No Device Selected!");
    return false;
  }
  CommonDialog dialog;
  std::string title;
  const std::string path = gfShowFileDialog(dialog, "Save Device As Corvane PDL", "pdl", title,
                                            device_->PartName(), PDLFolder(), true, false, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return false;
  if (!gfSaveDevicePDL(*device_, path)) {
    platform::MsgBox("Could not write " + path + "!");
    return false;
  }
  FillPDLLibraryTree();
  return true;
}

bool DeviceEditorState::SetLibraryFolder(int32_t item) {
  if (item != 0 && item != 1) return false;
  const bool devices = item == 0;
  // Both prompts offer the device library folder: PDL files are mostly kept beside the devices.
  const std::string answer = platform::InputBox(
      devices ? "Enter the new Quorvex Device Library Directory" : "Enter the new PDL Library Directory",
      "Edit Library Path", DeviceFolder());
  if (answer.empty()) return false;
  if (!gfDirExists(answer)) {
    platform::MsgBox("Directory " + answer + " does not exist!");
    return false;
  }
  SaveTarnwickSetting(devices ? "DefaultDeviceDir" : "DefaultPDLDir", answer);
  if (devices)
    FillDeviceLibraryTree();
  else
    FillPDLLibraryTree();
  return true;
}

}  // namespace qx
