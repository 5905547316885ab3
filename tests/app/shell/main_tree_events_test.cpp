// The project trees' events: lazy children, collapse rebuilds, guards, Enter in the tester tree
// and the finders.
#include "app/shell/main_tree_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_keys.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

// Builds two children under an expanded node (none for "Empty" nodes) and records every call.
struct FakeProjectTree final : ProjectTreeCalls {
  // Holds one entry for each call, in call order, made of a verb, the node's key and, for clicks,
  // the button number. Tests compare the whole list, so a call too many fails them as surely as a
  // missing one.
  std::vector<std::string> calls;
  int builds = 0;
  bool revisionChanges = false;
  void TreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool) override {
    calls.push_back("expand " + node.Key());
    if (node.Text() == "Empty") return;
    // Counts only expansions that add children: a node with the text "Empty" has already returned
    // above.
    ++builds;
    // The child keys extend the parent's key, so "CB|1|LAY|" gets "CB|1|LAY|C1|" and
    // "CB|1|LAY|C2|", and two expanded nodes cannot produce the same child key.
    for (int i = 1; i <= 2; ++i)
      tree.Add(node.Key(), platform::TreeRelation::Child,
               {.key = node.Key() + "C" + std::to_string(i) + "|", .text = "child"});
  }
  void TreeNodeClick(platform::TreeView&, const platform::TreeNode& node, int32_t button) override {
    calls.push_back("click " + node.Key() + " " + std::to_string(button));
    // Runs while the click is still being handled, which lets a test change the selection from
    // inside the handler.
    if (onClick) onClick(node);
  }
  void TesterNodeClick(platform::TreeView&, const platform::TreeNode& node, int32_t button) override {
    calls.push_back("tester " + node.Key() + " " + std::to_string(button));
  }
  void ProbeTreeExpand(platform::TreeView&, const platform::TreeNode& node) override {
    calls.push_back("probes " + node.Key());
  }
  void CompareFromTreeNode(platform::TreeView&, const platform::TreeNode& node) override {
    calls.push_back("compare " + node.Key());
  }
  // Answers with a fixed value and leaves no entry in the log, so the expected lists below need
  // not mention it.
  bool SetRevisionFromNode(const platform::TreeNode&) override { return revisionChanges; }
  void FocusActiveView() override { calls.push_back("focus view"); }
  void FocusTree(int index) override { calls.push_back("focus tree " + std::to_string(index)); }
  std::function<void(const platform::TreeNode&)> onClick;
};

// Puts the recorder in place as the program's tree calls. Events raised on the tree views then
// pass through the handlers under test and end as entries in its log.
class TreeEventsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InitTreeViews();
    // A new recorder for each test, shared with the program, so the log starts empty and the test
    // reads the same object the handlers write to.
    calls = std::make_shared<FakeProjectTree>();
    Program().window.treeCalls = calls;
  }
  // A top node with a placeholder child, as the project tree adds them.
  void AddNode(int tree, const std::string& key, const std::string& tag, const std::string& text = "node") {
    ProjectTree(tree)->Add("", platform::TreeRelation::Last, {.key = key, .text = text, .tag = tag});
    // The placeholder gives the node something to expand before its real children exist. Its key
    // is the node's key with "None" added, which the collapse test looks up again.
    ProjectTree(tree)->Add(key, platform::TreeRelation::Child, {.key = key + "None", .text = "None"});
  }
  std::shared_ptr<FakeProjectTree> calls;
};

TEST_F(TreeEventsTest, CollapseRebuildsListedTagsOnly) {
  platform::TreeView& tree = *ProjectTree(trees::kCircuitBoard);
  AddNode(trees::kCircuitBoard, "CB|1|NT|4|", "NT|");
  AddNode(trees::kCircuitBoard, "CB|1|LAY|", "LAY|");
  for (const char* key : {"CB|1|NT|4|", "CB|1|LAY|"}) {
    tree.UserExpand(key);
    ASSERT_EQ(tree.Find(key)->Children().size(), 2u) << key;  // the placeholder went, two children came
    tree.UserCollapse(key);
  }
  // The net node is back to its placeholder; the other keeps its children.
  ASSERT_EQ(tree.Find("CB|1|NT|4|")->Children().size(), 1u);
  // The key shows that this is a placeholder again and not one of the two built children left
  // behind.
  EXPECT_EQ(tree.Find("CB|1|NT|4|")->Children()[0]->Key(), "CB|1|NT|4|None");
  EXPECT_EQ(tree.Find("CB|1|LAY|")->Children().size(), 2u);
  tree.UserExpand("CB|1|NT|4|");
  // Two first expansions and the reopened net node make three builds. The other node was built
  // once and kept its children.
  EXPECT_EQ(calls->builds, 3);
  EXPECT_EQ(tree.Find("CB|1|NT|4|")->Children().size(), 2u);
  // The tag comparison is case-sensitive: "DV|" is in the list, "dv|" is not.
  EXPECT_TRUE(gfCollapseRebuildsTag("DV|"));
  EXPECT_FALSE(gfCollapseRebuildsTag("dv|"));
}

TEST_F(TreeEventsTest, EmptyNodeKeepsItsExpandMark) {
  platform::TreeView& tree = *ProjectTree(trees::kFixture);
  AddNode(trees::kFixture, "FX|", "FX|", "Empty");
  tree.UserExpand("FX|");
  // The fake added nothing for this node, so one child must be left over. Without it the node
  // would lose its expand mark and could not be opened again.
  ASSERT_EQ(tree.Find("FX|")->Children().size(), 1u);
  EXPECT_TRUE(tree.Find("FX|")->HasChildren());
  // While the tree is built by program nothing is handled.
  Program().flags.gbvTreeExpanding = true;
  // With the flag set, neither the collapse nor the expansion reaches the calls, so the log still
  // holds just the entry from the first expansion.
  tree.UserCollapse("FX|");
  tree.UserExpand("FX|");
  EXPECT_EQ(calls->calls, std::vector<std::string>{"expand FX|"});
}

TEST_F(TreeEventsTest, ProbesTreeExpandGoesToTheProbesTree) {
  AddNode(trees::kProbes, "P|", "P|");
  ProjectTree(trees::kProbes)->UserExpand("P|");
  // The expansion arrives as a "probes" entry and not as an "expand" entry, so the general child
  // building is bypassed for this tree.
  EXPECT_EQ(calls->calls, std::vector<std::string>{"probes P|"});
  EXPECT_EQ(ProjectTree(trees::kProbes)->Find("P|")->Children().size(),
            1u);  // placeholder left to the probes tree
}

TEST_F(TreeEventsTest, NetClickDoesNotBounceTheSelection) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B1");
  auto net = board->Nets()->Add("GND");
  // The finder has to arrive at this same key from the net alone, through its board's key and its
  // own ID.
  const std::string key = "CB|" + board->Key() + "|NT|" + std::to_string(net->ID()) + "|";
  const std::string other = "CB|" + board->Key() + "|X|";
  platform::TreeView& tree = *ProjectTree(trees::kCircuitBoard);
  AddNode(trees::kCircuitBoard, other, "X|");
  AddNode(trees::kCircuitBoard, key, "NT|");
  // Making the net current selects its node, unless a click is being handled.
  calls->onClick = [&](const platform::TreeNode&) {
    // Moves the selection away first. If the finder acted during the click, it would pull the
    // selection back to the net's node.
    tree.Select(other);
    FindTreeViewNet(net.get());
  };
  tree.UserClick(key);
  EXPECT_EQ(tree.Selected()->Key(), other);
  // The click mark must be gone once the handler returns. Otherwise the same finder call on the
  // next line would be ignored as well.
  EXPECT_FALSE(Program().window.treeClick);
  FindTreeViewNet(net.get());
  EXPECT_EQ(tree.Selected()->Key(), key);
  EXPECT_EQ(Program().window.lastMouseButton, 1);
  // A right click takes the same path as a left one and differs only in the button number passed
  // on, 2 instead of 1.
  tree.UserRightClick(other);
  EXPECT_EQ(calls->calls.back(), "click " + other + " 2");
}

TEST_F(TreeEventsTest, NothingWhileTheAddBoardDialogIsOpen) {
  AddNode(trees::kCircuitBoard, "CB|1|", "CB|");
  Program().window.lastMouseButton = 1;
  Program().window.gbAddBoardOpen = true;
  ProjectTree(trees::kCircuitBoard)->UserClick("CB|1|");
  // The mouse button is guarded too: 2 is passed here, but the remembered button stays at the 1
  // set above.
  tvProject_MouseDown(trees::kCircuitBoard, 2);
  EXPECT_TRUE(calls->calls.empty());
  EXPECT_EQ(Program().window.lastMouseButton, 1);
}

TEST_F(TreeEventsTest, CompareResultNodes) {
  AddNode(trees::kFixture, "R|CCBRES|1|", "CCBRE|");
  AddNode(trees::kFixture, "R|CCBRES|2|", "OTHER|");
  ProjectTree(trees::kFixture)->UserClick("R|CCBRES|1|");
  // Both keys contain "CCBRES", but the tag decides: only the node tagged "CCBRE|" starts a
  // comparison. The other click leaves no entry at all, not even a plain click.
  ProjectTree(trees::kFixture)->UserClick("R|CCBRES|2|");
  EXPECT_EQ(calls->calls, std::vector<std::string>{"compare R|CCBRES|1|"});
}

TEST_F(TreeEventsTest, EnterInTheTesterTreeActsAsARightClick) {
  // The same key press goes to both trees, and the single expected entry shows that Enter does
  // nothing in the fixture tree.
  for (int t : {trees::kTester, trees::kFixture}) {
    AddNode(t, "T|1|", "T|");
    ProjectTree(t)->Select("T|1|");
    tvProject_KeyDown(t, keys::kEnter, 0);
  }
  EXPECT_EQ(calls->calls, std::vector<std::string>{"tester T|1| 2"});
  // Shift with the down arrow leaves the tree and hands the focus to the active view.
  tvProject_KeyDown(trees::kFixture, keys::kDown, keys::kShiftMask);
  EXPECT_EQ(calls->calls.back(), "focus view");
}

TEST_F(TreeEventsTest, FindersPickTheRightBoardsNode) {
  auto product = std::make_shared<qsb::Product>();
  auto b1 = product->CircuitBoards().Add("B1");
  auto b2 = product->CircuitBoards().Add("B2");
  auto p1 = b1->Parts()->Add("R1", qsb::qviSides::qvTop, 0, 0, 0.1f, 0.1f);
  auto p2 = b2->Parts()->Add("R1", qsb::qviSides::qvTop, 0, 0, 0.1f, 0.1f);
  auto n1 = b1->Nets()->Add("GND");
  auto n2 = b2->Nets()->Add("GND");
  // The test depends on these equal IDs: with them, only the board's key in the node key can tell
  // the two parts, or the two nets, apart.
  ASSERT_EQ(p1->ID(), p2->ID());
  ASSERT_EQ(n1->ID(), n2->ID());
  platform::TreeView& tree = *ProjectTree(trees::kCircuitBoard);
  for (const auto& b : {b1, b2}) {
    // Parts lie one level deeper than nets: a part's node sits under "PRTS|", a net's node
    // directly under its board. So a part needs two open parents and a net just one.
    const std::string cb = "CB|" + b->Key() + "|";
    tree.Add("", platform::TreeRelation::Last, {.key = cb, .text = b->Name(), .tag = "CB|"});
    tree.Add(cb, platform::TreeRelation::Child, {.key = cb + "PRTS|", .text = "Parts", .tag = "PRTS|"});
    tree.Add(cb + "PRTS|", platform::TreeRelation::Child,
             {.key = cb + "PRTS|PART|" + std::to_string(p1->ID()) + "|", .text = "R1", .tag = "PART|"});
    tree.Add(cb, platform::TreeRelation::Child,
             {.key = cb + "NT|" + std::to_string(n1->ID()) + "|", .text = "GND", .tag = "NT|"});
  }
  const std::string focus = "focus tree " + std::to_string(trees::kCircuitBoard);
  const auto focusCount = [&] { return std::count(calls->calls.begin(), calls->calls.end(), focus); };
  // The part's node lies in a collapsed branch: nothing is selected and the tree keeps its focus.
  FindTreeViewPart(p2.get());
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(focusCount(), 0);
  // A later node of the same part in view does not count: the first match ends the scan.
  const std::string cb2 = "CB|" + b2->Key() + "|";
  tree.Add(cb2, platform::TreeRelation::Child,
           {.key = cb2 + "PART|" + std::to_string(p2->ID()) + "|", .text = "R1", .tag = "PART|"});
  // Only the board is opened. The added node is now in view, while the earlier match under "PRTS|"
  // stays hidden.
  tree.SetExpanded(cb2, true);
  FindTreeViewPart(p2.get());
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(focusCount(), 0);
  // Once its parents are open the part is found, selected and the tree takes the focus.
  tree.SetExpanded("CB|" + b2->Key() + "|PRTS|", true);
  FindTreeViewPart(p2.get());
  ASSERT_NE(tree.Selected(), nullptr);
  EXPECT_EQ(tree.Selected()->Key(), "CB|" + b2->Key() + "|PRTS|PART|" + std::to_string(p2->ID()) + "|");
  EXPECT_EQ(focusCount(), 1);
  // Opening the board is enough here, as the net's node is its direct child.
  tree.SetExpanded("CB|" + b1->Key() + "|", true);
  FindTreeViewNet(n1.get());
  EXPECT_EQ(tree.Selected()->Key(), "CB|" + b1->Key() + "|NT|" + std::to_string(n1->ID()) + "|");
  EXPECT_EQ(focusCount(), 2);
  // A null part, net or fixture is accepted and leaves the selection where it was, on the net's
  // node.
  FindTreeViewPart(nullptr);
  FindTreeViewNet(nullptr);
  FindTreeViewProbe(nullptr, 0);
  EXPECT_EQ(tree.Selected()->Key(), "CB|" + b1->Key() + "|NT|" + std::to_string(n1->ID()) + "|");

  // Test points count from 1: the set's last one is found too; 0 and one past the end find nothing.
  auto set = b1->Fixtures()->Add("MFK|", "MFK|");
  set->TPAdd(1, "T1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  set->TPAdd(2, "T2", 2, 2, qsb::qviSides::qvTop, 0.05f);
  const std::string cb1 = "CB|" + b1->Key() + "|";
  for (int32_t i = 1; i <= 2; ++i)
    tree.Add(cb1, platform::TreeRelation::Child,
             {.key = cb1 + "PO|" + std::to_string(set->TPID(i)) + "|", .text = "T", .tag = "PO|"});
  // Point 2 comes first so that the loop ends with point 1 selected. The failed lookups below are
  // then recognised by the selection staying on point 1.
  for (int32_t i : {2, 1}) {
    FindTreeViewProbe(set.get(), i);
    ASSERT_NE(tree.Selected(), nullptr);
    EXPECT_EQ(tree.Selected()->Key(), cb1 + "PO|" + std::to_string(set->TPID(i)) + "|");
  }
  for (int32_t i : {0, 3}) {
    FindTreeViewProbe(set.get(), i);
    EXPECT_EQ(tree.Selected()->Key(), cb1 + "PO|" + std::to_string(set->TPID(1)) + "|");
  }
}

}  // namespace
}  // namespace qx::test
