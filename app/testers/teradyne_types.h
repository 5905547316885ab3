#pragma once
// The Teradyne tester's words for a library device: its component type, whether the tester
// measures it as an analog component (with its value text and default tolerance), the value
// text of a measured value, and the pin-function checks the types turn on.
#include <string>

namespace qsb {
class CircuitValue;
class Device;
}  // namespace qsb

namespace qx {

// A pin with function anode and one with cathode; base, emitter and collector; drain, gate and
// source.
bool gfHasDiodePinFunctions(const qsb::Device& device);
bool gfHasTransistorPinFunctions(const qsb::Device& device);
bool gfHasFETPinFunctions(const qsb::Device& device);

// "R", "RV", "C", "CR", "ICA16", "DIC14", "UK3", ...; "" for no device. Type words compare
// case-sensitively. A switch or jumper without a measured value is taken as closed.
std::string gfTeradyneComponentTypeFromDevice(const qsb::Device* device);
// True for the analog types; `valueText` is set for every device with a first measured value,
// `toleranceText` to the type's default ("10%", "20%", ...) where it has one.
bool gfPartIsTeradyneAnalog(const qsb::Device* device, std::string& valueText, std::string& toleranceText);
// Farads and henries in engineering form in capitals (100N), ohms above 1000 likewise (1.5K),
// other values as plain decimals with "."; "" for no value.
std::string pfGetCKTValueText(const qsb::CircuitValue* value);

}  // namespace qx
