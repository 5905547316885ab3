// The net class and net probe identifier windows without widgets: trees of two boards, menus,
// prompts, and what OK, Cancel and the close box keep.
#include <gtest/gtest.h>

#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/net_class_window.h"
#include "app/model/net_probe_window.h"
#include "app/model/net_test_flags.h"
#include "app/base/program_settings.h"
#include "app/views/tree_click_calls.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/net_class_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;
using qsb::qviGCNetClass;

class NetClassWindows : public NetClassTest {
 protected:
  void SetUp() override {
    NetClassTest::SetUp();
    a = AddBoard("A", {"VCC", "GND", "CLK1", "DATA", "NC_SPARE"});
    b = AddBoard("B", {"VCC", "AGND", "DATA"});
    MakeCurrent();
    NetNameLists& l = gNetNameLists();
    l.gasvPowerNets = {"VCC"};
    l.gasvGroundNets = {"GND", "?GND"};
    l.gasvClockNets = {"CLK#"};
  }
  std::string Key(const std::shared_ptr<qsb::CircuitBoard>& board) { return "CB|" + board->Key() + "|"; }
  std::vector<std::string> ChildTexts(const platform::TreeView& tree, const std::string& key) {
    std::vector<std::string> out;
    for (const auto* c : tree.Find(key)->Children()) out.push_back(c->Text());
    return out;
  }
  std::shared_ptr<qsb::CircuitBoard> a, b;
};

TEST_F(NetClassWindows, ClassTreeOfTwoBoardsAndTheTreePopup) {
  a->Nets()->LookUp("DATA")->SetClass(qviGCNetClass::qvNCClk);
  frmNetClass w;
  w.Form_Load();
  const auto& tree = w.Tree();
  ASSERT_EQ(tree.TopNodes().size(), 2u);
  for (const auto& board : {a, b}) {
    const auto* node = tree.Find(Key(board));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Tag(), "CB|");
    EXPECT_TRUE(node->Bold());
    ASSERT_EQ(node->Children().size(), 2u);
    EXPECT_EQ(node->Children()[0]->Text(), "Net Name Pattern Match");
    EXPECT_EQ(node->Children()[0]->Key(), Key(board) + "PatternMatch|NCLS|");
    EXPECT_EQ(node->Children()[1]->Text(), "Net Class");
    EXPECT_EQ(node->Children()[1]->Key(), Key(board) + "NCLS|");
    for (const auto* folder : node->Children()) EXPECT_EQ(folder->Children().size(), 7u);
    EXPECT_TRUE(node->Expanded());
    EXPECT_TRUE(node->Children()[0]->Expanded());
  }
  EXPECT_EQ(ChildTexts(tree, Key(a) + "PatternMatch|NCLS|"),
            (std::vector<std::string>{"Signal: 0", "Clock: 1", "Fixed: 1", "Ground: 1", "BSCAN Tap: 0",
                                      "Critical: 0", "True NC: 0"}));
  EXPECT_EQ(ChildTexts(tree, Key(a) + "NCLS|")[1], "Clock: 1");
  EXPECT_EQ(ChildTexts(tree, Key(b) + "PatternMatch|NCLS|")[3], "Ground: 1");

  // Right clicks: a folder pops nothing; a class node pops the class menu with its captions.
  w.TreeView1_MouseDown(2);
  w.TreeView1_NodeClick(Key(a) + "NCLS|");
  EXPECT_TRUE(w.Popups().empty());
  w.TreeView1_NodeClick(Key(a) + "NCLS|NCCLK|");
  ASSERT_EQ(w.Popups().size(), 1u);
  EXPECT_EQ(w.SetPopupCaption(), "Set Net Class From Clock Identifiers");
  EXPECT_EQ(w.ClearPopupCaption(), "Clear Clock Class");
  w.mnuEditNetClass_Click(0);
  EXPECT_EQ(messages->Last().text, "Set the class on 1 nets.");
  EXPECT_EQ(ClassOf(a, "CLK1"), qviGCNetClass::qvNCClk);
  EXPECT_EQ(ChildTexts(tree, Key(a) + "NCLS|")[1], "Clock: 2");
  messages->QueueAnswer(MsgBoxResult::Yes);
  w.mnuEditNetClass_Click(2);
  EXPECT_EQ(messages->Last().text, "Cleared the class setting on 2 nets.");
  EXPECT_EQ(ChildTexts(tree, Key(a) + "NCLS|")[1], "Clock: 0");

  // Expanding a class node lists its nets through the board's own object, as the project tree
  // shows them (a net on one pin is marked no-connect).
  CurrentMyFixture().AddNewMyCBs();
  w.TreeView1_Expand(Key(a) + "PatternMatch|NCLS|NCGND|");
  EXPECT_EQ(ChildTexts(tree, Key(a) + "PatternMatch|NCLS|NCGND|"), std::vector<std::string>{"GND (NC)"});
}

TEST_F(NetClassWindows, ClassCommandsOverTheProduct) {
  // A class chosen by hand stays: setting every class from the identifiers clears none first.
  b->Nets()->LookUp("DATA")->SetClass(qviGCNetClass::qvNCCritical);
  frmNetClass w;
  w.Form_Load();
  w.mnuSet_Click(0);
  EXPECT_EQ(messages->Last().text, "Set the class on 5 nets.");  // both boards
  EXPECT_EQ(ClassOf(b, "DATA"), qviGCNetClass::qvNCCritical);
  EXPECT_EQ(ChildTexts(w.Tree(), Key(b) + "NCLS|")[2], "Fixed: 1");

  messages->ClearShown();
  w.mnuSetClass_Click(3);  // one message per board, with the running total
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[1].text, "Set the class on 0 nets.");
  w.mnuSetClass_Click(5);  // Unused has no list
  EXPECT_EQ(messages->Last().text, "Set the class on 0 nets.");

  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::OK);
  messages->QueueAnswer(MsgBoxResult::OK);
  messages->ClearShown();
  w.mnuClearClass_Click(4);
  EXPECT_EQ(messages->Shown()[0].text, "This will clear the settings for Ground nets. Continue?");
  EXPECT_EQ(messages->Shown()[1].text, "Cleared the class setting from 1 nets.");
  EXPECT_EQ(ClassOf(b, "AGND"), qviGCNetClass::qvNCNone);

  messages->QueueAnswer(MsgBoxResult::Yes);
  w.mnuSet_Click(5);
  EXPECT_EQ(messages->Last().text, "This will clear all net class settings on the fixture. Continue?");
  EXPECT_EQ(gfCountNetsOfClass(a.get(), 3) + gfCountNetsOfClass(a.get(), 2), 0);

  w.mnuEditNetClass_Click(0);
  EXPECT_EQ(messages->Last().text, "No Class Selected");

  const bool before = Program().flags.setNetClassOnLoad;
  w.mnuSet_Click(8);
  EXPECT_EQ(w.AutoClassChecked(), !before);
  EXPECT_EQ(GetTarnwickSetting("SetNetClassOnLoad", ""), before ? "False" : "True");
  w.mnuDefaultClass_Click(2);
  EXPECT_EQ(GetTarnwickSetting("DefaultNetClass", ""), "Clock");
  w.mnuEditTable_Click(0);
  EXPECT_EQ(w.Table().Cell(2, 4), "Clock");
}

TEST_F(NetClassWindows, ClassWindowTabsListsOkCancelAndCloseBox) {
  frmNetClass w;
  w.Form_Load();
  EXPECT_TRUE(w.EditMenuVisible());
  EXPECT_FALSE(w.EditTableMenuVisible());
  EXPECT_EQ(w.ListItems(), std::vector<std::string>{"VCC"});
  w.TabStrip1_Click("Table");
  EXPECT_FALSE(w.EditMenuVisible());
  EXPECT_TRUE(w.EditTableMenuVisible());
  EXPECT_TRUE(w.GridVisible());
  EXPECT_FALSE(w.ListVisible());
  w.TabStrip1_Click("Tap");
  messages->QueueText("*JTAG_CLK");
  w.mnuEdit_Click(0);
  EXPECT_EQ(messages->Last().text, "Add BSCAN Tap Port Net");
  EXPECT_EQ(messages->Last().title, "BSCAN Tap Port Nets");
  EXPECT_EQ(gNetNameLists().gasvBScanTapNets.back(), "*JTAG_CLK");  // live at once
  EXPECT_FALSE(SettingsFile().changed);

  // OK after an identifier edit: no question, the settings are changed and hold the edit.
  messages->ClearShown();
  w.cmdOK_Click();
  EXPECT_TRUE(w.Unloaded());
  EXPECT_TRUE(messages->Shown().empty());
  EXPECT_TRUE(SettingsFile().changed);
  EXPECT_EQ(SettingsFile().netLists["BSCANTapNets"].back(), "*JTAG_CLK");

  // Cancel after an edit: the edit stays in force and the settings are marked changed, so the
  // close chain asks about it.
  SettingsFile().changed = false;
  frmNetClass c;
  c.Form_Load();
  c.TabStrip1_Click("Ground");
  c.SetListIndex(0);
  c.mnuEdit_Click(2);
  EXPECT_EQ(gNetNameLists().gasvGroundNets, std::vector<std::string>{"?GND"});
  c.cmdCancel_Click();
  EXPECT_TRUE(c.Unloaded());
  EXPECT_EQ(gNetNameLists().gasvGroundNets, std::vector<std::string>{"?GND"});
  EXPECT_TRUE(SettingsFile().changed);
  EXPECT_EQ(SettingsFile().netLists["GroundNets"], std::vector<std::string>{"?GND"});

  // The close box with a changed table asks; Cancel keeps the window open, No closes it.
  frmNetClass x;
  x.Form_Load();
  x.mnuEditTable_Click(0);
  messages->QueueCancel();
  EXPECT_FALSE(x.Form_QueryUnload());
  EXPECT_EQ(messages->Last().text, "The Net Class Table has changed! Save Changes?");
  EXPECT_FALSE(x.Unloaded());
  messages->QueueAnswer(MsgBoxResult::No);
  EXPECT_TRUE(x.Form_QueryUnload());
  EXPECT_TRUE(x.Unloaded());

  // OK with a changed table saves it without the question; a cancelled dialog keeps it open.
  frmNetClass y;
  y.Form_Load();
  y.mnuEditTable_Click(0);
  messages->QueueCancel();
  y.cmdOK_Click();
  EXPECT_FALSE(y.Unloaded());
  EXPECT_EQ(messages->Last().title, "Save Net Class Table To File");
}

TEST_F(NetClassWindows, ProbeWindowTreeClicksAreTheProjectTrees) {
  struct FormCalls : TreeClickCalls {
    void ShowForm(const std::string& form) override { forms.push_back(form); }
    std::vector<std::string> forms;
  };
  auto calls = std::make_shared<FormCalls>();
  SetTreeClickCalls(calls);
  frmNetProbe w;
  w.Form_Load();
  const std::string key = Key(a) + "T|NCLS|";
  w.Tree().Add(Key(a), platform::TreeRelation::Child, {.key = key, .text = "Classes", .tag = "NCLS|"});
  w.TreeView1_NodeClick(key, 1);
  EXPECT_TRUE(calls->forms.empty());
  w.TreeView1_NodeClick(key, 2);  // the net classes node's right click opens the class window
  EXPECT_EQ(calls->forms, std::vector<std::string>{"frmNetClass"});
  w.TreeView1_NodeClick("NO|SUCH|", 2);
  EXPECT_EQ(calls->forms.size(), 1u);
  SetTreeClickCalls(nullptr);
}

// The probe window's attribute nodes, expanded, list the nets of their board that carry the
// attribute and those its name patterns name, through the project tree's tester expansion.
TEST_F(NetClassWindows, ProbeWindowAttributeNodesListTheirNets) {
  gfSetNetTestFlag(a->Nets()->LookUp("DATA").get(), 1, false);  // "No Probe"
  gNetNameLists().gasvNoProbeNets = {"VCC"};
  auto my = CurrentMyFixture().MyCircuitBoards().Add(a->Key());  // the board loaded
  my->InitializeCB(a, "Fixture");
  my->GetAllCBValues(true);
  frmNetProbe w;
  w.Form_Load();
  const std::string noProbe = Key(a) + "NPIK|NPR|1|";
  ASSERT_NE(w.Tree().Find(noProbe), nullptr);
  w.Tree().RemoveChildren(noProbe);
  w.TreeView1_Expand(noProbe);
  std::vector<std::string> listed;
  for (const std::string& text : ChildTexts(w.Tree(), noProbe))
    for (const char* name : {"DATA", "VCC", "GND"})
      if (text.find(name) != std::string::npos) listed.push_back(name);
  EXPECT_EQ(listed, (std::vector<std::string>{"VCC", "DATA"}));
}

TEST_F(NetClassWindows, ProbeWindowTreeSetClearAndCancel) {
  NetNameLists& l = gNetNameLists();
  l.gasvNoProbeNets = {"VCC"};
  l.gasvCriticalProbeNets = {"DATA"};
  l.gasvNoManualNets = {"GND"};
  gfSetNetTestFlag(a->Nets()->LookUp("CLK1").get(), 1, false);  // set by hand, named by no list

  frmNetProbe w;
  w.Form_Load();
  ASSERT_EQ(w.Tree().TopNodes().size(), 2u);
  EXPECT_EQ(
      ChildTexts(w.Tree(), Key(a)),
      (std::vector<std::string>{"No Probe: 1", "No Access: 0", "No Manual: 0", "Critical: 0", "Long: 0"}));
  EXPECT_EQ(w.ListItems(), std::vector<std::string>{"VCC"});

  w.mnuSet_Click(0);
  for (const auto& board : {a, b}) {
    EXPECT_TRUE(gfNetHasTestFlag(board->Nets()->LookUp("VCC").get(), 1));
    EXPECT_TRUE(gfNetHasTestFlag(board->Nets()->LookUp("DATA").get(), 4));
    EXPECT_FALSE(gfNetHasTestFlag(board->Nets()->LookUp("DATA").get(), 1));
  }
  EXPECT_TRUE(gfNetHasTestFlag(a->Nets()->LookUp("GND").get(), 3));  // the fifth list runs too
  messages->QueueAnswer(MsgBoxResult::Yes);
  w.mnuSet_Click(2);
  EXPECT_EQ(messages->Last().text, "This will clear all net class settings on the fixture. Continue?");
  EXPECT_FALSE(gfNetHasTestFlag(a->Nets()->LookUp("VCC").get(), 1));
  EXPECT_FALSE(gfNetHasTestFlag(b->Nets()->LookUp("DATA").get(), 4));
  EXPECT_TRUE(gfNetHasTestFlag(a->Nets()->LookUp("CLK1").get(), 1));  // not named by a list: kept

  // Edits are live; Cancel puts the lists back as they were at opening.
  w.TabStrip1_Click("Critical");
  messages->QueueText("CLK*");
  w.mnuEdit_Click(0);
  EXPECT_EQ(messages->Last().text, "Add Critical Net");
  EXPECT_EQ(messages->Last().title, "Critical Nets");
  EXPECT_EQ(l.gasvCriticalProbeNets, (std::vector<std::string>{"DATA", "CLK*"}));
  w.TabStrip1_Click("NoProbe");
  w.SetListIndex(0);
  w.mnuEdit_Click(2);
  EXPECT_EQ(l.gasvNoProbeNets, std::vector<std::string>{""});  // the last pattern gone: one empty entry
  EXPECT_TRUE(SettingsFile().changed);
  w.cmdCancel_Click();
  EXPECT_EQ(l.gasvCriticalProbeNets, std::vector<std::string>{"DATA"});
  EXPECT_EQ(l.gasvNoProbeNets, std::vector<std::string>{"VCC"});
  EXPECT_EQ(SettingsFile().netLists["NoProbeNets"], std::vector<std::string>{"VCC"});

  // The close box after an edit: No restores, Yes keeps; both mark the settings changed.
  frmNetProbe c;
  c.Form_Load();
  messages->QueueText("X*");
  c.mnuEdit_Click(0);
  messages->QueueAnswer(MsgBoxResult::No);
  c.Form_Unload();
  EXPECT_EQ(messages->Last().text, "Settings have changed. Save Changes?");
  EXPECT_EQ(l.gasvNoProbeNets, std::vector<std::string>{"VCC"});
  frmNetProbe y;
  y.Form_Load();
  messages->QueueText("Y*");
  y.mnuEdit_Click(0);
  messages->QueueAnswer(MsgBoxResult::Yes);
  y.Form_Unload();
  EXPECT_EQ(l.gasvNoProbeNets, (std::vector<std::string>{"VCC", "Y*"}));
  EXPECT_EQ(SettingsFile().netLists["NoProbeNets"], (std::vector<std::string>{"VCC", "Y*"}));

  // Reset acts on net classes, on the fixture's boards.
  a->Nets()->LookUp("VCC")->SetClass(qviGCNetClass::qvNCFixed);
  messages->QueueAnswer(MsgBoxResult::Yes);
  y.mnuReset_Click(0);
  EXPECT_EQ(messages->Last().text, "This will reclassify all fixed nets!  Continue?");
  EXPECT_EQ(ClassOf(a, "VCC"), qviGCNetClass::qvNCNone);
}

}  // namespace
}  // namespace qx::test
