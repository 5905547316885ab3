// Part description files of the device editor's "PDL" tab read into a device through the data
// reader's device reader.
#include <memory>
#include <string>

#include "app/base/file_helpers.h"
#include "app/library/device_editor_state.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/device.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/device_reader.h"
#include "platform/ui/messages.h"

namespace qx {

bool DeviceEditorState::LoadPDLDevice(const std::string& path) {
  if (!pdlReader_) pdlReader_ = std::make_shared<qdr::QuorvexDataReader>();
  if (path.empty() || !gfFileExistsNotEmpty(path)) return false;
  auto device = std::make_shared<qsb::Device>();
  device->SetPartName(gfGetFileTitleNoExt(path));
  device->SetTag("PDL");
  device->CircuitRef("PDL");
  pdlReader_->SetDevice(device);
  bool read = true;
  if (auto reader = pdlReader_->DeviceReaders().Item(std::string_view("PDL"))) {
    reader->SetFilePath(1, path);
    try {
      read = reader->Run();
    } catch (const std::exception&) {
      read = false;
    }
  }
  pdlReader_->SetDevice(nullptr);
  if (!read) {
    device.reset();
    platform::MsgBox(path + " is not a valid PDL file!");
  }
  if (device) gsUpdateDeviceCompletion(device.get());
  SetDevice(device);
  modified_ = false;
  deviceFilePath_ = path;  // kept after a rejected file too
  return device != nullptr;
}

}  // namespace qx
