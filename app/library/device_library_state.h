#pragma once
// The device library's process-wide tables: the part type map, the device defaults, the value
// type names, the analog pin map and the keys of the devices the last library merge loaded.
// Made on first use with the start-up values (DeviceLib); tests reset them with the program.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/circuit_value.h"

namespace qsb {
class Device;
class Devices;
class Product;
}  // namespace qsb

namespace qx {

// One entry of the part type map: a device type key and the part type it is tested as.
struct PartTypeMapEntry {
  std::string TypeKey;
  std::string TestAs;
};

// The defaults of one part type: the value, tolerances and value type of new values, with the
// labels, limits and element data the editors and tester outputs use.
struct DeviceDefault {
  std::string ElementType;
  std::shared_ptr<qsb::CircuitValue> DefaultValue = std::make_shared<qsb::CircuitValue>();
  std::string TypeName;
  std::string NamePrefix;
  float MinValue = 0.0f;
  float MaxValue = 0.0f;
  std::array<std::string, 3> Labels;
  int32_t DisplayKind = 0;
};

struct DeviceLibraryState {
  std::vector<PartTypeMapEntry> PartTypeMap;
  std::vector<DeviceDefault> DeviceDefaults;
  // Entry 0 is empty; the merged devices' keys follow.
  std::vector<std::string> MergedDeviceKeys{std::string()};
  // The default part package height and the project tree's height threshold, in inches.
  float DefaultPackageHeight = 0.1f;
  float PackageHeightThreshold = 0.1f;
  // The current library device: the one last shown in the device editor, picked from a device
  // node or made from a part; none at first.
  std::shared_ptr<qsb::Device> CurrentDevice;
};

// The program's device library tables, filled with the start-up values on first use.
DeviceLibraryState& DeviceLib();
// The current product and its device library; none without a current product.
std::shared_ptr<qsb::Product> CurrentLibraryProduct();
qsb::Devices* CurrentDevices();

}  // namespace qx
