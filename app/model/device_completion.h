#pragma once
// The completion status of a library device (0 incomplete, 1 partial, 2 complete), kept in the
// device's Tag as the "CMP" pair ("CMP|2|DNT|1").
#include <cstdint>

namespace qsb {
class Device;
}

namespace qx {

// The "CMP" pair of the device's Tag; 0 when it has none or for no device.
int32_t gfGetDeviceCompletion(const qsb::Device* device);
// Works the device's completion out again and stores it in its Tag.
void gsUpdateDeviceCompletion(qsb::Device* device);

}  // namespace qx
