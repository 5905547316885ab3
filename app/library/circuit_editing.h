#pragma once
// Circuit editing steps the device editor shares: element pins from the element type's default
// pin names, and the removal of an element with its connections.
#include <string>

namespace qsb {
class Circuit;
class Device;
class CircuitElement;
}  // namespace qsb

namespace qx {

// Gives the element the default pins of its type ("1,Analog|2,Analog" ...).
void gsDefineElementPins(qsb::CircuitElement& element);
// Removes the element from the circuit and its connections from the circuit's nodes.
void gsDeleteCircuitElement(qsb::Circuit& circuit, const std::string& elementName);

// Connects the pin `item` of every element of the name list ("R1-R5"; kind "ELEMENT"), or the
// node `item` of every sub-circuit in it (any other kind), to the circuit's node of that name
// (made as an external node when missing). Messages for a bad list, no circuit, a missing element
// or sub-circuit (the rest stops), and an existing connection or a missing pin (the rest goes on).
// A device pin named like the node becomes Analog. The number of connections made.
int32_t gsAddNodeConnections(qsb::Device& device, qsb::Circuit* circuit, const std::string& nodeName,
                             const std::string& names, const std::string& item, const std::string& kind);

}  // namespace qx
