#include "app/shell/device_types.h"

namespace qx {

// The classifier's key table is not built yet: the description stays what it is.
std::string gfGetDeviceTypeFromDesc(const std::string& desc, int32_t /*pinCount*/) { return desc; }

}  // namespace qx
