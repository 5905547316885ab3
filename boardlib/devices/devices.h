#pragma once
// The device library of a product: devices keyed by device key, with a name and a tag; its XML
// element, its own library file and the reader of the GenCAM DEVICES section.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/device_section_record.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class Devices {
 public:
  // The first device whose part name or one of whose alias part IDs equals the name (trimmed,
  // without regard to case); when none does, the first that the name matches as a pattern
  // (gfMatchesPattern: "*", "?", "#", bracket lists). None when no device matches.
  std::shared_ptr<qsb::Device> LookUp(std::string_view Name) const;
  const std::string& Name() const { return name_; }
  // Ignores an empty text.
  void SetName(const std::string& v);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  // The device held under sKey; otherwise a new device with that Key, stored under sKey (without
  // a collection key when sKey is empty). None when it cannot be stored.
  std::shared_ptr<qsb::Device> Add(const std::string& Key, const std::string& sKey = {});
  std::shared_ptr<qsb::Device> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<qsb::Device> Item(std::string_view key) const { return items_.Item(key); }
  // Writes the device library file; raises 1004 on failure, leaving an existing file as it was.
  void Save(const std::string& FileName) const;
  // Adds the devices of a device library file; failures show only in the load status.
  void Load(const std::string& FilePath);
  int32_t Count() const { return items_.Count(); }
  // A missing position or key raises the invalid-argument error.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // The device of a part name, created when needed.
  std::shared_ptr<qsb::Device> Device(const std::string& PartName, const std::string& DeviceType,
                                      const std::string& PackageRef, const std::string& FamilyRef);

  bool pfDeviceExists(std::string_view key) const { return items_.Contains(key); }
  // False when the key is taken.
  bool psAddDeviceUnderKey(const std::shared_ptr<qsb::Device>& device, const std::string& key);

 private:
  platform::KeyedCollection<qsb::Device> items_;
  std::string tag_;
  std::string name_;
};

// Writes "<Devices>" and each device (or each used one); nothing when the library is empty.
void psWriteDevicesXML(const Devices& devices, platform::TextWriter& file, std::string_view indent,
                       bool onlyUsed);
// Reads devices up to "</DEVICES>" (any case); raises 1008 on a damaged block or a missing end.
void psReadDevicesXML(Devices& devices, platform::TextReader& file, int16_t& versionMajor,
                      int16_t& versionMinor, int16_t& versionRevision);
// Reads the statements of a GenCAM DEVICES section; problems are recorded as parse errors.
void psReadGCDevicesSection(Devices& devices, const std::vector<DeviceSectionRecord>& records);
// Passes a load percentage to the System's progress, when there is a System.
void gsReportLoadProgress(float percent);

}  // namespace qsb
