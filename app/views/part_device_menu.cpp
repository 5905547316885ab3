/*
 * Fills the part pop-up's device rows and carries out the one chosen. SetDeviceMenu and
 * RunDeviceMenu share the same row numbers, so a row changed in one must be changed in the other.
 * Assigning and making a device need a shared handle to the part, which is fetched from the part's
 * board because the menu only passes a reference.
 */
#include "app/views/part_device_menu.h"

#include <memory>
#include <string>

#include "app/library/device_assignment.h"
#include "app/library/device_library_state.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "app/views/main_views.h"
#include "app/views/popup_menus.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A null caption leaves the row's text as it is and changes only the enabled state.
void SetDeviceRow(int16_t index, const std::string* caption, bool enabled) {
  platform::Command* row = MenuForm().Row("mnuDevice", index);
  if (!row) return;
  if (caption) row->caption = *caption;
  row->enabled = enabled;
}

// The shared handle of the part, as its board holds it.
std::shared_ptr<qsb::Part> DeviceMenuPartHandle(qsb::Part& part) {
  qsb::CircuitBoard* board = part.CircuitBoard();
  auto parts = board ? board->Parts() : nullptr;
  auto held = parts ? parts->LookUpID(part.ID()) : nullptr;
  // The lookup goes by ID, so the address is compared too: a different part object found under the
  // same ID gives null, and the callers then do nothing.
  return held.get() == &part ? held : nullptr;
}

void MakeDeviceFromPart(qsb::Part& part) {
  if (part.Device()) {
    platform::MsgBox("Part already is assigned to a device!", platform::MsgBoxStyle::OK);
    return;
  }
  const std::string name = platform::InputBox("Enter the Device name.", "Edit Device", gfBuildDeviceNameForPart(part));
  // An empty name, as when the prompt is left without an answer, ends the command without a
  // message.
  if (name.empty()) return;
  qsb::Devices* devices = CurrentDevices();
  if (!devices) return;
  if (gfGetLibraryDevice(devices, name)) {  // by key: a typed name is no pattern
    platform::MsgBox("Device already exists!", platform::MsgBoxStyle::OK);
    return;
  }
  auto held = DeviceMenuPartHandle(part);
  // No device is made when the board does not hold this very part.
  auto device = held ? gfAddDeviceForPart(name, held) : nullptr;
  if (!device) return;
  // The new device is offered for assignment; the part keeps having none.
  part.SetDevice(nullptr);
  DeviceLib().CurrentDevice = device;
  gsUpdateDeviceCompletion(device.get());
}

}  // namespace

void SetDeviceMenu(qsb::Part& part) {
  const auto& current = DeviceLib().CurrentDevice;
  const std::string assign = "Assign Device: " + (current ? current->Key() : std::string("None"));
  const auto& device = part.Device();
  const std::string shown = "Device: " + (device ? device->Key() : std::string("None"));
  // The rows exclude each other: a part with a device can show (0) or remove (3) it, and a part
  // without one can assign (2) or make (5) one.
  SetDeviceRow(0, &shown, device != nullptr);
  SetDeviceRow(2, &assign, device == nullptr);
  SetDeviceRow(3, nullptr, device != nullptr);
  SetDeviceRow(5, nullptr, device == nullptr);
}

void RunDeviceMenu(qsb::Part& part, int16_t choice) {
  switch (choice) {
    case 0:
      if (part.Device())
        if (MainViews* views = gfMainViews()) {
          // The form is shown before the follower call so that the call has a window to act on.
          views->Calls().ShowForm("frmDevice");
          // Forced: with "Track Parts" off the editor would open without the device the row names.
          views->Followers().Follow("frmDevice",
                                    [&part](ToolWindowFollower& f) { f.ShowDevice(part.Device(), true, false); });
        }
      break;
    case 2:
      // Row 2 is enabled even while its caption says "None"; choosing it then does nothing.
      if (auto device = DeviceLib().CurrentDevice)
        if (auto held = DeviceMenuPartHandle(part)) gsAssignDeviceToPart(held, device);
      break;
    case 3:
      // The part's device is tested first, so the question is not asked when there is nothing to
      // remove.
      if (part.Device() && platform::MsgBox("Remove the current device from the part?", platform::MsgBoxStyle::YesNo,
                                            "Edit Device") == platform::MsgBoxResult::Yes)
        part.SetDevice(nullptr);
      break;
    case 5: MakeDeviceFromPart(part); break;
    default: break;
  }
}

}  // namespace qx
