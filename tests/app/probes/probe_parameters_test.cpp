// Probe families, the separation rules and their defaults, and the ProbeParameters section.
#include <cmath>

#include "app/probes/probe_parameters.h"
#include "app/probes/separation_matrix.h"
#include "app/base/line_xml.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/settings_file.h"
#include "platform/core/error.h"
#include "platform/ui/combo_box.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using ProbeParametersTest = ProbesTest;

// Renders the section from the current program state, so a test has to set up Params() and the
// family table before calling it.
std::string SectionText() {
  platform::MemoryTextWriter out;
  gsWriteProbeParametersSection(out);
  return out.Text();
}

// Wraps the body in the section's own tags and reads it into the live program state, so later
// checks go straight to Params() and ProbeTypeTable().
void ReadSection(const std::string& body) {
  std::vector<std::string> lines =
      ProbesTest::Lines("<ProbeParameters>\r\n" + body + "</ProbeParameters>\r\n");
  size_t i = 0;
  gsReadProbeParameters(lines, i);
  // The index is passed by reference and has to end on the last line, neither short of it nor past
  // it, whatever the body holds.
  EXPECT_EQ(i, lines.size() - 1);
}

TEST_F(ProbeParametersTest, SeparationsInBothModes) {
  struct Case {
    const char* what;
    bool centre;
    float got, want;
  };
  ProbeLib();
  // The mode is switched just before each call. The initialisers of a braced list run in order, so
  // each result is taken under its own mode while the array is being built. The mode then stays as
  // the last call left it.
  auto run = [](bool centre, auto f) {
    Params().UseCenterSpacing = centre;
    return f();
  };
  // The edge sums are half of each diameter plus the clearance: 0.068 / 2 + 0.054 / 2 + 0.0135 =
  // 0.0745 for (1, 2). For (3, 3) the 50 Mil clearance is 0.011, so 0.0385 + 0.011 = 0.0495. In
  // centre mode (1, 7) gives 0.068 + 0.0135 = 0.0815, while (1, 1) takes 0.085 from the table.
  const Case cases[] = {
      {"(1, 10) from the standard table", true, run(true, [] { return gfGetFamilyPairSeparation(1, 10); }),
       0.080f},
      {"(10, 1) mirrored", true, run(true, [] { return gfGetFamilyPairSeparation(10, 1); }), 0.080f},
      {"(1, 1)", true, run(true, [] { return gfGetFamilyPairSeparation(1, 1); }), 0.085f},
      {"(1, 7) from the edge clearance", true, run(true, [] { return gfGetFamilyPairSeparation(1, 7); }),
       0.0815f},
      {"(1, 6) flying probe cleared", true, run(true, [] { return gfGetFamilyPairSeparation(1, 6); }), 0.0f},
      {"(8, 8) dual stage from the edge", true, run(true, [] { return gfGetFamilyPairSeparation(8, 8); }),
       0.0815f},
      {"family 40 counts as family 1", true, run(true, [] { return gfGetFamilyPairSeparation(40, -3); }),
       0.085f},
      {"(3, 3) edge to edge, 50 Mil rule", false, run(false, [] { return gfGetFamilyPairSeparation(3, 3); }),
       0.0495f},
      {"(1, 2) edge to edge", false, run(false, [] { return gfGetFamilyPairSeparation(1, 2); }), 0.0745f},
      {"(3, 3) edge form whatever the mode", true, run(true, [] { return gfGetEdgePairSeparation(3, 3); }),
       0.0495f},
      {"50 Mil probe to a 50 Mil circle", true,
       run(true, [] { return gfGetProbeToRadiusSeparation(3, 0.0225f); }), 0.01925f + 0.011f + 0.0225f},
      {"100 Mil probe to a circle", true, run(true, [] { return gfGetProbeToRadiusSeparation(1, 0.01f); }),
       0.034f + 0.0135f + 0.01f},
      {"probe to part, centre mode", true, run(true, [] { return gfGetProbePartSeparation(1); }), 0.02f},
      {"probe to part, 25 Mil", true, run(true, [] { return gfGetProbePartSeparation(5); }), 0.05f},
      {"probe to part, outside the table", true, run(true, [] { return gfGetProbePartSeparation(77); }),
       0.02f},
      {"probe to part, edge mode", false, run(false, [] { return gfGetProbePartSeparation(1); }), 0.0475f},
      {"centre separation", true, gfGetCenterSeparation(0.068f, 0.054f, 0.0135f), 0.0745f},
  };
  // The expected values are float sums, so they are compared within a tolerance. The name of the
  // case tells which one failed.
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-6f) << c.what;
}

TEST_F(ProbeParametersTest, TesterResetsWriteTheirCellsOnly) {
  ProbeLib();
  // The resets work on a copy, which leaves the matrix in Params() alone and allows a comparison
  // with the values from before.
  SeparationMatrix m = Params().FamilySeparations;
  const SeparationMatrix before = m;
  gsSetSeparations3070(m);
  EXPECT_FLOAT_EQ(m[8][8], 0.100f);
  EXPECT_FLOAT_EQ(m[2][8], 0.087f);
  EXPECT_FLOAT_EQ(m[8][2], 0.087f);
  EXPECT_FLOAT_EQ(m[1][3], 0.072f);
  EXPECT_FLOAT_EQ(m[2][2], 0.070f);
  // These families are not part of the reset. Both the row and the column are compared, since a
  // write in either orientation would change a rule for them.
  for (size_t f : {7u, 9u, 10u, 11u, 12u})
    for (size_t j = 0; j < 13; ++j) {
      EXPECT_EQ(m[f][j], before[f][j]) << f << "," << j;
      EXPECT_EQ(m[j][f], before[j][f]) << j << "," << f;
    }
  // A marker value that no table here uses: if it survives the next call, cell (3, 1) was not
  // written.
  m[3][1] = 0.5f;
  gsSetSeparationsForTester(m, 2);
  EXPECT_FLOAT_EQ(m[1][3], 0.071f);
  EXPECT_FLOAT_EQ(m[3][1], 0.5f);  // the I1000 table writes one orientation
  // Mirroring copies the cell with the lower family first onto its counterpart, so 0.071 from (1,
  // 3) replaces the marker in (3, 1).
  gsMirrorSeparations(m);
  EXPECT_FLOAT_EQ(m[3][1], 0.071f);

  // Starting from zeros, a value other than zero can only come from the fill that follows.
  SeparationMatrix edge(13, std::vector<float>(13, 0.0f));
  gsSetSeparationsFromEdge(edge, 0.0135f);
  // Clearing comes after the fill, so that the zeros for family 6 are what remains in its row and
  // its column.
  gsClearFlyingProbeSeparations(edge);
  EXPECT_FLOAT_EQ(edge[1][7], 0.0815f);
  EXPECT_FLOAT_EQ(edge[1][6], 0.0f);
  EXPECT_FLOAT_EQ(edge[6][12], 0.0f);
  // The matrix fill uses the clearance it is given for family 3 as well, giving 0.052. The direct
  // edge rule for the same pair gives 0.0495 with its own 0.011.
  EXPECT_FLOAT_EQ(edge[3][3], 0.0385f + 0.0135f);

  // Families index the matrix up to 12, so 13 rows and columns are needed. One fewer is refused
  // with an exception.
  SeparationMatrix small(12, std::vector<float>(12, 0.0f));
  EXPECT_THROW(gsSetSeparationsStandard(small), platform::Error);
}

TEST_F(ProbeParametersTest, OneCellFromText) {
  ProbeLib();
  gsSetSeparationFromText(3, 5, "0.05abc");
  EXPECT_FLOAT_EQ(Params().FamilySeparations[3][5], 0.05f);
  // Text without a leading number stores 0; it does not keep the 0.05 from the edit before.
  gsSetSeparationFromText(3, 5, "letters");
  EXPECT_FLOAT_EQ(Params().FamilySeparations[3][5], 0.0f);
  gsSetSeparationFromText(3, 5, "0,047");
  EXPECT_FLOAT_EQ(Params().FamilySeparations[3][5], 0.047f);
  const SeparationMatrix before = Params().FamilySeparations;
  // An index past the matrix is ignored without an error, in either position, and the comparison
  // of the whole matrix shows that no other cell was hit. A negative index throws instead.
  gsSetSeparationFromText(13, 1, "9");
  gsSetSeparationFromText(1, 13, "9");
  EXPECT_EQ(Params().FamilySeparations, before);
  EXPECT_THROW(gsSetSeparationFromText(-1, 1, "9"), platform::Error);
}

TEST_F(ProbeParametersTest, SectionFromTheDefaultsIsTheGoldenFile) {
  ProbeLib();
  const std::string text = SectionText();
  EXPECT_EQ(text, Golden("probe_parameters_defaults.txt", text));
  // The layout: section tags at two spaces, parameters at six, drills' elements at eight.
  const auto lines = Lines(text);
  EXPECT_NE(text.find("\r\n      <SETPADACCESS>3</SETPADACCESS>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n    <ProbeSpacing>\r\n      <ProbeToProbeSpacing>True</ProbeToProbeSpacing>\r\n"
                      "      <FromToSep>1|1|0.085</FromToSep>\r\n      <FromToSep>1|2|0.08</FromToSep>\r\n"),
            std::string::npos);
  EXPECT_NE(
      text.find("\r\n      <EdgeToEdge4>0.1</EdgeToEdge4>\r\n    </ProbeSpacing>\r\n    <ProbeDrill>\r\n"
                "      <Drill>\r\n        <Name>None</Name>\r\n"),
      std::string::npos);
  int fromTo = 0;
  for (const auto& l : lines) fromTo += l.find("<FromToSep>") != std::string::npos;
  // 12 x 12 lines: families 1 to 12 in both orientations, starting at 1|1, with nothing written
  // for index 0.
  EXPECT_EQ(fromTo, 144);
}

TEST_F(ProbeParametersTest, SectionReadsBackAndKeepsTheUsersMode) {
  ProbeLib();
  // Only one orientation is changed, so the round trip also shows that (2, 9) and (9, 2) are
  // stored and read separately.
  Params().FamilySeparations[2][9] = 0.123f;
  Params().EdgeSeparations[3] = 0.25f;
  Params().ProbeToPartSeparations[12] = 0.031f;
  Params().MinPadSize = 0.03f;
  Params().SetPadAccess = -1;
  ProbeTypeTable()[5].Size = 0.026f;
  ProbeTypeTable()[5].Color = 123;
  const std::string written = SectionText();

  // The reset drops the edited values, so what is found after the read must have come from the
  // text.
  ResetProgramState();
  ProbeLib();
  Params().UseCenterSpacing = false;  // the user's mode: not taken from the file
  std::vector<std::string> lines = Lines(written);
  size_t i = 0;
  gsReadProbeParameters(lines, i);
  EXPECT_FALSE(Params().UseCenterSpacing);
  // The mode goes back to what it was when the text was written; the comparison is then about the
  // values that were read.
  Params().UseCenterSpacing = true;
  EXPECT_EQ(SectionText(), written);
  EXPECT_FLOAT_EQ(ProbeTypeTable()[5].Size, 0.026f);
}

TEST_F(ProbeParametersTest, OldFromToSepFormsAndBadLines) {
  ProbeLib();
  std::string body = "<ProbeSpacing>\r\n";
  // The two-field form joins both families into one code: 11 is the pair (1, 1), 310 is (3, 10)
  // and 1012 is (10, 12). These lines use up the 108 that are accepted in a section.
  for (int i = 0; i < 108; ++i) body += "<FromToSep>11|0.01</FromToSep>\r\n";  // 108 two-field lines
  body += "<FromToSep>310|0.06</FromToSep>\r\n";                               // the 109th: ignored
  body += "</ProbeSpacing>\r\n";
  ReadSection(body);
  EXPECT_FLOAT_EQ(Params().FamilySeparations[1][1], 0.01f);
  EXPECT_FLOAT_EQ(Params().FamilySeparations[3][10], 0.065f);  // (3, 2) of the standard table

  // The count of two-field lines starts again with each section read, so 310 is accepted this
  // time.
  ReadSection(
      "<probespacing>\r\n"
      "<FROMTOSEP>310|0.06</FROMTOSEP>\r\n"  // tags in any case; among the first 108
      "<FromToSep>101|0.07</FromToSep>\r\n"  // never a code
      "<FromToSep>1012|0.033</FromToSep>\r\n"
      "<FromToSep>35|0.046</FromToSep>\r\n"
      "<FromToSep>3|4|0,044</FromToSep>\r\n"  // decimal comma
      "<FromToSep>13|1|0.5</FromToSep>\r\n"   // outside the matrix
      "<FromToSep>-1|1|0.5</FromToSep>\r\n"
      "<FromToSep>99999999999|1|0.5</FromToSep>\r\n"
      "<EdgeToEdge1>x</EdgeToEdge1>\r\n"  // a bad value changes nothing
      "<EdgeToEdge2>0.02</EdgeToEdge2>\r\n"
      "</probespacing>\r\n");
  auto& m = Params().FamilySeparations;
  EXPECT_FLOAT_EQ(m[3][10], 0.06f);
  // Code 310 leaves both orientations at 0.06. Codes 1012 and 35 set only the order they name:
  // (12, 10) still reads 0.057 and (5, 3) still reads 0.045.
  EXPECT_FLOAT_EQ(m[10][3], 0.06f);
  EXPECT_FLOAT_EQ(m[10][1], 0.08f);
  EXPECT_FLOAT_EQ(m[10][12], 0.033f);
  EXPECT_FLOAT_EQ(m[12][10], 0.057f);
  EXPECT_FLOAT_EQ(m[3][5], 0.046f);
  EXPECT_FLOAT_EQ(m[5][3], 0.045f);
  EXPECT_FLOAT_EQ(m[3][4], 0.044f);
  // Family numbers outside the matrix, including one too large for 32 bits, must not make it grow.
  EXPECT_EQ(m.size(), 13u);
  // The tags count from 1 and the array from 0: EdgeToEdge1 belongs to element 0, which keeps its
  // value after the unreadable "x".
  EXPECT_FLOAT_EQ(Params().EdgeSeparations[0], 0.0135f);
  EXPECT_FLOAT_EQ(Params().EdgeSeparations[1], 0.02f);
}

TEST_F(ProbeParametersTest, DrillBlocksEnlargeTheFamilyTableAndNeverShrinkIt) {
  ProbeLib();
  std::string fifteen = "<ProbeDrill>\r\n";
  // The blocks carry no family number; their order decides the entry, so F14 lands at index 14.
  for (int n = 0; n < 15; ++n)
    fifteen += "<Drill>\r\n<Name>F" + std::to_string(n) + "</Name>\r\n<Diameter>0,05</Diameter>\r\n<Color>" +
               std::to_string(n) + "</Color>\r\n</Drill>\r\n";
  ReadSection(fifteen + "</ProbeDrill>\r\n");
  ASSERT_EQ(ProbeTypeTable().size(), 15u);
  EXPECT_EQ(ProbeTypeTable()[14].Name, "F14");
  EXPECT_FLOAT_EQ(ProbeTypeTable()[3].Size, 0.05f);
  // A single block replaces entry 0 and leaves the 14 after it, so a shorter list does not remove
  // families.
  ReadSection("<ProbeDrill>\r\n<Drill>\r\n<Name>Zero</Name>\r\n</Drill>\r\n</ProbeDrill>\r\n");
  EXPECT_EQ(ProbeTypeTable().size(), 15u);
  EXPECT_EQ(ProbeTypeTable()[0].Name, "Zero");
  EXPECT_EQ(ProbeTypeTable()[14].Name, "F14");
  // A probe of family 14 has no row in the matrix: it counts as family 1.
  EXPECT_FLOAT_EQ(gfGetFamilyPairSeparation(14, 1), 0.085f);
}

TEST_F(ProbeParametersTest, TheSettingsFileCarriesTheSection) {
  ProbeLib();
  Params().FamilySeparations[4][4] = 0.0444f;
  SettingsData data;
  const std::string path = (dir / "rules.tws").string();
  ASSERT_TRUE(gsSaveSettingsFile(path, data));
  EXPECT_NE(ReadFile(path).find("<FromToSep>4|4|0.0444</FromToSep>"), std::string::npos);
  ResetProgramState();
  ProbeLib();
  // Confirms that the reset brought the default back; otherwise the 0.0444 found after the load
  // would prove nothing.
  EXPECT_FLOAT_EQ(Params().FamilySeparations[4][4], 0.039f);
  SettingsData back;
  gsLoadXMLSettingsFile(path, back);
  EXPECT_FLOAT_EQ(Params().FamilySeparations[4][4], 0.0444f);
  EXPECT_EQ(back.keptSections.count("ProbeParameters"), 0u);  // owned, not kept
}

// A restart reads the user's spacing settings after the defaults: the spacing mode, "None" and the
// nudge values come back as the user left them.
TEST_F(ProbeParametersTest, ARestartKeepsTheUsersSpacingModeAndNudge) {
  ProbeLib();
  // The option changes the running mode and also stores it as a user setting, which is what the
  // reset below reads back.
  gsSetSeparationOption(2);  // "Edge To Edge"
  EXPECT_FALSE(Params().UseCenterSpacing);
  EXPECT_EQ(GetTarnwickSetting("ManualModeUseProbeToProbe", ""), "False");
  // Stored with a decimal comma, yet it has to come back as 0.02.
  SaveTarnwickSetting("ManualModeNudge", "0,02");
  SaveTarnwickSetting("ManualModeNudgeFromEdge", "False");
  ResetProgramState();
  EXPECT_FALSE(Params().UseCenterSpacing);
  EXPECT_FALSE(Params().IgnoreSpacing);
  EXPECT_FLOAT_EQ(Params().NudgeDistance, 0.02f);
  EXPECT_FALSE(Params().NudgeFromEdge);
  // Edge-to-edge spacing answers from the diameters, not from the matrix's 0.08.
  EXPECT_FLOAT_EQ(gfGetFamilyPairSeparation(1, 2), 0.0745f);
  gsSetSeparationOption(1);  // "Center To Center"
  ResetProgramState();
  EXPECT_TRUE(Params().UseCenterSpacing);
  EXPECT_FLOAT_EQ(gfGetFamilyPairSeparation(1, 2), 0.08f);
  // "None" sets a flag of its own and leaves the spacing mode alone, so the centre mode chosen
  // just before is still there after the restart.
  gsSetSeparationOption(0);  // "None"
  ResetProgramState();
  EXPECT_TRUE(Params().IgnoreSpacing);
  EXPECT_TRUE(Params().UseCenterSpacing);
}

TEST_F(ProbeParametersTest, TipTypeNamesAndTheFamilyList) {
  EXPECT_EQ(gfGetTipTypeName(0), "None");
  EXPECT_EQ(gfGetTipTypeName(8), "Other");
  // Numbers outside 0 to 8 give an empty name rather than an error.
  EXPECT_EQ(gfGetTipTypeName(9), "");
  EXPECT_EQ(gfGetTipTypeName(-1), "");
  ProbeLib();
  platform::ComboBox box;
  gsFillProbeFamilyCombo(box);
  // Entry 0 of the family table, "None", is not offered, so list position 0 is family 1 and
  // position 11 is family 12. Code that turns a selection into a family has to add 1.
  ASSERT_EQ(box.ListCount(), 12);
  EXPECT_EQ(box.List(0), "100 Mil");
  EXPECT_EQ(box.List(11), "X39");
}

}  // namespace
}  // namespace qx::test
