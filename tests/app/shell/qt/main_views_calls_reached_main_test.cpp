// The board views' and the current-item page's neighbours as the real program installs them:
// every member of the main window's views calls that has a do-nothing default is called on the
// shown window (offscreen), and none may end in that default but the ones still listed here with
// their reason; every hook of the current-item page is set.
#include <QGuiApplication>
#include <QCursor>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/project_trees.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/probes_editor.h"
#include "app/base/tree_helpers.h"
#include "app/tree/node_refresh.h"
#include "app/tree/project_tree.h"
#include "app/views/current_page_commands.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/view_port_layout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

using ReachedDefaultsMainTest = ShownMainWindowTest;

// Each member called with empty arguments: no board, no view, no net, index 0.
void CallEveryDefaultedMember(MainViewsCalls& c) {
  std::shared_ptr<clsPart> part1, part2;
  std::shared_ptr<clsNet> net1, net2;
  ViewPortPlacement placement;
  c.ShowProgressBar("", false);
  c.SetProgressMax(0);
  c.SetProgressValue(0);
  c.IncrementProgress(0);
  c.ClearBeadsEdit();
  c.ClearDFTAnalysis();
  c.psInitBeadsEdit(nullptr);
  c.RefreshBeadsCountView(nullptr);
  c.psInitDFTAnalysis(nullptr, false);
  c.SetVersionCombos();
  c.gsShowNetCompareRow(nullptr, nullptr);
  c.gsShowPartCompareRow(nullptr, nullptr);
  c.gsOrderComparePartPair(part1, part2);
  c.gsOrderCompareNetPair(net1, net2);
  c.gsClearTree(0);
  c.gsFillTPSideTree(nullptr);
  c.gsEnsureCBNodeVisible(nullptr, 0);
  c.gsExpandNodeByTag(0, "");
  c.FindTreeViewNet(nullptr);
  c.FindTreeViewPart(nullptr);
  c.FindTreeViewProbe(nullptr, 0);
  c.ListCBProbeCounts();
  c.ShowProbeCoverageCaption("");
  c.SetMainCaption("");
  c.SetCurrentSchematic(nullptr);
  c.psSetNetTreeView(nullptr, nullptr);
  c.psSetPartTreeView(nullptr, nullptr);
  c.FindSchematicText("", 0);
  c.ClearAllHighlights();
  c.psViewPortCommand(nullptr, 5);
  c.gsCancelPlateCursor();
  c.ClearPlateDragCutout();
  c.psRefreshCutoutToolbar();
  c.gsSetPartsVisible(true);
  c.gsShowCBInstanceLabels(false);
  c.SetToolbarButton(0, "", "", -1, "");
  c.SetStatusPanel("", "");
  c.UpdatePlateDatum();
  c.gsRefreshCBPlacementNodes(nullptr);
  c.gsSetToolingDrillAtXY(nullptr, 0, 0);
  c.gsAddKeepOutNode(nullptr, 0);
  c.gsAddProbeableAreaNode(nullptr, 0);
  c.psRefreshBeadKeepoutRows();
  c.SelectBeadRowAt(1, 0, 0);
  c.psRefreshBeadCutDownRows();
  c.PressDFTAnalyzeAreaButton();
  c.gsClearPadRulesLists();
  c.RunDrillMenu();
  c.RunEditItemsMenu();
  c.RunPlatesEditMenu();
  c.RunEditProbesMenu();
  c.RunViewPortMenu("");
  c.ResetTestPointMenuChoices();
  c.gsSyncCompareLayerView(nullptr, nullptr);
  c.RunRenameCBMenu(nullptr, nullptr);
  c.gsUnselectPlateObjects();
  c.gsNudgeMarkerByKey(0, nullptr, 1);
  c.gsRecordDragForUndo();
  c.ShowForm("");
  c.RefreshDisplay();
  c.gsStartRodCursor(0);
  c.gsDrawTransferBlockOutline();
  c.ShowBottomViewFlipMenu();
  c.SizeControls();
  c.SizeViewPorts(false);
  c.SetMousePointer(0);
  c.RefreshSettingsList();
  ViewPortMetrics metrics;
  c.ReadViewPortMetrics(1, metrics);
  c.PlaceViewPort(1, placement);
  c.ViewPortsChanged();
}

TEST_F(ReachedDefaultsMainTest, TheWindowsViewsCallsEndInNoDoNothingDefaultButTheListedOnes) {
  // Still left, by member: why its owner is not reached yet.
  const std::map<std::string, std::string> known = {};
  platform::ClearReachedDefaults();
  CallEveryDefaultedMember(window->Views().Calls());
  const std::vector<std::string> reached = platform::ReachedDefaults();
  std::set<std::string> seen(reached.begin(), reached.end());
  // Only the views' calls are judged here; what they pass on to the shell's interfaces is the
  // shell's own test's to judge.
  for (const std::string& name : reached)
    if (name.rfind("MainViewsCalls::", 0) == 0) {
      EXPECT_TRUE(known.count(name)) << name << " ends in its do-nothing default";
    }
  // A member joined since leaves this list.
  for (const auto& [name, reason] : known) EXPECT_TRUE(seen.count(name)) << name << " is joined: take it off the list";
  platform::ClearReachedDefaults();
}

// The current-item page's hooks: an unset hook is its do-nothing default; the shown window sets
// them all.
TEST_F(ReachedDefaultsMainTest, TheCurrentItemPageHasEveryHookSet) {
  auto* page = window->findChild<CurrentItemWidget*>("picCurrent");
  ASSERT_NE(page, nullptr);
  const CurrentPageHooks& h = page->Commands().hooks;
  const std::vector<std::pair<const char*, bool>> hooks = {
      {"psRunLookUp", bool(h.psRunLookUp)},
      {"psOpenToolWindow", bool(h.psOpenToolWindow)},
      {"ShowForm", bool(h.ShowForm)},
      {"Beep", bool(h.Beep)},
      {"CurrentPart", bool(h.CurrentPart)},
      {"HasCurrentBoard", bool(h.HasCurrentBoard)},
      {"ShowPartTestForm", bool(h.ShowPartTestForm)},
      {"ShowDevice", bool(h.ShowDevice)},
      {"HasProduct", bool(h.HasProduct)},
      {"SetNetsHighlightView", bool(h.SetNetsHighlightView)},
      {"RedrawViewPorts", bool(h.RedrawViewPorts)},
      {"SetCurrentPageVisible", bool(h.SetCurrentPageVisible)},
      {"ListCBProbeCounts", bool(h.ListCBProbeCounts)},
      {"psShowCBProbesReport", bool(h.psShowCBProbesReport)},
      {"ShowTestabilityReport", bool(h.ShowTestabilityReport)},
      {"PrintNetPads", bool(h.PrintNetPads)},
      {"psPrintPartPinsReport", bool(h.psPrintPartPinsReport)},
      {"HighlightNetsWithoutProbes", bool(h.HighlightNetsWithoutProbes)},
      {"UpdateCoverage", bool(h.UpdateCoverage)},
      {"RunBSDLMenu", bool(h.RunBSDLMenu)},
      {"Relayout", bool(h.Relayout)},
  };
  for (const auto& [name, set] : hooks) EXPECT_TRUE(set) << "CurrentPageHooks::" << name << " is unset";
}

// A board moved with the mouse (cursor mode 1) shows its new place in the fixture tree.
TEST_F(ReachedDefaultsMainTest, ABoardMovedInTheViewShowsItsPlaceInTheTree) {
  auto product = CurrentSession().System().Products().Add("P", "P|");
  auto board = product->CircuitBoards().Add("B1");
  board->psSetExtents(0, 0, 4, 4);
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  MainViews& views = window->Views();
  views.SetCurrentCB(product, board, false);
  platform::TreeView* fixture = ProjectTree(trees::kFixture);
  ASSERT_NE(fixture, nullptr);
  // The board's "Place" node under its panel node.
  const auto placeNode = [&]() -> const platform::TreeNode* {
    std::vector<const platform::TreeNode*> stack(fixture->TopNodes().begin(), fixture->TopNodes().end());
    while (!stack.empty()) {
      const platform::TreeNode* n = stack.back();
      stack.pop_back();
      if (n->Tag() == "CBO|" && n->Key().find(gfBuildCBKey(board->Key())) != std::string::npos) return n;
      for (const auto* c : n->Children()) stack.push_back(c);
    }
    return nullptr;
  };
  ASSERT_NE(placeNode(), nullptr);
  const std::string before = placeNode()->Text();
  views.SetCursor(1, 2);
  qsb::QuorvexEvents& e = views.Quorvex1().Events();
  e.MouseDown(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  e.MouseUp(1, 0, 3, 2, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_NE(placeNode(), nullptr);
  EXPECT_NE(placeNode()->Text(), before);
  EXPECT_EQ(placeNode()->Text(), gfGetCBPlaceText(*board));
}

// The pointer the views ask for while they apply a click shows over the window.
TEST_F(ReachedDefaultsMainTest, TheHourglassShowsWhileAClickIsApplied) {
  MainViewsCalls& calls = window->Views().Calls();
  calls.SetMousePointer(11);
  calls.SetMousePointer(11);
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  // The screen's pointer: every window of the program shows it, and one reset takes it off.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  calls.SetMousePointer(0);
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The right click's menus of the menu bar pop at the mouse and their chosen entry runs: the
// view port's "Side" panel offers the bottom view flip, an empty spot of the probes panel the
// probes editor's edit menu, an empty spot of another panel View&Port with its centring item
// named after the view's origin.
class ViewMenusMainTest : public ShownMainWindowTest {
 protected:
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    auto product = CurrentSession().System().Products().Add("P", "P|");
    board = product->CircuitBoards().Add("B1");
    board->psSetExtents(0, 0, 4, 4);
    CurrentSession().SetCurrentProduct(product);
    window->Views().SetCurrentCB(product, board, false);
  }
  void TearDown() override {
    Program().window.designViewMode = 0;
    // The program's one probes editor goes back to editing probes.
    gProbesEditor().SelectWhatClick(0);
    gProbesEditor().mnuSelectWhatChecked = {true, false, false};
    ShownMainWindowTest::TearDown();
  }
  // A right click away from the board, as the view reports it.
  void RightClickAway() {
    MainViews& views = window->Views();
    views.CancelCursor();
    qsb::QuorvexEvents& e = views.Quorvex1().Events();
    e.MouseDownLoc(50, 50);
    e.MouseDown(2, 0, 50, 50, qsb::qviSnapTo::qvSnapToNone);
    e.MouseUp(2, 0, 50, 50, qsb::qviSnapTo::qvSnapToNone);
    views.ClickedDone(views.Quorvex1(), 2, 0, 50, 50, 0);
  }
  bool Shown(const std::string& caption) const {
    for (const platform::Command& row : messages->Last().menuRows)
      if (row.caption == caption) return true;
    return false;
  }
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(ViewMenusMainTest, TheSidePanelsOtherButtonPopsTheBottomViewFlip) {
  MainViews& views = window->Views();
  messages->QueuePopup({"Bottom Vertical Flip"});
  views.sbViewPort_MouseDown(2);
  views.psStatusBarPanelClick(0, "Side");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_TRUE(Shown("Bottom No Flip"));
  EXPECT_EQ(views.Quorvex1().BottomViewFlip(), qsb::qviBottomViewFlip::qvBVFVertical);
  EXPECT_EQ(messages->PendingAnswers(), 0u);
}

TEST_F(ViewMenusMainTest, AnEmptySpotOfTheProbesPanelPopsTheProbesEditorsEditMenu) {
  Program().window.designViewMode = 1;
  messages->QueuePopup({"Edit Both"});
  RightClickAway();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  EXPECT_TRUE(Shown("All On Current CB"));
  EXPECT_TRUE(gProbesEditor().mnuSelectWhatChecked[2]);
  EXPECT_FALSE(gProbesEditor().mnuSelectWhatChecked[0]);
}

// The pop-up over the probes panel is the editor's whole Edit menu, not a reduced copy: every
// row of it, with the paste increment's caption; its "On Mouse Click" starts cursor mode 39 with
// the add-probe pointer.
TEST_F(ViewMenusMainTest, TheProbesPanelsPopUpHoldsEveryRowOfTheEditorsEditMenu) {
  Program().window.designViewMode = 1;
  messages->QueuePopup({"Add Probe", "On Mouse Click"});
  RightClickAway();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  const char* rows[] = {"All On Current CB", "In Area On Current Side", "In Area On Both Sides", "Numbered..",
                        "Repeat Selections On All Circuit Boards", "Edit Both", "Selections", "All Numbers",
                        "Copy", "Paste Selected", "Offset From Mark 1 to Mark 2", "Rotate 90", "Undo Paste",
                        "Increment Pasted Probe Numbers By: 0", "To Current CB", "Move Selected", "Nudge",
                        "Set To Center", "Counter Clockwise", "Move All", "Auto Align To Layer", "ClockWise",
                        "Add Probe", "At Mark 2", "On Mouse Click", "Resize Selected", "Clear All Locks"};
  for (const char* row : rows) EXPECT_TRUE(Shown(row)) << row;
  EXPECT_FALSE(Shown("Probes Editor"));
  EXPECT_EQ(window->Views().gCursorMode, 39);
  EXPECT_EQ(static_cast<int32_t>(window->Views().Quorvex1().MousePointer()), 10);
  window->Views().CancelCursor();
}

// "In Area On Both Sides" from the pop-up starts the main window's box selection of both sides.
TEST_F(ViewMenusMainTest, TheProbesPanelsPopUpStartsTheAreaSelection) {
  Program().window.designViewMode = 1;
  messages->QueuePopup({"Select", "In Area On Both Sides"});
  RightClickAway();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  EXPECT_EQ(window->Views().gCursorMode, 68);
  window->Views().CancelCursor();
}

TEST_F(ViewMenusMainTest, AnEmptySpotOfAnotherPanelPopsTheViewPortMenu) {
  Program().window.designViewMode = 0;
  messages->QueuePopup({"Draw Parts &Only"});
  RightClickAway();
  EXPECT_EQ(messages->PendingAnswers(), 0u);
  EXPECT_TRUE(Shown("Center ViewPort At X,Y (From 0,0)"));
  EXPECT_EQ(window->Views().CircuitBoardView(), 2);
  EXPECT_EQ(static_cast<int32_t>(board->View()), 2);
  // The centring entry names the origin the view measures from (an offset needs its marker).
  for (const auto marker : {qsb::qviWhichMarker::qvMarker1, qsb::qviWhichMarker::qvMarkerDatum}) {
    qsb::qviSides both = qsb::qviSides::qvBoth;
    window->Views().Quorvex1().SetMarker(marker, 1, 1, both, true);
  }
  struct Case {
    qsb::qviOffset offset;
    const char* caption;
  };
  for (const Case& c : {Case{qsb::qviOffset::qvFromMarker1, "Center ViewPort At X,Y Offset From Mark 1"},
                        Case{qsb::qviOffset::qvFromDatum, "Center ViewPort At X,Y Offset From Datum"}}) {
    window->Views().Quorvex1().SetXYOffset(c.offset);
    RightClickAway();
    EXPECT_TRUE(Shown(c.caption)) << c.caption;
  }
}

// The right click's "View&Port" re-evaluates the overlay entries as the menu bar's opening does:
// greyed while both views show the same first product, usable while they differ.
TEST_F(ViewMenusMainTest, TheViewPortPopUpGreysTheOverlayEntriesForOneProduct) {
  Program().window.designViewMode = 0;
  MainViews& views = window->Views();
  const std::string key1 = views.Quorvex1().Key(), key2 = views.Quorvex2().Key();
  auto product = CurrentSession().CurrentProduct();
  ASSERT_TRUE(product);
  for (const auto& other : CurrentSession().System().Products())
    if (other && other != product)
      for (const std::string& key : {key1, key2}) other->InView()->SetVisible(key, false);
  const auto rowEnabled = [&](const std::string& caption) {
    for (const platform::Command& row : messages->Last().menuRows)
      if (row.caption == caption) return std::optional<bool>(row.enabled);
    return std::optional<bool>();
  };
  struct Case {
    bool inSecond, enabled;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.inSecond ? "same product" : "second view without it");
    product->InView()->SetVisible(key1, true);
    product->InView()->SetVisible(key2, c.inSecond);
    RightClickAway();
    ASSERT_TRUE(Shown("Center ViewPort Now"));
    EXPECT_EQ(rowEnabled("Overlay Revisions"), std::optional<bool>(c.enabled));
    EXPECT_EQ(rowEnabled("Overlay Probes"), std::optional<bool>(c.enabled));
  }
}

}  // namespace
}  // namespace qx::test
