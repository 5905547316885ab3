#pragma once
// Circuit editing steps the device editor shares: element pins from the element type's default
// pin names, and the removal of an element with its connections.
#include <memory>
#include <string>

namespace qsb {
class Circuit;
class Device;
class CircuitElement;
}  // namespace qsb

namespace qx {

// Gives the element the default pins of its type ("1,Analog|2,Analog" ...).
void gsDefineElementPins(qsb::CircuitElement& element);
// Removes the element (by its key) from the circuit and every connection whose object is the
// element's name, compared without regard to case, from the circuit's nodes; the reference is
// cleared.
void gsDeleteCircuitElement(qsb::Circuit& circuit, std::shared_ptr<qsb::CircuitElement>& element);

// Connects the pin `item` of every element of the name list ("R1-R5"; kind "ELEMENT"), or the
// node `item` of every sub-circuit in it (any other kind), to the circuit's node of that name
// (made as an external node when missing). Messages for a bad list, no circuit, a missing element
// or sub-circuit (the rest stops), and an existing connection or a missing pin (the rest goes on).
// A device pin named like the node becomes Analog. The number of connections made.
int32_t gsAddNodeConnections(qsb::Device& device, qsb::Circuit* circuit, const std::string& nodeName,
                             const std::string& names, const std::string& item, const std::string& kind);

// Connects a pack device's pins to the elements of its circuit, taken by their place in the
// circuit's elements: style 1 every pin but the common one to the first pin of the next element
// and the common pin to the second pin of all; 2 pins 2k-1 and 2k to element k; 3 pins k and
// N + 1 - k to element k. Diode elements use the diode letter ("a" or "c", any case) and its
// counterpart for "1" and "2" as the style names them. A pin without an element stays free.
// The number of connections made (none without a circuit).
int32_t gsAutoConnectPackPins(qsb::Device& device, int32_t style, const std::string& commonPin,
                              const std::string& diodePin);
// Every device pin becomes Analog when its like-named node of the circuit has a connection, else
// IntNC. Nothing without a circuit.
void gsSetPinFunctionsFromCircuit(qsb::Device& device, qsb::Circuit* circuit);
// The first free node name of the prefix ("" gives "1", "2", ...; "Int" gives "Int1", ...): a
// name taken by any node of the circuit is skipped.
std::string gfGetNextNodeName(qsb::Circuit* circuit, const std::string& prefix);
// The first free element name of the defaults entry's prefix ("R1", "FT1", "T1"): a name taken
// by any element of the circuit is skipped.
std::string gfGetNextElementName(qsb::Circuit* circuit, int32_t defaultsIndex);

}  // namespace qx
