#pragma once
// Device values, tolerances, keys and types as the CAD readers find them: engineering notation
// both ways (4K7, 10nF, 4.7K), tolerance texts (+/-5%, +10,-20, 50PPM), value types from value
// texts and part types, device keys, the standard device type words and pin function words.
// No state apart from the import context's device type word table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cadreader/core/value_texts.h"

namespace qsb {
class Device;
class Devices;
class Part;
}  // namespace qsb

namespace qdr {

// ---- Numbers ----
// Engineering text of a value: 4700 gives "4.7K", 1.5E-12 gives "1.5p" (three decimals at most).
std::string pfConvSingleToEngFormat(float value);
// The locale's single of a text, 0 when it does not convert.
float pfGetSingleValue(std::string_view text);

// ---- Value types (qviValueType codes) ----
int32_t GetValueTypeFromValueStr(std::string_view text);
int32_t gfGetValueTypeFromPartType(std::string_view partType);
int32_t gfDRGetValueTypeFromPartType(std::string_view partType);

// ---- Tolerances ----
// "", "+/-5%" or "+5,-10%".
std::string gfBuildTolDesc(float plus, float minus);
// Type, engineering value (unless 0) and "," tolerance description (unless empty).
std::string gfBuildDeviceKey(std::string_view deviceType, float value, float minusTol, float plusTol);

// ---- Devices ----
// The device keyed by type, value and tolerances (also under the key of earlier versions,
// which wrote values below 1 nF with too few digits); none when missing.
std::shared_ptr<qsb::Device> gfDRFindMatchingDevice(qsb::Devices& devices, std::string_view deviceType,
                                                    int32_t valueType, float value, float plusTol,
                                                    float minusTol);
std::shared_ptr<qsb::Device> gfGetDevice(qsb::Devices* devices, std::string_view key);
std::shared_ptr<qsb::Device> gfAddDiscreteDevice(qsb::Devices& devices, std::string key,
                                                 const std::string& deviceType, int32_t valueType,
                                                 float value, float plusTol, float minusTol);
void gsSetDeviceValTolRatingFromStrings(qsb::Device* device, std::string_view valueText,
                                        std::string_view toleranceText, std::string_view ratingText);
void gsMergePartDataToDevice(qsb::Part& part, qsb::Device* device, std::string_view valueText,
                             std::string_view toleranceText);

// ---- Type and pin words ----
// What sets the one device type classifier apart for its callers.
struct DeviceTypeWords {
  // Keys a description may start with, tried when no rule decides.
  const std::vector<std::string>* startKeys = nullptr;
  // "Var" in a capacitor's description makes it VCAP.
  bool variableCapacitor = false;
  // The whole word "VRES" is a potentiometer like a text starting with "POT" (the readers' type
  // words); without it "VRES" falls through to the key list, which reaches "VR" first.
  bool vresWordIsPot = true;
};
// The device type of a type word or description by the rules the readers and the program share:
// "" when undecided, "OTHER" when no rule and no start key fits.
std::string gfClassifyDeviceType(std::string_view text, int32_t pinCount, const DeviceTypeWords& words);

void gsDRLoadDeviceTypesArray();
// A standard device type word from a type word or description ("" when undecided).
std::string gfDRGetStandardDeviceType(std::string_view text, int32_t pinCount);
std::string gfDRGetDeviceTypeFromDesc(std::string_view description, int32_t pinCount);
std::string gfDRGetPinFunction(std::string_view deviceType, std::string_view pinName);

}  // namespace qdr
