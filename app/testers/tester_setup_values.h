#pragma once
// The tester set-up values the 3070 board file writes as its global options, and the device
// default values its value fields fall back to. Both are owned by subsystems not built yet:
// the set-up starts from the tester's defaults and the default values come through a hook that
// the device library sets when it loads (none until then).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace qx {

struct TesterSetupValues {
  std::string FixtureType = "EXPRESS";
  std::string FixtureSize = "BANK2";
  bool TopProbesAllowed = true;
  float HeavyProbeForce = 8;
  float LightProbeForce = 4;
  float MechanicalDensityThreshold = 800;
  float VacuumDensityThreshold = 104;
  std::string TestStrategy = "COMBINATIONAL";
  std::string WireWrapping = "AUTO";
  bool MetricUnits = false;
  float CommonLeadResistance = 0.5f;
  float CommonLeadInductance = 1.0E-6f;
  bool CapacitanceCompensation = false;
  float IPGDigitalResistanceThreshold = 42;
  int32_t PreconditioningLevels = 1;
  bool BoundaryScanOverdrive = false;
};

// The set-up of the board's product for the 3070 tester.
TesterSetupValues gfGetTesterSetupValues(const qsb::CircuitBoard* board);

// One entry of the device default values: value, tolerances and the value's limits.
struct DeviceDefaultEntry {
  float Value = 0;
  float pTol = 0;
  float nTol = 0;
  float Min = 0;
  float Max = 0;
};
// Set by the device library: the default entry of a class word ("Capacitor", ...), if any.
std::function<std::optional<DeviceDefaultEntry>(const std::string& classWord)>& gDeviceDefaultsHook();
std::optional<DeviceDefaultEntry> gfDeviceDefaultEntry(const std::string& classWord);

}  // namespace qx
