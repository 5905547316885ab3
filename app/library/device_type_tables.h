#pragma once
// The device type vocabulary: the 46 device type keys with the part types they are tested as
// (the part type map), the built-in defaults of each part type (the device defaults table), the
// value type names, the default pins of element types and the pin functions a type allows; the
// two settings file sections that store the map and the defaults.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/library/device_library_state.h"

namespace platform {
class ComboBox;
class TextWriter;
}  // namespace platform
namespace qsb {
class CircuitBoard;
}

namespace qx {

// The 46 keys in key order.
const std::vector<std::string>& DeviceTypeKeyTable();

// Start-up: the map from the key table; the defaults from the built-in table (12 entries).
void gsInitDeviceTypeNames();
void gsInitDeviceDefaults();

// The "TestPartTypeAs" section: "<Map>KEY|TestAs</Map>" per entry. The reader starts on the
// section's start line and leaves the index on its end line (or past the last line).
void gsWriteTestPartTypeMap(platform::TextWriter& file, std::string_view indent);
void gsReadTestPartTypeMap(const std::vector<std::string>& lines, size_t& index);
// The "DefaultValues" section: one "Defaults" block (Type, Value, pTol, nTol, ValueType) per
// entry, numbers written with "." and read with "." or ",". Blocks are matched to the table by
// their Type; a type the table lacks is appended. A block ends at "</Defaults>", the next
// "<Defaults>" or the section's end.
void gsWriteDeviceDefaultValues(platform::TextWriter& file, std::string_view indent);
void gsReadDeviceDefaultValues(const std::vector<std::string>& lines, size_t& index);

std::string gfGetDefaultTestAsType(std::string_view typeKey);
bool gfGetBuiltInDefault(std::string_view typeName, DeviceDefault& entry);

// The TestAs of the key's map entry (exact comparison); "Pin Library" when no entry has it.
std::string gfGetDeviceTypeDesc(std::string_view typeKey);
// Index of the first defaults entry of that TypeName, -1 when none (or an empty name); on
// success `unit` is the unit symbol of its value type.
int32_t gfFindCircuitValue(std::string_view typeName, const std::vector<DeviceDefault>& defaults,
                           std::string& unit);
// "None" .. "String" for 0 to 13; empty for any other code.
std::string gfGetValueTypeName(int32_t valueType);
// The 15 part type names in the map window's order.
void gsGetPartTypeNames(std::vector<std::string>& names);
// "1,Analog|2,Analog" and the like; `pinNames` unchanged for a type without default pins.
void gsGetDefaultPinNames(std::string_view elementType, std::string& pinNames);
bool gfIsPinFunctionValidForType(int32_t pinFunction, std::string_view typeKey);
// Types whose defaults can be applied from their type node ("DIODE", "RES", "SWITCH", ...), and
// those of them with default pin functions (device_type_defaults_menu.cpp).
bool gfHasTypeDefaults(std::string_view typeKey);
bool gfHasPinFunctionDefaults(std::string_view typeKey);

// The keys sorted alphabetically (combo) or in key order (list).
void gsFillDeviceTypeCombo(platform::ComboBox& combo);
void gsFillDeviceTypeList(platform::ComboBox& list);
// One count per map entry: the board's parts whose PartType equals the entry's key.
void gsCountPartsByDeviceType(qsb::CircuitBoard& board, std::vector<int32_t>& counts);
// Devices of the board's parts without a part name get the type key of their part.
void gsSetDevicePartNamesFromParts(qsb::CircuitBoard& board);

}  // namespace qx
