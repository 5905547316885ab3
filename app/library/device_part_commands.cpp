// The device editor's device, part and circuit commands: deleting unassigned devices, clearing
// parts, the circuit clipboard and the bulk element value.
#include <string>
#include <unordered_set>
#include <vector>

#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
bool AskPartCommand(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}
}  // namespace

int32_t DeviceEditorState::DeleteAllUnassignedDevices() {
  const auto product = CurrentLibraryProduct();
  if (!product) return 0;
  int32_t count = 0;
  if (AskPartCommand("This will delete all devices that are not assigned a part! Continue?")) {
    std::unordered_set<const qsb::Device*> used;
    for (const auto& board : product->CircuitBoards()) {
      const auto parts = board ? board->Parts() : nullptr;
      for (int32_t i = 1; parts && i <= parts->Count(); ++i)
        if (const auto part = parts->Item(i); part && part->Device()) used.insert(part->Device().get());
    }
    std::vector<std::string> unused;
    for (const auto& device : product->Devices())
      if (device && !used.count(device.get())) unused.push_back(device->Key());
    for (const auto& key : unused) {
      product->Devices().Remove(std::string_view(key));
      ++count;
    }
  }
  // Yes or No, the count is reported and the project marked.
  platform::MsgBox("Deleted " + platform::FormatInt(count) + " devices.");
  CurrentSession().MarkChanged();
  return count;
}

int32_t DeviceEditorState::ClearAllPartsFromAllDevices() {
  const auto product = CurrentLibraryProduct();
  if (!product) return 0;
  int32_t visited = 0;
  if (AskPartCommand("This will clear all the parts from all devices! Continue?")) {
    for (const auto& board : product->CircuitBoards()) {
      const auto parts = board ? board->Parts() : nullptr;
      for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
        const auto part = parts->Item(i);
        if (!part) continue;
        ++visited;
        if (part->Device()) part->SetDevice(nullptr);
      }
    }
  }
  platform::MsgBox("Cleared " + platform::FormatInt(visited) + " parts.");
  CurrentSession().MarkChanged();
  return visited;
}

void DeviceEditorState::CopyCircuit() {
  if (!device_ || !device_->Circuit()) return;
  clipboard_ = std::make_shared<qsb::Device>();
  device_->Circuit()->Copy(*clipboard_->CircuitRef("Copy"));
}

void DeviceEditorState::PasteCircuit() {
  if (!device_ || !clipboard_ || !clipboard_->Circuit()) return;
  if (!AskPartCommand("Paste saved circuit?")) return;
  auto circuit = device_->CircuitRef(clipboard_->Circuit()->Name());
  clipboard_->Circuit()->Copy(*circuit);
  gsSetPinFunctionsFromCircuit(*device_, circuit.get());
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  SetDeviceDisplay();
}

bool DeviceEditorState::ChangeAllElementValues() {
  // The circuit being edited: a sub-circuit after a click on its node, else the device's own.
  const auto circuit = currentCircuit_ ? currentCircuit_ : (device_ ? device_->Circuit() : nullptr);
  if (!device_ || !circuit) return false;
  const std::string answer = platform::InputBox("Enter the new value.", "Edit Value", "0");
  if (answer.empty()) return false;
  if (answer.find_first_of("0123456789") == std::string::npos) {
    platform::MsgBox("Invalid Value: " + answer);
    return false;
  }
  const float value = gfConvEngFormatToSng(answer);
  for (const auto& element : circuit->Elements()) {
    if (!element) continue;
    if (element->ValueCount() >= 1) {
      if (const auto v = element->Value(1)) v->SetValue(value);
    }
  }
  gsUpdateDeviceCompletion(device_.get());
  RefreshCompletionColors();
  modified_ = true;
  return true;
}

}  // namespace qx
