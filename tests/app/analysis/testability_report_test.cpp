// The testability report and the probed pads report of a small board.
#include <regex>
#include <tuple>

#include "app/analysis/testability_report.h"
#include "app/probes/probe_library_state.h"
#include "platform/core/text_file.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/analysis/dft_analysis_fixture.h"

namespace qx::test {
namespace {

// Holds the small board most of these tests report on. Build must run inside the test body, before
// the report is given the board, because SetMyCB already lays out the lines. The test without
// probes skips Build and sets up a smaller board itself.
class Testability : public DftAnalysisTest {
 protected:
  // Three nets give each count a distinct source: A has a top pad with a probe and a bottom pad
  // without one, B has one unprobeable top pad, and NCNET is a no-connect net with one top pad.
  // AddPad's first argument is the side, 1 for top and 2 for bottom. Most expected numbers below
  // follow from this layout, so a new pad or net changes several of them.
  void Build() {
    NewBoard();
    const size_t a = AddNet("A"), b = AddNet("B"), c = AddNet("NCNET");
    nets[c]->SetNoConnect(true);
    TwoPinPart("R1", "RES", "1k", a, b);
    AddPad(1, a, 1.25f, 0.75f, {.probeable = true});
    AddPad(2, a, 2, 1, {.probeable = true});
    AddPad(1, b, 3, 1, {.probeable = false});
    AddPad(1, c, 4, 1, {.probeable = true});
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    // The inner call places the probe on A's top pad, and its result tells SetTPFamily which probe
    // to put in family 1. The reports print that family as "100 Mil".
    set->SetTPFamily(set->TPAddWithNet(1, "T1", 1.25f, 0.75f, qsb::qviSides::qvTop, 0.1f, nets[a]->ID()), 1);
    Analyse();
  }
};

// Ends every line with a newline, so an expected block can span lines, and a block that begins
// with a newline is tied to the start of a line.
std::string TestabilityText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

bool HasBlock(const std::string& text, const std::string& block) { return text.find(block) != std::string::npos; }

TEST_F(Testability, ReportBlocksByOption) {
  Build();
  ProbeLib().params.UseCenterSpacing = true;
  // Row and column are probe families: entry [1][2] comes out as "100 Mil To 75 Mil" with 0.08,
  // while the other pairs stay at 0.05. The table has to be filled before SetMyCB, which builds
  // the spacing rules into the lines.
  ProbeLib().params.FamilySeparations.assign(5, std::vector<float>(5, 0.05f));
  ProbeLib().params.FamilySeparations[1][2] = 0.08f;
  TestabilityReport report;
  // A fixed clock makes the heading comparable as exact text. It is set before SetMyCB, since the
  // "Created" line is written during that build.
  report.nowText = [] { return std::string("12/18/2026 9:00:00 AM"); };
  EXPECT_FALSE(report.CanPrint());
  report.SetMyCB(my);
  ASSERT_TRUE(report.CanPrint());
  std::string text = TestabilityText(report.Lines());
  const std::string dots = "....";
  // R1 counts as a part without probed pins although its pin 1 is on probed net A: pin 2 on B has
  // no probe, and one such pin is enough.
  EXPECT_EQ(text.substr(0, text.find("    Boundary")),
            "  Quorvex Ruvavudez Testability Report: B\n  Created: 12/18/2026 9:00:00 AM\n  Units: Inches\n\n"
            "  ***** Circuit Board Summary *****\n\n"
            "    Total Nets.........................3\n    Total Parts........................1\n"
            "      Parts Without Probed Pins........1\n      Parts With TestJet...............0\n"
            "      Part Types\n        RES............................1\n\n");
  // The two connected nets are A, probed, and B, unprobed. NCNET is in the total of three nets but
  // not in this count.
  EXPECT_TRUE(HasBlock(text, "    Connected Nets.....................2\n      Probed...........................1\n"
                             "      Unprobed.........................1\n        Probe Sizes On Bottom\n"
                             "          100 Mil......................0\n"));
  EXPECT_TRUE(HasBlock(text, "        Probe Sizes On Top\n          100 Mil......................1\n"));
  // Access is counted from pads, not from their probeable flag: B's unprobeable pad still makes
  // the top total 2 (A and B). B has no bottom pad, so it is the one net with exclusive top
  // access, and the bottom total is 1 (A).
  EXPECT_TRUE(HasBlock(text, "  ***** Nets Summary *****\n\n    Connected Nets.....................2\n"
                             "    No Connect Nets....................1\n\n    Bottom, Connected Nets\n"
                             "      Total Nets Accessible............1\n      Exclusive Side Access............0\n\n"
                             "    Top, Connected Nets\n      Total Nets Accessible............2\n"
                             "      Exclusive Side Access............1\n\n"
                             "  ***** Spacing Rules: Probe To Probe *****\n\n"
                             "    100 Mil To 100 Mil.................0.05\n"
                             "    100 Mil To 75 Mil..................0.08\n"));
  // The counts over all nets include NCNET, so two are without probes (B and NCNET), against one
  // among the connected nets.
  EXPECT_TRUE(HasBlock(text, "    39 Mil To 39 Mil...................0.05\n\n  ***** Probes Summary *****\n\n"
                             "    All Nets With Probes...............1\n    All Nets Without Probes............2\n\n"
                             "    Connected Nets Nets\n      With Probes......................1\n"
                             "      Without Probes...................1\n\n    All Probe Sizes\n"));
  EXPECT_TRUE(HasBlock(text, "    Top Probes, Connected Nets\n      Nets Accessible..................2\n"
                             "        Nets Probed....................1\n        Nets Unprobed..................1\n"
                             "      Exclusive Side...................1\n        Nets Probed....................0\n"
                             "        Nets Unprobed..................1\n\n  ***** Parts With TestJet *****\n\n"
                             "\n  ***** Parts Without Probed Pins *****\n\n    R1\n      2, B\n"));
  EXPECT_FALSE(HasBlock(text, "No Connect Nets Nets"));
  EXPECT_FALSE(HasBlock(text, "Nets Without Probes *****"));

  // The no-connect blocks; the list options.
  report.IncludeNoConnect = true;
  report.ListNetsWithoutProbes = report.ListTopOnlyNets = report.ListLimitedAccessNets = report.ListNoConnectNets = true;
  // The changed options reach the lines through a new build; the board need not be set again.
  report.Rebuild();
  text = TestabilityText(report.Lines());
  EXPECT_TRUE(HasBlock(text, "    No Connect Nets....................1\n      Probed...........................0\n"
                             "      Unprobed.........................1\n\n  ***** Nets Summary"));
  EXPECT_TRUE(HasBlock(text, "    No Connect Nets Nets\n      With Probes......................0\n"));
  EXPECT_TRUE(HasBlock(text, "\n    Top, No Connect Nets\n      Total Nets Accessible............1\n"));
  EXPECT_TRUE(HasBlock(text, "    Top Probes, No Connect Nets\n"));
  // The side and position take 18 characters, and 21 blanks bring the shape to column 39.
  // Coordinates drop trailing zeros but keep the point, and the 0.05 inch pad is given in mils as
  // 50x50.
  const std::string padLine = "      Top (3., 1.)" + std::string(21, ' ') + "Circle, 50x50, Pad\n";
  // One string covers the neighbouring lists, so their order and separators are checked too. NCNET
  // stays out of the unprobed and top-only lists even with no-connect nets included, but appears
  // under limited bottom access, where nets are named without pad lines.
  EXPECT_TRUE(HasBlock(text, "  ***** Parts With TestJet *****\n\n\n  ***** Nets Without Probes *****\n    B\n" + padLine +
                                 std::string(59, '-') + "\n  ***** Top Side Access Only Nets *****\n    B\n" + padLine +
                                 std::string(59, '-') + "\n  ***** Limited Access Bottom Side Nets *****\n    B\n"
                                 "    NCNET\n" + std::string(59, '-') + "\n  ***** No Connect Nets *****\n    NCNET\n"));
  report.DFTPadsOnly = true;  // B's pad is no access pad
  report.Rebuild();
  text = TestabilityText(report.Lines());
  // The option filters pad lines, not nets: B keeps its entry and loses the line below it.
  EXPECT_TRUE(HasBlock(text, "  ***** Nets Without Probes - List DFT Access Pads Only *****\n    B\n" +
                                 std::string(59, '-') + "\n"));

  // Edge to edge rules; a label past the value's column keeps its value after a blank.
  ProbeLib().params.UseCenterSpacing = false;
  gsSetDeviceTypeCounts([](qsb::CircuitBoard&) {
    return std::vector<std::pair<std::string, int32_t>>{{"RES", 1}, {"A Device Type Name Of Thirty Chars", 2}, {"CAP", 0}};
  });
  report.SetMyCB(my);
  // The replacement counts are needed just while SetMyCB builds the lines, so they are removed at
  // once and do not carry over into later tests.
  gsSetDeviceTypeCounts(nullptr);
  text = TestabilityText(report.Lines());
  // With its indent of 8 the 34-character name takes 42 characters, which leaves no room for dots.
  // CAP has a count of 0 and gets no line, and the types keep the order they were given in.
  EXPECT_TRUE(HasBlock(text, "        RES............................1\n        A Device Type Name Of Thirty Chars 2\n\n"));
  EXPECT_TRUE(HasBlock(text, "  ***** Spacing Rules: Edge To Edge *****\n    Drill To Drill.....................0.0135\n"
                             "    Drill To Part......................0.0135\n    50 Mil To 50 Mil...................0.011\n"
                             "    Drill To Tooling...................0.1\n\n  ***** Probes Summary"));
}

// The probe sizes are counted once per build of the report, and again for the next build: a
// probe placed after the board was set shows in the rebuilt report.
TEST_F(Testability, ProbeSizesAreCountedAfreshForEveryBuild) {
  Build();
  TestabilityReport report;
  report.nowText = [] { return std::string("now"); };
  report.SetMyCB(my);
  const std::string bottom = "        Probe Sizes On Bottom\n          100 Mil......................";
  EXPECT_TRUE(HasBlock(TestabilityText(report.Lines()), bottom + "0\n"));
  auto set = board->Fixtures()->Current();
  ASSERT_TRUE(set);
  // The second probe goes on A's bottom pad after the report was built, so the bottom count rises
  // from 0 to 1 with the next Rebuild.
  set->SetTPFamily(set->TPAddWithNet(2, "T2", 2, 1, qsb::qviSides::qvBottom, 0.1f, nets[0]->ID()), 1);
  report.Rebuild();
  const std::string text = TestabilityText(report.Lines());
  EXPECT_TRUE(HasBlock(text, bottom + "1\n"));
  // The total adds both sides: T1 on top and T2 on the bottom.
  EXPECT_TRUE(HasBlock(text, "    All Probe Sizes\n      100 Mil..........................2\n"));
}

TEST_F(Testability, ABoardWithoutProbes) {
  NewBoard();
  const size_t a = AddNet("A"), b = AddNet("B");
  TwoPinPart("R1", "RES", "1k", a, b);
  AddPad(1, a, 1, 1, {.probeable = true});
  Analyse();
  TestabilityReport report;
  report.nowText = [] { return std::string("now"); };
  report.SetMyCB(my);
  const std::string text = TestabilityText(report.Lines());
  EXPECT_TRUE(HasBlock(text, "      Parts Without Probed Pins........1\n"));
  EXPECT_GT(report.ConnectedNets, 0);
  // Without probes every connected net is unprobed, so the expected number is taken from the
  // report's own count. The check above it rules out a trivial match on zero.
  EXPECT_TRUE(HasBlock(text, "      Probed...........................0\n      Unprobed........................." +
                                 std::to_string(report.ConnectedNets) + "\n\n  ***** Nets Summary"));
  EXPECT_FALSE(HasBlock(text, "Probe Sizes On"));
  // R1 is still counted in the summary, but the section that would list it is left out when the
  // board has no probes.
  EXPECT_FALSE(HasBlock(text, "***** Parts Without Probed Pins"));
}

TEST_F(Testability, ProbedPadsTablesFilePrinterAndPadLines) {
  Build();
  TestabilityReport report;
  report.nowText = [] { return std::string("now"); };
  // The format is chosen before the board is set, so the first build already produces the probed
  // pads tables.
  report.SetDFTFormat(1);
  EXPECT_EQ(report.Caption(), "Probed Pads Report");
  report.SetMyCB(my);
  std::string text = TestabilityText(report.Lines());
  EXPECT_EQ(text.substr(0, text.find('\n')), "  Quorvex Probed Pads Report: B");
  // Columns 10 apart after the net names, the shape's 20 after the status.
  const std::string heading = "Net              Side      X         Y         Status              Shape     "
                              "Size      Type      Probe     Nail";
  const std::string tables = text.substr(text.find("\n  ***** Nets Without Probes"));
  // Tables are split by net, not by pad: A's unprobed bottom pad is listed under nets with probes,
  // showing "None" and nail 0. NCNET is missing until no-connect nets are included.
  EXPECT_EQ(tables,
            "\n  ***** Nets Without Probes *****\n\n" + heading +
                "\nB                Top       3.        1.                            Circle    0.05      Pad       None"
                "      0\n\n\n  ***** Nets With Probes *****\n\n" + heading +
                "\nA                Top       1.25      .75                           Circle    0.05      Pad       100 Mil"
                "   1\nA                Bottom    2.        1.                            Circle    0.05      Pad       None"
                "      0\n");
  EXPECT_FALSE(HasBlock(text, "***** Parts With TestJet"));
  report.IncludeNoConnect = true;
  report.Rebuild();
  EXPECT_TRUE(HasBlock(TestabilityText(report.Lines()), "\nNCNET            Top       4."));

  // To a file: the same lines, the list left as it was; to the printer the summary is bold.
  const auto listed = report.Lines();
  platform::MemoryTextWriter file;
  report.BuildReport(TestabilityReport::kToFile, &file);
  EXPECT_EQ(report.Lines(), listed);
  // The writer ends lines with CR and LF, unlike the joined text used elsewhere in these tests.
  std::string expected;
  for (const auto& l : listed) expected += l + "\r\n";
  EXPECT_EQ(file.Text(), expected);
  platform::MemoryTextWriter printer;
  // The markers go into the same writer as the report, so their place in the text shows when bold
  // was switched.
  report.printerBold = [&printer](bool bold) { printer.WriteLine(bold ? "<b>" : "</b>"); };
  report.BuildReport(TestabilityReport::kToPrinter, &printer);
  const std::string printed = printer.Text();
  // A missing opening marker gives npos, the largest position, and fails the comparison. The check
  // after it requires the closing marker directly behind the summary's last line.
  EXPECT_LT(printed.find("<b>\r\n  ***** Circuit Board Summary"), printed.find("</b>\r\n\r\n  ***** Nets Summary"));
  EXPECT_NE(printed.find("      Unprobed.........................1\r\n</b>\r\n"), std::string::npos);

  // The side word is accepted in either case and with text before it. The rejected lines lack, in
  // turn, the comma, a numeric X, a side word and the closing parenthesis.
  const std::tuple<const char*, bool, float, float, int32_t> lines[] = {
      {"      Top (1.25, .75)                 Circle", true, 1.25f, 0.75f, 1},
      {"B  BOTTOM (-2., 0)", true, -2.0f, 0.0f, 2},
      {"      Top (1.25 .75)", false, 0, 0, 0},
      {"      Top (x, 1)", false, 0, 0, 0},
      {"    Net (1, 2)", false, 0, 0, 0},
      {"      Top (1, 2", false, 0, 0, 0},
  };
  for (const auto& [line, ok, x, y, side] : lines) {
    // No valid case yields 9, so finding it again proves that a rejected line leaves the outputs
    // untouched.
    float gotX = 9, gotY = 9;
    int32_t gotSide = 9;
    EXPECT_EQ(TestabilityReport::LocatePadLine(line, gotX, gotY, gotSide), ok) << line;
    const auto expected = ok ? std::make_tuple(x, y, side) : std::make_tuple(9.0f, 9.0f, 9);
    EXPECT_EQ(std::make_tuple(gotX, gotY, gotSide), expected) << line;
  }

  // No board: printing is off, and the list keeps the report it shows.
  const std::vector<std::string> shown = report.Lines();
  // An empty list would make the comparison after the board is removed meaningless.
  ASSERT_FALSE(shown.empty());
  report.SetMyCB(nullptr);
  EXPECT_FALSE(report.CanPrint());
  EXPECT_EQ(report.Lines(), shown);
}

// The report's own clock: the date as YYYY-MM-DD, then the time of day.
TEST_F(Testability, CreatedIsTheDateAndTimeOfTheBuild) {
  Build();
  TestabilityReport report;
  report.SetMyCB(my);
  // The creation time is the second line, so there must be at least two before it is indexed.
  ASSERT_GT(report.Lines().size(), 1u);
  const std::string& created = report.Lines()[1];
  // regex_match has to cover the whole line, so text after the seconds, such as AM or PM, would
  // fail.
  EXPECT_TRUE(std::regex_match(created, std::regex("  Created: \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}")))
      << created;
}

}  // namespace
}  // namespace qx::test
