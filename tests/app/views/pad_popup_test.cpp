// The pad and test point pop-up: its preparation by pad, test point and net, the order in which
// its choices are carried out, and its commands on a hand-made board through the probe model.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/compare_report_grids.h"
#include "app/base/model_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/mod_nets.h"
#include "app/probes/probe_selection.h"
#include "app/probes/rule_panels.h"
#include "app/base/code_names.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/base/project_trees.h"
#include "app/shell/main_tree_events.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "app/views/view_names.h"
#include "app/views/board_probe_counts.h"
#include "app/views/net_menu_marks.h"
#include "platform/ui/list_view.h"
#include "cadreader/core/import_context.h"
#include "platform/ui/desktop.h"
#include "tests/app/views/pad_popup_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// ---- Preparation ----

struct ShownState {
  const char* key;
  bool enabled;
  const char* caption;  // null: not checked
};

TEST_F(PadPopupTest, PreparationByPadTestPointAndNet) {
  MakeStep();
  const int32_t onN1 = ProbeOn(padN1);
  my->movCBTestPoints->SetTPPartNumber(onN1, "");  // no tip: "None"
  const int32_t onZero = ProbeOn(padZeroNet);
  const int32_t alternate = my->AddAlternate(top->PadX(padN1Second), top->PadY(padN1Second), 1, 1, nets[0]->ID());
  my->AddTestPoint("", 0, 0, 5, 5, 1, 1, "", 0, 0, false);  // on no pad
  const int32_t offPad = MainCount();
  const int32_t onN2 = ProbeOn(padN2);
  ASSERT_GT(alternate, 0);
  struct Case {
    const char* name;
    int32_t pad, tp;
    bool alternate;
    std::vector<ShownState> rows;
  };
  const std::vector<Case> cases = {
      {"pad without a test point", padN2, 0, false,
       {{"mnuPlaceWithMouse(0)", true, "Add Probe"}, {"mnuPlaceWithMouse(1)", false, nullptr},
        {"mnuPlaceWithMouse(3)", false, nullptr}, {"mnuPlaceWithMouse(5)", true, nullptr},
        {"mnuPlaceWithMouse(7)", false, nullptr}, {"NudgeMenu", false, nullptr}, {"ResizeMenu(1)", false, nullptr},
        {"TipTypeMenu", false, nullptr}, {"TwistedPairMenu", false, nullptr}, {"LockProbeMenu", false, nullptr},
        {"SelectProbeMenu", false, nullptr}, {"AccessMenu", true, nullptr}}},
      {"main probe", padN1, onN1, false,
       {{"mnuPlaceWithMouse(0)", true, nullptr}, {"mnuPlaceWithMouse(1)", true, nullptr},
        {"mnuPlaceWithMouse(3)", true, "Delete Probe"}, {"mnuPlaceWithMouse(7)", true, nullptr},
        {"NudgeMenu", true, nullptr}, {"ResizeMenu(1)", true, nullptr}, {"TipTypeMenu", true, nullptr},
        {"mnuTipType(0)", true, "None"}, {"TwistedPairMenu", true, nullptr}, {"LockProbeMenu", true, nullptr},
        {"SelectProbeMenu", true, nullptr}, {"ProbeNetMenu(0)", true, nullptr}}},
      {"alternate", padN1Second, alternate, true,
       {{"mnuPlaceWithMouse(1)", false, nullptr}, {"mnuPlaceWithMouse(3)", true, "Delete Alternate"},
        {"ResizeMenu(1)", false, nullptr}, {"TipTypeMenu", false, nullptr}, {"TwistedPairMenu", false, nullptr},
        {"LockProbeMenu", false, nullptr}, {"NudgeMenu", true, nullptr}, {"SelectProbeMenu", true, nullptr}}},
      {"test point given without its pad", 0, onN2, false,
       {{"mnuPlaceWithMouse(0)", true, nullptr}, {"mnuPlaceWithMouse(5)", true, nullptr},
        {"AccessMenu", true, nullptr}}},
      {"test point on no pad", 0, offPad, false,
       {{"mnuPlaceWithMouse(0)", false, nullptr}, {"mnuPlaceWithMouse(5)", false, nullptr},
        {"AccessMenu", false, nullptr}, {"mnuPlaceWithMouse(3)", true, "Delete Probe"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({}, c.pad, c.tp, c.alternate), 0);
    for (const ShownState& r : c.rows) {
      const platform::Command& row = ShownRow(r.key);
      EXPECT_EQ(row.enabled, r.enabled) << r.key;
      EXPECT_TRUE(row.visible) << r.key;
      if (r.caption) {
        EXPECT_EQ(row.caption, r.caption) << r.key;
      }
    }
  }

  // The pad's access is the one access checked.
  top->SetPadAccess(padN2, qsb::qviAccessType::qvATNoProbe);
  Run({}, padN2, 0);
  for (int i = 0; i <= 7; ++i)
    EXPECT_EQ(ShownRow("mnuPadAccess(" + std::to_string(i) + ")").checked, i == 2) << i;

  // Net IDs 0 and above 8388606 name no net: the lock keeps its last check mark; a known net
  // shows the probe's lock.
  my->SetProbeLocked(my->movCBTestPoints->TPID(onN1), true);
  Run({}, padN1, onN1);
  EXPECT_TRUE(ShownRow("LockProbeMenu").checked);
  Run({}, padZeroNet, onZero);
  EXPECT_EQ(PopupMenus().gPadNetID, 0);
  EXPECT_TRUE(ShownRow("LockProbeMenu").checked);
  Run({}, padViaTop, 0);
  EXPECT_EQ(PopupMenus().gPadNetID, kNoNetID);
  EXPECT_TRUE(ShownRow("LockProbeMenu").checked);
  my->SetProbeLocked(my->movCBTestPoints->TPID(onN1), false);
  Run({}, padN1, onN1);
  EXPECT_FALSE(ShownRow("LockProbeMenu").checked);

  // A series placing drilled alternates offers to add an alternate.
  series->SetDrilledAlternate(true);
  Run({}, padN2, 0);
  EXPECT_EQ(ShownRow("mnuPlaceWithMouse(0)").caption, "Add Alternate");
  // The place-with-mouse item shows the cursor mode.
  views->gCursorMode = kPlaceWithMouseMode;
  Run({}, padN2, 0);
  EXPECT_TRUE(ShownRow("mnuAddTestPoint(3)").checked);
}

// The "Probe Tip" row names the probe's tip as the library describes it, not its shape.
TEST_F(PadPopupTest, TheTipRowShowsTheLibraryTipOfTheProbe) {
  MakeStep();
  ProbeLibraryTables& tables = ProbeLib().tables;
  const ProbeLibraryTables kept = tables;
  ProbePointDef tip;
  tip.PartNumber = "XP100-A";
  tip.Desc = "Crown Tip";
  tip.ProbeSize = 1;
  tip.THShape = 3;
  tip.SpringName = "Standard", tip.Spring = 5.5f;
  tip.LoSpringName = "Low", tip.LoSpring = 3.5f;
  tables.ProbePointDefs.push_back(tip);
  const int32_t tp = ProbeOn(padN1);
  qsb::Fixture& set = *my->movCBTestPoints;
  set.SetTPFamily(tp, 1);
  struct Case {
    const char* name;
    std::string partNumber;
    int32_t shape;
    float spring;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {"a shape and no part number", "", 3, 0.0f, "None"},
      {"a part number the library contains", "p100", 3, 3.0f, "XP100-A:  Crown Tip, Spring: Low, 3.5 oz"},
      {"a part number of no tip", "Q7", 3, 5.5f, "Q7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set.SetTPPartNumber(tp, c.partNumber);
    set.SetTPTipType(tp, c.shape);
    set.SetTPSpring(tp, c.spring);
    EXPECT_EQ(Run({}, padN1, tp), 0);
    EXPECT_EQ(ShownRow("mnuTipType(0)").caption, c.caption);
  }
  tables = kept;
}

TEST_F(PadPopupTest, NetItemsAreMarkedFromThePadsNet) {
  nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
  nets[0]->SetCoverage(qsb::qviCoverage::qvCInOnly);
  gfToggleNetTestFlag(nets[0].get(), 4, false);  // critical
  Run({}, padN1, 0);
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(ShownRow("mnuNetClass(" + std::to_string(i) + ")").checked, i == 4) << i;
  EXPECT_TRUE(ShownRow("mnuNetCoverage(0)").checked);  // in-only shows "None"
  for (int i = 0; i <= 4; ++i)
    EXPECT_EQ(ShownRow("mnuEditNetProbe(" + std::to_string(i) + ")").checked, i == 3) << i;
  nets[1]->SetCoverage(qsb::qviCoverage::qvCBiDir);
  Run({}, padN2, 0);
  EXPECT_TRUE(ShownRow("mnuNetCoverage(2)").checked);
  EXPECT_FALSE(ShownRow("mnuNetCoverage(0)").checked);
  EXPECT_FALSE(ShownRow("mnuEditNetProbe(3)").checked);
}

// ---- Dispatch ----

TEST_F(PadPopupTest, ChoicesReachTheirCommandInOrder) {
  using P = PadPopupCommand;
  struct Case {
    const char* name;
    std::function<void(PopupChoices&)> set;
    P expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](PopupChoices&) {}, P::None},
      {"capture before everything", [](PopupChoices& c) { c.gCaptureChoice = 0, c.gMenuChoice = 0; }, P::PadToStep},
      {"net to group", [](PopupChoices& c) { c.gCaptureChoice = 1, c.gMenuChoice = 3; }, P::NetToGroup},
      {"to pad before probe net", [](PopupChoices& c) { c.gMenuChoice = 0, c.mProbeNetChoice = 0; }, P::ToPad},
      {"with mouse click", [](PopupChoices& c) { c.gMenuChoice = 1; }, P::WithMouseClick},
      {"delete before resize", [](PopupChoices& c) { c.gMenuChoice = 3, c.gResizeChoice = 2; }, P::Delete},
      {"number current probe", [](PopupChoices& c) { c.gMenuChoice = 7; }, P::NumberCurrentProbe},
      {"probe net before nudge", [](PopupChoices& c) { c.mProbeNetChoice = 0, c.gMenuChoice = 9; },
       P::SetToCurrentNet},
      {"clear probe net", [](PopupChoices& c) { c.mProbeNetChoice = 1; }, P::ClearProbeNet},
      {"nudge right", [](PopupChoices& c) { c.gMenuChoice = 12; }, P::Nudge},
      {"set to center", [](PopupChoices& c) { c.gMenuChoice = 14, c.gResizeChoice = 1; }, P::SetToCenter},
      {"resize before twisted", [](PopupChoices& c) { c.gResizeChoice = 4, c.gTwistedChoice = 1; }, P::Resize},
      {"twisted before tip", [](PopupChoices& c) { c.gTwistedChoice = 2, c.gTipTypeChosen = true; }, P::Twisted},
      {"tip before lock", [](PopupChoices& c) { c.gTipTypeChosen = true, c.gLockProbeChosen = true; },
       P::ProbeTip},
      {"lock before access", [](PopupChoices& c) { c.gLockProbeChosen = true, c.gPadAccessChoice = 0; }, P::Lock},
      {"access 0 counts", [](PopupChoices& c) { c.gPadAccessChoice = 0, c.gNetClassChoice = 3; }, P::PadAccess},
      {"class None does not count", [](PopupChoices& c) { c.gNetClassChoice = 0; }, P::None},
      {"class before supply", [](PopupChoices& c) { c.gNetClassChoice = 10, c.gPowerSupplyChosen = true; },
       P::NetClass},
      {"supply before net probe", [](PopupChoices& c) { c.gPowerSupplyChosen = true, c.gNetProbeChoice = 0; },
       P::PowerSupply},
      {"net probe before relay", [](PopupChoices& c) { c.gNetProbeChoice = 0, c.gAddGPRelayChosen = true; },
       P::NetProbe},
      {"relay before select", [](PopupChoices& c) { c.gAddGPRelayChosen = true, c.gSelectProbeChosen = true; },
       P::GPRelay},
      {"select before coverage", [](PopupChoices& c) { c.gSelectProbeChosen = true, c.mNetCoverageChoice = 0; },
       P::SelectProbe},
      {"coverage before numbering", [](PopupChoices& c) { c.mNetCoverageChoice = 1, c.gNumberProbesOnNet = true; },
       P::Coverage},
      {"number on net", [](PopupChoices& c) { c.gNumberProbesOnNet = true; }, P::NumberProbesOnNet},
  };
  for (const Case& c : cases) {
    PopupChoices choices;
    c.set(choices);
    EXPECT_EQ(gfPadPopupCommand(choices), c.expected) << c.name;
  }
}

TEST_F(PadPopupTest, DismissalDoesNothingAndLockedDeleteReturnsTwo) {
  MakeStep();
  const int32_t tp = ProbeOn(padN1);
  EXPECT_EQ(Run({"Delete Probe"}, padN1, tp), kPadPopupDeleteChosen);
  EXPECT_EQ(MainCount(), 0);
  const int32_t again = ProbeOn(padN1);
  // An earlier pop-up's choice is not acted on again.
  EXPECT_EQ(Run({}, padN1, again), 0);
  EXPECT_EQ(MainCount(), 1);
  my->movCBTestPoints->SetTPLocked(again, true);
  messages->ClearShown();
  EXPECT_EQ(Run({"Delete Probe"}, padN1, again), kPadPopupDeleteChosen);
  EXPECT_EQ(MainCount(), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Probe is locked!"});
}

// ---- Adding, moving, deleting ----

TEST_F(PadPopupTest, ToPadNeedsAStepAndAddsOneProbe) {
  Run({"Add Probe", "To Pad"}, padN2, 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"No Place Probe step is selected!"});
  EXPECT_EQ(MainCount(), 0);
  MakeStep();
  messages->ClearShown();
  Run({"Add Probe", "To Pad"}, padN2, 0);
  ASSERT_EQ(MainCount(), 1);
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(1), nets[1]->ID());
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPX(1), 3.0f);
}

// "To Pad" on a pad of a net marks the pad with the view arrow, rewrites the probe count nodes,
// shows the net alone in the current-net page and lists the board's probe counts; on a pad of no
// net the count nodes follow too.
TEST_F(PadPopupTest, ToPadMarksThePadAndRefreshesCountsAndTheNetPage) {
  InitTreeViews();
  MakeStep();
  platform::TreeView& counts = *ProjectTree(trees::kCurrentProbes);
  counts.Add("", platform::TreeRelation::Child, {.key = "CNT|TPA|", .text = "All", .tag = "TPA|"});
  my->AddResultsKey("CNT|TPA|");
  platform::TreeView& netPage = *ProjectTree(trees::kCurrentNets);
  netPage.Clear();
  views->Quorvex1().SetSide(qsb::qviSides::qvTop);
  padCalls->log.clear();

  Run({"Add Probe", "To Pad"}, padN2, 0);
  ASSERT_EQ(MainCount(), 1);
  EXPECT_TRUE(views->Quorvex1().Arrow(1));
  EXPECT_FLOAT_EQ(views->Quorvex1().ArrowLoc(1, qsb::qviAxes::qvXAxis), top->PadX(padN2));
  EXPECT_EQ(counts.Find("CNT|TPA|")->Text(), "All: 1");
  ASSERT_EQ(netPage.TopNodes().size(), 1u);
  EXPECT_NE(netPage.TopNodes().front()->Text().find("N2"), std::string::npos);
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 1);
  EXPECT_TRUE(Program().flags.gbDataChanged);

  Run({"Add Probe", "To Pad"}, padViaTop, 0);
  ASSERT_EQ(MainCount(), 2);
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(2), 0);
  EXPECT_EQ(counts.Find("CNT|TPA|")->Text(), "All: 2");
}

TEST_F(PadPopupTest, PlaceWithMouseTogglesOverTwoPopups) {
  Run({"Add Probe", "Place With Mouse Click"}, padN2, 0);
  EXPECT_EQ(views->gCursorMode, kPlaceWithMouseMode);
  Run({"Add Probe", "Place With Mouse Click"}, padN2, 0);
  EXPECT_TRUE(ShownRow("mnuAddTestPoint(3)").checked);
  EXPECT_NE(views->gCursorMode, kPlaceWithMouseMode);
}

TEST_F(PadPopupTest, ToNetPlacesOnTheWholeNetAtOnce) {
  MakeStep();
  Run({"Add Probe", "To Net"}, padN1, 0);
  // N1 has three pads on the top; the step's group places per its rules, at least one probe.
  int32_t onN1 = 0;
  for (int32_t i = 1; i <= MainCount(); ++i) onN1 += my->movCBTestPoints->TPPNetID(i) == nets[0]->ID();
  EXPECT_GE(onN1, 1);
  EXPECT_EQ(onN1, MainCount());
}

TEST_F(PadPopupTest, DeletingAProbeRefreshesCountsAnAlternateOnlyTheViews) {
  const int32_t tp = ProbeOn(padN1);
  const int32_t alt = my->AddAlternate(1, 3, 1, 1, nets[0]->ID());
  ASSERT_GT(alt, 0);
  padCalls->log.clear();
  Run({"Delete Alternate"}, padN1Second, alt, true);
  EXPECT_EQ(my->movAltTestPoints->TPCount(), 0);
  EXPECT_EQ(MainCount(), 1);
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 0);
  Run({"Delete Probe"}, padN1, tp);
  EXPECT_EQ(MainCount(), 0);
  EXPECT_EQ(padCalls->Count("ListCBProbeCounts"), 1);
  EXPECT_EQ(top->PadAccess(padN1), qsb::qviAccessType::qvATAccessible);
}

// A right click on a pad node of the project tree leaves the expanded probe count nodes as they
// are; one on a board view collapses and expands them again (their children listed anew).
TEST_F(PadPopupTest, DeletingFromATreePadNodeDoesNotReExpandTheProbeCounts) {
  InitTreeViews();
  SetTreeClickCalls(std::make_shared<MainTreeClickCalls>());
  platform::TreeView& counts = *ProjectTree(trees::kCurrentProbes);
  counts.Add("", platform::TreeRelation::Child, {.key = "CNT|ALL|", .text = "All", .tag = "TPA|"});
  counts.Add("CNT|ALL|", platform::TreeRelation::Child, {.key = "CNT|ALL|1|", .text = "1"});
  counts.SetExpanded("CNT|ALL|", true);
  my->AddResultsKey("CNT|ALL|");
  int expands = 0;
  const auto expand = counts.events.Expand;
  counts.events.Expand = [&](const platform::TreeNode& node) {
    ++expands;
    if (expand) expand(node);
  };
  platform::TreeView padTree;
  const std::string padKey = "CBTK|NT|1|TPADS|TPAD|" + std::to_string(padN1) + "|";
  padTree.Add("", platform::TreeRelation::Child, {.key = padKey, .text = "pad", .tag = "TPAD|"});
  struct Case {
    const char* from;
    bool tree;
    int expands;
  };
  for (const Case& c : {Case{"tree", true, 0}, Case{"view", false, 1}}) {
    expands = 0;
    const int32_t tp = ProbeOn(padN1);
    if (c.tree) {
      messages->QueuePopup({"Delete Probe"});
      gsPadNodeClick(2, 1, padTree, *padTree.Find(padKey), *my);
    } else {
      Run({"Delete Probe"}, padN1, tp);
    }
    EXPECT_EQ(MainCount(), 0) << c.from;
    EXPECT_EQ(expands, c.expands) << c.from;
    EXPECT_TRUE(counts.Find("CNT|ALL|")->Expanded()) << c.from;
  }
  counts.events.Expand = expand;
  SetTreeClickCalls(nullptr);
}

// A pad node's pop-up acts on the set its probe was found in, also after a right click on an
// alternate in a board view.
TEST_F(PadPopupTest, ATreePadNodeActsOnTheMainProbeAfterAnAlternateWasClicked) {
  SetTreeClickCalls(std::make_shared<MainTreeClickCalls>());
  const int32_t tp = ProbeOn(padN1);
  const int32_t alt = my->AddAlternate(1, 3, 1, 1, nets[0]->ID());
  ASSERT_GT(alt, 0);
  Run({}, padN1Second, alt, true);  // the board view's pop-up on the alternate, dismissed
  board->Fixtures()->SetCurrent(my->movCBTestPoints);  // the tree looks in the current set
  platform::TreeView padTree;
  const std::string padKey = "CBTK|NT|1|TPADS|TPAD|" + std::to_string(padN1) + "|";
  padTree.Add("", platform::TreeRelation::Child, {.key = padKey, .text = "pad", .tag = "TPAD|"});
  messages->QueuePopup({"Delete Probe"});
  gsPadNodeClick(2, 1, padTree, *padTree.Find(padKey), *my);
  EXPECT_EQ(MainCount(), tp - 1);
  EXPECT_EQ(my->movAltTestPoints->TPCount(), 1);
  SetTreeClickCalls(nullptr);
}

// ---- Nudging, centring, resizing, numbering ----

TEST_F(PadPopupTest, NudgeDirectionFollowsTheFlippedBottomView) {
  struct Case {
    int32_t side, flip, direction, expected;
  };
  const Case cases[] = {
      {1, 1, 2, 2}, {1, 2, 0, 0},                // the top view swaps nothing
      {2, 1, 2, 3}, {2, 1, 3, 2}, {2, 1, 0, 0},  // horizontal flip: left and right swap
      {2, 2, 0, 1}, {2, 2, 1, 0}, {2, 2, 2, 2},  // vertical flip: up and down swap
      {2, 0, 2, 2},
  };
  for (const Case& c : cases) {
    MainView().SetSide(static_cast<qsb::qviSides>(c.side));
    MainView().SetBottomViewFlip(static_cast<qsb::qviBottomViewFlip>(c.flip));
    EXPECT_EQ(gfGetBoardNudgeDirection(MainView(), c.direction), c.expected)
        << c.side << " " << c.flip << " " << c.direction;
  }

  // Through the pop-up on a bottom view flipped horizontally: left moves right on the board.
  ProbeLib().params.NudgeFromEdge = false;
  ProbeLib().params.NudgeDistance = 0.01f;
  const int32_t tp = ProbeOn(padN2);
  MainView().SetSide(qsb::qviSides::qvBottom);
  MainView().SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFHorizontal);
  Run({"Nudge Probe", "Nudge Left"}, padN2, tp);
  EXPECT_GT(my->movCBTestPoints->TPX(tp), 3.0f);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPY(tp), 1.0f);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  Run({"Nudge Probe", "Set To Center"}, padN2, tp);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPX(tp), 3.0f);

  // A probe on no pad has no centre: it stays where it is, and the project is still marked.
  my->AddTestPoint("", 0, 0, 5.5f, 5.5f, 1, 1, "", 0, 0, false);
  const int32_t offPad = MainCount();
  Program().flags.gbDataChanged = false;
  Run({"Nudge Probe", "Set To Center"}, 0, offPad);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPX(offPad), 5.5f);
  EXPECT_FLOAT_EQ(my->movCBTestPoints->TPY(offPad), 5.5f);
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

TEST_F(PadPopupTest, ResizeAsksOnlyForAnotherCollision) {
  const int32_t tp = ProbeOn(padN1);
  Run({"Resize", "50 Mil"}, padN1, tp);
  EXPECT_TRUE(Messages().empty());  // its only collision is itself
  EXPECT_EQ(my->GetTPProbeSize(tp), 3);
  // A probe 0.02 away collides at 100 mil; No changes nothing.
  my->AddTestPoint("", 0, 0, 1.02f, 1.0f, 1, 3, "", nets[0]->ID(), 0, false);
  Run({"Resize", "100 Mil"}, padN1, tp, false, {platform::MsgBoxResult::No});
  EXPECT_EQ(Messages(), std::vector<std::string>{"New probe size conflicts with probe spacing rules! Continue?"});
  EXPECT_EQ(my->GetTPProbeSize(tp), 3);
}

TEST_F(PadPopupTest, NumberAllProbesOnNetFromTenWithIncrement) {
  for (int32_t pad : {padN1, padN1Second, padR1Pin2}) ProbeOn(pad);
  messages->QueuePopup({"Number All Probes On Net", "Increment From Start Number"});
  messages->QueueText("10");
  PopupMenus().gAlternateTPSet = false;
  RunPlaceOnPadMenu(*my, *board, top.get(), padN1, 0, true);
  std::vector<int32_t> numbers;
  for (int32_t i = 1; i <= MainCount(); ++i) numbers.push_back(my->movCBTestPoints->TPNumber(i));
  EXPECT_EQ(numbers, (std::vector<int32_t>{10, 11, 12}));
  EXPECT_EQ(Messages().back(), "Numbered 3 Probes on N1.");
}

// ---- Probe, pad and net attributes ----

TEST_F(PadPopupTest, SetToCurrentNetGivesANetlessPadAndItsViaTheNet) {
  auto via = my->AddTestPoint("", 0, padViaTop, 5, 1, 1, 1, "", 0, 0, false);
  ASSERT_GT(via, 0);
  const int32_t tp = MainCount();
  top->SetQVPadType(padViaTop, qsb::qviPadType::qvPTVia);
  ASSERT_GT(padViaBottom, 0);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
  Run({"Probe Net", "Set To Current Net"}, padViaTop, tp);
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(tp), nets[2]->ID());
  EXPECT_EQ(top->PadNetID(padViaTop), nets[2]->ID());
  EXPECT_EQ(bottom->PadNetID(padViaBottom), nets[2]->ID());
  EXPECT_EQ(PopupMenus().gPadNetID, nets[2]->ID());

  // On a pad of a net only the probe's net changes.
  const int32_t onN1 = ProbeOn(padN1);
  // Yes to "The probe already has a net.  Continue?".
  Run({"Probe Net", "Set To Current Net"}, padN1, onN1, false, {platform::MsgBoxResult::Yes});
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(onN1), nets[2]->ID());
  EXPECT_EQ(top->PadNetID(padN1), nets[0]->ID());

  Run({"Probe Net", "Clear Probe Net"}, padN1, onN1, false, {platform::MsgBoxResult::Yes});
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(onN1), 0);
}

// A via on a second top-surface trace layer gives its net to the via at its place on the bottom
// trace layer (the same layer type on the other surface), not to the top layer's via.
TEST_F(PadPopupTest, SetToCurrentNetOnASecondTopLayerReachesTheBottomVia) {
  std::string key = "Top2";  // a key of its own: not the top trace layer handed back
  auto top2 = board->Layers()->Add("Top2", qsb::qviLayerTypes::qvLTTrace, "Top", &key);
  ASSERT_NE(top2, top);
  ASSERT_EQ(top2->Surface(), qsb::qviSides::qvTop);
  Pad(top2, 5, 1, kNoNetID, 2);
  const int32_t padTop2 = top2->FindPad(5, 1);
  ASSERT_GT(padTop2, 0);
  my->AddTestPoint("", 0, padTop2, 5, 1, 1, 1, "", 0, 0, false);
  const int32_t tp = MainCount();
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
  top2->SetQVPadType(padTop2, qsb::qviPadType::qvPTVia);
  ASSERT_EQ(top2->QVPadType(padTop2), qsb::qviPadType::qvPTVia);
  messages->QueuePopup({"Probe Net", "Set To Current Net"});
  RunPlaceOnPadMenu(*my, *board, top2.get(), padTop2, tp, true);
  EXPECT_EQ(top2->PadNetID(padTop2), nets[2]->ID());
  EXPECT_EQ(bottom->PadNetID(padViaBottom), nets[2]->ID());
  EXPECT_EQ(top->PadNetID(padViaTop), kNoNetID) << "the top layer is on the same side";
}

TEST_F(PadPopupTest, LockAccessClassAndCoverage) {
  const int32_t tp = ProbeOn(padN1);
  const int32_t id = my->movCBTestPoints->TPID(tp);
  Run({"Lock"}, padN1, tp);
  EXPECT_TRUE(my->ProbeLocked(id));
  Run({"Lock"}, padN1, tp);
  EXPECT_FALSE(my->ProbeLocked(id));

  Run({"Pad Access", "Preferred"}, padN2, 0);
  EXPECT_EQ(top->PadAccess(padN2), qsb::qviAccessType::qvATPreferred);

  Run({"Set Net Class", "Ground"}, padN2, 0);
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCGround);
  Run({"Set Net Class", "None"}, padN2, 0);
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCGround);
  // Two pins: "This net has more than one pin!  Continue?".
  Run({"Set Net Class", "No Connect"}, padN2, 0, false, {platform::MsgBoxResult::Yes});
  EXPECT_TRUE(nets[1]->NoConnect());
  Run({"Set Net Class", "Show Net Class Identifier"}, padN2, 0);
  EXPECT_EQ(padCalls->Count("ShowForm frmNetClass"), 1);

  Run({"Boundary Scan Coverage", "Out Only"}, padN2, 0);
  EXPECT_EQ(static_cast<int32_t>(nets[1]->Coverage()), 1);
  // Without a net nothing is set.
  Run({"Boundary Scan Coverage", "Interconnect (In+Out)"}, padViaTop, 0);
  EXPECT_EQ(static_cast<int32_t>(nets[1]->Coverage()), 1);

  Run({"Set Net Probe", "Critical"}, padN2, 0);
  Run({}, padN2, 0);
  EXPECT_TRUE(ShownRow("mnuEditNetProbe(3)").checked);
}

// An alternate's "Lock" and "Select Probe" marks are its own, and "Select Probe" toggles the
// alternate, not the main-set probe of the same index.
TEST_F(PadPopupTest, AnAlternatesLockAndSelectMarksAreItsOwn) {
  const int32_t main = ProbeOn(padN1);
  const int32_t alt = my->AddAlternate(top->PadX(padN1Second), top->PadY(padN1Second), 1, 1, nets[0]->ID());
  ASSERT_EQ(alt, main);  // the same index in the two sets
  my->SetProbeSelected(main, false);
  qsb::Fixture& alternates = *my->movAltTestPoints;
  alternates.SetTPLocked(alt, true);
  gsSelectTestPoint(alternates, alt, true);
  Run({}, padN1Second, alt, true);
  EXPECT_TRUE(ShownRow("LockProbeMenu").checked);
  EXPECT_TRUE(ShownRow("SelectProbeMenu").checked);

  Run({"Select Probe"}, padN1Second, alt, true);
  EXPECT_FALSE(gfIsTestPointSelected(alternates, alt));
  EXPECT_FALSE(my->ProbeSelected(main));
  Run({}, padN1Second, alt, true);
  EXPECT_FALSE(ShownRow("SelectProbeMenu").checked);
  Run({"Select Probe"}, padN1Second, alt, true);
  EXPECT_TRUE(gfIsTestPointSelected(alternates, alt));
  EXPECT_FALSE(my->ProbeSelected(main));

  // The main-set probe keeps its own marks.
  alternates.SetTPLocked(alt, false);
  my->SetProbeLocked(my->movCBTestPoints->TPID(main), true);
  Run({}, padN1, main);
  EXPECT_TRUE(ShownRow("LockProbeMenu").checked);
  EXPECT_FALSE(ShownRow("SelectProbeMenu").checked);
  Run({}, padN1Second, alt, true);
  EXPECT_FALSE(ShownRow("LockProbeMenu").checked);
}

// "Select Probe" makes the probe's board current again also when it is current already, which
// clears the current part and net.
TEST_F(PadPopupTest, SelectProbeMakesTheBoardCurrentAgain) {
  const int32_t tp = ProbeOn(padN1);
  my->SetProbeSelected(tp, false);
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[1]);
  board->Parts()->SetCurrent(r1);
  padCalls->log.clear();
  Run({"Select Probe"}, padN1, tp);
  EXPECT_TRUE(my->ProbeSelected(tp));
  EXPECT_EQ(views->CurrentCB(), board);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  EXPECT_EQ(board->Parts()->Current(), nullptr);
  EXPECT_EQ(padCalls->Count("gsClearTree 8"), 1);
}

// A model call that fails is skipped without a message: the command's refresh steps still run.
TEST_F(PadPopupTest, AFailingModelCallIsSkippedQuietlyAndTheRefreshStillRuns) {
  MakeStep();
  platform::ListView& groupRules = RulePanels().lsvPadRules[1];
  gsSetupGroupRulesList(groupRules);
  auto& follower = NetClassSetHook();
  const auto kept = follower;
  follower = [](qsb::Net&, int32_t) { throw std::runtime_error("the class follower failed"); };
  padCalls->log.clear();
  Run({"Set Net Class", "Ground"}, padN2, 0);
  follower = kept;
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_TRUE(Messages().empty());
  // The group rules show the net's new class.
  EXPECT_EQ(groupRules.Find("Class")->Column(1), gfGetNetClassName(4, true));

  // The next command runs as usual.
  Run({"Set Net Class", "Clock"}, padN2, 0);
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCClk);
  EXPECT_TRUE(Messages().empty());
}

// The pop-up's calls with the current-net display as the window has it: the page's net pair and
// the view ports' "Net" panels.
class NetDisplayCalls : public PadPopupCalls {
 public:
  void gsShowNetCompare(qsb::Net* a, qsb::Net* b) override { MainViewsCalls::gsShowNetCompare(a, b); }
  void psSetNetPanels() override { MainViewsCalls::psSetNetPanels(); }
  void ClearCurrentNetDisplay() override { MainViewsCalls::ClearCurrentNetDisplay(); }
};

// "Set Net Probe" on a pad without a net shows the rules of no net: the current net's page and
// panels are emptied, as for any other net taken away.
TEST_F(PadPopupTest, NetProbeRowOnANetlessPadEmptiesTheCurrentNetDisplay) {
  auto display = std::make_shared<NetDisplayCalls>();
  padCalls = display;
  calls = display;
  views->SetCalls(display);
  views->SetCurrentNet(nets[1], false, nullptr);
  ASSERT_TRUE(gCompareShown().Net1);
  ASSERT_EQ(gCompareShown().Net1->mhrNet, nets[1]);
  ASSERT_EQ(views->Port(0).sbViewPort.Find("Net")->text, "N2");
  Run({"Set Net Probe", "Critical"}, padViaTop, 0);
  EXPECT_FALSE(gCompareShown().Net1);
  EXPECT_FALSE(gCompareShown().Net2);
  EXPECT_EQ(gCompareShown().NetCaption, "");  // no pair: no names (the frame keeps its "Net")
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(views->Port(i).sbViewPort.Find("Net")->text, "") << i;
  // A pad of a net keeps the display.
  views->SetCurrentNet(nets[1], false, nullptr);
  Run({"Set Net Probe", "Critical"}, padN2, 0);
  ASSERT_TRUE(gCompareShown().Net1);
  EXPECT_EQ(gCompareShown().Net1->mhrNet, nets[1]);
  EXPECT_EQ(views->Port(0).sbViewPort.Find("Net")->text, "N2");
}

// The probe count display's texts, row by row.
std::vector<std::string> CountRows() {
  std::vector<std::string> rows;
  for (const platform::ListItem& item : gCBProbeCountsList().Items()) {
    std::string row = item.text;
    for (const std::string& column : item.subItems) row += "|" + column;
    rows.push_back(row);
  }
  return rows;
}

// A net made no-connect from the pad pop-up leaves the nets counted: the window's count display
// is listed again at once and shows the board as it now is.
TEST_F(PadPopupTest, NoConnectRefreshesTheCountDisplay) {
  gsListCBProbeCounts(my.get());
  const std::vector<std::string> before = CountRows();
  const int listed = padCalls->Count("ListCBProbeCounts");
  Run({"Set Net Class", "No Connect"}, padN2, 0, false, {platform::MsgBoxResult::Yes});
  ASSERT_TRUE(nets[1]->NoConnect());
  EXPECT_GT(padCalls->Count("ListCBProbeCounts"), listed);
  const std::vector<std::string> shown = CountRows();
  EXPECT_NE(shown, before);
  gsListCBProbeCounts(my.get());
  EXPECT_EQ(shown, CountRows());
}

// ---- Capture ----

TEST_F(PadPopupTest, CapturePadToStepByThePartUnderThePad) {
  MakeStep();
  auto group = step->Group();
  Run({"Capture..", "Pad To Step"}, padTP1, 0);
  EXPECT_EQ(group->PartsLike(), "T*");
  EXPECT_EQ(group->PlaceOnPartTypes(), 5);
  Run({"Capture..", "Pad To Step"}, padR1Pin1, 0);
  EXPECT_EQ(group->PartsLike(), "");
  EXPECT_EQ(group->PlaceOnPartTypes(), 6);
  group->SetPartsLike("X*");
  Run({"Capture..", "Pad To Step"}, padN1, 0);  // no part under it
  EXPECT_EQ(group->PartsLike(), "");

  // In the manual template mode the series turns to the side in view.
  Placement().mode = 1;
  MainView().SetSide(qsb::qviSides::qvBottom);
  Run({"Capture..", "Pad To Step"}, padN1, 0);
  EXPECT_EQ(series->Side(), 2);
  Placement().mode = 0;

  // A one-pin part without a name still counts as one: any name ("*"), "1 Pin".
  Pad(top, 6, 6, nets[2]->ID());
  auto unnamed = board->Parts()->Add("", qsb::qviSides::qvTop, 6.0f, 6.0f, 0.2f, 0.2f);
  unnamed->PinAdd1("1", 6, 6, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  ASSERT_EQ(unnamed->Name(), "");
  board->Parts()->psBuildPartsSearchTable();
  Run({"Capture..", "Pad To Step"}, top->FindPad(6, 6), 0);
  EXPECT_EQ(group->PartsLike(), "*");
  EXPECT_EQ(group->PlaceOnPartTypes(), 5);
}

TEST_F(PadPopupTest, NetToGroupNamesThePadsNetOrBeeps) {
  MakeStep();
  auto group = step->Group();
  Run({"Capture..", "Net To Group"}, padN2, 0);
  EXPECT_EQ(group->Net(), "N2");
  EXPECT_EQ(group->PlaceOnNets(), 2);
  Run({"Capture..", "Net To Group"}, padViaTop, 0);
  EXPECT_EQ(group->Net(), "");
  const int64_t beeps = platform::CurrentDesktop().Beeps();
  Run({"Capture..", "Net To Group"}, padZeroNet, 0);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  // Without a layer the run's pad has no net: nothing of the last pad's net is captured.
  group->SetNet("KEEP");
  PopupMenus().gAlternateTPSet = false;
  RunPlaceOnPadMenu(*my, *board, nullptr, padN2, 0, true);
  EXPECT_EQ(PopupMenus().gPadNetID, 0);
  EXPECT_EQ(group->Net(), "KEEP");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// ---- The commands on a real board through the probe model ----

class VideoPadPopupTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    QUORVEX_REQUIRE_SHARED_DATA("gencad");
    qdr::ResetImportContext();
    folder = std::make_unique<quorvex::test::TempFolder>("qx_pad_popup");
    product = system->Products().Add("Video", "VID|");
    const auto source = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(source, folder->Path(), product));
    board = product->CircuitBoards().Item(1);
    my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    CurrentSession().SetCurrentProduct(product);
    views->SetCurrentCB(product, board, false);
    top = gfGetTopLayer(board.get());
    ASSERT_TRUE(top);
    Program().window.designViewMode = 1;
  }
  void TearDown() override {
    gCurrentStep() = nullptr;
    gCurrentGroup() = nullptr;
    gCurrentSeries() = nullptr;
    MainViewsTest::TearDown();
  }
  void MakeAnyPadStep() {
    auto series = gfAddProbeSeries(gActiveSeries());
    series->SetSide(1);
    series->SetTearUpAndMove(false);
    auto group = gfAddGroupToSeries(*series);
    group->SetPlaceOnNets(4);
    auto step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->SetPlaceOnPads(true), step->SetPlaceOnVias(true), step->SetPlaceOnTHLegs(true);
    step->SetPlaceOnSMPins(true), step->SetPlaceOnTHPins(true), step->SetPadSizeMatch(0);
    step->SetReliefType(4), step->SetIgnoreDrill(true);
    gCurrentSeries() = series;
    gCurrentGroup() = group;
    gCurrentStep() = step;
  }
  int16_t Run(std::vector<std::string> path, int32_t pad, int32_t tp, bool alternate = false) {
    PopupMenus().gAlternateTPSet = alternate;
    messages->QueuePopup(std::move(path));
    return RunPlaceOnPadMenu(*my, *board, top.get(), pad, tp, true);
  }
  // The first top pad of a net with no probe on it.
  int32_t FreeNetPad() const {
    for (int32_t pad = 1; pad <= top->PadCount(); ++pad) {
      const int32_t net = top->PadNetID(pad);
      if (net >= 1 && net <= kMaxPadNetID && my->PadTPID(pad, 1) == 0) return pad;
    }
    return 0;
  }
  std::unique_ptr<quorvex::test::TempFolder> folder;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<clsMyCircuitBoard> my;
  std::shared_ptr<qsb::Layer> top;
};

TEST_F(VideoPadPopupTest, AddMoveAndDeleteProbesByHand) {
  const int32_t start = my->movCBTestPoints->TPCount();
  const int32_t pad = FreeNetPad();
  ASSERT_GT(pad, 0);
  // "To Pad" needs a step.
  Run({"Add Probe", "To Pad"}, pad, 0);
  EXPECT_EQ(messages->Last().text, "No Place Probe step is selected!");
  EXPECT_EQ(my->movCBTestPoints->TPCount(), start);
  MakeAnyPadStep();
  Run({"Add Probe", "To Pad"}, pad, 0);
  ASSERT_EQ(my->movCBTestPoints->TPCount(), start + 1);
  const int32_t tp = start + 1;
  EXPECT_EQ(my->movCBTestPoints->TPPNetID(tp), top->PadNetID(pad));

  // "To Net" of another net reports what it placed and adds that many.
  int32_t other = pad + 1;
  while (other <= top->PadCount() &&
         (top->PadNetID(other) == top->PadNetID(pad) || top->PadNetID(other) < 1 ||
          top->PadNetID(other) > kMaxPadNetID || my->PadTPID(other, 1) != 0))
    ++other;
  ASSERT_LE(other, top->PadCount());
  messages->ClearShown();
  Run({"Add Probe", "To Net"}, other, 0);
  const int32_t added = my->movCBTestPoints->TPCount() - (start + 1);
  ASSERT_FALSE(messages->Shown().empty());
  const std::string report = messages->Last().text;
  if (added == 0)
    EXPECT_EQ(report, "No Probes Placed");
  else
    EXPECT_NE(report.find(std::to_string(added)), std::string::npos) << report;

  // The place-with-mouse mode over two pop-ups: on, then off.
  Run({"Add Probe", "Place With Mouse Click"}, pad, 0);
  EXPECT_EQ(views->gCursorMode, kPlaceWithMouseMode);
  Run({"Add Probe", "Place With Mouse Click"}, pad, 0);
  EXPECT_NE(views->gCursorMode, kPlaceWithMouseMode);

  // Deleting the probe refreshes the counts; an alternate only the views.
  const int32_t alternate = my->AddAlternate(top->PadX(pad), top->PadY(pad), 1, 1, top->PadNetID(pad));
  ASSERT_GT(alternate, 0);
  const int32_t before = my->movCBTestPoints->TPCount();
  EXPECT_EQ(Run({"Delete Alternate"}, pad, alternate, true), kPadPopupDeleteChosen);
  EXPECT_EQ(my->movAltTestPoints->TPCount(), 0);
  EXPECT_EQ(my->movCBTestPoints->TPCount(), before);
  EXPECT_EQ(Run({"Delete Probe"}, pad, tp), kPadPopupDeleteChosen);
  EXPECT_EQ(my->movCBTestPoints->TPCount(), before - 1);
  EXPECT_EQ(my->PadTPID(pad, 1), 0);
}

}  // namespace
}  // namespace qx::test
