/*
 * Keeps a keyed collection of devices and fills it from direct calls, XML files and GenCAM DEVICES
 * records. Direct calls and GenCAM records obtain their device through Add, which hands back one
 * already stored under the key; the XML reader builds each device first and stores it afterwards
 * under the key it read. The collection handles the surrounding element, its own name and tag and
 * the order of records, and leaves the content to the device. Load records its outcome in the
 * shared library state, while Save raises an error.
 */
#include "boardlib/devices/devices.h"

#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/system.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/util/wildcard_match.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

using element_reading::JoinText;

// Within a pass the order of the collection decides, and a device's name is tried before its
// aliases. PartName() gives an unnamed device its key as name, so even a search can fix names.
std::shared_ptr<qsb::Device> Devices::LookUp(std::string_view Name) const {
  const std::string_view name = platform::TrimBlanks(Name);
  // A part number that is itself written like a pattern ("[A]1", "74HC*") is first found as
  // the name it is; only then is the name taken as a pattern.
  for (const auto& device : items_) {
    if (platform::EqualsNoCase(device->PartName(), name)) return device;
    for (int32_t i = 1; i <= device->AliasCount(); ++i)
      if (platform::EqualsNoCase(device->EnterprisePartID(i), name)) return device;
  }
  // Without pattern characters a second pass could find nothing new.
  if (gfIsPlainPattern(name)) return nullptr;
  for (const auto& device : items_) {
    if (gfMatchesPattern(device->PartName(), name)) return device;
    for (int32_t i = 1; i <= device->AliasCount(); ++i)
      if (gfMatchesPattern(device->EnterprisePartID(i), name)) return device;
  }
  return nullptr;
}

// An empty text keeps the present name, so a name cannot be cleared this way.
void Devices::SetName(const std::string& v) {
  if (!v.empty()) name_ = v;
}

// Key becomes the device's own key, sKey the one it is stored under. When sKey is already held,
// that device comes back unchanged and Key is ignored.
std::shared_ptr<qsb::Device> Devices::Add(const std::string& Key, const std::string& sKey) {
  if (auto found = items_.Item(sKey)) return found;
  auto device = std::make_shared<qsb::Device>();
  device->SetKey(Key);
  if (!items_.Add(device, sKey)) return nullptr;
  return device;
}

void Devices::Remove(int32_t position) {
  if (!items_.Remove(position)) platform::Raise(platform::err::kInvalidArgument, "Devices");
}
void Devices::Remove(std::string_view key) {
  if (!items_.Remove(key)) platform::Raise(platform::err::kInvalidArgument, "Devices");
}

// Creates the device or updates the one held under PartName. The family is overwritten even by an
// empty text, the package only by a filled one. "OTHER" never replaces a known type: a "RESISTOR"
// stays so when called with "OTHER" or an empty type, but becomes "CAPACITOR" when called with
// that.
std::shared_ptr<qsb::Device> Devices::Device(const std::string& PartName, const std::string& DeviceType,
                                             const std::string& PackageRef, const std::string& FamilyRef) {
  auto device = Add(PartName, PartName);
  if (!device) return nullptr;
  device->SetFamilyRef(FamilyRef);
  if (!DeviceType.empty()) {
    if (!(platform::EqualsNoCase(DeviceType, "OTHER") && !device->DeviceType().empty()))
      device->SetDeviceType(DeviceType);
  } else if (device->DeviceType().empty()) {
    device->SetDeviceType("OTHER");
  }
  if (!PackageRef.empty()) device->SetPackageRef(PackageRef);
  return device;
}

bool Devices::psAddDeviceUnderKey(const std::shared_ptr<qsb::Device>& device, const std::string& key) {
  return items_.Add(device, key);
}

// An empty collection writes nothing at all. With onlyUsed set and no device in use, the
// surrounding element, name and tag are still written.
void psWriteDevicesXML(const Devices& devices, platform::TextWriter& file, std::string_view indent,
                       bool onlyUsed) {
  if (devices.Count() == 0) return;
  gsWriteXMLTag(file, "Devices", true, indent);
  gsWriteXMLElementIfSet(file, "Name", devices.Name(), indent);
  gsWriteXMLElementIfSet(file, "Tag", devices.Tag(), indent);
  for (const auto& device : devices)
    if (!onlyUsed || device->pfIsDeviceUsed()) device->psWriteDeviceXML(file, indent);
  gsWriteXMLTag(file, "Devices", false, indent);
}

// Returns only at the closing tag. Lines inside a device never reach these tests, because
// psReadDeviceXML consumes its element, so <Name> and <Tag> here belong to the collection. The
// version arguments go in and out: a version line changes them for the devices after it and for
// the caller.
void psReadDevicesXML(Devices& devices, platform::TextReader& file, int16_t& versionMajor,
                      int16_t& versionMinor, int16_t& versionRevision) {
  using platform::ContainsNoCase;
  std::string line;
  try {
    for (;;) {
      line = element_reading::NextLine(file);
      if (ContainsNoCase(line, "</DEVICES>")) return;
      // The bracket is part of the pattern, so the opening <Devices> line does not match and is
      // skipped.
      if (ContainsNoCase(line, "<Device>")) {
        // The key is known only once the element is read, so the device joins the collection
        // afterwards. A damaged element adds no device, while those read before it stay.
        auto device = std::make_shared<qsb::Device>();
        device->psReadDeviceXML(file, versionMajor, versionMinor, versionRevision);
        devices.psAddDeviceUnderKey(device, device->Key());  // a key already held: dropped
      } else if (ContainsNoCase(line, "<QuorvexVersion>")) {
        FileVersion version{versionMajor, versionMinor, versionRevision};
        gsParseXMLVersion(gfGetXMLValue(line, "<QuorvexVersion>"), version);
        versionMajor = version.major;
        versionMinor = version.minor;
        versionRevision = version.revision;
      } else if (ContainsNoCase(line, "<Name>")) {
        devices.SetName(gfGetXMLValue(line, "<Name>"));
      } else if (ContainsNoCase(line, "<Tag>")) {
        devices.SetTag(gfGetXMLValue(line, "<Tag>"));
      }
    }
  } catch (const std::exception&) {
    // An error from a device is wrapped again here. The device reads into a line of its own, so
    // the line quoted is then its opening <Device> line.
    throw platform::Error(loaderr::kErrorParsingXml, "Devices",
                          JoinText({gfGetResString(loaderr::kErrorParsingXml), ", Devices, Line: ", line}));
  }
}

// Uses the current System without creating one; without it the progress is dropped.
void gsReportLoadProgress(float percent) {
  if (System* system = System::Current()) system->psRaiseLoadProgress(percent);
}

void Devices::Save(const std::string& FileName) const {
  try {
    gsCheckLocaleDecimal();
    platform::FileTextWriter file(NativePath(FileName));
    gsWriteVersionXML(file, "");
    psWriteDevicesXML(*this, file, "", false);
    file.Commit();
  } catch (const platform::Error& e) {
    throw platform::Error(loaderr::kErrorSavingBoard, "Devices",
                          JoinText({gfGetResString(loaderr::kErrorSavingBoard), ": ", e.Description()}));
  } catch (const std::exception& e) {
    throw platform::Error(loaderr::kErrorSavingBoard, "Devices",
                          JoinText({gfGetResString(loaderr::kErrorSavingBoard), ": ", e.what()}));
  }
}

// Adds to the collection without emptying it: devices already held stay and win over read ones
// with the same key. A failure while reading does not reach the caller but shows in fileStatus.
void Devices::Load(const std::string& FilePath) {
  LibraryState& st = State();
  gsCheckLocaleDecimal();
  if (!pfBeginLibraryFileLoad()) return;
  try {
    System& system = System::Ensure();
    // After the System exists: creating it resets the separator to that of old files.
    FileReadScope fileContext;  // a device file is read at the current version: fields split at "|"
    fileContext.Context().SetVersion(fileversion::kCurrent);
    const qviFileFormat format = system.FileOptions().Format();
    if (format == qviFileFormat::qvFFQuorvexXML || format == qviFileFormat::qvFFQuorvexXMLProduct ||
        format == qviFileFormat::qvFFQuorvexXMLCircuitBoard) {
      platform::FileTextReader file(NativePath(platform::TrimBlanks(FilePath)));
      gsReportLoadProgress(5);
      int16_t major = 0, minor = 0, revision = 0;
      psReadDevicesXML(*this, file, major, minor, revision);
    } else if (format == qviFileFormat::qvFFGenCAM) {
      gsReportLoadProgress(5);
    }
    // Copied before the flag is cleared, because the closing progress depends on it: 0 after a
    // cancel, otherwise 100. That progress goes out while loadRunning is still set.
    const bool cancelled = st.cancelRequested;
    st.cancelRequested = false;
    st.fileStatus = qviFileStatus::qvFSDone;
    gsReportLoadProgress(cancelled ? 0.0f : 100.0f);
    st.loadRunning = false;
  } catch (const std::exception&) {
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    st.loadRunning = false;
  }
}

// ---- GenCAM DEVICES section ----

void psReadGCDevicesSection(Devices& devices, const std::vector<DeviceSectionRecord>& records) {
  // The device that PART, PINDESC, ALIAS and similar records belong to; null while there is none
  // to take them.
  std::shared_ptr<qsb::Device> current;
  std::string group;
  bool groupSeen = false;
  const auto report = [](const DeviceSectionRecord& r, int32_t number) {
    gsAddParseError("Devices", r.Keyword, r.Params, number);
  };
  for (size_t i = 0; i < records.size(); ++i) {
    // Stays bound to this record even when pfReadGCPinDescs moves i on, so a failed run is
    // reported with its first record.
    const DeviceSectionRecord& r = records[i];
    std::vector<std::string> fields;
    for (std::string_view f : gfSplitFields(r.Params, "|")) fields.emplace_back(f);
    // G, D and V records are recognised by this character alone; P and A records need their full
    // keyword as well.
    const char first = static_cast<char>(r.Code);
    if (first == 'G') {
      group = r.Params;
      groupSeen = true;
      State().gencam.currentGroup = group;  // the group the file's later parse errors name
      continue;
    }
    if (first == 'D') {
      // Reset before the check, so the records after a rejected device are skipped and not added
      // to the device before it.
      current.reset();
      if (fields.size() < 3) {  // no name, type and package: the record is reported, the section goes on
        report(r, loaderr::kGenCamParsing);
        continue;
      }
      std::string name;
      // Group "RES" and device "100K" give the key "RES.100K". groupSeen tells an empty group from
      // none: after an empty one the key is ".100K".
      if (groupSeen) {
        name = group;
        name += '.';
      }
      name += fields[0];
      current = devices.Add(name, name);
      if (!current) {
        report(r, loaderr::kDuplicateReference);
        continue;
      }
      current->psSetGCDeviceHeader(fields);
      continue;
    }
    if (!current) continue;
    bool ok = true;
    if (first == 'P') {
      if (platform::EqualsNoCase(r.Keyword, "PART"))
        ok = current->pfAddGCPartAlias(fields);
      else if (platform::EqualsNoCase(r.Keyword, "PINDESC"))
        ok = current->pfReadGCPinDescs(records, i);
      else {
        report(r, loaderr::kInvalidKeyword);
        continue;
      }
    } else if (first == 'A') {
      if (platform::EqualsNoCase(r.Keyword, "ALIAS"))
        ok = current->pfAddGCAlias(fields);
      else if (platform::EqualsNoCase(r.Keyword, "ALTERNATE"))
        ok = current->pfAddGCAlternate(r.Params);
      else {
        report(r, loaderr::kInvalidKeyword);
        continue;
      }
    } else if (first == 'V') {
      ok = current->pfSetGCValue(fields);
    } else {
      report(r, loaderr::kInvalidKeyword);
      continue;
    }
    if (!ok) report(r, loaderr::kGenCamParsing);
  }
}

}  // namespace qsb
