#pragma once
// The device default values the 3070 board file's value fields fall back to. They are owned by
// the device library, which installs the hook when it joins the program (its subsystem).
#include <functional>
#include <optional>
#include <string>

namespace qx {

// One entry of the device default values: value, tolerances and the value's limits.
struct DeviceDefaultEntry {
  float Value = 0;
  float pTol = 0;
  float nTol = 0;
  float Min = 0;
  float Max = 0;
};
// Set by the device library: the default entry of a class word ("Capacitor", ...), if any.
std::function<std::optional<DeviceDefaultEntry>(const std::string& classWord)>& gDeviceDefaultsHook();
std::optional<DeviceDefaultEntry> gfDeviceDefaultEntry(const std::string& classWord);

}  // namespace qx
