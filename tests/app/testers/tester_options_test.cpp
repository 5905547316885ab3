// The tester options: start-up defaults and the option lines of a product.
#include <functional>
#include <memory>

#include "app/model/tester_options.h"
#include "boardlib/model/product.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using TesterOptionsTest = TestersTest;

std::unique_ptr<qsb::Product> WithOptionLines(std::initializer_list<const char*> lines) {
  auto product = std::make_unique<qsb::Product>();
  for (const char* line : lines) product->SetParameters(product->ParameterCount() + 1, line);
  return product;
}

TEST_F(TesterOptionsTest, EveryKeyOfTheOptionLines) {
  gsSetDefaultTesterOptions();
  const auto product = WithOptionLines({
      "tolerance multiplier 2.5",
      "Remote Sensing OFF",
      "Fixture Size Bank1 ",
      "FUSE THRESHOLD 12",
      "Diode Current 1e-2",
      "Zener Current 2.5E-3mA",
      "Adjust Fast",
      "Fixture Type  Express Plus ",
      "Heavy Probe Force 9",
      "Light Probe Force 6",
      "Mechanical Density Threshold 700",
      "Vacuum Density Threshold 90",
      "Test Strategy Sequential",
      "WireWrapping Manual",
      "Metric Units ON",
      "Common Lead Resistance .25",
      "Common Lead Inductance 2e-6",
      "Capacitance Compensation OFF",
      "IPG Digital Resistance Threshold 40",
      "Preconditioning Levels 3.5",
      "Boundary Scan Overdrive On",
      "Something Else 5",
  });
  gsLoadTesterOptions(*product);
  const TesterOptionValues& o = TesterOptions();
  EXPECT_FLOAT_EQ(o.ToleranceMultiplier, 2.5f);
  EXPECT_FALSE(o.RemoteSensing);
  EXPECT_EQ(o.FixtureSizeText, "Bank1");
  EXPECT_EQ(o.FixtureSize, 1);
  EXPECT_FLOAT_EQ(o.FuseThreshold, 12);
  EXPECT_FLOAT_EQ(o.DiodeCurrent, 0.01f);
  EXPECT_FLOAT_EQ(o.ZenerCurrent, 0.0025f);
  EXPECT_EQ(o.AdjustOption, 1);
  EXPECT_EQ(o.FixtureType, "Express Plus");
  EXPECT_FLOAT_EQ(o.HeavyProbeForce, 9);
  EXPECT_FLOAT_EQ(o.LightProbeForce, 6);
  EXPECT_FLOAT_EQ(o.MechanicalDensityThreshold, 700);
  EXPECT_FLOAT_EQ(o.VacuumDensityThreshold, 90);
  EXPECT_EQ(o.TestStrategy, "Sequential");
  EXPECT_EQ(o.WireWrapping, "Manual");
  EXPECT_TRUE(o.MetricUnits);
  EXPECT_FLOAT_EQ(o.CommonLeadResistance, 0.25f);
  EXPECT_FLOAT_EQ(o.CommonLeadInductance, 2e-6f);
  EXPECT_FALSE(o.CapacitanceCompensation);
  EXPECT_FLOAT_EQ(o.IPGDigitalResistanceThreshold, 40);
  EXPECT_EQ(o.PreconditioningLevels, 4);
  EXPECT_TRUE(o.BoundaryScanOverdrive);
  EXPECT_FLOAT_EQ(o.BeginLoForce, 400);  // never read from option lines

  // The defaults come back, all but the fixture size code.
  gsSetDefaultTesterOptions();
  EXPECT_EQ(TesterOptions().FixtureSize, 1);
  TesterOptionValues expected;
  expected.FixtureSize = 1;
  EXPECT_EQ(TesterOptions().FixtureType, expected.FixtureType);
  EXPECT_TRUE(TesterOptions().RemoteSensing);
  EXPECT_EQ(TesterOptions().PreconditioningLevels, 1);
}

TEST_F(TesterOptionsTest, SingleLines) {
  struct Case {
    const char* line;
    std::function<bool(const TesterOptionValues&)> holds;
  };
  const Case cases[] = {
      {"Metric Units on", [](const auto& o) { return !o.MetricUnits; }},  // case-sensitive switch
      {"Metric Units ON", [](const auto& o) { return o.MetricUnits; }},
      {"Remote Sensing On", [](const auto& o) { return o.RemoteSensing; }},
      {"Fixture Size FULL", [](const auto& o) { return o.FixtureSize == 0 && o.FixtureSizeText == "FULL"; }},
      {"Fixture Size bank2", [](const auto& o) { return o.FixtureSize == 2; }},
      {"Fixture Size 2", [](const auto& o) { return o.FixtureSize == 1 && o.FixtureSizeText == "2"; }},
      {"Preconditioning Levels 2.5", [](const auto& o) { return o.PreconditioningLevels == 2; }},
      {"Preconditioning Levels 70000", [](const auto& o) { return o.PreconditioningLevels == 1; }},
      {"Tolerance Multiplier", [](const auto& o) { return o.ToleranceMultiplier == 0; }},  // a bare key
      {"Test Strategy", [](const auto& o) { return o.TestStrategy.empty(); }},
      {"Fuse Threshold abc", [](const auto& o) { return o.FuseThreshold == 0; }},
      {"Adjust Accurate", [](const auto& o) { return o.AdjustOption == 2; }},
  };
  for (const Case& c : cases) {
    TesterOptionValues o;
    o.FixtureSize = 1;
    gsApplyTesterOptionLine(o, c.line);
    EXPECT_TRUE(c.holds(o)) << c.line;
  }
}

TEST_F(TesterOptionsTest, OnlyLinesThatArePresentChangeAndTheLaterLineWins) {
  gsSetDefaultTesterOptions();
  gsLoadTesterOptions(*WithOptionLines({"Remote Sensing OFF", "Light Probe Force 6", "Light Probe Force 7"}));
  TesterOptionValues expected;
  expected.RemoteSensing = false;
  expected.LightProbeForce = 7;
  const TesterOptionValues& o = TesterOptions();
  EXPECT_EQ(o.RemoteSensing, expected.RemoteSensing);
  EXPECT_FLOAT_EQ(o.LightProbeForce, 7);
  EXPECT_FLOAT_EQ(o.HeavyProbeForce, expected.HeavyProbeForce);
  EXPECT_FLOAT_EQ(o.ToleranceMultiplier, expected.ToleranceMultiplier);
  // A second product does not restore the defaults first.
  gsLoadTesterOptions(*WithOptionLines({"Heavy Probe Force 10"}));
  EXPECT_FLOAT_EQ(TesterOptions().LightProbeForce, 7);
  EXPECT_FLOAT_EQ(TesterOptions().HeavyProbeForce, 10);
}

}  // namespace
}  // namespace qx::test
