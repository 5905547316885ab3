// The device editor's "Pin" menu and pin function items.
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/library/device_assignment.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_completion.h"
#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "app/model/tester_setup.h"
#include "app/library/value_entry.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
bool AskEditPins(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo, "Edit Pins") == platform::MsgBoxResult::Yes;
}

// TCK, TDI, TDO, TMS, TRST as part pin boundary-scan types; none for other functions.
bool BoundaryScanTypeOfFunction(int32_t function, qsb::qviBoundaryScanType& type) {
  switch (function) {
    case 26: type = qsb::qviBoundaryScanType::qvBSTTCK; return true;
    case 27: type = qsb::qviBoundaryScanType::qvBSTTDI; return true;
    case 28: type = qsb::qviBoundaryScanType::qvBSTTDO; return true;
    case 29: type = qsb::qviBoundaryScanType::qvBSTTMS; return true;
    case 30: type = qsb::qviBoundaryScanType::qvBSTRST; return true;
    default: return false;
  }
}

// Every part of the current product using the device gets the boundary-scan type of each
// device pin with a boundary-scan function on its pin of the same name.
void MarkDeviceBoundaryScanParts(const qsb::Device& device) {
  const auto product = CurrentLibraryProduct();
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    const auto parts = board ? board->Parts() : nullptr;
    for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
      const auto part = parts->Item(i);
      if (!part || part->Device().get() != &device) continue;
      for (int32_t p = 1; p <= device.PinCount(); ++p) {
        qsb::qviBoundaryScanType type{};
        if (!BoundaryScanTypeOfFunction(static_cast<int32_t>(device.PinFunction(p)), type)) continue;
        if (const int32_t index = part->LookUpPin(device.PinName(p)); index >= 1)
          part->SetPinBoundaryScanType(index, type);
      }
    }
  }
}
}  // namespace

void DeviceEditorState::RunEditPinsMenu(int32_t item) {
  if (!device_) return;
  qsb::Device& device = *device_;
  // A pin added or removed changes the completion of the parts and boards that use the device.
  const auto refreshPins = [&] {
    gsUpdateDeviceCompletion(&device);
    gsRefreshDevicePinsNode(deviceTree_, device);
    gsUpdateProjectCompletion();
  };
  switch (item) {
    case 0: {
      std::string suggestion;
      if (const auto board = CurrentSession().CurrentBoard()) {
        if (const auto parts = board->Parts())
          if (const auto part = gfGetFirstPartOfDevice(&device, *parts); part && part->PinCount() >= 1)
            suggestion = part->PinName(1) + "-" + part->PinName(part->PinCount());
      }
      const std::string answer =
          platform::InputBox("Enter the pin (1) or pin sequence (A1-A5).", "Add Pins", suggestion);
      std::vector<std::string> names;
      if (!answer.empty()) gfParsePinList(answer, names);
      for (const auto& name : names)
        if (device.LookUpPin(name) == 0) device.PinAdd(name, qsb::qviPinFunction::qvPFNone);
      refreshPins();
      break;
    }
    case 1: {
      const std::string answer =
          platform::InputBox("Enter the pin (1) or pin sequence (1-5) to delete.", "Delete Pins");
      std::vector<std::string> names;
      if (!answer.empty()) gfParsePinList(answer, names);
      for (const auto& name : names)
        if (const int32_t index = device.LookUpPin(name); index >= 1) device.PinCut(index);
      refreshPins();
      break;
    }
    case 3:
      if (AskEditPins("Reset all pin functions?")) {
        for (int32_t p = 1; p <= device.PinCount(); ++p) {
          device.SetPinFunction(p, qsb::qviPinFunction::qvPFNone);
          gsRefreshDevicePinNode(deviceTree_, p, device);
        }
        refreshPins();
      }
      break;
    case 4:
      if (AskEditPins("Set pin function defaults?")) {
        gsSetDefaultPinFunctions(device);
        gsRefreshDevicePinTexts(deviceTree_, device);
      }
      break;
    case 7:
      if (AskEditPins("Clear all Pin to Circuit connections?") && device.Circuit()) {
        for (const auto& node : device.Circuit()->Nodes())
          if (node) node->Connections().Clear();
        gsCollapseNodesByTag(deviceTree_, "CKTPN|");
      }
      break;
    default: break;
  }
  gsUpdateDeviceCompletion(&device);
  selection_.lastMenuChoice = item;
}

void DeviceEditorState::RunPinFunctionMenu(int32_t function, const std::string& menuTag) {
  if (!device_ || function < 0 || function > 31) return;
  qsb::Device& device = *device_;
  const auto f = static_cast<qsb::qviPinFunction>(function);
  if (selection_.pinKind == 1) {
    const auto circuit = gfGetCircuitFromKey(device, selection_.nodeKey);
    if (const auto element = gfGetCircuitElementFromKey(circuit.get(), selection_.nodeKey)) {
      if (const auto pin = element->Pins().Item(std::string_view(selection_.elementPin)))
        pin->SetPinFunction(f);
    }
  } else {
    if (menuTag == "Pin") {
      if (selection_.pinNumber >= 1 && selection_.pinNumber <= device.PinCount()) {
        device.SetPinFunction(selection_.pinNumber, f);
        gsRefreshDevicePinNode(deviceTree_, selection_.pinNumber, device);
        qsb::qviBoundaryScanType type{};
        if (BoundaryScanTypeOfFunction(function, type)) MarkDeviceBoundaryScanParts(device);
      }
    } else if (menuTag == "All") {
      for (int32_t p = 1; p <= device.PinCount(); ++p) {
        if (device.PinFunction(p) != qsb::qviPinFunction::qvPFNone) continue;
        device.SetPinFunction(p, f);
        gsRefreshDevicePinNode(deviceTree_, p, device);
      }
    }
    gsUpdateDeviceCompletion(&device);
    if (const auto product = CurrentLibraryProduct()) product->Devices().SetTag("Changed");
  }
  selection_.lastMenuChoice = function;
}

std::vector<bool> DeviceEditorState::PinFunctionItemsFor(const std::string& typeKey) const {
  std::vector<bool> visible(32, true);
  if (listByPartType_)
    for (int32_t i = 0; i < 32; ++i)
      visible[static_cast<size_t>(i)] = gfIsPinFunctionValidForType(i, typeKey);
  return visible;
}

}  // namespace qx
