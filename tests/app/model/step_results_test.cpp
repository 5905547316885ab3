// A step's results tree on a small board: the board's category nodes, broken rules, moved and
// resized probes, numbering results and the list lines.
#include <gtest/gtest.h>

#include "app/model/my_fixture.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_rules.h"
#include "app/probes/placement_selection.h"
#include "app/model/board_tree_nodes.h"
#include "app/base/captions.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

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

// A step whose pad rules refuse the pads at x = 3 (BOTHNET's) as inside a keep-out.
class KeepOutAtThree : public clsPlaceProbes {
 public:
  using clsPlaceProbes::PadOK;
  int32_t PadOK(qsb::CircuitBoard*, qsb::Fixture*, int16_t, float& x, float&, float, float,
                const std::string&, int32_t, int32_t, int32_t, std::vector<int32_t>& collisions, bool, float,
                float& spring) override {
    collisions.assign(1, 0);
    spring = 0.0f;
    return x == 3.0f ? 7 : 0;
  }
};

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

TEST(ResultRecords, ArraysGrowAndReadZeroBeyondTheirEnd) {
  clsResults r;
  EXPECT_EQ(r.BrokeRule(5), 0);
  EXPECT_FALSE(r.Placed(-1));
  EXPECT_FALSE(r.Sized);
  r.SizeResults(3);
  EXPECT_TRUE(r.Sized);
  r.SetBrokeRule(2, 17);
  r.SetPlaced(1, true);
  r.SetPlaced(1, true);  // stored twice: counted twice
  EXPECT_EQ(r.ProbesPlaced, 2);
  r.SizeResults(5);  // entries kept
  EXPECT_EQ(r.BrokeRule(2), 17);
  EXPECT_TRUE(r.Placed(1));
  r.SetBrokeRule(9, 4);  // beyond the end: grows
  EXPECT_EQ(r.BrokeRule(9), 4);
  r.SetMoved(2, 33, 1.5f, 2.5f);
  EXPECT_EQ(r.Moved(2), 33);
  EXPECT_EQ(r.Moved(1), 0);
  EXPECT_EQ(r.MovedFromY(2), 2.5f);
  EXPECT_EQ(r.Resized(4), 0);
  // A new board run empties the moves and resizes; the former positions keep their entries.
  r.SetResized(1, 44);
  r.mlvMovedCnt = 3;
  r.mlvProbesResized = 2;
  r.InitCBResults();
  EXPECT_EQ(r.mlvMovedCnt, 0);
  EXPECT_EQ(r.mlvProbesResized, 0);
  EXPECT_EQ(r.Moved(2), 0);
  EXPECT_EQ(r.Resized(1), 0);
  EXPECT_EQ(r.MovedFromX(2), 1.5f);
  EXPECT_EQ(r.MovedFromY(2), 2.5f);

  colResults c;
  auto first = c.Add("B1", "B1");
  EXPECT_EQ(c.Add("B1", "B1"), first);  // the record already there
  auto second = c.Add("B2");  // no collection key: filed under its key, found again by it
  EXPECT_EQ(c.Add("B2", ""), second);
  EXPECT_EQ(c.Item("B2"), second);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(2)->Key, "B2");
  EXPECT_EQ(c.ResultExists("b1"), first);
  EXPECT_EQ(c.ResultExists("B3"), nullptr);
  EXPECT_EQ(c.Item("B3"), nullptr);
  c.Remove("B3");
  c.Remove(7);
  c.Remove(1);
  std::vector<std::string> keys;
  for (const auto& r2 : c) keys.push_back(r2->Key);
  EXPECT_EQ(keys, Lines{"B2"});
}

// The project tree sends the result nodes of the current step to the step's expanders by their
// tags; its "Nets Placed" node goes to ExpandNetsPlaced, which lists no nets.
TEST_F(StepResults, TheProjectTreeExpandsResultNodesThroughTheCurrentStep) {
  auto run = std::make_shared<KeepOutAtThree>();
  run->Key = "S3";
  placement.Join(*run);
  placement.group->SetProbesPerNet(0, 1);
  placement.group->SetProbesPerNet(1, 1);
  CurrentMyFixture().SetMyCBs(&boards);
  run->Initialize();
  ASSERT_EQ(b->RunPlaceProbesClass(*run, false), 3);
  auto record = run->Results().Item(b->Key);
  ASSERT_NE(record, nullptr);
  const int32_t moved = b->AddTestPoint("M", 8, 0, 7, 7, 1, 2, "", 0, 0, false);
  record->SetMoved(0, moved, 1.5f, 2.25f);
  record->mlvMovedCnt = 1;
  gCurrentStep() = run;
  const std::string at = "CB|" + b->Key + "|";
  tree.Clear();
  tree.Add("", platform::TreeRelation::Child, {.key = at, .text = "B Step Results", .tag = "CB|"});
  run->ExpandPlaceProbeCBResults(tree, *tree.Find(at), b.get());
  if (!tree.Exists(at + "PM|"))
    tree.Add(at, platform::TreeRelation::Child, {.key = at + "PM|", .text = "Probes Moved", .tag = "ProbesMoved"});
  const int32_t resized = b->AddTestPoint("R", 9, 0, 8, 8, 1, 2, "", 0, 0, false);
  record->SetResized(0, resized);
  record->mlvProbesResized = 1;
  if (!tree.Exists(at + "PR|"))
    tree.Add(at, platform::TreeRelation::Child, {.key = at + "PR|", .text = "Probes Resized", .tag = "ProbesResized"});
  struct Case {
    std::string part;
    Lines children;
  };
  const std::string bothNet = std::to_string(nets[2]->ID());
  const Case cases[] = {
      {"NF|", {}},                       // three failed nets
      {"BR|", {"Rule7|"}},               // the keep-out refusals
      {"PP|", {}},                       // the three placed probes
      {"NP|", {}},                       // nets placed: no net listed, no placeholder
      {"PM|", {"PO|" + std::to_string(moved) + "|"}},
      {"PR|", {"PO|" + std::to_string(resized) + "|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    gsTreeNodeExpand(tree, *tree.Find(at + c.part), false);
    const Lines children = Keys(at + c.part);
    if (c.part == "NF|" || c.part == "PP|") {
      EXPECT_EQ(children.size(), 3u);
    } else {
      EXPECT_EQ(children, c.children);
    }
  }
  EXPECT_EQ(tree.Find(at + "NF|")->Text(), "Nets Failed: 3");
  EXPECT_TRUE(tree.Exists(at + "NF|FailedOnNet|NT" + bothNet + "|"));
  EXPECT_EQ(tree.Find(at + "PM|")->Text(), "Probes Moved: 1");
  EXPECT_EQ(tree.Find(at + "PR|")->Text(), "Probes Resized: 1");
  // Nothing current: the nodes stay as they are.
  gCurrentStep().reset();
  run->Initialize();
  gsTreeNodeExpand(tree, *tree.Find(at + "NF|"), false);
  EXPECT_EQ(Keys(at + "NF|").size(), 3u);
  CurrentMyFixture().SetMyCBs(nullptr);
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
  EXPECT_EQ(list, (Lines{"Net Results: VCC", "  Probes Placed: 5",
                         "     Pad Rules Broken:", "     " + gfGetRuleName(2) + ": 1"}));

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

TEST_F(StepResults, BoardNodesAndNetListsOfARun) {
  KeepOutAtThree run;
  run.Key = "S2";
  placement.Join(run);
  placement.group->SetProbesPerNet(0, 1);
  placement.group->SetProbesPerNet(1, 1);
  tree.Add("", platform::TreeRelation::Child, {.key = "PT|S2|", .text = "step"});
  const auto& stepNode = *tree.Find("PT|S2|");

  // A fixture object without boards: the placeholder only.
  run.ExpandResults(tree, stepNode);
  EXPECT_EQ(Keys("PT|S2|"), Lines{"None"});

  CurrentMyFixture().SetMyCBs(&boards);
  run.Initialize();
  ASSERT_EQ(b->RunPlaceProbesClass(run, false), 3);  // TOPNET, NCTOP, ONEEACH; BOTHNET refused
  run.ExpandResults(tree, stepNode);
  const std::string at = "PT|S2|CB|" + b->Key + "|";
  EXPECT_EQ(Keys("PT|S2|"), Lines{"CB|" + b->Key + "|"});
  const auto* boardNode = tree.Find(at);
  ASSERT_NE(boardNode, nullptr);
  EXPECT_EQ(boardNode->Text(), gfGetCircuitBoardCaption(board.get(), false) + " Step Results");
  EXPECT_EQ(boardNode->Tag(), "CB|");
  EXPECT_EQ(Keys(at), Lines{"None"});

  run.ExpandPlaceProbeCBResults(tree, *boardNode, b.get());
  EXPECT_EQ(Keys(at), (Lines{"NP|", "NF|", "PP|", "BR|"}));
  const std::string topNet = "NT|" + std::to_string(nets[0]->ID()) + "|";
  const std::string bothNet = std::to_string(nets[2]->ID());

  run.ExpandPassedNets(tree, *tree.Find(at + "NP|"));
  EXPECT_EQ(tree.Find(at + "NP|")->Text(), "Nets Placed: 3");
  const Lines passed = Keys(at + "NP|");
  ASSERT_EQ(passed.size(), 3u);
  EXPECT_EQ(passed[0], topNet);
  EXPECT_EQ(tree.Find(at + "NP|" + topNet)->Text(), "TOPNET");

  run.ExpandFailedNets(tree, *tree.Find(at + "NF|"));
  // BOTNET and NOPADS have no top pad, BOTHNET's were refused.
  EXPECT_EQ(tree.Find(at + "NF|")->Text(), "Nets Failed: 3");
  const std::string failed = at + "NF|FailedOnNet|NT" + bothNet + "|";
  EXPECT_EQ(Keys(at + "NF|").size(), 3u);
  ASSERT_TRUE(tree.Exists(failed));
  EXPECT_EQ(tree.Find(failed)->Text(), "BOTHNET");
  EXPECT_EQ(tree.Find(failed)->Color(), 255);
  EXPECT_EQ(tree.Find(failed)->Children().size(), 2u);  // its two top pads with their rule
  EXPECT_NE(tree.Find(failed)->Children()[0]->Text().find(": Keep Out"), std::string::npos);

  run.ExpandPlacedProbes(tree, *tree.Find(at + "PP|"));
  EXPECT_EQ(tree.Find(at + "PP|")->Text(), "Probes Placed: 3");
  const auto& placedPads = tree.Find(at + "PP|")->Children();
  ASSERT_EQ(placedPads.size(), 3u);
  EXPECT_EQ(placedPads[0]->Text().rfind("TOPNET, ", 0), 0u);

  run.ExpandBrokenRules(tree, *tree.Find(at + "BR|"));
  EXPECT_EQ(Keys(at + "BR|"), Lines{"Rule7|"});
  EXPECT_EQ(tree.Find(at + "BR|Rule7|")->Text(), "Keep Out: 2");

  // One net's results below its node; a key without a net ID only empties the node.
  const auto& netNode = *tree.Find(at + "NP|" + topNet);
  run.ExpandNetResult(tree, netNode, b.get());
  ASSERT_EQ(netNode.Children().size(), 1u);
  EXPECT_EQ(netNode.Children()[0]->Text().rfind("TOPNET, ", 0), 0u);
  run.ExpandNetResult(tree, *tree.Find(at + "NP|"), b.get());
  EXPECT_TRUE(tree.Find(at + "NP|")->Children().empty());

  // The project tree's nets-placed node keeps no placeholder when nets were placed.
  run.ExpandNetsPlaced(b.get(), tree, *tree.Find(at + "PP|"));
  EXPECT_FALSE(tree.Exists(at + "PP|None"));

  // The run can be undone on its board: its three probes go.
  EXPECT_TRUE(run.UndoOK());
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 3);
  EXPECT_EQ(run.RunUndo(*b), 3);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), 0);

  // Nothing placed or failed: the lists give the placeholder.
  run.Initialize();
  EXPECT_FALSE(run.UndoOK());
  run.ExpandPassedNets(tree, *tree.Find(at + "NP|"));
  EXPECT_EQ(Keys(at + "NP|"), Lines{"None"});
  EXPECT_EQ(tree.Find(at + "NP|")->Text(), "Nets Placed: 0");
  run.ExpandFailedNets(tree, *tree.Find(at + "NF|"));
  EXPECT_EQ(Keys(at + "NF|"), Lines{"None"});
  run.ExpandNetsPlaced(b.get(), tree, *tree.Find(at + "NF|"));
  EXPECT_EQ(Keys(at + "NF|"), Lines{"None"});

  // A wiring step lists its numbering results, a pad-access step nothing.
  run.StepType = 1;
  run.NumberCount = 2;
  run.ExpandResults(tree, *tree.Find(at + "BR|"));
  EXPECT_EQ(tree.Find(at + "BR|TNU")->Text(), "Total Numbered: 2");
  run.StepType = 2;
  const size_t before = tree.Find(at)->Children().size();
  run.ExpandResults(tree, *tree.Find(at));
  EXPECT_EQ(tree.Find(at)->Children().size(), before);
  CurrentMyFixture().SetMyCBs(nullptr);
}

}  // namespace
}  // namespace qx::test
