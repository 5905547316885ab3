// The board's probes-tree branch and its count texts, nets without probes, the unprobed pins of
// parts, stepping through a net's probes, and the part and pin nodes.
#include <gtest/gtest.h>

#include <map>

#include "app/probes/place_probes.h"
#include "app/base/probe_types.h"
#include "app/base/part_filters.h"
#include "app/base/tree_helpers.h"
#include "app/tree/tree_expand.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/desktop.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Names = std::vector<std::string>;

class ViewRecorder : public RecordingMainWindow {
 public:
  void SetCurrentNet(qsb::Net* net, bool, qsb::Quorvex*) override { calls.push_back("net " + net->Name(0)); }
  void SetSideView(int32_t side) override { calls.push_back("side " + std::to_string(side)); }
  void CenterViewPorts(float x, float y, int32_t side) override {
    calls.push_back("centre " + std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)) + " " + std::to_string(side));
  }
  void RefreshBeadsCountView(qsb::CircuitBoard*) override { calls.push_back("beads"); }
  std::vector<std::string> calls;
};

class ProbesTree : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    recorder = std::make_shared<ViewRecorder>();
    Program().mainWindow = recorder;
    MakeBoard();
    // One-pin parts: R1 on TOPNET (top), R2 on BOTNET (bottom), R3 on no net (both sides).
    r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    r1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
    auto r2 = board->Parts()->Add("R2", qsb::qviSides::qvBottom, 2, 1, 0.1f, 0.1f);
    r2->PinAdd1("1", 2, 1, qsb::qviSides::qvBottom, nets[1]->ID(), {}, {});
    r3 = board->Parts()->Add("R3", qsb::qviSides::qvBoth, 8, 8, 0.1f, 0.1f);
    r3->PinAdd1("1", 8, 8, qsb::qviSides::qvTop, 0, {}, {});
    b = Load();
    tree.Add("", platform::TreeRelation::Child, {.key = "CBD|", .text = "Circuit Board Data"});
  }
  std::vector<std::string> Children(const std::string& key) {
    std::vector<std::string> texts;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) texts.push_back(c->Text());
    return texts;
  }
  const platform::TreeNode& Node(const std::string& key, const std::string& text) {
    if (!tree.Exists(key)) tree.Add("", platform::TreeRelation::Child, {.key = key, .text = text});
    return *tree.Find(key);
  }
  int32_t Probe(float x, float y, int32_t side, size_t net, int16_t family = 1) {
    return b->AddTestPoint("", 0, 0, x, y, side, family, "", nets[net]->ID(), 0, false);
  }
  std::string Id(size_t net) { return std::to_string(nets[net]->ID()); }

  std::shared_ptr<ViewRecorder> recorder;
  std::shared_ptr<qsb::Part> r1, r3;
  std::shared_ptr<clsMyCircuitBoard> b;
  platform::TreeView tree;
};

TEST_F(ProbesTree, BranchKeysTextsAndCountsBuiltOnce) {
  Probe(3, 1, 1, 2);
  b->UpdateProbeCounts(nullptr, false);
  ASSERT_TRUE(b->AddCBToProbesTree(nullptr, *board, tree, *tree.Find("CBD|")));
  const std::string cb = "CBD|CB|" + board->Key() + "|";
  EXPECT_EQ(Children(cb),
            (Names{"Nets", "Probes: 1", "Alternates: 0", "Parts", "Pads", "Mechanical", "Layers"}));
  EXPECT_TRUE(tree.Find(cb)->Expanded());
  const std::string netsKey = cb + "Nets|";
  const Names netNodes = Children(netsKey);
  ASSERT_GE(netNodes.size(), 5u);
  EXPECT_EQ(Names(netNodes.begin(), netNodes.begin() + 5),
            (Names{"All Nets (Exc NC): 4", "Top Access Only: 1", "Bottom Access Only: 1",
                   "Nets Without Probes: 3", "Nets In Group"}));
  EXPECT_EQ(Children(netsKey + "NWOP|"),
            (Names{"All Nets: 3", "Top Only Nets: 0", "Top Access Nets: 1", "Bottom Only Nets: 1",
                   "Bottom Access Nets: 2", "Both Sides Nets: 0"}));
  EXPECT_EQ(tree.Find(netsKey + "NWOP|BSN|")->Tag(), "BSN|");
  EXPECT_EQ(tree.Find(netsKey + "NWOP|BSN|")->Image(), "BSN|");
  EXPECT_EQ(tree.Find(cb + "POS|")->Text(), "Probes: 1");
  EXPECT_EQ(tree.Find(cb + "POS|TPT|")->Text(), "Top: 1");
  // The probes node ends with the one-pin parts and the wiring nodes, side by side.
  const Names probeNodes = Children(cb + "POS|");
  ASSERT_GE(probeNodes.size(), 2u);
  EXPECT_EQ(Names(probeNodes.end() - 2, probeNodes.end()), (Names{"1 Pin Parts", "Wiring"}));
  EXPECT_EQ(Children(cb + "POS|PWSK|"), (Names{"2 Wire", "3 Wire"}));
  // The parts node: its placeholder in front of the part lists.
  const Names partNodes = Children(cb + "Parts|");
  ASSERT_GE(partNodes.size(), 2u);
  EXPECT_EQ(partNodes[0], "None");
  EXPECT_EQ(partNodes[1].rfind("All Parts: ", 0), 0u) << partNodes[1];
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);

  // Built again: nothing added, no key registered twice.
  const size_t nodes = tree.Count();
  const size_t keys = b->masvResultsKeys.size();
  EXPECT_TRUE(b->AddCBToProbesTree(nullptr, *board, tree, *tree.Find("CBD|")));
  EXPECT_EQ(tree.Count(), nodes);
  EXPECT_EQ(b->masvResultsKeys.size(), keys);
}

TEST_F(ProbesTree, FailureAfterTheExpandingFlagClearsIt) {
  // A node already under the mechanical node's key makes the branch fail after the flag is set.
  // The flag is cleared all the same: left set, no tree would expand again.
  tree.Add("", platform::TreeRelation::Child, {.key = "CBD|CB|" + board->Key() + "|CBM|", .text = "taken"});
  EXPECT_FALSE(b->AddCBToProbesTree(nullptr, *board, tree, *tree.Find("CBD|")));
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);
  EXPECT_TRUE(tree.Exists("CBD|CB|" + board->Key() + "|PCS|"));  // what was made stays
}

TEST_F(ProbesTree, NodeCountForEachMarker) {
  Probe(3, 1, 1, 2, 3);
  Probe(2, 1, 2, 1, 3);
  Probe(1, 1, 1, 0, 2);
  b->UpdateProbeCounts(nullptr, false);
  struct Case {
    const char* key;
    const char* text;
    std::string expected;
  } cases[] = {
      {"X|Nets|AN|", "All Nets: 0", "All Nets (Exc NC): 4"},
      {"X|POS|TPA|", "All", "All: 3"},
      {"X|POS|TPT|", "Top", "Top: 2"},
      {"X|POS|TPB|", "Bottom", "Bottom: 1"},
      {"X|NCK|NCA|", "x", "All No Connect Nets: 2"},
      {"X|POS|PS|P3|", "x", gfLookupProbeTypeName(3) + " Probes: 2"},
      {"X|POS|", "Probes", "Probes: 3"},
      {"X|Nets|BON|", "Bottom Access Only: 9", "Bottom Access Only: 1"},
      {"X|Nets|TON|", "Top Access Only", "Top Access Only: 1"},
      {"X|NWOP|", "Nets Without Probes: ", "Nets Without Probes: 1"},
      {"X|NWOP|BAN|", "Bottom Access Nets", "Bottom Access Nets: 1"},
      {"X|NWOP|BSN|", "Both Sides Nets", "Both Sides Nets: 0"},
      {"X|NWOP|TAN|", "Top Access Nets", "Top Access Nets: 1"},
      {"X|NWP|TAN|", "With: 0", "With: 2"},
      {"X|NWMP|", "Multiple: 0", "Multiple: 0"},
      {"X|Other|", "Other: 5", "Other: 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(b->GetNodeCount(Node(c.key, c.text)), c.expected) << c.key;
  Program().flags.completionOptions[0] = true;
  EXPECT_EQ(b->GetNodeCount(Node("X|Nets|AN|", "")), "All Nets: 6");
  EXPECT_EQ(b->GetNodeCount(Node("X|Other|", "Other")), "Other: 6");
}

TEST_F(ProbesTree, UpdateProbeCountsReExpandsOnlyTaggedExpandedNodes) {
  std::map<std::string, int> expands;
  tree.events.Expand = [&](const platform::TreeNode& n) { ++expands[n.Key()]; };
  for (const char* kind : {"TPT|", "TPB|", "NWOP|"}) {
    const std::string key = std::string("K|") + kind;
    tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "x", .tag = kind});
    tree.Add(key, platform::TreeRelation::Child, {.key = key + "c", .text = "c"});
    b->AddResultsKey(key);
  }
  b->AddResultsKey("K|GONE|");
  tree.SetExpanded("K|TPT|", true);
  tree.SetExpanded("K|NWOP|", true);
  expands.clear();
  Probe(3, 1, 1, 2);
  b->UpdateProbeCounts(&tree, false);
  EXPECT_TRUE(expands.empty());
  EXPECT_EQ(tree.Find("K|TPT|")->Text(), "Top: 1");
  b->UpdateProbeCounts(&tree, true);
  EXPECT_EQ(expands, (std::map<std::string, int>{{"K|TPT|", 1}}));
  EXPECT_EQ(tree.Find("K|NWOP|")->Text(), "x: 3");
  EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "beads"), 2);
  // The alternates nodes show the alternates set's count.
  ASSERT_GT(b->AddAlternate(5, 5, 1, 1, nets[0]->ID()), 0);
  tree.Add("", platform::TreeRelation::Child, {.key = "ALT|", .text = "Alternates", .tag = "ALTF|"});
  b->UpdateProbeCounts(&tree, false);
  EXPECT_EQ(tree.Find("ALT|")->Text(), "Alternates: 1");
  // Without a tree: only the recount and the bead view.
  recorder->calls.clear();
  b->UpdateProbeCounts(nullptr, true);
  EXPECT_EQ(recorder->calls, Names{"beads"});
}

TEST_F(ProbesTree, NetsWithoutProbesIntoTheResultsTree) {
  EXPECT_EQ(b->ListNetsWithoutProbes(tree), 0);
  ASSERT_EQ(tree.TopNodes().size(), 1u);
  const auto* root = tree.TopNodes()[0];
  EXPECT_EQ(root->Key(), "PB|CB|" + board->Key() + "|");
  EXPECT_NE(root->Text().find(" Any Side, W/O: 4"), std::string::npos) << root->Text();
  EXPECT_TRUE(root->Expanded());
  for (size_t n : {0u, 1u, 2u, 5u}) Probe(n == 1 ? 2 : n == 2 ? 3 : n == 5 ? 6 : 1, 1, n == 1 ? 2 : 1, n);
  Program().flags.probeOptions[1] = true;
  b->ListNetsWithoutProbes(tree);
  root = tree.TopNodes()[0];
  EXPECT_NE(root->Text().find(" Both Sides, W/O: 0"), std::string::npos) << root->Text();
  EXPECT_EQ(Children(root->Key()), Names{"None"});
}

TEST_F(ProbesTree, UnprobedPinsAndStepping) {
  Probe(3, 1, 1, 2);
  Probe(3, 2, 1, 2);
  // U1's pins on unprobed nets; with IncludeNC the no-connect nets too.
  std::map<int32_t, int32_t> index{{nets[2]->ID(), 1}};
  EXPECT_EQ(b->GetUnprobedPins(*u1, index, false), "1, TOPNET|2, BOTNET|6, ONEEACH|");
  EXPECT_EQ(b->GetUnprobedPins(*u1, index, true), "1, TOPNET|2, BOTNET|4, NCTOP|5, NOPADS|6, ONEEACH|");
  EXPECT_EQ(b->GetUnprobedPins(*r3, index, true), "");
  // A part with two pins on one unprobed net lists both.
  auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 9, 9, 1, 1);
  u2->PinAdd1("A", 9, 9, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  u2->PinAdd1("B", 9, 8, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  EXPECT_EQ(b->GetUnprobedPins(*u2, index, false), "A, TOPNET|B, TOPNET|");
  EXPECT_EQ(b->CountPartsWithoutProbes(false), 4);  // U1, R1, R2, U2
  // The index follows the board's current set: with an empty set current (a bead run's, say),
  // U3, whose one pin is on BOTHNET, counts as well.
  auto u3 = board->Parts()->Add("U3", qsb::qviSides::qvTop, 3, 1, 1, 1);
  u3->PinAdd1("1", 3, 1, qsb::qviSides::qvTop, nets[2]->ID(), {}, {});
  EXPECT_EQ(b->CountPartsWithoutProbes(false), 4);
  auto fixtures = board->Fixtures();
  const auto mainSet = fixtures->Current();
  ASSERT_EQ(mainSet, b->movCBTestPoints);
  fixtures->SetCurrent(fixtures->Add("Beads", "BDK|"));
  EXPECT_EQ(b->CountPartsWithoutProbes(false), 5);
  fixtures->SetCurrent(mainSet);

  // Stepping: top probes of BOTHNET in turn, then round again; none on the bottom beeps.
  qsb::Quorvex& view = MainView();
  view.SetSide(qsb::qviSides::qvTop);
  const auto beeps = platform::CurrentDesktop().Beeps();
  const auto& set = *b->movCBTestPoints;
  const std::string first = b->FindTPOnNet(nets[2].get(), view);
  const std::string second = b->FindTPOnNet(nets[2].get(), view);
  EXPECT_EQ(first, set.TPName(1));
  EXPECT_EQ(second, set.TPName(2));
  EXPECT_EQ(b->FindTPOnNet(nets[2].get(), view), first);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps);
  view.SetSide(qsb::qviSides::qvBottom);
  EXPECT_EQ(b->FindTPOnNet(nets[2].get(), view), "");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
  EXPECT_EQ(b->FindTPOnNet(nullptr, view), "");
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 2);
}

TEST_F(ProbesTree, OnePinPartsProbedAndUnprobed) {
  Probe(1, 1, 1, 0);  // at R1's pin on R1's side
  const auto& table = Program().flags.completionColors;
  struct Case {
    const char* key;
    Names parts;
  } cases[] = {{"O|1PPA|", {"R1", "R2", "R3"}}, {"O|1PPP|", {"R1"}}, {"O|1PPNP|", {"R2", "R3"}}};
  // List keys name the board, as the project tree's do.
  const std::string cb = "CB|" + board->Key() + "|";
  for (const auto& c : cases) {
    const auto& nod = Node(cb + c.key, "x");
    for (int k = 0; k < 2; ++k) EXPECT_TRUE(b->Expand1PinParts(tree, nod, ""));
    EXPECT_EQ(Children(cb + c.key), c.parts) << c.key;
    EXPECT_EQ(nod.Text(), "x: " + std::to_string(c.parts.size()));
  }
  EXPECT_EQ(tree.Find(cb + "O|1PPA|PART|" + std::to_string(r1->ID()) + "|")->Color(), table[2]);
  EXPECT_EQ(tree.Find(cb + "O|1PPA|PART|" + std::to_string(r3->ID()) + "|")->Color(), table[0]);
}

TEST_F(ProbesTree, PartListsNetsOnPartsAndSides) {
  Probe(1, 1, 1, 0);
  // "(Un-Probed Pins)": parts with a pin without a test point.
  const auto& unprobed = Node("P|PY|", "Parts (Un-Probed Pins)");
  EXPECT_TRUE(b->ExpandParts(tree, unprobed, 6, ""));
  EXPECT_EQ(Children("P|PY|"), (Names{"U1", "R2", "R3"}));
  const auto& probedNets = Node("Q|PY|", "Parts (Probed Nets)");
  b->ExpandParts(tree, probedNets, 6, "R*");
  EXPECT_EQ(Children("Q|PY|"), Names{"R1"});
  EXPECT_EQ(probedNets.Text(), "Parts (Probed Nets): 1");

  // Nets on parts, through the tree's expander: without a current placement step the listing
  // fails and the node keeps its children; with one, its group's pattern is the one used, and a
  // net touched by two parts is listed and counted once.
  const auto& onParts = Node("N|NOPT|", "Nets");
  tree.SetTag(onParts.Key(), gfGetPartFilterKey(6));
  gsAddPlaceholderNode(tree, &onParts, "");
  EXPECT_FALSE(b->ExpandNetsOnParts(tree, onParts, 6, "R*"));
  gsExpandTreeNodeByKey(tree, onParts, b.get(), false);
  EXPECT_EQ(Children("N|NOPT|"), Names{"None"});
  EXPECT_NE(tree.Find("N|NOPT|None"), nullptr) << "the placeholder kept";
  EXPECT_EQ(onParts.Text(), "Nets");
  Program().currentPlaceStep = std::make_shared<clsPlaceProbes>();
  TestPlacement placement;
  placement.Join(*Program().currentPlaceStep, false);
  struct OnParts {
    const char* partsLike;
    Names nets;
    const char* caption;
  } onPartsCases[] = {{"", {}, "Nets: 6"},
                      {"R*", {"TOPNET", "BOTNET"}, "Nets: 2"},
                      {"R3", {"None"}, "Nets: 0"},
                      {"U*", {}, "Nets: 6"}};
  for (const auto& c : onPartsCases) {
    SCOPED_TRACE(c.partsLike);
    placement.group->SetPartsLike(c.partsLike);
    gsExpandTreeNodeByKey(tree, onParts, b.get(), false);
    if (!c.nets.empty()) EXPECT_EQ(Children("N|NOPT|"), c.nets);
    EXPECT_EQ(onParts.Text(), c.caption);
  }
  EXPECT_TRUE(b->ExpandNetsOnParts(tree, onParts, 6, "R*"));  // the step's "U*" wins
  EXPECT_EQ(onParts.Text(), "Nets: 6");

  // Parts by side: a part on both sides in every list; the count is the number listed.
  struct Side {
    int32_t side;
    Names parts;
  } sides[] = {{1, {"U1", "R1", "R3"}},
               {2, {"U1", "R2", "R3"}},
               {4, {"U1", "R1", "R2", "R3"}}};  // U1 has pins on both sides
  const std::string cb = "CB|" + board->Key() + "|";  // list keys name the board
  for (const auto& s : sides) {
    const auto& nod = Node(cb + "S" + std::to_string(s.side) + "|", "Side");
    EXPECT_EQ(b->ExpandPartsWithoutProbes(tree, nod, s.side), static_cast<int32_t>(s.parts.size()));
    EXPECT_EQ(Children(nod.Key()), s.parts);
  }
  const auto& all = Node(cb + "A|", "All");
  for (int k = 0; k < 2; ++k) b->ExpandAllParts(tree, all);
  EXPECT_EQ(Children(cb + "A|"), (Names{"U1", "R1", "R2", "R3"}));
}

// The tree's "Parts W/O Probed Pins" list counts every part it takes, also one with ID 0, which it
// never lists; the caption shows that count.
TEST_F(ProbesTree, PartsWithoutProbedPinsCountPartsWithIDZero) {
  auto r4 = board->Parts()->Add("R4", qsb::qviSides::qvTop, 3, 3, 0.1f, 0.1f);
  r4->psSetPartID(0);
  const std::string cb = "CB|" + board->Key() + "|";
  const auto& nod = Node(cb + "PWOPR|", "Parts W/O Probed Pins");
  tree.SetTag(nod.Key(), "PWOPR|");
  gsExpandTreeNodeByKey(tree, nod, b.get(), false);
  EXPECT_EQ(Children(nod.Key()), (Names{"U1", "R1", "R2", "R3"}));
  EXPECT_EQ(nod.Text(), "Parts W/O Probed Pins: 5");
  EXPECT_EQ(b->ExpandPartsWithoutProbes(tree, nod, 1), 4);  // U1, R1, R3 and R4 on the top
  EXPECT_EQ(Children(nod.Key()), (Names{"U1", "R1", "R3"}));
}

TEST_F(ProbesTree, PinNodesUnderPartsAndNetsAndThePinClick) {
  const std::string partKey = "CB|" + board->Key() + "|PART|" + std::to_string(u1->ID()) + "|";
  const auto& part = Node(partKey, "U1");
  gsAddPlaceholderNode(tree, &part, "");
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(b->ExpandPinsOnPart(tree, part, u1.get()));
  const Names pins = Children(partKey);
  ASSERT_EQ(pins.size(), 6u);
  EXPECT_EQ(pins[0], "1, TOPNET");
  const std::string pin3 = partKey + "PI|3|";
  EXPECT_EQ(tree.Find(pin3)->Tag(), "PI|");
  EXPECT_EQ(tree.Find(pin3)->Children().size(), 1u);  // its placeholder
  // The pin's net.
  b->ExpandPin(tree, *tree.Find(pin3), u1.get());
  EXPECT_EQ(Children(pin3), Names{"BOTHNET"});
  // A pin without a net shows only its name.
  const std::string r3Key = "R3|PART|" + std::to_string(r3->ID()) + "|";
  b->ExpandPinsOnPart(tree, Node(r3Key, "R3"), r3.get());
  EXPECT_EQ(Children(r3Key), Names{"1"});

  // Below a net: only the pins on that net, without placeholders.
  const std::string underNet = "X|NT|" + Id(2) + "|PART|" + std::to_string(u1->ID()) + "|";
  b->ExpandPinsOnPart(tree, Node(underNet, "U1"), u1.get());
  EXPECT_EQ(Children(underNet), Names{"3, BOTHNET"});
  EXPECT_TRUE(tree.Find(underNet + "PI|3|")->Children().empty());

  // The click: the net becomes current, the views go to the pin; HideView is back after.
  qsb::Quorvex& view = MainView();
  EXPECT_TRUE(b->NodeClickPin(*tree.Find(pin3), "3", 2, view));
  EXPECT_TRUE(recorder->calls.empty() || recorder->calls.back() == "beads");
  recorder->calls.clear();
  EXPECT_TRUE(b->NodeClickPin(*tree.Find(partKey + "PI|2|"), "2", 1, view));
  EXPECT_EQ(recorder->calls, (Names{"net BOTNET", "side 2", "centre 2,1 2"}));
  EXPECT_FALSE(view.HideView());
  recorder->calls.clear();
  b->Key = "DV|" + b->Key;
  b->NodeClickPin(*tree.Find(partKey + "PI|2|"), "2", 1, view);
  EXPECT_EQ(recorder->calls, Names{"net BOTNET"});
  EXPECT_FALSE(view.HideView());
}

}  // namespace
}  // namespace qx::test
