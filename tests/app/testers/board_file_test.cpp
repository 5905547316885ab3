// The 3070 board file of the shared sample board: a golden file with the default options, the
// lines each option changes, and the file read back through the 3070 board reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/analysis/revision_products.h"
#include "app/base/program_state.h"
#include "app/model/my_fixture.h"
#include "app/model/tester_options.h"
#include "app/testers/board_file_writer.h"
#include "app/testers/board_xy_writer.h"
#include "app/testers/tester_tables.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/enums/tests.h"
#include "boardlib/enums/parts.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "tests/common/cv3070_board.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

std::string BftJoin(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string BftRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SampleFile {
  qsb::test::CV3070Board sample;
  TesterTables tables;
  TestProgrammerOptions options;
  BoardFileSettings settings;

  SampleFile() {
    // The writer alone: the program's tester options at their start, no device library joined.
    ResetProgramState();
    sample.Build();
    auto family = std::make_shared<qsb::Family>();
    family->SetKey("TTL");
    family->SetName("TTL");
    sample.product->Families().Add(family, family->Key());
    family->SetDriveHi(3.5f);
    family->SetDriveLo(0.2f);
    family->SetReceiveHi(2);
    family->SetReceiveLo(0.8f);
    family->SetEdgeSpeed(1.5f);
    family->SetLoad("L1");
    settings.headerFromFile = false;
    settings.dateText = "12/18/2026";
  }
  void AddProbes() {
    auto set = sample.board->Fixtures()->Add("MFK|");
    set->TPAddWithNet(1, "PSIG", 1, 1, qsb::qviSides::qvTop, 0.05f, sample.board->Nets()->Item("SIG")->ID());
    set->TPAddWithNet(2, "PGND", 1, 2, qsb::qviSides::qvBottom, 0.05f,
                      sample.board->Nets()->Item("GND")->ID());
    sample.board->Fixtures()->SetCurrent(set);
  }
  // The board as the running program holds it: bound to its product's fixture object, so that
  // the probe model has a net object for every net.
  void BindProbeModel() { gfAddProductFixture(sample.product)->AddNewMyCBs(); }
  std::vector<std::string> Lines() {
    tables.SetCB(sample.board, options);
    ReportOutput out;
    BoardFileWriter(tables, options, settings, out).PrintBoardReport();
    return out.lines;
  }
};

bool BftHas(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BoardFileTest, SampleBoardWithDefaultOptionsMatchesTheGoldenFile) {
  SampleFile f;
  const std::string text = BftJoin(f.Lines());
  const auto golden = std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "testers" / "board_3070_sample.txt";
  EXPECT_EQ(text, BftRead(golden)) << text;
  // Writing again gives the same file (generated names are kept, nothing accumulates).
  EXPECT_EQ(BftJoin(f.Lines()), text);
}

TEST(BoardFileTest, TheDateLineHasOneFixedForm) {
  SampleFile f;
  f.settings.dateText.clear();
  const std::string line = f.Lines()[1];
  ASSERT_EQ(line.rfind("!CORVANE 3070 BOARD CONFIGURATION FORMAT       ", 0), 0u);
  // Today as YYYY-MM-DD, whatever the system's date format.
  const std::string date = line.substr(47);
  ASSERT_EQ(date.size(), 10u) << date;
  for (size_t i = 0; i < date.size(); ++i)
    EXPECT_TRUE(i == 4 || i == 7 ? date[i] == '-' : (date[i] >= '0' && date[i] <= '9')) << date;
}

TEST(BoardFileTest, EachOptionChangesItsLines) {
  struct Case {
    const char* name;
    std::function<void(SampleFile&)> set;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"I5000",
       [](SampleFile& f) { f.settings.isI5000 = true; },
       {"!CORVANE I5000 BOARD CONFIGURATION FORMAT       12/18/2026"},
       {}},
      {"no part defaults",
       [](SampleFile& f) { f.options.UseDefaults = false; },
       {"!Part Defaults Option: OFF"},
       {}},
      {"quoted names",
       [](SampleFile& f) { f.options.ReplaceIllegals = false; },
       {"  \"R 10\" 15      1     1     F;", "  \"N 1\"", "    \"R 10\".1", "  \"-P1\"  NT;"},
       {"  R_10   15      1     1     F;", "  N_1"}},
      {"unconnected pins listed apart",
       [](SampleFile& f) { f.options.SeparateNC = false; },
       {"UNCONNECTED PIN NC;", "  NC", "  U1.4;"},
       {"UNCONNECTED PIN TPM;", "  NCNET"}},
      {"devices section",
       [](SampleFile& f) { f.options.IncludeDevices = true; },
       {"DEVICES", "  R1", "  1.GND", "  2.VCC;", "  D1", "  A.SIG", "  C.GND;"},
       {}},
      // The device's functions come before the class letters (here the other way round).
      {"pins abbreviated by the functions the device gives",
       [](SampleFile& f) {
         f.options.IncludeDevices = true;
         auto d3 = f.sample.board->Parts()->Item("D3")->Device();
         d3->PinAdd("1", qsb::qviPinFunction::qvPFCathode);
         d3->PinAdd("2", qsb::qviPinFunction::qvPFAnode);
       },
       {"  C.SIG", "  A.GND"},
       {"    D3.1", "    D3.2"}},
      {"vias in the nets' alternates, not as connectors",
       [](SampleFile& f) { f.options.ListViasAsOther = false; },
       {"  TP10004  NT;", "    TP10001.1"},
       {"  TP10005  NT;"}},
      {"device part number, no comments",
       [](SampleFile& f) {
         f.options.PartNumberSouce = 0;
         f.options.IncludePNComments = false;
       },
       {"  C1     10n     20    10    F PN\"CAP10N,X7R\";"},
       {}},
      {"non-populated resistor as resistor",
       [](SampleFile& f) { f.options.ListNPResAsJumper = false; },
       {"  NP1    100     1     1     F NP;"},
       {"  NP1      OPEN;"}},
      {"one-pin parts in the alternates",
       [](SampleFile& f) { f.options.List1PinTPs = 1; },
       {"    U2.2"},
       {"  T2  NT;", "    T2.1;"}},
      {"header from a missing file",
       [](SampleFile& f) { f.settings.headerFromFile = true; },
       {},
       {"GLOBAL OPTIONS", "FAMILY OPTIONS"}},
      // Probed nets take their probe's name; ground and fixed nets keep theirs unless all are asked.
      {"probe names but power and ground",
       [](SampleFile& f) {
         f.AddProbes();
         f.BindProbeModel();
         f.options.SubstituteProbeName = true;
       },
       {"  PSIG", "  GND"},
       {"  SIG", "  PGND"}},
      {"probe names of all probed nets",
       [](SampleFile& f) {
         f.AddProbes();
         f.options.SubstituteProbeName = true;
         f.options.NetSubstituteOptions = 0;
       },
       {"  PSIG", "  PGND"},
       {"  SIG", "  GND"}},
      {"probe names under any other substitution value",
       [](SampleFile& f) {
         f.AddProbes();
         f.options.SubstituteProbeName = true;
         f.options.NetSubstituteOptions = 2;
       },
       {"  PSIG", "  PGND"},
       {"  SIG", "  GND"}},
      {"the option lines of the fixture's product",
       [](SampleFile& f) {
         f.sample.product->SetParameters(1, "Heavy Probe Force 6");
         f.sample.product->SetParameters(2, "Capacitance Compensation OFF");
         gsLoadTesterOptions(*f.sample.product);
       },
       {" Heavy Probe Force      6;", " Capacitance Compensation OFF;", " Light Probe Force      4;"},
       {" Heavy Probe Force      8;", " Capacitance Compensation ON;"}},
  };
  SampleFile base;
  const std::vector<std::string> defaults = base.Lines();
  for (const Case& c : cases) {
    SampleFile f;
    c.set(f);
    const std::vector<std::string> lines = f.Lines();
    EXPECT_NE(lines, defaults) << c.name;
    for (const std::string& line : c.present) EXPECT_TRUE(BftHas(lines, line)) << c.name << ": " << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(BftHas(lines, line)) << c.name << ": " << line;
  }
}

// "All Except Power And Ground" asks the probe model's class check of each probed net: a net
// known as a power net by its name keeps its name whatever class the board gives it, and so does
// a net the probe model does not hold; "All Probed Nets" takes every probe's name.
TEST(BoardFileTest, ProbeNamesFollowTheProbeModelsPowerAndGroundNets) {
  struct Case {
    const char* name;
    bool bound;
    int32_t substitute;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"power by its name, ground by its class", true, 1, {"  PSIG", "  GND", "  VCC"}, {"  SIG", "  PGND", "  PVCC"}},
      {"all probed nets", true, 0, {"  PSIG", "  PGND", "  PVCC"}, {"  SIG", "  GND", "  VCC"}},
      {"nets the probe model does not hold", false, 1, {"  SIG", "  GND", "  VCC"}, {"  PSIG", "  PGND", "  PVCC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleFile f;
    f.AddProbes();
    auto vcc = f.sample.board->Nets()->Item("VCC");
    f.sample.board->Fixtures()->Current()->TPAddWithNet(3, "PVCC", 2, 2, qsb::qviSides::qvBottom, 0.05f, vcc->ID());
    if (c.bound) f.BindProbeModel();
    // A signal net to the board; its name is on the program's list of power nets.
    vcc->SetClass(qsb::qviGCNetClass::qvNCSignal);
    f.options.SubstituteProbeName = true;
    f.options.NetSubstituteOptions = c.substitute;
    const std::vector<std::string> lines = f.Lines();
    for (const std::string& line : c.present) EXPECT_TRUE(BftHas(lines, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(BftHas(lines, line)) << line;
  }
}

// A part's location in its comment is written as the board_xy file writes its numbers, in the
// chosen units (inches: four decimals), from the report origin.
TEST(BoardFileTest, PartLocationsInTheCommentsAreBoardXYNumbers) {
  SampleFile f;
  f.options.IncludePartLocation = true;
  f.options.BoardXYUnits = 0;
  auto r1 = f.sample.board->Parts()->Item("R1");
  const std::string where =
      gfFormatXYNumber(r1->XCenter(), 0) + " " + gfFormatXYNumber(r1->YCenter(), 0) + " Top";
  ASSERT_NE(where.find('.'), std::string::npos);
  std::string found;
  for (const std::string& line : f.Lines())
    if (line.rfind("  R1 ", 0) == 0) found = line;
  EXPECT_NE(found.find("\"RES4K7 " + where + "\""), std::string::npos) << found;
}

TEST(BoardFileTest, AHeaderFileIsCopiedLineByLine) {
  quorvex::test::TempFolder folder("board_header");
  const auto header = folder.Path() / "KZ3070BoardHeader.txt";
  std::ofstream(header, std::ios::binary) << "GLOBAL OPTIONS\r\n Own Header;\n\nLAST";
  SampleFile f;
  f.settings.headerFromFile = true;
  f.settings.headerFile = header.string();
  const std::vector<std::string> lines = f.Lines();
  const std::vector<std::string> expected{"", "GLOBAL OPTIONS",    " Own Header;", "", "LAST",
                                          "", "FIXED NODE OPTIONS"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 13), expected);
}

TEST(BoardFileTest, WritingLeavesTheBoardAsItWas) {
  SampleFile f;
  auto family = f.sample.product->Families().Item("TTL");
  family->SetOpenInputLogic("");
  f.options.IncludeDevices = true;
  f.Lines();
  EXPECT_EQ(family->OpenInputLogic(), "");
  EXPECT_EQ(f.sample.board->Nets()->Item("VCC")->Power()->ID(), 0);
  for (const auto& part : *f.sample.board->Parts()) EXPECT_EQ(part->Tag(), "") << part->Name();
  EXPECT_EQ(f.sample.board->Parts()->Item("T1")->FixtureType(), qsb::qviPartFixtureType{});
}

TEST(BoardFileTest, NamesWithQuotesAndBarsKeepTheirFields) {
  SampleFile f;
  f.options.ReplaceIllegals = false;
  f.sample.AddPart("R\"9", "RES", {{"1", f.sample.board->Nets()->Item("SIG")->ID()}, {"2|x", 0}})
      ->SetValue("1K");
  const std::vector<std::string> lines = f.Lines();
  EXPECT_TRUE(BftHas(lines, "  R_9    1k      **    **    F;"));
  EXPECT_TRUE(BftHas(lines, "    R_9.1;"));
}

TEST(BoardFileTest, ANetBlockEndsOnItsLastWrittenLine) {
  SampleFile f;
  const int32_t sig = f.sample.board->Nets()->Item("SIG")->ID();
  f.sample.AddPart("RX", "RES", {{"1", sig}, {"1", sig}});  // the second pin repeats the first node
  const std::vector<std::string> lines = f.Lines();
  const auto at = std::find(lines.begin(), lines.end(), "    RX.1;");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    RX.1;") +
                std::count(lines.begin(), lines.end(), "    RX.1"),
            1);
  EXPECT_EQ(*(at + 1), "  GND2");
}

// With pins abbreviated, a pin without a function takes the letter its class gives pin 1, 2, 3
// (the file's PIN_MAP), keeps a letter of its class, and otherwise is written by its index.
TEST(BoardFileTest, PinsWithoutAFunctionTakeTheirClassLetters) {
  SampleFile f;
  const int32_t sig = f.sample.board->Nets()->Item("SIG")->ID();
  const int32_t n1 = f.sample.board->Nets()->Item("N 1")->ID();
  const int32_t vcc = f.sample.board->Nets()->Item("VCC")->ID();
  f.sample.AddPart("Q9", "NPN", {{"1", sig}, {"2", n1}, {"3", vcc}});
  f.sample.AddPart("D9", "DIODE", {{"1", sig}, {"C", n1}});
  f.sample.AddPart("M9", "NFET", {{"1", sig}, {"2", n1}, {"3", vcc}});
  f.sample.AddPart("Z9", "ZENER", {{"2", sig}, {"1", n1}});
  f.sample.AddPart("U9", "LOGIC", {{"X", sig}, {"Y", n1}});
  f.sample.board->Nets()->RecountNetPins();
  struct Case {
    int32_t pinFormat;
    std::vector<std::string> nodes;
  };
  const Case cases[] = {
      {1, {"Q9.E", "Q9.B", "Q9.C", "D9.A", "D9.C", "M9.S", "M9.G", "M9.D", "Z9.C", "Z9.A", "U9.1", "U9.2"}},
      {0, {"Q9.1", "Q9.2", "Q9.3", "D9.1", "D9.C", "M9.1", "M9.2", "M9.3", "Z9.2", "Z9.1", "U9.X", "U9.Y"}},
  };
  for (const Case& c : cases) {
    f.options.PinFormat = c.pinFormat;
    f.tables = TesterTables();
    const std::vector<std::string> lines = f.Lines();
    for (const std::string& node : c.nodes)
      EXPECT_TRUE(BftHas(lines, "    " + node) || BftHas(lines, "    " + node + ";"))
          << "format " << c.pinFormat << ": " << node;
  }
}

// A tolerance text of three pieces gives the first as plus and the second as minus.
TEST(BoardFileTest, ATolerancesSecondPieceIsItsMinus) {
  SampleFile f;
  const int32_t sig = f.sample.board->Nets()->Item("SIG")->ID();
  auto r9 = f.sample.AddPart("R9", "RES", {{"1", sig}, {"2", sig}});
  r9->SetValue("1K");
  r9->SetTolerance("1,2,3");
  EXPECT_TRUE(BftHas(f.Lines(), "  R9     1k      1     2     F;"));
}

// A part's TestJet test counts whichever tester made it: the I5000 programmer keys its tests by
// its own key.
TEST(BoardFileTest, TestsOfAnyTesterKeyMakeTestJetEntries) {
  SampleFile f;
  auto j2 = f.sample.board->Parts()->Item("J2");
  auto test = std::make_shared<qsb::PartTest>();
  test->SetTestType(qsb::qviPartTestType::qvPTTTestJet);
  test->SetFailureMessage("J2 open");
  j2->Tests().Add(test, "I5000|2");
  f.settings.isI5000 = true;
  const std::vector<std::string> lines = f.Lines();
  EXPECT_TRUE(BftHas(lines, "  J2  TJ \"J2 open\";"));
  EXPECT_FALSE(BftHas(lines, "  J2  NT;"));
}

// Location comments are taken from the report origin handed in.
TEST(BoardFileTest, PartLocationsAreRelativeToTheReportOrigin) {
  SampleFile f;
  f.options.IncludePartLocation = true;
  f.options.BoardXYUnits = 0;
  f.settings.originX = 1.5f;
  f.settings.originY = -0.25f;
  auto r1 = f.sample.board->Parts()->Item("R1");
  const std::string where = gfFormatXYNumber(r1->XCenter() - 1.5f, 0) + " " +
                            gfFormatXYNumber(r1->YCenter() + 0.25f, 0) + " Top";
  std::string found;
  for (const std::string& line : f.Lines())
    if (line.rfind("  R1 ", 0) == 0) found = line;
  EXPECT_NE(found.find("\"RES4K7 " + where + "\""), std::string::npos) << found;
}

// A header file that ends with a line feed ends with an empty piece, as the file's pieces are cut.
TEST(BoardFileTest, AHeaderFileEndingInALineFeedKeepsItsLastPiece) {
  quorvex::test::TempFolder folder("board_header_lf");
  const auto header = folder.Path() / "KZ3070BoardHeader.txt";
  std::ofstream(header, std::ios::binary) << "ONE\r\r\nTWO\n";
  SampleFile f;
  f.settings.headerFromFile = true;
  f.settings.headerFile = header.string();
  const std::vector<std::string> lines = f.Lines();
  const std::vector<std::string> expected{"", "ONE", "TWO", "", "", "FIXED NODE OPTIONS"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 12), expected);
}

}  // namespace
}  // namespace qx::test
