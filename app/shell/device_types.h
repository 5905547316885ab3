#pragma once
// Device type classification of part descriptions.
#include <cstdint>
#include <string>

namespace qx {

// The device type key found from keywords of a part description ("CAP", "RES", "LOGIC" ...).
std::string gfGetDeviceTypeFromDesc(const std::string& desc, int32_t pinCount);

}  // namespace qx
