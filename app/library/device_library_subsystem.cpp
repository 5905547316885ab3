#include "app/library/device_library_subsystem.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/analysis/testability_report.h"
#include "app/library/device_assignment.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/package_library.h"
#include "app/model/fixture_state.h"
#include "app/model/part_types.h"
#include "app/probes/part_separation.h"
#include "app/testers/device_defaults.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/model/circuit_board.h"

namespace qx {

namespace {

// The "DefaultValues" entry of the class word (compared exactly): its value, tolerances and limits.
std::optional<DeviceDefaultEntry> LibraryDefaultEntry(const std::string& classWord) {
  const auto& defaults = DeviceLib().DeviceDefaults;
  std::string unit;
  const int32_t index = gfFindCircuitValue(classWord, defaults, unit);
  if (index < 0) return std::nullopt;
  const DeviceDefault& d = defaults[static_cast<size_t>(index)];
  DeviceDefaultEntry entry;
  if (d.DefaultValue) {
    entry.Value = d.DefaultValue->Value();
    entry.pTol = d.DefaultValue->pTol();
    entry.nTol = d.DefaultValue->nTol();
  }
  entry.Min = d.MinValue;
  entry.Max = d.MaxValue;
  return entry;
}

// One count per entry of the device type table, named by the entry's key, in table order.
std::vector<std::pair<std::string, int32_t>> LibraryDeviceTypeCounts(qsb::CircuitBoard& board) {
  std::vector<int32_t> counts;
  gsCountPartsByDeviceType(board, counts);
  const auto& map = DeviceLib().PartTypeMap;
  std::vector<std::pair<std::string, int32_t>> named;
  named.reserve(counts.size());
  for (size_t i = 0; i < counts.size() && i < map.size(); ++i) named.emplace_back(map[i].TypeKey, counts[i]);
  return named;
}

// A key of the device type names table (exact).
bool IsDeviceTypeName(const std::string& name) {
  for (const PartTypeMapEntry& e : DeviceLib().PartTypeMap)
    if (e.TypeKey == name) return true;
  return false;
}

}  // namespace

DeviceLibrarySubsystem::DeviceLibrarySubsystem() {
  gDeviceDefaultsHook() = LibraryDefaultEntry;
  gsSetDeviceTypeCounts(LibraryDeviceTypeCounts);
  PartTypeTableHook() = IsDeviceTypeName;
  // A pin-less device of a fixture's product takes its pins from a part that uses it.
  FixtureArea().calls.addDevicePinsFromPart = [](qsb::Device& device) { gsAddDevicePinsFromPart(&device); };
  // The part-separation check takes the largest package tolerance from the package library.
  MaxPackageToleranceHook() = [](const qsb::GCPackages& packages) { return gfGetMaxPackageTolerance(packages); };
}

DeviceLibrarySubsystem::~DeviceLibrarySubsystem() {
  gDeviceDefaultsHook() = nullptr;
  gsSetDeviceTypeCounts(nullptr);
  PartTypeTableHook() = nullptr;
  MaxPackageToleranceHook() = nullptr;
}

}  // namespace qx
