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
  // A second block (a board file read into a product that has its own library) adds its
  // entries; it never replaces the entries already held.
  XmlBlockLines block;
  block.Read(file, "<Devices>", "</DEVICES>");
  devices.pfBlock().Merge(block);
}

}  // namespace qsb
