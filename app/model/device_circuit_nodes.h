#pragma once
// External nodes of a device circuit: which "EXT" node (a part pin) an element's pin reaches.
#include <cstdint>
#include <string>

namespace qsb {
class Circuit;
class CircuitElement;
}  // namespace qsb

namespace qx {

// The name of the "EXT" node whose connection names the element and pin with connect type
// "ELEMENT" (exact compares); "" when there is none.
std::string gfGetExtNodeName(const std::string& elementName, const std::string& pinName,
                             qsb::Circuit& circuit);
// True when pins 1 and 2 of the element both reach external nodes: their names (the part's pin
// names) and pin functions are given back; nothing is written otherwise.
bool gfGetElementExtNodes(qsb::Circuit& circuit, qsb::CircuitElement& element, std::string& node1,
                          std::string& node2, int32_t& function1, int32_t& function2);

}  // namespace qx
