// The DFT panel's logic: which page each tab shows, the lists set up from the analysis, the runs
// started from the tabs, the drop-down lists and the page layout in twips.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"

namespace qx::test {
namespace {

struct DftPanelRecorder {
  int spacingRuns = 0, probeRuns = 0, beadSetUps = 0, focus = 0, hidden = 0, colours = 0;
  std::array<int, kDftGridCount> gridRefreshes{};
};

void RecordDftPanel(DftPanel& panel, DftPanelRecorder& r) {
  auto& h = panel.Hooks();
  h.showProgress = [&r](const std::string& message, bool show) {
    if (message == "Running Pad Spacing Analysis" && show) ++r.spacingRuns;
    if (message == "Running Probe Separation Analysis" && show) ++r.probeRuns;
    if (message.empty() && !show) ++r.hidden;
  };
  h.setUpBeadPanel = [&r] { ++r.beadSetUps; };
  h.refreshGrid = [&r](int32_t g) { ++r.gridRefreshes.at(static_cast<size_t>(g)); };
  h.focusBoardView = [&r] { ++r.focus; };
  h.padAccessColours = [&r] { ++r.colours; };
}

TEST(DftPanelTest, EveryTabShowsItsPageAndCriticalSharesTheCoveragePage) {
  DftPanel panel;
  panel.psInitDFTAnalysis();
  const struct {
    const char* key;
    int32_t page;
  } cases[] = {{"Coverage", 5}, {"Parts", 6}, {"Pads", 2}, {"Spacing", 1},
               {"Probes", 0},   {"Beads", 3}, {"Scan", 4}, {"Critical", 5}};
  for (const auto& c : cases) {
    panel.TabClick(c.key);
    for (int32_t p = 0; p < kDftPageCount; ++p) EXPECT_EQ(panel.PageVisible(p), p == c.page) << c.key << " page " << p;
    // Find in grid works on the pads page only.
    EXPECT_EQ(panel.FindEnabled(), std::string(c.key) == "Pads") << c.key;
  }
  EXPECT_FALSE(panel.ListVisible(6));
  EXPECT_TRUE(panel.ListVisible(8));
  panel.TabClick("Coverage");
  EXPECT_TRUE(panel.ListVisible(6));
  EXPECT_FALSE(panel.ListVisible(8));
  ASSERT_EQ(DftPanelTabs().size(), 8u);
  EXPECT_STREQ(DftPanelTabs()[7].caption, "Critical Nets");
}

TEST(DftPanelTest, InitialisationSetsUpTheCategoryLists) {
  DftPanel panel;
  EXPECT_EQ(panel.Analysis(), nullptr);
  panel.psInitDFTAnalysis();
  ASSERT_NE(panel.Analysis(), nullptr);
  // Table A: the probe categories.
  ASSERT_NE(panel.List(0).Find("TotalProbes"), nullptr);
  EXPECT_EQ(panel.List(0).Find("ProbeSep")->text, "Probe to Probe Spacing");
  // Table B: the fixed pad categories.
  ASSERT_NE(panel.List(2).Find("NoICTAccessPads"), nullptr);
  EXPECT_EQ(panel.List(2).Find("NoICTAccessPads")->text, "No Access Pads");
  // Table C, D, F and G.
  EXPECT_EQ(panel.List(4).Count(), 7u);
  EXPECT_EQ(panel.List(4).Find("PAR")->text, "Print Area Ratio (PAR)");
  ASSERT_EQ(panel.List(5).Count(), 5u);
  EXPECT_EQ(panel.List(5).At(0).key, "Connected");
  EXPECT_EQ(panel.List(5).Columns().at(2).caption, "%");
  ASSERT_NE(panel.List(7).Find("ExcludedParts"), nullptr);
  ASSERT_NE(panel.List(8).Find("CriticalNets"), nullptr);
  // Table E in pad access mode starts with the included nets.
  ASSERT_GT(panel.List(6).Count(), 0u);
  EXPECT_EQ(panel.List(6).At(0).key, "IncludedNets");
  EXPECT_NE(panel.List(6).Find("PadAccessNets"), nullptr);
  // A second initialisation keeps the analysis and does not duplicate rows.
  const auto analysis = panel.Analysis();
  const size_t probes = panel.List(0).Count();
  panel.psInitDFTAnalysis();
  EXPECT_EQ(panel.Analysis(), analysis);
  EXPECT_EQ(panel.List(0).Count(), probes);
  EXPECT_EQ(panel.List(5).Count(), 5u);
}

TEST(DftPanelTest, SpacingRunsOnceProbesEveryTimeAndBeadsSetUpTheBeadPanel) {
  DftPanel panel;
  DftPanelRecorder r;
  RecordDftPanel(panel, r);
  // Without an analysis the spacing tab runs nothing.
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 0);
  panel.psInitDFTAnalysis();
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 1);
  panel.Analysis()->PadSepRun = true;  // as a completed run on a bound board leaves it
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 1);
  panel.Analysis()->PadSepRun = false;  // results gone stale
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 2);
  panel.TabClick("Probes");
  panel.TabClick("Probes");
  EXPECT_EQ(r.probeRuns, 2);
  EXPECT_EQ(r.hidden, 4);  // every run hides its progress bar again
  panel.TabClick("Beads");
  EXPECT_EQ(r.beadSetUps, 1);
  // The Beads sub-tabs swap the pad stack list and the beads grid.
  EXPECT_FALSE(panel.BeadsGridVisible());
  panel.SubTabClick("Beads");
  EXPECT_TRUE(panel.BeadsGridVisible());
  panel.SubTabClick("PadStack");
  EXPECT_FALSE(panel.BeadsGridVisible());
}

TEST(DftPanelTest, ComboActsOnlyOnTheUsersChoice) {
  DftPanel panel;
  DftPanelRecorder r;
  RecordDftPanel(panel, r);
  panel.psInitDFTAnalysis();
  panel.SetComboIndex(1, 2);  // from code: nothing runs
  EXPECT_EQ(panel.Analysis()->PadSepType(), 0);
  const int before = r.gridRefreshes[1];
  panel.ComboClick(1, 2);
  EXPECT_EQ(panel.Analysis()->PadSepType(), 2);
  EXPECT_EQ(r.gridRefreshes[1], before + 1);  // the spacing list is listed anew
  EXPECT_EQ(r.focus, 1);
  panel.ComboClick(0, 3);
  EXPECT_EQ(r.focus, 2);
  EXPECT_EQ(DftComboItems(1).at(2), "Bead Mask Spacing");
  const int32_t masks[] = {-1, 32, 8, 4, 0};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(DftPadStackFilterMask(i), masks[i]) << i;
}

TEST(DftPanelTest, ClickChecksOneCategoryRefreshesItsGridAndClearingBlanksEverything) {
  DftPanel panel;
  DftPanelRecorder r;
  RecordDftPanel(panel, r);
  panel.psInitDFTAnalysis();
  r.gridRefreshes.fill(0);
  platform::ListView& pads = panel.List(2);
  pads.UserClick("NoICTAccessPads");
  EXPECT_TRUE(pads.Find("NoICTAccessPads")->checked);
  EXPECT_EQ(r.gridRefreshes[2], 1);
  EXPECT_EQ(r.colours, 1);
  pads.UserClick("ProbedPads");
  EXPECT_TRUE(pads.Find("ProbedPads")->checked);
  EXPECT_FALSE(pads.Find("NoICTAccessPads")->checked);
  // Re-listing keeps the checked category by its key.
  panel.psRefreshICTAccessPadsList();
  ASSERT_NE(pads.Find("ProbedPads"), nullptr);
  EXPECT_TRUE(pads.Find("ProbedPads")->checked);
  // The list of parts refreshes the parts grid, the critical nets list the nets grid.
  panel.List(7).UserClick("AccessibleParts");
  EXPECT_EQ(r.gridRefreshes[5], 1);
  panel.List(8).UserClick("CriticalNets");
  EXPECT_EQ(r.gridRefreshes[4], 1);
  // Without a board the grids give no rows.
  platform::GridRowBuffer buffer(10, 12);
  panel.GridSource(2).UnboundReadData(buffer, "", false);
  EXPECT_EQ(buffer.RowsFilled(), 0);
  EXPECT_FALSE(panel.GridSource(0).AllowRowResize());
  panel.ClearDFTAnalysis();
  for (int32_t k : {2, 7, 8})
    for (const auto& item : panel.List(k).Items()) EXPECT_FALSE(item.checked) << k << " " << item.key;
  EXPECT_EQ(panel.List(3).Count(), 0u);
  for (int32_t g = 0; g < kDftGridCount; ++g) EXPECT_GE(r.gridRefreshes[static_cast<size_t>(g)], 1) << g;
  // The categories themselves stay.
  EXPECT_NE(pads.Find("ProbedPads"), nullptr);
}

TEST(DftPanelTest, PageLayoutInTwips) {
  DftLayoutInput in;
  in.width = 3000;
  in.height = 2000;
  DftPageLayout l = LayoutDftPage(0, in);
  EXPECT_DOUBLE_EQ(l.list.left, 40);
  EXPECT_DOUBLE_EQ(l.list.width, 940);
  EXPECT_DOUBLE_EQ(l.grid.left, 1020);
  EXPECT_DOUBLE_EQ(l.grid.width, 1880);
  EXPECT_DOUBLE_EQ(l.list.height, 1920);
  // Pages with a toolbar start below it; every list of a page takes the one list place.
  in.toolbarHeight = 400;
  l = LayoutDftPage(5, in);
  EXPECT_DOUBLE_EQ(l.toolbar.width, 3000);
  EXPECT_DOUBLE_EQ(l.list.top, 460);
  EXPECT_DOUBLE_EQ(l.list.height, 2000 - 460 - 40);
  // The bead picture: the client height below 2000, else 2000.
  for (const auto& [clientHeight, side] : {std::pair{1500.0, 1500.0}, std::pair{2600.0, 2000.0}}) {
    DftLayoutInput beads;
    beads.width = 20000;
    beads.height = clientHeight + 80;
    l = LayoutDftPage(3, beads);
    EXPECT_DOUBLE_EQ(l.beadPicture.width, side);
    EXPECT_DOUBLE_EQ(l.beadPicture.height, side);
    EXPECT_DOUBLE_EQ(l.beadPicture.left, l.padStackList.left + l.padStackList.width + 40);
  }
  // Too small a page leaves the controls where they were.
  in.width = 50;
  l = LayoutDftPage(0, in);
  EXPECT_FALSE(l.list.set);
  // A Beads page too narrow for the pad stack values list leaves the list where it was; the
  // picture goes beside the list at its present width: W = 1000 / 2 - 60 = 440, the client area at
  // 80 + 440 = 520, 1000 high, so the list would be 440 - 1000 - 160 wide.
  DftLayoutInput narrow;
  narrow.width = 1000;
  narrow.height = 1080;
  narrow.padStackListWidth = 700;
  l = LayoutDftPage(3, narrow);
  EXPECT_FALSE(l.padStackList.set);
  ASSERT_TRUE(l.beadPicture.set);
  EXPECT_DOUBLE_EQ(l.beadPicture.left, 520 + 700 + 40);
  EXPECT_DOUBLE_EQ(l.beadPicture.width, 1000);
}

// A failing step of the panel's set-up, of a re-listing or of a drop-down's action is passed over:
// the next step runs, and the drop-down always gives the focus back to the board view.
TEST(DftPanelTest, AFailingStepIsPassedOverAndTheNextOneRuns) {
  {
    SCOPED_TRACE("set-up with a failing window");
    DftPanel panel;
    panel.SetComboIndex(0, 2);
    panel.SetComboIndex(1, 1);
    panel.Hooks().changed = [] { throw std::runtime_error("window gone"); };
    panel.Hooks().refreshGrid = [](int32_t) { throw std::runtime_error("grid gone"); };
    EXPECT_NO_THROW(panel.psInitDFTAnalysis());
    ASSERT_NE(panel.Analysis(), nullptr);
    for (int32_t k : {0, 1, 2, 4, 5, 6, 7, 8}) EXPECT_GT(panel.List(k).Count(), 0u) << k;
    EXPECT_EQ(panel.List(3).Columns().size(), 6u);
    EXPECT_EQ(panel.ComboIndex(0), 0);
    EXPECT_EQ(panel.ComboIndex(1), 0);
  }
  DftPanel panel;
  DftPanelRecorder r;
  RecordDftPanel(panel, r);
  panel.psInitDFTAnalysis();
  panel.List(1).UserClick("AllPads");
  panel.List(2).UserClick("ProbedPads");
  ASSERT_TRUE(panel.List(1).Find("AllPads")->checked);
  // The bead editor fails: the spacing kind's re-listing still ticks its row again and refreshes
  // its grid, and the focus goes back to the board view.
  panel.Hooks().beadEdit = []() -> clsBeadEdit* { throw std::runtime_error("no bead editor"); };
  r.gridRefreshes.fill(0);
  EXPECT_NO_THROW(panel.ComboClick(1, 0));
  EXPECT_EQ(r.focus, 1);
  ASSERT_NE(panel.List(1).Find("AllPads"), nullptr);
  EXPECT_TRUE(panel.List(1).Find("AllPads")->checked);
  EXPECT_EQ(r.gridRefreshes[1], 1);
  // The pad stack filter too.
  EXPECT_NO_THROW(panel.ComboClick(0, 1));
  EXPECT_EQ(r.focus, 2);
  // "Refresh ICT Access Pads" with a failing access colouring: the access pads list keeps its
  // tick, grids 2 and 3 are refreshed and the run goes on to the probes page.
  panel.Hooks().beadEdit = nullptr;
  panel.Hooks().padAccessColours = [] { throw std::runtime_error("no product"); };
  r.gridRefreshes.fill(0);
  EXPECT_NO_THROW(panel.MenuClick("RICTAP"));
  EXPECT_TRUE(panel.List(2).Find("ProbedPads")->checked);
  EXPECT_EQ(r.gridRefreshes[2], 1);
  EXPECT_EQ(r.gridRefreshes[3], 1);
  EXPECT_GE(r.gridRefreshes[0], 1);
}

}  // namespace
}  // namespace qx::test
