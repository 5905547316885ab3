#pragma once
// Name lists typed into the device editor ("1-10", "R1-R8,C2"), circuit nodes made from them,
// the external nodes of multi-element devices, the default pin maps and their application to
// devices, and the classes of device type keys the editor and the outputs ask.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/settings_file.h"

namespace qsb {
class Circuit;
class CircuitNode;
class Device;
}  // namespace qsb

namespace qx {

// At most this many names come from one list.
inline constexpr int32_t kMaxPinListNames = 100000;

// Names separated by ","; "R1-R8" a range (same prefix without regard to case, first number
// below the last). The number of names; 0, with no names, for a list that would give more than
// kMaxPinListNames.
int32_t gfParsePinList(std::string_view list, std::vector<std::string>& names);
// Adds the nodes the circuit lacks; "Invalid name or sequence" when the list gives no name.
void gsAddCircuitNodesFromList(qsb::Circuit& circuit, std::string_view list, const std::string& access);
void psAddMultiElementExtNodes(qsb::Device& device);
std::shared_ptr<qsb::CircuitNode> pfGetOrAddCircuitNode(qsb::Circuit& circuit, const std::string& name,
                                                        const std::string& access, float x, float y);
int32_t pfCountInternalNodes(qsb::Circuit& circuit);

// The pin maps in force: the named ones of the settings file, the analog map (both set when the
// settings subsystem is made, gsInitDefaultPinNames of app/base/pin_map_dialog.h).
std::vector<int32_t> gfGetPinMap(PinMapKind kind);
const std::vector<int32_t>& gfGetAnalogPinMap();
// Pin "n" (or, failing that, the pin at position n named "A" or "C" where the map gives an anode
// or a cathode) gets entry n - 1; then the device's completion is updated. True.
bool gfApplyPinMap(qsb::Device& device, const std::vector<int32_t>& map);
int32_t pfApplyPinMapToType(std::string_view typeKey, const std::vector<int32_t>& map);
int32_t gfSetDefaultPinFunctionsForType(std::string_view typeKey, bool bAsk);
// The default pin map of the type (diode, transistor, FET, polarised capacitor or the analog
// map of RES and CAP); empty for a type without one.
std::vector<int32_t> gfGetDefaultPinMapForType(std::string_view typeKey);
// The device editor's pin function defaults for the device it shows: as the type's default map,
// except that "ZENER" takes the Zener map and "LED" is left alone.
void gsSetDefaultPinFunctions(qsb::Device& device);

bool gfHasDefaultPinMap(std::string_view typeKey);
bool gfHasValueDefaults(std::string_view typeKey);
bool gfIsTwoPinDeviceType(std::string_view typeKey);
int32_t gfGetTwoPinFunction(std::string_view typeKey);
bool gfIsPinCountValidForType(std::string_view typeKey, int32_t pinCount);
// Kind 2 valued types, kind 3 transistors; any other kind false.
bool gfIsDeviceTypeOfKind(std::string_view typeKey, int32_t kind);
bool gfIsMultiElementDevice(const qsb::Device& device);

}  // namespace qx
