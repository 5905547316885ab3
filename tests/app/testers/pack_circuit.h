#pragma once
// A resistor pack's circuit for the tester-file tests: element R1 (10 kOhm) between pack pins 1
// and 2, element R2 without a value between pins 3 and 4.
#include <memory>
#include <string>
#include <tuple>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"

namespace qx::test {

struct PackCircuit {
  std::shared_ptr<qsb::Circuit> circuit = std::make_shared<qsb::Circuit>();
  std::shared_ptr<qsb::CircuitElement> unvalued;  // R2
};

inline PackCircuit TwoElementPackCircuit() {
  PackCircuit pack;
  for (const auto& [element, value, n1, n2] :
       {std::tuple{"R1", "10000,Ohm,2,2", "1", "2"}, std::tuple{"R2", "", "3", "4"}}) {
    auto e = pack.circuit->Element(element, "RES", value);
    e->PinDef("1", "");
    e->PinDef("2", "");
    pack.circuit->Node(n1, "EXT")->ConnectDef(element, "1", "ELEMENT");
    pack.circuit->Node(n2, "EXT")->ConnectDef(element, "2", "ELEMENT");
    if (std::string(value).empty()) pack.unvalued = e;
  }
  return pack;
}

}  // namespace qx::test
