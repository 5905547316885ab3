#include <gtest/gtest.h>

#include "translator/editor/frame_layout.h"
#include "translator/editor/panel_layouts.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {
namespace {

TEST(FrameLayout, SizeControlsPlacesTheFrameFromTheSplitters) {
  const FrameLayout f = SizeControls(3000, 4000, 10600, 7884);
  EXPECT_EQ(f.cmbJobs, (TwipRect{20, 0, 2980, 315}));
  EXPECT_EQ(f.tvJob, (TwipRect{20, 315, 2980, 7569}));
  // Step area: right of the splitter image, as high as y, window width less tree, image and 120.
  EXPECT_EQ(f.stepArea, (TwipRect{3075, 0, 10600 - 2980 - 75 - 120, 4000}));
  EXPECT_EQ(f.picStepRules, (TwipRect{3075, 4075, 7425, 7569 - 4000 - 75 - 40 - 200}));
  EXPECT_EQ(f.imgSplitter, (TwipRect{3000, 0, 75, 7569}));
  EXPECT_EQ(f.picSplitter.Height, 7569);
  EXPECT_EQ(f.imgHSplitter, (TwipRect{3075, 4000, 7425, 75}));
  // Four run buttons of a quarter less 20, 15 apart, along the bottom.
  const int32_t w = 7425 / 4 - 20;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f.cmdRunJob[static_cast<size_t>(i)], (TwipRect{3075 + i * (w + 15), 7884 - 372, w, 372})) << i;
  EXPECT_EQ(f.pgbJob, (TwipRect{3075, 7884 - 372 - 200, 7425, 200}));
  const int32_t label = static_cast<int32_t>(0.6 * 7425);
  EXPECT_EQ(f.lblNoStepView, (TwipRect{3075 + (7425 - label) / 2, 2000 - 50, label, 255}));
  EXPECT_EQ(f.frameMarginNote, (TwipRect{20, 0, 2980, 7884}));
  EXPECT_EQ(f.lblMarginNote, (TwipRect{100, 300, 2820, 7484}));
  // The logo centred across, with as much room below as on either side.
  const FrameDesign d;
  EXPECT_EQ(f.imgLogo.Left, 20 + (2980 - d.logoWidth) / 2);
  EXPECT_EQ(7884 - f.imgLogo.Bottom(), (2980 - d.logoWidth) / 2);
}

TEST(FrameLayout, SplittersAreRaised) {
  struct Case {
    int32_t x, y, width, height;
    int32_t wantX, wantY;
  };
  for (const Case c : {Case{0, 0, 10600, 7884, 500, 2500}, Case{-40, 100, 10600, 7884, 500, 2500},
                       Case{700, 3000, 10600, 7884, 700, 3000}, Case{0, 0, 800, 600, 500, 2500}}) {
    const FrameLayout f = SizeControls(c.x, c.y, c.width, c.height);
    EXPECT_EQ(f.x, c.wantX);
    EXPECT_EQ(f.y, c.wantY);
    EXPECT_EQ(f.imgSplitter.Left, c.wantX);
    EXPECT_EQ(f.stepArea.Height, c.wantY);
  }
}

// A window too small for the layout: each placement of a negative width or height is skipped
// (the control keeps the size it had) and every other placement is still made.
TEST(FrameLayout, ASmallWindowSkipsOnlyThePlacementsThatFail) {
  ResetState();
  WindowModel& w = State().window;
  w.width = 10600;
  w.innerWidth = 10480;
  w.innerHeight = 7884;
  w.splitterX = 3000;
  w.splitterY = 4000;
  gsResizeMainWindow();
  const float rulesHeight = w["picStepRules"].Height, listHeight = w["lstJobResults"].Height;
  ASSERT_GT(rulesHeight, 0);
  ASSERT_GT(listHeight, 0);
  w.innerHeight = 4200;  // shorter than the step area and the lower right area need
  gsResizeMainWindow();
  EXPECT_EQ(w["tvJob"].Height, 4200 - 315);  // made
  EXPECT_EQ(w["picStepRules"].Top, 4075);     // made
  EXPECT_EQ(w["picStepRules"].Height, rulesHeight);  // negative: skipped
  EXPECT_EQ(w["cmdRunJob(0)"].Top, 4200 - 372);
  // A narrow window, its splitter far right: the step area's width fails, its height is made.
  w.width = 4000;
  w.innerWidth = 3880;
  w.innerHeight = 7884;
  w.splitterX = 5000;
  const float panelWidth = w.panelWidth, buttonWidth = w["cmdRunJob(3)"].Width;
  gsResizeMainWindow();
  EXPECT_EQ(w.panelWidth, panelWidth);
  EXPECT_EQ(w.panelHeight, 4000);
  EXPECT_EQ(w["cmdRunJob(3)"].Width, buttonWidth);
  EXPECT_EQ(w["cmdRunJob(3)"].Top, 7884 - 372);
  EXPECT_EQ(w["tvJob"].Width, 4980);
  // The places worked out from a size that was kept read the kept size.
  for (int i = 1; i < 4; ++i) {
    const WindowControl& before = w["cmdRunJob(" + std::to_string(i - 1) + ")"];
    const WindowControl& button = w["cmdRunJob(" + std::to_string(i) + ")"];
    EXPECT_EQ(button.Left, before.Left + before.Width + 15) << i;
    EXPECT_EQ(button.Width, w["cmdRunJob(0)"].Width) << i;
  }
  EXPECT_EQ(w["pgbJob"].Left, w["picStepRules"].Left);
  EXPECT_EQ(w["pgbJob"].Width, w["picStepRules"].Width);
  EXPECT_EQ(w["lblNoStepView"].Left,
            5075 + static_cast<int32_t>((4000 - 4980 - 75 - 120 - w["lblNoStepView"].Width) / 2));
  // The lower right area's own rules: a list that would be of negative height keeps its place.
  w["picStepRules"].Width = 7000;
  w["picStepRules"].Height = 300;
  gsLayoutPanel("picStepRules");
  EXPECT_EQ(w["lstJobResults"].Height, listHeight);
  EXPECT_EQ(w["sbStepStatus"].Top, 300 - 360);  // made: a place may stand above the panel
  ResetState();
}

TEST(FrameLayout, ResizeRule) {
  struct Case {
    int32_t outer, inner, x;
    int32_t wantOuter, wantX;
  };
  for (const Case c : {Case{1500, 1380, 600, 2000, 600}, Case{10120, 10000, 1000, 10120, 1500},
                       Case{10120, 10000, 2000, 10120, 2000}, Case{3120, 3000, 200, 3120, 450}}) {
    int32_t outer = c.outer, x = c.x;
    ResizeRule(outer, c.inner, x);
    EXPECT_EQ(outer, c.wantOuter);
    EXPECT_EQ(x, c.wantX);
  }
  // With an inner width of 3000 the 500 minimum of the layout wins over 0.15 of the width.
  EXPECT_EQ(SizeControls(450, 2500, 3120, 3000).x, 500);
}

TEST(FrameLayout, SplitterDrags) {
  const TwipRect vImage{3000, 0, 75, 7569}, hImage{3075, 4000, 7425, 75};
  struct Case {
    bool vertical;
    int32_t within;
    int32_t wantBar;       // left of the vertical bar, top of the horizontal one, while dragging
    int32_t wantX, wantY;  // after the release
  };
  for (const Case c : {Case{true, -5000, 500, 500, 4000}, Case{true, 20000, 10100, 10100, 4000},
                       Case{true, 1000, 4000, 4000, 4000}, Case{false, -3900, 100, 3000, 100},
                       Case{false, 20000, 7384, 3000, 7384}}) {
    SplitterDrag drag;
    drag.MouseDown(c.vertical, c.vertical ? vImage : hImage);
    EXPECT_TRUE(drag.Dragging());
    EXPECT_TRUE(drag.BarVisible());
    if (c.vertical) {
      EXPECT_EQ(drag.Bar().Width, 37);
    }
    drag.MouseMove(c.within, c.vertical ? vImage : hImage, 10600, 7884);
    EXPECT_EQ(c.vertical ? drag.Bar().Left : drag.Bar().Top, c.wantBar);
    int32_t x = 3000, y = 4000;
    ASSERT_TRUE(drag.MouseUp(x, y));
    EXPECT_EQ(x, c.wantX);
    EXPECT_EQ(y, c.wantY);
    EXPECT_FALSE(drag.Dragging());
    EXPECT_FALSE(drag.BarVisible());
  }
  // Released near the top: the step area is 2500 high on release.
  EXPECT_EQ(SizeControls(3000, 100, 10600, 7884).stepArea.Height, 2500);
  // A drag whose release is lost ends and hides its bar; a later release moves nothing.
  SplitterDrag lost;
  lost.MouseDown(true, vImage);
  lost.MouseMove(1000, vImage, 10600, 7884);
  lost.Lost();
  EXPECT_FALSE(lost.Dragging());
  EXPECT_FALSE(lost.BarVisible());
  int32_t x = 3000, y = 4000;
  EXPECT_FALSE(lost.MouseUp(x, y));
  EXPECT_EQ(x, 3000);
}

TEST(PanelLayouts, RulesAtTheirDesignSizes) {
  // The save panel at its designed width.
  const PanelPlaces save = LayoutSaveToDB(6852, 4212);
  EXPECT_EQ(save.At("cmbSaveToDB").Left, 652);
  EXPECT_EQ(save.At("cmbSaveToDB").Width, 2654);
  EXPECT_EQ(save.At("Label8").Left, 3326);
  EXPECT_EQ(save.At("cmbSaveToDBDestination").Left, 4178);
  EXPECT_EQ(save.At("cmbSaveToDBDestination").Right(), 6832);
  EXPECT_EQ(save.At("cmbSaveToDBDestination").Width, 2654);
  EXPECT_EQ(save.At("dbgSaveToDB"), (TwipRect{40, 584, 4960, 4212 - 544 - 80}));
  EXPECT_EQ(save.At("framRenameRecords").Left, 5040);
  EXPECT_EQ(save.At("framFixtureName").Left, 5040);
  EXPECT_EQ(save.At("framFixtureName").Top, 584 + 612 + 40);
  // The prompt panel at its designed height, editing and at run time.
  const PanelPlaces editing = LayoutPrompt(6852, 4212, true);
  EXPECT_EQ(editing.At("framTitle").Top, 1832);
  EXPECT_EQ(editing.At("framTitle").Height, 2300);
  const PanelPlaces running = LayoutPrompt(6852, 4212, false);
  EXPECT_EQ(running.At("framTitle").Top, 600);
  EXPECT_EQ(running.At("framTitle").Height, 3140);
  EXPECT_EQ(running.At("cmdBrowse").Top, 3820);
  EXPECT_EQ(running.At("cmdBrowse").Top - running.At("framTitle").Bottom(), 80);
  EXPECT_EQ(running.At("cmdClear").Left, 40 + 1332 + 20);
  EXPECT_EQ(running.At("cmdLoadAllInDir").Left, 1392 + 1332 + 40);
  EXPECT_EQ(running.At("dbgDrill"), running.At("dbgLayers"));
  EXPECT_EQ(running.At("txtBrowseExample").Height, 3140 - 288 - 300);
  // The lower right area of height H.
  const PanelPlaces rules = LayoutStepRules(7000, 3000);
  EXPECT_EQ(rules.At("sbStepStatus"), (TwipRect{40, 3000 - 360, 6920, 300}));
  EXPECT_EQ(rules.At("chkShowAtRun").Top, 3000 - 320);
  EXPECT_EQ(rules.At("chkOKToSkip").Left, 80 + 1692 + 20);
  EXPECT_EQ(rules.At("cmdBrowseForSource").Left, 20 + 3 * 1500 + 2 * 20 + 40);
  EXPECT_EQ(rules.At("lstReadMe"), rules.At("lstJobResults"));
  EXPECT_EQ(rules.At("lstJobResults").Bottom(), 3000 - 300 - 40);
  // The selection panel with the job combo in view; without it.
  EXPECT_EQ(LayoutSelection(6852, 4212, true).At("lstSelection").Top, 328);
  EXPECT_EQ(LayoutSelection(6852, 4212, false).At("lstSelection").Top, 20);
  EXPECT_EQ(LayoutSelection(6852, 4212, true).At("cmbSelection").Right(), 6832);
  // The job panel, the file test label, the template panel, the print panel.
  EXPECT_EQ(LayoutJob(6852, 4212).At("lstJobExample"), (TwipRect{40, 368, 6772, 4212 - 288 - 80}));
  EXPECT_EQ(LayoutFileIncludesString(5000, 4000).At("lblFIMessage"), (TwipRect{1000, 800, 3000, 2400}));
  EXPECT_EQ(LayoutGridmere(6852, 4212).At("Rowlex1"), (TwipRect{0, 0, 6852, 4212}));
  EXPECT_EQ(LayoutPrintReport(6852, 4212).At("dbgPrintReport"), (TwipRect{0, 812, 2532, 4212 - 812 - 20}));
  EXPECT_EQ(LayoutPrintReport(6852, 4212).At("cmdPrinterSetup").Top, 4212 - 412);
}

TEST(PanelLayouts, NarrowPanelsGiveNoNegativeSize) {
  const PanelPlaces narrow = LayoutSaveToDB(1500, 300);
  for (const auto& [name, r] : narrow.All()) {
    EXPECT_GE(r.Width, 0) << name;
    EXPECT_GE(r.Height, 0) << name;
  }
  // The other places of the panel are still made.
  EXPECT_EQ(LayoutSaveToDB(1500, 300).At("dbgSaveToDB").Width, 0);
  EXPECT_EQ(LayoutSaveToDB(1500, 300).At("framRenameRecords").Left, 80);
}

TEST(PanelLayouts, ARuleRunsOnlyWhenThePanelSizeChanges) {
  ResetState();
  WindowModel& w = State().window;
  w["picJob"].Width = 6000;
  w["picJob"].Height = 3000;
  ASSERT_TRUE(gsLayoutPanel("picJob"));
  EXPECT_EQ(w["txtJobHeading"].Width, 5920);
  w["txtJobHeading"].Width = 10;  // moved by hand: the same size does not lay out again
  EXPECT_FALSE(gsLayoutPanel("picJob"));
  EXPECT_EQ(w["txtJobHeading"].Width, 10);
  w["picJob"].Width = 5000;
  EXPECT_TRUE(gsLayoutPanel("picJob"));
  EXPECT_EQ(w["txtJobHeading"].Width, 4920);
  // The template panel: the control fills it exactly.
  w["picGridmere"].Width = 4321;
  w["picGridmere"].Height = 2345;
  ASSERT_TRUE(gsLayoutPanel("picGridmere"));
  EXPECT_EQ(gTranslator().Layout().Width, 4321);
  EXPECT_EQ(gTranslator().Layout().Height, 2345);
  // Panels without a rule keep their layout.
  EXPECT_FALSE(gsLayoutPanel("picFormat"));
  ResetState();
}

TEST(PanelLayouts, SizeControlsPlacesTheShownPanelInTheNewStepArea) {
  ResetState();
  WindowModel& w = State().window;
  w.width = 10600;
  w.innerHeight = 7884;
  int32_t x = 3000, y = 4000;
  gsSizeControls(x, y);
  w.currentPanel = "picJob";
  w["picJob"].Left = w.panelLeft;
  w["picPrompt"].Left = -20000;
  x = 4000;
  gsSizeControls(x, y);
  EXPECT_EQ(w["picJob"].Left, 4075);
  EXPECT_EQ(w["picJob"].Height, 4000);
  EXPECT_EQ(w["picPrompt"].Left, -20000);
  EXPECT_EQ(w["txtJobHeading"].Width, w["picJob"].Width - 80);
  EXPECT_EQ(w["sbStepStatus"].Top, w["picStepRules"].Height - 360);
  ResetState();
}

}  // namespace
}  // namespace ventrix
