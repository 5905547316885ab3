/*
 * Answers any board with the struct's own default set-up values, and looks up device defaults
 * through a hook, giving none while the hook is unset.
 */
#include "app/testers/tester_setup_values.h"

namespace qx {

TesterSetupValues gfGetTesterSetupValues(const qsb::CircuitBoard* /*board*/) { return TesterSetupValues{}; }

std::function<std::optional<DeviceDefaultEntry>(const std::string& classWord)>& gDeviceDefaultsHook() {
  static std::function<std::optional<DeviceDefaultEntry>(const std::string&)> hook;
  return hook;
}

std::optional<DeviceDefaultEntry> gfDeviceDefaultEntry(const std::string& classWord) {
  auto& hook = gDeviceDefaultsHook();
  return hook ? hook(classWord) : std::nullopt;
}

}  // namespace qx
