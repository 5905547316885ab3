// The DFT panel's reports on a small board built here: 6 parts, 8 nets (one named with "|", one
// with ","), pads of several statuses on both sides, 10 probes on both sides, pad to pad, pad to
// part and bead mask spacing results, two bead definitions. Each writer's text is compared with
// the report kept in the test data in each format; then the writers' edge cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/bead_def_report.h"
#include "app/analysis/dft_access_pads_report.h"
#include "app/analysis/dft_links.h"
#include "app/analysis/dft_nets_reports.h"
#include "app/analysis/dft_panel.h"
#include "app/analysis/dft_parts_report.h"
#include "app/analysis/dft_probes_report.h"
#include "app/analysis/dft_spacing_reports.h"
#include "app/analysis/dft_spacing_table.h"
#include "app/analysis/part_pins_report.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/today.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/rule_tables.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/testers/bs_nets.h"
#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"
#include "tests/app/analysis/dft_analysis_fixture.h"

namespace qx::test {
namespace {

class DftReportsTest : public DftAnalysisTest {
 protected:
  void SetUp() override {
    DftAnalysisTest::SetUp();
    gsResetDFTSpacingTable(gDFTSpacingTable());
    NewBoard();
    // Nets A to H: A, B, G and "H|X" with a probeable top pad, D a probeable bottom pad, C refused,
    // E undersized, "F,1" refused on the bottom.
    // B is a ground net, C critical, G a clock net; D is fully boundary-scanned.
    for (const char* name : {"A", "B", "C", "D", "E", "F,1", "G", "H|X"}) AddNet(name);
    nets[1]->SetClass(qsb::qviGCNetClass::qvNCGround);
    nets[2]->SetClass(qsb::qviGCNetClass::qvNCCritical);
    nets[6]->SetClass(qsb::qviGCNetClass::qvNCClk);
    nets[3]->SetCoverage(qsb::qviCoverage::qvCComplete);
    AddPad(1, 0, 1, 1, {true});
    AddPad(1, 1, 2, 1, {true});
    AddPad(1, 2, 3, 1, {false});
    AddPad(2, 3, 4, 1, {true});
    AddPad(1, 4, 5, 1, {false, false, true});
    AddPad(2, 5, 6, 1, {false});
    AddPad(1, 6, 7, 1, {true});
    AddPad(1, 7, 8, 1, {true});
    TwoPinPart("R1", "RES", "1K", 0, 1);
    TwoPinPart("R2", "RES", "2K", 2, 3);
    TwoPinPart("R3", "RES", "3K", 0, 7);
    TwoPinPart("C1", "CAP", "1n", 4, 5);
    TwoPinPart("C2", "CAP", "2n", 6, 7);
    TwoPinPart("L1", "IND", "1u", 1, 6);
    Analyse();
    // Ten probes: six on the top, four on the bottom.
    auto& set = *analysis->MainFixture();
    const struct {
      size_t net;
      float x;
      qsb::qviSides side;
    } probes[] = {{0, 1, qsb::qviSides::qvTop},    {1, 2, qsb::qviSides::qvTop},    {6, 7, qsb::qviSides::qvTop},
                  {7, 8, qsb::qviSides::qvTop},    {0, 1.1f, qsb::qviSides::qvTop}, {2, 3, qsb::qviSides::qvTop},
                  {3, 4, qsb::qviSides::qvBottom}, {5, 6, qsb::qviSides::qvBottom}, {3, 4.1f, qsb::qviSides::qvBottom},
                  {4, 5, qsb::qviSides::qvBottom}};
    int32_t number = 0;
    for (const auto& p : probes) {
      ++number;
      set.SetTPFamily(set.TPAddWithNet(number, "P" + std::to_string(number), p.x, 1, p.side, 0.05f,
                                       nets[p.net]->ID()),
                      1);
    }
    panel.psInitDFTAnalysis();
    panel.psRunDFTAnalysis(board, false);
    // Spacing results of each kind: A's pad 0.03 from B's, B's pad 0.01 from the part L1, and a
    // bead mask finding of the first rule on the top.
    const int32_t padA = top->FindPad(1, 1), padB = top->FindPad(2, 1);
    analysis->TopPadPadSeparations.push_back({padA, padB, 0.03f});
    if (analysis->TopPadSeparations.empty()) analysis->TopPadSeparations.resize(1);
    analysis->TopPadSeparations.push_back({padB, board->Parts()->Item("L1")->ID(), 0.01f});
    analysis->PadSepRun = true;
    // Two bead definitions of the bead design.
    for (const auto& [key, width] : {std::pair{"BD1", 0.004f}, std::pair{"BD2", 0.008f}}) {
      auto def = std::make_shared<clsBead>();
      def->Key = key;
      def->Width = width;
      def->Length = 2 * width;
      beads.BeadDefs.Add(def, key);
    }
    gDftBeadCalls().MaskSeparationCount = [](clsBeadEdit&, int32_t side, int32_t rule) {
      return side == 1 && rule == 0 ? 1 : 0;
    };
    gDftBeadCalls().GetMaskSeparationValues = [padA, padB](clsBeadEdit&, int32_t, int32_t, int32_t, int32_t& pad,
                                                           int32_t& other, float& distance) {
      pad = padA;
      other = padB;
      distance = 0.002f;
    };
  }
  void TearDown() override {
    gDftBeadCalls() = DftBeadCalls{};
    gsResetDFTSpacingTable(gDFTSpacingTable());
    DftAnalysisTest::TearDown();
  }
  // The board as the reports name it (with its instance).
  std::string Caption() const { return gfGetCircuitBoardCaption(board.get(), false); }
  DftPanel panel;
  clsBeadEdit beads;
};

// Each writer's report on the board above, in the three formats, as kept in the test data (the
// title's date stands as "{date}").
TEST_F(DftReportsTest, EachWriterWritesItsReportInTheThreeFormats) {
  using Write = std::function<std::string(const std::string& delimiter, std::string& extension)>;
  const std::vector<std::pair<const char*, Write>> writers = {
      {"parts",
       [&](const std::string& d, std::string& e) {
         return gfPartsAccessReportText(analysis.get(), panel.List(7), d, 0, false, false, e);
       }},
      {"analog", [&](const std::string& d, std::string& e) { return gfAnalogPartsAccessReportText(analysis.get(), false, 0, d, e); }},
      {"netsprobe",
       [&](const std::string& d, std::string& e) {
         panel.AccessButtonClick(0, "ProbeAccess");
         return gfNetsProbeAccessReportText(analysis.get(), panel.List(6), d, false, false, e);
       }},
      {"critical",
       [&](const std::string& d, std::string& e) {
         panel.AccessButtonClick(0, "ProbeAccess");
         return gfCriticalNetsReportText(analysis.get(), panel.List(8), d, false, false, false, e);
       }},
      {"bscan", [&](const std::string& d, std::string& e) { return gfBoundaryScanNetsReportText(analysis.get(), panel.List(5), d, e); }},
      {"spacing",
       [&](const std::string& d, std::string& e) {
         return gfPadSpacingReportText(analysis.get(), &beads, true, panel.List(1), d, e);
       }},
      {"probes",
       [&](const std::string& d, std::string& e) {
         return gfDFTProbesReportText(analysis.get(), false, false, panel.List(0), d, gfDFTProbesCaptions(), e);
       }},
      {"probedetails",
       [&](const std::string& d, std::string& e) {
         return gfDFTProbesReportText(analysis.get(), true, false, panel.List(0), d, gfDFTProbesCaptions(), e);
       }},
      {"accesspads",
       [&](const std::string& d, std::string& e) {
         return gfICTAccessPadsReportText(analysis.get(), panel.List(2), d, false, false, e);
       }},
      {"netspads",
       [&](const std::string& d, std::string& e) {
         return gfNetsPadAccessReportText(analysis.get(), panel.List(6), d, false, false, e);
       }},
      {"beadpadstack",
       [&](const std::string& d, std::string& e) {
         analysis->ListBeadPadStacks(&beads, panel.List(3), -1);
         return gfBeadPadStackReportText(analysis.get(), &beads, true, panel.List(3), d, e);
       }},
      {"beaddefs", [&](const std::string& d, std::string& e) { return gfBeadDefReportText(&beads, d, e); }},
      {"partpins",
       [&](const std::string& d, std::string& e) {
         return gfPartPinsReportText(board->Parts()->Item("R3").get(), d, 0, e);
       }}};
  const std::pair<const char*, const char*> formats[] = {{"|", "txt"}, {"\t", "prn"}, {",", "csv"}};
  for (const auto& [name, write] : writers)
    for (const auto& [delimiter, extension] : formats) {
      SCOPED_TRACE(std::string(name) + "." + extension);
      const auto path = std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "dft_reports" / (std::string(name) + "." + extension);
      std::ifstream in(path, std::ios::binary);
      ASSERT_TRUE(in) << path;
      std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      golden.replace(golden.find("{date}"), 6, gfTodayIsoDate());
      std::string ext;
      EXPECT_EQ(write(delimiter, ext), golden);
      EXPECT_EQ(ext, extension);
      panel.AccessButtonClick(0, "PadAccess");
    }
}

// The lines of a report, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text))
    if (l == line) return true;
  return false;
}

TEST_F(DftReportsTest, PartsReportsByModeAndList) {
  std::string ext;
  struct Case {
    int16_t mode;
    bool checkedOnly, noAccessOnly;
    bool rules, noAccessSection, accessibleSection;
  };
  // Nothing is checked in the list: the checked form ends after the summary. By probes every
  // part has access: its empty no-access category writes no section.
  const Case cases[] = {{0, false, false, true, true, true},
                        {1, false, false, false, false, true},
                        {0, false, true, true, true, false},
                        {0, true, false, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.checkedOnly ? " checked" : "") + (c.noAccessOnly ? " no access" : ""));
    panel.SetPartsAccessMode(c.mode);
    panel.psRefreshPartsCoverage();
    const std::string text = gfPartsAccessReportText(analysis.get(), panel.List(7), "|", c.mode, c.checkedOnly,
                                                     c.noAccessOnly, ext);
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], c.mode == 0 ? "DFT Pads Access" : "Probes Access");
    EXPECT_EQ(lines[2], "Circuit Board: " + Caption());
    EXPECT_EQ(lines[3], "Format: Column Delimitted");
    EXPECT_EQ(HasLine(text, "ICT Access Pads"), c.rules);
    EXPECT_TRUE(HasLine(text, "Total Parts: 6"));
    EXPECT_FALSE(HasLine(text, "Area Analysis"));
    bool noAccess = false, accessible = false;
    const std::string noAccessTitle = analysis->PartCoverageParts[1].Caption + " (";
    const std::string accessibleTitle = analysis->PartCoverageParts[0].Caption + " (";
    for (const std::string& l : lines) {
      noAccess |= l.rfind(noAccessTitle, 0) == 0;
      accessible |= l.rfind(accessibleTitle, 0) == 0;
    }
    EXPECT_EQ(noAccess, c.noAccessSection);
    EXPECT_EQ(accessible, c.accessibleSection);
  }
  // An area analysis adds its line to the parts report only.
  analysis->SetArea(0, 0, 20, 20);
  analysis->SetAnalyzeArea(true);
  EXPECT_TRUE(HasLine(gfPartsAccessReportText(analysis.get(), panel.List(7), "|", 1, false, false, ext),
                      "Area Analysis"));
  EXPECT_FALSE(HasLine(gfAnalogPartsAccessReportText(analysis.get(), true, 0, "|", ext), "Area Analysis"));
  // The analog report follows its own argument.
  EXPECT_TRUE(HasLine(gfAnalogPartsAccessReportText(analysis.get(), false, 0, "\t", ext), "ICT Access Pads"));
  EXPECT_EQ(ext, "prn");
  EXPECT_FALSE(HasLine(gfAnalogPartsAccessReportText(analysis.get(), true, 1, ",", ext), "ICT Access Pads"));
  EXPECT_EQ(ext, "csv");
  EXPECT_EQ(gfPartsAccessReportText(nullptr, panel.List(7), "|", 0, false, false, ext), "");
}

TEST_F(DftReportsTest, NetsReportsSummariesSectionsAndNamesKeptApart) {
  std::string ext;
  panel.AccessButtonClick(0, "ProbeAccess");
  platform::ListView& nets = panel.List(6);
  const std::string summary = gfNetsProbeAccessReportText(analysis.get(), nets, "|", true, false, ext);
  const auto lines = Lines(summary);
  // Head, side, "Summary" heading, table head, one row per category, and nothing after.
  ASSERT_EQ(lines.size(), 10u + nets.Count());
  EXPECT_EQ(lines[1], "Circuit Board: " + Caption());
  EXPECT_EQ(lines[2], "Format: Column Delimitted");
  EXPECT_EQ(lines[3], "Both Sides");
  EXPECT_EQ(lines[5], "Summary");
  EXPECT_EQ(lines[8], "Type" + std::string(35, ' ') + "Count" + std::string(5, ' ') + "% Of Nets");
  // The full report never lists the all and included nets unless they are checked.
  const std::string full = gfNetsProbeAccessReportText(analysis.get(), nets, "|", false, false, ext);
  ASSERT_NE(nets.Find("IncludedNets"), nullptr);
  for (const std::string& l : Lines(full)) {
    EXPECT_NE(l.rfind(nets.Find("IncludedNets")->text + " (", 0), 0u) << l;
  }
  // A net named with "|" keeps its columns: its row has the stops of the others.
  nets.UserCheck("IncludedNets", true);
  const std::string checked = gfNetsProbeAccessReportText(analysis.get(), nets, "|", false, true, ext);
  std::string rowH, rowA;
  for (const std::string& l : Lines(checked)) {
    if (l.rfind("H|X ", 0) == 0) rowH = l;
    if (l.rfind("A ", 0) == 0) rowA = l;
  }
  ASSERT_FALSE(rowH.empty()) << checked;
  ASSERT_FALSE(rowA.empty());
  EXPECT_EQ(rowH.find_first_not_of(' ', 3), 33u);  // the second column at stop 34, as for "A"
  EXPECT_EQ(rowA.find_first_not_of(' ', 1), 33u);
  // In the comma format a name holding "," is quoted; the tab format keeps the fields apart.
  const std::string comma = gfNetsProbeAccessReportText(analysis.get(), nets, ",", false, true, ext);
  EXPECT_NE(comma.find("\r\n\"F,1\","), std::string::npos) << comma;
  EXPECT_EQ(ext, "csv");
  // The critical nets report: a summary row per item, sections only for categories with nets.
  platform::ListView& critical = panel.List(8);
  const std::string crit = gfCriticalNetsReportText(analysis.get(), critical, "\t", true, true, false, ext);
  const auto critLines = Lines(crit);
  ASSERT_EQ(critLines.size(), 4u + critical.Count());
  EXPECT_EQ(critLines[2], "Format: Tab Delimitted");
  EXPECT_EQ(critLines[3], "");
  EXPECT_EQ(critLines[4].substr(0, critical.Items()[0].text.size() + 1), critical.Items()[0].text + "\t");
}

TEST_F(DftReportsTest, NoIncludedNetLeavesThePercentagesEmpty) {
  for (auto& net : nets) net->SetNoConnect(true);
  DftProgramSwitches().gbIncludeNoConnectNets = false;
  panel.psRunDFTAnalysis(board, true);
  panel.AccessButtonClick(0, "ProbeAccess");
  std::string ext;
  const std::string column = gfNetsProbeAccessReportText(analysis.get(), panel.List(6), "|", true, false, ext);
  EXPECT_EQ(column.find('%'), column.find("% Of Nets"));  // only the table head has one
  const std::string tab = gfNetsProbeAccessReportText(analysis.get(), panel.List(6), "\t", true, false, ext);
  const auto lines = Lines(tab);
  EXPECT_EQ(lines.back().back(), '\t');  // the delimited row ends with its delimiter
}

TEST_F(DftReportsTest, BoundaryScanReportShowsNoPinsColumnInTheColumnFormat) {
  std::string ext;
  const struct {
    const char* delimiter;
    bool pinsCaption;
    const char* extension;
  } cases[] = {{"|", false, "txt"}, {"\t", true, "prn"}, {",", true, "csv"}};
  for (const auto& c : cases) {
    const std::string text = gfBoundaryScanNetsReportText(analysis.get(), panel.List(5), c.delimiter, ext);
    EXPECT_EQ(text.find("Boundary Scan Pins") != std::string::npos, c.pinsCaption) << c.delimiter;
    EXPECT_EQ(ext, c.extension);
    const auto lines = Lines(text);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], "Summary");
    EXPECT_EQ(lines[5], std::string(38, '-'));
    // One count line per category in the summary, each again over its section.
    for (const auto& item : panel.List(5).Items()) {
      int seen = 0;
      for (const std::string& l : lines) seen += l.rfind(item.text + " (", 0) == 0 ? 1 : 0;
      EXPECT_EQ(seen, 2) << item.text;
    }
  }
  // Net names all shorter than 16: the second stop is 18.
  const std::string column = gfBoundaryScanNetsReportText(analysis.get(), panel.List(5), "|", ext);
  EXPECT_NE(column.find("\r\nNet" + std::string(14, ' ') + "Connect\r\n"), std::string::npos) << column;
}

TEST_F(DftReportsTest, PadSpacingReportHeadingsRowsAndCaptions) {
  std::string ext;
  // Every pad type excluded: the two pad summaries are their headings alone; four bead mask rows.
  for (int32_t type = 1; type <= 10; ++type) rules.SetInclude(type, false);
  const std::string text = gfPadSpacingReportText(analysis.get(), nullptr, true, panel.List(1), "|", ext);
  const auto lines = Lines(text);
  size_t padToPad = 0, padToPart = 0, beadMask = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "Pad To Pad Spacing Summary") padToPad = i;
    if (lines[i] == "Pad To Part Spacing Summary") padToPart = i;
    if (lines[i] == "Bead Mask Spacing Summary") beadMask = i;
  }
  ASSERT_GT(padToPad, 0u);
  EXPECT_EQ(padToPart, padToPad + 3);  // heading, underline, blank
  EXPECT_EQ(beadMask, padToPart + 3);
  for (size_t r = 1; r <= 4; ++r) EXPECT_NE(lines.at(beadMask + 1 + r).find(':'), std::string::npos);
  // The minimum spacings stand between the units line and the format line.
  EXPECT_EQ(lines[2].rfind("Units: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("Minimum Pad Spacing: ", 0), 0u);
  EXPECT_EQ(lines[5].rfind("Minimum Bead To Part Edge Spacing: ", 0), 0u);
  EXPECT_EQ(lines[6], "Format: Column Delimitted");
  // The header holds the grid's eight captions in columns, the pair's fourteen otherwise.
  EXPECT_EQ(gfPadSpacingReportCaptions("|").size(), 8u);
  for (const char* d : {"\t", ","}) {
    const auto captions = gfPadSpacingReportCaptions(d);
    ASSERT_EQ(captions.size(), 14u);
    EXPECT_EQ(captions.front(), "Name1");
    EXPECT_EQ(captions.back(), "Spacing");
  }
}

TEST_F(DftReportsTest, BeadPadStackReportHeadAndDefinitions) {
  clsBeadEdit beads;
  std::string ext;
  platform::ListView list;
  EXPECT_EQ(gfBeadPadStackReportText(analysis.get(), nullptr, true, list, "|", ext), "");
  EXPECT_EQ(gfBeadPadStackReportText(nullptr, &beads, true, list, "|", ext), "");
  // In mils the registration error of 0.003 inch reads 3; the paste metal ratio stays a ratio.
  MainView().SetUnits(qsb::qviUnits::qvMilliInches);
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvMilliInches);
  beads.PasteMetalRatio = 0.5f;
  gsSetDFTSpacingRule(kDftMaskRegistration, 0.003f);
  const std::string head = gfBeadPadStackReportText(analysis.get(), &beads, true, list, "|", ext);
  auto lines = Lines(head);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "Units: Milli-Inches");
  EXPECT_EQ(lines[3], "Format: Column Delimitted");
  EXPECT_EQ(lines[4], "SM Registration Error: 3");
  EXPECT_EQ(lines[5], "Paste Metal Ratio: 0.5");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "");
  // Two definitions listed: the unchecked one only with every category, "AllPads" and an
  // unknown key never.
  for (const char* key : {"BD1", "BD2"}) {
    auto def = std::make_shared<clsBead>();
    def->Key = key;
    beads.BeadDefs.Add(def, key);
  }
  for (const char* key : {"AllPads", "BD1", "BD2", "Gone"}) {
    platform::ListItem item;
    item.key = key;
    item.text = key;
    item.checked = std::string(key) == "BD2";
    list.Add(std::move(item));
  }
  const auto keysIn = [](const std::string& text) {
    std::string keys;
    for (const std::string& l : Lines(text))
      if (l.rfind("Key", 0) == 0) keys += l.substr(l.find_last_of(" |\t,") + 1) + " ";
    return keys;
  };
  EXPECT_EQ(keysIn(gfBeadPadStackReportText(analysis.get(), &beads, true, list, "|", ext)), "BD1 BD2 ");
  EXPECT_EQ(keysIn(gfBeadPadStackReportText(analysis.get(), &beads, false, list, "|", ext)), "BD2 ");
  MainView().SetUnits(qsb::qviUnits::qvInches);
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvInches);
}

// Rules that cannot say whether they include one pad type (every other type is included).
class FailingRules final : public clsDFTPads {
 public:
  explicit FailingRules(int32_t failing) : failing_(failing) {}
  bool Include(int32_t type) const override {
    if (type == failing_) platform::Raise(platform::err::kSubscriptOutOfRange, "FailingRules");
    return true;
  }

 private:
  int32_t failing_;
};

// A failing statement costs its own lines only: the pad type whose rule cannot be read loses its
// summary rows, every later type keeps its own, and the last line names what was left out.
TEST_F(DftReportsTest, AFailingStepIsNamedAtTheEndAndTheRestIsWritten) {
  FailingRules failing(1);  // "Pad", the first of the ten types
  gsSetDFTPads(&failing);
  std::string ext;
  const std::string text = gfPadSpacingReportText(analysis.get(), nullptr, true, panel.List(1), "|", ext);
  gsSetDFTPads(&rules);
  const auto lines = Lines(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Report incomplete, left out: the pad to pad summary of Pad, "
                               "the pad to part summary of Pad",
                               0),
            0u)
      << lines.back();
  // The later pad types' rows of both summaries are still there, and the sections after them.
  size_t via = 0, blindVia = 0;
  for (const std::string& l : lines) {
    via += l.rfind("Via >= ", 0) == 0 ? 1 : 0;
    blindVia += l.rfind("Blind Via >= ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(via, 2u) << text;
  EXPECT_EQ(blindVia, 2u);
  EXPECT_TRUE(HasLine(text, "Bead Mask Spacing Summary"));
  // A whole report has no such line.
  EXPECT_EQ(gfPadSpacingReportText(analysis.get(), nullptr, true, panel.List(1), "|", ext).find("Report incomplete"),
            std::string::npos);
}

// In the column format a field that runs past its stop follows after one blank, in the header
// lines and the rows of every DFT report alike.
TEST_F(DftReportsTest, ColumnFieldsPastTheirStopFollowAfterOneBlank) {
  std::string ext;
  panel.AccessButtonClick(0, "ProbeAccess");
  const std::string netsProbe = gfNetsProbeAccessReportText(analysis.get(), panel.List(6), "|", false, false, ext);
  panel.AccessButtonClick(0, "PadAccess");
  // In millimetres a probe's pad text, "Pad (1.27)", reaches the net's stop.
  MainView().SetUnits(qsb::qviUnits::qvMilliMeters);
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvMilliMeters);
  const std::string probes =
      gfDFTProbesReportText(analysis.get(), true, false, panel.List(0), "|", gfDFTProbesCaptions(), ext);
  MainView().SetUnits(qsb::qviUnits::qvInches);
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvInches);
  const struct {
    const char* report;
    std::string text;
    std::string expected;  // a part of a line
  } cases[] = {
      {"bead definitions", gfBeadDefReportText(&beads, "|", ext), "SM Thickness PM Thickness"},
      {"bead definitions", gfBeadDefReportText(&beads, "|", ext), "PM Side (D) PAR"},
      {"nets probe access", netsProbe, "Interconnect Any"},
  };
  for (const auto& c : cases) EXPECT_NE(c.text.find(c.expected), std::string::npos) << c.report << "\n" << c.text;
  // The probe rows keep their net after the long pad text.
  EXPECT_NE(probes.find("Pad (1.27) A"), std::string::npos) << probes;
}

// The pad spacing rows keep their fields apart: a net holding "," is quoted in the comma format,
// a pad name holding "|" keeps every later field at its stop in the column format.
TEST_F(DftReportsTest, PadSpacingRowsKeepNamesWithDelimitersApart) {
  const int32_t padD = bottom->FindPad(4, 1), padF = bottom->FindPad(6, 1);
  ASSERT_GT(padD, 0);
  ASSERT_GT(padF, 0);
  bottom->SetPadName(padD, "T|P4");
  bottom->SetPadName(padF, "TPF");
  analysis->BottomPadPadSeparations.push_back({padD, padF, 0.03f});
  std::string ext;
  const std::string comma = gfPadSpacingReportText(analysis.get(), &beads, true, panel.List(1), ",", ext);
  EXPECT_TRUE(HasLine(comma, "T|P4,.05,Pad,4,1,D,TPF,.05,Pad,6,1,\"F,1\",Bottom,0.03")) << comma;
  const std::string column = gfPadSpacingReportText(analysis.get(), &beads, true, panel.List(1), "|", ext);
  // Stops 1, 15, 30, 40, 50, 60, 70, 80: name, size, type, X, Y, side, spacing, net.
  const std::string first = "T|P4" + std::string(10, ' ') + ".05" + std::string(12, ' ') + "Pad" +
                            std::string(7, ' ') + "4" + std::string(9, ' ') + "1" + std::string(9, ' ') +
                            "Bottom" + std::string(14, ' ') + "D";
  const std::string second = "TPF" + std::string(11, ' ') + ".05" + std::string(12, ' ') + "Pad" +
                             std::string(7, ' ') + "6" + std::string(9, ' ') + "1" + std::string(19, ' ') +
                             "0.03" + std::string(6, ' ') + "F,1";
  EXPECT_TRUE(HasLine(column, first)) << column;
  EXPECT_TRUE(HasLine(column, second)) << column;
}

// A summary row whose description holds a comma is quoted as the rows are.
TEST_F(DftReportsTest, CommaSummaryRowsQuoteTheirDescription) {
  std::string ext;
  const std::string comma = gfICTAccessPadsReportText(analysis.get(), panel.List(2), ",", true, false, ext);
  bool quoted = false;
  for (const std::string& l : Lines(comma)) {
    if (l.find(", No Net Access") == std::string::npos) continue;
    EXPECT_EQ(l.front(), '"') << l;
    quoted = true;
  }
  EXPECT_TRUE(quoted) << comma;
}

// The bead pad stack report in the comma format, from the panel's print menu: the "Errors" line of
// a definition with two errors keeps them as one quoted field after its label.
TEST_F(DftReportsTest, BeadPadStackErrorsLineQuotesTwoErrorsInTheCommaFormat) {
  panel.Hooks().beadEdit = [&] { return &beads; };
  beads.BeadDefs.Item("BD2")->BeadType = 1;  // no solder mask and no paste opening
  ASSERT_EQ(beads.BeadDefs.Item("BD2")->StatusDesc(), "SM Missing, PM Missing");
  std::string shown;
  ReportViewerHook() = [&] { shown = frmGeneralPrint().TextBox().Text(); };
  const int32_t format = Program().reportFormat;
  Program().reportFormat = 3;
  panel.MenuClick("PBPSR");
  Program().reportFormat = format;
  ReportViewerHook() = nullptr;
  const std::vector<std::string> lines = Lines(shown);
  std::vector<std::string> errors;
  for (const std::string& l : lines)
    if (l.rfind("Errors,", 0) == 0) errors.push_back(l);
  EXPECT_EQ(errors, (std::vector<std::string>{"Errors,No Errors", "Errors,\"SM Missing, PM Missing\""})) << shown;
}

// The reports' default file name is the main window's current board, whatever board the panel's
// analysis holds; without a current board, the analysed board's.
TEST_F(DftReportsTest, DefaultFileNamesFollowTheCurrentBoard) {
  std::vector<std::string> titles;
  ReportViewerHook() = [&] { titles.push_back(frmGeneralPrint().ReportTitle()); };
  const auto print = [&] {
    titles.clear();
    panel.MenuClick("PPSR");                      // probes
    panel.MenuClick("PTPR");                      // access pads
    panel.MenuClick("PNAR");                      // nets access by pads
    panel.AccessMenuClick(2, "PTPRSummary");      // access pads, summary
    return titles;
  };
  const std::vector<std::string> suffixes = {"_DFTProbes", "_DFTTestPads", "_DFTNetsAccess", "_DFTTestPads"};
  CurrentSession().SetCurrentBoard(nullptr);
  auto names = print();
  ASSERT_EQ(names.size(), suffixes.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], Caption() + suffixes[i]) << i;
  auto other = product->CircuitBoards().Add("Other");
  CurrentSession().SetCurrentBoard(other);
  names = print();
  CurrentSession().SetCurrentBoard(nullptr);
  ASSERT_EQ(names.size(), suffixes.size());
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(names[i], gfGetCircuitBoardCaption(other.get(), false) + suffixes[i]) << i;
  ReportViewerHook() = nullptr;
}

TEST_F(DftReportsTest, PanelPrintCommandsReachTheirWriters) {
  std::vector<std::string> captions;
  ReportViewerHook() = [&] { captions.push_back(frmGeneralPrint().ReportTitle()); };
  const struct {
    int32_t toolbar;  // -1 the print menu
    const char* key;
    const char* tab;
    const char* suffix;
  } cases[] = {{-1, "PPAR", "", "_DFTPartsAccess"},      {-1, "PAPAR", "", "_DFTPartsAccess"},
               {-1, "PSR", "", "_DFTPadSpacing"},        {-1, "PNBSR", "", "_BoundaryScanNets"},
               {-1, "CriticalNets", "", "_DFTCriticalNets"}, {1, "SelectedParts", "", "_DFTPartsAccess"},
               {2, "PTPRSummary", "", "_DFTTestPads"},   {0, "PS", "Coverage", "_DFTNetsAccess"},
               {0, "PSelected", "Critical", "_DFTCriticalNets"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    captions.clear();
    if (*c.tab) panel.TabClick(c.tab);
    if (c.toolbar < 0)
      panel.MenuClick(c.key);
    else
      panel.AccessMenuClick(c.toolbar, c.key);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], Caption() + c.suffix);
  }
  // The spacing report runs a stale spacing analysis first.
  analysis->PadSepRun = false;
  panel.MenuClick("PSR");
  EXPECT_TRUE(analysis->PadSepRun);
  // The probed pads item opens the testability window instead.
  int probedPads = 0;
  panel.Hooks().probedPadsReport = [&] { ++probedPads; };
  captions.clear();
  panel.AccessMenuClick(0, "PDFTNPA");
  EXPECT_EQ(probedPads, 1);
  EXPECT_TRUE(captions.empty());
  // A tab without a nets report prints nothing.
  captions.clear();
  panel.TabClick("Pads");
  panel.AccessMenuClick(0, "PA");
  EXPECT_TRUE(captions.empty());
  ReportViewerHook() = nullptr;
}

// The analog coverage table: four resistors of which one lacks access show 75%, three capacitors
// of which one lacks access 66.7%, the total the analog parts' share.
class DftAnalogCoverage : public DftAnalysisTest {};

TEST_F(DftAnalogCoverage, TypeRowsShowTheirCoverage) {
  NewBoard();
  for (const char* name : {"N0", "N1", "N2", "N3", "N4"}) AddNet(name);
  for (size_t n = 0; n < 5; ++n) AddPad(1, n, static_cast<float>(n + 1), 1, {n < 4});
  const auto typed = [&](const std::shared_ptr<qsb::Part>& part, const char* type) {
    auto device = std::make_shared<qsb::Device>();
    device->SetDeviceType(type);
    part->SetDevice(device);
  };
  typed(TwoPinPart("R1", "RES", "1K", 0, 1), "RES");
  typed(TwoPinPart("R2", "RES", "1K", 1, 2), "RES");
  typed(TwoPinPart("R3", "RES", "1K", 2, 3), "RES");
  typed(TwoPinPart("R4", "RES", "1K", 3, 4), "RES");
  typed(TwoPinPart("C1", "CAP", "1n", 0, 4), "CAP");
  typed(TwoPinPart("C2", "CAP", "1n", 1, 2), "CAP");
  typed(TwoPinPart("C3", "CAP", "1n", 2, 3), "CAP");
  Analyse();
  int32_t any = 0, top = 0, bottom = 0;
  analysis->CountPadAccessNets(any, top, bottom, false, 0);
  analysis->CountIncludedParts(false, true);
  std::string ext;
  const std::string text = gfAnalogPartsAccessReportText(analysis.get(), false, 0, "|", ext);
  const auto row = [](const char* a, const char* b, const char* c, const char* d) {
    std::string line = a;
    line.resize(14, ' ');
    line += b;
    line.resize(24, ' ');
    line += c;
    line.resize(34, ' ');
    return line + d;
  };
  EXPECT_TRUE(HasLine(text, row("Resistor", "4", "1", "75%"))) << text;
  EXPECT_TRUE(HasLine(text, row("Capacitor", "3", "1", "66.7%"))) << text;
  EXPECT_TRUE(HasLine(text, row("Total", "7", "2", "71.4%"))) << text;
}

}  // namespace
}  // namespace qx::test
