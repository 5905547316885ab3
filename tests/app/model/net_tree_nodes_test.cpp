// A net's pad, probe, part and probe-size nodes, the placement results trees and the silent
// analysis placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/probes/probe_net_analysis.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_tips.h"
#include "app/base/probe_types.h"
#include "app/base/tree_helpers.h"
#include "app/testers/tester_list.h"
#include "app/tree/tester_nodes.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Names = std::vector<std::string>;

// Pad rules answered from a table by position (default 0), with spring forces.
class TableStep : public clsPlaceProbes {
 public:
  using clsPlaceProbes::PadOK;
  int32_t PadOK(qsb::CircuitBoard*, qsb::Fixture*, int16_t, float& x, float& y, float, float,
                const std::string&, int32_t, int32_t, int32_t, std::vector<int32_t>& collisions, bool, float,
                float& spring) override {
    const std::pair<float, float> at{x, y};
    ++judged[at];
    spring = springs.count(at) ? springs[at] : 0.0f;
    collisions.assign(1, 0);
    return codes.count(at) ? codes[at] : 0;
  }
  std::map<std::pair<float, float>, int32_t> codes;
  std::map<std::pair<float, float>, float> springs;
  std::map<std::pair<float, float>, int32_t> judged;
};

class NetNodes : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
  }
  std::vector<std::string> Children(const std::string& key) {
    std::vector<std::string> texts;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) texts.push_back(c->Text());
    return texts;
  }
  const platform::TreeNode& Node(const std::string& key, const std::string& text,
                                 const std::string& parent = "") {
    if (!tree.Exists(key)) tree.Add(parent, platform::TreeRelation::Child, {.key = key, .text = text});
    return *tree.Find(key);
  }
  std::string Pad(const std::string& parent, const char* prefix, int32_t pad) {
    return parent + prefix + std::to_string(pad) + "|";
  }
  platform::TreeView tree;
};

TEST_F(NetNodes, PadsOnNetWithProbesAndPlaceholders) {
  auto b = Load();
  // A test point of family 0 without part number: its diameter's probe type.
  const int32_t tpid = b->AddTestPoint("", 0, 0, 3, 2, 1, 1, "", nets[2]->ID(), 0, false);
  auto& set = *b->movCBTestPoints;
  const int32_t i = b->GetTPIndex(&set, tpid);
  set.SetTPFamily(i, 0);
  set.SetTPPartNumber(i, "");
  set.SetTPDiameter(i, 0.05f);
  auto both = NetOf(b, 2);
  const auto& pads = Node("N|TX|", "Top Pads");
  gsAddPlaceholderNode(tree, &pads, "");
  for (int k = 0; k < 2; ++k) both->ExpandPadsOnNet(tree, &pads, 0, 0);
  EXPECT_EQ(Children("N|TX|"), (Names{"Circle, 50x50, SM Pin: U1-3", "Circle, 50x50, Pad"}));
  const auto* free = tree.Find(Pad("N|TX|", "TPAD|", 2));
  const auto* probed = tree.Find(Pad("N|TX|", "TPAD|", 3));
  ASSERT_TRUE(free && probed);
  EXPECT_EQ(free->Color(), 255);
  EXPECT_EQ(probed->Color(), 16711680);
  const std::string probeKey = probed->Key() + "|TP" + std::to_string(tpid);
  ASSERT_TRUE(tree.Exists(probeKey));
  EXPECT_EQ(tree.Find(probeKey)->Text(), "Probe: " + gfLookupProbeTypeName(gfGetFamilyFromDiameter(0.05f)));
  EXPECT_EQ(probed->Children().size(), 1u);

  // A net without pads on the side: one "None" child keyed for the side.
  const auto& bottomPads = Node("T|BX|", "Bottom Pads");
  NetOf(b, 0)->ExpandPadsOnNet(tree, &bottomPads, 0, 0);
  EXPECT_EQ(Children("T|BX|"), Names{"None"});
  EXPECT_TRUE(tree.Exists("T|BX|BP0|"));

  // A single pad: only that one, expanded; a pad not on the side: nothing.
  const auto& one = Node("O|TX|", "Top");
  both->ExpandPadsOnNet(tree, &one, 3, 0);
  EXPECT_EQ(Children("O|TX|").size(), 1u);
  EXPECT_TRUE(tree.Find(Pad("O|TX|", "TPAD|", 3))->Expanded());
  const auto& none = Node("Z|TX|", "Top");
  both->ExpandPadsOnNet(tree, &none, 5, 0);
  EXPECT_TRUE(Children("Z|TX|").empty());

  // A bottom probe shows its part number.
  const int32_t bottomTP = b->AddTestPoint("", 0, 0, 3, 1, 2, 3, "", nets[2]->ID(), 0, false);
  set.SetTPPartNumber(b->GetTPIndex(&set, bottomTP), "P-100");
  const auto& bp = Node("B|BX|", "Bottom Pads");
  both->ExpandPadsOnNet(tree, &bp, 0, 0);
  EXPECT_EQ(tree.Find(Pad("B|BX|", "BPAD|", 2) + "|TP" + std::to_string(bottomTP))->Text(),
            "Probe: " + gfLookupProbeTypeName(3) + ", P-100");
}

TEST_F(NetNodes, NetNodeBranchesByProbeCompletion) {
  auto b = Load();
  const auto& nod = Node("CB|B|NT|" + std::to_string(nets[2]->ID()) + "|", "BOTHNET");
  auto both = NetOf(b, 2);
  Program().flags.probeOptions[2] = true;  // a top probe counts for a net on both sides
  both->ExpandNet(tree, nod);
  const Names children = {"Side: Both", "Settings",   "Probes (0)", "Alternates (0)",
                          "Parts",      "PPins",      "Test Connect"};
  EXPECT_EQ(Children(nod.Key()), children);
  EXPECT_EQ(tree.Find(nod.Key() + "TPXS|")->Color(), Program().flags.completionColors[0]);
  b->AddTestPoint("", 0, 0, 3, 1, 1, 1, "", nets[2]->ID(), 0, false);
  both->ExpandNet(tree, nod);
  EXPECT_EQ(Children(nod.Key())[2], "Probes (1)");  // one probe asked: no "of"
  EXPECT_EQ(tree.Find(nod.Key() + "TPXS|")->Color(), Program().flags.completionColors[2]);
}

// The project tree's expander gives a net node its personality pins branch only while the first
// tester of the list is selected.
TEST_F(NetNodes, PersonalityPinsOnlyUnderTheFirstTester) {
  auto b = Load();
  const std::string key = "CB|B|NT|" + std::to_string(nets[2]->ID()) + "|";
  tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "BOTHNET", .tag = "NT|"});
  for (const int16_t tester : {1, 0}) {
    SCOPED_TRACE(tester);
    TesterTrack().gCurrentTester = tester;
    tree.RemoveChildren(key);
    gsExpandTesterNode(tree, *tree.Find(key), b.get());
    const Names children = Children(key);
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(std::count(children.begin(), children.end(), "PPins"), tester == 0 ? 1 : 0);
  }
}

TEST_F(NetNodes, PartsOnNetAndProbeSize) {
  auto b = Load();
  const auto& parts = Node("N|PON|", "Parts On Net");
  NetOf(b, 2)->ExpandParts(tree, parts);
  EXPECT_EQ(Children("N|PON|"), Names{"U1"});
  EXPECT_EQ(parts.Text(), "Parts On Net: 1");
  // A net on no part.
  const int32_t lonely = board->Nets()->Add("LONELY")->ID();
  b->colNets()->BuildNetsCollection(*board->Nets(), nullptr, b->mlvMaxNetID);
  const auto& noParts = Node("L|PON|", "Parts");
  b->GetNetFromNetID(lonely)->ExpandParts(tree, noParts);
  EXPECT_EQ(Children("L|PON|"), Names{"None"});
  EXPECT_EQ(noParts.Text(), "Parts: 0");

  // A probe nudged off every pad comes first: it is passed over and the pads of the others listed.
  b->AddTestPoint("", 0, 0, 3.5f, 1, 1, 3, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("", 0, 0, 3, 1, 1, 3, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("", 0, 0, 3, 2, 1, 2, "", nets[2]->ID(), 0, false);
  b->AddTestPoint("", 0, 0, 3, 1, 2, 3, "", nets[2]->ID(), 0, false);
  const auto& size = Node("S|", "50 Mil");
  for (int k = 0; k < 2; ++k) NetOf(b, 2)->ExpandProbeSize("CB1", tree, size, 3);
  EXPECT_EQ(Children("S|"), (Names{"Circle, 50x50, SM Pin: U1-3", "Circle, 50x50, Pad"}));
  const auto* topPad = tree.Find(Pad("S|", "TPAD|", top->FindPad(3, 1)));
  ASSERT_NE(topPad, nullptr);
  EXPECT_EQ(topPad->Tag(), "TPAD|CB1");
  EXPECT_EQ(tree.Find(Pad("S|", "BPAD|", bottom->FindPad(3, 1)))->Image(), "BPAD|");
}

TEST_F(NetNodes, ResultsTreesPlacedAndFailed) {
  // TOPNET gets five top pads; the step places on two of them.
  for (float y : {2.0f, 3.0f, 4.0f, 5.0f}) ProbeModelTest::Pad(top, 1, y, 0);
  auto b = Load();
  auto step = std::make_shared<TableStep>();
  step->Key = "S1";
  TestPlacement placement(1);
  placement.Join(*step, false);
  step->Group()->SetProbesPerNet(0, 2);
  step->Group()->SetProbesPerNet(1, 2);
  step->codes[{1.0f, 1.0f}] = 7;
  step->codes[{1.0f, 2.0f}] = 2;
  auto topnet = NetOf(b, 0);
  ASSERT_EQ(topnet->pfPlaceProbesOnNet(*b, step.get(), false, 0, 1, false, false), 2);

  // Result keys name the board, as the project tree's do.
  const std::string cb = "CB|" + board->Key() + "|";
  const auto& placed = Node(cb + "P|", "Nets Placed");
  const auto& failed = Node("F|", "Nets Failed");
  for (int k = 0; k < 2; ++k) topnet->ExpandResults(*step, "B", tree, placed, true, false);
  topnet->ExpandResults(*step, "B", tree, failed, false, false);
  const std::string netKey = cb + "P|NT|" + std::to_string(nets[0]->ID()) + "|";
  EXPECT_EQ(Children(cb + "P|"), Names{"TOPNET"});
  // The net node keeps the placeholder child every new net node gets.
  EXPECT_EQ(Children(netKey), (Names{"None", "Circle, 50x50, Pad: None", "Circle, 50x50, Pad: None"}));
  EXPECT_TRUE(Children("F|").empty());

  // Suppressed net node: the pads straight under the node, their texts led by the net name.
  const auto& single = Node(cb + "R|", "Result");
  topnet->ExpandResults(*step, "B", tree, single, true, true);
  ASSERT_EQ(Children(cb + "R|").size(), 2u);
  EXPECT_EQ(Children(cb + "R|")[0], "TOPNET, Circle, 50x50, Pad: None");
  EXPECT_TRUE(tree.Exists(cb + "R|NT|" + std::to_string(nets[0]->ID()) + "|TPAD|" +
                          std::to_string(top->FindPad(1, 3)) + "|"));

  // A net the step placed nothing on: a red node with a red child per pad and its rule.
  step->codes[{1.0f, 1.0f}] = 7;
  auto both = NetOf(b, 2);
  step->codes[{3.0f, 1.0f}] = 7;
  step->codes[{3.0f, 2.0f}] = 2;
  EXPECT_EQ(both->pfPlaceProbesOnNet(*b, step.get(), false, 0, 1, false, false), 0);
  for (int k = 0; k < 2; ++k) both->ExpandResults(*step, "B", tree, failed, false, false);
  const std::string failedKey = "F|FailedOnNet|NT" + std::to_string(nets[2]->ID()) + "|";
  ASSERT_TRUE(tree.Exists(failedKey));
  EXPECT_EQ(tree.Find(failedKey)->Color(), 255);
  EXPECT_EQ(tree.Find(failedKey)->Tag(), "NT|B");
  EXPECT_EQ(Children(failedKey),
            (Names{"Circle, 50x50, SM Pin: U1-3: Keep Out", "Circle, 50x50, Pad: TP Separation"}));
  EXPECT_EQ(tree.Find(failedKey)->Children()[0]->Tag(), "TPAD|B");
  EXPECT_EQ(tree.Find(failedKey)->Children()[0]->Color(), 255);
  both->ExpandResults(*step, "B", tree, placed, true, false);
  EXPECT_EQ(Children(cb + "P|"), Names{"TOPNET"});

  // No record for the step, or the step's side never loaded: nothing.
  auto other = std::make_shared<TableStep>();
  other->Key = "S2";
  TestPlacement otherPlacement(2);
  NetOf(b, 5)->ExpandResults(*other, "B", tree, failed, false, false);
  EXPECT_EQ(tree.Find("F|")->Children().size(), 1u);
  otherPlacement.Join(*other, false);
  auto onlyTop = NetOf(b, 3);
  onlyTop->colResults()->Add("S2", "S2");
  onlyTop->BottomPadsLoaded = false;
  onlyTop->ExpandResults(*other, "B", tree, failed, false, false);
  EXPECT_EQ(tree.Find("F|")->Children().size(), 1u);
}

TEST_F(NetNodes, AnalysisPlacementSharesPadMarksAcrossNets) {
  auto b = Load();
  auto step = std::make_shared<TableStep>();
  step->Key = "A1";
  TestPlacement placement(1);
  placement.Join(*step, false);
  step->Group()->SetProbesPerNet(0, 1);
  step->Group()->SetProbesPerNet(1, 1);
  placement.series.SetProbeSize(2);
  auto scratch = board->Fixtures()->Add("SCRATCH", "SCRATCH");
  board->Fixtures()->SetCurrent(scratch);
  std::vector<int32_t> marks(2, 0);
  const int32_t mainCount = b->movCBTestPoints->TPCount();

  auto both = NetOf(b, 2);  // top pads 2 and 3
  EXPECT_EQ(pfPlaceAnalysisProbesOnNet(*both, *b, *step, scratch.get(), top.get(), marks), 1);
  ASSERT_GE(marks.size(), 3u);
  EXPECT_EQ(marks[2], scratch->TPID(1));
  EXPECT_EQ(scratch->TPFamily(1), 2);
  EXPECT_EQ(scratch->TPNumber(1), 0);
  EXPECT_EQ(b->movCBTestPoints->TPCount(), mainCount);  // the board's own set is not touched
  EXPECT_EQ(both->colResults()->Item("A1"), nullptr);   // nothing recorded

  // A second step of the same analysis: the marked pad is never used again.
  step->Group()->SetProbesPerNet(0, 2);
  step->Group()->SetProbesPerNet(1, 2);
  EXPECT_EQ(pfPlaceAnalysisProbesOnNet(*both, *b, *step, scratch.get(), top.get(), marks), 1);
  EXPECT_EQ(scratch->TPX(2), 3.0f);
  EXPECT_EQ(scratch->TPY(2), 2.0f);
  EXPECT_EQ((step->judged[{3.0f, 1.0f}]), 1);

  // Boundary-scan nets only with the option; spring-force pads without tear-up get nothing.
  nets[0]->SetCoverage(qsb::qviCoverage::qvCPartial);
  EXPECT_EQ(pfPlaceAnalysisProbesOnNet(*NetOf(b, 0), *b, *step, scratch.get(), top.get(), marks), 0);
  Program().flags.probeOptions[3] = true;
  step->codes[{1.0f, 1.0f}] = 22;
  placement.series.SetTearUpAndMove(false);
  EXPECT_EQ(pfPlaceAnalysisProbesOnNet(*NetOf(b, 0), *b, *step, scratch.get(), top.get(), marks), 0);
  placement.series.SetTearUpAndMove(true);
  EXPECT_EQ(pfPlaceAnalysisProbesOnNet(*NetOf(b, 0), *b, *step, scratch.get(), top.get(), marks), 1);

  // A pad index beyond the marks grows them, keeping the entries.
  std::vector<int32_t> shortMarks(2, 0);
  shortMarks[1] = 77;
  pfPlaceAnalysisProbesOnNet(*NetOf(b, 5), *b, *step, scratch.get(), top.get(), shortMarks);
  ASSERT_EQ(shortMarks.size(), 6u);
  EXPECT_EQ(shortMarks[1], 77);
  EXPECT_GT(shortMarks[5], 0);
}

}  // namespace
}  // namespace qx::test
