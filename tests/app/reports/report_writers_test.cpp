// The report writers against golden files written from the report formats: the six test point
// forms, the transfer probe report, board drill reports in three forms and plate drill reports in
// two with their tool tables; NC programs read by gerbv; all boards into one preview and one
// file; files in Data and Reports view; the printer's one document.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/app/reports/reports_fixture.h"
#include "tests/common/gerbv_drill.h"

namespace qx::test {
namespace {

using ReportWritersTest = ReportsTest;

struct RwtGoldenCase {
  const char* golden;
  std::string key;  // below the board's main set, the plate, or a drill file node
  int32_t probeSort;
  bool header;
  bool tooling;
  int32_t origin;
};

TEST_F(ReportWritersTest, TestPointFormsMatchTheirGoldenFiles) {
  LoadForm();
  form.page.psSetOriginEntry(1, "Datum (0.5, 0.5)", 0.5f, 0.5f);
  const RwtGoldenCase cases[] = {
      {"tp_standard_both.txt", "StandardTestPoints|BothSides|", 1, true, true, 0},
      {"tp_nc_top.txt", "NCTestPoints|TopSide|", 1, true, false, 0},
      {"tp_cpt_bottom.txt", "CPTReport|BottomSide|", 2, true, false, 0},
      {"tp_cptmodified_top.txt", "CPTModified|TopSide|", 1, true, false, 0},
      {"tp_drill_datum.txt", "SWTDrill|BothSides|", 3, true, false, 1},
      {"tp_combination_noheader.txt", "SWTCombo|BothSides|", 1, false, false, 0},
  };
  for (const RwtGoldenCase& c : cases) {
    form.probeSort = c.probeSort;
    form.includeTitle = c.header;
    form.appendTooling = c.tooling;
    form.page.originIndex = c.origin;
    EXPECT_EQ(Run(SetKey() + c.key), GoldenLines(c.golden)) << c.golden;
  }
  form.includeTitle = true;
  form.appendTooling = false;
  form.page.originIndex = 0;
  form.probeSort = 1;
  EXPECT_EQ(Run(PlateKey() + "TRPK|1StandardTestPoints|"), GoldenLines("transfer_standard.txt"));
  EXPECT_EQ(Run(PlateKey() + "TJP|TestJet|"), GoldenLines("testjet_plate.txt"));
}

TEST_F(ReportWritersTest, DrillReportsMatchTheirGoldenFiles) {
  // The electrical table: 0.035, 0.035, 0.040 with 0.040 defined as tool 7 and 9 the highest.
  LoadForm();
  const std::string electrical = DrillFileKey("ELEC");
  EXPECT_EQ(Run(electrical + "NCDrill|"), GoldenLines("cb_nc.txt"));
  form.appendTooling = true;
  EXPECT_EQ(Run(electrical + "StandardDrill|"), GoldenLines("cb_standard_tooling.txt"));
  form.appendTooling = false;
  EXPECT_EQ(Run(electrical + "XYPrefixDrill|"), GoldenLines("cb_xyprefix.txt"));
  EXPECT_EQ(Run(PlateKey() + "MNDK|NCDrill|"), GoldenLines("plate_nc.txt"));
  EXPECT_EQ(Run(PlateKey() + "MNDK|StandardDrill|"), GoldenLines("plate_standard.txt"));
  EXPECT_EQ(form.toolTable.size(), 2u);
  // Each size gets a tool of its own, a size 0.0005" from another too; a drill definition's number
  // goes to the first size near it, never to a second one.
  form.recordDiameters = {0.035f, 0.040f, 0.0355f, 0.035f};
  form.psBuildToolTable();
  ASSERT_EQ(form.toolTable.size(), 3u);
  EXPECT_EQ(form.toolTable[0].ID, 10);
  EXPECT_EQ(form.toolTable[1].ID, 7);
  EXPECT_EQ(form.toolTable[2].ID, 11);
  EXPECT_EQ(frmReports::pfFindToolByDiameter(form.toolTable, 0.0355f), 11);
  EXPECT_EQ(frmReports::pfFindToolByDiameter(form.toolTable, 0.035f), 10);
  form.recordDiameters = {0.0395f, 0.0405f};  // both within 0.001" of definition 7 (0.040)
  form.psBuildToolTable();
  ASSERT_EQ(form.toolTable.size(), 2u);
  EXPECT_EQ(form.toolTable[0].ID, 7);
  EXPECT_EQ(form.toolTable[1].ID, 10);
  // The tool table keeps inches whatever the display units: a millimetre report lists 0.889.
  Program().tables.gDisplayUnits = 3;
  const auto metric = Run(electrical + "NCDrill|");
  Program().tables.gDisplayUnits = 0;
  EXPECT_NE(std::find(metric.begin(), metric.end(), "; T10  .889"), metric.end());
  EXPECT_NE(std::find(metric.begin(), metric.end(), "T10C0.889"), metric.end());
  EXPECT_NE(std::find(metric.begin(), metric.end(), "X254000Y254000"), metric.end());
}

// The holes are drilled in their table's order, with a tool change wherever the size changes.
TEST_F(ReportWritersTest, NcDrillChangesTheToolWhereTheSizeChanges) {
  auto alternating = board->DrillCollection()->Add("ALT", "ALT");
  alternating->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  for (float size : {0.035f, 0.040f, 0.035f}) alternating->DrillAdd(size * 10, 1.0f, size, true);
  LoadForm();
  std::vector<std::string> body;
  bool inBody = false;
  for (const std::string& line : Run(DrillFileKey("ALT") + "NCDrill|")) {
    if (line == "%") inBody = true;
    else if (inBody && line != "M30") body.push_back(line);
  }
  EXPECT_EQ(form.toolTable.size(), 2u);
  EXPECT_EQ(body, (std::vector<std::string>{"T10", "X003500Y010000", "T07", "X004000Y010000", "T10",
                                            "X003500Y010000"}));
}

// The holes gerbv reads from an NC program: "x y" in inches.
std::vector<std::pair<double, double>> RwtGerbvHoles(const std::string& file, const std::filesystem::path& scratch) {
  std::vector<std::pair<double, double>> holes;
  for (const auto& h : quorvex::test::ReadDrillWithGerbv(file, scratch).holes) holes.emplace_back(h.x, h.y);
  return holes;
}

TEST_F(ReportWritersTest, NcProgramsWithoutHeaderAreReadByGerbv) {
  if (quorvex::test::GerbvPath().empty()) GTEST_SKIP() << "gerbv not installed";
  LoadForm();
  form.includeTitle = false;
  struct RwtProgram {
    std::string key;
    std::vector<std::pair<double, double>> holes;
  } programs[] = {
      {DrillFileKey("ELEC") + "NCDrill|", {{1.0, 1.0}, {1.5, 1.0}, {2.0, 0.5}}},
      {PlateKey() + "MNDK|NCDrill|", {{0.5, 0.5}, {1.0, 0.5}, {1.0, 1.5}}},
  };
  for (const RwtProgram& p : programs) {
    Run(p.key);
    const std::string file = (dir / "program.drl").string();
    ASSERT_EQ(form.PrintToFile(file), "");
    auto holes = RwtGerbvHoles(file, dir);
    ASSERT_EQ(holes.size(), p.holes.size()) << p.key;
    std::sort(holes.begin(), holes.end());
    auto expected = p.holes;
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < holes.size(); ++i) {
      EXPECT_NEAR(holes[i].first, expected[i].first, 1e-4) << p.key;
      EXPECT_NEAR(holes[i].second, expected[i].second, 1e-4) << p.key;
    }
  }
}

TEST_F(ReportWritersTest, AllBoardsIntoOnePreviewAndOneFile) {
  auto second = AddBoard("B2");
  LoadForm();
  EXPECT_TRUE(form.allBoardsEnabled);
  form.allBoards = true;
  const std::string key = SetKey() + "SWTDrill|BothSides|";
  const auto lines = Run(key);
  const auto boardLines = std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind("! Circuit Board: ", 0) == 0; });
  EXPECT_EQ(boardLines, 2);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "! Circuit Board: B1(1)") - lines.begin(), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "! Circuit Board: B2(1)"), lines.end());
  // A second run starts a new preview.
  EXPECT_EQ(Run(key).size(), lines.size());
  const std::string file = (dir / "all.rpt").string();
  ASSERT_EQ(form.PrintToFile(file), "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), lines);
  // Without "All Circuit Boards" only the node's board.
  form.allBoards = false;
  const auto single = Run(key);
  EXPECT_EQ(std::count(single.begin(), single.end(), "! Circuit Board: B2(1)"), 0);
  EXPECT_EQ(std::count(single.begin(), single.end(), "! Circuit Board: B1(1)"), 1);
  (void)second;
}

TEST_F(ReportWritersTest, PrintToFileInDataAndReportsViewKeepsTheOldFileOnFailure) {
  LoadForm();
  const std::string key = SetKey() + "SWTCombo|TopSide|";
  Run(key);
  const std::string file = (dir / "combo.rpt").string();
  ASSERT_EQ(form.PrintToFile(file), "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), form.page.preview);
  form.SetReportView(0);
  form.includeTitle = false;
  ASSERT_EQ(form.PrintToFile(file), "");
  EXPECT_EQ(SplitFileLines(ShellTest::ReadFile(file)), GoldenLines("combo_data_view.txt"));
  // A run that fails part way (here its progress note throws), or a file that cannot be
  // written, leaves the old file as it was.
  const std::string before = ShellTest::ReadFile(file);
  for (int i = 0; i < 200; ++i) MainSet()->TPAdd(100 + i, "X", 3.0f, 0.1f * i, qsb::qviSides::qvTop, 0.05f);
  form.page.progressChanged = [] { throw std::runtime_error("disk full"); };
  EXPECT_EQ(form.PrintToFile(file), "Report failed: disk full");
  form.page.progressChanged = nullptr;
  EXPECT_EQ(ShellTest::ReadFile(file), before);
  EXPECT_NE(form.PrintToFile((dir / "missing" / "x.rpt").string()), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(ReportWritersTest, PrinterRunIsOneDocumentOrNothing) {
  LoadForm();
  std::vector<std::string> lines;
  std::string failure;
  EXPECT_FALSE(form.RunForPrinter(lines, failure));
  EXPECT_EQ(failure, "No Report Selected!");
  const auto preview = Run(SetKey() + "StandardTestPoints|BothSides|");
  failure.clear();
  ASSERT_TRUE(form.RunForPrinter(lines, failure)) << failure;
  EXPECT_EQ(lines, preview);
  // A failure during the run abandons the document.
  form.page.progressChanged = [] { throw std::runtime_error("out of paper"); };
  for (int i = 0; i < 200; ++i) MainSet()->TPAdd(100 + i, "X", 3.0f, 0.1f * i, qsb::qviSides::qvTop, 0.05f);
  EXPECT_FALSE(form.RunForPrinter(lines, failure));
  form.page.progressChanged = nullptr;
  EXPECT_EQ(failure, "Report failed: out of paper");
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(form.page.printerLines.empty());
}

// The record lines' test point names, in the order listed.
std::vector<std::string> RwtListedNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines)
    if (line.size() > 12 && line[0] != '!' && line.compare(9, 2, "TP") == 0) names.push_back(line.substr(9, 3));
  return names;
}

// "Sorted By Net Name" lists the points by net, in the board's net order (N1, N2, GND as added),
// not in their own names' order (TP1, TP2, TP3); the set keeps its own order.
TEST_F(ReportWritersTest, NetNameSortListsTheNetsInNameOrder) {
  LoadForm();
  const qsb::qviSortTestPoints before = MainSet()->Sort();
  const struct {
    int32_t sort;
    const char* caption;
    std::vector<std::string> names;
  } cases[] = {
      {1, "! Sorted By Probe Number", {"TP1", "TP2", "TP3"}},
      {2, "! Sorted By Net Name", {"TP3", "TP2", "TP1"}},
  };
  for (const auto& c : cases) {
    form.probeSort = c.sort;
    const auto lines = Run(SetKey() + "StandardTestPoints|BothSides|");
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.caption), lines.end()) << c.sort;
    EXPECT_EQ(RwtListedNames(lines), c.names) << c.sort;
  }
  EXPECT_EQ(MainSet()->Sort(), before);
}

// A board without a test-point set is reported from empty tables: every net of its own is listed
// without a probe, numbered from 1, whatever the report before it had probed and numbered.
TEST_F(ReportWritersTest, ABoardWithoutASetListsEveryNetFromNumberOne) {
  LoadForm();
  auto noProbe = [](const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
      if (line.find("NoProbe") != std::string::npos) found.push_back(line);
    return found;
  };
  const auto probed = Run(SetKey() + "StandardTestPoints|BothSides|");
  ASSERT_FALSE(noProbe(probed).empty());
  auto bare = product->CircuitBoards().Add("BARE", "BARE");
  bare->SetName("BARE");
  // A net without a name makes no line.
  for (const char* name : {"N1", "", "N2", "GND"}) bare->Nets()->Add(name)->SetNoConnect(false);
  ASSERT_EQ(bare->Fixtures()->Count(), 0);
  form.page.preview.clear();
  form.psPrintTestPointsReport(bare.get(), nullptr, 2, 0, 3);
  const auto lines = noProbe(form.page.preview);
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].find(std::to_string(i + 1)), lines[i].find_first_not_of(' '));
  }
}

// A transfer probe set's CPT forms write the tool table (empty), an empty line and the column
// header after the sort line, as the board's CPT forms do.
TEST_F(ReportWritersTest, TransferCptFormsWriteTheirColumnHeader) {
  auto transfer = board->Fixtures()->Add("TRPK|2", "TRPK|2");
  transfer->TPAdd(7, "T7", 0.5f, 0.5f, qsb::qviSides::qvTop, 0.05f);
  LoadForm();
  for (const char* report : {"CPTReport|TopSide|", "CPTModified|BothSides|"}) {
    const auto lines = Run(BoardKey() + "POS|TRPK|2" + report);
    const auto sorted = std::find(lines.begin(), lines.end(), "! Sorted By Probe Number");
    ASSERT_NE(sorted, lines.end()) << report;
    ASSERT_GE(lines.end() - sorted, 4) << report;
    EXPECT_EQ(*(sorted + 1), "") << report;
    EXPECT_NE((sorted + 2)->find("Component"), std::string::npos) << report;
    EXPECT_NE((sorted + 2)->find("INTFD"), std::string::npos) << report;
    EXPECT_EQ((sorted + 3)->rfind("!---", 0), 0u) << report;
  }
}

// An empty plate drill object's NC program lists no tools and ends "T0", "M30", also after a
// board's program listed its tools: in the preview and in the file.
TEST_F(ReportWritersTest, EmptyPlateObjectProgramListsNoTools) {
  plate->DrawingObjects().Item(std::string_view("PGPK|"))->ElementCut(1);
  LoadForm();
  const auto board_program = Run(DrillFileKey("ELEC") + "NCDrill|");
  ASSERT_NE(std::find(board_program.begin(), board_program.end(), "T07C0.04"), board_program.end());
  auto toolLines = [](const std::vector<std::string>& lines) {
    std::vector<std::string> tools;
    for (const std::string& line : lines)
      if (line.size() > 2 && line[0] == 'T' && line.find('C') != std::string::npos) tools.push_back(line);
    return tools;
  };
  const auto empty = Run(PlateKey() + "PGPK|NCDrill|");
  EXPECT_TRUE(toolLines(empty).empty());
  EXPECT_NE(std::find(empty.begin(), empty.end(), "No Records To Print"), empty.end());
  ASSERT_GE(empty.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(empty.end() - 2, empty.end()), (std::vector<std::string>{"T0", "M30"}));
  const std::string file = (dir / "empty.drl").string();
  ASSERT_EQ(form.PrintToFile(file), "");
  const auto written = SplitFileLines(ShellTest::ReadFile(file));
  EXPECT_TRUE(toolLines(written).empty());
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(written.end() - 2, written.end()), (std::vector<std::string>{"T0", "M30"}));
}

// The Standard and XY Prefix lists list every drill point of their own table, an unplated one
// too; the NC program drills the unplated hole with the mechanical table's program.
TEST_F(ReportWritersTest, DrillListsKeepTheirTablesUnplatedHoles) {
  board->DrillCollection()->Item(std::string_view("ELEC"))->DrillAdd(3.0f, 3.0f, 0.125f, false);
  auto mechanical = board->DrillCollection()->Add("MECH", "MECH");
  mechanical->SetHoleType(qsb::qviGCHoleType::qvHTMechanical);
  mechanical->DrillAdd(0.25f, 3.5f, 0.15f, false);
  LoadForm();
  const struct {
    std::string key;
    const char* count;
    bool listsUnplated;
  } cases[] = {
      {DrillFileKey("ELEC") + "StandardDrill|", " Total Drill Points: 4", true},
      {DrillFileKey("ELEC") + "XYPrefixDrill|", " Total Drill Points: 4", true},
      {DrillFileKey("ELEC") + "NCDrill|", " Total Drill Points: 3", false},
      {DrillFileKey("MECH") + "StandardDrill|", " Total Drill Points: 1", false},
      {DrillFileKey("MECH") + "NCDrill|", " Total Drill Points: 2", true},
  };
  for (const auto& c : cases) {
    const auto lines = Run(c.key);
    // The NC program writes its header lines as ";" comments.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return !line.empty() && line.substr(1) == c.count;
    })) << c.key;
    const bool listed = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line[0] != '!' && line[0] != ';' && line.find("3.0") != std::string::npos;
    }) || std::find(lines.begin(), lines.end(), "X030000Y030000") != lines.end();
    EXPECT_EQ(listed, c.listsUnplated) << c.key;
  }
}

// A drill definition's number goes to the report's size nearest it: 0.0391 comes first, but
// definition 7 (0.040) numbers 0.0400.
TEST_F(ReportWritersTest, DrillDefinitionNumbersTheNearestSize) {
  auto table = board->DrillCollection()->Add("NEAR", "NEAR");
  table->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  table->DrillAdd(1.0f, 1.0f, 0.0391f, true, 1);  // tools of their own: the table joins sizes 0.001" apart
  table->DrillAdd(2.0f, 1.0f, 0.0400f, true, 2);
  LoadForm();
  const auto lines = Run(DrillFileKey("NEAR") + "NCDrill|");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "T10C0.0391"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "T07C0.04"), lines.end());
  std::vector<std::string> body;
  for (auto at = std::find(lines.begin(), lines.end(), "%"); at != lines.end(); ++at)
    if (*at != "%" && *at != "M30") body.push_back(*at);
  EXPECT_EQ(body, (std::vector<std::string>{"T10", "X010000Y010000", "T07", "X020000Y010000"}));
}

}  // namespace
}  // namespace qx::test
