// The DFT panel's full run over hand-made boards: the board's own analysis fills the lists, a
// ticked category's pads fill the grid, boards switch without recounting, and a board without its
// per-board object clears the panel.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/analysis/dft_panel.h"
#include "app/analysis/report_frame.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/probe_library_state.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "platform/ui/recording_surface.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/progress_bar.h"
#include "tests/app/analysis/dft_analysis_fixture.h"

namespace qx::test {
namespace {

class DftPanelRunTest : public DftAnalysisTest {
 protected:
  // Two nets: "A" with a probeable top pad, "B" whose only pad is refused.
  void TwoNetBoard() {
    NewBoard();
    const size_t a = AddNet("A");
    const size_t b = AddNet("B");
    AddPad(1, a, 1, 1, PadDecision{true});
    AddPad(1, b, 5, 5, PadDecision{false});
    TwoPinPart("R1", "RES", "1K", a, b);
  }
  // A family 1 probe on the top side of the main set, away from the pads and the part; every
  // family pair needs 0.05 inch.
  void AddProbe(int32_t number, float x, float y) {
    ProbeLib().params.FamilySeparations.assign(5, std::vector<float>(5, 0.05f));
    ProbeLib().params.IgnoreSpacing = false;
    qsb::Fixture& set = *analysis->MainFixture();
    set.SetTPFamily(set.TPAddWithNet(number, std::to_string(number), x, y, qsb::qviSides::qvTop, 0.1f, 0), 1);
  }
  static int32_t GridRows(DftPanel& panel, int32_t grid) {
    platform::GridRowBuffer rows(100, 12);
    panel.GridSource(grid).UnboundReadData(rows, "", false);
    return rows.RowsFilled();
  }
};

// Choosing the "Probes" tab again runs the collision check again; the probes row ticked before
// stays ticked and its grid lists the run's findings.
TEST_F(DftPanelRunTest, ACollisionRunKeepsTheTickedProbesRowAndRefillsItsGrid) {
  TwoNetBoard();
  Analyse();
  AddProbe(1, 20, 20);
  AddProbe(2, 20.03f, 20);
  DftPanel panel;
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  panel.TabClick("Probes");
  EXPECT_EQ(panel.List(0).Find("ProbeSep")->subItems.at(0), "2");
  panel.List(0).UserCheck("ProbeSep", true);
  ASSERT_EQ(GridRows(panel, 0), 2);
  AddProbe(3, 20.06f, 20);
  panel.TabClick("Coverage");
  panel.TabClick("Probes");
  EXPECT_EQ(panel.List(0).Find("ProbeSep")->subItems.at(0), "3");
  EXPECT_TRUE(panel.List(0).Find("ProbeSep")->checked);
  EXPECT_EQ(GridRows(panel, 0), 3);
  // Unticked before the run, nothing is ticked after it.
  panel.List(0).UserCheck("ProbeSep", false);
  panel.TabClick("Probes");
  EXPECT_EQ(gfGetCheckedListItem(&panel.List(0)), nullptr);
  EXPECT_EQ(panel.Analysis()->ProbeGridRowCount(), 0);
  EXPECT_EQ(GridRows(panel, 0), 1);  // the empty list's one blank row
}

// The collision run has no cancel: a stop request while it lets events through (an Esc meant for
// another window) does not cut it short. Its tags write numbers in the user's decimal form.
TEST_F(DftPanelRunTest, ACollisionRunGoesThroughTheWholeSetAndTagsInTheLocalesNumbers) {
  TwoNetBoard();
  Analyse();
  for (int32_t i = 1; i <= 64; ++i) AddProbe(i, 20.0f + static_cast<float>(i), 30);
  AddProbe(65, 20, 20);
  AddProbe(66, 20.03f, 20.5f);
  AddProbe(67, 20.03f, 20);
  Program().gDecimalSeparator = ',';
  Program().gPointDecimal = false;
  platform::ProgressBar bar;
  DftPanel panel;
  panel.Hooks().progressBar = [&bar] { return &bar; };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(1, [] { Program().flags.gbRunCancel = true; }));
  panel.TabClick("Probes");
  platform::SetEventPump(nullptr);
  EXPECT_EQ(bar.Value(), 67);
  EXPECT_EQ(panel.List(0).Find("ProbeSep")->subItems.at(0), "2");
  const qsb::Fixture& set = *panel.Analysis()->MainFixture();
  EXPECT_EQ(set.TPTag(65), "Spacing: 67 at (20,03,20) = 0,03");
  EXPECT_EQ(set.TPTag(66), "");
}

// The counts and the spacing run have no stop either: with the stop flag set while they let
// events through, the panel's run lists every net and the "Spacing" tab finds the pair behind
// seventy pads, with the progress bar at its end.
TEST_F(DftPanelRunTest, TheCountsAndTheSpacingRunGoThroughEveryNetAndPad) {
  TwoNetBoard();
  for (int32_t i = 0; i < 70; ++i) AddPad(1, 0, 2 + 0.2f * static_cast<float>(i), 10, PadDecision{true});
  AddPad(1, AddNet("C"), 2 + 0.2f * 69 + 0.03f, 10, PadDecision{true});
  Analyse();
  platform::ProgressBar bar;
  DftPanel panel;
  panel.Hooks().progressBar = [&bar] { return &bar; };
  panel.psInitDFTAnalysis();
  auto flagAtFirstEvents = [] {
    platform::SetEventPump(
        std::make_shared<platform::ScriptedEventPump>(1, [] { Program().flags.gbRunCancel = true; }));
  };
  auto count = [&panel](int32_t list, const std::string& key) -> std::string {
    const platform::ListItem* row = panel.List(list).Find(key);
    return row && !row->subItems.empty() ? row->subItems[0] : "(none)";
  };
  flagAtFirstEvents();
  panel.psRunDFTAnalysis(board, true);
  EXPECT_TRUE(Program().flags.gbRunCancel);
  EXPECT_EQ(count(2, "NoICTAccessPads"), "1");
  EXPECT_EQ(count(2, "AllPads"), "72");
  EXPECT_EQ(panel.Analysis()->IncludedNetsCount, 3);
  EXPECT_EQ(panel.Analysis()->ProbeCoverageNets[0].Count, 3);

  flagAtFirstEvents();
  panel.TabClick("Spacing");
  platform::SetEventPump(nullptr);
  EXPECT_TRUE(panel.Analysis()->PadSepRun);
  EXPECT_EQ(bar.Max(), 72);
  EXPECT_EQ(bar.Value(), 72);
  EXPECT_EQ(count(1, "AllPads"), "1");
}

// The probes list's "CCP" entry recounts the probed nets: the count shows the hourglass itself and
// takes it off at its end.
TEST_F(DftPanelRunTest, TheProbeRecountShowsTheHourglassForItsRun) {
  TwoNetBoard();
  Analyse();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  window->log.clear();
  panel.MenuClick("CCP");
  ASSERT_FALSE(window->log.empty());
  EXPECT_EQ(window->log.front(), "wait");
  EXPECT_EQ(window->log.back(), "default");
}

TEST(DftPanelProgressTest, StepIsTheNetCountOverThirtyRoundedHalfToEven) {
  const std::pair<int32_t, int32_t> cases[] = {{45, 2}, {75, 2}, {15, 0}, {0, 0}, {16, 1}, {105, 4}, {30000, 1000}};
  for (const auto& [nets, step] : cases) EXPECT_EQ(DftProgressStep(nets), step) << nets;
}

TEST_F(DftPanelRunTest, FullRunListsTheBoardAndATickedCategoryFillsTheGrid) {
  TwoNetBoard();
  Analyse();
  analysis->SetCB(nullptr);  // the run binds it
  DftPanel panel;
  int progressHidden = 0;
  panel.Hooks().showProgress = [&](const std::string& message, bool show) {
    if (message.empty() && !show) ++progressHidden;
  };
  // The run's ten steps of 5 on a bar of 100, whatever maximum an earlier run left.
  platform::ProgressBar bar;
  bar.SetMax(7);
  int32_t stepped = 0;
  panel.Hooks().progressBar = [&bar] { return &bar; };
  panel.Hooks().incrementProgress = [&](int32_t n) {
    stepped += n;
    bar.Increment(n);
  };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  EXPECT_EQ(panel.Analysis(), my->DFTAnalysis());
  EXPECT_EQ(panel.Analysis()->CB(), board);
  EXPECT_GE(progressHidden, 1);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(stepped, 50);
  EXPECT_EQ(bar.Value(), 50);
  const platform::ListItem* noAccess = panel.List(2).Find("NoICTAccessPads");
  ASSERT_NE(noAccess, nullptr);
  ASSERT_FALSE(noAccess->subItems.empty());
  EXPECT_EQ(noAccess->subItems[0], "1");
  panel.List(2).UserCheck("NoICTAccessPads", true);
  platform::GridRowBuffer rows(10, 12);
  panel.GridSource(2).UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 1);
  EXPECT_EQ(rows.Value(0, 0).text, "B");
  // Choosing its row locates the pad with its net; a row past the end locates nothing.
  std::vector<std::string> located;
  panel.Hooks().locate = [&](float x, float y, int32_t side, const std::shared_ptr<qsb::Net>& net) {
    located.push_back(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "," +
                      std::to_string(side) + "," + (net ? net->Name() : ""));
  };
  panel.GridRowChange(2, 0);
  panel.GridRowChange(2, 5);
  EXPECT_EQ(located, (std::vector<std::string>{"5,5,1,B"}));
  // A nets row makes its net current.
  panel.List(6).UserCheck("IncludedNets", true);
  std::string current;
  panel.Hooks().setCurrentNet = [&](const std::shared_ptr<qsb::Net>& net) { current = net->Name(); };
  // Its pad pointed at in the views; the views are redrawn only when no view moved to it.
  int redraws = 0;
  bool moved = false;
  panel.Hooks().redrawViews = [&] { ++redraws; };
  panel.Hooks().netPadsSelectChange = [&] { return moved; };
  panel.GridRowChange(4, 0);
  EXPECT_FALSE(current.empty());
  EXPECT_EQ(redraws, 1);
  moved = true;
  panel.GridRowChange(4, 0);
  EXPECT_EQ(redraws, 1);
  // The same board again without refresh keeps the tick; a refresh clears and recounts.
  panel.psRunDFTAnalysis(board, false);
  EXPECT_TRUE(panel.List(2).Find("NoICTAccessPads")->checked);
  panel.psRunDFTAnalysis(board, true);
  EXPECT_FALSE(panel.List(2).Find("NoICTAccessPads")->checked);
  EXPECT_EQ(panel.List(2).Find("NoICTAccessPads")->subItems.at(0), "1");
}

// The boundary-scan list: counts and percentages rounded half to even (1 of 16 is 6.2), an empty
// scanned nets grid before a tick, a ticked row's nets in it and coloured on the board, its row
// making the net current, and a recount that unticks the row and empties the grid.
TEST_F(DftPanelRunTest, ATickedBoundaryScanRowFillsTheScannedNetsGridAndColoursItsNets) {
  NewBoard();
  AddNet("S", qsb::qviCoverage::qvCComplete);
  AddNet("P", qsb::qviCoverage::qvCPartial);
  for (int i = 1; i <= 14; ++i) AddNet("N" + std::to_string(i));
  Analyse();
  DftPanel panel;
  std::vector<int32_t> refreshed;
  panel.Hooks().refreshGrid = [&](int32_t grid) { refreshed.push_back(grid); };
  std::string current;
  panel.Hooks().setCurrentNet = [&](const std::shared_ptr<qsb::Net>& net) { current = net->Name(); };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, true);
  platform::ListView& scan = panel.List(5);
  ASSERT_EQ(scan.Count(), 5u);
  EXPECT_EQ(scan.At(0).text, "Interconnect (Testable) BScan Nets");
  EXPECT_EQ(scan.Find("Connected")->Column(1), "1");
  EXPECT_EQ(scan.Find("Connected")->Column(2), "6.2");
  EXPECT_EQ(scan.Find("WOScanPins")->Column(2), "87.5");
  EXPECT_EQ(GridRows(panel, 6), 0);

  auto color = [&](const char* name) { return board->Nets()->LookUp(name)->Color(); };
  platform::GridRowBuffer rows(100, 3);
  refreshed.clear();
  scan.UserCheck("Connected", true);
  EXPECT_EQ(refreshed, std::vector<int32_t>{6});
  panel.GridSource(6).UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 1);
  EXPECT_EQ(rows.Value(0, 0).text, "S");
  EXPECT_EQ(rows.Value(0, 1).text, "Interconnect");
  EXPECT_EQ(color("S"), 65280);
  EXPECT_EQ(color("N1"), 0);
  scan.UserClick("Partial");
  panel.GridSource(6).UnboundReadData(rows, "", false);
  ASSERT_EQ(rows.RowsFilled(), 1);
  EXPECT_EQ(rows.Value(0, 0).text, "P");
  EXPECT_EQ(color("S"), 0);
  EXPECT_EQ(color("P"), 16744703);
  panel.GridRowChange(6, 0);
  EXPECT_EQ(current, "P");
  scan.UserClick("WOScanPins");
  EXPECT_EQ(GridRows(panel, 6), 14);
  EXPECT_EQ(color("N14"), 255);

  panel.psRunDFTAnalysis(board, true);
  EXPECT_FALSE(scan.Find("WOScanPins")->checked);
  EXPECT_EQ(GridRows(panel, 6), 0);
}

TEST_F(DftPanelRunTest, BoardsSwitchToTheirOwnAnalysisAndABoardWithoutOneClearsThePanel) {
  TwoNetBoard();
  Analyse();
  const auto boardA = board;
  const auto analysisA = my->DFTAnalysis();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(boardA, false);
  EXPECT_EQ(panel.Analysis(), analysisA);
  // A board of another product without a per-board object: nothing of A's counts stays.
  auto other = std::make_shared<qsb::Product>();
  auto stray = other->CircuitBoards().Add("Stray");
  panel.psRunDFTAnalysis(stray, false);
  for (const auto& item : panel.List(2).Items())
    for (const auto& sub : item.subItems) EXPECT_TRUE(sub.empty()) << item.key;
  panel.psRunDFTAnalysis(boardA, false);
  EXPECT_EQ(panel.Analysis(), analysisA);
  EXPECT_EQ(panel.List(2).Find("NoICTAccessPads")->subItems.at(0), "1");
  // No board: the analysis lets go of its board and the lists are blank.
  panel.psRunDFTAnalysis(nullptr, false);
  EXPECT_EQ(panel.Analysis()->CB(), nullptr);
  EXPECT_TRUE(panel.List(2).Find("NoICTAccessPads")->subItems.empty() ||
              panel.List(2).Find("NoICTAccessPads")->subItems[0].empty());
}

// Letting the board go empties the part categories with the net ones: a part category ticked
// afterwards lists none of the previous board's parts.
TEST_F(DftPanelRunTest, AfterAnUnbindATickedPartCategoryListsNoPartOfThePreviousBoard) {
  TwoNetBoard();
  Analyse();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  const std::shared_ptr<clsDFTAnalysis> a = panel.Analysis();
  EXPECT_EQ(panel.List(7).Find("NoAccessParts")->Column(1), "1");
  panel.List(7).UserCheck("NoAccessParts", true);
  ASSERT_EQ(GridRows(panel, 5), 1);
  ASSERT_EQ(a->PartsGridRowCount(), 1);
  panel.psRunDFTAnalysis(nullptr, false);
  ASSERT_EQ(a->CB(), nullptr);
  for (const char* key : {"NoAccessParts", "AnalogParts", "NoAccessAnalogParts", "Resistor", "AccessibleParts"}) {
    panel.List(7).UserCheck(key, true);
    EXPECT_EQ(a->PartsGridRowCount(), 0) << key;
    EXPECT_LE(GridRows(panel, 5), 1) << key;  // at most the empty list's one blank row
    panel.List(7).UserCheck(key, false);
  }
  // Bound again, the board shows only what a new count files.
  a->SetCB(board);
  std::string count = "kept", percent = "kept";
  a->psGetPartCategoryCount("NoAccessParts", count, percent);
  EXPECT_EQ(count, "0");
  EXPECT_EQ(percent, "0");
}

// While scanned nets are excluded the critical list has no boundary-scan rows; every row left
// keeps its own caption and count, and the rows come back with the switch.
TEST_F(DftPanelRunTest, TheCriticalListDropsItsScanRowsWhileScannedNetsAreExcluded) {
  TwoNetBoard();
  Analyse();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  platform::ListView& critical = panel.List(8);
  EXPECT_EQ(critical.Count(), 12u);
  const std::vector<std::string> scanRows = {"BSCANTap", "BSCANTapNoAccess", "PullUpNetsNoAccess"};
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"CriticalNets", "Critical Nets"},         {"CriticalNetsNoAccess", "No Access Critical Nets"},
      {"PullUpNets", "Pull Up/Down Nets"},       {"FixedNets", "Fixed Nets"},
      {"NoAccessFixedNets", "No Access Fixed Nets"}, {"GroundNets", "Ground Nets"},
      {"NoAccessGroundNets", "No Access Ground Nets"}, {"ClockNets", "Clock Nets"},
      {"NoAccessClockNets", "No Access Clock Nets"}};
  panel.ButtonClick("ISN", true);
  ASSERT_FALSE(DftProgramSwitches().gbIncludeScannedNets);
  EXPECT_EQ(critical.Count(), kept.size());
  for (const std::string& key : scanRows) EXPECT_EQ(critical.Find(key), nullptr) << key;
  for (const auto& [key, caption] : kept) {
    const platform::ListItem* row = critical.Find(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_EQ(row->text, caption) << key;
    EXPECT_EQ(row->Column(1), "0") << key;
  }
  panel.ButtonClick("ISN", false);
  EXPECT_EQ(critical.Count(), 12u);
  for (const std::string& key : scanRows) EXPECT_NE(critical.Find(key), nullptr) << key;
  EXPECT_EQ(critical.Find("BSCANTap")->text, "BSCAN Tap Port Nets");
}

// A recount unticks the category rows, so the grid beside them lists nothing until a row is
// ticked again; letting the board go leaves no bead definition's beads in the beads grid.
TEST_F(DftPanelRunTest, RecountsAndClearingEmptyTheGridsOfUntickedRows) {
  TwoNetBoard();
  Analyse();
  clsBeadEdit beads;
  auto def = std::make_shared<clsBead>();
  def->Key = "BD1";
  for (int32_t pad : {1, 2}) def->SetBeadPointer(pad, 1, pad);
  beads.BeadDefs.Add(def, "BD1");
  DftPanel panel;
  panel.Hooks().beadEdit = [&] { return &beads; };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  const auto gridRows = [&panel](int32_t grid) {
    platform::GridRowBuffer rows(10, 12);
    panel.GridSource(grid).UnboundReadData(rows, "", false);
    return rows.RowsFilled();
  };
  // R1 lacks access on B by pads and on both nets by probes: a no-access part either way.
  panel.List(7).UserCheck("NoAccessParts", true);
  ASSERT_EQ(gridRows(5), 1);
  panel.AccessButtonClick(1, "ProbeAccess", true);
  EXPECT_FALSE(panel.List(7).Find("NoAccessParts")->checked);
  EXPECT_EQ(panel.Analysis()->PartsGridRowCount(), 0);
  EXPECT_EQ(gridRows(5), 1);  // the empty list's one blank row
  panel.List(7).UserCheck("NoAccessParts", true);
  EXPECT_EQ(gridRows(5), 1);

  panel.TabClick("Beads");
  panel.SubTabClick("Beads");
  panel.List(3).UserCheck("BD1", true);
  ASSERT_EQ(gridRows(3), 2);
  panel.psRunDFTAnalysis(nullptr, false);
  EXPECT_EQ(gridRows(3), 0);
}

// The probe collision run of the "Probes" tab and the spacing run of the "Spacing" tab move the
// panel's progress bar through the probes and the test pads.
TEST_F(DftPanelRunTest, ProbesAndSpacingRunsMoveTheProgressBar) {
  TwoNetBoard();
  Analyse();
  qsb::Fixture& set = *analysis->MainFixture();
  for (int32_t i = 1; i <= 3; ++i)
    set.TPAddWithNet(i, std::to_string(i), 2.0f * static_cast<float>(i), 8, qsb::qviSides::qvTop, 0.1f,
                     nets[0]->ID());
  platform::ProgressBar bar;
  DftPanel panel;
  panel.Hooks().progressBar = [&bar] { return &bar; };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  panel.TabClick("Probes");
  EXPECT_EQ(bar.Max(), 3);
  EXPECT_EQ(bar.Value(), 3);
  // One test pad (net A's) on the two sides together.
  bar.SetMax(100);
  bar.SetValue(0);
  panel.TabClick("Spacing");
  EXPECT_EQ(bar.Max(), 1);
  EXPECT_EQ(bar.Value(), 1);
}

// Each step of the full run on its own: whichever decision of the pad rules fails (in the binding
// or in a count), the run goes through to its last step, hides the bar, and the lists that no pad
// decision feeds read as after a run without a failure.
TEST_F(DftPanelRunTest, AFailingStepOfTheFullRunLeavesTheOthersToRun) {
  TwoNetBoard();
  AddNet("S", qsb::qviCoverage::qvCComplete);
  Analyse();
  DftPanel panel;
  int32_t stepped = 0, hidden = 0;
  panel.Hooks().incrementProgress = [&](int32_t n) { stepped += n; };
  panel.Hooks().showProgress = [&](const std::string&, bool show) { hidden += show ? 0 : 1; };
  panel.psInitDFTAnalysis();
  auto texts = [&panel](int32_t list) {
    std::vector<std::string> rows;
    for (const platform::ListItem& item : panel.List(list).Items()) {
      std::string row = item.key + ":" + item.text;
      for (const std::string& sub : item.subItems) row += "|" + sub;
      rows.push_back(row);
    }
    return rows;
  };
  rules.calls = 0;
  panel.psRunDFTAnalysis(board, true);
  const int32_t decisions = rules.calls;
  ASSERT_GT(decisions, 1);
  const std::vector<std::string> probes = texts(0), scan = texts(5);
  for (int32_t k = 1; k <= decisions; ++k) {
    SCOPED_TRACE(k);
    stepped = hidden = 0;
    rules.calls = 0;
    rules.failAtCall = k;
    EXPECT_NO_THROW(panel.psRunDFTAnalysis(board, true));
    EXPECT_EQ(stepped, 50);
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(texts(0), probes);
    EXPECT_EQ(texts(5), scan);
  }
  rules.failAtCall = 0;
}

TEST_F(DftPanelRunTest, ToolbarKeysDriveTheRunsSwitchesAndWindows) {
  TwoNetBoard();
  Analyse();
  DftPanel panel;
  std::vector<std::string> forms;
  std::vector<int32_t> turned;
  panel.Hooks().showForm = [&](const std::string& form, const std::string& tab) { forms.push_back(form + ":" + tab); };
  panel.Hooks().turnBoardView = [&](int32_t side) { turned.push_back(side); };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  clsDFTAnalysis& a = *panel.Analysis();

  panel.ButtonClick("Settings", false);
  panel.ButtonClick("Via", false);
  EXPECT_EQ(forms, (std::vector<std::string>{"frmDFTSettings:Spacing", "frmDFTSettings:Pads"}));
  // Check buttons: pressed turns the option off.
  panel.ButtonClick("HighlightNets", true);
  EXPECT_FALSE(a.HighlightNets());
  panel.ButtonClick("HighlightNets", false);
  EXPECT_TRUE(a.HighlightNets());
  panel.ButtonClick("INCN", false);
  EXPECT_TRUE(DftProgramSwitches().gbIncludeNoConnectNets);
  panel.ButtonClick("INCN", true);
  EXPECT_FALSE(DftProgramSwitches().gbIncludeNoConnectNets);
  panel.ButtonClick("ISN", true);
  EXPECT_FALSE(DftProgramSwitches().gbIncludeScannedNets);
  panel.ButtonClick("ISN", false);
  EXPECT_TRUE(DftProgramSwitches().gbIncludeScannedNets);
  // The side menu: top and bottom turn the view, both sides leaves it.
  const struct {
    const char* key;
    int32_t side;
  } sides[] = {{"TopSide", 1}, {"BottomSide", 2}, {"BothSides", 4}};
  for (const auto& c : sides) {
    panel.MenuClick(c.key);
    EXPECT_EQ(a.AnalysisSide(), c.side) << c.key;
  }
  EXPECT_EQ(turned, (std::vector<int32_t>{1, 2}));
  // The access pads run marks the spacing stale and lists the pads again.
  a.PadSepRun = true;
  panel.MenuClick("RICTAP");
  EXPECT_FALSE(a.PadSepRun);
  EXPECT_EQ(panel.List(2).Find("NoICTAccessPads")->subItems.at(0), "1");
  // Probe access refills the nets list by probes; pad access back by pads.
  std::vector<std::string> captions;
  panel.Hooks().setGridCaption = [&](int32_t g, int32_t column, const std::string& caption) {
    if (g == 4) captions.push_back(std::to_string(column) + caption);
  };
  panel.AccessButtonClick(0, "ProbeAccess");
  EXPECT_EQ(panel.NetsAccessMode(), 1);
  ASSERT_GE(captions.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(captions.begin(), captions.begin() + 3)),
            (std::vector<std::string>{"1Top Prbs", "2Btm Prbs", "5Probes"}));
  EXPECT_NE(panel.List(6).Find("ProbeNets"), nullptr);
  panel.AccessButtonClick(0, "PadAccess");
  EXPECT_EQ(panel.NetsAccessMode(), 0);
  EXPECT_NE(panel.List(6).Find("PadAccessNets"), nullptr);
  panel.AccessButtonClick(1, "ProbeAccess");
  EXPECT_EQ(panel.PartsAccessMode(), 1);
  // The print items hand their report to the viewer.
  int shown = 0;
  ReportViewerHook() = [&] { ++shown; };
  for (const char* key : {"PTPR", "PNAR", "PPSR", "PPSEPR", "PPR"}) panel.MenuClick(key);
  ReportViewerHook() = nullptr;
  EXPECT_EQ(shown, 5);
  // Without an analysis the menu does nothing.
  DftPanel empty;
  empty.MenuClick("RICTAP");
  EXPECT_EQ(empty.Analysis(), nullptr);
}

TEST_F(DftPanelRunTest, AreaKeepoutAndWindowButtons) {
  TwoNetBoard();
  Analyse();
  CurrentSession().SetCurrentBoard(board);
  DftPanel panel;
  std::vector<std::string> log;
  panel.Hooks().showForm = [&](const std::string& form, const std::string&) { log.push_back(form); };
  panel.Hooks().setCursor = [&](int32_t mode, int32_t pointer) {
    log.push_back("cursor " + std::to_string(mode) + " " + std::to_string(pointer));
  };
  panel.Hooks().pressAnalyzeAreaButton = [&](bool pressed) { log.push_back(pressed ? "area on" : "area off"); };
  panel.Hooks().message = [&](const std::string& text) { log.push_back(text); };
  panel.Hooks().addKeepOutAtMarkers = [&] { log.push_back("keepout at markers"); };
  int runs = 0;
  panel.Hooks().showProgress = [&](const std::string& text, bool show) {
    if (show && text == "Initializing DFT Analysis") ++runs;
  };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  clsDFTAnalysis& a = *panel.Analysis();
  const struct {
    const char* key;
    bool menu;
    std::vector<std::string> log;
    int runs;
  } cases[] = {
      {"ProbeSep", false, {"frmProbeSpacing"}, 0},
      {"BeadDef", false, {"frmBeadDef"}, 0},
      {"Stencil", false, {"frmStencilSettings"}, 0},
      {"Layers", false, {"frmLayerThickness"}, 0},
      // Without an area neither the switch nor the menu item turns area analysis on.
      {"AnalyzeArea", false, {"No Area Selected!", "area off"}, 0},
      {"AnalyzeArea", true, {"No Area Selected!"}, 0},
      {"DAA", true, {"cursor 74 2"}, 0},
      {"DRAWKO", true, {"cursor 36 2"}, 0},
      {"ADDKOMK1TO2", true, {"keepout at markers"}, 1},
      {"DLTKO", true, {}, 0},  // nothing selected: nothing deleted, nothing counted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    log.clear();
    runs = 0;
    if (c.menu)
      panel.MenuClick(c.key);
    else
      panel.ButtonClick(c.key, true);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(runs, c.runs);
  }
  // With an area the switch turns area analysis on and off, counting the board each time.
  a.SetArea(0, 0, 3, 3);
  log.clear();
  runs = 0;
  panel.ButtonClick("AnalyzeArea", true);
  EXPECT_TRUE(a.AnalyzeArea());
  panel.ButtonClick("AnalyzeArea", false);
  EXPECT_FALSE(a.AnalyzeArea());
  panel.MenuClick("AnalyzeArea");
  EXPECT_TRUE(a.AnalyzeArea());
  panel.MenuClick("CAA");
  EXPECT_FALSE(a.AnalyzeArea());
  EXPECT_EQ(log, (std::vector<std::string>{"area on", "area off", "area on", "area off"}));
  EXPECT_EQ(runs, 4);
  // Deleting the selected probe keepouts asks first; Yes deletes and counts again.
  auto keepOut = std::make_shared<qsb::KeepOut>();
  keepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
  keepOut->SetSide(qsb::qviSides::qvTop);
  keepOut->SetKey("KO1");
  keepOut->SetSelected(true);
  board->KeepOuts().Add(keepOut, "KO1");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  runs = 0;
  panel.MenuClick("DLTKO");
  EXPECT_EQ(board->KeepOuts().Count(), 0);
  EXPECT_EQ(runs, 1);
  // The coverage detail report: a cancelled dialog loads nothing, a chosen file goes to the wizard.
  std::vector<std::string> loaded;
  panel.Hooks().loadCorelisReport = [&](const std::string& path) { loaded.push_back(path); };
  messages->QueueCancel();
  panel.MenuClick("CNPCDR");
  EXPECT_TRUE(loaded.empty());
  const std::string csv = (settingsFolder.Path() / "coverage.csv").string();
  std::ofstream(csv) << "Net,Pins\n";
  messages->QueueText(csv);
  panel.MenuClick("CNPCDR");
  EXPECT_EQ(loaded, (std::vector<std::string>{csv}));
  EXPECT_EQ(messages->Last().title, "Load Corellis Nets-and-Pins Coverage Detail Report");
}

TEST_F(DftPanelRunTest, TheCheckedPadStackIsDrawnOnTheBeadPicture) {
  TwoNetBoard();
  Analyse();
  clsBeadEdit beads;
  auto def = std::make_shared<clsBead>();
  def->Key = "BD1";
  def->Width = 0.004f;
  def->Length = 0.008f;
  beads.BeadDefs.Add(def, "BD1");
  platform::RecordingSurface picture;
  DftPanel panel;
  panel.Hooks().beadEdit = [&] { return &beads; };
  panel.Hooks().beadPicture = [&]() -> platform::DrawingSurface* { return &picture; };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  panel.TabClick("Beads");
  panel.SubTabClick("PadStack");
  ASSERT_NE(panel.List(3).Find("BD1"), nullptr);
  picture.ClearCalls();
  panel.ItemCheck(3, "BD1");
  EXPECT_FALSE(picture.Calls().empty());
  // The picture's repaint draws the ticked pad stack again, with or without the bead design.
  panel.List(3).UserCheck("BD1", true);
  ASSERT_NE(panel.Analysis()->TickedBead(), nullptr);
  for (bool withDesign : {true, false}) {
    panel.Hooks().beadEdit = [&beads, withDesign]() -> clsBeadEdit* { return withDesign ? &beads : nullptr; };
    picture.ClearCalls();
    panel.DrawBeadPicture();
    EXPECT_GT(picture.Calls().size(), picture.Count(platform::DrawKind::Cls)) << withDesign;
    picture.ClearCalls();
    panel.RefreshBeadPadStack();
    EXPECT_GT(picture.Calls().size(), picture.Count(platform::DrawKind::Cls)) << withDesign;
  }
  panel.Hooks().beadEdit = [&] { return &beads; };
  // Unticked: no pad stack, the picture is cleared.
  picture.ClearCalls();
  panel.List(3).SetChecked("BD1", false);
  panel.psDFTListItemChecked(3, panel.List(3).Find("BD1"));
  EXPECT_EQ(picture.Count(platform::DrawKind::Cls), 1u);
  picture.ClearCalls();
  panel.DrawBeadPicture();
  EXPECT_EQ(picture.Count(platform::DrawKind::Cls), 1u);
}

// The main window's progress bar as the program has it: the panel's own steps and the counts'
// steps move one bar.
class BarWindow final : public RecordingMainWindow {
 public:
  void SetProgressMax(int32_t max) override { bar.SetMax(max); }
  void SetProgressValue(int32_t value) override {
    RecordingMainWindow::SetProgressValue(value);
    bar.SetValue(value);
  }
  void IncrementProgress(int32_t count) override {
    RecordingMainWindow::IncrementProgress(count);
    bar.Increment(count);
  }
  platform::ProgressBar bar;
};

// The full run binds the board again: the test pad count moves the bar on by one step per pad
// (sixteen pads, one step each) from where the run's own steps of 5 have brought it, and never
// sets it back. The binding leaves the test pads of each side and the main set's test points of
// each side counted; a pad of no type is a test pad once.
TEST_F(DftPanelRunTest, TheTestPadCountMovesTheRunsBarOnAndCountsEachSide) {
  TwoNetBoard();
  for (int32_t i = 0; i < 13; ++i) AddPad(1, 0, 2 + 0.2f * static_cast<float>(i), 2, PadDecision{true});
  // A pad whose label names no kind: of no type (0).
  top->pfAddPad(2, 4, round, nets[0]->ID(), 0, 0, 0, "Odd", "", 0, 0);
  rules.table[{top.get(), 2.0f, 4.0f}] = PadDecision{true};
  AddPad(2, 0, 3, 3, PadDecision{true});
  Analyse();
  ASSERT_EQ(top->QVPadType(top->FindPad(2, 4)), qsb::qviPadType::qvPTNoSetting);
  qsb::Fixture& set = *analysis->MainFixture();
  set.TPAddWithNet(1, "1", 1, 1, qsb::qviSides::qvTop, 0.1f, nets[0]->ID());
  set.TPAddWithNet(2, "2", 2, 2, qsb::qviSides::qvTop, 0.1f, nets[0]->ID());
  set.TPAddWithNet(3, "3", 3, 3, qsb::qviSides::qvBottom, 0.1f, nets[0]->ID());
  auto barWindow = std::make_shared<BarWindow>();
  Program().mainWindow = barWindow;
  DftPanel panel;
  panel.Hooks().progressBar = [barWindow] { return &barWindow->bar; };
  panel.Hooks().incrementProgress = [barWindow](int32_t n) { barWindow->IncrementProgress(n); };
  panel.psInitDFTAnalysis();
  analysis->SetAnalysisSide(1);
  panel.psRunDFTAnalysis(board, true);
  // Four steps of 5 before the binding, sixteen pads on top, six steps of 5 after it (two nets:
  // the pad access count takes no step).
  EXPECT_EQ(barWindow->bar.Max(), 100);
  EXPECT_EQ(barWindow->bar.Value(), 20 + 16 + 30);
  EXPECT_TRUE(barWindow->values.empty());
  const clsDFTAnalysis& a = *panel.Analysis();
  EXPECT_EQ(a.TopTestPadCount, 15);
  EXPECT_EQ(a.TopTestPads[0].Count, 15);
  EXPECT_EQ(a.TopTestPads[1].Count, 14);
  EXPECT_EQ(a.BottomTestPadCount, 1);
  EXPECT_EQ(a.BottomTestPads[0].Count, 1);
  // The test pads list's all-pads row shows the analysed side's test pads.
  ASSERT_NE(panel.List(2).Find("AllPads"), nullptr);
  EXPECT_EQ(panel.List(2).Find("AllPads")->subItems.at(0), "15");
  EXPECT_EQ(a.TopProbeCount(), 2);
  EXPECT_EQ(a.BottomProbeCount(), 1);
  EXPECT_EQ(a.ProbeCountsByFamily[0], 2);  // the analysed side's only
  // Unbound, nothing is counted.
  panel.psRunDFTAnalysis(nullptr, false);
  EXPECT_EQ(a.TopTestPadCount, 0);
  EXPECT_EQ(a.TopProbeCount(), 0);
  Program().mainWindow = window;
}

// Each step of the pad access count is guarded on its own: whichever pad decision fails during
// the full run (the program's own error or a standard library one), every net is still filed as
// included or excluded and counted in "All Nets", as after a run without a failure.
TEST_F(DftPanelRunTest, AFailingPadDecisionNeverDropsANetFromThePadAccessCount) {
  TwoNetBoard();
  const size_t c = AddNet("C");
  AddPad(1, c, 7, 7, PadDecision{true});
  AddPad(2, c, 7, 7, PadDecision{false, true});
  AddNet("S", qsb::qviCoverage::qvCComplete);  // no pads outside the keep-outs: excluded
  // A net whose one pad lies in a probe keep-out: excluded.
  AddPad(1, AddNet("K"), 12, 12, PadDecision{true});
  AddKeepOut(qsb::qviSides::qvTop, 11, 11, 13, 13);
  Analyse();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  rules.calls = 0;
  panel.psRunDFTAnalysis(board, true);
  const int32_t decisions = rules.calls;
  ASSERT_GT(decisions, 4);
  const clsDFTAnalysis& a = *panel.Analysis();
  const std::set<std::string> included = NamesIn(a.TestPadCoverageNets[0]);
  const std::set<std::string> excluded = NamesIn(a.TestPadCoverageNets[11]);
  ASSERT_EQ(included, (std::set<std::string>{"A", "B", "C"}));
  ASSERT_EQ(excluded, (std::set<std::string>{"K", "S"}));
  for (bool stdError : {false, true}) {
    rules.failWithStdError = stdError;
    for (int32_t k = 1; k <= decisions; ++k) {
      SCOPED_TRACE(std::to_string(k) + (stdError ? " std" : ""));
      rules.calls = 0;
      rules.failAtCall = k;
      EXPECT_NO_THROW(panel.psRunDFTAnalysis(board, true));
      EXPECT_EQ(NamesIn(a.TestPadCoverageNets[0]), included);
      EXPECT_EQ(NamesIn(a.TestPadCoverageNets[11]), excluded);
      EXPECT_EQ(a.IncludedNetsCount, 3);
      const platform::ListItem* all = panel.List(6).Find("IncludedNets");
      ASSERT_NE(all, nullptr);
      EXPECT_EQ(all->subItems.at(0), "3");
    }
  }
  rules.failAtCall = 0;
  rules.failWithStdError = false;
}

// Every board keeps its own analysis: switching the panel to another board's analysis shows that
// analysis's spacing kind in the combo, and choosing a kind sets the shown analysis's only.
TEST_F(DftPanelRunTest, ABoardSwitchShowsThatBoardsSpacingKind) {
  TwoNetBoard();
  Analyse();
  const auto first = board;
  const auto firstAnalysis = analysis;
  DftPanel panel;
  int32_t changes = 0;
  panel.Hooks().changed = [&changes] { ++changes; };
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(first, false);
  panel.ComboClick(1, 2);
  EXPECT_EQ(firstAnalysis->PadSepType(), 2);
  ASSERT_NE(panel.List(1).Find("BMS1"), nullptr);

  // A second board of the product, its analysis on the first spacing kind.
  auto second = product->CircuitBoards().Add("B2");
  second->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  second->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
  auto my2 = boards.Add(second->Key());
  my2->InitializeCB(second, "MFK|");
  my2->GetAllCBValues(false);
  changes = 0;
  panel.psRunDFTAnalysis(second, false);
  ASSERT_EQ(panel.Analysis(), my2->DFTAnalysis());
  EXPECT_EQ(panel.ComboIndex(1), 0);
  EXPECT_GT(changes, 0);
  panel.psRunDFTAnalysis(first, false);
  EXPECT_EQ(panel.ComboIndex(1), 2);
  panel.ComboClick(1, 1);
  EXPECT_EQ(firstAnalysis->PadSepType(), 1);
  EXPECT_EQ(my2->DFTAnalysis()->PadSepType(), 0);
}

// The panel's lists name their columns by key as well as by caption.
TEST_F(DftPanelRunTest, TheListsColumnsHaveTheirKeys) {
  TwoNetBoard();
  Analyse();
  DftPanel panel;
  panel.psInitDFTAnalysis();
  auto keys = [&panel](int32_t list) {
    std::string out;
    for (const platform::ListColumn& c : panel.List(list).Columns()) out += c.key + "=" + c.caption + ";";
    return out;
  };
  const struct {
    int32_t list;
    const char* columns;
  } kCases[] = {
      {0, "Type=Both Sides;Count=Count;Percent=%;"},
      {1, "Type=Type;Count=Count;"},
      {2, "Type=Type;Count=Count;Percent=% of Nets;"},
      {3, "Key=Bead PadStacks;Type=Type;Width=Wdth;Length=Len;Cnt=Bead Cnt;Status=Errors;"},
      {4, "Type=Property;Value=Value;Exp=Exp;Percent=%;"},
      {6, "Type=Type;Count=Count;Percent=% of Nets;"},
      {7, "Type=Type;Count=Count;Percent=% of Parts;"},
      {8, "Type=Type;Count=Count;Percent=%;"},
  };
  for (const auto& k : kCases) EXPECT_EQ(keys(k.list), k.columns) << k.list;
  // The spacing kind's list keeps its keys when set up again (its first caption names the side);
  // the bead probes list has its two.
  panel.ComboClick(1, 2);
  EXPECT_EQ(keys(1), "Type=Both Sides;Count=Count;");
  platform::ListView beadProbes;
  clsDFTAnalysis::InitBeadProbesListView(beadProbes);
  std::string probes;
  for (const platform::ListColumn& c : beadProbes.Columns()) probes += c.key + "=" + c.caption + ";";
  EXPECT_EQ(probes, "Type=Type;Count=Count;");
  // The bead pad stacks list starts without rows.
  platform::ListView stacks;
  platform::ListItem stale;
  stale.key = "old";
  stacks.Add(stale);
  clsDFTAnalysis::InitBeadPadStackListView(stacks);
  EXPECT_EQ(stacks.Count(), 0u);
}

}  // namespace
}  // namespace qx::test
