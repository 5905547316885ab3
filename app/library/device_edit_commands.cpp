// The device editor's "Edit" menu commands on the current device and the library: rename,
// aliases and clearing values or parts.
#include <string>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_nodes.h"
#include "app/library/device_type_tables.h"
#include "app/library/value_entry.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Only an explicit Yes lets a command go on; every other answer counts as a refusal.
bool AskEditCommand(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}

// The aliases node of the definition tree rebuilt by its expander.
void RebuildAliasesNode(platform::TreeView& tree) {
  for (const auto* top : tree.TopNodes())
    for (const auto* child : top->Children())
      if (child->Tag().find("DALS|") != std::string::npos) {
        // The key is copied because opening the node runs the expand handler, which changes the
        // nodes below it. Returning straight afterwards keeps both loops from walking child lists
        // that may have changed.
        const std::string key = child->Key();
        tree.SetExpanded(key, false);
        tree.SetExpanded(key, true);
        return;
      }
}

}  // namespace

// Returns true only when the name really changed. An empty answer and the unchanged name both
// leave the device, the trees and the modified mark alone.
bool DeviceEditorState::RenameDevice() {
  if (!device_) return false;
  const std::string name = platform::InputBox("Enter the Device name.", "Edit Device", device_->PartName());
  if (name.empty() || name == device_->PartName()) return false;
  device_->SetPartName(name);
  deviceName_ = name;
  // The nodes are relabelled in place instead of rebuilding the trees, so what is open and
  // selected need not be restored.
  gsRefreshDeviceNodes(libraryTrees_[0], *device_);
  gsRefreshDeviceNodes(deviceTree_, *device_);
  // The main window's trees show the device by its name too.
  for (int index = 0; index < ProjectTreeCount(); ++index)
    if (platform::TreeView* tree = ProjectTree(index)) gsRefreshDeviceNodes(*tree, *device_);
  modified_ = true;
  return true;
}

// The item is the index of the "mnuAlias" row: 0 adds an alias, 1 deletes the one selected in the
// definition tree. Any other value only rebuilds the aliases node.
bool DeviceEditorState::RunAliasMenu(int32_t item) {
  if (!device_) return false;
  bool changed = false;
  if (item == 0) {
    const std::string alias = platform::InputBox("Enter the Alias Part Number.", "Add Device Alias", "");
    if (!alias.empty()) {
      device_->AliasAdd("", alias, "");
      changed = true;
    }
  } else if (item == 1) {
    if (const auto* selected = deviceTree_.Selected()) {
      // Aliases count from 1 and are found by the text of the selected node. The loop must stop
      // after the cut, since the count and the positions behind the removed alias have changed; of
      // two equal aliases only the first goes.
      for (int32_t i = 1; i <= device_->AliasCount(); ++i) {
        if (device_->PartID(i) != selected->Text()) continue;
        device_->AliasCut(i);
        changed = true;
        break;
      }
    }
  }
  RebuildAliasesNode(deviceTree_);
  if (changed) modified_ = true;
  return changed;
}

// Works on the whole library, not just the device shown, and returns how many devices were
// changed. Refusing the question or having no product gives 0.
int32_t DeviceEditorState::ClearAllDeviceValues() {
  if (!AskEditCommand("This will clear all the values and tolerances for all devices!  Continue?")) return 0;
  const auto product = CurrentLibraryProduct();
  if (!product) return 0;
  int32_t cleared = 0;
  for (const auto& device : product->Devices()) {
    if (!device || device->ValueCount() < 1) continue;
    const auto value = device->MeasuredValue(1);
    // Only the first value is looked at, and one already at zero is passed over with its
    // tolerances. Devices with first values 10, 0 and none therefore give a count of 1.
    if (!value || value->Value() == 0.0f) continue;
    value->SetValue(0);
    value->SetnTol(0);
    value->SetpTol(0);
    gsUpdateDeviceCompletion(device.get());
    ++cleared;
  }
  platform::MsgBox("Cleared " + platform::FormatInt(cleared) + " devices.");
  // The device shown may be among those cleared, so its tree and value panel are built again
  // before the colours are refreshed.
  SetDeviceDisplay();
  RefreshCompletionColors();
  CurrentSession().MarkChanged();
  return cleared;
}

int32_t DeviceEditorState::ClearPartsFromCurrentDevice() {
  if (!device_) return 0;
  int32_t cleared = 0;
  const auto product = CurrentLibraryProduct();
  if (product && AskEditCommand("This will clear all the parts referencing device " + device_->PartName() +
                                "! Continue?")) {
    for (const auto& board : product->CircuitBoards()) {
      const auto parts = board ? board->Parts() : nullptr;
      for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
        const auto part = parts->Item(i);
        // The comparison is by object, not by name: a part that refers to another device with the
        // same part name keeps it.
        if (!part || part->Device() != device_) continue;
        part->SetDevice(nullptr);
        ++cleared;
      }
    }
  }
  // Yes or No, the count is reported and the project marked.
  platform::MsgBox("Cleared " + platform::FormatInt(cleared) + " parts.");
  CurrentSession().MarkChanged();
  return cleared;
}

bool DeviceEditorState::AddTransistorElements(const std::string& elementType) {
  if (!device_) return false;
  std::string unit;
  const auto& defaults = DeviceLib().DeviceDefaults;
  // The index does double duty: it gives the name prefix here and is handed on to
  // gfAddCircuitElements below. It can be negative when no "Transistor" default exists, and the
  // prefix is then "T".
  const int32_t index = gfFindCircuitValue("Transistor", defaults, unit);
  std::string prefix = index >= 0 ? defaults[static_cast<size_t>(index)].NamePrefix : std::string();
  if (prefix.empty()) prefix = "T";
  const auto circuit = device_->Circuit() ? device_->Circuit() : device_->CircuitRef("");
  // The name offered is the next free one of the circuit being edited (a sub-circuit's, after a
  // click on its node); the elements go to the device's own circuit.
  const auto& named = currentCircuit_ ? currentCircuit_ : circuit;
  // The first gap is taken, not the number after the highest. With T1 and T3 in the circuit the
  // loop stops at 2 and T2 is offered.
  int32_t next = 1;
  while (named->Elements().Item(std::string_view(prefix + platform::FormatInt(next)))) ++next;
  const std::string names = platform::InputBox("Enter the transistor name or sequence (T1-T8).",
                                               "Add Element", prefix + platform::FormatInt(next));
  if (names.empty()) return false;
  // The answer is passed on as typed, so a sequence such as T1-T8 is taken apart by the called
  // function and not here.
  gfAddCircuitElements(*device_, *circuit, names, index, elementType);
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  SetDeviceDisplay();
  RefreshCompletionColors();
  return true;
}

// Returns the number of connections made. An empty or malformed answer gives 0 but still runs the
// refreshes at the end.
int32_t DeviceEditorState::ConnectPinsFromList() {
  if (!device_) return 0;
  const std::string answer =
      platform::InputBox("Enter the Element.Pin connection (R1.1), or sequence (R1-R5.1).", "Connection", "");
  int32_t made = 0;
  if (!answer.empty()) {
    // Exactly one dot is accepted. "R1-R5.1" splits into element "R1-R5" and pin "1", while "R1"
    // and "R1.1.2" bring up the message and connect nothing.
    const size_t dot = answer.find('.');
    if (dot == std::string::npos || answer.find('.', dot + 1) != std::string::npos) {
      platform::MsgBox("Enter the element and pin as 'Element.Pin'");
    } else {
      // Blanks around both halves are dropped, so "R1 . 1" means the same as "R1.1".
      const std::string element(platform::TrimBlanks(std::string_view(answer).substr(0, dot)));
      const std::string pin(platform::TrimBlanks(std::string_view(answer).substr(dot + 1)));
      made =
          gsAddNodeConnections(*device_, device_->Circuit().get(), selection_.name, element, pin, "ELEMENT");
    }
  }
  if (made > 0) modified_ = true;
  gsUpdateDeviceCompletion(device_.get());
  // A connection can change a pin's function: every pin node's text follows, in every case.
  gsRefreshDevicePinTexts(deviceTree_, *device_);
  if (!selection_.lastPinNodeKey.empty()) RefreshDefinitionNode(selection_.lastPinNodeKey);
  RefreshCompletionColors();
  return made;
}

}  // namespace qx
