// The import wizard's parse run: part lists and series, leading zeros, repeated parts, persisting
// fields, values by part type, probes, boundary-scan pins and placements, and the sample
// placement files read as placements and as a BOM.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/reports/bom_wizard.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using BomParseRunTest = ShellTest;

std::vector<std::string> BprtParts(const BomWizard& wizard) {
  std::vector<std::string> parts;
  for (const PartRecord& r : wizard.BOMItems(0).Items) parts.push_back(r.Part);
  return parts;
}

TEST_F(BomParseRunTest, PartListsAndSeries) {
  const struct {
    const char* text;
    const char* partDelim;
    const char* seriesDelim;
    std::vector<std::string> parts;
  } cases[] = {
      {"R1,R3,R5-R9", ",", "-", {"R1", "R3", "R5", "R6", "R7", "R8", "R9"}},
      {"C1,2,3", ",", "-", {"C1", "C2", "C3"}},
      {"R1,,R2", ",", "-", {"R1", "R", "R2"}},
      {"R10-R8", ",", "-", {}},
      {"TP1-TP2000", ",", "-", {}},
      {"Artwork 1-2", ",", "-", {}},
      {"U3-U5", "", "-", {"U3", "U4", "U5"}},
      {"U7", "", "-", {"U7"}},
      {"R1,R2", "", "", {"R1,R2"}},
      {"R007;R0100", ";", "", {"R7", "R100"}},
      // A part delimiter of two characters is skipped whole.
      {"R1//R2//R5-R7", "//", "-", {"R1", "R2", "R5", "R6", "R7"}},
  };
  for (const auto& c : cases) {
    const std::string path = WriteFile("parts.txt", std::string(c.text) + "\n");
    BomWizard wizard;
    wizard.SetWizardType(kBomWizardBom);
    ASSERT_TRUE(wizard.LoadAndShowSource(path));
    wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 40, 0}};
    wizard.SetPartDelimiters(0, c.partDelim, c.seriesDelim);
    wizard.RunParse(0);
    EXPECT_EQ(BprtParts(wizard), c.parts) << c.text;
    EXPECT_TRUE(wizard.Parsed(0));
  }
}
TEST_F(BomParseRunTest, ASeriesAfterAnEmptyFirstEntryTakesItsPlace) {
  // Part in columns 1-19, value in 20-29: an empty part entry with a value would make an item.
  const struct {
    const char* partText;
    std::vector<std::string> parts;
  } cases[] = {
      {",C1-C3", {"C1", "C2", "C3"}},
      {",,C1-C2", {"", "C1", "C2"}},  // only the last empty entry is taken
      {",Artwork 1-2", {""}},         // a series that adds nothing leaves the empty entry
  };
  for (const auto& c : cases) {
    std::string line = c.partText;
    line.resize(19, ' ');
    BomWizard wizard;
    wizard.SetWizardType(kBomWizardBom);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("parts.txt", line + "10K\n")));
    wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 20, 0}, {false, false, 3, 20, 30, 0}};
    wizard.RunParse(0);
    EXPECT_EQ(BprtParts(wizard), c.parts) << c.partText;
  }
}

TEST_F(BomParseRunTest, AnOverlongPartListEndsTheRunAtItsLine) {
  // 101 series of 1,000 parts each on the second line.
  std::string list;
  for (int i = 0; i < 101; ++i) list += "R1-R1000,";
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("long.txt", "C1\n" + list + "\nC2\n")));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 2000, 0}};
  wizard.RunParse(0);
  EXPECT_EQ(messages->Shown().front().text, "Error parsing file: 7");
  // The item made before the failure stays, but the failed run writes no count.
  EXPECT_EQ(BprtParts(wizard), std::vector<std::string>{"C1"});
  EXPECT_EQ(wizard.BOMItems(0).Count(), 0);
}

TEST_F(BomParseRunTest, LeadingZerosRepeatedPartsPersistAndValues) {
  // Part 1-8, Val 9-16, Type 17-24.
  const std::string path = WriteFile("bom.txt",
                                     "R007    0       RES\n"
                                     "R2      0       CAP\n"
                                     "R007    10K\n"
                                     "C1      10uF    CAP\n"
                                     "\n"
                                     "C2      \n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.MutableParsers()[0].Fields = {
      {false, false, 1, 1, 9, 0}, {false, true, 3, 9, 17, 0}, {false, false, 2, 17, 25, 0}};
  wizard.RunParse(0);
  ASSERT_EQ(BprtParts(wizard), (std::vector<std::string>{"R7", "R2", "C1", "C2"}));
  const auto& items = wizard.BOMItems(0).Items;
  EXPECT_EQ(items[0].Value, "0");  // "0" stays for a resistor
  EXPECT_EQ(items[0].PartType, "RES");
  EXPECT_EQ(items[1].Value, "");  // and goes for any other type
  EXPECT_EQ(items[2].Value, "10uF");
  EXPECT_EQ(items[3].Value, "10uF");  // the value field persists over the empty text
  EXPECT_EQ(items[3].SourceLine, 5);
  ASSERT_EQ(wizard.DuplicateBOM(0).Count(), 1);
  EXPECT_EQ(wizard.DuplicateBOM(0).Items[0].Part, "R7");
  EXPECT_EQ(wizard.DuplicateBOM(0).Items[0].SourceLine, 2);
  EXPECT_EQ(messages->Last().text,
            "1 Duplicate parts were found in the BOM!  Use the Duplicate BOM Parts pulldown to view.");
  EXPECT_EQ(wizard.View(), 1);
  EXPECT_EQ(wizard.Display().size(), 4u);
  EXPECT_EQ(wizard.StatusPanels().at("BOMEntries"), "BOM Items: 4");

  // "List All" keeps the repeated part; leading zeros kept when the option is off.
  wizard.SetListFirstOnly(false);
  wizard.SetSuppressZeros(false);
  wizard.RunParse(0);
  EXPECT_EQ(BprtParts(wizard), (std::vector<std::string>{"R007", "R2", "R007", "C1", "C2"}));
  EXPECT_EQ(wizard.DuplicateBOM(0).Count(), 0);
}

TEST_F(BomParseRunTest, LinesWithoutAPartMakeAnItemEachWithListFirstOnly) {
  // Part 1-8, Val 9-16; two lines give no part reference.
  const std::string path = WriteFile("bom.txt",
                                     "R1      10K\n"
                                     "        22K\n"
                                     "        47K\n"
                                     "R1      1K\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}, {false, false, 3, 9, 17, 0}};
  ASSERT_TRUE(wizard.ListFirstOnly());
  wizard.RunParse(0);
  const auto& items = wizard.BOMItems(0).Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].Part, "");
  EXPECT_EQ(items[1].Value, "22K");
  EXPECT_EQ(items[2].Part, "");
  EXPECT_EQ(items[2].Value, "47K");
  // Only the named part repeats.
  ASSERT_EQ(wizard.DuplicateBOM(0).Count(), 1);
  EXPECT_EQ(wizard.DuplicateBOM(0).Items[0].Part, "R1");
}

TEST_F(BomParseRunTest, ARunMovesTheBarAtEveryLineAndReadsToTheEnd) {
  // Five lines, one of them blank: the bar moves after each, the blank one too.
  const std::string path = WriteFile("bom.txt", "R1\nR2\n\nR3\nR4");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 9, 0}};
  std::vector<int32_t> seen;
  wizard.runProgress = [&seen](int32_t done, int32_t total) {
    seen.push_back(done);
    EXPECT_EQ(total, 5);
  };
  wizard.RunParse(0);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(BprtParts(wizard), (std::vector<std::string>{"R1", "R2", "R3", "R4"}));
  EXPECT_EQ(wizard.StatusPanels().at("BOMEntries"), "BOM Items: 4");
  EXPECT_TRUE(wizard.Parsed(0));
}

// Records the pointer the wizard's runs ask the main window for.
class BprtPointerWindow : public MainWindowServices {
 public:
  void SetWaitCursor(bool wait) override { waits.push_back(wait); }
  std::vector<bool> waits;
};

TEST_F(BomParseRunTest, FixedColumnRunsAndSearchesShowTheHourglass) {
  auto window = std::make_shared<BprtPointerWindow>();
  Program().mainWindow = window;
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("bom.txt", "R1 10K\nR2 22K\n")));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 3, 0}, {false, false, 3, 4, 8, 0}};
  wizard.RunParse(0);
  EXPECT_EQ(window->waits, (std::vector<bool>{true, false}));
  window->waits.clear();
  wizard.SetSearchText("22K");
  wizard.ShowView(41);  // the search-only pass
  EXPECT_EQ(window->waits, (std::vector<bool>{true, false}));
  ASSERT_EQ(wizard.Display().size(), 1u);
  // A failed run gives the default pointer back as well.
  window->waits.clear();
  wizard.MutableParsers()[0].Fields[1].EndCol = 2;
  wizard.RunParse(0);
  EXPECT_EQ(window->waits, (std::vector<bool>{true, false}));
  Program().mainWindow.reset();
}

TEST_F(BomParseRunTest, AFieldThatEndsBeforeItStartsFailsTheRunAtTheFirstLine) {
  // Part 1-3, Val 4-7; the value field is turned round. The blank first line is passed.
  const std::string path = WriteFile("bom.txt", "\nR1 10K\nR2 22K\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 3, 0}, {false, false, 3, 8, 4, 0}};
  wizard.RunParse(0);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().text, "Error parsing file: 5");
  // The part field before it was stored, but the line made no item.
  EXPECT_EQ(wizard.BOMItems(0).Count(), 0);
  // The run goes on with its end: the items view, and the source counts as run.
  EXPECT_EQ(wizard.View(), 1);
  EXPECT_TRUE(wizard.Parsed(0));
  // The search pass fails the same way.
  messages->ClearShown();
  wizard.SetSearchText("22K");
  wizard.ShowView(41);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().front().text, "Error parsing file: 5");
}

TEST_F(BomParseRunTest, SearchStringsFindTheirLines) {
  const std::string path = WriteFile("bom.csv", "R1,10K,metal film\nR2,22K,Carbon DEF\nC1,1uF,ceramic\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[2].FieldCode = 5;
  const struct {
    const char* text;
    std::vector<std::string> parts, terms;
  } cases[] = {
      {"abc|def", {"R2"}, {"def"}},
      {"film|1uF", {"R1", "C1"}, {"film", "1uF"}},
      {"|def", {}, {}},  // an empty first string finds nothing
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    wizard.SetSearchText(c.text);
    wizard.ShowView(41);  // the view runs the search that is out of date
    std::vector<std::string> parts, terms;
    for (const PartRecord& r : wizard.Display()) {
      parts.push_back(r.Part);
      terms.push_back(r.SearchTerm);
    }
    EXPECT_EQ(parts, c.parts) << c.text;
    EXPECT_EQ(terms, c.terms) << c.text;
    EXPECT_TRUE(wizard.Searched(0));
  }
  // The search moves the bar at every line and always reads to the end.
  std::vector<int32_t> seen;
  wizard.runProgress = [&seen](int32_t done, int32_t) { seen.push_back(done); };
  wizard.SetSearchText("film|1uF");
  wizard.ShowView(41);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(wizard.Display().size(), 2u);
}

TEST_F(BomParseRunTest, DelimitedRunCarriesPersistingCells) {
  const std::string path = WriteFile("bom.csv", "R1,10K,RES\nR2,,\n\nR3,22K,RES\n");
  BomWizard wizard;
  wizard.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(wizard.LoadAndShowSource(path));
  wizard.SetDelimiterIndex(2);
  auto& fields = wizard.MutableParsers()[1].Fields;
  ASSERT_EQ(fields.size(), 3u);
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[1].Persist = true;
  fields[2].FieldCode = 2;
  wizard.RunParse(0);
  const auto& items = wizard.BOMItems(0).Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].Part, "R2");
  EXPECT_EQ(items[1].Value, "10K");  // the empty cell takes the last one of its column
  EXPECT_EQ(items[1].PartType, "");
  EXPECT_EQ(items[2].SourceLine, 2);  // grid rows: the blank line makes none
}

TEST_F(BomParseRunTest, ProbesBoundaryScanAndPlacements) {
  // Probes: Num, Name, X, Y, Side, Net in millimetres, Series; blanks inside a number are
  // skipped.
  const std::string probes = WriteFile("probes.csv",
                                       "$12,P1,25.4,50.8,top,GND,100mil\n12.5,P2,0,0,,VCC,S75\n"
                                       "1 3,P3,2 5.4,- 1e 1,top,N3,\n");
  BomWizard probe;
  probe.SetWizardType(kBomWizardProbes);
  ASSERT_TRUE(probe.LoadAndShowSource(probes));
  probe.SetDelimiterIndex(2);
  auto& pf = probe.MutableParsers()[1].Fields;
  for (int i = 0; i < 7; ++i) pf[static_cast<size_t>(i)].FieldCode = i + 1;
  probe.SetSourceUnits(3);
  probe.RunParse(0);
  ASSERT_EQ(probe.Probes().size(), 3u);  // beside other probes, one at (0, 0) counts
  // The series is found inside the text; none found is series 1.
  EXPECT_EQ(probe.Probes()[0].Series, 1);
  EXPECT_EQ(probe.Probes()[1].Series, 2);
  EXPECT_EQ(probe.Probes()[2].Series, 1);
  EXPECT_EQ(probe.Probes()[2].Number, 13);
  EXPECT_NEAR(probe.Probes()[2].X, 1.0f, 1e-5);
  EXPECT_NEAR(probe.Probes()[2].Y, -10.0f / 25.4f, 1e-5);
  EXPECT_EQ(probe.Probes()[0].Number, 12);
  EXPECT_EQ(probe.Probes()[1].Number, 12);
  EXPECT_NEAR(probe.Probes()[0].X, 1.0f, 1e-5);
  EXPECT_NEAR(probe.Probes()[0].Y, 2.0f, 1e-5);
  EXPECT_EQ(probe.Probes()[0].Side, 1);
  EXPECT_EQ(probe.Probes()[1].Side, 2);  // no side word: bottom
  EXPECT_EQ(probe.Probes()[1].Net, "VCC");
  probe.SetAutoNumber(true);
  probe.RunParse(0);
  EXPECT_EQ(probe.Probes()[0].Number, 1);
  EXPECT_EQ(probe.Probes()[1].Number, 2);
  EXPECT_EQ(probe.Probes()[2].Number, 3);

  // Boundary scan: Part, Pin.
  const std::string pins = WriteFile("pins.csv", "U1,U12.A3\nU2,B7\n");
  BomWizard scan;
  scan.SetWizardType(kBomWizardBoundaryScan);
  ASSERT_TRUE(scan.LoadAndShowSource(pins));
  scan.SetDelimiterIndex(2);
  scan.MutableParsers()[1].Fields[0].FieldCode = 1;
  scan.MutableParsers()[1].Fields[1].FieldCode = 2;
  scan.RunParse(0);
  ASSERT_EQ(scan.BSPins().size(), 2u);
  EXPECT_EQ(scan.BSPins()[0].Part, "U12");
  EXPECT_EQ(scan.BSPins()[0].Pin, "A3");
  EXPECT_EQ(scan.BSPins()[1].Part, "U2");
  EXPECT_EQ(scan.BSPins()[1].Pin, "B7");

  // Placements mirrored in X; a row whose Y is no number has no position.
  const std::string places = WriteFile("places.csv", "R1,1.5,2.5,90,bottom\nR2,1,abc,0,top\n");
  BomWizard place;
  place.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(place.LoadAndShowSource(places));
  place.SetDelimiterIndex(2);
  const int32_t codes[] = {1, 4, 5, 7, 6};
  for (size_t i = 0; i < 5; ++i) place.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  place.SetMirror(1);
  place.RunParse(0);
  ASSERT_EQ(place.PickPlace().size(), 2u);
  EXPECT_TRUE(place.PickPlace()[0].HasXY);
  EXPECT_FLOAT_EQ(place.PickPlace()[0].X, -1.5f);
  EXPECT_FLOAT_EQ(place.PickPlace()[0].Y, 2.5f);
  EXPECT_FLOAT_EQ(place.PickPlace()[0].Rotation, 90.0f);
  EXPECT_EQ(place.PickPlace()[0].Side, 2);
  EXPECT_FALSE(place.PickPlace()[1].HasXY);
  EXPECT_EQ(place.PickPlace()[1].Side, 1);
}

// A run whose only record is empty extracts nothing: the count says 0 and the type's grid shows
// no row. Printing the probes lists every record of the table, the empty table's one record too
// (as it was read); the other types print none.
TEST_F(BomParseRunTest, ARunOfOneEmptyRecordCountsNone) {
  const struct {
    int32_t type;
    const char* line;
    std::vector<int32_t> codes;
    const char* status;  // "BOMEntries" after the run
    int32_t rows;
    int32_t printed;  // print lines after the captions
  } cases[] = {
      {kBomWizardProbes, "1,P1,0,0,top,GND", {1, 2, 3, 4, 5, 6}, "Probe Count: 0", 0, 1},
      {kBomWizardProbes, "1,P1,0,0.5,top,GND", {1, 2, 3, 4, 5, 6}, "Probe Count: 1", 1, 1},
      {kBomWizardBoundaryScan, "U1,7,", {1, 2, 3}, "BOM Items: 0", 0, 0},  // no status of its own
      {kBomWizardBoundaryScan, "U1,7,GND", {1, 2, 3}, "BOM Items: 0", 1, 1},
      {kBomWizardPickAndPlace, ",1.5,2.5", {1, 4, 5}, "Parts Count: 0", 0, 0},
      {kBomWizardPickAndPlace, "R1,1.5,2.5", {1, 4, 5}, "Parts Count: 1", 1, 1},
  };
  for (const auto& c : cases) {
    BomWizard wizard;
    wizard.SetWizardType(c.type);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("one.csv", std::string(c.line) + "\n")));
    wizard.SetDelimiterIndex(2);
    for (size_t i = 0; i < c.codes.size(); ++i) wizard.MutableParsers()[1].Fields[i].FieldCode = c.codes[i];
    wizard.RunParse(0);
    const auto panel = wizard.StatusPanels().find("BOMEntries");
    EXPECT_EQ(panel == wizard.StatusPanels().end() ? std::string() : panel->second, c.status) << c.line;
    platform::GridRowBuffer buffer(8, 8);
    wizard.TableRowsSource().UnboundReadData(buffer, "", false);
    EXPECT_EQ(buffer.RowsFilled(), c.rows) << c.line;
    EXPECT_EQ(static_cast<int32_t>(wizard.PrintRows().size()), 1 + c.printed) << c.line;  // the captions, then rows
  }
}

// Numbers at the limits of a float run through; beyond them they are no numbers (a probe at 0,
// a placement without a position or rotation), never infinity. The source saved and run again
// gives the same records.
TEST_F(BomParseRunTest, NumbersAtAndBeyondTheFloatLimitsAndTheSourceSavedAndRunAgain) {
  const std::string probeText = "1,P1,3.402823E+38,-3.402823E+38,top,GND,A,1.175494E-38\n"
                                "2,P2,1e39,-1E+39,top,VCC,A,1e300\n";
  const std::string placeText = "R1,3.402823E+38,-3.402823E+38,-3.402823E+38,bottom\nR2,1e39,2,1e39,top\n";
  struct Run {
    int32_t type;
    std::string text;
    std::vector<int32_t> codes;
  } runs[] = {{kBomWizardProbes, probeText, {1, 2, 3, 4, 5, 6, 7, 8}},
              {kBomWizardPickAndPlace, placeText, {1, 4, 5, 7, 6}}};
  for (const Run& r : runs) {
    BomWizard wizard;
    wizard.SetWizardType(r.type);
    std::string source = WriteFile("limits.csv", r.text);
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(wizard.LoadAndShowSource(source));
      wizard.SetDelimiterIndex(2);
      auto& fields = wizard.MutableParsers()[1].Fields;
      ASSERT_GE(fields.size(), r.codes.size());
      for (size_t i = 0; i < r.codes.size(); ++i) fields[i].FieldCode = r.codes[i];
      wizard.SetSourceUnits(3);
      wizard.RunParse(0);
      if (r.type == kBomWizardProbes) {
        ASSERT_EQ(wizard.Probes().size(), 2u);
        EXPECT_FLOAT_EQ(wizard.Probes()[0].X, 3.402823e38f / 25.4f);
        EXPECT_FLOAT_EQ(wizard.Probes()[0].Y, -3.402823e38f / 25.4f);
        EXPECT_GT(wizard.Probes()[0].Drill, 0.0f);
        EXPECT_EQ(wizard.Probes()[1].X, 0.0f);
        EXPECT_EQ(wizard.Probes()[1].Y, 0.0f);
        EXPECT_EQ(wizard.Probes()[1].Drill, 0.0f);
      } else {
        ASSERT_EQ(wizard.PickPlace().size(), 2u);
        EXPECT_TRUE(wizard.PickPlace()[0].HasXY);
        EXPECT_FLOAT_EQ(wizard.PickPlace()[0].Rotation, -3.402823e38f);
        EXPECT_FALSE(wizard.PickPlace()[1].HasXY);
        EXPECT_EQ(wizard.PickPlace()[1].Rotation, 0.0f);
      }
      const std::string saved = (dir / "saved.csv").string();
      ASSERT_TRUE(wizard.SaveSourceFile(saved));
      source = saved;
    }
  }
}

TEST_F(BomParseRunTest, VideoPlacementsMatchTheBoardAndTheCsvAsABom) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  const std::string csv =
      (std::filesystem::path(quorvex::test::SharedDataDir()) / "pnp" / "video-pos.csv").string();
  const std::string cad =
      (std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad").string();
  // The PLACE of every component of the GenCAD file.
  std::map<std::string, std::pair<double, double>> placed;
  {
    std::ifstream in(cad);
    std::string line, component;
    while (std::getline(in, line)) {
      if (line.rfind("COMPONENT \"", 0) == 0) component = line.substr(11, line.size() - 12);
      if (line.rfind("PLACE ", 0) == 0 && !component.empty()) {
        std::istringstream xy(line.substr(6));
        double x = 0, y = 0;
        xy >> x >> y;
        placed[component] = {x, y};
      }
    }
  }
  ASSERT_GT(placed.size(), 180u);
  BomWizard place;
  place.SetWizardType(kBomWizardPickAndPlace);
  ASSERT_TRUE(place.LoadAndShowSource(csv));
  place.SetDelimiterIndex(2);
  const int32_t codes[] = {1, 2, 3, 4, 5, 7, 6};  // Ref, Val, Package, PosX, PosY, Rot, Side
  for (size_t i = 0; i < 7; ++i) place.MutableParsers()[1].Fields[i].FieldCode = codes[i];
  place.SetSourceUnits(3);
  place.RunParse(0);
  ASSERT_EQ(place.PickPlace().size(), 187u);
  EXPECT_FALSE(place.PickPlace()[0].HasXY);  // the heading line
  int compared = 0;
  for (size_t i = 1; i < place.PickPlace().size(); ++i) {
    const PickPlaceRecord& r = place.PickPlace()[i];
    ASSERT_TRUE(r.HasXY) << r.Part;
    ASSERT_TRUE(placed.count(r.Part)) << r.Part;
    EXPECT_NEAR(r.X, placed[r.Part].first, 5e-4) << r.Part;
    EXPECT_NEAR(r.Y, placed[r.Part].second, 5e-4) << r.Part;
    EXPECT_TRUE(r.HasRotation && r.HasSide);
    ++compared;
  }
  EXPECT_EQ(compared, 186);
  EXPECT_EQ(place.PickPlace()[1].Part, "C2");
  EXPECT_NEAR(place.PickPlace()[1].X, 13.605, 5e-4);
  EXPECT_NEAR(place.PickPlace()[1].Y, -2.655, 5e-4);
  EXPECT_EQ(place.PickPlace()[1].Side, 2);

  // The same file as a BOM: an item per component and one for the heading line.
  BomWizard bom;
  bom.SetWizardType(kBomWizardBom);
  ASSERT_TRUE(bom.LoadAndShowSource(csv));
  bom.SetDelimiterIndex(2);
  auto& fields = bom.MutableParsers()[1].Fields;
  fields[0].FieldCode = 1;
  fields[1].FieldCode = 3;
  fields[1].Scan = true;
  fields[2].FieldCode = 9;
  bom.RunParse(0);
  ASSERT_EQ(bom.BOMItems(0).Count(), 187);
  EXPECT_EQ(bom.BOMItems(0).Items[0].Part, "Ref");
  EXPECT_EQ(bom.BOMItems(0).Items[1].Part, "C2");
  EXPECT_EQ(bom.BOMItems(0).Items[1].Value, "100nF");
  EXPECT_EQ(bom.DuplicateBOM(0).Count(), 0);
}

}  // namespace
}  // namespace qx::test
