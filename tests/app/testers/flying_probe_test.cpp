// The flying-probe programmer without widgets: CA8 programs of both sides of a hand-built board
// written line by line, the number and name texts, the options that change the program, the
// untested parts report, the shorts find with its tags, the nets tree and the auto guard rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/testers/flying_probe_program.h"
#include "app/model/plate_lookups.h"
#include "boardlib/fixtures/plate.h"
#include "app/model/board_tree_nodes.h"
#include "app/testers/flying_probe_tree.h"
#include "platform/ui/tree_view.h"
#include "tests/app/testers/flying_probe_board.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/comma_locale.h"

namespace qx::test {
namespace {

class FlyingProbeTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    sample.Build();
    program.dateText = "2026-12-18";
    program.SetCB(sample.board);
  }
  std::vector<std::string> Run(int16_t side) {
    program.PrintSide = side;
    CA8Lines out;
    EXPECT_TRUE(program.PrintCA8Report(out));
    return out.lines;
  }
  FlyingProbeBoard sample;
  FlyingProbeProgram program;
};

const std::vector<std::string> kFptTopProgram = {
    "@M FPB CA8 Format (Top Side)",
    "@M Date :2026-12-18",
    "@CE",
    "",
    "IG1IG2 P-Auto GND-AGND * R  N1 N2 @PS 15 @K OP",
    "IG1P1 P-Auto GND-VCC * R  N1 N3 @PS 1 @K OP",
    "IG1P2 P-Auto GND-+5V * R  N1 N4 @K OP",
    "IG2P1 P-Auto AGND-VCC * R  N2 N3 @PS 15 @K OP",
    "IG2P2 P-Auto AGND-+5V * R  N2 N4 @K OP",
    "IP1P2 P-Auto VCC-+5V * R  N3 N4 @K OP",
    "ISH1 P-Auto 1-7 * R N1 N9 @K OP",
    "ISH2 P-Auto 5-6 * R N5 N8 @K OP",
    "IOP1 1O 5 * R N5 N6 @K SH @PS 15",
    "IOP2 1O 5 * R N5 N7 @K SH",
    "IOP3 1O 5 * R N6 N7 @K SH",
    "R3* 90.909O R1K * R N1 N3 @PS 1 @T 30 30",
    "R1 4.7KO RES-4K7 P3 R N6 N8 @T 1 1",
    "C1 100nF CAP * C N7 N9 @G +152400 +025400 @T 5 5",
    "L1 10uH IND10U * L N8 N9 @G +152400 +025400 @T 20 20",
    "D1 * DIO * D N1 N5 @PS 15 @T 33 33",
    "ZD1 * Z5V1-5 * D N1 N9 @G +152400 +025400 @T 5 5",
    "Q1 * NPN1 * D N8 N6 @T 33 33",
    "Q1 * NPN1 * D N8 N9 @G +152400 +025400 @T 33 33",
    "Q1 c-e NPN * R  N9 N7 @G +152400 +025400 @K OP",
    "Q2 * PNP1 * D N3 N5 @PS 15 @T 33 33",
    "Q2 * PNP1 * D N8 N6 @T 33 33",
    "Q2 c-e PNP * R  N8 N3 @K OP",
    "RP1 10KO RPCK_Pins:1-2 * R N7 N2 @T 2 2",
    "RP1 10KO RPCK_Pins:3-4 * R N8 N4 @T 2 2",
    "DP1 * DPCK4 * D N9 N10 @T 33 33",
    "DP1 * DPCK4 * D N8 N3 @T 33 33",
    "NP1 Open Non-Pop * R  N2 N9 @G +152400 +025400 @K OP",
    "@N",
    "00001: +025400, +025400 GND",
    "00002: +038100, +025400 AGND",
    "00003: +050800, +025400 VCC",
    "00004: +063500, +025400 +5V",
    "00005: +076200, +025400 A",
    "00006: +088900, +025400 A",
    "00007: +101600, +025400 A",
    "00008: +114300, +025400 B",
    "00009: +127000, +025400 C",
    "00010: +152400, +025400 D",
    "@CE"};

const std::vector<std::string> kFptBottomProgram = {"@M FPB CA8 Format (Bottom Side)",
                                                    "@M Date :2026-12-18",
                                                    "@CE",
                                                    "",
                                                    "ISH1 P-Auto 5-6 * R N13 N11 @K OP",
                                                    "R1 4.7KO RES-4K7 P3 R N13 N11 @T 1 1",
                                                    "D1 * DIO * D N12 N13 @T 33 33",
                                                    "Q1 * NPN1 * D N11 N13 @T 33 33",
                                                    "Q2 * PNP1 * D N11 N13 @T 33 33",
                                                    "@N",
                                                    "00011: -025400, +050800 B",
                                                    "00012: -038100, +050800 GND",
                                                    "00013: -050800, +050800 A",
                                                    "00014: +006350, -000000 G",
                                                    "@CE"};

TEST_F(FlyingProbeTest, ProgramsOfBothSidesLineByLine) {
  ASSERT_EQ(sample.net["GND"], 1);
  ASSERT_EQ(sample.net["G"], 11);
  // The candidates come from the pads; the run asks before searching.
  int asked = 0;
  program.askRunShorts = [&] { return ++asked > 0; };
  EXPECT_EQ(Run(1), kFptTopProgram);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(program.ShortStepCount(), 11);
  EXPECT_EQ(program.PartStepCount(), 17);
  EXPECT_EQ(program.OpenStepCount(), 3);
  EXPECT_EQ(program.MaxTapCount(), 9);
  EXPECT_EQ(program.TapCount(8), 9);
  EXPECT_EQ(program.FirstPartLine(), 15);
  // The bottom, mirrored about the origin's X; the shorts are not searched again.
  EXPECT_EQ(Run(2), kFptBottomProgram);
  EXPECT_EQ(asked, 1);
  // Writing the programs left the board as it was (the set's order and the current set).
  EXPECT_EQ(sample.set->TPNumber(1), 101);
  EXPECT_EQ(sample.board->Parts()->Item("R1")->Tag(), "");
}

TEST_F(FlyingProbeTest, NumberAndNameTexts) {
  const struct {
    float inches;
    const char* text;
  } coords[] = {{1.5f, "+038100"}, {-0.25f, "-006350"}, {0, "-000000"}, {45, "+1143000"}, {0.00001f, "+000000"}};
  for (const auto& c : coords) EXPECT_EQ(gfCA8FormatCoord(c.inches), c.text) << c.inches;
  EXPECT_EQ(gfCA8FormatNailNumber(12), "00012");
  EXPECT_EQ(gfCA8FormatNailNumber(123456), "123456");
  const struct {
    const char* name;
    bool suppress;
    const char* text;
  } names[] = {{"R0012", true, "R12"},     {"R0012", false, "R0012"}, {"U0A05", true, "UA5"},
               {"R 100 3", true, "R1003"}, {"C100", true, "C100"},    {"U0010", true, "U10"},
               {"000", true, ""},          {"ABCDEFGHIJ", false, "ABCDEFGH"}, {"X\"1", true, "X1"}};
  for (const auto& n : names) EXPECT_EQ(gfCA8FormatPartName(n.name, n.suppress), n.text) << n.name;
  EXPECT_EQ(gfCA8PartTypeCategory("rpck"), "Resistor");
  EXPECT_EQ(gfCA8PartTypeCategory("NJFET"), "Transistor");
  EXPECT_EQ(gfCA8PartTypeCategory("XTAL"), "");
}

TEST_F(FlyingProbeTest, NumbersUseAPointInAnyLocale) {
  std::vector<std::string> lines;
  {
    const quorvex::test::CommaLocale comma;
    if (!comma.Ok()) GTEST_SKIP() << "no comma locale installed (scripts/setup.sh makes de_DE.UTF-8)";
    program.askRunShorts = [] { return true; };
    lines = Run(1);
  }
  EXPECT_EQ(lines, kFptTopProgram);
  EXPECT_EQ(sample.board->Nets()->Item("GND")->Tag(), "Shorts:0.1||3|7");
}

// The mirror axis of the bottom is the datum of the probe plate of the board's product.
void FptPlateDatum(FlyingProbeProgram& p, float x, float y) {
  auto plate = gfGetProbePlate(p.Board()->Container());
  ASSERT_TRUE(plate);
  plate->SetDatum(qsb::qviAxes::qvXAxis, x);
  plate->SetDatum(qsb::qviAxes::qvYAxis, y);
}

// Options that change the program: each case names lines that must be there and lines that must
// not.
TEST_F(FlyingProbeTest, OptionsChangeTheProgram) {
  struct Case {
    const char* what;
    std::function<void(FlyingProbeProgram&)> set;
    int16_t side;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"walking opens", [](FlyingProbeProgram& p) { p.OpensAlgorithm = 1; }, 1,
       // The net's last nail is on the bottom: no step closes the chain.
       {"IOP1 1O 5 * R N5 N6 @K SH @PS 15", "IOP2 1O 5 * R N6 N7 @K SH"}, {"IOP3"}},
      {"nails by number", [](FlyingProbeProgram& p) { p.ListNailsBy = 1; }, 1,
       {"IG1IG2 P-Auto GND-AGND * R  N101 N102 @PS 15 @K OP", "00110: +152400, +025400 D"},
       {"00010: +152400, +025400 D"}},
      {"vertical flip", [](FlyingProbeProgram& p) { p.BottomFlipChoice = 1, FptPlateDatum(p, 0, 1); }, 2,
       {"00011: +025400, -000000 B", "00014: -006350, +050800 G"}, {}},
      {"no flip", [](FlyingProbeProgram& p) { p.BottomFlipChoice = 2; }, 2, {"00011: +025400, +050800 B"}, {}},
      {"horizontal flip about 2 inches", [](FlyingProbeProgram& p) { FptPlateDatum(p, 2, 0); }, 2,
       {"00011: +076200, +050800 B", "00013: +050800, +050800 A"}, {}},
      {"no shorts", [](FlyingProbeProgram& p) { p.IncludeShorts = false; }, 1, {"IOP1 1O 5 * R N5 N6 @K SH @PS 15"},
       {"IG1IG2 P-Auto GND-AGND * R  N1 N2 @PS 15 @K OP", "ISH1 P-Auto 1-7 * R N1 N9 @K OP"}},
      {"low impedance pairs tested", [](FlyingProbeProgram& p) { p.ExcludeLowImpShorts = false; }, 1,
       {"ISH1 P-Auto 1-3 * R N1 N3 @K OP @PS 1", "ISH2 P-Auto 1-7 * R N1 N9 @K OP"}, {}},
      {"no non-populated parts", [](FlyingProbeProgram& p) { p.IncludeNonPop = false; }, 1, {},
       {"NP1 Open Non-Pop * R  N2 N9 @G +152400 +025400 @K OP"}},
      {"comment from the part type", [](FlyingProbeProgram& p) { p.UsePartNumberInComment = false; }, 1,
       {"R1 4.7KO RES P3 R N6 N8 @T 1 1"}, {}},
      {"no auto guard", [](FlyingProbeProgram& p) { p.AutoGuardRows.assign(1, AutoGuardRow()); }, 1,
       {"C1 100nF CAP * C N7 N9 @T 5 5"}, {"C1 100nF CAP * C N7 N9 @G +152400 +025400 @T 5 5"}},
      {"slow pads", [](FlyingProbeProgram& p) { p.ProbeSpeed[0] = 4; }, 1,
       {"IG1IG2 P-Auto GND-AGND * R  N1 N2 @PS 15 @K OP", "IG1P1 P-Auto GND-VCC * R  N1 N3 @PS 4 @K OP"}, {}},
      // Both nets of a pair reachable from the bottom: left out of the top program.
      {"no duplicates on the top", [](FlyingProbeProgram& p) { p.NoDuplicatesSide = 1; }, 1,
       {"ISH1 P-Auto 1-7 * R N1 N9 @K OP", "IG1IG2 P-Auto GND-AGND * R  N1 N2 @PS 15 @K OP"},
       {"ISH2 ", "D1 ", "R1 "}},
      {"no duplicates on the top, bottom program", [](FlyingProbeProgram& p) { p.NoDuplicatesSide = 1; }, 2,
       {"ISH1 P-Auto 5-6 * R N13 N11 @K OP", "D1 * DIO * D N12 N13 @T 33 33"}, {}},
  };
  for (const Case& c : cases) {
    FlyingProbeProgram p;
    p.dateText = "2026-12-18";
    p.SetCB(sample.board);
    p.askRunShorts = [] { return true; };
    c.set(p);
    p.PrintSide = c.side;
    CA8Lines out;
    ASSERT_TRUE(p.PrintCA8Report(out)) << c.what;
    const std::set<std::string> lines(out.lines.begin(), out.lines.end());
    for (const std::string& line : c.present) EXPECT_TRUE(lines.count(line)) << c.what << ": " << line;
    // Absent lines are given by their beginning.
    for (const std::string& start : c.absent)
      for (const std::string& line : out.lines) EXPECT_NE(line.rfind(start, 0), 0u) << c.what << ": " << line;
    if (std::string(c.what) == "no duplicates on the top") {
      EXPECT_GT(p.DuplicateCount(), 0);
    }
  }
}

TEST_F(FlyingProbeTest, NothingWithoutASideAndItemDataOfTheLines) {
  CA8Lines out;
  out.lines = {"old"};
  EXPECT_FALSE(program.PrintCA8Report(out));
  EXPECT_EQ(out.lines, std::vector<std::string>{"old"});
  program.askRunShorts = [] { return false; };  // No: the short steps are left out
  program.PrintSide = 1;
  ASSERT_TRUE(program.PrintCA8Report(out));
  EXPECT_FALSE(program.IncludeShorts);
  for (size_t i = 0; i < out.lines.size(); ++i) {
    const std::string& line = out.lines[i];
    const int32_t data = out.itemData[i];
    if (line.rfind("IOP", 0) == 0) {
      EXPECT_EQ(data, -2) << line;
    } else if (line.rfind("R1 ", 0) == 0) {
      EXPECT_EQ(data, sample.board->Parts()->Item("R1")->ID()) << line;
    } else if (line.rfind("00007:", 0) == 0) {
      EXPECT_EQ(data, 7) << line;
    } else if (line.rfind("RP1 10KO RPCK_Pins:1-2", 0) == 0) {
      EXPECT_EQ(out.notes[i], "Pins: 1-2 Nets: A, AGND");
    }
  }
  EXPECT_EQ(program.pfNailNetID(7), sample.net["A"]);
  program.ListNailsBy = 1;
  EXPECT_EQ(program.pfNailNetID(110), sample.net["D"]);
  EXPECT_EQ(program.pfNailNetID(7), 0);
  // A key pressed and "Continue Printing Report?" answered No at the sixth line (a continuity
  // step of net A): the net's steps are completed, then the run stops.
  int lines = 0;
  program.continueRun = [&] { return ++lines < 6; };
  EXPECT_FALSE(program.PrintCA8Report(out));
  EXPECT_EQ(out.lines.size(), 7u);
  EXPECT_EQ(out.lines.back().rfind("IOP3 ", 0), 0u);
}

TEST_F(FlyingProbeTest, MovedTestPointsRebuildTheTable) {
  program.askRunShorts = [] { return true; };
  Run(1);
  // Test point 9 (net C) goes to net B: same count, new nets.
  sample.set->SetTPPNetID(9, sample.net["B"]);
  const auto lines = Run(1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "00009: +127000, +025400 B"), lines.end());
  // Renumbered to 99 it comes first in number order.
  sample.set->SetTPNumber(9, 99);
  const auto renumbered = Run(1);
  EXPECT_NE(std::find(renumbered.begin(), renumbered.end(), "00001: +127000, +025400 B"), renumbered.end());
  EXPECT_NE(std::find(renumbered.begin(), renumbered.end(), "00002: +025400, +025400 GND"), renumbered.end());
}

TEST_F(FlyingProbeTest, UntestedPartsReport) {
  program.UntestedPartsReport = true;
  program.PrintSide = 2;
  CA8Lines out;
  ASSERT_TRUE(program.PrintCA8Report(out));
  EXPECT_EQ(out.lines, (std::vector<std::string>{"FPB Untested Parts Report", "", "Count: 4", "Date :2026-12-18", "",
                                                 "  DP1 (Top)", "     No Anode/Cathode Pins Defined", "  J1 (Top)",
                                                 "     Part type CONN is not testable", "  R4 (Top)",
                                                 "     Missing or opposite side probes", "  R5 (Top)",
                                                 "     Missing or opposite side probes"}));
  EXPECT_EQ(out.previewOnlyLine, 2);
  EXPECT_EQ(out.itemData[7], sample.board->Parts()->Item("J1")->ID());
}

// A two-pin R, C or L without a value gets no value step and is listed untested; a part whose type
// word is OTHER (from an import) is tested as nothing, whatever its name or device, and is listed
// as not testable.
TEST_F(FlyingProbeTest, PartsWithoutAValueAreListedNotMeasured) {
  using F = qsb::qviPinFunction;
  FlyingProbeBoard b;
  b.AddPart("R7", "RES", {{"1", "A"}, {"2", "D"}});
  b.AddPart("C7", "CAP", {{"1", "A"}, {"2", "+5V"}})->SetValue("0");
  b.AddPart("L7", "IND", {{"1", "B"}, {"2", "+5V"}})
      ->SetDevice(b.AddDevice("IND0", "IND", {{"1", F::qvPFNone}, {"2", F::qvPFNone}}));
  b.AddPart("C8", "OTHER", {{"1", "B"}, {"2", "D"}})->SetValue("22n");
  b.AddPart("D8", "OTHER", {{"1", "D"}, {"2", "GND"}})
      ->SetDevice(b.AddDevice("DIO8", "OTHER", {{"1", F::qvPFAnode}, {"2", F::qvPFCathode}}));
  b.Build();
  FlyingProbeProgram p;
  p.dateText = "2026-12-18";
  p.SetCB(b.board);
  // Types last: taking the board gives a part without one (or OTHER) the type its name gives.
  for (const char* name : {"C8", "D8"}) b.board->Parts()->Item(name)->SetPartType("OTHER");
  p.PrintSide = 1;
  CA8Lines out;
  ASSERT_TRUE(p.PrintCA8Report(out));
  auto starting = [&](const std::string& head) {
    return std::count_if(out.lines.begin(), out.lines.end(),
                         [&](const std::string& line) { return line.rfind(head, 0) == 0; });
  };
  for (const char* name : {"R7 ", "C7 ", "L7 "}) EXPECT_EQ(starting(name), 0) << name;
  EXPECT_EQ(starting("C8 "), 0);
  EXPECT_EQ(starting("D8 "), 0);
  for (const std::string& line : out.lines)
    for (const char* zero : {" 0O ", " 0F ", " 0H "}) EXPECT_EQ(line.find(zero), std::string::npos) << line;

  p.UntestedPartsReport = true;
  CA8Lines report;
  ASSERT_TRUE(p.PrintCA8Report(report));
  for (const char* name : {"  R7 (Top)", "  C7 (Top)", "  L7 (Top)"}) {
    const auto at = std::find(report.lines.begin(), report.lines.end(), name);
    ASSERT_NE(at, report.lines.end()) << name;
    ASSERT_NE(at + 1, report.lines.end());
    EXPECT_EQ(*(at + 1), "     No Value Defined") << name;
  }
  for (const char* name : {"  C8 (Top)", "  D8 (Top)"}) {
    const auto at = std::find(report.lines.begin(), report.lines.end(), name);
    ASSERT_NE(at, report.lines.end()) << name;
    ASSERT_NE(at + 1, report.lines.end());
    EXPECT_EQ(*(at + 1), "     Part type OTHER is not testable") << name;
  }
}

// The report shows its progress ("Printing Report", the part count as maximum, the value i after
// each part i counted from 0) and hides it at the end, also after a cancel, which keeps "Count:"
// without a number. A diode whose device has two anodes and no cathode has no anode/cathode pair.
TEST_F(FlyingProbeTest, UntestedPartsReportProgressCancelAndDiodePins) {
  using F = qsb::qviPinFunction;
  FlyingProbeBoard b;
  b.AddPart("D9", "DIODE", {{"1", "A"}, {"2", "B"}})
      ->SetDevice(b.AddDevice("DIO2A", "DIODE", {{"1", F::qvPFAnode}, {"2", F::qvPFAnode}}));
  b.Build();
  FlyingProbeProgram p;
  p.dateText = "2026-12-18";
  p.SetCB(b.board);
  p.PrintSide = 1;
  p.UntestedPartsReport = true;
  std::vector<std::string> shown;
  std::vector<int32_t> values;
  int32_t maximum = -1;
  p.showProgress = [&](bool show, const std::string& caption, int32_t max) {
    shown.push_back(show ? caption : "hidden");
    if (show) maximum = max;
  };
  p.progressValue = [&](int32_t value) { values.push_back(value); };
  CA8Lines out;
  ASSERT_TRUE(p.PrintCA8Report(out));
  const int32_t parts = b.board->Parts()->Count();
  EXPECT_EQ(shown, (std::vector<std::string>{"Printing Report", "hidden"}));
  EXPECT_EQ(maximum, parts);
  std::vector<int32_t> expected(static_cast<size_t>(parts));
  for (int32_t i = 0; i < parts; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(values, expected);
  const auto at = std::find(out.lines.begin(), out.lines.end(), "  D9 (Top)");
  ASSERT_NE(at, out.lines.end());
  ASSERT_NE(at + 1, out.lines.end());
  EXPECT_EQ(*(at + 1), "     No Anode/Cathode Pins Defined");
  // A cancel at the first listed part's line: that part is completed, the run stops after it.
  shown.clear();
  values.clear();
  int lines = 0;
  p.continueRun = [&] { return ++lines < 7; };  // the five header lines, the first part line, No
  CA8Lines cancelled;
  EXPECT_FALSE(p.PrintCA8Report(cancelled));
  EXPECT_EQ(cancelled.lines[2], "Count:");
  EXPECT_EQ(shown, (std::vector<std::string>{"Printing Report", "hidden"}));
  ASSERT_FALSE(values.empty());
  EXPECT_LT(values.size(), static_cast<size_t>(parts));
  ASSERT_GT(cancelled.lines.size(), 6u);
  EXPECT_EQ(cancelled.lines.back().rfind("     ", 0), 0u) << "the part's reason lines are written";
}

// The parallel group steps: the tree's "Parallel Parts Tests" placeholder goes when the board has
// groups; a cancel ends the section after the whole group (its capacitor step too); a group whose
// values cannot be combined gets no step and the run goes on; its report entry is still written.
// The report's part lines are measured as further parts are added, not after the first alone.
TEST_F(FlyingProbeTest, ParallelGroupStepsPlaceholderCancelAndFaults) {
  FlyingProbeBoard b;
  b.AddPart("C9", "CAP", {{"1", "GND"}, {"2", "VCC"}})->SetValue("100n");
  b.AddPart("R8", "RES", {{"1", "GND"}, {"2", "AGND"}})->SetValue("1e30");
  b.AddPart("R9", "RES", {{"1", "GND"}, {"2", "AGND"}})->SetValue("1e30");
  b.AddPart("R10", "RES", {{"1", "VCC"}, {"2", "+5V"}})->SetValue("10k " + std::string(80, 'x'));
  b.AddPart("R11", "RES", {{"1", "VCC"}, {"2", "+5V"}})->SetValue("1k");
  b.Build();
  FlyingProbeProgram p;
  p.dateText = "2026-12-18";
  p.SetCB(b.board);
  p.PrintSide = 1;
  int removed = 0;
  p.removeParallelPartsPlaceholder = [&] { ++removed; };
  CA8Lines out;
  ASSERT_TRUE(p.PrintCA8Report(out));
  EXPECT_EQ(removed, 1);
  auto starting = [&](const std::string& head) {
    return std::count_if(out.lines.begin(), out.lines.end(),
                         [&](const std::string& line) { return line.rfind(head, 0) == 0; });
  };
  EXPECT_EQ(starting("R3* "), 1);
  EXPECT_EQ(starting("C9* 100nF "), 1);
  EXPECT_EQ(starting("R8* ") + starting("R9* "), 0) << "1e30 and 1e30 ohm in parallel overflow";
  EXPECT_EQ(out.lines.back(), "@CE");
  // A cancel on the group's resistor step: its capacitor step is still written, then the run ends.
  p.continueRun = [&] { return out.lines.empty() || out.lines.back().rfind("R3* ", 0) != 0; };
  EXPECT_FALSE(p.PrintCA8Report(out));
  ASSERT_GE(out.lines.size(), 2u);
  EXPECT_EQ(out.lines[out.lines.size() - 2].rfind("R3* ", 0), 0u);
  EXPECT_EQ(out.lines.back().rfind("C9* 100nF ", 0), 0u);
  // The report: the group that cannot be combined keeps its lines, with no values.
  std::vector<std::string> report;
  p.psListParallelPartsReport(report);
  const auto faulty = std::find_if(report.begin(), report.end(),
                                   [](const std::string& line) { return line.rfind("R8* (2)", 0) == 0; });
  ASSERT_NE(faulty, report.end());
  EXPECT_EQ(*faulty, "R8* (2) Impedance: , Nets: GND, AGND");
  ASSERT_NE(faulty + 1, report.end());
  EXPECT_EQ(*(faulty + 1), "  R8 (1e30), R9 (1e30)");
  const auto wide = std::find_if(report.begin(), report.end(),
                                 [](const std::string& line) { return line.rfind("R10* (2)", 0) == 0; });
  ASSERT_NE(wide, report.end());
  ASSERT_NE(wide + 2, report.end());
  EXPECT_EQ(*(wide + 1), "  R10 (10k " + std::string(80, 'x') + "), R11 (1k)");
  EXPECT_EQ(*(wide + 2), "");
}

TEST_F(FlyingProbeTest, ShortsFindAndTags) {
  ASSERT_TRUE(program.psFindShorts());
  EXPECT_EQ(program.ShortsTotal(), 4);  // D-E on both layers counted once
  EXPECT_EQ(*program.ShortsOf(1), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(*program.ShortsOf(sample.net["D"]), (std::vector<int32_t>{sample.net["E"]}));
  auto& nets = *sample.board->Nets();
  EXPECT_EQ(nets.Item("GND")->Tag(), "Shorts:0.1||3|7");
  EXPECT_EQ(nets.Item("A")->Tag(), "Shorts:0.1||6");
  EXPECT_EQ(nets.Item("B")->Tag(), "");  // the higher net of a pair has no tag of it
  // A net without candidates now keeps its old tag, and the next read of the tags brings the old
  // candidate back; "Clear Shorts" (only shorts tags) and "Run Shorts" leave the current ones.
  nets.Item("F")->SetTag("Shorts:0.1||11");
  nets.Item("G")->SetTag("Keep");
  ASSERT_TRUE(program.psFindShorts());
  EXPECT_EQ(nets.Item("F")->Tag(), "Shorts:0.1||11");
  program.BuildShortsFromTags();
  ASSERT_NE(program.ShortsOf(sample.net["F"]), nullptr);
  EXPECT_EQ(*program.ShortsOf(sample.net["F"]), (std::vector<int32_t>{11}));
  program.psClearShorts();
  EXPECT_FALSE(program.ShortsFound);
  EXPECT_EQ(nets.Item("GND")->Tag(), "");
  EXPECT_EQ(nets.Item("G")->Tag(), "Keep");
  ASSERT_TRUE(program.psFindShorts());
  EXPECT_EQ(nets.Item("F")->Tag(), "");
  EXPECT_EQ(nets.Item("GND")->Tag(), "Shorts:0.1||3|7");
  program.psClearShorts();
  // Tags read back: junk, duplicates and negatives are skipped.
  nets.Item("A")->SetTag("shorts:0.1||abc|12|12|-4");
  program.BuildShortsFromTags();
  EXPECT_TRUE(program.ShortsFound);
  EXPECT_EQ(program.ShortsTotal(), 1);
  EXPECT_EQ(*program.ShortsOf(sample.net["A"]), (std::vector<int32_t>{12}));
  // A cancelled find writes no tag and leaves the flag.
  program.ShortsFound = false;
  program.continueShortsFind = [] { return false; };
  EXPECT_FALSE(program.psFindShorts());
  EXPECT_FALSE(program.ShortsFound);
  EXPECT_EQ(nets.Item("GND")->Tag(), "");
}

TEST_F(FlyingProbeTest, ShortsSeparationEdges) {
  FlyingProbeBoard b;
  b.Pad(*b.top, 0.0f, 0.0f, "A", 1);
  b.Pad(*b.top, 0.1f, 0.0f, "B", 1);   // exactly the separation
  b.Pad(*b.top, 0.0f, 5.0f, "C", 1);
  b.Pad(*b.top, 0.1001f, 5.0f, "D", 1);  // just beyond it
  b.Pad(*b.top, 3.0f, 3.0f, "E", 1);
  b.Pad(*b.top, 3.05f, 3.0f, "E", 1);  // one net: never a candidate
  b.Pad(*b.bottom, 0.0f, 0.0f, "A", 1);
  b.Pad(*b.bottom, 0.05f, 0.0f, "B", 1);  // the same pair on the bottom
  FlyingProbeProgram p;
  p.SetCB(b.board);
  ASSERT_TRUE(p.psFindShorts());
  EXPECT_EQ(p.ShortsTotal(), 1);
  EXPECT_EQ(*p.ShortsOf(b.net["A"]), (std::vector<int32_t>{b.net["B"]}));
  EXPECT_EQ(p.ShortsOf(b.net["C"]), nullptr);
}

TEST_F(FlyingProbeTest, TreeKeysTextsAndLoading) {
  platform::TreeView view;
  FlyingProbeTree tree(program, view);
  program.askRunShorts = [] { return true; };
  Run(1);
  tree.FillNetsTree();
  const std::string R = "CB|" + sample.board->Key() + "|";
  ASSERT_NE(view.Find(R), nullptr);
  EXPECT_EQ(view.Find(R + "Nets|")->Tag(), "Nets|");
  EXPECT_EQ(view.Find(R + "Parts||PartWOSSPrb")->Text(), "Parts W/O Same Side Probes");
  // Cancelled at the tenth net, resumed without duplicates.
  int asked = 0;
  tree.continueLoad = [&] { return ++asked > 1; };
  view.SetExpanded(R + "Nets|", true);
  EXPECT_FALSE(tree.NetsLoaded());
  EXPECT_EQ(view.Find(R + "Nets|")->Children().size(), 10u);
  view.SetExpanded(R + "Nets|", false);
  view.SetExpanded(R + "Nets|", true);
  EXPECT_TRUE(tree.NetsLoaded());
  EXPECT_EQ(view.Find(R + "Nets|")->Children().size(), 11u);
  const std::string gnd = R + "Nets|NT|1|";
  const auto* node = view.Find(gnd);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text(), "GND (2)");
  EXPECT_EQ(node->Tag(), "NT|1|1");
  EXPECT_EQ(node->Color(), 0xFF0000);
  EXPECT_EQ(view.Find(R + "Nets|NT|9|")->Text(), "E (0)");
  EXPECT_EQ(view.Find(R + "Nets|NT|9|")->Color(), 0x0000FF);
  EXPECT_EQ(view.Find(R + "Nets|NT|9||Nails"), nullptr);
  view.SetExpanded(gnd + "|Shorts", true);
  ASSERT_EQ(view.Find(gnd + "|Shorts")->Children().size(), 2u);
  EXPECT_EQ(view.Find(gnd + "|Shorts|7")->Text(), "C");
  EXPECT_EQ(view.Find(gnd + "|Shorts|7")->Tag(), "Short|1|7");
  view.SetExpanded(gnd + "|Nails", true);
  EXPECT_EQ(view.Find(gnd + "|Nails|1")->Text(), "1 (7), Top");
  EXPECT_EQ(view.Find(gnd + "|Nails|12")->Text(), "12 (0), Bottom");
  // Probes by tap count: test point 8 (nine taps) first.
  view.SetExpanded(R + "|SortByTap", true);
  const auto& byTap = view.Find(R + "|SortByTap")->Children();
  ASSERT_EQ(byTap.size(), 14u);
  EXPECT_EQ(byTap[0]->Text(), "8 (9), B");
  EXPECT_EQ(byTap[0]->Tag(), "Nail|8");
  EXPECT_EQ(byTap.back()->Text(), "11 (0), B");  // equal counts: the higher index first
  EXPECT_EQ(view.Find(R + "|SortByTap")->Text(), "Probes, Sort By Tap Count: Index (TapCount) ");
  // Parts without same-side probes; the parallel group.
  view.SetExpanded(R + "Parts||PartWOSSPrb", true);
  std::vector<std::string> names;
  for (const auto* child : view.Find(R + "Parts||PartWOSSPrb")->Children()) names.push_back(child->Text());
  EXPECT_EQ(names, (std::vector<std::string>{"R4", "R5"}));
  // A part node there expands into its pins, a pin into its net.
  const std::string r4 = view.Find(R + "Parts||PartWOSSPrb")->Children().front()->Key();
  EXPECT_EQ(view.Find(r4)->Tag(), "PART|");
  view.SetExpanded(r4, true);
  ASSERT_EQ(view.Find(r4)->Children().size(), 2u);
  const auto* pin1 = view.Find(r4)->Children().front();
  EXPECT_EQ(pin1->Tag(), "PI|");
  EXPECT_EQ(pin1->Text(), "1, E");
  const std::string pin1Key = pin1->Key();
  view.SetExpanded(pin1Key, true);
  ASSERT_EQ(view.Find(pin1Key)->Children().size(), 1u);
  EXPECT_EQ(view.Find(pin1Key)->Children().front()->Text().rfind("E", 0), 0u);
  tree.psListParallelParts();
  const auto* group = view.Find(R + "Parts|PPRS|N2NPP|1|3");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Text().rfind("R2* (2) Impedance: (R:90.909)", 0), 0u) << group->Text();
  tree.psListParallelParts();
  EXPECT_EQ(view.Find(R + "Parts|PPRS|")->Children().size(), 1u);
  EXPECT_TRUE(tree.psFindMaxTapCount());
  EXPECT_TRUE(view.Find(R + "Nets|NT|6|")->Expanded());
  // Clicks: a short partner pair, a nail (the set's own index); a net and a part node go to the
  // project tree's click handling with the button pressed.
  std::vector<int32_t> seen;
  std::vector<std::string> handed;
  auto saved = TreeNodeClickHook();
  TreeNodeClickHook() = [&](platform::TreeView&, const platform::TreeNode& node, int32_t button) {
    handed.push_back(node.Tag() + " " + std::to_string(button));
  };
  tree.showNetPair = [&](int32_t a, int32_t b) { seen.insert(seen.end(), {a, b}); };
  tree.showTestPoint = [&](int32_t index) { seen.push_back(-index); };
  view.UserClick(gnd);
  view.UserClick(gnd + "|Shorts|7");
  view.UserClick(gnd + "|Nails|12");
  view.UserRightClick(r4);
  view.UserClick(r4);
  TreeNodeClickHook() = saved;
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 7, -12}));
  EXPECT_EQ(handed, (std::vector<std::string>{view.Find(gnd)->Tag() + " 1", "PART| 2", "PART| 1"}));
}

// By tap count a probe node names its net whenever the board has it, also when the name is empty;
// a test point on no net of the board gets no name.
TEST_F(FlyingProbeTest, ProbesByTapCountNameTheBoardsNetEvenWhenEmpty) {
  auto blank = sample.board->Nets()->Add("");
  ASSERT_NE(blank, nullptr);
  ASSERT_EQ(blank->Name(0), "");
  sample.set->TPAddWithNet(115, "T115", 7, 1, qsb::qviSides::qvTop, 0.05f, blank->ID());
  const int32_t stray = blank->ID() + 50;  // no net of the board has this ID
  ASSERT_EQ(sample.board->Nets()->LookUpID(stray), nullptr);
  sample.set->TPAddWithNet(116, "T116", 7.5f, 1, qsb::qviSides::qvTop, 0.05f, stray);
  program.SetCB(sample.board);
  platform::TreeView view;
  FlyingProbeTree tree(program, view);
  tree.FillNetsTree();
  const std::string byTapKey = "CB|" + sample.board->Key() + "||SortByTap";
  view.SetExpanded(byTapKey, true);
  std::vector<std::string> texts;
  for (const auto* child : view.Find(byTapKey)->Children()) texts.push_back(child->Text());
  // No run yet: every count is 0, so the higher index comes first.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "16 (0)");
  EXPECT_EQ(texts[1], "15 (0), ");
  EXPECT_EQ(texts[2], "14 (0), G");
}

TEST_F(FlyingProbeTest, AutoGuardRows) {
  FlyingProbeBoard b;
  for (int i = 12; i <= 40; ++i) b.board->Nets()->Add("N" + std::to_string(i));
  ASSERT_NE(b.board->Nets()->LookUpID(40), nullptr);
  b.board->Nets()->SetTag("12|40|15|40");
  FlyingProbeProgram p;
  p.SetCB(b.board);
  ASSERT_EQ(p.AutoGuardRows.size(), 2u);
  EXPECT_EQ(p.AutoGuardRows[0].netID, 12);
  EXPECT_EQ(p.AutoGuardRows[1].guardName, b.board->Nets()->LookUpID(40)->Name(0));
  b.board->Nets()->SetTag("");
  p.psSaveAutoGuard();
  EXPECT_EQ(b.board->Nets()->Tag(), "12|40|15|40");
  // Names read as names; a piece naming no net leaves its half empty.
  b.board->Nets()->SetTag("12|40|C|40|nothing|D");
  p.psLoadAutoGuard();
  ASSERT_EQ(p.AutoGuardRows.size(), 3u);
  EXPECT_EQ(p.AutoGuardRows[1].netID, b.net["C"]);
  EXPECT_EQ(p.AutoGuardRows[2].netID, 0);
  EXPECT_EQ(p.AutoGuardRows[2].guardID, b.net["D"]);
  EXPECT_EQ(gfAutoGuardText(p.AutoGuardRows), "12|40|" + std::to_string(b.net["C"]) + "|40");
  // A pick sets name and ID; a typed name only the name. Deleting row 2 of four.
  p.psTakeNetPick(3, 0, "VCC", nullptr);
  EXPECT_EQ(p.AutoGuardRows[3].netID, 0);
  CA8NetListEntry vcc{"VCC", b.net["VCC"]};
  p.psTakeNetPick(3, 1, "VCC", &vcc);
  EXPECT_EQ(p.AutoGuardRows[3].guardID, b.net["VCC"]);
  p.DeleteAutoGuardRow(1);
  ASSERT_EQ(p.AutoGuardRows.size(), 3u);
  EXPECT_EQ(p.AutoGuardRows[1].guardID, b.net["D"]);
  p.AutoGuardRows.resize(1);
  p.DeleteAutoGuardRow(0);
  EXPECT_EQ(p.AutoGuardRows.size(), 1u);
  // Type-ahead over the chooser.
  const std::vector<CA8NetListEntry> list{{"AGND", 2}, {"GND", 1}, {"GND2", 12}};
  EXPECT_EQ(gfNetListTypeAhead(list, "gn"), 1);
  EXPECT_EQ(gfNetListTypeAhead(list, "x"), -1);
  EXPECT_EQ(gfNetListTypeAhead(list, ""), -1);
  // Without power or ground nets the chooser lists every net.
  EXPECT_EQ(p.psFillNetList(true).size(), static_cast<size_t>(b.board->Nets()->Count()));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The set the program numbers is the board's current one, in test point number order, and the
// board's own order stays; SetCB reports every step and fills the tree at 60.
TEST_F(FlyingProbeTest, TheCurrentSetInNumberOrderAndTheSetUpSteps) {
  auto other = sample.board->Fixtures()->Add("FPFK|", "FPFK|");
  other->TPAddWithNet(9, "T9", 3, 3, qsb::qviSides::qvTop, 0.05f, sample.net["B"]);
  other->TPAddWithNet(4, "T4", 2, 2, qsb::qviSides::qvTop, 0.05f, sample.net["A"]);
  ASSERT_EQ(sample.board->Fixtures()->Current(), other);
  FlyingProbeProgram p;
  std::vector<int32_t> steps;
  int32_t treeAt = 0;
  p.SetCB(sample.board, [&](int32_t percent) { steps.push_back(percent); }, [&] { treeAt = steps.back(); });
  EXPECT_EQ(steps, (std::vector<int32_t>{10, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(treeAt, 60);
  EXPECT_FALSE(p.PowerNets.empty());
  EXPECT_FALSE(p.GroundNets.empty());
  ASSERT_EQ(p.TestPointSet(), other.get());
  ASSERT_EQ(p.TPCount(), 2);
  p.ListNailsBy = 1;
  EXPECT_EQ(p.NailRef(1), "N4");
  EXPECT_EQ(p.NailRef(2), "N9");
  EXPECT_EQ(other->TPNumber(1), 9);  // the set itself keeps its order
}

// A run reports 1 to 9 of 10; the origin line and the mirror axis come from the probe plate of
// the board's product.
TEST_F(FlyingProbeTest, RunProgressAndTheProbePlatesDatum) {
  std::vector<int32_t> values;
  program.runProgress = [&](int32_t v) { values.push_back(v); };
  program.askRunShorts = [] { return true; };
  Run(1);
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  values.clear();
  program.IncludeShorts = program.IncludeParts = false;
  Run(1);
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 5, 6, 8, 9}));
  program.IncludeShorts = program.IncludeParts = true;
  program.DatumAsOrigin = true;
  EXPECT_EQ(Run(1)[2], "@CE");  // the plate's datum is (0, 0): no origin line
  auto plate = gfGetProbePlate(sample.product.get());
  ASSERT_TRUE(plate);
  plate->SetDatum(qsb::qviAxes::qvXAxis, 1);
  plate->SetDatum(qsb::qviAxes::qvYAxis, 0.5f);
  const auto top = Run(1);
  ASSERT_GT(top.size(), 3u);
  EXPECT_EQ(top[2], "@O +025400 +012700");
  EXPECT_EQ(top[3], "@CE");
  // The bottom, flipped horizontally about the plate's X of 1 inch: test point 11 at 1 inch stays.
  program.OriginX = 5;
  const auto bottom = Run(2);
  EXPECT_EQ(std::count(bottom.begin(), bottom.end(), "00011: +025400, +050800 B"), 1);
  program.DatumAsOrigin = false;
  EXPECT_EQ(Run(1)[2], "@CE");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// Circuit elements: the diode nets carry over from one element to the next within the part, and
// an element whose value is 0 is still measured.
TEST_F(FlyingProbeTest, DiodeElementNetsWithinThePartAndElementsOfValueZero) {
  using F = qsb::qviPinFunction;
  auto diodes = sample.AddDevice("DX", "DPCK", {{"1", F::qvPFNone}, {"2", F::qvPFNone}, {"3", F::qvPFNone}, {"4", F::qvPFNone}});
  diodes->SetCircuit(FlyingProbeBoard::MakeCircuit({{"D1", "DIODE", "0.7,Volt,0,0", "K", "Cathode", "1", "A", "Anode", "2"},
                                                    {"D2", "DIODE", "0.7,Volt,0,0", "A", "Anode", "3", "X", "", "4"}}));
  sample.AddPart("DX1", "DPCK", {{"1", "D"}, {"2", "+5V"}, {"3", "AGND"}, {"4", "VCC"}})->SetDevice(diodes);
  auto pack = sample.AddDevice("RX", "RPCK", {{"1", F::qvPFNone}, {"2", F::qvPFNone}, {"3", F::qvPFNone}});
  pack->SetCircuit(FlyingProbeBoard::MakeCircuit({{"R1", "RES", "0,Ohm,2,2", "1", "", "1", "2", "", "3"}}));
  sample.AddPart("RX1", "RPCK", {{"1", "+5V"}, {"2", "GND"}, {"3", "AGND"}})->SetDevice(pack);
  sample.board->Nets()->RecountNetPins();
  FlyingProbeProgram p;
  p.SetCB(sample.board);
  p.askRunShorts = [] { return false; };
  p.PrintSide = 1;
  CA8Lines out;
  ASSERT_TRUE(p.PrintCA8Report(out));
  int diodeSteps = 0, zeroSteps = 0;
  for (const std::string& line : out.lines) {
    diodeSteps += line.rfind("DX1 * DX * D ", 0) == 0;
    zeroSteps += line.rfind("RX1 0O RPCK_Pins:1-3 * R ", 0) == 0;
  }
  EXPECT_EQ(diodeSteps, 2);  // the second element's cathode is the first one's
  EXPECT_EQ(zeroSteps, 1);
  if (diodeSteps != 2 || zeroSteps != 1)
    for (const std::string& line : out.lines) ADD_FAILURE() << line;
}

// Circuit elements without a value: the no-duplicates rule is asked (and counts) before the value
// is looked at; such an element gets no step, and writing leaves the device's circuit as it was.
TEST_F(FlyingProbeTest, ElementsWithoutAValueAreCountedAsDuplicatesAndGetNoStep) {
  auto duplicates = [&](int16_t side) {
    FlyingProbeProgram p;
    p.SetCB(sample.board);
    p.askRunShorts = [] { return false; };
    p.IncludeShorts = p.IncludeOpens = false;
    p.NoDuplicatesSide = 1;
    p.PrintSide = side;
    CA8Lines out;
    EXPECT_TRUE(p.PrintCA8Report(out));
    for (const std::string& line : out.lines) EXPECT_NE(line.rfind("RVX1 ", 0), 0u) << line;
    return p.DuplicateCount();
  };
  const int32_t before = duplicates(1);
  using F = qsb::qviPinFunction;
  auto pack = sample.AddDevice("RVX", "RPCK", {{"1", F::qvPFNone}, {"2", F::qvPFNone}, {"3", F::qvPFNone}});
  // B (both sides) to G (bottom only), G to GND (both sides): pairs the bottom reaches.
  pack->SetCircuit(FlyingProbeBoard::MakeCircuit({{"R1", "RES", "", "1", "", "1", "2", "", "2"},
                                                  {"D1", "DIODE", "", "A", "Anode", "2", "K", "Cathode", "3"}}));
  sample.AddPart("RVX1", "RPCK", {{"1", "B"}, {"2", "G"}, {"3", "GND"}})->SetDevice(pack);
  sample.board->Nets()->RecountNetPins();
  EXPECT_EQ(duplicates(1), before + 2);
  // The bottom program is complete but has nothing to measure for them.
  duplicates(2);
  for (const auto& element : pack->Circuit()->Elements()) EXPECT_EQ(element->ValueCount(), 0) << element->Name();
}

}  // namespace
}  // namespace qx::test
