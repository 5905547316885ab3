/*
 * Paints device tree nodes with the colour of their completion status. One pass walks the tree
 * from parent to child: a node's key picks the device, circuit or element, and its tag picks the
 * completion rule. The current device and its pin requirement are carried from node to node, so
 * the result depends on visiting a device's node before the nodes below it. Nothing is added or
 * removed; only colours change.
 */
#include "app/library/device_tree_completion.h"

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/library/device_completion_rules.h"
#include "app/library/device_library_state.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Tests for the mark anywhere in the text and in any case, so a tag or key may hold other fields
// around it.
bool DeviceTagHolds(const std::string& tag, std::string_view what) { return platform::ContainsNoCase(tag, what); }

// The status is clamped to 0..2 before it indexes the colour table: -1 takes colour 0 and 5 takes
// colour 2.
void PaintDeviceStatus(platform::TreeView& tree, const platform::TreeNode& node, int32_t status) {
  const auto& colors = Program().flags.completionColors;
  tree.SetColor(node.Key(), colors[static_cast<size_t>(status < 0 ? 0 : status > 2 ? 2 : status)]);
}

// The device's circuit the key names by its "CKT|" field (its own circuit, or one of its
// sub-circuits by key); its own circuit when the key names none.
qsb::Circuit* KeyCircuit(qsb::Device* device, const std::string& key) {
  // Without a circuit of its own a device has no sub-circuits to search either, so the key is not
  // read.
  if (!device || !device->Circuit()) return nullptr;
  qsb::Circuit* own = device->Circuit().get();
  const std::string name = gfGetKeyPart("CKT|", key, false);
  if (name.empty() || platform::EqualsNoCase(name, own->Key()) || platform::EqualsNoCase(name, own->Name()))
    return own;
  // Only the direct sub-circuits are searched. A name that matches none gives null, not the
  // device's own circuit, so an element is never looked up in the wrong circuit.
  auto sub = own->Circuits().Item(std::string_view(name));
  return sub ? sub.get() : nullptr;
}

// Takes the result of KeyCircuit as it comes: a null circuit, an empty "CKTE|" field and an
// unknown element all give null.
qsb::CircuitElement* KeyElement(qsb::Circuit* circuit, const std::string& key) {
  if (!circuit) return nullptr;
  const std::string name = gfGetKeyPart("CKTE|", key, false);
  auto element = name.empty() ? nullptr : circuit->Elements().Item(std::string_view(name));
  return element ? element.get() : nullptr;
}

// Lists parents before children and siblings in their shown order, without recursion. The stack is
// filled in reverse because the last entry is taken first: with top nodes A (children a1, a2) and
// B it gives A, a1, a2, B.
std::vector<const platform::TreeNode*> DeviceTreeOrder(const platform::TreeView& tree) {
  std::vector<const platform::TreeNode*> out;
  std::vector<const platform::TreeNode*> stack(tree.TopNodes().rbegin(), tree.TopNodes().rend());
  while (!stack.empty()) {
    const platform::TreeNode* n = stack.back();
    stack.pop_back();
    out.push_back(n);
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace

// The tag tests form a chain in which the first match wins, so a tag holding several marks is
// painted by the earliest branch. Keep the order when adding a mark.
void gsColorDeviceNodesByCompletion(platform::TreeView& tree, qsb::Device* defaultDevice) {
  // Read once for the whole pass; it affects the circuit nodes only.
  const bool circuitsRequired = Program().flags.deviceCriteria[2];
  // Set anew at each node tagged "DV|" that has a device, and used by the pin nodes after it. Pin
  // nodes met before any such node count as not required.
  bool pinsRequired = false;
  qsb::Devices* devices = CurrentDevices();
  qsb::Device* device = defaultDevice;
  for (const platform::TreeNode* node : DeviceTreeOrder(tree)) {
    const std::string tag = node->Tag();
    const std::string key = node->Key();
    if (DeviceTagHolds(key, "DV|")) {
      const std::string name = gfGetKeyPart("DV|", key, false);
      // A key with a "DV|" field that finds no device falls back to the default device, not to the
      // one before it. With a null default the nodes that follow are left unpainted until a device
      // is found.
      auto found = devices && !name.empty() ? devices->Item(std::string_view(name)) : nullptr;
      device = found ? found.get() : defaultDevice;
    }
    // The guard is per node: an exception from a completion rule leaves that node's colour and the
    // walk goes on.
    try {
      if (DeviceTagHolds(tag, "DVEPS|")) {
        if (device) PaintDeviceStatus(tree, *node, gfGetPinFunctionsCompletion(device, pinsRequired));
      } else if (DeviceTagHolds(tag, "DVEP|")) {
        int32_t pin = 0;
        // A pin field that is not a whole number leaves the node unpainted.
        if (device && platform::TryParseInt32(gfGetKeyPart("DVEP|", key, false), pin))
          PaintDeviceStatus(tree, *node, gfGetPinFunctionCompletion(device, pin, pinsRequired));
      } else if (DeviceTagHolds(tag, "DVPTY|") || DeviceTagHolds(tag, "DVT|") || DeviceTagHolds(tag, "DVS|")) {
        // type and list nodes keep their colour here
      } else if (DeviceTagHolds(tag, "DVV|")) {
        if (device) PaintDeviceStatus(tree, *node, gfGetValueCompletion(device->DeviceType(), device->MeasuredValue(1).get()));
      } else if (DeviceTagHolds(tag, "DVO|")) {
        if (device) PaintDeviceStatus(tree, *node, gfGetToleranceCompletion(device->MeasuredValue(1).get()));
      } else if (DeviceTagHolds(tag, "DV|")) {
        if (device) {
          PaintDeviceStatus(tree, *node, gfGetDeviceCompletion(device));
          pinsRequired = gfPinFunctionsRequired(device);
        }
      } else if (DeviceTagHolds(tag, "CKTND|") || DeviceTagHolds(tag, "CKTS|") || DeviceTagHolds(tag, "CKTNDS|") ||
                 DeviceTagHolds(tag, "CKTCNCT|")) {
        // node lists and connections keep their colour
      } else if (DeviceTagHolds(tag, "CKTES|")) {
        if (qsb::Circuit* circuit = KeyCircuit(device, key))
          PaintDeviceStatus(tree, *node, gfGetCircuitElementsCompletion(circuit));
      } else if (DeviceTagHolds(tag, "CKTPN|")) {
        qsb::Circuit* circuit = KeyCircuit(device, key);
        // The pin is looked up inside its element, so both the "CKTE|" and the "CKTPN|" field of
        // the key must lead somewhere before the node is painted.
        if (qsb::CircuitElement* element = KeyElement(circuit, key)) {
          const std::string pinName = gfGetKeyPart("CKTPN|", key, false);
          if (auto pin = element->Pins().Item(std::string_view(pinName)))
            PaintDeviceStatus(tree, *node, gfGetElementPinCompletion(circuit, element, pin.get()));
        }
      } else if (DeviceTagHolds(tag, "CKTE|")) {
        qsb::Circuit* circuit = KeyCircuit(device, key);
        if (qsb::CircuitElement* element = KeyElement(circuit, key))
          PaintDeviceStatus(tree, *node, gfGetCircuitElementCompletion(circuit, element));
      } else if (DeviceTagHolds(tag, "CKT|")) {
        if (device)
          PaintDeviceStatus(tree, *node, gfGetCircuitCompletion(KeyCircuit(device, key), circuitsRequired));
      }
    } catch (const std::exception&) {
    }
  }
}

void gsColorDeviceTreesByCompletion() {
  // A tree that does not exist is skipped. As the default device is null, nodes ahead of the first
  // device key keep their colour.
  for (int index : {2, 7, 1, 3})
    if (platform::TreeView* tree = ProjectTree(index)) gsColorDeviceNodesByCompletion(*tree, nullptr);
}

}  // namespace qx
