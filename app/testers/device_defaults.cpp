/*
 * Keeps one replaceable hook for looking up device default values and forwards each lookup to it;
 * with no hook installed, the lookup notes that and returns nothing.
 */
#include "app/testers/device_defaults.h"

#include "platform/core/reached_defaults.h"

namespace qx {

std::function<std::optional<DeviceDefaultEntry>(const std::string& classWord)>& gDeviceDefaultsHook() {
  static std::function<std::optional<DeviceDefaultEntry>(const std::string&)> hook;
  return hook;
}

std::optional<DeviceDefaultEntry> gfDeviceDefaultEntry(const std::string& classWord) {
  auto& hook = gDeviceDefaultsHook();
  if (!hook) {
    platform::NoteReachedDefault("gDeviceDefaultsHook");
    return std::nullopt;
  }
  return hook(classWord);
}

}  // namespace qx
