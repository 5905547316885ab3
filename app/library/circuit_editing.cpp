/*
 * Edits the circuit inside a device: gives elements their pins, connects nodes to elements or
 * sub-circuits, removes elements and finds free names. Connections are kept in the circuit's
 * nodes, so deleting an element means cleaning the nodes as well as the element list. Device pins
 * and circuit nodes are tied by name alone, and the pin functions follow from that tie: a pin
 * whose like-named node has a connection counts as Analog. gsSetPinFunctionsFromCircuit brings the
 * pins back in line after steps that change connections without touching them.
 */
#include "app/library/circuit_editing.h"

#include <vector>

#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

// Splits the list at each '|' and every item at its first comma: "1,Analog|2,Analog" gives
// PinDef("1", "Analog"), then PinDef("2", "Analog"). The loop ends through the break at the last
// item; an item without a comma is passed over, and an empty list defines no pins.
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

void gsDeleteCircuitElement(qsb::Circuit& circuit, std::shared_ptr<qsb::CircuitElement>& element) {
  if (!element) return;
  const std::string name = platform::AsciiUpper(element->Name());
  for (const auto& node : circuit.Nodes()) {
    if (!node) continue;
    // Removing shifts the connections: look again from the first after each removal.
    for (bool again = true; again;) {
      again = false;
      for (const auto& c : node->Connections()) {
        if (!c || platform::AsciiUpper(c->ObjectRef()) != name) continue;
        auto& list = node->Connections();
        // Key and place are read before the removal, since c refers into the list and must not be
        // used once its entry is gone.
        const std::string key = c->Key();
        const int32_t place = list.IndexOf(c.get());
        // By its key; a connection not found under its key goes by its place.
        again = list.Remove(std::string_view(key)) || list.Remove(place);
        // Leaves the range loop because the list may have shifted. When neither removal worked,
        // again is false, so the search of this node ends instead of repeating for ever.
        break;
      }
    }
  }
  // An element without a key is looked up under its name; the caller's reference is cleared even
  // when the list holds no such entry.
  const std::string key = element->Key().empty() ? element->Name() : element->Key();
  if (circuit.Elements().Contains(key)) circuit.Elements().Remove(std::string_view(key));
  element.reset();
}

// The name list and the circuit are checked before the node is fetched, as fetching can make the
// node. Connections made before a stop stay and are counted: with "R1-R5" and R3 missing, R1 and
// R2 are connected and 2 is returned.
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
      // The pin's own name is stored rather than the typed text, which served only as the lookup
      // key.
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
    // The found pin's name is compared with the node name again, so only an exact match turns the
    // pin Analog.
    const int32_t devicePin = device.LookUpPin(nodeName);
    if (devicePin >= 1 && device.PinName(devicePin) == nodeName)
      device.SetPinFunction(devicePin, qsb::qviPinFunction::qvPFAnalog);
  }
  return made;
}

// Walks the device pins once while counter carries the element number from pin to pin. With four
// pins, common pin "4" and letter A, style 1 connects pins 1 to 3 to the C side of diodes 1 to 3,
// and pin 4 to the A side of all. With eight pins, style 3 counts up to 4 over pins 1 to 4 and
// then down, so pin 5 meets element 4 and pin 8 element 1.
int32_t gsAutoConnectPackPins(qsb::Device& device, int32_t style, const std::string& commonPin,
                              const std::string& diodePin) {
  const auto circuit = device.Circuit();
  if (!circuit || style < 1 || style > 3) return 0;
  const std::string letter = platform::AsciiUpper(diodePin);
  const std::string counterpart = letter == "A" ? "C" : "A";
  auto& elements = circuit->Elements();
  const int32_t pins = device.PinCount();
  int32_t made = 0;
  // Pin 1 or 2 of element k; a diode takes the letters given for them.
  const auto connect = [&](qsb::CircuitNode& node, int32_t k, bool first, const std::string& diodeName) {
    // Element places run from 1 to Count; outside that range nothing is connected, which is how
    // surplus pins stay free.
    const auto element = k >= 1 && k <= elements.Count() ? elements.Item(k) : nullptr;
    if (!element) return;
    const bool diode = element->ElementType() == "DIODE";
    if (node.ConnectDef(element->Key(), diode ? diodeName : (first ? "1" : "2"), "ELEMENT")) ++made;
  };
  int32_t counter = 0;
  for (int32_t i = 1; i <= pins; ++i) {
    const auto node = circuit->Node(device.PinName(i), "EXT");
    if (!node) continue;
    if (style == 1) {
      if (device.PinName(i) != commonPin) {
        // The common pin does not move counter, so it can sit anywhere among the pins without an
        // element being passed over.
        connect(*node, ++counter, true, counterpart);
      } else {
        for (int32_t k = 1; k <= elements.Count(); ++k) connect(*node, k, false, letter);
      }
    } else if (style == 2) {
      if (i % 2 == 1)
        connect(*node, ++counter, true, letter);
      else
        connect(*node, counter, false, counterpart);
    } else if (2.0 * i <= static_cast<double>(pins)) {
      connect(*node, ++counter, true, letter);
    } else {
      connect(*node, counter--, false, counterpart);
    }
  }
  return made;
}

void gsSetPinFunctionsFromCircuit(qsb::Device& device, qsb::Circuit* circuit) {
  if (!circuit) return;
  for (int32_t p = 1; p <= device.PinCount(); ++p) {
    // Looks the node up without making it, unlike the Node call used for connecting. The pin is
    // written either way, so a function set earlier is replaced.
    const auto node = circuit->Nodes().Item(std::string_view(device.PinName(p)));
    device.SetPinFunction(p, node && !node->Connections().Empty() ? qsb::qviPinFunction::qvPFAnalog
                                                                  : qsb::qviPinFunction::qvPFIntNC);
  }
}

std::string gfGetNextNodeName(qsb::Circuit* circuit, const std::string& prefix) {
  // Counts from 1 and takes the first gap: with nodes 1, 2 and 4 and an empty prefix the answer is
  // "3". Without a circuit it is the prefix followed by 1.
  int64_t next = 1;
  while (circuit && circuit->Nodes().Item(std::string_view(prefix + platform::FormatInt(next)))) ++next;
  return prefix + platform::FormatInt(next);
}

std::string gfGetNextElementName(qsb::Circuit* circuit, int32_t defaultsIndex) {
  const auto& defaults = DeviceLib().DeviceDefaults;
  // The index counts from 0; outside the table the result is an empty name.
  if (defaultsIndex < 0 || static_cast<size_t>(defaultsIndex) >= defaults.size()) return {};
  const std::string& prefix = defaults[static_cast<size_t>(defaultsIndex)].NamePrefix;
  int64_t next = 1;
  while (circuit && circuit->Elements().Item(std::string_view(prefix + platform::FormatInt(next)))) ++next;
  return prefix + platform::FormatInt(next);
}

}  // namespace qx
