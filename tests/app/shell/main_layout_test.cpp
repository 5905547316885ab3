// The main window's layout pass, view-port area and splitter drags, without a window.
#include <cmath>

#include "app/base/program_settings.h"
#include "tests/app/shell/main_layout_fixture.h"

namespace qx::test {
namespace {

void ExpectRect(const TwipRect& r, double left, double top, double width, double height, const char* what) {
  EXPECT_DOUBLE_EQ(r.Left, left) << what;
  EXPECT_DOUBLE_EQ(r.Top, top) << what;
  EXPECT_DOUBLE_EQ(r.Width, width) << what;
  EXPECT_DOUBLE_EQ(r.Height, height) << what;
}

// The arithmetic for W = 9000, H = 7000 with splitters at 2000 and 7000: the explorer ends at
// 2000, the 50-twip splitter follows, and the view ports run from 2050 to 7000, hence 4950.
TEST_F(MainLayoutTest, LayoutPassPlacesEveryPane) {
  layout->psFormResize(2000, 7000);
  // View ports: a 300-twip toolbar and a 255-twip label strip leave top 320 and height H - 715.
  EXPECT_FLOAT_EQ(V().gsngViewPortTop, 320);
  EXPECT_FLOAT_EQ(V().gsngViewPortHeight, 7000 - 715);
  EXPECT_FLOAT_EQ(V().gsngViewPortLeft, 2050);
  EXPECT_FLOAT_EQ(V().gsngViewPortWidth, 4950);
  ExpectRect(C(Ctl::picProject0), 0, 320, 2000, 6285, "explorer");
  // The pane starts 72 past the splitter's 7000 and fills the rest, 9000 - 7072 = 1928.
  ExpectRect(C(Ctl::picProject1), 7072, 320, 1928, 6700, "current pane");
  ExpectRect(C(Ctl::picQuorvex0), 2050, 320, 4950, 6285, "view box");
  ExpectRect(C(Ctl::tbToolBar0), 0, 0, 9000, 300, "toolbar");
  EXPECT_FALSE(C(Ctl::picQuorvex1).Visible);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Top, 320);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Height, 6285);
  EXPECT_DOUBLE_EQ(C(Ctl::picSplitter0).Height, 7000);
  // Measured from the splitter's left edge, 9000 - 7000, not the pane's own 1928. Resize keeps
  // this distance from the right edge when the window grows.
  EXPECT_DOUBLE_EQ(layout->msngRightPaneWidth, 2000);
  EXPECT_EQ(host.thumbRedraws, 1);
  EXPECT_EQ(host.thumbFits, 1);
  EXPECT_EQ(host.viewRedraws, 1);
}

TEST_F(MainLayoutTest, SplitterPositionsAreLimited) {
  struct Case {
    double left, right, wantLeft, wantRight;
  };
  // W = 9000: the left splitter between 500 and 0.4 W, the right one at least 0.6 W.
  for (const Case& c :
       {Case{100, 7000, 500, 7000}, Case{5000, 7000, 3600, 7000}, Case{2000, 3000, 2000, 5400}}) {
    // After a reset the layout is fetched again and given its host and size, so that no case
    // starts from the splitters of the one before.
    ResetProgramState();
    layout = &MainFormLayout();
    layout->SetHost(&host);
    SetSize(9000, 7000);
    // 100 is raised to 500, 5000 is cut to 0.4 W = 3600, and a right splitter at 3000 is pushed
    // out to 0.6 W = 5400.
    layout->psFormResize(c.left, c.right);
    EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, c.wantLeft) << c.left;
    EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, c.wantRight) << c.right;
  }
}

TEST_F(MainLayoutTest, NarrowWindowIsWidenedTo2000) {
  layout->form.outerWidth = 1500;
  layout->form.innerWidth = 1380;
  layout->psFormResize(600, 1000);
  EXPECT_EQ(host.outerWidths, std::vector<double>{2000});
  // The layout adds the missing 500 to the inner width itself, 1380 + 500, since the recording
  // host changes nothing.
  EXPECT_DOUBLE_EQ(layout->form.innerWidth, 1880);
}

TEST_F(MainLayoutTest, WiderWindowKeepsTheRightPaneWidth) {
  layout->psFormResize(2000, 7000);
  SetSize(12000, 7000);
  layout->Resize();
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, 10000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, 2000);
  // Narrower: the left splitter is held at 0.4 W, the right pane keeps its 2000.
  SetSize(4000, 7000);
  layout->Resize();
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, 1600);
  // 4000 - 2000 = 2000 lies below 0.6 W = 2400, the limit a direct psFormResize call was held to
  // above, so Resize puts the pane's width first.
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, 2000);
}

TEST_F(MainLayoutTest, CollapsedPanes) {
  layout->projectHidden[1] = true;
  layout->psFormResize(2000, 7000);
  EXPECT_FLOAT_EQ(V().gsngViewPortLeft + V().gsngViewPortWidth, 9000 - 40);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, 9000);  // not moved
  layout->projectHidden[0] = true;
  C(Ctl::picProject0).Visible = false;
  layout->psFormResize(2000, 7000);
  EXPECT_FLOAT_EQ(V().gsngViewPortLeft, 50);  // one left-splitter width from the edge
}

TEST_F(MainLayoutTest, DesignCentreOpenSetsTheViewPortHeightFromTheHorizontalSplitter) {
  SetSize(9000, 9000);
  SaveTarnwickSetting("HSplitterTop", "6000");
  layout->mbResetHSplitter = true;
  C(Ctl::imgHSplitter).Visible = true;
  layout->psFormResize(2000, 7000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 6000);
  // The view ports now end above the splitter, 6000 - 340 = 5660; the 340 is the 320 top plus 20.
  EXPECT_FLOAT_EQ(V().gsngViewPortHeight, 5660);
  // One-shot: the pass that reads the stored value clears the flag, so a later read needs it set
  // again.
  EXPECT_FALSE(layout->mbResetHSplitter);
}

TEST_F(MainLayoutTest, ViewBoxesForEachArrangement) {
  struct Case {
    bool split, schematic, max;
    bool secondVisible, schematicVisible;
    double schematicTop, schematicHeight;
  };
  const double top = 320, h = 6285;
  // The schematic box gets the lower half, from 320 + 3142.5, or the full height when maximised.
  // Its place is set even in rows where it is hidden, and when both are asked for it is shown
  // instead of the second view.
  for (const Case& c : {Case{true, false, false, true, false, top + h / 2, h / 2},
                        Case{true, false, true, true, false, top, h},
                        Case{false, true, false, false, true, top + h / 2, h / 2},
                        Case{true, true, true, false, true, top, h}}) {
    V().gbSplitView = c.split;
    V().gbSchematicView = c.schematic;
    layout->schematicMax = c.max;
    layout->psFormResize(2000, 7000);
    ExpectRect(C(Ctl::picQuorvex0), 2050, top, 4950, h / 2, "first view");
    ExpectRect(C(Ctl::picQuorvex1), 2050, top + h / 2, 4950, h / 2, "second view");
    EXPECT_DOUBLE_EQ(C(Ctl::picSchematic).Top, c.schematicTop);
    EXPECT_DOUBLE_EQ(C(Ctl::picSchematic).Height, c.schematicHeight);
    EXPECT_EQ(C(Ctl::picQuorvex1).Visible, c.secondVisible);
    EXPECT_EQ(C(Ctl::picSchematic).Visible, c.schematicVisible);
  }
  // Leaving split view: the first box fills the rectangle, the schematic box stays as it was.
  V().gbSplitView = V().gbSchematicView = false;
  layout->psFormResize(2000, 7000);
  ExpectRect(C(Ctl::picQuorvex0), 2050, top, 4950, h, "single view");
  EXPECT_FALSE(C(Ctl::picQuorvex1).Visible);
  // Rests on the last row above having shown the schematic; moving that row would change this
  // check.
  EXPECT_TRUE(C(Ctl::picSchematic).Visible);
}

TEST_F(MainLayoutTest, MinimisedWindowStopsAfterTheHorizontalSplitter) {
  layout->form.state = FormWindowState::Minimized;
  layout->psFormResize(2000, 7000);
  // 3748 shows that the horizontal splitter is placed before the minimised state ends the pass;
  // the explorer and the right pane width still hold 0.
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 7000 - 300 - 2880 - 72);
  EXPECT_DOUBLE_EQ(C(Ctl::picProject0).Width, 0);
  EXPECT_DOUBLE_EQ(layout->msngRightPaneWidth, 0);
  EXPECT_EQ(host.thumbFits, 0);
  EXPECT_EQ(host.thumbRedraws, 0);
  EXPECT_EQ(host.viewRedraws, 1);
}

TEST_F(MainLayoutTest, SmallWindowGivesNoNegativeSizes) {
  layout->mbShowPlatesList = true;
  // 400 is less than the 715 taken off for the view ports, so an unguarded height would be -315.
  // The outer width comes to exactly 2000, so no widening interferes.
  SetSize(1880, 400);
  layout->psFormResize(0, 0);
  for (int i = 0; i < kCtlCount; ++i) {
    EXPECT_GE(C(static_cast<Ctl>(i)).Width, 0) << CtlName(static_cast<Ctl>(i));
    EXPECT_GE(C(static_cast<Ctl>(i)).Height, 0) << CtlName(static_cast<Ctl>(i));
  }
  EXPECT_GE(V().gsngViewPortHeight, 0);
}

TEST_F(MainLayoutTest, StoredHorizontalSplitterTop) {
  struct Case {
    const char* stored;
    double want;
  };
  // Below 2000 or no finite number: 2000; beyond the window: 0.85 of the inner height.
  for (const Case& c :
       {Case{"1500", 2000}, Case{"4500.5", 4500.5}, Case{"4500,5", 4500.5}, Case{"99999", 5950},
        Case{"abc", 2000}, Case{"nan", 2000}, Case{"inf", 2000}, Case{"1e999", 2000}}) {
    // Both decimal signs are read, so "4500,5" gives 4500.5. "1e999" overflows to infinity and
    // counts as no finite number, whereas 99999 is merely too large and becomes 0.85 of 7000 =
    // 5950.
    SaveTarnwickSetting("HSplitterTop", c.stored);
    layout->mbResetHSplitter = true;
    layout->SizeControls(2000, 7000);
    EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, c.want) << c.stored;
    EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter0).Top, 3500) << c.stored;
  }
}

TEST_F(MainLayoutTest, UnsavedHorizontalSplitterLeavesTheDesignCentreItsFormHeight) {
  // Nothing stored: the first pass at load puts the splitter at H - toolbar - panel - splitter.
  layout->mbResetHSplitter = true;
  layout->psFormResize(2000, 7000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 7000 - 300 - 2880 - 72);
  SetSize(9000, 12000);
  layout->mbResetHSplitter = true;
  layout->psFormResize(2000, 7000);
  // 12000 gives 8748 where 7000 gave 3748: with nothing stored the place is worked out afresh from
  // the height, not carried over.
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 12000 - 300 - 2880 - 72);
}

TEST_F(MainLayoutTest, SidewaysDragMovesOnlyTheDragBarUntilRelease) {
  layout->psFormResize(2000, 7000);
  // Empties the records of the first pass in place; the layout still points at this same object.
  host = RecordingLayoutHost{};
  const int64_t passes = layout->layoutPasses;
  layout->imgSplitter_MouseDown(0);
  EXPECT_TRUE(C(Ctl::picSplitter0).Visible);
  EXPECT_DOUBLE_EQ(C(Ctl::picSplitter0).Width, 25);
  layout->imgSplitter_MouseMove(0, 700);
  layout->imgSplitter_MouseMove(0, 900);
  // Each move is measured from the splitter at rest, so the last one counts alone: 2000 + 900, not
  // 2000 + 700 + 900.
  EXPECT_DOUBLE_EQ(C(Ctl::picSplitter0).Left, 2900);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, 2000);
  EXPECT_DOUBLE_EQ(C(Ctl::picProject0).Width, 2000);
  EXPECT_EQ(layout->layoutPasses, passes);
  EXPECT_EQ(host.viewRedraws, 0);
  layout->imgSplitter_MouseUp(0);
  EXPECT_EQ(layout->layoutPasses, passes + 1);
  EXPECT_EQ(host.viewRedraws, 1);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, 2900);
  EXPECT_DOUBLE_EQ(C(Ctl::picProject0).Width, 2900);
  EXPECT_FALSE(C(Ctl::picSplitter0).Visible);
  EXPECT_FALSE(layout->mbSplitterMoving);
  // The views are hidden before redraw comes back on and shown after it, and saving comes last,
  // with the new positions in place.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"DragRedrawOff", "HideViews", "DragRedrawOn", "ShowViews",
                                                  "SaveLayout"}));
}

TEST_F(MainLayoutTest, SidewaysDropLimits) {
  struct Case {
    double width;
    int index;
    double dropAt, wantLeft, wantRight;
  };
  for (const Case& c : {Case{9000, 0, 0, 900, 7000},         // 0.1 W
                        Case{4000, 0, 0, 500, 3000},         // 0.1 W is below 500
                        Case{9000, 0, 8500, 3600, 7000},     // 0.9 W, then 0.4 W
                        Case{9000, 1, 8900, 2000, 8100},     // 0.9 W
                        Case{9000, 1, 1000, 2000, 4500}}) {  // 0.2 W, then half the window
    ResetProgramState();
    layout = &MainFormLayout();
    layout->SetHost(&host);
    SetSize(c.width, 7000);
    layout->psFormResize(2000, c.width == 4000 ? 3000 : 7000);
    // A drop is limited twice, first against the window edges and then against the pane limits:
    // 8500 becomes 8100 and then 3600, and 1000 becomes 1800 and then 4500.
    DragSplitter(c.index, c.dropAt);
    EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, c.wantLeft) << c.index << " " << c.dropAt;
    EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, c.wantRight) << c.index << " " << c.dropAt;
    EXPECT_LE(C(Ctl::picProject1).Width, 0.5 * c.width);
  }
}

TEST_F(MainLayoutTest, PanelSplittersAreHeldInTheirRanges) {
  struct Case {
    int index;
    double dropAt, want;
  };
  for (const Case& c : {Case{2, 100, 500}, Case{2, 9000, 7500}, Case{2, 4000, 4000}, Case{3, 100, 2000},
                        Case{3, 9000, 6000}, Case{3, 3000, 3000}}) {
    const int64_t passes = layout->layoutPasses;
    // Positions carry over from case to case, which DragSplitter allows for by working from the
    // current left edge. Index 2 is held to 500 to 7500 and index 3 to 2000 to 6000.
    DragSplitter(c.index, c.dropAt);
    EXPECT_DOUBLE_EQ(C(static_cast<Ctl>(static_cast<int>(Ctl::imgSplitter0) + c.index)).Left, c.want);
    EXPECT_EQ(layout->layoutPasses, passes);  // the panel lays itself out
  }
}

TEST_F(MainLayoutTest, AddBoardDialogStopsSidewaysDragsOnly) {
  layout->psFormResize(2000, 7000);
  V().gbAddBoardOpen = true;
  DragSplitter(0, 3000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter0).Left, 2000);
  EXPECT_FALSE(C(Ctl::picSplitter0).Visible);
  EXPECT_FALSE(layout->mbSplitterMoving);
  // The open dialog leaves the sideways splitter at 2000 through press, move and release; the
  // horizontal one ignores the dialog and still reaches 5000.
  C(Ctl::imgHSplitter).Visible = true;
  layout->imgHSplitter_MouseDown();
  layout->imgHSplitter_MouseMove(5000 - C(Ctl::imgHSplitter).Top);
  layout->imgHSplitter_MouseUp();
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 5000);
}

TEST_F(MainLayoutTest, HorizontalDragIsLimitedAndSaved) {
  layout->psFormResize(2000, 7000);
  C(Ctl::imgHSplitter).Visible = true;
  host = RecordingLayoutHost{};
  struct Case {
    double to, want;
    const char* saved;
  };
  for (const Case& c : {Case{100, 2000, "2000"}, Case{9000, 5950, "5950"}, Case{4321.5, 4321.5, "4321.5"}}) {
    const int64_t passes = layout->layoutPasses;
    layout->imgHSplitter_MouseDown();
    layout->imgHSplitter_MouseMove(c.to - C(Ctl::imgHSplitter).Top);
    EXPECT_EQ(layout->layoutPasses, passes);
    layout->imgHSplitter_MouseUp();
    EXPECT_EQ(layout->layoutPasses, passes + 1);
    EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, c.want);
    EXPECT_FLOAT_EQ(V().gsngViewPortHeight, c.want - 340);
    // The limited value is saved, not the raw drop: 9000 is stored as 5950.
    EXPECT_EQ(GetTarnwickSetting("HSplitterTop", ""), c.saved);
    EXPECT_FALSE(C(Ctl::picHSplitter).Visible);
  }
  EXPECT_EQ(host.calls[0], "HideBoardViews");
  EXPECT_EQ(host.calls[1], "ShowBoardViews");
  // Read back under a "," separator.
  SaveTarnwickSetting("HSplitterTop", "4321,5");
  layout->mbResetHSplitter = true;
  layout->Resize();
  EXPECT_DOUBLE_EQ(C(Ctl::imgHSplitter).Top, 4321.5);
}

TEST_F(MainLayoutTest, DragWithoutReleaseEnds) {
  layout->psFormResize(2000, 7000);
  host = RecordingLayoutHost{};
  const int64_t passes = layout->layoutPasses;
  layout->imgSplitter_MouseDown(1);
  layout->imgSplitter_MouseMove(1, -500);
  // Ends the drag without a drop: the 6500 the bar had reached is thrown away, so no pass runs and
  // nothing is saved.
  layout->SplitterDragLost();
  EXPECT_FALSE(layout->mbSplitterMoving);
  EXPECT_FALSE(C(Ctl::picSplitter1).Visible);
  EXPECT_DOUBLE_EQ(C(Ctl::imgSplitter1).Left, 7000);
  EXPECT_EQ(layout->layoutPasses, passes);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"DragRedrawOff", "DragRedrawOn"}));
  // A later move does nothing.
  layout->imgSplitter_MouseMove(1, -900);
  EXPECT_FALSE(C(Ctl::picSplitter1).Visible);
}

TEST_F(MainLayoutTest, SplittersComeToTheFrontInOrder) {
  layout->BringSplittersToFront();
  // Each call puts its control above the earlier ones, so the list runs from back to front. A
  // sideways drag bar ends below its splitter, the horizontal bar above.
  EXPECT_EQ(host.front,
            (std::vector<Ctl>{Ctl::picSplitter0, Ctl::imgSplitter0, Ctl::picSplitter1, Ctl::imgSplitter1,
                              Ctl::picSplitter2, Ctl::imgSplitter2, Ctl::picSplitter3, Ctl::imgSplitter3,
                              Ctl::imgHSplitter, Ctl::picHSplitter, Ctl::imgViewSplitter1,
                              Ctl::imgViewSplitter0, Ctl::picViewSplitter0, Ctl::picViewSplitter1}));
}

}  // namespace
}  // namespace qx::test
