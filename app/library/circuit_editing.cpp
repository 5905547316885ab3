#include "app/library/circuit_editing.h"

#include <vector>

#include "app/library/device_type_tables.h"
#include "boardlib/devices/circuit.h"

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

}  // namespace qx
