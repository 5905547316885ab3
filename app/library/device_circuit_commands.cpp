// The circuit commands of the device editor's definition tree menus: circuits of the device,
// elements added, revalued and deleted, node connections, nodes added and deleted, and the
// pins of a pack connected to its elements.
#include <string>

#include "app/base/eng_values.h"
#include "app/base/tree_helpers.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/pin_lists.h"
#include "app/library/value_entry.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool AskCircuitCommand(const std::string& question) {
  return platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}

// A typed value holds a number ("2.2K", "10n"); a text without a digit does not.
bool ReadElementValueText(const std::string& text, float& value) {
  if (text.find_first_of("0123456789") == std::string::npos) return false;
  value = gfConvEngFormatToSng(text);
  return true;
}

// "Element.Pin" split at its one point, both parts trimmed; false without exactly one point.
bool SplitConnectionText(const std::string& text, std::string& object, std::string& item) {
  // "R1-R5.1" gives object "R1-R5" and item "1". A part may come out empty: ".1" returns true with
  // an empty object, which gsAddNodeConnections then refuses with its message.
  const size_t dot = text.find('.');
  if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos) return false;
  object = std::string(platform::TrimBlanks(std::string_view(text).substr(0, dot)));
  item = std::string(platform::TrimBlanks(std::string_view(text).substr(dot + 1)));
  return true;
}

}  // namespace

void DeviceEditorState::RunEditDeviceMenu(int32_t item) {
  if (!device_) return;
  if (item == 2) {
    currentCircuit_ = device_->CircuitRef(device_->PartName());
  } else if (item == 3 && AskCircuitCommand("Delete the circuit from the device?")) {
    device_->SetCircuit(nullptr);
    // The current circuit and element would otherwise still refer to what was just taken from the
    // device, and later commands would go on working on it.
    currentCircuit_.reset();
    currentElement_.reset();
  }
  // Every item of the menu counts as a change of the device ("Change Device Value" too).
  modified_ = true;
  gsUpdateDeviceCompletion(device_.get());
}

// The index counts from 0 into the device defaults and also picks the prefix of the suggested
// name. False means that nothing changed: an index outside the table, an NPN entry or an empty
// answer.
bool DeviceEditorState::RunAddElementMenu(int32_t index) {
  const auto& defaults = DeviceLib().DeviceDefaults;
  if (!device_ || index < 0 || static_cast<size_t>(index) >= defaults.size()) return false;
  const DeviceDefault& entry = defaults[static_cast<size_t>(index)];
  if (entry.ElementType == "NPN") return false;  // the transistors have their own submenu
  const std::string& p = entry.NamePrefix;
  const std::string names = platform::InputBox(
      "Enter the " + entry.TypeName + " name or sequence (" + p + "1-" + p + "8).", "Add Element",
      gfGetNextElementName(currentCircuit_ ? currentCircuit_.get() : device_->Circuit().get(), index));
  if (names.empty()) return false;
  // The device's own circuit takes the elements (made when the device has none; an existing one
  // keeps its name).
  const auto circuit = device_->Circuit() ? device_->Circuit() : device_->CircuitRef("");
  // A circuit already being worked on stays current; only when there is none does the device's own
  // take its place.
  if (!currentCircuit_) currentCircuit_ = circuit;
  gfAddCircuitElements(*device_, *circuit, names, index, entry.ElementType);
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  return true;
}

void DeviceEditorState::RunEditElementsMenu(int32_t item) {
  if (!device_) return;
  if (item == 2) {
    ChangeAllElementValues();
  } else if (item == 4) {
    const auto circuit = device_->Circuit();
    if (!circuit || !AskCircuitCommand("This will delete all elements for the device! Continue?")) return;
    gsDeleteAllCircuitElements(*circuit);
    // The current element was deleted with the others, so it is dropped as well;
    // RunEditElementMenu then returns false until another one is chosen.
    currentElement_.reset();
    gsUpdateDeviceCompletion(device_.get());
    modified_ = true;
  }
}

// Records the item before any check, so lastMenuChoice holds the choice even when false is
// returned. True means the value was set or the element deleted; both branches then run on to the
// shared update of completion and modified mark at the end.
bool DeviceEditorState::RunEditElementMenu(int32_t item) {
  selection_.lastMenuChoice = item;
  if (!device_ || !currentElement_) return false;
  qsb::CircuitElement& element = *currentElement_;
  if (item == 0) {
    // Only the element's first value is edited, with its present text offered as the default. An
    // element without a value returns before the user is asked.
    const auto value = element.ValueCount() >= 1 ? element.Value(1) : nullptr;
    if (!value) return false;
    const std::string answer =
        platform::InputBox("Enter the new value.", "Edit Value", gfGetValueText(value.get(), true));
    if (answer.empty()) return false;
    float number = 0;
    if (!ReadElementValueText(answer, number)) {
      platform::MsgBox("Invalid Value: " + answer);
      return false;
    }
    value->SetValue(number);
  } else if (item == 2) {
    if (!AskCircuitCommand("Delete the element " + element.Name() + " from the circuit?")) return false;
    auto circuit = currentCircuit_ ? currentCircuit_ : device_->Circuit();
    if (!circuit) return false;
    // This call clears currentElement_ itself, and the reference element may be left without its
    // object, so it must not be used below.
    gsDeleteCircuitElement(*circuit, currentElement_);
    // Has to follow the deletion: a pin whose node has just lost its last connection turns from
    // Analog to IntNC.
    gsSetPinFunctionsFromCircuit(*device_, circuit.get());
  } else {
    return false;
  }
  gsUpdateDeviceCompletion(device_.get());
  modified_ = true;
  return true;
}

// Returns the number of changes, and only a count above 0 marks the device modified. A sequence
// that breaks off still counts: if "R1-R5.1" connects R1 and R2 and stops at a missing R3, the
// result is 2.
int32_t DeviceEditorState::RunEditNodeMenu(int32_t item) {
  selection_.lastMenuChoice = item;
  if (!device_) return 0;
  const std::string nodeName = selection_.name;
  int32_t changed = 0;
  if (item == 0 || item == 1) {
    const bool elements = item == 0;
    const std::string answer =
        platform::InputBox(elements ? "Enter the Element.Pin connection (R1.1), or sequence (R1-R5.1)."
                                    : "Enter the Circuit.Node connection (R1.1), or sequence (R1-R5.1).",
                           "Connection", "");
    if (!answer.empty()) {
      // The current circuit is handed on as it stands, without falling back to the device's own;
      // when there is none, gsAddNodeConnections shows a message and nothing changes.
      std::string object, pin;
      if (!SplitConnectionText(answer, object, pin))
        platform::MsgBox(elements ? "Enter the element and pin as 'Element.Pin'"
                                  : "Enter the circuit and node as 'Circuit.Node'");
      else
        changed = gsAddNodeConnections(*device_, currentCircuit_.get(), nodeName, object, pin,
                                       elements ? "ELEMENT" : "CIRCUIT");
    }
    // New connections can turn device pins Analog, so the pin texts in the tree are refreshed.
    gsRefreshDevicePinTexts(deviceTree_, *device_);
  } else if (item == 3) {
    // The node is looked up before the question, so the user is asked only about one that exists.
    // Without a current circuit the item does nothing.
    if (currentCircuit_ && currentCircuit_->Nodes().Item(std::string_view(nodeName)) &&
        AskCircuitCommand("Delete the current node?")) {
      currentCircuit_->Nodes().Remove(std::string_view(nodeName));
      changed = 1;
    }
  }
  if (changed > 0) modified_ = true;
  gsUpdateDeviceCompletion(device_.get());
  return changed;
}

// Item 0 adds external nodes and item 1 internal ones, to the current circuit or else the device's
// own; no circuit is made here. The suggested name is the first free one, such as "3" when 1 and 2
// are taken.
bool DeviceEditorState::RunEditNodesMenu(int32_t item) {
  if (!device_ || (item != 0 && item != 1)) return false;
  const bool external = item == 0;
  auto circuit = currentCircuit_ ? currentCircuit_ : device_->Circuit();
  if (!circuit) return false;
  const std::string answer =
      external ? platform::InputBox("Enter the external node name (1) or sequence (1-10).",
                                    "Add External Node", gfGetNextNodeName(circuit.get(), ""))
               : platform::InputBox("Enter the internal node name (Int1) or sequence (Int1-Int10).",
                                    "Add Internal Node", gfGetNextNodeName(circuit.get(), "Int"));
  if (answer.empty()) return false;
  gsAddCircuitNodesFromList(*circuit, answer, external ? "EXT" : "INT");
  modified_ = true;
  return true;
}

// The menu item plus 1 is the style handed to gsAutoConnectPackPins: item 0 needs a common pin,
// item 1 pairs neighbouring pins, item 2 pairs pins from both ends. For a diode pack the user
// gives the letter of one side and the other side gets its counterpart; other packs get a
// yes-or-no question instead. An empty answer or a refusal makes no connections.
int32_t DeviceEditorState::RunAutoConnectMenu(int32_t item) {
  if (!device_ || item < 0 || item > 2) return 0;
  qsb::Device& device = *device_;
  const bool diodePack = device.DeviceType() == "DPCK" || device.DeviceType() == "LEDPCK";
  const char* const kAskAll = "This will set all pin to circuit connections! Continue?";
  int32_t made = 0;
  if (item == 0) {
    const std::string common = platform::InputBox("Enter the common package pin", "", "");
    if (!common.empty()) {
      if (!diodePack) {
        if (AskCircuitCommand(kAskAll)) made = gsAutoConnectPackPins(device, 1, common, "");
      } else {
        const std::string letter = platform::InputBox("Enter the common circuit diode pin (A or C)", "", "A");
        if (!letter.empty()) made = gsAutoConnectPackPins(device, 1, common, letter);
      }
    }
  } else if (!diodePack) {
    if (AskCircuitCommand(kAskAll)) made = gsAutoConnectPackPins(device, item + 1, "", "");
  } else {
    const std::string prompt =
        item == 1 ? std::string("Enter the odd package pin value diode pin (A or C)")
                  : "Enter the low package pin value (1 - " +
                        platform::FormatInt(static_cast<int64_t>(device.PinCount() / 2.0 - 1.0 + 0.5)) +
                        ") diode pin (A or C)";
    const std::string letter = platform::InputBox(prompt, "", "A");
    if (!letter.empty()) made = gsAutoConnectPackPins(device, item + 1, "", letter);
  }
  // gsAutoConnectPackPins leaves the pin functions alone, so they are derived here from the
  // circuit once the connections are in place.
  gsSetPinFunctionsFromCircuit(device, device.Circuit().get());
  if (made > 0) modified_ = true;
  gsUpdateDeviceCompletion(&device);
  gsExpandAllNodes(deviceTree_);
  return made;
}

}  // namespace qx
