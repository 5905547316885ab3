// The view ports of the main window: layout, split view, focus, status bar panels, centring,
// rotation, redraw, hiding, arrows and the view lock.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/base/project_tree_calls.h"
#include "app/model/net_display.h"
#include "app/views/current_item_page.h"
#include "app/views/main_find.h"
#include "boardlib/views/quorvex_arrows.h"
#include "platform/ui/fake_data_grid.h"
#include "app/base/project_trees.h"
#include "app/model/plate_lookups.h"
#include "app/shell/main_tree_events.h"
#include "platform/ui/tree_view.h"
#include "app/base/product_markers.h"
#include "app/views/view_helpers.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex_markers.h"
#include "boardlib/views/thumbnail.h"
#include "tests/app/views/main_views_fixture.h"

namespace qx::test {
namespace {

using qsb::qviSides;

// ---- Layout of a view port area ----

ViewPortMetrics Metrics() {
  // The round widths let the expected positions be added up by hand: in view port 1 with one
  // product the status bar starts at 20 + 3000 + 1200 + 800 = 5020 and has 10000 - 5000 = 5000
  // left.
  ViewPortMetrics m;
  m.scaleWidth = 10040;  // W = 10000
  m.scaleHeight = 5030;  // H = 5000
  m.toolbarWidth = 3000;
  m.toolbarHeight = 330;
  m.revisionWidth = 1500;
  m.revisionHeight = 300;
  m.boardComboWidth = 1200;
  m.versionComboWidth = 800;
  m.progressWidth = 1000;
  m.progressHeight = 200;
  return m;
}

// Each row varies the port, the product count, the area's width or a title, and lists what must
// follow. A second product brings in the 1500 wide revision box, so in view port 1 the board box
// moves from 3020 to 4520 and the status bar shrinks from 5000 to 3500.
TEST(ViewPortLayout, PlacementsAsATable) {
  struct Row {
    const char* what;
    int index;
    int products;
    float extraWidth;  // added to the area's width
    bool leftTitle, rightTitle;
    float toolbarLeft, boardLeft, statusLeft, statusWidth;
    bool revision, netAndPart;
  };
  // Without titles: view port 1 starts its boxes at the toolbar's edge, view port 0 twenty after.
  const Row rows[] = {
      {"vp1 one product", 1, 1, 0, false, false, 20, 3020, 5020, 5000, false, true},
      {"vp1 two products", 1, 2, 0, false, false, 20, 4520, 6520, 3500, true, false},
      {"vp1 3679 wide", 1, 2, 179, false, false, 20, 4520, 6520, 3679, true, false},
      {"vp1 3680 wide", 1, 2, 180, false, false, 20, 4520, 6520, 3680, true, true},
      {"vp0 one product", 0, 1, 0, false, false, 20, 3040, 5040, 5000, false, true},
      {"vp0 1999 wide", 0, 2, -1501, false, false, 20, 4540, 6540, 1999, true, false},
      {"vp0 2000 wide", 0, 2, -1500, false, false, 20, 4540, 6540, 2000, true, true},
      {"vp0 left title", 0, 1, 0, true, false, 460, 3480, 5480, 4600, false, true},
      {"vp0 right title", 0, 1, 0, false, true, 20, 3040, 5040, 4480, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ViewPortMetrics m = Metrics();
    // The status bar takes up the whole change in width: 3500 + 179 = 3679 is one short of what
    // view port 1 needs for the Net and Part panels, and 3500 + 180 = 3680 is just enough. View
    // port 0 has its own limit, 2000.
    m.scaleWidth += r.extraWidth;
    m.leftTitleVisible = r.leftTitle;
    // Both title widths are set in each row, even where the title is hidden, so the rows without
    // titles also prove that a hidden title takes no room.
    m.leftTitleWidth = 400;
    m.rightTitleVisible = r.rightTitle;
    m.rightTitleWidth = 440;
    const ViewPortPlacement p = gfViewPortPlacement(r.index, m, r.products);
    EXPECT_EQ(p.revisionVisible, r.revision);
    EXPECT_FLOAT_EQ(p.toolbar.left, r.toolbarLeft);
    EXPECT_FLOAT_EQ(p.board.left, r.boardLeft);
    // The version box follows the board box directly, at a distance of boardComboWidth.
    EXPECT_FLOAT_EQ(p.version.left, r.boardLeft + 1200);
    EXPECT_FLOAT_EQ(p.status.left, r.statusLeft);
    EXPECT_FLOAT_EQ(p.status.width, r.statusWidth);
    EXPECT_EQ(p.netAndPartShown, r.netAndPart);
    // The Side panel springs to fill the bar exactly when Net and Part are left out, so the two
    // flags must stay opposite.
    EXPECT_EQ(p.sideSprings, !r.netAndPart);
    EXPECT_FLOAT_EQ(p.view.left, 20);
    EXPECT_FLOAT_EQ(p.view.top, 310);
    EXPECT_FLOAT_EQ(p.view.height, 4700);
    // The right title ends at the inner width: 10000 - 440 = 9560. The row that shows it has no
    // extra width, so none is added here.
    if (r.rightTitle) {
      EXPECT_FLOAT_EQ(p.rightTitle.left, 10000 - 440);
    }
    // The progress bar is checked for view port 0 alone. It keeps 20 clear of the right edge and
    // moves with the area: 8980 at the normal width, 7479 when the area is 1501 narrower.
    if (r.index == 0) {
      EXPECT_FLOAT_EQ(p.progress.left, 10000 + r.extraWidth - 1000 - 20);
      EXPECT_FLOAT_EQ(p.progress.top, 60);
    }
  }
  // A tiny area: the negative sizes are not placed, the rest is.
  ViewPortMetrics tiny = Metrics();
  // 30 less the 40 of borders gives an inner width of -10, so the view and the status bar come out
  // negative, while the board box has a fixed width of its own and can still be placed.
  tiny.scaleWidth = 30;
  const ViewPortPlacement p = gfViewPortPlacement(0, tiny, 1);
  EXPECT_FALSE(p.view.placed);
  EXPECT_FALSE(p.status.placed);
  EXPECT_TRUE(p.board.placed);
  // The bar that was not placed keeps its width, and its panels follow that width.
  struct Kept {
    int index;
    float barWidth;
    bool netAndPart;
  };
  // The pairs sit on both sides of each port's limit, 2000 for view port 0 and 3680 for view port
  // 1. The area stays 30 wide throughout, so only the bar's kept width can decide about the
  // panels.
  for (const Kept& k : {Kept{0, 2000, true}, Kept{0, 1999, false}, Kept{1, 3680, true}, Kept{1, 3679, false}}) {
    SCOPED_TRACE(std::to_string(k.index) + " " + std::to_string(k.barWidth));
    tiny.statusWidth = k.barWidth;
    const ViewPortPlacement kept = gfViewPortPlacement(k.index, tiny, 1);
    ASSERT_FALSE(kept.status.placed);
    EXPECT_EQ(kept.netAndPartShown, k.netAndPart);
    EXPECT_EQ(kept.sideSprings, !k.netAndPart);
  }
}

// The layout rules again, this time through the views: the metrics come from the recording calls,
// and the result must reach the port's own panels as well as the placement handed back.
TEST_F(MainViewsTest, ResizeShowsThePanelsAndTheControlBoxToggles) {
  AddProduct("A", 1);
  AddProduct("B", 1);
  // With two products the revision box is shown, which leaves the status bar 3500, below the 3680
  // that view port 1 needs for Net and Part.
  calls->metrics[1] = Metrics();
  views->ResizeQuorvexPB(1);
  EXPECT_TRUE(views->Port(1).revisionVisible);
  EXPECT_FALSE(views->Port(1).sbViewPort.Find("Net")->visible);  // 3500 wide
  EXPECT_EQ(views->Port(1).sbViewPort.Find("Side")->width, 0);    // springs
  EXPECT_FLOAT_EQ(calls->placed[1].view.width, 10000);
  // 3500 + 500 = 4000 passes the limit, so the panels return and Side goes back from springing to
  // its fixed width.
  calls->metrics[1].scaleWidth += 500;
  views->ResizeQuorvexPB(1);
  EXPECT_TRUE(views->Port(1).sbViewPort.Find("Part")->visible);
  EXPECT_EQ(views->Port(1).sbViewPort.Find("Side")->width, kViewPortPanelWidth);

  // The control box has two states and no others: the first click maximises and changes the
  // caption to the way back, the second restores both the tag and the caption.
  views->cmdControlBox_Click();
  EXPECT_EQ(views->SchematicTag(), "Max");
  EXPECT_EQ(views->ControlBoxCaption(), "_");
  views->cmdControlBox_Click();
  EXPECT_EQ(views->SchematicTag(), "");
  EXPECT_EQ(views->ControlBoxCaption(), "^");
}

TEST(ViewPortLayout, DisplayDefaults) {
  auto view = qsb::Quorvex::Create();
  psInitViewDefaults(*view);
  EXPECT_EQ(view->BottomViewFlip(), qsb::qviBottomViewFlip::qvBVFHorizontal);
  EXPECT_EQ(view->HighlightColors(qsb::qviHighlightTypes::qvHLDatum, qsb::qviSetColor::qvSCScreen), 255);
  EXPECT_EQ(view->HighlightColors(qsb::qviHighlightTypes::qvHLPinOne, qsb::qviSetColor::qvSCScreen),
            0x8F8F8F);
  EXPECT_EQ(view->SideIndicator(), qsb::qviSideIndicator::qvSIOutline);
}

// ---- Split view and focus ----

TEST_F(MainViewsTest, SplitViewWithOneProduct) {
  auto p = AddProduct("P", 2);
  CurrentSession().SetCurrentProduct(p);
  // Index 0 of the menu sets the split and index 1 takes it away again.
  views->mnuSplitViewPort_Click(0);
  EXPECT_TRUE(Program().window.gbSplitView);
  EXPECT_TRUE(views->SecondViewVisible());
  EXPECT_TRUE(p->InView()->Visible("Quorvex1"));
  EXPECT_FALSE(p->InView()->Visible("Quorvex2"));  // no second product
  EXPECT_EQ(views->Quorvex1().CurrentCircuitBoard(), Board(p, 1));
  // With a single product there is nothing to tell apart by focus, so both ports keep the plain
  // button colour although the first view is the focus view.
  EXPECT_EQ(views->Port(0).backColor, kButtonFace);
  EXPECT_EQ(views->Port(1).backColor, kButtonFace);
  EXPECT_EQ(views->gFocusView, &views->Quorvex1());
  EXPECT_FALSE(views->Quorvex1().HideView());
  views->mnuSplitViewPort_Click(1);
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_FALSE(views->SecondViewVisible());
}

TEST_F(MainViewsTest, SplitViewWithTwoProductsAndFocus) {
  auto p1 = AddProduct("R1", 1), p2 = AddProduct("R2", 2);
  CurrentSession().SetCurrentProduct(p1);
  // Each product gets a view of its own, and the revisions view is set up once per port, with the
  // product's name and the port's index in the log.
  views->SetSplitView(false);
  EXPECT_TRUE(p1->InView()->Visible("Quorvex1"));
  EXPECT_FALSE(p1->InView()->Visible("Quorvex2"));
  EXPECT_TRUE(p2->InView()->Visible("Quorvex2"));
  EXPECT_EQ(views->Quorvex2().CurrentCircuitBoard(), Board(p2, 1));
  EXPECT_EQ(calls->Count("InitRevisionsView R1 0"), 1);
  EXPECT_EQ(calls->Count("InitRevisionsView R2 1"), 1);
  // The current product (the second, made current last) is in view port 1 only.
  CurrentSession().SetCurrentProduct(p1);
  // Focus colours need each product to be in one view only. The focused port turns blue together
  // with its combo boxes, and the other port must fall back to plain colours, which is why both
  // ports are checked after each change.
  views->SetQuorvexFocus(0);
  EXPECT_EQ(views->miFocusViewPort, 0);
  EXPECT_EQ(views->Port(0).backColor, kFocusBlue);
  EXPECT_EQ(views->Port(0).boardComboColor, kFocusComboBlue);
  EXPECT_EQ(views->Port(1).revisionComboColor, kComboWhite);
  views->SetQuorvexFocus(1);
  EXPECT_EQ(views->Port(1).backColor, kFocusBlue);
  EXPECT_EQ(views->Port(0).backColor, kButtonFace);
  EXPECT_EQ(views->Port(1).revisionComboColor, kFocusComboBlue);
  EXPECT_EQ(views->gFocusView, &views->Quorvex2());
  // Shown in both views: no focus colours.
  p1->InView()->SetVisible("Quorvex2", true);
  // The same call as before, but the product is now in both views, so the focus port becomes -1
  // and the blue is removed.
  views->SetQuorvexFocus(1);
  EXPECT_EQ(views->miFocusViewPort, -1);
  EXPECT_EQ(views->Port(1).backColor, kButtonFace);
}

// Both ports ask for the same revision product. The split must not show it twice: the base product
// goes into the first view, the revision into the second, and the first port's combo box and tag
// are put back to the base.
TEST_F(MainViewsTest, SplitViewWithOneRevisionProductChosenTwice) {
  auto p1 = AddProduct("Base", 1), rev = AddProduct("Rev", 1, "RVK1|");
  views->Port(0).cmbRevision.AddItem("Base");
  views->Port(0).cmbRevision.AddItem("Rev");
  calls->productInView[0] = rev;
  calls->productInView[1] = rev;
  CurrentSession().SetCurrentProduct(rev);
  views->SetSplitView(true);
  EXPECT_TRUE(p1->InView()->Visible("Quorvex1"));
  EXPECT_TRUE(rev->InView()->Visible("Quorvex2"));
  EXPECT_EQ(views->Port(0).cmbRevision.ListIndex(), 0);
  EXPECT_EQ(views->Port(0).cmbCurrentCB.Tag(), p1->Key());
}

// A node's revision that changes the views, as the project tree answers for a node of another
// revision.
struct RevisionChangingTreeCalls final : ProjectTreeCalls {
  void TreeNodeExpand(platform::TreeView&, const platform::TreeNode&, bool) override {}
  // Answering true reports that the node changed the revision, which is what makes an expand
  // redraw the views; with false the test would count no redraws at all.
  bool SetRevisionFromNode(const platform::TreeNode&) override { return true; }
};

// While View Port > Split View sets two revisions side by side, a node expanded in the active tree
// (an event let through by the set-up's redraw) starts no redraw of its own; once the split is
// set, the same expand redraws the views again.
TEST_F(MainViewsTest, ATreeEventDuringTheSplitViewStartsNoRedraw) {
  AddProduct("R1", 1);
  AddProduct("R2", 1);
  // The magnifier is open: every redraw of the view ports redraws it too.
  auto magnifier = std::make_shared<RecordingFollower>();
  views->Followers().Register("frmMagGlass", magnifier);
  visibleForms.insert("frmMagGlass");
  // Redraws are counted through the magnifier's log, since the magnifier is redrawn along with the
  // view ports.
  auto redraws = [&magnifier] {
    return static_cast<int>(std::count(magnifier->log.begin(), magnifier->log.end(), "Redraw"));
  };
  InitTreeViews();
  Program().window.treeCalls = std::make_shared<RevisionChangingTreeCalls>();
  platform::TreeView& tree = *ProjectTree(trees::kCircuitBoard);
  tree.Add("", platform::TreeRelation::Last, {.key = "CB|R2|", .text = "R2", .tag = "CB|"});
  // The child gives the node something to expand.
  tree.Add("CB|R2|", platform::TreeRelation::Child, {.key = "CB|R2|None", .text = "None"});
  Program().window.activeTree = trees::kCircuitBoard;
  auto expandAgain = [&tree] {
    // Collapsing first makes the following expand a real change of state, so the helper can be
    // used more than once.
    tree.UserCollapse("CB|R2|");
    tree.UserExpand("CB|R2|");
  };
  // -1 means the hook has not run. It keeps "the hook never ran" apart from "it ran and saw no
  // redraw", which would otherwise both read as 0.
  int duringSplit = -1;
  calls->duringInitRevisions = [&] {
    // The revisions view is set up once for each port, so the hook can be called again; only the
    // first call is measured.
    if (duringSplit >= 0) return;
    const int before = redraws();
    expandAgain();
    duringSplit = redraws() - before;
  };
  views->mnuSplitViewPort_Click(0);
  ASSERT_GE(duringSplit, 0) << "the split view set up the revisions view";
  EXPECT_EQ(duringSplit, 0) << "no redraw from the tree while the split is set";
  EXPECT_FALSE(Program().window.splitChange) << "the flag goes when the split is set";
  // The hook holds references to locals of this test, and the calls object belongs to the fixture,
  // so it is dropped before they go out of scope.
  calls->duringInitRevisions = nullptr;
  const int before = redraws();
  expandAgain();
  // Exactly one more: this shows that the expand does redraw in normal use, so the zero during the
  // split comes from the split and not from a tree that is not wired up.
  EXPECT_EQ(redraws(), before + 1) << "the tree's expand redraws the views again";
}

TEST_F(MainViewsTest, AFailingSplitViewLeavesNoViewHidden) {
  AddProduct("A", 1);
  AddProduct("B", 1);
  // The recording call throws in the middle of the split, after the set-up has begun. The
  // exception must reach the caller, and both views must be visible again by then.
  calls->failInitRevisions = true;
  EXPECT_THROW(views->SetSplitView(false), std::runtime_error);
  EXPECT_FALSE(views->Quorvex1().HideView());
  EXPECT_FALSE(views->Quorvex2().HideView());
}

// ---- Status bar panels ----

TEST_F(MainViewsTest, PanelClicksByKeyAndButton) {
  auto p = AddProduct("P", 1);
  auto b = Board(p, 1);
  CurrentSession().SetCurrentProduct(p);
  views->SetCurrentCB(p, b, false);
  b->Parts()->SetCurrent(PartOf(b));
  b->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, NetOf(b, "N1"));
  // View port 1 is shown here but loses its board in each row, so its Part row proves that the
  // part menu does not depend on that view having a board.
  views->Port(1).visible = true;
  struct Row {
    int bar;
    const char* key;
    int button;
    const char* logged;  // the last call logged, "" none
  };
  const Row rows[] = {
      {0, "Part", 2, "RunPartMenu U1"}, {0, "Part", 1, ""},         {1, "Part", 2, "RunPartMenu U1"},
      {0, "Net", 1, "TabToPads"},       {0, "Net", 4, "TabToPads"}, {0, "Net", 2, "RunDefineNetMenu N1"},
      {0, "Side", 2, "BottomViewFlip"}, {1, "CB", 2, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.button));
    // The log is emptied for each row, so a row expecting "" fails if its click makes any logged
    // call.
    calls->log.clear();
    views->Quorvex2().SetCurrentCircuitBoard(nullptr);  // view port 1 shows no board
    // The panel click itself carries no button: the views remember the one from the last mouse
    // down, so the two calls must come in this order.
    views->sbViewPort_MouseDown(r.button);
    views->psStatusBarPanelClick(r.bar, r.key);
    EXPECT_EQ(calls->log.empty() ? "" : calls->log.back(), r.logged);
  }
  // "Side" with the left button switches to the other side; "Lock" toggles with any button.
  views->sbViewPort_MouseDown(1);
  // Button 1 was pressed once and stays remembered, so both Side clicks count as left clicks and
  // the view goes to the bottom and back.
  views->psStatusBarPanelClick(0, "Side");
  EXPECT_EQ(views->Quorvex1().Side(), qviSides::qvBottom);
  EXPECT_EQ(PanelText(0, "Side"), "Bottom(HF)");
  views->psStatusBarPanelClick(0, "Side");
  EXPECT_EQ(views->Quorvex1().Side(), qviSides::qvTop);
  EXPECT_EQ(PanelText(0, "Side"), "Top");
  // The views start locked, so the first click unlocks and the second locks again, each with a
  // different button.
  for (int button : {1, 2}) {
    views->sbViewPort_MouseDown(button);
    views->psStatusBarPanelClick(1, "Lock");
    EXPECT_EQ(PanelText(1, "Lock"), button == 1 ? "Un-Locked" : "Locked");
  }
}

// A left or middle click on "Net" steps the pads-on-net grid with the program's own calls, even
// before any view had the focus, and leaves the panel's tabs alone.
TEST_F(MainViewsTest, NetPanelClickStepsThePadsOnNetGrid) {
  auto p = AddProduct("P", 1);
  auto b = Board(p, 1);
  CurrentSession().SetCurrentProduct(p);
  views->SetCurrentCB(p, b, false);
  views->SetCalls(std::make_shared<MainViewsCalls>());
  auto display = std::make_shared<clsNetDisplay>();
  views->gNetDisplay = display;
  // N1 has a single pad, so the grid shows one row, and row 0 is the only one a step can land on.
  display->BuildPadsOnNetArray(NetOf(b, "N1").get(), nullptr);
  platform::FakeDataGrid pads({"CB", "Name", "Type", "ICT Access", "Size", "Side", "X", "Y", "Probe", "Alt"});
  pads.SetSource(display.get());
  pads.Refresh();
  ASSERT_EQ(pads.ShownRows().size(), 1u);
  // The current page and the find hooks outlive this test, yet they are given a local grid and a
  // lambda that refers to a local counter. Both are cleared at the end for that reason.
  CurrentPage().SetNetGrid(kNetPadsGrid, &pads);
  int padsTab = 0;
  gMainFind().showPadsTab = [&] { ++padsTab; };
  // Without a focus view the click must still find a view to put the arrow in.
  views->gFocusView = nullptr;
  for (int button : {1, 4}) {
    SCOPED_TRACE(button);
    // Row 5 lies beyond the only row, so the step has to wrap to 0. Setting it again for each
    // button stops the second pass from profiting from the first.
    display->SetLastGridRow(4, 5);
    // The arrow is taken away first, so finding it afterwards proves that this click drew it.
    views->Quorvex1().SetArrow(1, qsb::ArrowArguments{}, false);
    views->sbViewPort_MouseDown(button);
    views->psStatusBarPanelClick(0, "Net");
    EXPECT_EQ(display->LastGridRow(4), 0);  // past the last pad: back to the first
    EXPECT_TRUE(views->Quorvex1().Arrow(1));
  }
  EXPECT_EQ(padsTab, 0);
  CurrentPage().SetNetGrid(kNetPadsGrid, nullptr);
  gMainFind().showPadsTab = nullptr;
}

TEST_F(MainViewsTest, BottomFlipMenuAndClearedStatusBars) {
  // Ticking one item must also untick its neighbour, as the flip items exclude each other.
  views->psCheckBottomFlipMenu(2);
  EXPECT_FALSE(calls->MenuChecked("mnuBottomViewFlip", 1));
  EXPECT_TRUE(calls->MenuChecked("mnuBottomViewFlip", 2));
  views->Port(1).sbViewPort.SetText("Net", "N1");
  views->Port(0).sbViewPort.SetText("Part", "U1");
  // Net and Part become empty, but Side is reset to "Top" and not to an empty text.
  views->ClearStatusBars();
  EXPECT_EQ(PanelText(1, "Net"), "");
  EXPECT_EQ(PanelText(0, "Part"), "");
  EXPECT_EQ(PanelText(0, "Side"), "Top");
}

// ---- Centring and rotation ----

TEST_F(MainViewsTest, CenterOnPartSingleSplitAndLocked) {
  auto p = AddProduct("P", 2);
  auto b1 = Board(p, 1), b2 = Board(p, 2);
  // The part is on the second board, while the first view shows the first board. Without a split
  // the first view is centred all the same; with one, the view showing the part's board is chosen.
  auto part = PartOf(b2);
  struct Row {
    const char* what;
    bool split, locked;
    std::shared_ptr<qsb::CircuitBoard> q2Board;
    bool q1Moves, q2Moves;
  };
  const Row rows[] = {{"single", false, false, b2, true, false},
                      {"split, the view of the part's board", true, false, b2, false, true},
                      {"split, locked: Quorvex1, the second through the lock", true, true, b2, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    views->Port(1).visible = r.split;
    // The lock is released before the views are placed, because the row before may have left it on
    // and a locked second view follows the first.
    views->SetViewsLocked(false);
    views->Quorvex1().SetCurrentCircuitBoard(b1);
    views->Quorvex2().SetCurrentCircuitBoard(r.q2Board);
    // Both views start from the same fit in each row, so a move left over from the row before
    // cannot hide a missing one.
    views->Quorvex1().FitObjectInView(system, 80);
    views->Quorvex2().FitObjectInView(system, 80);
    if (r.locked) views->SetViewsLocked(true);
    // The centres are read after the lock is set, since locking with the second port shown
    // rescales the second view by itself and would otherwise be taken for the centring.
    const float x1 = views->Quorvex1().CenterX(), x2 = views->Quorvex2().CenterX();
    views->CenterOnPart(part.get());
    EXPECT_EQ(views->Quorvex1().CenterX() != x1, r.q1Moves);
    EXPECT_EQ(views->Quorvex2().CenterX() != x2, r.q2Moves);
  }
  views->CenterOnPart(nullptr);  // nothing
}

TEST_F(MainViewsTest, CenterViewPortsSwitchesTheSideInSingleView) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  views->Quorvex1().FitObjectInView(system, 80);
  // The last argument is the side, 2 for the bottom. The view is turned to it, and the View Port
  // menu's tick has to agree.
  MainWindow().CenterViewPorts(5, 6, 2);
  EXPECT_EQ(views->Quorvex1().Side(), qviSides::qvBottom);
  EXPECT_TRUE(calls->MenuChecked("mnuViewPort", 1));
  EXPECT_NEAR(views->Quorvex1().CenterY(), 6, 0.01);
}

TEST_F(MainViewsTest, RotateTurnsTheModelAndPutsThePlateCornerAtTheOrigin) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  // Without a probe plate: turned and fitted, not moved, no error.
  views->mnuRotateView_Click(0);
  // Index 0 turns from 0 to 270 and index 1 from 270 back to 0, so the angle wraps and never reads
  // -90 or 360.
  EXPECT_EQ(system->Rotation(), 270);
  views->mnuRotateView_Click(1);
  EXPECT_EQ(system->Rotation(), 0);

  auto plate = std::make_shared<qsb::Plate>();
  p->Plates().Add(plate, "ProbePlate");
  auto outline = plate->DrawingObjects().Add("OUT|");
  // The rectangle's lower corner lies at (3, 4), away from the origin, so minimum values of 0
  // after the turn can only come from a move.
  outline->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 3, 4, 13, 9, 0);
  plate->psUpdatePlateExtents();
  ASSERT_EQ(gfGetProbePlate(p.get()), plate);
  views->mnuRotateView_Click(0);
  EXPECT_EQ(system->Rotation(), 270);
  // The extents are worked out again before each check, as MinX and MinY must describe the plate
  // as it lies after the turn.
  plate->psUpdatePlateExtents();
  EXPECT_NEAR(plate->MinX(), 0, 1e-3);
  EXPECT_NEAR(plate->MinY(), 0, 1e-3);
  system->SetRotation(270);
  views->mnuRotateView_Click(1);
  EXPECT_EQ(system->Rotation(), 0);
  plate->psUpdatePlateExtents();
  EXPECT_NEAR(plate->MinX(), 0, 1e-3);
  EXPECT_NEAR(plate->MinY(), 0, 1e-3);
}

TEST_F(MainViewsTest, ProductMarkersComeFromTheViewThatShowsTheProduct) {
  auto p1 = AddProduct("R1", 1), p2 = AddProduct("R2", 1);
  views->SetSplitView(true);
  qsb::qviSides top = qviSides::qvTop;
  // The same marker number is set at different places in the two views, so the x that comes back
  // tells which view was asked: 1 for the first, 7 for the second.
  views->Quorvex1().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, top, true);
  views->Quorvex2().SetMarker(qsb::qviWhichMarker::qvMarker1, 7, 8, top, true);
  float x = 0, y = 0;
  CurrentSession().SetCurrentProduct(p2);
  ASSERT_TRUE(gfGetProductMarker(1, "Title", x, y));
  EXPECT_FLOAT_EQ(x, 7);
  CurrentSession().SetCurrentProduct(p1);
  ASSERT_TRUE(gfGetProductMarker(1, "Title", x, y));
  EXPECT_FLOAT_EQ(x, 1);
  // Neither view shows the product: False without a message.
  p1->InView()->SetVisible("Quorvex1", false);
  // The answer is a quiet False: a caller gets no marker, and the user sees no message box.
  EXPECT_FALSE(gfGetProductMarker(1, "Title", x, y));
  EXPECT_TRUE(messages->Shown().empty());
}

// ---- Redraw, hiding, arrows, lock ----

TEST_F(MainViewsTest, RedrawOnlyWhatIsShown) {
  AddProduct("P", 1);
  auto magnifier = Follow("frmMagGlass");
  // The counts are taken as a starting point because setting up the product may already have
  // painted the views.
  const int p0 = paints[0], p1 = paints[1];
  MainWindow().RedrawViewPorts();
  EXPECT_EQ(paints[0], p0 + 1);
  EXPECT_EQ(paints[1], p1);
  EXPECT_TRUE(magnifier->log.empty());
  // Port and magnifier are both made visible now, so one call must paint each view once and pass a
  // single redraw on to the magnifier.
  views->Port(1).visible = true;
  visibleForms = {"frmMagGlass"};
  views->RedrawViewPorts();
  EXPECT_EQ(paints[0], p0 + 2);
  EXPECT_EQ(paints[1], p1 + 1);
  EXPECT_EQ(magnifier->log, (std::vector<std::string>{"Redraw"}));
}

TEST_F(MainViewsTest, HideViewsTwiceThenShowOnce) {
  views->Port(1).visible = true;
  // Hiding is a state and not a count: after two calls to hide, one call to show must be enough
  // for the views and thumbnails alike.
  views->SetHideViews(true);
  views->SetHideViews(true);
  EXPECT_TRUE(views->Quorvex1().HideView());
  EXPECT_TRUE(views->ThumbNail2().HideView());
  views->SetHideViews(false);
  EXPECT_FALSE(views->Quorvex1().HideView());
  EXPECT_FALSE(views->Quorvex2().HideView());
  EXPECT_FALSE(views->ThumbNail1().HideView());
  EXPECT_FALSE(views->gViewsHidden);
  // Shown views: the thumbnails are still un-hidden.
  views->ThumbNail1().SetHideView(true);
  // The views already count as shown here, so the call must not return early on an unchanged state
  // before it reaches the thumbnails.
  views->SetHideViews(false);
  EXPECT_FALSE(views->ThumbNail1().HideView());
}

TEST_F(MainViewsTest, ArrowsGoToTheSecondViewOnlyWhenShown) {
  // The second port is still hidden, so only the first view gets the arrow.
  gsSetViewArrow(1, 2, 1, true);
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FALSE(views->Quorvex2().Arrow(1));
  views->Port(1).visible = true;
  views->gsSetViewArrow(1, 2, 1, true);
  // The pin arrow is number 2, so it stands beside the view arrow, number 1, without replacing it.
  views->gsSetPinArrow(3, 4, 1, true);
  EXPECT_TRUE(views->Quorvex2().Arrow(1));
  EXPECT_TRUE(views->Quorvex2().Arrow(2));
  EXPECT_EQ(views->Quorvex2().Arrows().arrows[1].entry.arrowColor, 255);
  // With false as the last argument the call removes the arrow, and the position no longer
  // matters.
  gsSetViewArrow(0, 0, 0, false);
  EXPECT_FALSE(views->Quorvex1().Arrow(1));
}

TEST_F(MainViewsTest, LockScalesTheSecondViewToTheFirstsArea) {
  AddProduct("P", 1);
  views->SetViewsLocked(false);
  EXPECT_EQ(PanelText(1, "Lock"), "Un-Locked");
  views->Quorvex1().ScaleView(1, 2, 3, 2, qviSides::qvTop);
  views->SetViewsLocked(true);  // the second view hidden: only the text and the value
  EXPECT_TRUE(views->ViewsLocked());
  EXPECT_EQ(PanelText(1, "Lock"), "Locked");
  // While the second view is hidden the lock leaves its scale alone; it would have to be locked
  // again once shown.
  EXPECT_NE(views->Quorvex2().ViewScaleLeft(), views->Quorvex1().ViewScaleLeft());
  views->Port(1).visible = true;
  // The value is already true, so this call must scale the second view even though the lock does
  // not change.
  views->SetViewsLocked(true);
  EXPECT_FLOAT_EQ(views->Quorvex2().ViewScaleLeft(), views->Quorvex1().ViewScaleLeft());
  EXPECT_FLOAT_EQ(views->Quorvex2().ViewScaleWidth(), views->Quorvex1().ViewScaleWidth());
  EXPECT_FALSE(views->Quorvex2().HideView());
}

// Locking from the "Lock" panel: the second view keeps its own side while both views show the
// same product (its top and bottom, say) and takes the first view's side for another product.
TEST_F(MainViewsTest, LockKeepsTheSecondViewsSideForTheSameProduct) {
  auto a = AddProduct("A", 1), b = AddProduct("B", 1);
  views->Port(1).visible = true;
  struct Row {
    const char* what;
    bool sameProduct;
    qviSides secondSide;
  };
  for (const Row& r : {Row{"one product in both", true, qviSides::qvBottom}, Row{"two products", false, qviSides::qvTop}}) {
    SCOPED_TRACE(r.what);
    // The visibility flags alone decide whether the views share a product; the boards in the views
    // are not touched.
    a->InView()->SetVisible("Quorvex1", true);
    a->InView()->SetVisible("Quorvex2", r.sameProduct);
    b->InView()->SetVisible("Quorvex1", false);
    b->InView()->SetVisible("Quorvex2", !r.sameProduct);
    // The panel click toggles, and the first row leaves the lock on, so without this the second
    // row's click would unlock.
    views->SetViewsLocked(false);
    views->Quorvex1().ScaleView(1, 2, 3, 2, qviSides::qvTop);
    // The second view starts at the bottom in both rows: staying there means its side was kept,
    // and reaching the top means it took the first view's side.
    views->Quorvex2().ScaleView(5, 5, 4, 4, qviSides::qvBottom);
    views->sbViewPort_MouseDown(1);
    views->psStatusBarPanelClick(1, "Lock");
    EXPECT_EQ(PanelText(1, "Lock"), "Locked");
    // A bottom view runs its width the other way.
    EXPECT_FLOAT_EQ(std::fabs(views->Quorvex2().ViewScaleWidth()), std::fabs(views->Quorvex1().ViewScaleWidth()));
    EXPECT_EQ(views->Quorvex2().Side(), r.secondSide);
  }
}

// Other windows report through these calls: a changed fixture marks the project as changed, a
// selected part becomes its board's current part, and a redraw request paints the first view
// exactly once.
TEST_F(MainViewsTest, CallBacksOfOtherWindows) {
  auto p = AddProduct("P", 1);
  CurrentSession().SetCurrentProduct(p);
  views->psOnFixtureChanged();
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  views->psOnPartSelected(PartOf(Board(p, 1)));
  EXPECT_EQ(Board(p, 1)->Parts()->Current(), PartOf(Board(p, 1)));
  const int before = paints[0];
  views->psOnRedrawNeeded();
  EXPECT_EQ(paints[0], before + 1);
}

}  // namespace
}  // namespace qx::test
