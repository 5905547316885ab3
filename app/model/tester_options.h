#pragma once
// The global options of the in-circuit tester program and the defaults of new part tests, read
// from the option lines of the open fixture's product; the same record holds the tester set-up
// that the 3070 board file writes as its global options. The probe placement rules read and set
// the two probe forces, the mechanical density threshold and BeginLoForce here (placement
// templates store them; the placement panel's spring force boxes edit the last two).
#include <cstdint>
#include <string>

namespace qsb {
class Product;
}  // namespace qsb

namespace qx {

struct TesterOptionValues {
  std::string FixtureType = "EXPRESS";
  std::string FixtureSizeText = "BANK2";
  int32_t FixtureSize = 0;  // 0 full, 1 bank 1, 2 bank 2
  float ToleranceMultiplier = 5.0f;
  bool RemoteSensing = true;
  float FuseThreshold = 10.0f;
  float DiodeCurrent = 0.001f;
  float ZenerCurrent = 0.001f;
  int32_t AdjustOption = 2;  // 1 fast, 2 accurate
  float HeavyProbeForce = 8.0f;
  float LightProbeForce = 4.0f;
  float MechanicalDensityThreshold = 800.0f;
  float BeginLoForce = 400.0f;  // never read from option lines
  float VacuumDensityThreshold = 104.0f;
  std::string TestStrategy = "COMBINATIONAL";
  std::string WireWrapping = "AUTO";
  bool MetricUnits = false;
  float CommonLeadResistance = 0.5f;
  float CommonLeadInductance = 1e-6f;
  bool CapacitanceCompensation = true;
  float IPGDigitalResistanceThreshold = 42.0f;
  int16_t PreconditioningLevels = 1;
  bool BoundaryScanOverdrive = false;
  // The board file's "Top Probes Allowed" switch; no option line sets it.
  bool TopProbesAllowed = true;
};

// The program's one set (`Program().testerOptions`).
TesterOptionValues& TesterOptions();

// Every field but `FixtureSize` back to its start-up value.
void gsSetDefaultTesterOptions();
// Reads the product's option lines ("Parameters", from 1); fields without a line keep their
// values.
void gsLoadTesterOptions(const qsb::Product& product);
// Reads one option line: the first key of the option table the line holds (any case) decides.
void gsApplyTesterOptionLine(TesterOptionValues& options, const std::string& line);

// The tester set-up the 3070 board file writes as its global options: the program's one set, as
// the option lines of the open fixture's product left it.
const TesterOptionValues& gfGetTesterSetupValues();

}  // namespace qx
