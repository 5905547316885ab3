// The rule tables: defaults, the derived DFT limits, pad access colours with and without settings,
// the DFT pad colours and the character substitutions.
#include "app/base/rule_tables.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using RuleTablesTest = ShellTest;

TEST_F(RuleTablesTest, PlateVariablesAndGuidePins) {
  SettingsData data;
  data.guidePins.resize(5);
  gsResetPlateVariables(data);
  ASSERT_EQ(data.plateVariables.size(), 15u);
  EXPECT_EQ(data.plateVariables[0].name, "Plate Thickness");
  EXPECT_EQ(data.plateVariables[0].value, 0.375f);
  EXPECT_EQ(data.plateVariables[4].name, "Stripper Plate Z Offset");
  EXPECT_EQ(data.plateVariables[4].value, 0);
  EXPECT_EQ(data.plateVariables[12].value, 0.635f);
  EXPECT_EQ(data.plateVariables[14].name, "Shape Height");
  ASSERT_EQ(data.guidePins.size(), 2u);  // the guide pins reset too
  EXPECT_EQ(data.guidePins[1].name, "Standard_281");
  EXPECT_EQ(data.guidePins[1].values, (std::array<float, 4>{0.171f, 0.281f, 0.25f, 0.95f}));
}

TEST_F(RuleTablesTest, ProbeClearancesFollowTheProbeTypeTable) {
  auto& types = Program().tables.probeTypes;
  types.assign(1, ProbeTypeInfo{});
  gsFillProbeTypeTable(types);
  SettingsData data;
  gsResetProbeClearances(data);
  ASSERT_EQ(data.probeClearances.size(), types.size());
  ASSERT_EQ(data.probeClearances.size(), 13u);
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_EQ(data.probeClearances[i].name, types[i].Name);
    if (types[i].Name == "100 Mil") {
      EXPECT_EQ(data.probeClearances[i].value, 0.116f);
    }
  }
  EXPECT_EQ(data.probeClearances[2].name, "75 Mil");
  EXPECT_EQ(data.probeClearances[2].value, 0.093f);
  EXPECT_EQ(data.probeClearances[3].value, 0.068f);
  EXPECT_EQ(data.probeClearances[5].value, 0.055f);
  EXPECT_EQ(data.probeClearances[12].value, 0.116f);
}

TEST_F(RuleTablesTest, DftSpacingLimits) {
  std::vector<NamedValue> rules;
  gsResetDFTSpacingTable(rules);
  ASSERT_EQ(rules.size(), 15u);
  EXPECT_EQ(rules[3].name, "Bead From Corner (% of Length)");
  EXPECT_EQ(rules[3].value, 70);
  gsCalcDFTSpacingLimits(rules);
  const auto& limits = Program().tables.rules.limits;
  EXPECT_FLOAT_EQ(gfBeadPadAllowance(rules), 0.023f);
  EXPECT_FLOAT_EQ(gfLegPadAllowance(rules), 0.033f);
  EXPECT_FLOAT_EQ(limits.gMinPersonalityPinSep, 0.1f);
  rules[12].value = 0;
  rules[4].value = 0.01f;
  gsCalcDFTSpacingLimits(rules);
  EXPECT_EQ(rules[12].value, 0.1f);  // in the table as well
  EXPECT_FLOAT_EQ(limits.gMinPersonalityPinSep, 0.1f);
  EXPECT_FLOAT_EQ(gfBeadPadAllowance(rules), 0.028f);
  std::vector<NamedValue> shortList = {{"a", 0.04f}};
  gsCalcDFTSpacingLimits(shortList);  // an old file's short table
  EXPECT_FLOAT_EQ(limits.gMinPersonalityPinSep, 0.1f);
  EXPECT_FLOAT_EQ(gfBeadPadAllowance(shortList), 0.02f);  // a short table reads missing rules as 0
}

TEST_F(RuleTablesTest, PadAccessColours) {
  EXPECT_EQ(gfGetPadAccessColorSetting(0), 0xFFFF);
  EXPECT_EQ(gfGetPadAccessColorSetting(4), 0xFF0000);
  EXPECT_EQ(gfGetPadAccessColorSetting(8), 0);
  EXPECT_EQ(gfGetPadAccessColorSetting(-1), 0);
  settings->SaveSetting("Quorvex", "Settings", "PadAccessColor1", "123456");
  settings->SaveSetting("Quorvex", "Settings", "PadAccessColor3", "green");  // damaged: default
  settings->SaveSetting("Quorvex", "Settings", "PadAccessColor5", "777");     // after it: still read
  gsLoadPadAccessColors();
  const auto& colors = Program().tables.rules.gPadAccessColors;
  EXPECT_EQ(colors, (std::array<int32_t, 8>{0xFFFF, 123456, 0xFF, 0xFF00, 0xFF0000, 777, 0xFF0000, 0}));
  gsResetDFTPadColors();
  EXPECT_EQ(Program().tables.rules.gDFTPadColors, (std::vector<int32_t>{0xFF00, 0xFF80FF, 0xFF, 0x4080FF}));
}

TEST_F(RuleTablesTest, CharacterSubstitutions) {
  gsResetCharacterSubstitutions();
  const auto& subs = Program().tables.rules.gCharacterSubstitutions;
  ASSERT_EQ(subs.size(), 28u);
  EXPECT_EQ(subs[0].character, "");
  EXPECT_EQ(subs[1].character, "\"");
  EXPECT_EQ(subs[9].character, "*");
  EXPECT_EQ(subs[10].character, " ");
  EXPECT_EQ(subs[11].character, "+");
  EXPECT_EQ(subs[11].substitute, "Plus_");
  EXPECT_EQ(subs[27].character, "~");
  for (size_t i = 1; i < subs.size(); ++i) {
    for (const char* absent : {"!", "=", "?", "{", "}"}) EXPECT_NE(subs[i].character, absent);
    if (i != 11) {
      EXPECT_EQ(subs[i].substitute, "_");
    }
  }
}

}  // namespace
}  // namespace qx::test
