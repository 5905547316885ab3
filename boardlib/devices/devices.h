#pragma once
// The device library of a product. So far the library holds devices added to it (a name and the
// part name they describe) and keeps the lines of its "<Devices>" block as read, writing them
// back unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/fileformat/xml_block_lines.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Device {
 public:
  explicit Device(std::string partName = {}) : partName_(std::move(partName)) {}
  const std::string& PartName() const { return partName_; }
  void SetPartName(std::string v) { partName_ = std::move(v); }
  const std::string& DeviceType() const { return deviceType_; }
  void SetDeviceType(std::string v) { deviceType_ = std::move(v); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string v) { description_ = std::move(v); }

 private:
  std::string partName_;
  std::string deviceType_, description_;
};

class Devices {
 public:
  // Adds a device under its part name; none when the name is taken.
  std::shared_ptr<Device> Add(const std::string& partName);
  int32_t Count() const { return items_.Count(); }
  // The device of that name, none when missing.
  std::shared_ptr<Device> Item(std::string_view name) const { return items_.Item(name); }
  bool Remove(std::string_view name) { return items_.Remove(name); }
  XmlBlockLines& pfBlock() { return block_; }
  const XmlBlockLines& pfBlock() const { return block_; }

 private:
  platform::KeyedCollection<Device> items_;
  XmlBlockLines block_;
};

// Writes "<Devices>" and each device element; nothing when the library is empty.
void psWriteDevicesXML(const Devices& devices, platform::TextWriter& file, std::string_view indent,
                       bool onlyMarked);
// Reads devices up to "</DEVICES>" (any case).
void psReadDevicesXML(Devices& devices, platform::TextReader& file, int16_t versionMajor, int16_t versionMinor,
                      int16_t versionRevision);

}  // namespace qsb
