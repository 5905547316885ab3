// External nodes of a device circuit.
#include "app/model/device_circuit_nodes.h"

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"

namespace qx {

std::string gfGetExtNodeName(const std::string& elementName, const std::string& pinName,
                             qsb::Circuit& circuit) {
  // The first matching node in the circuit's order wins.
  for (const auto& node : circuit.Nodes()) {
    if (node->Access() != "EXT") continue;
    // All three fields must agree on the same connection; a match spread over two connections does
    // not count.
    for (const auto& c : node->Connections())
      if (c->ObjectRef() == elementName && c->ItemRef() == pinName && c->ConnectType() == "ELEMENT")
        return node->Name();
  }
  return {};
}

bool gfGetElementExtNodes(qsb::Circuit& circuit, qsb::CircuitElement& element, std::string& node1,
                          std::string& node2, int32_t& function1, int32_t& function2) {
  if (element.Pins().Count() < 2) return false;
  auto pin1 = element.Pins().Item(1);
  auto pin2 = element.Pins().Item(2);
  // The names go into locals first, so that the caller's four outputs stay untouched when only one
  // pin reaches an external node. Item counts from 1, which is why the count is checked before
  // pins 1 and 2 are fetched.
  const std::string n1 = gfGetExtNodeName(element.Name(), pin1->Name(), circuit);
  const std::string n2 = gfGetExtNodeName(element.Name(), pin2->Name(), circuit);
  if (n1.empty() || n2.empty()) return false;
  node1 = n1;
  node2 = n2;
  function1 = static_cast<int32_t>(pin1->PinFunction());
  function2 = static_cast<int32_t>(pin2->PinFunction());
  return true;
}

}  // namespace qx
