// The device editor's type commands and the label edits of its definition tree.
#include <string>

#include "app/base/eng_values.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_settings.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/pin_lists.h"
#include "app/library/value_entry.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
bool AutoSetToleranceDefaults() {
  return platform::EqualsNoCase(GetTarnwickSetting("AutoSetTolDefaults", "True"), "True");
}

qsb::qviValueType ValueTypeForDeviceType(const std::string& typeKey) {
  return static_cast<qsb::qviValueType>(gfGetDeviceTypeFromText(typeKey));
}
}  // namespace

void DeviceEditorState::RunSetDeviceTypeMenu(const std::string& typeKey) {
  if (!device_) return;
  qsb::Device& device = *device_;
  device.SetDeviceType(typeKey);
  if (device.Circuit() && !gfIsMultiElementDevice(device)) device.SetCircuit(nullptr);
  if (gfIsPinCountValidForType(typeKey, device.PinCount())) {
    float pTol = 0, nTol = 0;
    if (!gfGetDefaultTolerances(typeKey, pTol, nTol)) pTol = nTol = 0;
    const auto value = device.ValueCount() >= 1 ? device.MeasuredValue(1) : nullptr;
    if (!value) {
      device.ValueAdd(0, ValueTypeForDeviceType(typeKey), nTol, pTol);
    } else if (!gfIsDeviceValueType(typeKey, static_cast<int32_t>(value->ValueType()))) {
      value->SetValueType(static_cast<qsb::qviValueType>(gfGetDeviceValueType(typeKey)));
      if (AutoSetToleranceDefaults()) {
        value->SetpTol(pTol);
        value->SetnTol(nTol);
      }
    } else if (AutoSetToleranceDefaults()) {
      if (value->pTol() == 0) value->SetpTol(pTol);
      if (value->nTol() == 0) value->SetnTol(nTol);
    }
  }
  if (device.PinCount() == 1 && (typeKey == "TESTPOINT" || typeKey == "CONN")) {
    try {
      gsRetypePadsForDeviceType(device.PartName(), typeKey);
    } catch (const std::exception&) {
      // The type stays changed although the pads could not follow.
    }
  }
  gsUpdateDeviceCompletion(device_.get());
  SetDeviceDisplay();
  RefreshCompletionColors();
  modified_ = true;
}

bool DeviceEditorState::RunNewDeviceTypeMenu(const std::string& typeKey) {
  const std::string partNumber = platform::InputBox("Enter the device Part Number", "New Device");
  if (partNumber.empty()) return false;
  const auto product = CurrentLibraryProduct();
  if (!product) return false;
  if (gfGetLibraryDevice(&product->Devices(), partNumber)) {
    platform::MsgBox("Device already exists!");
    return false;
  }
  auto device = product->Devices().Add(partNumber, partNumber);
  if (!device) return false;
  device->SetPartName(partNumber);
  device->SetDeviceType(typeKey);
  if (gfIsTwoPinDeviceType(typeKey)) {
    const auto function = static_cast<qsb::qviPinFunction>(gfGetTwoPinFunction(typeKey));
    device->PinAdd("1", function);
    device->PinAdd("2", function);
    device->ValueAdd(0, ValueTypeForDeviceType(typeKey), 0, 0);
  }
  SetDevice(device);
  // The new device is stored as it stands: switching to another device asks nothing about it.
  Save();
  FillDeviceTree();
  return true;
}

bool DeviceEditorState::StartValueTyping(const platform::TreeNode& node, char key, std::string& text) const {
  if (node.Tag() != "DVV|") return false;
  if (!gfIsNumericKey(static_cast<int16_t>(static_cast<unsigned char>(key)))) return false;
  text = std::string(1, key);
  return true;
}

bool DeviceEditorState::BeforeLabelEdit(const platform::TreeNode& node) {
  labelEditing_ = true;
  if (node.Tag() != "DVV|" && node.Tag() != "DVO|") labelEditing_ = false;
  return labelEditing_;
}

void DeviceEditorState::CancelLabelEdit(const platform::TreeNode& node) {
  labelEditing_ = false;
  // A typed digit already stands in the node's text: the stored value comes back.
  if (node.Tag() == "DVV|" && device_)
    deviceTree_.SetText(node.Key(), gfGetValueNodeText(device_->DeviceType(),
                                                       device_->ValueCount() >= 1 ? device_->MeasuredValue(1).get()
                                                                                  : nullptr,
                                                       false));
}

bool DeviceEditorState::FinishLabelEdit(const platform::TreeNode& node, const std::string& text) {
  labelEditing_ = false;
  const std::string tag = node.Tag();
  if ((tag != "DVV|" && tag != "DVO|") || !device_) return false;
  if (text.empty()) {
    if (tag == "DVV|") CancelLabelEdit(node);
    return false;
  }
  const std::string& type = device_->DeviceType();
  auto value = device_->ValueCount() >= 1 ? device_->MeasuredValue(1) : nullptr;
  const std::string key = node.Key();
  // A text without a digit is no number (the value reader would store 0); switch words are read.
  const bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
  const bool switchLike = value && (value->ValueType() == qsb::qviValueType::qvVTOnOff ||
                                    value->ValueType() == qsb::qviValueType::qvVTOpenClose);
  // A switch has no tolerance: the reader takes any answer for it and changes nothing.
  const bool readable = tag == "DVV|" ? hasDigit || switchLike : hasDigit || type == "SWITCH";
  const bool read = value && readable &&
                    (tag == "DVV|" ? gfSetValueFromText(type, value.get(), text)
                                   : gfSetToleranceFromText(type, value.get(), text, true, true));
  if (!read) platform::MsgBox("Invalid Value: " + text);
  // The tolerance edit recomputes the completion also after a refused answer.
  if (read || tag == "DVO|") gsUpdateDeviceCompletion(device_.get());
  deviceTree_.SetText(key, tag == "DVV|" ? gfGetValueNodeText(type, value.get(), false)
                                         : gfGetToleranceNodeText(type, value.get(), false));
  if (read) modified_ = true;
  return read;
}

bool DeviceEditorState::DefinitionTreeKey(int32_t keyCode) {
  const platform::TreeNode* node = deviceTree_.Selected();
  if (!node || !device_) return false;
  if (keyCode == 13) {
    if (node->Tag().find("DVEPS|") != std::string::npos) return false;
    PopUpDefinitionNode(*node);
    RefreshCompletionColors();
    labelEditing_ = false;
    return true;
  }
  // The typed character of the key: the digits of both rows, "-" and "." of both keyboards.
  char typed = 0;
  if (keyCode >= '0' && keyCode <= '9') typed = static_cast<char>(keyCode);
  if (keyCode >= 0x60 && keyCode <= 0x69) typed = static_cast<char>('0' + keyCode - 0x60);
  if (keyCode == 0xBD || keyCode == 0x6D) typed = '-';
  if (keyCode == 0xBE || keyCode == 0x6E) typed = '.';
  std::string text;
  if (labelEditing_ || !typed || !StartValueTyping(*node, typed, text)) return false;
  // The node's text becomes the key and its label edit starts: typing goes on in the editor.
  const std::string key = node->Key();
  deviceTree_.SetText(key, text);
  if (deviceTree_.StartLabelEdit(key)) return true;
  CancelLabelEdit(*node);
  return false;
}

}  // namespace qx
