// The device editor's "File" > "New" type menus: a new device of the chosen type in add-device
// mode, else the current device retyped; the resistor pack entries of add-device mode.
#include <cmath>
#include <string>
#include <vector>

#include "app/base/device_types.h"
#include "app/base/eng_values.h"
#include "app/library/device_editor_state.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

// The captions are also the descriptions that gfGetDeviceTypeFromDesc turns into a type, so
// rewording one can break its command. The list is built on the first call and lives until the
// program ends, so the reference stays valid.
const std::vector<DeviceEditorState::TypeMenuEntry>& DeviceEditorState::NewTypeMenus() {
  static const std::vector<TypeMenuEntry> kNewTypeMenus = {
      {"Analog", {"Fuse", "OpAmp", "Crystal"}},
      {"Resistor", {"Resistor", "Fabricated Res", "Potentiometer", "Resistor Package"}},
      {"Capacitor",
       {"Capacitor", "Capacitor Package", "Fabricated Cap", "Polarized Cap", "Tantalum Cap", "Variable Cap"}},
      {"Connector", {"Connector", "Jumper", "Socket", "Switch"}},
      {"Diode", {"Bridge", "Diode", "Diode Package", "LED", "LED Package", "Opto-Isolator", "Zener"}},
      {"Inductor", {"Inductor", "Variable Inductor", "Transformer"}},
      {"Logic", {}},
      {"Transistor", {"NFET", "NPN", "PFET", "PNP"}},
      {"Other", {}}};
  return kNewTypeMenus;
}

const std::vector<DeviceEditorState::TypeMenuEntry>& DeviceEditorState::SetTypeMenus() {
  static const std::vector<TypeMenuEntry> kSetTypeMenus = [] {
    // Works on a copy, so the "Other" entry gets its items here while the list of NewTypeMenus
    // keeps it empty.
    std::vector<TypeMenuEntry> out = NewTypeMenus();
    for (auto& entry : out)
      if (entry.caption == "Other") entry.items = {"Other", "TestPoint", "Graphic"};
    return out;
  }();
  return kSetTypeMenus;
}

// The "&" marks the access key: "Resistor" becomes "&Resistor" and "Connector" answers to "n",
// which no other top entry uses.
std::string DeviceEditorState::SetTypeMenuLabel(const std::string& caption) {
  // "&Capacitor" already takes the "C".
  return caption == "Connector" ? "Co&nnector" : "&" + caption;
}

bool DeviceEditorState::RunTypeMenuItem(const std::string& caption) {
  if (addDeviceMode_) {
    // A new device has no pins yet, so the type is looked up with pin count 0; retyping below uses
    // the current device's count.
    const std::string key = gfGetDeviceTypeFromDesc(caption, 0);
    if (key.empty() || !RunNewDeviceTypeMenu(key)) return false;
    FillDeviceTree();
    return true;
  }
  if (!device_) return false;
  const std::string key = gfGetDeviceTypeFromDesc(caption, device_->PinCount());
  if (key.empty()) return false;
  RunSetDeviceTypeMenu(key);
  return true;
}

// Retypes the current device even in add-device mode, and records the caption, which
// RunTypeMenuItem does not.
bool DeviceEditorState::RunSetTypeMenuItem(const std::string& caption) {
  if (!device_) return false;
  const std::string key = gfGetDeviceTypeFromDesc(caption, device_->PinCount());
  if (key.empty()) return false;
  RunSetDeviceTypeMenu(key);
  currentTypeCaption_ = caption;
  return true;
}

bool DeviceEditorState::RunTypeComboChange(const std::string& typeKey) {
  if (!device_ || typeKey.empty()) return false;
  RunSetDeviceTypeMenu(typeKey);
  // Here the field holds the type key, not a menu caption, so its readers can meet either form.
  currentTypeCaption_ = typeKey;
  return true;
}

// An empty answer to any question asked ends the command before a device is made. With the
// suggested 16 pins, type 1 gives 15 resistors and the other types give 8.
bool DeviceEditorState::RunResistorPackMenu(int32_t packType) {
  if (packType < 0 || packType > 3) return false;
  const char* const title = "Add Resistor Pack";
  const std::string name = platform::InputBox("Enter the device name.", title, "");
  if (name.empty()) return false;
  const std::string countText = platform::InputBox("Enter the pin count.", title, "16");
  double count = 0;
  // Written as !(count > 0) so that a NaN is refused too.
  if (countText.empty() || !platform::TryParseDouble(countText, count) || !(count > 0)) return false;
  const std::string valueText = platform::InputBox("Enter the value.", title, "0");
  if (valueText.empty()) return false;
  std::string commonPin;
  // Only type 1 asks for a common pin; the other types pass an empty one on.
  if (packType == 1) {
    commonPin = platform::InputBox("Enter the common pin.", title, "");
    if (commonPin.empty()) return false;
  }
  // A count too large for the pack's own range check is passed on as it is and refused there.
  const double rounded = std::nearbyint(count);
  // The cap comes before the cast because converting a double beyond the int64_t range is
  // undefined. An entry of 1e30 becomes 1e12, still above the limit in AddResistorPack, which
  // refuses it with a message; 0.4 rounds to 0 and is refused there as well.
  const int64_t pins = rounded > 1e12 ? static_cast<int64_t>(1e12) : static_cast<int64_t>(rounded);
  if (!AddResistorPack(name, pins, packType, gfConvEngFormatToSng(valueText), commonPin)) return false;
  FillDeviceTree();
  return true;
}

}  // namespace qx
