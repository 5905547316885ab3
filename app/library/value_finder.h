#pragma once
// Component values, ratings and tolerances found in free texts of CAD and BOM data ("4.7KOhm",
// "1/8W", "5%"), the natural value type of each device type, the value and tolerance prompts,
// the grid cells of values and tolerances, and the device defaults copied into devices.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/library/device_library_state.h"

namespace qsb {
class CircuitElement;
class CircuitValue;
class Device;
class Devices;
class Part;
}  // namespace qsb

namespace qx {

// The micro multiplier of the callers' unit tables (the single just above 1e-6).
inline constexpr float kValueMicro = 1.0000001e-6f;

// True when the text ends in the unit word (first occurrence, any letter case) after a number
// that suits the value type; `valueText` then receives the normalised number ("4.7K", "22uF",
// ".125W"), always with "." as the decimal point. Type 13 matches the unit word as a pattern.
bool gfFindValueInText(std::string_view text, std::string_view unit, int32_t valueType,
                       std::string& valueText, float multiplier);
bool pfApplyUnitPrefix(std::string& numberText, std::string_view unit, int32_t valueType, float multiplier);
// A power, voltage or current rating ("1/8W", "500mW", "5V").
bool gfFindRatingInText(std::string_view text, std::string& rating);
bool pfFindToleranceInText(std::string_view text, std::string& numberText);
std::string gfNormalizeValueEntry(std::string_view text);
bool gfCheckValueEntry(std::string_view text, std::string& entry);
void gsParseValueText(qsb::Part& part, std::string_view valueText, std::string_view toleranceText,
                      float& value, int32_t& valueType, float& nTol, float& pTol);

int32_t gfGetDeviceValueType(std::string_view typeKey);
bool gfIsDeviceValueType(std::string_view typeKey, int32_t valueType);

// The "Edit Value" prompts; empty when cancelled.
std::string gfInputDeviceValue(const qsb::Device& device, std::string_view currentText);
std::string gfInputDeviceTolerance(const qsb::Device& device);

// A value grid cell: column 0 the value, 1 the plus, 2 the minus tolerance, in the entry's
// display kind (1 percent, 2 absolute limits, 3 a single setting).
std::string gfGetValueGridText(int32_t displayKind, const qsb::CircuitValue* value, int32_t column);
bool gfSetToleranceFromGridText(std::string_view text, const DeviceDefault& entry, qsb::CircuitValue& value,
                                bool bPlus, bool bMinus);
// "R1, 4.7KOhm, RES".
std::string gfGetElementText(qsb::CircuitElement& element);

bool gfApplyDeviceDefaults(qsb::Device* device, bool bValue, bool bTol, bool bOnlyIfZero);
// Over the current product's devices of that type; how many changed.
int32_t gfApplyDefaultsToType(std::string_view typeKey, bool bValue, bool bTol, bool bOnlyIfZero);
bool gfGetDefaultTolerances(std::string_view typeKey, float& pTol, float& nTol);
// Zero tolerances of valued devices get their type's defaults (setting "AutoSetTolDefaults").
void gsApplyDefaultTolerances(qsb::Devices& devices);
std::shared_ptr<qsb::Device> gfFindDeviceByValue(const qsb::Devices& devices, std::string_view typeKey,
                                                 int32_t valueType, float value, float pTol, float nTol);

}  // namespace qx
