// The DFT panel's logic: which page each tab shows, the lists set up from the analysis, the runs
// started from the tabs, the drop-down lists and the page layout in twips.
#include <gtest/gtest.h>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_panel.h"

namespace qx::test {
namespace {

struct DftPanelRecorder {
  int spacingRuns = 0, probeRuns = 0, beadSetUps = 0, spacingRefreshes = 0, focus = 0;
};

void RecordDftPanel(DftPanel& panel, DftPanelRecorder& r) {
  auto& h = panel.Hooks();
  h.runPadSpacing = [&r, &panel] {
    ++r.spacingRuns;
    panel.Analysis()->PadSepRun = true;  // a completed run leaves current results
  };
  h.runProbeSeparation = [&r] { ++r.probeRuns; };
  h.setUpBeadPanel = [&r] { ++r.beadSetUps; };
  h.refreshPadSpacingList = [&r] { ++r.spacingRefreshes; };
  h.focusBoardView = [&r] { ++r.focus; };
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
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 1);
  panel.Analysis()->PadSepRun = false;  // results gone stale
  panel.TabClick("Spacing");
  EXPECT_EQ(r.spacingRuns, 2);
  panel.TabClick("Probes");
  panel.TabClick("Probes");
  EXPECT_EQ(r.probeRuns, 2);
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
  EXPECT_EQ(r.spacingRefreshes, 0);
  panel.ComboClick(1, 2);
  EXPECT_EQ(panel.Analysis()->PadSepType(), 2);
  EXPECT_EQ(r.spacingRefreshes, 1);
  EXPECT_EQ(r.focus, 1);
  panel.ComboClick(0, 3);
  EXPECT_EQ(r.focus, 2);
  EXPECT_EQ(DftComboItems(1).at(2), "Bead Mask Spacing");
  const int32_t masks[] = {-1, 32, 8, 4, 0};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(DftPadStackFilterMask(i), masks[i]) << i;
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
  // Pages with a toolbar start below it; the coverage page has both lists in one place.
  in.toolbarHeight = 400;
  l = LayoutDftPage(5, in);
  EXPECT_DOUBLE_EQ(l.toolbar.width, 3000);
  EXPECT_DOUBLE_EQ(l.list.top, 460);
  EXPECT_DOUBLE_EQ(l.list.height, 2000 - 460 - 40);
  EXPECT_DOUBLE_EQ(l.list2.left, l.list.left);
  EXPECT_DOUBLE_EQ(l.list2.height, l.list.height);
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
}

}  // namespace
}  // namespace qx::test
