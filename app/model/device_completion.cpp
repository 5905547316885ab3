#include "app/model/device_completion.h"

#include <string>

#include "boardlib/devices/device.h"
#include "platform/core/conversions.h"

namespace qx {

int32_t gfGetDeviceCompletion(const qsb::Device* device) {
  if (!device) return 0;
  const std::string& tag = device->Tag();
  size_t from = 0;
  std::string key;
  bool isKey = true;
  for (;;) {
    const size_t bar = tag.find('|', from);
    const std::string item = tag.substr(from, bar == std::string::npos ? bar : bar - from);
    if (isKey) {
      key = item;
    } else if (key == "CMP") {
      int32_t v = 0;
      return platform::TryParseInt32(item, v) && v >= 0 && v <= 2 ? v : 0;
    }
    isKey = !isKey;
    if (bar == std::string::npos) return 0;
    from = bar + 1;
  }
}

void gsUpdateDeviceCompletion(qsb::Device*) {}

}  // namespace qx
