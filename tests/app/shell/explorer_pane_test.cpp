// The explorer pane: its interior, its splitters and the content shown for a tab.
#include "tests/app/shell/main_layout_fixture.h"

namespace qx::test {
namespace {

// Drives the explorer pane of the main layout through its mouse, focus, tab and sizing handlers
// and reads back where the controls stand and which are visible. SetUp gives each test the same
// form size, so the expected numbers follow from one known pane. DragView plays a whole press,
// move and release, VisibleContent reads the upper strip's content, and the recording host tells
// what the layout asked of its owner. Within a test the layout keeps its state, so a splitter or
// tab left by one step is the starting point of the next.
class ExplorerTest : public MainLayoutTest {
 protected:
  void SetUp() override {
    MainLayoutTest::SetUp();
    layout->psFormResize(2000, 7000);  // explorer pane (0, 320, 2000, 6285)
    // Drops what the resize above recorded, so a test sees only its own calls.
    host = RecordingLayoutHost{};
  }
  // x and y are offsets from where the splitter stands, not places in the pane: with the splitter
  // at 1200, x = -1000 asks for 200.
  void DragView(int index, double x, double y) {
    layout->imgViewSplitter_MouseDown(index);
    layout->imgViewSplitter_MouseMove(index, x, y);
    layout->imgViewSplitter_MouseUp(index);
  }
  // The result follows the order of this list, so an expected vector must name its controls in the
  // same order. tvProject3 is left out because it belongs to the lower strip.
  std::vector<Ctl> VisibleContent() {
    std::vector<Ctl> shown;
    for (Ctl c : {Ctl::tvProject0, Ctl::tvProject2, Ctl::tvProject4, Ctl::tbExplorer2, Ctl::rtbNotes,
                  Ctl::sbNoteCount, Ctl::lsvSettings})
      if (C(c).Visible) shown.push_back(c);
    return shown;
  }
};

TEST_F(ExplorerTest, InteriorFollowsThePane) {
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter0).Top, 3500);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews0).Top, 390);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews0).Width, 2000);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews0).Height, 3110);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews1).Top, 3560);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews1).Height, 6285 - 3560);
  EXPECT_FALSE(C(Ctl::imgViewSplitter2).Visible);
  // The trees fill the strips' client areas; the notes box lies between its toolbar and bar.
  EXPECT_DOUBLE_EQ(C(Ctl::tvProject0).Top, 390 + 360);
  EXPECT_DOUBLE_EQ(C(Ctl::tvProject3).Top, 3560 + 360);
  EXPECT_DOUBLE_EQ(C(Ctl::rtbNotes).Top, 750 + 330);
  EXPECT_DOUBLE_EQ(C(Ctl::rtbNotes).Height, 3110 - 390 - 330 - 255);
  EXPECT_DOUBLE_EQ(layout->settingsColumns[2], 2 * C(Ctl::lsvSettings).Width);
}

TEST_F(ExplorerTest, PlatesListSplitsTheUpperStripAtSixtyPerCent) {
  layout->mbShowPlatesList = true;
  layout->SizeTreeViews();
  EXPECT_TRUE(C(Ctl::imgViewSplitter2).Visible);
  // 0.6 * 2000 = 1200 is the splitter's place; the list starts 60 further right and takes the
  // remaining 740.
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews0).Width, 1200);
  EXPECT_DOUBLE_EQ(C(Ctl::lsvPlates).Left, 1260);
  EXPECT_DOUBLE_EQ(C(Ctl::lsvPlates).Width, 740);
  // The first position is given once: a wider pane keeps the dragged place.
  DragView(2, -1000, 0);
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter2).Left, 500);
  DragView(2, 5000, 0);
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter2).Left, 1800);  // 0.9 of the pane
  layout->psFormResize(3000, 7000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter2).Left, 1800);
  EXPECT_DOUBLE_EQ(C(Ctl::tabViews0).Width, 1800);
}

TEST_F(ExplorerTest, StripSplitterLimits) {
  struct Case {
    bool designCentre;
    double to, want;
  };
  // 1500 at the top; 1000 above an open design centre's splitter; the lower strip keeps 600.
  for (const Case& c : {Case{false, 200, 1500}, Case{false, 2500, 2500}, Case{true, 3500, 3000},
                        Case{false, 6800, 6285 - 60 - 600}}) {
    // Top is 4000 in each case but counts only while this splitter is visible: the third case
    // stops at 4000 - 1000, the last one passes 4000 and stops at 5625.
    C(Ctl::imgHSplitter).Visible = c.designCentre;
    C(Ctl::imgHSplitter).Top = 4000;
    // Turns the wanted place into an offset, since each case starts where the one before left the
    // splitter.
    DragView(0, 0, c.to - C(Ctl::imgViewSplitter0).Top);
    EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter0).Top, c.want) << c.to;
    EXPECT_GE(C(Ctl::tabViews1).Height, 600);
    EXPECT_FALSE(C(Ctl::picViewSplitter0).Visible);
  }
  // The current pane's splitter: 1000 at the top, 0.9 of that pane's height at the bottom.
  DragView(1, 0, -5000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter1).Top, 1000);
  DragView(1, 0, 20000);
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter1).Top, 0.9 * 6700);
}

TEST_F(ExplorerTest, ShrinkingWindowKeepsTheStripSplitterInsideThePane) {
  // The splitter stood at 3500, lower than a window 3000 high, so the resize has to pull it up.
  SetSize(9000, 3000);
  layout->Resize();
  EXPECT_LE(C(Ctl::imgViewSplitter0).Bottom() + 600, C(Ctl::picProject0).Height);
  EXPECT_GE(C(Ctl::tabViews1).Height, 600);
}

TEST_F(ExplorerTest, SetViewShowsTheContentOfEachKey) {
  struct Case {
    const char* key;
    std::vector<Ctl> shown;
  };
  for (const Case& c :
       {Case{"Fixture", {Ctl::tvProject0}}, Case{"CBDef", {Ctl::tvProject2}},
        Case{"Tester", {Ctl::tvProject4}}, Case{"Notes", {Ctl::tbExplorer2, Ctl::rtbNotes, Ctl::sbNoteCount}},
        Case{"Settings", {Ctl::lsvSettings}}, Case{"Plates", {}}, Case{"fixture", {}}, Case{"Reports", {}}}) {
    // Cleared for each key, so the check below proves that this very call set it.
    Program().gbMainFormReady = false;
    host.calls.clear();
    layout->SetView(c.key);
    EXPECT_EQ(VisibleContent(), c.shown) << c.key;
    EXPECT_TRUE(C(Ctl::tvProject3).Visible) << c.key;
    EXPECT_TRUE(Program().gbMainFormReady);
    const bool refreshed =
        std::find(host.calls.begin(), host.calls.end(), "RefreshSettings") != host.calls.end();
    EXPECT_EQ(refreshed, std::string(c.key) == "Settings");
  }
}

TEST_F(ExplorerTest, LeavingTheFixtureViewRedrawsOnlyWhenSomethingWasUnselected) {
  host.somethingSelected = true;
  layout->SetView("Fixture");
  EXPECT_EQ(host.viewRedraws, 0);
  EXPECT_TRUE(std::find(host.calls.begin(), host.calls.end(), "Unselect") == host.calls.end());
  layout->SetView("Tester");
  // The count adds up over the test, so the same 1 after the next switch means no further redraw.
  EXPECT_EQ(host.viewRedraws, 1);
  host.somethingSelected = false;
  layout->SetView("CBDef");
  EXPECT_EQ(host.viewRedraws, 1);
}

TEST_F(ExplorerTest, TabsActOnUserClicksOnly) {
  layout->SetView("Fixture");
  // Selected by code while the strips are inactive: the selection moves, the content does not.
  layout->SelectTabByCode(0, 2);
  EXPECT_EQ(layout->SelectedTabKey(0), "Tester");
  EXPECT_EQ(VisibleContent(), std::vector<Ctl>{Ctl::tvProject0});
  // Focus then lost: still inactive.
  layout->tabViews_GotFocus(0);
  layout->tabViews_LostFocus(0);
  layout->SelectTabByCode(0, 4);
  EXPECT_EQ(VisibleContent(), std::vector<Ctl>{Ctl::tvProject0});
  // A user's click acts, once.
  layout->SelectTabByUser(0, 3);
  EXPECT_EQ(VisibleContent(), (std::vector<Ctl>{Ctl::tbExplorer2, Ctl::rtbNotes, Ctl::sbNoteCount}));
  EXPECT_FALSE(layout->mbTabViewsActive);
  // Focus just gained: a code change right after it acts.
  layout->tabViews_GotFocus(0);
  layout->SelectTabByCode(0, 1);
  EXPECT_EQ(VisibleContent(), std::vector<Ctl>{Ctl::tvProject2});
}

TEST_F(ExplorerTest, LowerStripSwitchesBetweenBoardTreeAndNotes) {
  // The strip starts with the board tree's tab at index 0, so these become 1, 2 and 3.
  layout->tabs[1].push_back({"Notes", "Notes", ""});
  layout->tabs[1].push_back({"Plates", "Plates", ""});
  layout->tabs[1].push_back({"Other", "Other", ""});
  layout->SelectTabByUser(1, 1);
  EXPECT_FALSE(C(Ctl::tvProject3).Visible);
  EXPECT_TRUE(C(Ctl::rtbNotes).Visible);
  layout->SelectTabByUser(1, 0);
  EXPECT_TRUE(C(Ctl::tvProject3).Visible);
  EXPECT_FALSE(C(Ctl::rtbNotes).Visible);
  layout->SelectTabByUser(1, 3);  // unknown key: nothing changes
  EXPECT_TRUE(C(Ctl::tvProject3).Visible);
  layout->SelectTabByUser(1, 2);
  // Unlike the unknown key, "Plates" hides the tree and the notes.
  EXPECT_FALSE(C(Ctl::tvProject3).Visible);
  EXPECT_FALSE(C(Ctl::rtbNotes).Visible);
}

TEST_F(ExplorerTest, PendingSplitRatioIsUsedOnce) {
  layout->msngExplorerSplitRatio = 0.25f;
  layout->SizeTreeViews();
  EXPECT_DOUBLE_EQ(C(Ctl::imgViewSplitter0).Top, 6285 * 0.25 + 320);
  // Back at 0, the ratio is no longer pending and a later sizing leaves the splitter to the user.
  EXPECT_EQ(layout->msngExplorerSplitRatio, 0);
}

}  // namespace
}  // namespace qx::test
