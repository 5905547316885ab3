#include "app/library/circuit_editing.h"

#include <vector>

#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "platform/ui/messages.h"

namespace qx {

void gsDefineElementPins(qsb::CircuitElement& element) {
  std::string pins;
  gsGetDefaultPinNames(element.ElementType(), pins);
  size_t from = 0;
  while (!pins.empty()) {
    const size_t bar = pins.find('|', from);
    const std::string item = pins.substr(from, bar == std::string::npos ? bar : bar - from);
    const size_t comma = item.find(',');
    if (comma != std::string::npos) element.PinDef(item.substr(0, comma), item.substr(comma + 1));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
}

void gsDeleteCircuitElement(qsb::Circuit& circuit, const std::string& elementName) {
  for (const auto& node : circuit.Nodes()) {
    std::vector<std::string> items;
    for (const auto& c : node->Connections())
      if (c->ObjectRef() == elementName) items.push_back(c->ItemRef());
    for (const std::string& item : items) node->psRemoveNodeConnection(elementName, item);
  }
  if (circuit.Elements().Contains(elementName)) circuit.Elements().Remove(elementName);
}

int32_t gsAddNodeConnections(qsb::Device& device, qsb::Circuit* circuit, const std::string& nodeName,
                             const std::string& names, const std::string& item, const std::string& kind) {
  std::vector<std::string> list;
  if (names.empty() || gfParsePinList(names, list) == 0) {
    platform::MsgBox("Invalid element name or sequence");
    return 0;
  }
  if (!circuit) {
    platform::MsgBox("No Circuit is selected!");
    return 0;
  }
  auto node = circuit->Node(nodeName, "EXT");
  if (!node) return 0;
  int32_t made = 0;
  for (const auto& name : list) {
    std::string object;
    std::string pin = item;
    if (kind == "ELEMENT") {
      const auto element = circuit->Elements().Item(std::string_view(name));
      if (!element) {
        platform::MsgBox("Could not find Element " + name + "!");
        return made;
      }
      object = element->Name();
      if (node->Connected(object, item)) {
        platform::MsgBox("Pin is already connected to " + object + "." + item + "!");
        continue;
      }
      const auto elementPin = element->Pins().Item(std::string_view(item));
      if (!elementPin) {
        platform::MsgBox("Could not find pin " + object + "." + item + "!");
        continue;
      }
      pin = elementPin->Name();
    } else {
      const auto sub = circuit->Circuits().Item(std::string_view(name));
      if (!sub) {
        platform::MsgBox("Could not find Circuit " + name + "!");
        return made;
      }
      object = sub->Name();
      if (node->Connected(object, item)) {
        platform::MsgBox("Pin is already connected to " + object + "." + item + "!");
        continue;
      }
    }
    node->ConnectDef(object, pin, kind);
    ++made;
    const int32_t devicePin = device.LookUpPin(nodeName);
    if (devicePin >= 1 && device.PinName(devicePin) == nodeName)
      device.SetPinFunction(devicePin, qsb::qviPinFunction::qvPFAnalog);
  }
  return made;
}

}  // namespace qx
