#include "app/base/device_types.h"

#include "app/base/program_state.h"
#include "app/base/program_strings.h"
#include "cadreader/core/device_values.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

constexpr int32_t kResourceNotFound = 326;
constexpr int32_t kKeyCount = 46;

}  // namespace

void gsLoadDeviceTypeKeys(int32_t firstID) {
  std::vector<std::string> keys(kKeyCount);
  for (int32_t i = 0; i < kKeyCount; ++i) {
    if (!ProgramStrings().Has(firstID + i))
      platform::Raise(kResourceNotFound, "gsLoadDeviceTypeKeys",
                      "Resource with identifier '" + std::to_string(firstID + i) + "' not found");
    keys[static_cast<size_t>(i)] = ProgramStrings().Get(firstID + i);
  }
  Program().tables.DeviceTypeKeys = std::move(keys);
}

const std::vector<std::string>& DeviceTypeKeys() { return Program().tables.DeviceTypeKeys; }

std::string gfGetDeviceTypeFromDesc(std::string_view description, int32_t pinCount) {
  // The readers' classifier over the program's keys, with "Var" making a capacitor variable and
  // "VRES" left to the key list (where "VR" comes first).
  qdr::DeviceTypeWords words;
  words.startKeys = &DeviceTypeKeys();
  words.variableCapacitor = true;
  words.vresWordIsPot = false;
  return qdr::gfClassifyDeviceType(description, pinCount, words);
}

}  // namespace qx
