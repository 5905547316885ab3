// The net definition pop-up: the pad pop-up's menu with its probe items hidden for the time of the
// pop-up, its net commands, and its board flex probe items (the board's flex probe set made on
// first use, a flex probe copying the probe, removed again).
#include <gtest/gtest.h>

#include "app/model/assembly_drawings.h"
#include "app/base/session.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "app/probes/flex_probes.h"
#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/model/mod_nets.h"
#include "app/model/probe_net.h"
#include "app/probes/rule_panels.h"
#include "app/views/edit_net_menu.h"
#include "app/views/flex_probe_menu.h"
#include "app/views/net_def_menu.h"
#include "boardlib/devices/net_test.h"
#include "platform/ui/tree_view.h"
#include "boardlib/enums/gencam.h"
#include "tests/app/views/pad_popup_fixture.h"

namespace qx::test {
namespace {

using FlexProbeMenuTest = PadPopupTest;

TEST_F(FlexProbeMenuTest, AddThenRemoveAFlexProbe) {
  const int32_t tp = ProbeOn(padN1, 7);
  auto& set = *my->movCBTestPoints;
  set.SetTPName(tp, "P7");
  set.SetTPFamily(tp, 2);
  frmMenu& menu = MenuForm();
  int32_t flex = -1;
  std::shared_ptr<qsb::Fixture> flexSet;
  SetFlexProbeMenu(board.get(), &set, tp, flex, flexSet);
  EXPECT_EQ(flex, 0);
  EXPECT_FALSE(flexSet);
  EXPECT_TRUE(menu.Row("mnuFlexProbe", 1)->visible);
  EXPECT_TRUE(menu.Row("mnuFlexProbe", 1)->enabled);
  EXPECT_FALSE(menu.Row("mnuFlexProbe", 2)->enabled);

  RunFlexProbeMenu(1, board.get(), &set, tp, flex, flexSet);
  auto made = gfGetFlexProbeFixture(board.get());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Name(), "Flex Measurement Probes");
  ASSERT_EQ(made->TPCount(), 1);
  EXPECT_FLOAT_EQ(made->TPX(1), set.TPX(tp));
  EXPECT_FLOAT_EQ(made->TPY(1), set.TPY(tp));
  EXPECT_EQ(made->TPSide(1), set.TPSide(tp));
  EXPECT_EQ(made->TPNumber(1), 7);
  EXPECT_EQ(made->TPName(1), "P7");
  EXPECT_EQ(made->TPFamily(1), 2);
  EXPECT_FLOAT_EQ(made->TPDiameter(1), 0.05f);
  EXPECT_EQ(made->TPTipType(1), static_cast<int32_t>(qsb::qviTipType::qvTTFlex));
  EXPECT_EQ(made->TPColor(1), 0x00FF00);

  // The next pop-up on the probe offers only the removal.
  SetFlexProbeMenu(board.get(), &set, tp, flex, flexSet);
  EXPECT_EQ(flex, 1);
  EXPECT_FALSE(menu.Row("mnuFlexProbe", 1)->enabled);
  EXPECT_TRUE(menu.Row("mnuFlexProbe", 2)->enabled);
  RunFlexProbeMenu(2, board.get(), &set, tp, flex, flexSet);
  EXPECT_EQ(made->TPCount(), 0);

  // No clicked probe hides the items; adding without a set does nothing.
  SetFlexProbeMenu(board.get(), &set, 0, flex, flexSet);
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(menu.Row("mnuFlexProbe", static_cast<int16_t>(i))->visible) << i;
  RunFlexProbeMenu(1, board.get(), nullptr, tp, 0, nullptr);
  EXPECT_EQ(made->TPCount(), 0);
}

class NetDefMenuTest : public PadPopupTest {
 protected:
  // A run on the top layer's pad (0: a trace) of the net (null: none).
  void Define(std::vector<std::string> path, qsb::Net* net, int32_t pad, int32_t probe = 0) {
    if (path.empty())
      messages->QueueCancel();
    else
      messages->QueuePopup(std::move(path));
    auto myNet = net ? my->GetNetFromNetID(net->ID()) : nullptr;
    EXPECT_FALSE(RunDefineNetMenu(*my, *board, myNet.get(), pad > 0 ? top.get() : nullptr, pad, true, probe,
                                  my->movCBTestPoints.get(), 1));
  }
};

TEST_F(NetDefMenuTest, ProbeItemsHiddenWhileItShowsAndAccessNeedsAPad) {
  Define({}, nets[0].get(), padN1);
  for (const char* key : {"mnuPlaceWithMouse(0)", "mnuPlaceWithMouse(7)", "ProbeNetMenu(0)", "NudgeMenu",
                          "ResizeMenu(1)", "LockProbeMenu", "SelectProbeMenu", "TipTypeMenu"})
    EXPECT_FALSE(ShownRow(key).visible) << key;
  for (const char* key : {"mnuPlaceWithMouse(8)", "NetClassMenu", "EditNetProbeMenu", "PowerSupplyMenu",
                          "AddGPRelayMenu", "mnuNetScanned(0)"})
    EXPECT_TRUE(ShownRow(key).visible) << key;
  EXPECT_FALSE(ShownRow("AssemblyDrawingMenu").visible);
  EXPECT_TRUE(ShownRow("AccessMenu").enabled);
  // Afterwards the pad pop-up shows its probe items again.
  EXPECT_TRUE(MenuForm().Row("mnuPlaceWithMouse", 0)->visible);
  EXPECT_TRUE(MenuForm().Row("NudgeMenu")->visible);
  // A trace: no pad, so no pad access; the net's commands still work on its net.
  Define({"Set Net Class", "Clock"}, nets[1].get(), 0);
  EXPECT_FALSE(ShownRow("AccessMenu").enabled);
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCClk);
  EXPECT_EQ(PopupMenus().gPadNetID, nets[1]->ID());
}

// The note item starts hidden and its separator shown, as the form has them: the pad pop-up,
// shown before any net definition pop-up, leaves both alone. The net definition pop-up shows both
// with a drawing and hides both without one.
TEST_F(NetDefMenuTest, AssemblyRowsShownByTheNetPopupOnlyWhileADrawingIsCurrent) {
  Run({}, padN1, 0);
  ASSERT_EQ(messages->Last().title, "PlaceWithMouseMenu");
  EXPECT_TRUE(ShownRow("DashAssembly").visible);
  EXPECT_FALSE(ShownRow("AssemblyDrawingMenu").visible);
  auto product = std::make_shared<qsb::Product>();
  gAssemblyDrawing() = product->DrawingObjects().Add("Assembly|A");
  Define({}, nets[0].get(), padN1);
  EXPECT_TRUE(ShownRow("DashAssembly").visible);
  EXPECT_TRUE(ShownRow("AssemblyDrawingMenu").visible);
  gAssemblyDrawing().reset();
  Define({}, nets[0].get(), padN1);
  EXPECT_FALSE(ShownRow("DashAssembly").visible);
  EXPECT_FALSE(ShownRow("AssemblyDrawingMenu").visible);
}

TEST_F(NetDefMenuTest, AssemblyNoteAtThePadWhileADrawingIsCurrent) {
  auto product = std::make_shared<qsb::Product>();
  auto drawing = product->DrawingObjects().Add("Assembly|A");
  gAssemblyDrawing() = drawing;
  CurrentSession().SetProjectChanged(false);
  auto note = [&](const std::string& answer) {
    messages->QueuePopup({"Add Assembly Drawing Note To Pad"});
    messages->QueueText(answer);
    auto myNet = my->GetNetFromNetID(nets[0]->ID());
    RunDefineNetMenu(*my, *board, myNet.get(), top.get(), padN1, true, 0, my->movCBTestPoints.get(), 1);
  };
  note("");
  EXPECT_TRUE(ShownRow("AssemblyDrawingMenu").visible);
  EXPECT_EQ(messages->Last().title, "Add Assembly Drawing Note");
  EXPECT_EQ(messages->Last().text, "Enter the note text.");
  ASSERT_EQ(gfFindNoteElement(1), 0) << "an empty answer adds nothing";
  note("Check");
  const int32_t index = gfFindNoteElement(1);
  ASSERT_GT(index, 0);
  // The text 0.1 inch right of and above the pad, with a leader from the pad.
  EXPECT_FLOAT_EQ(drawing->XStart(index), top->PadX(padN1));
  EXPECT_FLOAT_EQ(drawing->XEnd(index), top->PadX(padN1) + 0.1f);
  EXPECT_FLOAT_EQ(drawing->YEnd(index), top->PadY(padN1) + 0.1f);
  EXPECT_EQ(gfNoteText(1), "Check");
  EXPECT_EQ(drawing->ElementSide(index), qsb::qviSides::qvTop);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  gAssemblyDrawing().reset();
}

TEST_F(NetDefMenuTest, NetCommands) {
  Define({"Set Net Class", "Ground"}, nets[0].get(), padN1);
  EXPECT_EQ(nets[0]->Class(), qsb::qviGCNetClass::qvNCGround);
  // "None" clears the class here.
  Define({"Set Net Class", "None"}, nets[0].get(), padN1);
  EXPECT_EQ(nets[0]->Class(), qsb::qviGCNetClass::qvNCNone);
  // "Long" toggles dual stage.
  Define({"Set Net Probe", "Long"}, nets[0].get(), padN1);
  auto test = gfGetNetTest(nets[0].get(), Program().tables.currentTesterKey);
  ASSERT_TRUE(test);
  EXPECT_TRUE(test->DualStage());
  Define({"Set Net Probe", "Long"}, nets[0].get(), padN1);
  EXPECT_FALSE(test->DualStage());
  Define({"Boundary Scan Coverage", "Out Only"}, nets[0].get(), padN1);
  EXPECT_EQ(static_cast<int32_t>(nets[0]->Coverage()), 1);
  Define({"Pad Access", "Mandatory"}, nets[0].get(), padN1);
  EXPECT_EQ(top->PadAccess(padN1), qsb::qviAccessType::qvATMandatory);
  // Without a net the net's commands do nothing.
  Define({"Set Net Class", "Ground"}, nullptr, padViaTop);
  Define({"Boundary Scan Coverage", "Interconnect (In+Out)"}, nullptr, padViaTop);
  EXPECT_EQ(static_cast<int32_t>(nets[0]->Coverage()), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(NetDefMenuTest, NumberAllProbesOnNetNumbersThem) {
  ProbeOn(padN2);
  ProbeOn(padR1Pin1);
  messages->QueuePopup({"Number All Probes On Net", "Same Number All Probes"});
  messages->QueueText("5");
  auto myNet = my->GetNetFromNetID(nets[1]->ID());
  RunDefineNetMenu(*my, *board, myNet.get(), top.get(), padN2, true, 0, my->movCBTestPoints.get(), 1);
  EXPECT_EQ(my->movCBTestPoints->TPNumber(1), 5);
  EXPECT_EQ(my->movCBTestPoints->TPNumber(2), 5);
  EXPECT_EQ(Messages().back(), "Numbered 2 Probes on N2.");
}

// ---- The net pop-up of the project trees ----

class EditNetMenuTest : public PadPopupTest {
 protected:
  void SetUp() override {
    PadPopupTest::SetUp();
    tree = std::make_shared<platform::TreeView>();
    Program().window.tvProject[3] = tree;
    tree->Add("", platform::TreeRelation::Last, {"NET", "N1", "", "NT|"});
    tree->Add("NET", platform::TreeRelation::Child, {"NET|TPXS", "Probes (0)", "", "TPXS|"});
    tree->Add("NET", platform::TreeRelation::Child, {"NET|NCL", "Class: Any", "", "NCL|"});
  }
  void Edit(std::vector<std::string> path, const std::string& nodeKey, size_t net = 0) {
    if (path.empty())
      messages->QueueCancel();
    else
      messages->QueuePopup(std::move(path));
    auto myNet = my->GetNetFromNetID(nets[net]->ID());
    RunEditNetMenu(myNet.get(), nodeKey.empty() ? nullptr : tree->Find(nodeKey), my.get(), false);
  }
  std::shared_ptr<platform::TreeView> tree;
};

TEST_F(EditNetMenuTest, TheNodeChoosesTheMenu) {
  Program().window.designViewMode = 2;
  Edit({}, "NET|TPXS");
  EXPECT_EQ(messages->Last().title, "EditProbesOnNetMenu");
  Edit({}, "NET|NCL");
  EXPECT_EQ(messages->Last().title, "NetClassMenu1");
  Edit({}, "NET");
  EXPECT_EQ(messages->Last().title, "EditNetOnNodeMenu");
  EXPECT_FALSE(ShownRow("EditProbesOnNetMenu").visible);  // not the placement page
  Program().window.designViewMode = 1;
  Edit({}, "");
  EXPECT_TRUE(ShownRow("EditProbesOnNetMenu").visible);
  // Coverage marks: bidirectional shows Interconnect, in-only None; "Out Only" stores 1.
  nets[0]->SetCoverage(qsb::qviCoverage::qvCBiDir);
  Edit({}, "NET");
  EXPECT_TRUE(ShownRow("mnuNetCoverage1(2)").checked);
  nets[0]->SetCoverage(qsb::qviCoverage::qvCInOnly);
  Edit({"Boundary Scan Coverage", "Out Only"}, "NET");
  EXPECT_TRUE(ShownRow("mnuNetCoverage1(0)").checked);
  EXPECT_EQ(static_cast<int32_t>(nets[0]->Coverage()), 1);
}

TEST_F(EditNetMenuTest, MinimumProbeCountIsTheLeadingNumber) {
  struct Case {
    const char* typed;
    int32_t expected;
  };
  const Case cases[] = {{"3.5", 4}, {"2.5", 2}, {"12abc", 12}, {"abc", 0},  {"", 0},   {"7", 7},
                        {"-2", -2}, {"", -2}, {"1 2", 12},   {" 5 ", 5}, {"0x10", 0}, {"-2.5", -2}};
  for (const Case& c : cases) {
    messages->QueuePopup({"Set Minimum Probe Count"});
    messages->QueueText(c.typed);
    RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
    EXPECT_EQ(gfGetNetMinProbeCount(nets[0].get()), c.expected) << c.typed;
  }
  EXPECT_EQ(tree->Find("NET|TPXS")->Text(), gfGetNetProbesCaption(nets[0].get()));
  EXPECT_TRUE(Messages().empty());

  // A number no count holds is reported and changes nothing; the largest count is taken.
  for (const char* typed : {"2147483648", "-2147483649", "1e12"}) {
    messages->ClearShown();
    messages->QueuePopup({"Set Minimum Probe Count"});
    messages->QueueText(typed);
    RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
    EXPECT_EQ(gfGetNetMinProbeCount(nets[0].get()), -2) << typed;
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("The net probe count ") + typed + " is out of range."});
  }
  messages->QueuePopup({"Set Minimum Probe Count"});
  messages->QueueText("2147483647");
  RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
  EXPECT_EQ(gfGetNetMinProbeCount(nets[0].get()), 2147483647);
}

TEST_F(EditNetMenuTest, PlaceDeleteAndClassOnTheNodes) {
  MakeStep();
  Edit({"Place Probes On Net"}, "NET|TPXS");
  EXPECT_EQ(Messages().back(), "Placed 1 on net N1!");
  EXPECT_EQ(MainCount(), 1);
  // The net holds enough now: one question; No keeps its probes.
  messages->ClearShown();
  messages->QueuePopup({"Place Probes On Net"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Exceeds probe count for net! Place anyway?"});
  EXPECT_EQ(MainCount(), 1);
  // Yes places past the count without a second question.
  messages->ClearShown();
  messages->QueuePopup({"Place Probes On Net"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Exceeds probe count for net! Place anyway?", "Placed 1 on net N1!"}));
  EXPECT_EQ(MainCount(), 2);

  messages->QueuePopup({"Delete All Probes From Net"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  RunEditNetMenu(my->GetNetFromNetID(nets[0]->ID()).get(), tree->Find("NET|TPXS"), my.get(), false);
  EXPECT_EQ(Messages().back(), "Deleted 2 probes from N1.");
  EXPECT_EQ(MainCount(), 0);

  Edit({"True No Connect"}, "NET|NCL");
  EXPECT_EQ(tree->Find("NET|NCL")->Text(), "Class: True NC");
  Edit({"None"}, "NET|NCL");
  EXPECT_EQ(tree->Find("NET|NCL")->Text(), "Class: Any");
  Edit({"Set Net Class", "Critical"}, "NET");  // another node keeps its text
  EXPECT_EQ(nets[0]->Class(), qsb::qviGCNetClass::qvNCCritical);
  EXPECT_EQ(tree->Find("NET|NCL")->Text(), "Class: Any");
}

// A class follower that fails is passed over without a message, and the steps after it still
// run: the class node's text in the net tree, the group rules of the net definition pop-up.
TEST_F(EditNetMenuTest, AFailingClassFollowerIsPassedOverQuietly) {
  auto& follower = NetClassSetHook();
  const auto kept = follower;
  follower = [](qsb::Net&, int32_t) { throw std::runtime_error("the class follower failed"); };
  Edit({"Ground"}, "NET|NCL");
  EXPECT_EQ(nets[0]->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_EQ(tree->Find("NET|NCL")->Text(), "Class: " + gfGetNetClassName(4, false));
  platform::ListView& groupRules = RulePanels().lsvPadRules[1];
  gsSetupGroupRulesList(groupRules);
  MakeStep();
  messages->QueuePopup({"Set Net Class", "Ground"});
  auto myNet = my->GetNetFromNetID(nets[1]->ID());
  RunDefineNetMenu(*my, *board, myNet.get(), top.get(), padN2, true, 0, my->movCBTestPoints.get(), 1);
  follower = kept;
  EXPECT_EQ(nets[1]->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_EQ(groupRules.Find("Class")->Column(1), gfGetNetClassName(4, true));
  EXPECT_TRUE(Messages().empty());
}

// With no placement step current nothing is placed, and the user is still told so.
TEST_F(EditNetMenuTest, PlacingWithoutAStepReportsNonePlaced) {
  tree->SetText("NET|TPXS", "stale");
  Edit({"Place Probes On Net"}, "NET|TPXS");
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().text, "Placed 0 on net N1!");
  EXPECT_EQ(messages->Last().title, "Place Probes On Net");
  EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::OK);
  EXPECT_EQ(MainCount(), 0);
  EXPECT_EQ(tree->Find("NET|TPXS")->Text(), gfGetNetProbesCaption(nets[0].get()));
}

}  // namespace
}  // namespace qx::test
