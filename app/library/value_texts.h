#pragma once
// The shared vocabulary of device values: values, units and tolerances as text and read back,
// value types from unit and type words, pack types, pin role finders over devices and elements,
// the external nodes of element pins, and the value text normaliser of the tester files.
// Numbers are written with "." and read with "." or ",".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/base/pin_map_dialog.h"  // gfGetPinFunctionName
#include "app/model/device_circuit_nodes.h"
#include "boardlib/devices/circuit_value.h"

namespace qsb {
class Circuit;
class CircuitElement;
class Device;
class Devices;
}  // namespace qsb

namespace qx {

// 1 "Ohm", 2 "F", 3 "H", 4 "V", 5 "A"; empty for every other code.
std::string gfGetValueUnitText(int32_t valueType);
inline std::string gfGetValueUnitSymbol(int32_t valueType) { return gfGetValueUnitText(valueType); }
// The engineering text of device values: "0" for 0, else the magnitude (compared in double
// precision) scaled to G, M, K, none, m, u, n, p or f with at most three decimals. Unlike the
// shared gfConvSngToEngFormat the nano band reaches down to 1e-12 and the pico band to 1e-15, so
// 2.2e-11 is ".022n" and 4.7e-13 ".47p"; the single nearest 1e-6 is "1000n".
std::string gfGetEngineeringText(float value);
// Engineering text and unit ("4.7KOhm"); "Undefined" for no value.
std::string gfGetValueText(const qsb::CircuitValue* value, bool noUnit = false, bool noOhm = false);
// "Open"/"Close", "On"/"Off" for the switch-like types, else the value text; empty for no value.
std::string gfGetValueDisplayText(std::string_view valueKey, const qsb::CircuitValue* value);
std::string gfGetOnOffText(float value);
std::string gfGetOpenCloseText(float value);
// "+/- 5%" or "+5, -10%"; empty for no value or the type "SWITCH".
std::string gfGetToleranceText(std::string_view deviceType, const qsb::CircuitValue* value);
// "+/-5%", "+5,-10%"; empty when both are 0.
std::string gfFormatBOMTolerance(float pTol, float nTol);
// Reads "5%", "+5%, -10%", "50 PPM" into the first (plus) and second (minus) tolerance. "+/-",
// "%", "V" and "A" are removed as written; "PPM" (scaling by 0.0001) and "PCT" in any letter
// case. An empty text, or one of markers only, leaves both as they were.
void gsParseToleranceText(std::string_view text, float& first, float& second);
// "1000,Ohm,5,5"; a zero minus tolerance before a non-zero plus one is written ("1000,Ohm,0,10").
std::string gfBuildValueDefText(float value, std::string_view unit, float nTol, float pTol);
int32_t gfGetValueTypeFromUnit(std::string_view unit);
// The value type that suits a device or part type word ("RES" 1, "CPCK" 2, "NPN" 11 ...).
int32_t gfGetDeviceTypeFromText(std::string_view text);
// "RES" with more than 2 pins becomes "RPCK", "CAP" "CPCK", "DIODE" "DPCK", "LED" "LEDPCK".
std::string gfGetPackTypeForPins(std::string_view deviceType, int32_t pinCount);
// The device's first value; none when it has none or only the blank value every new device holds.
std::shared_ptr<qsb::CircuitValue> gfGetFirstDeviceValue(const qsb::Device& device);
std::shared_ptr<qsb::Device> gfGetLibraryDevice(const qsb::Devices* devices, std::string_view key);

int32_t gfFindPinByFunction(const qsb::Device& device, int32_t pinFunction);
bool gfGetDeviceTransistorPins(const qsb::Device* device, int32_t& emitter, int32_t& base,
                               int32_t& collector);
bool gfGetElementTransistorPins(const qsb::CircuitElement& element, int32_t& emitter, int32_t& base,
                                int32_t& collector);
// Walks a diode pack two role pins at a time from `start`.
bool gfGetNextDiodePins(const qsb::Device& device, int32_t& start, int32_t& anode, int32_t& cathode);
// gfGetExtNodeName and gfGetElementExtNodes: app/model/device_circuit_nodes.h. The three-pin form:
bool gfGetElementExtNodes3(qsb::Circuit& circuit, qsb::CircuitElement& element, std::string& node1,
                           std::string& node2, std::string& node3, int32_t& function1, int32_t& function2,
                           int32_t& function3);

// "4.7k", "10k", "2.2u", "4.7K" (from 4700): a component value for tester files; "**" when the
// text holds no number. A prefix letter between digits is the decimal point ("2u2" is "2.2u");
// "," reads as "." in any locale.
std::string NormalizeValueText(std::string_view text);
std::string gfKeepDigitsAndPoint(std::string_view text);
// Both package height settings back to 0.1 inch.
void gsInitPackageHeightDefaults();

}  // namespace qx
