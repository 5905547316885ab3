// A step's results tree on a small board: the board's category nodes, broken rules, moved and
// resized probes, numbering results and the list lines.
#include <gtest/gtest.h>

#include "app/probes/place_probes.h"
#include "app/probes/placement_rules.h"
#include "platform/ui/tree_view.h"
#include "probe_model_fixture.h"

namespace qx::test {
namespace {

class StepResults : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    b = Load();
    placement.Join(step);
    step.Key = "S1";
    tree.Add("", platform::TreeRelation::Child, {.key = "CB|B|", .text = "B Step Results", .tag = "CB|"});
  }
  std::vector<std::string> Keys(const std::string& key) const {
    std::vector<std::string> keys;
    for (const auto* c : tree.Find(key)->Children()) keys.push_back(c->Key().substr(key.size()));
    return keys;
  }
  std::shared_ptr<clsMyCircuitBoard> b;
  TestPlacement placement;
  clsPlaceProbes step;
  platform::TreeView tree;
};

using Lines = std::vector<std::string>;

TEST_F(StepResults, CategoryNodesBrokenRulesAndMovedProbes) {
  auto& set = *b->movCBTestPoints;
  const int32_t resized = b->AddTestPoint("R", 7, 0, 1, 1, 1, 2, "", nets[0]->ID(), 0, false);
  const int32_t moved = b->AddTestPoint("M", 8, 0, 7, 7, 1, 2, "", 0, 0, false);
  const int32_t gone = b->AddTestPoint("G", 9, 0, 3, 2, 1, 2, "", nets[2]->ID(), 0, false);
  auto record = step.Results().Add(b->Key, b->Key);
  record->SetResized(0, resized);
  record->SetResized(1, gone);
  record->mlvProbesResized = 2;
  record->SetMoved(0, moved, 1.5f, 2.25f);
  record->SetMoved(1, gone, 4, 4);
  record->mlvMovedCnt = 2;
  b->DeleteTestPoint(0, gone);  // deleted since the run
  step.AddNetPlaced("TOPNET", nets[0]->ID());
  step.mlvProbesPlaced = 2;
  step.mlvProbesFailed = 1;
  for (int32_t rule : {1, 1, 1, 3}) step.IncrBrokeRule(rule);

  const auto& board = *tree.Find("CB|B|");
  step.ExpandPlaceProbeCBResults(tree, board, b.get());
  EXPECT_EQ(Keys("CB|B|"), (Lines{"NP|", "NF|", "PP|", "BR|", "PM|"}));  // no resizing in the series
  EXPECT_EQ(tree.Find("CB|B|NP|")->Text(), "Nets Placed: 1");
  EXPECT_EQ(tree.Find("CB|B|NP|")->Tag(), "NetsPlaced");
  EXPECT_EQ(tree.Find("CB|B|NF|")->Text(), "Nets Failed: 1");
  EXPECT_EQ(tree.Find("CB|B|PP|")->Text(), "Probes Placed: 2");
  EXPECT_EQ(tree.Find("CB|B|PP|")->Tag(), "ProbesPlaced");
  EXPECT_EQ(tree.Find("CB|B|BR|")->Tag(), "RulesBroken");
  EXPECT_EQ(tree.Find("CB|B|PM|")->Text(), "Probes Moved: 2");
  EXPECT_TRUE(tree.Exists("CB|B|NP|None"));
  EXPECT_EQ(step.pfResultsKeys().size(), 5u);

  placement.series.SetOKToResize(true);
  step.SetAutoMove(false);
  step.SetDrillOnly(true);
  step.mlvDrillPlaced = 4;
  step.ExpandPlaceProbeCBResults(tree, board, b.get());
  EXPECT_EQ(Keys("CB|B|"), (Lines{"NP|", "NF|", "PP|", "BR|", "PR|"}));
  EXPECT_EQ(tree.Find("CB|B|PP|")->Text(), "Drill Placed: 4");
  EXPECT_EQ(tree.Find("CB|B|PR|")->Tag(), "ProbesResized");

  // Rule counts 0, 3, 0, 1: rule 1 with 3, then rule 3 with 1.
  step.ExpandBrokenRules(tree, *tree.Find("CB|B|BR|"));
  EXPECT_EQ(Keys("CB|B|BR|"), (Lines{"Rule1|", "Rule3|"}));
  EXPECT_EQ(tree.Find("CB|B|BR|Rule1|")->Text(), gfGetRuleName(1) + ": 3");
  EXPECT_EQ(tree.Find("CB|B|BR|Rule3|")->Tag(), "Rule3");

  step.ExpandResizedProbes(tree, *tree.Find("CB|B|PR|"), b.get());
  EXPECT_EQ(Keys("CB|B|PR|"), Lines{"PO|" + std::to_string(resized) + "|"});
  EXPECT_EQ(tree.Find("CB|B|PR|PO|" + std::to_string(resized) + "|")->Text(),
            "7, " + set.TPName(b->GetTPIndex(&set, resized)) + ": TOPNET");

  tree.Add("", platform::TreeRelation::Child, {.key = "M|", .text = "x"});
  step.ExpandMovedProbes(tree, *tree.Find("M|"), b.get());
  EXPECT_EQ(tree.Find("M|")->Text(), "Probes Moved: 2");
  const std::string probe = "M|PO|" + std::to_string(moved) + "|";
  EXPECT_EQ(Keys("M|"), Lines{"PO|" + std::to_string(moved) + "|"});
  EXPECT_EQ(tree.Find(probe)->Text(), "8, " + set.TPName(b->GetTPIndex(&set, moved)) + ": No Net");
  EXPECT_EQ(tree.Find(probe + "From")->Text(), "Moved From: 1.5, 2.25");
  EXPECT_EQ(tree.Find(probe + "From")->Tag(), "MovedFrom|1.5|2.25");

  // A pad-access step: pads set, rules broken.
  clsPlaceProbes access;
  access.StepType = 2;
  for (int32_t pad : {1, 2, 4}) access.AddModifiedPadPointer(pad);
  access.ExpandPlaceProbeCBResults(tree, board, b.get());
  EXPECT_EQ(Keys("CB|B|"), (Lines{"PA|", "BR|"}));
  EXPECT_EQ(tree.Find("CB|B|PA|")->Text(), "Set Pad Access: 3");
  access.ExpandBrokenRules(tree, *tree.Find("CB|B|BR|"));
  EXPECT_EQ(Keys("CB|B|BR|"), Lines{"None"});
}

TEST_F(StepResults, ListLinesAndNumbering) {
  Lines list = {"old"};
  step.ListStepResults(list, "");
  EXPECT_EQ(list, (Lines{"Step Results", "  Probes Placed: 0", "  Nets Places: 0", "  Nets Failed: 0",
                         "     Pad Rules Broken: None"}));
  step.IncrBrokeRule(2);
  step.IncrBrokeRule(99);  // no such rule
  step.mlvProbesPlaced = 5;
  step.ListStepResults(list, "VCC");
  EXPECT_EQ(list, (Lines{"Net Results: VCC", "  Probes Placed: 5", "     Pad Rules Broken:",
                         "     " + gfGetRuleName(2) + ": 1"}));

  step.NumberCount = 3;
  step.FirstUsedNumber = 10;
  step.LastUsedNumber = 12;
  const auto& node = *tree.Find("CB|B|");
  step.ExpandNumberingResults(tree, node);
  step.ExpandNumberingResults(tree, node);  // found again by key, not added twice
  EXPECT_EQ(Keys("CB|B|"), (Lines{"TNU", "FUN", "LUN"}));
  EXPECT_EQ(tree.Find("CB|B|TNU")->Text(), "Total Numbered: 3");
  EXPECT_EQ(tree.Find("CB|B|FUN")->Text(), "First Used Number: 10");
  EXPECT_EQ(tree.Find("CB|B|LUN")->Text(), "Last Used Number: 12");
}

}  // namespace
}  // namespace qx::test
