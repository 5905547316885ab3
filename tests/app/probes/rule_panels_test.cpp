// The placement panel's rule lists and the pad rules caption block: layout, row and control
// colours for a pad and a net that pass and that fail, black without a current step, the caption
// cells on a recording surface and the last-number caption.
#include <gtest/gtest.h>

#include "app/model/board_tree_nodes.h"
#include "app/model/my_fixture.h"
#include "app/base/session.h"
#include "app/probes/pad_rules_display.h"
#include "app/probes/placement_selection.h"
#include "app/probes/net_view.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_resize.h"
#include "app/probes/rule_panels.h"
#include "app/base/net_part_tests.h"
#include "app/base/session.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/recording_list_window.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Lines = std::vector<std::string>;

// The main window with the probe placement panel (or another design panel) shown.
class PanelWindow : public RecordingMainWindow {
 public:
  int32_t DesignPanel() const override { return panel; }
  platform::TreeView* CurrentNetTree() override { return netView; }
  int32_t panel = 1;
  platform::TreeView* netView = nullptr;
};

class RulePanelsTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    panelWindow = std::make_shared<PanelWindow>();
    Program().mainWindow = panelWindow;
    MakeBoard();
    b = Load();
    CurrentMyFixture().SetMyCBs(&boards);
    CurrentSession().SetCurrentBoard(board);  // the board whose nets the user picks
    step = std::make_shared<clsPlaceProbes>();
    placement.Join(*step);
    Program().currentPlaceStep = step;
    gCurrentGroup() = placement.group;
    for (auto& list : RulePanels().lsvPadRules) list.SetWidth(1000);
    gsSetupPadRulesList(RulePanels().lsvPadRules[0]);
    gsSetupGroupRulesList(RulePanels().lsvPadRules[1]);
    fail = Program().flags.completionColors[0];
    pass = Program().flags.completionColors[2];
  }
  void TearDown() override {
    gCurrentGroup() = nullptr;
    CurrentMyFixture().SetMyCBs(nullptr);
    ProbeModelTest::TearDown();
  }
  const platform::ListView& PadList() { return RulePanels().lsvPadRules[0]; }
  const platform::ListView& GroupList() { return RulePanels().lsvPadRules[1]; }
  std::string Value(const platform::ListView& list, const std::string& key) {
    return list.Find(key)->Column(1);
  }
  int32_t Color(const platform::ListView& list, const std::string& key) { return list.Find(key)->color; }
  std::vector<int32_t> Colors(const platform::ListView& list) {
    std::vector<int32_t> c;
    for (const auto& item : list.Items()) c.push_back(item.color);
    return c;
  }
  int32_t TopPad(float x, float y) { return top->FindPad(x, y); }

  std::shared_ptr<PanelWindow> panelWindow;
  std::shared_ptr<clsMyCircuitBoard> b;
  TestPlacement placement;
  std::shared_ptr<clsPlaceProbes> step;
  int32_t fail = 0, pass = 0;
};

TEST_F(RulePanelsTest, ListsHaveTheirColumnsAndRows) {
  platform::ListView list;
  platform::RecordingListWindow window(list);
  list.SetWidth(500);
  list.Add({.key = "old", .text = "left over"});
  gsSetupPadRulesList(list);
  ASSERT_EQ(list.Columns().size(), 2u);
  EXPECT_EQ(list.Columns()[0].caption, "Property");
  EXPECT_EQ(list.Columns()[1].caption, "Value");
  EXPECT_EQ(list.Columns()[0].width, 170);
  EXPECT_EQ(list.Columns()[1].width, 320);
  EXPECT_EQ(window.Dump(),
            "Type | \nShape | \nSize | \nDrill | \nRelief | \nAccess | \nSide | \nAnnulus | \n | \n");
  EXPECT_EQ(list.At(8).key, "ObjectSep");
  gsSetupGroupRulesList(list);
  EXPECT_EQ(window.Dump(),
            "Part Type | \nGroup | \nProbes | \nClass | \nConnect | \nAccess | \nScanned | \n");
  EXPECT_EQ(list.At(0).key, "Type");
}

TEST_F(RulePanelsTest, PadThatPassesThenFailsThenPassesAgain) {
  const int32_t pad = TopPad(1, 1);
  gsShowPadRules(pad, nets[0]->ID(), b.get(), 1);
  EXPECT_EQ(Value(PadList(), "Type"), "SM Pin");  // U1's pin 1
  EXPECT_EQ(Value(PadList(), "Shape"), "Circle");
  EXPECT_EQ(Value(PadList(), "Size"), "0.05 In");
  EXPECT_EQ(Value(PadList(), "Drill"), "No Drill");
  EXPECT_EQ(Value(PadList(), "Relief"), "NA");
  EXPECT_EQ(Value(PadList(), "Side"), "Top");
  EXPECT_EQ(Value(PadList(), "Annulus"), "NA");
  EXPECT_EQ(Value(PadList(), "ObjectSep"), "");
  EXPECT_EQ(PadList().Find("ObjectSep")->text, "");
  // The relief rule is ignored and the annulus does not apply to a pin (state 1, the partial
  // colour); every other row passes.
  std::vector<int32_t> want(9, pass);
  want[4] = want[7] = Program().flags.completionColors[1];
  EXPECT_EQ(Colors(PadList()), want);
  EXPECT_EQ(RulePanels().optPadRules[0].ForeColor, pass);
  EXPECT_EQ(RulePanels().cmbPadShape.ForeColor, pass);
  EXPECT_EQ(RulePanels().txtWidth[1].ForeColor, pass);

  // A probe already on the pad at (3, 1): row 9 names the probe separation.
  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
  EXPECT_EQ(PadList().Find("ObjectSep")->text, "Probe Sep");
  EXPECT_EQ(Value(PadList(), "ObjectSep"), ProbeLib().ruleStatus.CollisionText);
  EXPECT_FALSE(Value(PadList(), "ObjectSep").empty());
  // Its tool tip is the rule's detail.
  EXPECT_EQ(PadList().Find("ObjectSep")->toolTip, ProbeLib().ruleStatus.CollisionDetail);
  EXPECT_EQ(PadList().Find("ObjectSep")->toolTip.rfind("Min Probe Sep: ", 0), 0u);
  EXPECT_EQ(Color(PadList(), "ObjectSep"), fail);
  EXPECT_EQ(RulePanels().optPadRules[0].ForeColor, fail);

  // The wrong side: the side row fails.
  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 2);
  gsShowPadRules(bottom->FindPad(2, 1), nets[1]->ID(), b.get(), 2);
  EXPECT_EQ(Value(PadList(), "Side"), "Bottom");
  EXPECT_EQ(Color(PadList(), "Side"), fail);
  EXPECT_EQ(RulePanels().optPadRules[0].ForeColor, fail);

  // A pad that passes everything after one that failed: row 9 empty again.
  gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
  gsShowPadRules(pad, nets[0]->ID(), b.get(), 1);
  EXPECT_EQ(PadList().Find("ObjectSep")->text, "");
  EXPECT_EQ(Value(PadList(), "ObjectSep"), "");
  EXPECT_EQ(PadList().Find("ObjectSep")->toolTip, "");
  EXPECT_EQ(Color(PadList(), "ObjectSep"), pass);
  EXPECT_EQ(RulePanels().optPadRules[0].ForeColor, pass);
  EXPECT_EQ(RulePanels().lastPadIndex, pad);
  EXPECT_EQ(RulePanels().lastNetID, nets[0]->ID());
}

// A pad near a neighbouring part: row 9 names the part separation, its tool tip the longer text
// with the amount the rule is broken by; the next pad's row has no tool tip left over.
TEST_F(RulePanelsTest, PartSeparationRowCarriesTheViolationInItsToolTip) {
  ProbeLib().params.UseCenterSpacing = true;
  ProbeLib().params.ProbeToPartSeparations.assign(13, 0.15f);
  // A two-pin part whose body (y 2.1 to 2.3) lies 0.1 above the bare pad at (3, 2).
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 3.0f, 2.2f, 0.4f, 0.2f);
  r1->PinAdd1("1", 2.9f, 2.2f, qsb::qviSides::qvTop, nets[4]->ID(), {}, {});
  r1->PinAdd1("2", 3.1f, 2.2f, qsb::qviSides::qvTop, nets[4]->ID(), {}, {});
  r1->Resize(0.4f, 0.2f, 0);

  gsShowPadRules(TopPad(3, 2), nets[2]->ID(), b.get(), 1);
  const auto* row = PadList().Find("ObjectSep");
  ASSERT_EQ(row->text, "Part Sep");
  EXPECT_EQ(row->Column(1), gfFormatDistance(0.1f) + " From Part R1");
  EXPECT_EQ(row->toolTip, row->Column(1) + ", Violates Rule By: " + gfFormatDistance(0.05f));
  EXPECT_EQ(row->color, fail);

  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 1);
  EXPECT_EQ(PadList().Find("ObjectSep")->toolTip, "");
}

TEST_F(RulePanelsTest, WithoutACurrentStepEverythingIsBlackAndRowNineEmpty) {
  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
  ASSERT_EQ(PadList().Find("ObjectSep")->text, "Probe Sep");
  gsColorPadRuleControls(0, false);

  Program().currentPlaceStep.reset();
  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 2);
  EXPECT_EQ(Value(PadList(), "Type"), "SM Pin");
  EXPECT_EQ(Colors(PadList()), std::vector<int32_t>(9, 0));
  // The earlier pad's failing rule is not this pad's.
  EXPECT_EQ(PadList().Find("ObjectSep")->text, "");
  EXPECT_EQ(Value(PadList(), "ObjectSep"), "");
  EXPECT_EQ(RulePanels().cmbPadShape.ForeColor, 0);
  for (int32_t row = 0; row < 9; ++row) EXPECT_EQ(gfGetRuleStateColor(row, 1), 0);

  // No board or no pad: the lists are cleared.
  gsShowPadRules(0, 0, nullptr, 1);
  EXPECT_EQ(Value(PadList(), "Type"), "");
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, pass);
}

TEST_F(RulePanelsTest, ClearPadRulesEmptiesTheListsAndTakesTheArrowOff) {
  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 1);
  gsShowNetGroupRules(nets[0].get());
  ASSERT_EQ(Value(PadList(), "Type"), "SM Pin");
  ASSERT_FALSE(Value(GroupList(), "Group").empty());
  MainView().SetArrow(1, {.X = 1, .Y = 1, .Side = qsb::qviSides::qvTop}, true);
  ASSERT_TRUE(MainView().Arrow(1));

  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
  ASSERT_EQ(PadList().Find("ObjectSep")->text, "Probe Sep");
  ASSERT_FALSE(ProbeLib().ruleStatus.CollisionText.empty());
  CurrentSession().SetCurrentBoard(board);  // the board the main window shows
  gsClearPadRules();
  EXPECT_EQ(PadList().Find("ObjectSep")->text, "Probe Sep");  // only the values are emptied
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionText, "");  // the detail texts of the last pad emptied too
  for (const auto* list : {&PadList(), &GroupList()})
    for (const auto& item : list->Items()) {
      EXPECT_EQ(item.Column(1), "") << item.key;
      EXPECT_EQ(item.color, 0) << item.key;
    }
  EXPECT_EQ(RulePanels().optPadRules[0].ForeColor, pass);
  EXPECT_FALSE(MainView().Arrow(1));
}

// The pad is checked against the board's current test-point set, whichever set that is: a probe
// of the main set beside the pad breaks the probe separation only while the main set is current,
// in the list and in the caption block alike.
TEST_F(RulePanelsTest, APadIsCheckedAgainstTheBoardsCurrentSet) {
  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);  // into the main set
  auto other = board->Fixtures()->Add("A1");
  qsb::PrintControl& pc = MainView().PrintControl();
  gsSetupPadRulesCaption(pc);
  pc.SetCaptionVisible(true);
  const struct {
    const char* name;
    std::shared_ptr<qsb::Fixture> current;
    std::string rule;
  } cases[] = {{"the main set", b->movCBTestPoints, "Probe Sep"}, {"an empty set", other, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->Fixtures()->SetCurrent(c.current);
    gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
    EXPECT_EQ(PadList().Find("ObjectSep")->text, c.rule);
    EXPECT_EQ(Color(PadList(), "ObjectSep"), c.rule.empty() ? pass : fail);
    EXPECT_EQ(pc.CaptionText(9, 1), c.rule);
  }
  board->Fixtures()->SetCurrent(b->movCBTestPoints);
}

TEST_F(RulePanelsTest, CaptionBlockCellsOnTheRecordingSurface) {
  qsb::PrintControl& pc = MainView().PrintControl();
  gsSetupPadRulesCaption(pc);
  EXPECT_EQ(pc.CaptionRows(), 9);
  EXPECT_EQ(pc.CaptionRowColumns(9), 2);
  EXPECT_FLOAT_EQ(pc.CaptionColumnWidth(3, 2), 1.5f);
  EXPECT_EQ(pc.CaptionText(8, 1), "Annulus");
  EXPECT_EQ(pc.CaptionText(9, 1), "");
  ASSERT_TRUE(pc.CaptionFont(1, 2));
  EXPECT_EQ(pc.CaptionFont(1, 2)->size, 8.0f);

  // Hidden: nothing is filled.
  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 1);
  EXPECT_EQ(pc.CaptionText(1, 2), "");

  pc.SetCaptionVisible(true);
  b->AddTestPoint("T", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  gsShowPadRules(TopPad(3, 1), nets[2]->ID(), b.get(), 1);
  EXPECT_EQ(pc.CaptionText(1, 2), "SM Pin");
  EXPECT_EQ(pc.CaptionText(7, 2), "Top");
  EXPECT_EQ(pc.CaptionColor(7, 2), pass);
  EXPECT_EQ(pc.CaptionText(9, 1), "Probe Sep");
  EXPECT_EQ(pc.CaptionColor(9, 2), fail);

  platform::RecordingSurface surface{960, 720, 96};
  surface.Scale(0, 0, 10, 7.5);
  pc.psDrawCaptions(surface, true, 0, 0, 10, 7.5f, 96);
  std::vector<std::string> texts;
  for (const auto& call : surface.Calls())
    if (call.kind == platform::DrawKind::Text) texts.push_back(call.text);
  auto drawn = [&](const std::string& t) {
    for (const auto& s : texts)
      if (s.rfind(t, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(drawn("Type"));
  EXPECT_TRUE(drawn("Circle"));
  EXPECT_TRUE(drawn("Probe Sep"));

  // The next pad passes: row 9 is emptied in the caption too.
  gsShowPadRules(TopPad(1, 1), nets[0]->ID(), b.get(), 1);
  EXPECT_EQ(pc.CaptionText(9, 1), "");
  EXPECT_EQ(pc.CaptionText(9, 2), "");
  EXPECT_EQ(pc.CaptionColor(9, 2), pass);
}

TEST_F(RulePanelsTest, GroupRulesOfANetThatPassesAndOfOneThatFails) {
  Program().flags.probeOptions[2] = true;  // top-side probing allowed
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Value(GroupList(), "Group"), "Any Net");
  EXPECT_EQ(Color(GroupList(), "Group"), pass);
  EXPECT_EQ(Color(GroupList(), "Type"), pass);
  const std::string partFilter = Value(GroupList(), "Type");
  EXPECT_NE(partFilter, "");
  EXPECT_EQ(Value(GroupList(), "Connect"), "Probe");
  EXPECT_EQ(Color(GroupList(), "Connect"), pass);
  EXPECT_EQ(Value(GroupList(), "Access"), "Accessible");
  EXPECT_EQ(Color(GroupList(), "Class"), pass);
  // The net has no probe yet: its probe completion fails.
  EXPECT_EQ(Color(GroupList(), "Probes"), fail);
  EXPECT_EQ(RulePanels().lblCurrentNetProbes[0].Caption, Value(GroupList(), "Probes"));
  EXPECT_EQ(RulePanels().lblCurrentNetProbes[0].ForeColor, fail);
  EXPECT_EQ(RulePanels().cmbPlaceOnWhat.ForeColor, pass);
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, fail);

  // Probed: the net passes everything.
  b->AddTestPoint("T", 0, 0, 1, 1, 1, 1, "", nets[0]->ID(), 0, false);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Color(GroupList(), "Probes"), pass);
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, pass);

  // A no-probe net (under a tester of its own).
  Program().tables.currentTesterKey = "T1";
  gfGetOrAddNetTest(nets[0].get())->SetNoProbe(true);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Value(GroupList(), "Connect"), "No Probe");
  EXPECT_EQ(Color(GroupList(), "Connect"), fail);
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, fail);

  // No net: the "Group" choice passes.
  gsShowNetGroupRules(nullptr);
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, pass);

  // The bead design panel: "NA" for the group's own rows, the class row black.
  panelWindow->panel = 3;
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Value(GroupList(), "Type"), "NA");
  EXPECT_EQ(Value(GroupList(), "Group"), "NA");
  EXPECT_EQ(Color(GroupList(), "Class"), 0);
  EXPECT_EQ(Value(GroupList(), "Probes"), "1");

  // The current group without a current step (its step cut): the rows are still the group's,
  // in both panels.
  panelWindow->panel = 1;
  Program().currentPlaceStep.reset();
  gsResetGroupRulesList(RulePanels().lsvPadRules[1]);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Value(GroupList(), "Type"), partFilter);
  EXPECT_EQ(Value(GroupList(), "Group"), "Any Net");
  EXPECT_EQ(Value(GroupList(), "Connect"), "No Probe");
  EXPECT_EQ(RulePanels().lblCurrentNetProbes[0].Caption, Value(GroupList(), "Probes"));
  EXPECT_NE(Value(GroupList(), "Probes"), "");
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, fail);
  panelWindow->panel = 3;
  gsResetGroupRulesList(RulePanels().lsvPadRules[1]);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(Value(GroupList(), "Probes"), "1");

  // No current group: the list is reset.
  panelWindow->panel = 1;
  gCurrentGroup() = nullptr;
  gsShowNetGroupRules(nets[0].get());
  for (const auto& item : GroupList().Items()) EXPECT_EQ(item.Column(1), "") << item.key;
  EXPECT_EQ(RulePanels().cmbPlaceOnWhat.ForeColor, 0);
  EXPECT_EQ(RulePanels().optPadRules[1].ForeColor, pass);
}

// The net view is hidden while it is rebuilt, then shown or hidden as it was.
TEST_F(RulePanelsTest, ShowingANetAloneHidesTheTreeWhileItIsRebuilt) {
  platform::TreeView view;
  std::vector<bool> visibleWhileExpanding;
  view.events.Expand = [&](const platform::TreeNode&) { visibleWhileExpanding.push_back(view.Visible()); };
  for (bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    view.SetVisible(visible);
    visibleWhileExpanding.clear();
    gsShowNetInTree(view, *nets[0]);
    ASSERT_EQ(view.TopNodes().size(), 1u);
    EXPECT_EQ(visibleWhileExpanding, std::vector<bool>{false});
    EXPECT_EQ(view.Visible(), visible);
  }
}

// The net view that shows the current net follows the group rules shown for it: its test
// points node takes the colour of the net's probe count for the group.
TEST_F(RulePanelsTest, TheCurrentNetViewTakesTheGroupsProbeCountColour) {
  Program().flags.probeOptions[2] = true;  // top-side probing allowed
  platform::TreeView view;
  panelWindow->netView = &view;
  gsShowNetInTree(view, *nets[0]);
  ASSERT_EQ(view.TopNodes().size(), 1u);
  const std::string netKey = view.TopNodes()[0]->Key();
  gsTreeNodeExpand(view, *view.TopNodes()[0], false);
  const std::string probesKey = netKey + "TPXS|";
  ASSERT_TRUE(view.Exists(probesKey));
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(view.Find(probesKey)->Color(), fail);  // no probe yet
  b->AddTestPoint("T", 0, 0, 1, 1, 1, 1, "", nets[0]->ID(), 0, false);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(view.Find(probesKey)->Color(), pass);
  // The net object is the current board's: with no board current there is none to recolour.
  view.SetColor(probesKey, 0);
  CurrentSession().SetCurrentBoard(nullptr);
  gsShowNetGroupRules(nets[0].get());
  EXPECT_EQ(view.Find(probesKey)->Color(), 0);
}

TEST_F(RulePanelsTest, LastNumberUsedCaption) {
  std::string caption = "old";
  Program().flags.glLastProbeNumber = 40;
  gsShowLastNumberUsed(caption);
  EXPECT_EQ(caption, "Number Probes   Last Number Used: 0");
  EXPECT_EQ(Program().flags.glLastProbeNumber, 0);
  CurrentMyFixture().SetNumberTaken(17, true);
  CurrentMyFixture().SetNumberTaken(9, true);
  gsShowLastNumberUsed(caption);
  EXPECT_EQ(caption, "Number Probes   Last Number Used: 17");
  EXPECT_EQ(Program().flags.glLastProbeNumber, 17);
}

}  // namespace
}  // namespace qx::test
