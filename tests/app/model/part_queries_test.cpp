// Part queries: the summary line, parts by pin count, the distinct part types, and the
// untestable and no-test part lists of the parts branch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_queries.h"
#include "app/model/parts_branch.h"
#include "app/testers/parts_branch_nodes.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/one_board_fixture.h"

namespace qx::test {
namespace {

// The base fixture supplies the board and product. Whole lists are compared, so the order of types
// and tree children counts too.
class PartQueriesTest : public OneBoardTest {
 protected:
  // Pins are numbered from 1 and laid in a row at y = 0, so 14 pins end with "14" at x = 14. An
  // empty type leaves SetPartType uncalled.
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type, int pins) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop, 0, {}, {});
    if (!type.empty()) part->SetPartType(type);
    return part;
  }
  // The key must already be in the tree, because the result of Find is used without a check.
  std::vector<std::string> ChildTexts(const platform::TreeView& tree, const std::string& key) {
    std::vector<std::string> out;
    for (const auto* c : tree.Find(key)->Children()) out.push_back(c->Text());
    return out;
  }
};

TEST_F(PartQueriesTest, SummaryCountsAndTypes) {
  auto r1 = AddPart("R1", "RES", 2);
  r1->SetValue("10K");
  EXPECT_EQ(gfGetPartSummaryText(r1.get()), "R1, 10K");
  r1->SetRating("1/4W");
  EXPECT_EQ(gfGetPartSummaryText(r1.get()), "R1, 10K, 1/4W");
  EXPECT_EQ(gfGetPartSummaryText(nullptr), "");
  AddPart("C1", "CAP", 2);
  AddPart("C2", "CAP", 2);
  AddPart("U1", "LOGIC", 14);
  // R1, C1 and C2 have two pins each, which makes 3; U1 with its 14 is left out.
  EXPECT_EQ(gfCountPartsWithPinCount(*board, 2), 3);
  EXPECT_EQ(gfCountPartsWithPinCount(*board, 14), 1);
  EXPECT_EQ(gfCountPartsWithPinCount(*board, 5), 0);
  // The stale entries show that the list is replaced, not appended to. CAP appears once for C1 and
  // C2, and RES stays ahead of it, so the order is that of the parts and not alphabetical.
  std::vector<std::string> types{"stale", "stale"};
  gsListPartTypes(*board, types);
  EXPECT_EQ(types, (std::vector<std::string>{"RES", "CAP", "LOGIC"}));
  auto empty = product->CircuitBoards().Add("EMPTY");
  // A board without parts gives one empty text, so a caller can't detect this case by testing for
  // an empty list.
  gsListPartTypes(*empty, types);
  EXPECT_EQ(types, std::vector<std::string>{""});
}

TEST_F(PartQueriesTest, CurrentPartOfTheShownBoard) {
  auto r1 = AddPart("R1", "RES", 2);
  board->Parts()->SetCurrent(r1);
  EXPECT_EQ(gfGetCurrentPart(), nullptr);  // no board shown
  // R1 was already current on its board, but it is found once the session shows that board: both
  // settings are needed.
  CurrentSession().SetCurrentBoard(board);
  EXPECT_EQ(gfGetCurrentPart(), r1);
  board->Parts()->SetCurrent(nullptr);
  EXPECT_EQ(gfGetCurrentPart(), nullptr);
  CurrentSession().SetCurrentBoard(nullptr);
}

TEST_F(PartQueriesTest, UntestableAndNoTestLists) {
  auto r1 = AddPart("R1", "RES", 2);
  auto r2 = AddPart("R2", "RES", 2);
  auto r3 = AddPart("R3", "RES", 2);
  clsMyCircuitBoard my;
  my.InitializeCB(board, "MFK|");
  platform::TreeView tree;
  const auto* untestable = tree.Add("", platform::TreeRelation::Child, {.key = "PSU|", .text = "Untestable", .tag = "PSU|"});
  const auto* noTest = tree.Add("", platform::TreeRelation::Child, {.key = "PSN|", .text = "No Test", .tag = "PSN|"});
  gsExpandUntestablePartsNode(tree, *untestable, my);
  EXPECT_EQ(ChildTexts(tree, "PSU|"), std::vector<std::string>{"None"});  // every part testable
  r2->SetTestable(false);
  r3->SetNoTest(true);
  // R2 takes the place of the "None" left by the first expansion. R3 has the other flag and stays
  // out of this list, as R2 stays out of the no-test one.
  gsExpandUntestablePartsNode(tree, *tree.Find("PSU|"), my);
  gsExpandNoTestPartsNode(tree, *noTest, my);
  EXPECT_EQ(ChildTexts(tree, "PSU|"), std::vector<std::string>{"R2"});
  EXPECT_EQ(ChildTexts(tree, "PSN|"), std::vector<std::string>{"R3"});
  EXPECT_TRUE(r1->Testable());
}


TEST_F(PartQueriesTest, PartsBranchWithAndWithoutFlags) {
  for (int i = 1; i <= 250; ++i) AddPart("R" + std::to_string(i), "RES", 2);
  platform::TreeView tree;
  const auto* parts = tree.Add("", platform::TreeRelation::Child, {.key = "CB|B|PRT|", .text = "Parts"});
  int builders = 0;
  const auto programs = PartsBranchBuildersHook();  // the project tree's, given back at the end
  // The lambda refers to locals of this test, so it must not stay in the hook after the test
  // returns. It counts a call when both the node key and the board match.
  PartsBranchBuildersHook() = [&](platform::TreeView&, const platform::TreeNode& node, qsb::CircuitBoard& b) {
    builders += node.Key() == "CB|B|PRT|" && &b == board.get();
  };
  gsAddPartsTreeNodes(tree, *parts, *board, false, false);
  EXPECT_EQ(ChildTexts(tree, "CB|B|PRT|"), std::vector<std::string>{"All Parts: 250"});
  EXPECT_EQ(tree.Find("CB|B|PRT|APS|")->Tag(), "APS|");
  EXPECT_TRUE(tree.Find("CB|B|PRT|APS|")->HasChildren());
  EXPECT_EQ(builders, 1);
  // Filling the same node again still gives one "All Parts: 250", so the earlier children are
  // replaced.
  gsAddPartsTreeNodes(tree, *tree.Find("CB|B|PRT|"), *board, true, true);
  EXPECT_EQ(ChildTexts(tree, "CB|B|PRT|"),
            (std::vector<std::string>{"All Parts: 250", "Power To Ground ByPass Parts", "Part Groups"}));
  // "Part Groups" has its placeholder first, as every node of the branch, then the filters.
  EXPECT_EQ(ChildTexts(tree, "CB|B|PRT|PY|"), (std::vector<std::string>{"None", "Res", "Cap", "Diode", "Logic",
                                                                         "1 Pin", "Selected", "Parts Like..",
                                                                         "0 Pin"}));
  EXPECT_EQ(tree.Find("CB|B|PRT|PY|PTSLCTD|")->Tag(), "PTSLCTD|");
  // The checks above are EXPECT, which do not end the test when they fail, so the hook is still
  // restored then.
  PartsBranchBuildersHook() = programs;
}

}  // namespace
}  // namespace qx::test
