#pragma once
// Devices made from parts, devices given to parts after a pin count question, whether a device
// is used, and the merge of device files from the library folder into a product's devices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ProgressBar;
}
namespace qsb {
class CircuitBoard;
class Device;
class Devices;
class Part;
}  // namespace qsb

namespace qx {

// One file of the library folder while a merge runs.
struct LibraryFileEntry {
  std::string FilePath;
  std::string PartName;
  int32_t AliasCount = 0;
  std::vector<std::string> Aliases;
};

// "RES_4.7K" from the type and a value that begins with a number above 0, else "RES_R12".
std::string gfBuildDeviceNameForPart(qsb::Part& part);
// The current product's device of that name, given the part's value, type, pins and description;
// the part then uses it.
std::shared_ptr<qsb::Device> gfAddDeviceForPart(const std::string& deviceName,
                                                const std::shared_ptr<qsb::Part>& part);
void gsSetDeviceValueFromText(qsb::Part& part, qsb::Device* device, const std::string& valueText,
                              const std::string& toleranceText);
void gsAddDevicePinsFromPart(qsb::Device* device);
// Asks "Device pin count does not match part pin count!  Continue?" when the counts differ; the
// part then uses the product's device of that key (a copy of the device when the product lacks one).
void gsAssignDeviceToPart(const std::shared_ptr<qsb::Part>& part, const std::shared_ptr<qsb::Device>& device);
bool gfIsDeviceInUse(const qsb::Device* device);
bool pfIsDeviceUsedOnBoard(qsb::CircuitBoard& board, const qsb::Device* device);

// Loads into each device (complete ones skipped when asked) the first device file of the library
// folder ("DefaultDeviceDir": its files and those of its direct subfolders) whose part name or
// aliases match; how many were loaded. A cancel on the bar (Esc) ends the merge.
int32_t gfLoadDevicesFromLibrary(bool bOnlyIncomplete, qsb::Devices& devices, platform::ProgressBar* bar);
// Device files are read as the program's XML whatever file format the main view was left at
// (a cutout or fixture load sets another): set before each device file is read.
void gsSetDeviceFileFormat();
// The device library folder: the setting "DefaultDeviceDir", by default the user's "Devices" folder
// (the editor's Library tab shows the same folder).
std::string gfDeviceLibraryFolder();
// The same over a given folder.
int32_t gfLoadDevicesFromFolder(const std::string& folder, bool bOnlyIncomplete, qsb::Devices& devices,
                                platform::ProgressBar* bar);

}  // namespace qx
