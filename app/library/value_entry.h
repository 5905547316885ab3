#pragma once
// Typed device values and tolerances into a device value, circuit elements added by name with a
// default value, and the two look-ups of the device-to-part assignment.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qsb {
class Circuit;
class CircuitValue;
class Device;
class Part;
class Parts;
class Product;
}  // namespace qsb

namespace qx {

// "4.7K", "10mA" (a trailing unit letter of the value type cut); for the on/off and open/close
// types a word ("o", "Closed", "off") or a number. False for no value or an unreadable switch text.
bool gfSetValueFromText(std::string_view typeKey, qsb::CircuitValue* value, std::string_view text);
// "5", "5,10", "+5%, -10%"; the type "SWITCH" is left as it is (true). False when nothing is read.
bool gfSetToleranceFromText(std::string_view typeKey, qsb::CircuitValue* value, std::string_view text,
                            bool bSetPlus, bool bSetMinus);
// Adds the named elements the circuit lacks, each with the device's first value (when of its
// element type's kind) or the defaults entry's, and its default pins.
void gfAddCircuitElements(qsb::Device& device, qsb::Circuit& circuit, std::string_view names,
                          int32_t defaultsIndex, const std::string& elementType);
void gsDeleteAllCircuitElements(qsb::Circuit& circuit);
// The product's device of the device's key, added as a copy when missing.
std::shared_ptr<qsb::Device> gfGetProductDevice(qsb::Product& product,
                                                const std::shared_ptr<qsb::Device>& device);
std::shared_ptr<qsb::Part> gfGetFirstPartOfDevice(const qsb::Device* device, const qsb::Parts& parts);

}  // namespace qx
