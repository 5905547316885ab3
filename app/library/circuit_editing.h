#pragma once
// Circuit editing steps the device editor shares: element pins from the element type's default
// pin names, and the removal of an element with its connections.
#include <string>

namespace qsb {
class Circuit;
class CircuitElement;
}  // namespace qsb

namespace qx {

// Gives the element the default pins of its type ("1,Analog|2,Analog" ...).
void gsDefineElementPins(qsb::CircuitElement& element);
// Removes the element from the circuit and its connections from the circuit's nodes.
void gsDeleteCircuitElement(qsb::Circuit& circuit, const std::string& elementName);

}  // namespace qx
