// The DFT panel's full run over hand-made boards: the board's own analysis fills the lists, a
// ticked category's pads fill the grid, boards switch without recounting, and a board without its
// per-board object clears the panel.
#include <gtest/gtest.h>

#include "app/analysis/dft_panel.h"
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

}  // namespace
}  // namespace qx::test
