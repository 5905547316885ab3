// The DFT panel's full run over hand-made boards: the board's own analysis fills the lists, a
// ticked category's pads fill the grid, boards switch without recounting, and a board without its
// per-board object clears the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analysis/dft_panel.h"
#include "app/analysis/report_frame.h"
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
};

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
  panel.psInitDFTAnalysis();
  panel.psRunDFTAnalysis(board, false);
  EXPECT_EQ(panel.Analysis(), my->DFTAnalysis());
  EXPECT_EQ(panel.Analysis()->CB(), board);
  EXPECT_GE(progressHidden, 1);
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
  panel.GridRowChange(4, 0);
  EXPECT_FALSE(current.empty());
  // The same board again without refresh keeps the tick; a refresh clears and recounts.
  panel.psRunDFTAnalysis(board, false);
  EXPECT_TRUE(panel.List(2).Find("NoICTAccessPads")->checked);
  panel.psRunDFTAnalysis(board, true);
  EXPECT_FALSE(panel.List(2).Find("NoICTAccessPads")->checked);
  EXPECT_EQ(panel.List(2).Find("NoICTAccessPads")->subItems.at(0), "1");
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

}  // namespace
}  // namespace qx::test
