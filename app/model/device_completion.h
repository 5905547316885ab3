#pragma once
// The completion status of a library device (0 incomplete, 1 don't care, 2 complete), kept in the
// device's Tag as the "CMP" pair ("CMP|2|DNT|1"), and the Tag's key and value pairs.
#include <cstdint>
#include <string>
#include <string_view>

namespace qsb {
class Device;
class Devices;
}  // namespace qsb

namespace qx {

// The stored status: the Tag searched without regard to case for "CMP|0", "CMP|1", "CMP|2" in
// that order; 0 when none is there (never computed) or for no device.
int32_t gfGetDeviceCompletion(const qsb::Device* device);
// The combined stored status of the devices of the type (every device for an empty type): 0 at
// the first 0, else 1 when any is 1, else 2.
int32_t gfGetDevicesCompletion(const qsb::Devices& devices, std::string_view deviceType);
// Works the device's completion out again by the current test plan and stores it in its Tag
// (defined with the device rules, app/library/device_completion_rules.cpp).
void gsUpdateDeviceCompletion(qsb::Device* device);
void gsUpdateDevicesCompletion(qsb::Devices& devices);

// Sets the value after the key in the Tag's "|"-separated pairs, adding the pair when missing.
void gsSetDeviceTagValue(qsb::Device& device, std::string_view key, const std::string& value);
// The do-not-test flag stored after "DNT|" (a value other than 0 or empty); false when missing.
bool gfGetDeviceDNTFlag(const qsb::Device* device);

}  // namespace qx
