/*
 * Builds devices from parts, ties them to parts and fills them from device files on disk.
 * gfAddDeviceForPart runs the chain for one part: fetch the device, set its value and type, attach
 * it, then copy the part's pins. The folder merge lists the library files, reads them into an
 * index, looks the devices up there and loads the matching file over each one found. On the way it
 * changes shared program state: the main view's file format, the merged keys and the session's
 * changed mark. File order matters, since the earliest matching file wins.
 */
#include "app/library/device_assignment.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "app/base/eng_values.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "app/library/pin_lists.h"
#include "app/library/value_entry.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

namespace fs = std::filesystem;

// The files of a folder in name order (plain files only).
void AddLibraryFolderFiles(const fs::path& folder, std::vector<std::string>& files) {
  // Directory iteration has no set order, so the paths are sorted. Sorting this folder's own list
  // keeps files added earlier in front. Errors go to ec and end the listing quietly.
  std::error_code ec;
  std::vector<std::string> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) found.push_back(it->path().string());
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}

// Lists the folder's own files first, then those of each direct subfolder in path order; deeper
// levels are left out. A file in the folder itself therefore wins over one in a subfolder when
// both match a device. An empty or missing folder gives an empty list.
std::vector<std::string> ListLibraryFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return files;
  AddLibraryFolderFiles(folder, files);
  std::vector<fs::path> subfolders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) subfolders.push_back(it->path());
  std::sort(subfolders.begin(), subfolders.end());
  for (const fs::path& sub : subfolders) AddLibraryFolderFiles(sub, files);
  return files;
}

// The index of the library files: the first entry of each part name and of each alias.
struct LibraryIndex {
  // The maps hold positions in this vector, so entries may only be appended; reordering them would
  // point names at other files.
  std::vector<LibraryFileEntry> entries;
  std::unordered_map<std::string, size_t> byName, byAlias;

  void Add(LibraryFileEntry entry) {
    // The place the entry takes once it is pushed. emplace leaves an existing key alone, so the
    // first file to claim a name or alias keeps it.
    const size_t at = entries.size();
    if (!entry.PartName.empty()) byName.emplace(entry.PartName, at);
    for (const std::string& alias : entry.Aliases)
      if (!alias.empty()) byAlias.emplace(alias, at);
    entries.push_back(std::move(entry));
  }

  // The first entry whose part name or aliases match the device's part name or aliases.
  std::string Find(const qsb::Device& device) const {
    // Starts above every position to mean "not found"; take then keeps the smallest. If the part
    // name matches the file at 7 and an alias the file at 3, the file at 3 is returned.
    size_t best = std::numeric_limits<size_t>::max();
    auto take = [&](const std::unordered_map<std::string, size_t>& map, const std::string& key) {
      if (key.empty()) return;
      const auto it = map.find(key);
      if (it != map.end()) best = std::min(best, it->second);
    };
    take(byName, device.PartName());
    take(byAlias, device.PartName());
    for (int32_t i = 1; i <= device.AliasCount(); ++i) {
      const std::string alias = device.EnterprisePartID(i);
      take(byAlias, alias);
      take(byName, alias);
    }
    return best < entries.size() ? entries[best].FilePath : std::string();
  }
};

LibraryIndex BuildLibraryIndex(const std::vector<std::string>& files) {
  LibraryIndex index;
  gsSetDeviceFileFormat();
  for (const std::string& path : files) {
    LibraryFileEntry entry;
    entry.FilePath = path;
    try {
      qsb::Device device;
      device.Load(path);
      entry.PartName = device.PartName();
      entry.AliasCount = device.AliasCount();
      for (int32_t i = 1; i <= device.AliasCount(); ++i) entry.Aliases.push_back(device.EnterprisePartID(i));
    } catch (const std::exception&) {
      // Not a device file: an entry without a name.
    }
    index.Add(std::move(entry));
  }
  return index;
}

// Loads the file over the existing object, so parts that use the device keep their reference. The
// key is saved first and put back, so the device stays known under it whatever the file holds. If
// Load throws, neither the merged keys nor the changed mark is touched, and the caller catches it.
bool LoadDeviceFromLibrary(const LibraryIndex& index, qsb::Device& device) {
  const std::string path = index.Find(device);
  if (path.empty()) return false;
  const std::string key = device.Key();
  gsSetDeviceFileFormat();
  device.Load(path);
  device.SetKey(key);
  DeviceLib().MergedDeviceKeys.push_back(key);
  CurrentSession().MarkChanged();
  return true;
}

}  // namespace

void gsSetDeviceFileFormat() { MainView().FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXML); }

std::string gfBuildDeviceNameForPart(qsb::Part& part) {
  const std::string value = part.Value();
  // A leading 0 does not count as a value: a RES part R12 with "0 Ohm" becomes RES_R12.
  if (platform::LeadingNumber(value) > 0) return part.PartType() + "_" + value;
  return part.PartType() + "_" + part.Name();
}

std::shared_ptr<qsb::Device> gfAddDeviceForPart(const std::string& deviceName,
                                                const std::shared_ptr<qsb::Part>& part) {
  qsb::Devices* devices = CurrentDevices();
  if (!devices || !part) return nullptr;
  const std::string value = part->Value();
  const std::string tolerance = part->Tolerance();
  auto device = devices->Device(deviceName, part->PartType(), {}, {});
  if (!device) return nullptr;
  gsSetDeviceValueFromText(*part, device.get(), value, tolerance);
  // The part must use the device before the pins are added, because gsAddDevicePinsFromPart finds
  // its source by searching the boards for a part of this device.
  part->SetDevice(device);
  gsAddDevicePinsFromPart(device.get());
  return device;
}

void gsSetDeviceValueFromText(qsb::Part& part, qsb::Device* device, const std::string& valueText,
                              const std::string& toleranceText) {
  if (!device) return;
  const std::string partType = part.PartType();
  if (!part.Value().empty()) {
    const float value = gfConvEngFormatToSng(valueText);
    // The part type decides the value type; the unit in the text is asked only when that gives 0.
    // If both give 0, an existing first value keeps its type.
    int32_t valueType = partType.empty() ? 0 : gfGetDeviceTypeFromText(partType);
    if (valueType == 0) valueType = gfGetValueTypeFromUnit(valueText);
    float pTol = 0, nTol = 0;
    gsParseToleranceText(toleranceText, pTol, nTol);
    // A new device already holds its blank first value: it is changed like any other first value.
    if (device->ValueCount() == 0) {
      device->ValueAdd(value, static_cast<qsb::qviValueType>(valueType), nTol, pTol);
    } else if (auto first = device->MeasuredValue(1)) {
      if (valueType != 0) first->SetValueType(static_cast<qsb::qviValueType>(valueType));
      // A capacitance of 10 farads or more is a value text without its unit: kept out.
      const bool farad = first->ValueType() == qsb::qviValueType::qvVTFarad;
      // With a farad type, "100" reads as 100 and the old value stays. A 0 is not written either;
      // for ohms the texts "0" and "0 Ohm" set the zero flag below instead.
      if (value != 0.0f && !(farad && value >= 10.0f)) first->SetValue(value);
      // Two zero tolerances leave the old ones in place; if either is set, both are written.
      if (pTol != 0.0f || nTol != 0.0f) first->SetpTol(pTol), first->SetnTol(nTol);
      if (first->ValueType() == qsb::qviValueType::qvVTOhm && (valueText == "0" || valueText == "0 Ohm"))
        first->SetAllowZeroValue(true);
    }
  }
  if (!partType.empty() && device->DeviceType() == "OTHER" && partType != "OTHER")
    device->SetDeviceType(partType);
  if (partType == "CAP" || partType == "RES") gfApplyPinMap(*device, gfGetAnalogPinMap());
  if (device->Description().empty()) device->SetDescription(part.Description());
}

void gsAddDevicePinsFromPart(qsb::Device* device) {
  const auto product = CurrentLibraryProduct();
  if (!device || !product) return;
  std::shared_ptr<qsb::Part> part;
  for (const auto& board : product->CircuitBoards()) {
    const auto parts = board->Parts();
    if (parts && (part = gfGetFirstPartOfDevice(device, *parts))) break;
  }
  if (!part) return;
  const int32_t n = part->PinCount();
  if (n == 0) return;
  int32_t function = 0;
  if (n == 2) {
    function = gfGetTwoPinFunction(device->DeviceType());
  } else if (n >= 3) {
    // Three or more pins turn a single component type into its pack type: a RES without pins on an
    // 8-pin part becomes RPCK with eight IntNC pins. These turn Analog later, when their nodes are
    // connected.
    const std::string& t = device->DeviceType();
    std::string pack;
    if (t == "RES" || t == "RPCK")
      pack = "RPCK";
    else if (t == "CAP" || t == "CPCK")
      pack = "CPCK";
    else if (t == "DIODE" || t == "DPCK")
      pack = "DPCK";
    if (!pack.empty()) {
      device->SetDeviceType(pack);
      function = static_cast<int32_t>(qsb::qviPinFunction::qvPFIntNC);
    }
  }
  if (device->PinCount() != 0) return;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string name = part->PinName(i);
    // The device had no pins before the loop, so the i-th PinAdd makes pin i and SetPinName
    // reaches the pin just added.
    device->PinAdd(name, static_cast<qsb::qviPinFunction>(function));
    device->SetPinName(i, name);
  }
}

void gsAssignDeviceToPart(const std::shared_ptr<qsb::Part>& part,
                          const std::shared_ptr<qsb::Device>& device) {
  const auto product = CurrentLibraryProduct();
  if (!product || !part || !device) return;
  if (device->PinCount() != part->PinCount() &&
      platform::MsgBox("Device pin count does not match part pin count!  Continue?",
                       platform::MsgBoxStyle::YesNo, "Assign Device To Part") != platform::MsgBoxResult::Yes)
    return;
  part->SetDevice(gfGetProductDevice(*product, device));
}

bool pfIsDeviceUsedOnBoard(qsb::CircuitBoard& board, const qsb::Device* device) {
  const auto parts = board.Parts();
  return parts && gfGetFirstPartOfDevice(device, *parts) != nullptr;
}

bool gfIsDeviceInUse(const qsb::Device* device) {
  const auto product = CurrentLibraryProduct();
  if (!product) return false;
  for (const auto& board : product->CircuitBoards()) {
    try {
      if (pfIsDeviceUsedOnBoard(*board, device)) return true;
    } catch (const std::exception&) {
      // A board that cannot be checked counts as using the device, so a failed check does not
      // report it as unused.
      return true;
    }
  }
  return false;
}

int32_t gfLoadDevicesFromFolder(const std::string& folder, bool bOnlyIncomplete, qsb::Devices& devices,
                                platform::ProgressBar* bar) {
  // Place 0 is a blank entry, so the loaded keys start at place 1.
  DeviceLib().MergedDeviceKeys.assign(1, std::string());
  MainWindow().SetWaitCursor(true);
  int32_t count = 0;
  try {
    const int32_t total = devices.Count();
    const std::vector<std::string> files = ListLibraryFiles(folder);
    if (bar) bar->SetValue(5);
    const LibraryIndex index = BuildLibraryIndex(files);
    if (bar) bar->SetValue(10);
    int32_t done = 0;
    std::vector<std::shared_ptr<qsb::Device>> list;
    // The loop runs over a list of its own, so it does not depend on the collection staying
    // unchanged while devices load.
    for (const auto& device : devices) list.push_back(device);
    for (const auto& device : list) {
      try {
        if (!(bOnlyIncomplete && gfGetDeviceCompletion(device.get()) == 2) &&
            LoadDeviceFromLibrary(index, *device))
          ++count;
      } catch (const std::exception&) {
        // A device that fails to load keeps what it had; the merge goes on.
      }
      ++done;
      // With 4 devices the steps are 20, 40, 60 and 80. The call stands outside the inner try, so
      // an exception from the bar ends the merge through the outer catch; the wait cursor is still
      // cleared and the devices loaded so far are returned.
      if (bar) bar->SetValue(static_cast<int32_t>(static_cast<double>(done) / total * 80.0));
    }
  } catch (const std::exception&) {
  }
  MainWindow().SetWaitCursor(false);
  return count;
}

int32_t gfLoadDevicesFromLibrary(bool bOnlyIncomplete, qsb::Devices& devices, platform::ProgressBar* bar) {
  return gfLoadDevicesFromFolder(gfDeviceLibraryFolder(), bOnlyIncomplete, devices, bar);
}

}  // namespace qx
