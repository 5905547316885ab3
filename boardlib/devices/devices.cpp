#include "boardlib/devices/devices.h"

namespace qsb {

std::shared_ptr<Device> Devices::Add(const std::string& partName) {
  auto device = std::make_shared<Device>(partName);
  if (!items_.Add(device, partName)) return nullptr;
  return device;
}

void psWriteDevicesXML(const Devices& devices, platform::TextWriter& file, std::string_view indent,
                       bool /*onlyMarked*/) {
  devices.pfBlock().Write(file, indent);
}

void psReadDevicesXML(Devices& devices, platform::TextReader& file, int16_t, int16_t, int16_t) {
  devices.pfBlock().Clear();
  devices.pfBlock().Read(file, "<Devices>", "</DEVICES>");
}

}  // namespace qsb
