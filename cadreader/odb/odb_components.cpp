// A components file: parts with their placement, package, pins (position, side and net),
// height and technology, bound to devices of the product's library with a type and a value.
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/packages.h"
#include "boardlib/enums/parts.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/odb/odb_files.h"
#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_state.h"
#include "cadreader/odb/odb_words.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::odb {

float pfConvEngFormatToSng(const std::string& text) { return ConvEngFormatToSng(text, kValueTextsODB); }

namespace {

// Collects one component from its CMP record and the TOP and PRP records after it. Device, type,
// value and description are held here until Finish, because they may arrive in any order.
struct Component {
  std::shared_ptr<qsb::Part> part;
  std::shared_ptr<qsb::GCPackage> package;
  std::shared_ptr<qsb::Device> device;
  std::string partName, deviceType, value, description;
  std::string name, layer, place;
  bool starred = false;
  bool started = false;  // a CMP record was read
};

void psSetDeviceProperties(qsb::Device& device, const std::string& deviceType, const std::string& value) {
  if (!deviceType.empty()) device.SetDeviceType(deviceType);
  // Read back from the device after the type is set, so that an empty deviceType falls back on the
  // type the device already has.
  const int32_t valueType = gfDRGetValueTypeFromPartType(device.DeviceType());
  device.ValueAdd(pfConvEngFormatToSng(value), static_cast<qsb::qviValueType>(valueType), 0, 0);
}

// Looks the key up first, so parts with the same key share one device. A new one starts as "OTHER"
// with the part's package, or with no package when there is no part.
std::shared_ptr<qsb::Device> LibraryDevice(const std::string& key, const qsb::Part* part) {
  qsb::Devices* devices = ImportContext().gDevices;
  if (!devices) return nullptr;
  if (auto device = devices->Item(key)) return device;
  return devices->Device(key, "OTHER", part ? part->PackageRef() : std::string(), "");
}

void Finish(Component& c) {
  if (!c.device && c.part && !c.part->Device()) {
    const std::string& n = c.partName;
    if (!n.empty() && n != "??" && n != "???" && !platform::EqualsNoCase(n, "NAME")) {
      c.device = LibraryDevice(n, c.part.get());
      if (c.device) c.part->SetDevice(c.device);
    }
  }
  if (c.device) {
    psSetDeviceProperties(*c.device, c.deviceType, c.value);
    if (!c.description.empty()) c.device->SetDescription(c.description);
  }
}

// The component's part; a starred component's part is made when first needed.
qsb::Part& PartOf(Component& c) {
  // A record that needs a part before any usable CMP record ends in the exception below, and the
  // read loop skips it.
  if (!c.part && c.started && c.starred) {
    auto& board = ImportContext().gCircuitBoard;
    if (board) c.part = board->Parts()->Component(c.name, c.layer, c.place);
  }
  if (!c.part) throw RecordError("No Component");
  return *c.part;
}

}  // namespace

bool LoadODB_components_File(OdbFile& file, const std::filesystem::path& folder) {
  ODBState& s = ODB();
  auto& board = ImportContext().gCircuitBoard;
  const bool bottom = platform::ContainsNoCase(folder.filename().string(), "+_bot");
  const qsb::qviSides side = bottom ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  // The factor is shared reader state; resetting it keeps the units of a file read earlier from
  // scaling this one.
  s.UnitFactor = 1.0;
  NameTable attributes;
  Component c;
  bool placed = false;
  std::string line, word;
  std::vector<std::string> f;
  // The try block is the loop's body, so a bad record is skipped alone and the component read so
  // far stays current.
  while (file.Next(line)) try {
    const int32_t count = pfGetSpaceDelimitedParams(line, f, true);
    if (count == 0) continue;
    if (UnitsRecord(f, word)) {
      psSetUnits(word);
      continue;
    }
    if (f[0][0] == '@') {
      if (count >= 2) attributes[IndexField(f[0].substr(1))] = f[1];
      continue;
    }
    const std::string key = platform::AsciiUpper(f[0]);
    if (key == "CMP") {
      // The previous component must be completed before c is replaced. A CMP record that is too
      // short then leaves an empty component, so the pins after it do not land on the part before.
      Finish(c);
      c = Component();
      if (count < 7) continue;
      c.started = true;
      c.name = f[6];
      c.partName = BeforeSemicolon(Field(f, 7));
      std::string rotation = f[4], mirror;
      if (bottom) {
        mirror = "MIRROR";
        c.layer = s.BottomSignalLayer;
      } else {
        // On the top side the angle is turned round, 90 becoming 270, while 0 stays 0 instead of
        // becoming 360. The bottom side keeps the angle as written and is mirrored whatever word 5
        // says.
        const double value = NumberField(rotation);
        if (value != 0) rotation = platform::FormatDouble(360.0 - value);
        if (platform::EqualsNoCase(f[5], "M")) mirror = "MIRROR";
        c.layer = s.TopSignalLayer;
      }
      // A name such as "U1*" loses its star, and its part is not made here: PartOf makes it once a
      // pin, a height or another property needs it.
      if (!c.name.empty() && c.name.back() == '*') {
        c.name.pop_back();
        c.starred = true;
      }
      c.place = pfDRBuildPlaceString(InchText(f[2]), InchText(f[3]), rotation, mirror);
      if (!c.starred && board) {
        c.part = board->Parts()->Component(c.name, c.layer, c.place);
        // PackageNames is filled from the PKG records of the EDA data, so that file has to be read
        // first for parts to get their packages.
        auto name = s.PackageNames.find(platform::ToInt32(platform::RoundHalfEven(NumberField(f[1]))));
        if (c.part && name != s.PackageNames.end()) {
          c.part->SetPackageRef(name->second);
          auto* packages = ImportContext().gPackages;
          c.package = packages ? packages->Item(name->second) : nullptr;
        }
      }
      (bottom ? s.BottomComponentsFound : s.TopComponentsFound) = true;
      placed = true;
      std::string height;
      if (pfFindAttribute(line, ".comp_height", attributes, &height) && pfIsSng(height))
        PartOf(c).SetPackageHeight(SingleField(platform::TextToDouble(height) * s.UnitFactor));
    } else if (key == "TOP") {
      qsb::Part& part = PartOf(c);
      // Net numbers in the model start at 1, in the order of the NET records, so index 0 in this
      // field means net 1. An empty pin name is replaced in the same way, pin 0 becoming "1".
      const int32_t net = IndexAfter(Field(f, 6));
      std::string pin = Field(f, 8);
      if (pin.empty()) pin = platform::FormatInt(IndexAfter(f[1]));
      const std::string prefix = c.name + "-";
      // Strips the component's name from the pin, "U1-3" on U1 becoming "3". The search starts
      // over after each removal, and it ends because the prefix holds at least the hyphen and so
      // shortens the text.
      for (size_t at = platform::FindNoCase(pin, prefix); at != std::string::npos;
           at = platform::FindNoCase(pin, prefix))
        pin.erase(at, prefix.size());
      part.PinAdd1(pin, SingleField(NumberField(f[2]) * s.UnitFactor), SingleField(NumberField(f[3]) * s.UnitFactor),
                   side, net,
                   qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    } else if (key == "PRP") {
      const std::string name = platform::AsciiUpper(Field(f, 1));
      const std::string& value = Field(f, 2);
      // Only the keys that change the part need one: a value or type before any CMP is no error.
      auto part = [&c]() -> qsb::Part& { return PartOf(c); };
      if (name == "TECHNOLOGY") {
        if (platform::EqualsNoCase(value, "SMD")) {
          // The package belongs to the library, so this reaches beyond the one part; the part gets
          // its own mark as well.
          if (c.package) c.package->SetTechnology(qsb::qviPackageTechnology::qvPKGTSurfaceMount);
          part().SetTechnology("SM");
        } else if (platform::EqualsNoCase(value, "THRU")) {
          if (c.package) c.package->SetTechnology(qsb::qviPackageTechnology::qvPKGTThruHole);
          part().SetTechnology("TH");
        }
      } else if (name == "COMPHEIGHT") {
        if (pfIsSng(value)) {
          const float height = SingleField(platform::TextToDouble(value) * s.UnitFactor);
          // The height goes to the package when one is known, and to the part only without one.
          if (c.package)
            c.package->SetPackageHeight(height);
          else
            part().SetPackageHeight(height);
        }
      } else if (name == "PARENT_PPT_PART" || name == "DESC" || name == "DESCRIPTION") {
        c.description = value;
        // The part keeps its first description, while the device receives the last one read,
        // through Finish.
        if (part().Description().empty()) part().SetDescription(value);
      } else if (name == "VALUE" || name == "INSTPAR") {
        c.value = value;
      } else if (name == "DEVICETYPE" || name == "TYPE") {
        c.deviceType = value;
      } else if (name == "STYLE") {
        if (platform::EqualsNoCase(value, "EDGE") && c.package) c.package->SetPackageType("Edge Connector");
      } else if (name == "$$DEVICE$$" || name == "PART_NUMBER" || name == "MFG_PN") {
        // The part is fetched before the device, so that without a component no library entry is
        // made. A part that already has a device keeps it.
        qsb::Part& owner = part();
        c.device = LibraryDevice(value, &owner);
        if (c.device && !owner.Device()) owner.SetDevice(c.device);
      }
    }
  } catch (...) {
    file.SkipRecord();
  }
  // No CMP record follows the last component, so it is completed here.
  Finish(c);
  return placed;
}

}  // namespace qdr::odb
