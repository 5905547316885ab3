// The board's net, test point and pad nodes of the project tree and their clicks, the current
// net, the net lists by class and net test flag, and the board definition, tester and
// mechanical branches.
#include <gtest/gtest.h>

#include "boardlib/fixtures/plate.h"

#include <algorithm>
#include <stdexcept>

#include "app/model/my_fixture.h"
#include "app/model/mod_nets.h"
#include "app/model/net_clicks.h"
#include "app/model/net_name_lists.h"
#include "app/probes/place_probes.h"
#include "app/probes/rule_panels.h"
#include "app/views/tree_item_clicks.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/placement_checks.h"
#include "app/base/fixture_lookups.h"
#include "app/base/net_part_tests.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"
#include "app/model/pads_collection.h"
#include "tests/app/model/my_circuit_board_test_access.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

// What the clicks ask of the main window; its current net is the board's, as the window's is.
class ClickWindow : public RecordingMainWindow {
 public:
  void SetCurrentNet(qsb::Net* net, bool, qsb::Quorvex*) override {
    log.push_back("net " + (net ? net->Name() : std::string("-")));
    if (net && net->CircuitBoard())
      net->CircuitBoard()->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1,
                                              net->CircuitBoard()->Nets()->LookUpID(net->ID()));
  }
  void SetSideView(int32_t side) override { log.push_back("side " + std::to_string(side)); }
  void CenterViewPorts(float x, float y, int32_t side) override {
    log.push_back("centre " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                  std::to_string(side));
  }
  void SetCurrentTP(qsb::Fixture* set, int32_t index, bool) override {
    log.push_back("tp " + set->Key() + " " + std::to_string(index));
  }
  void SetCurrentTPIsAlternate(bool a) override { log.push_back(a ? "alt on" : "alt off"); }
  void ListCBProbeCounts() override { log.push_back("counts"); }
  void RedrawViewPorts() override { log.push_back("redraw"); }
  void SetViewStatusText(const std::string& panel, const std::string& text) override {
    log.push_back("status " + panel + "=" + text);
  }
  void ShowPadRules(int32_t pad, int32_t netID, int32_t side) override {
    log.push_back("rules " + std::to_string(pad) + " " + std::to_string(netID) + " " + std::to_string(side));
  }
  void ShowNetGroupRules(qsb::Net* net) override {
    log.push_back("group rules " + (net ? net->Name() : "-"));
  }
  platform::TreeView* ProbesTree() override { return probes; }
  platform::TreeView* CurrentNetTree() override { return current; }
  bool ProbesEditorVisible() const override { return editor; }
  void ProbesEditorClearSelectOptions() override { log.push_back("editor clear"); }
  void ProbesEditorShowProbes(qsb::CircuitBoard* board) override {
    log.push_back("editor show");
    editorBoards.push_back("show " + (board ? board->Name() : std::string("-")));
  }
  void ProbesEditorSelectProbes(qsb::CircuitBoard* board) override {
    log.push_back("editor select");
    editorBoards.push_back("select " + (board ? board->Name() : std::string("-")));
  }
  std::vector<std::string> editorBoards;  // the board each editor call was given
  void RunEditNetMenu(clsNet* net, const platform::TreeNode& node, clsMyCircuitBoard*, bool) override {
    log.push_back("menu " + (net ? net->Name : std::string("-")) + " " + node.Key());
  }
  platform::TreeView* probes = nullptr;
  platform::TreeView* current = nullptr;
  bool editor = false;
};

// A placement step whose rule lists the test gives.
class ScriptedStep : public clsPlaceProbes {
 public:
  Texts padRules, groupRules{"Group Rules"};
  void GetPadRulesList(qsb::CircuitBoard*, float, float, float, float, const std::string&, int32_t, int32_t,
                       std::vector<std::string>& list, int32_t, bool) override {
    list = padRules;
  }
  void GetGroupRulesList(std::vector<std::string>& list, qsb::CircuitBoard*, clsNet*, int32_t) override {
    list = groupRules;
  }
};

class BoardTree : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    win = std::make_shared<ClickWindow>();
    Program().mainWindow = win;
    MakeBoard();
    b = Load();
    win->log.clear();
    CurrentMyFixture().SetMyCBs(&boards);
    root = tree.Add("", platform::TreeRelation::Child, {.key = "CB|" + board->Key() + "|", .text = "B"});
  }
  const platform::TreeNode& Node(const std::string& key, const std::string& tag = "",
                                 const std::string& parent = "") {
    const std::string full = (parent.empty() ? root->Key() : parent) + key;
    if (const auto* n = tree.Find(full)) return *n;
    return *tree.Add(parent.empty() ? root->Key() : parent, platform::TreeRelation::Child,
                     {.key = full, .text = key, .tag = tag});
  }
  Texts Children(const platform::TreeNode& n) {
    Texts t;
    for (const auto* c : n.Children()) t.push_back(c->Text());
    return t;
  }
  int32_t Probe(int32_t number, const std::string& name, float x, float y, int32_t side, size_t net,
                int16_t family = 1) {
    const int32_t tpid = b->AddTestPoint("", number, 0, x, y, side, family, "", nets[net]->ID(), 0, false);
    auto& set = *b->movCBTestPoints;
    set.SetTPName(b->GetTPIndex(&set, tpid), name);
    return tpid;
  }
  std::string NetKey(size_t net) { return "NT|" + std::to_string(nets[net]->ID()) + "|"; }

  std::shared_ptr<ClickWindow> win;
  std::shared_ptr<clsMyCircuitBoard> b;
  platform::TreeView tree;
  const platform::TreeNode* root = nullptr;
};

// ---- Net and test point nodes ----

TEST_F(BoardTree, TestPointListsFollowTheListModeAndAlternatesListByName) {
  Probe(30, "A", 1, 1, 1, 0);
  Probe(10, "C", 3, 1, 1, 2);
  Probe(20, "B", 2, 1, 2, 1);
  // Captions: number, name, net, probe type and side.
  const std::string a = "30, A, TOPNET, 100 Mil, Top", bt = "20, B, BOTNET, 100 Mil, Bottom",
                    c10 = "10, C, BOTHNET, 100 Mil, Top";
  struct Case {
    int32_t mode, side;
    Texts texts;
  } cases[] = {
      {0, 4, {c10, bt, a}}, {1, 4, {a, bt, c10}}, {3, 4, {c10, bt, a}}, {0, 1, {c10, a}}, {1, 2, {bt}},
  };
  for (const auto& c : cases) {
    Program().tables.gnProbeListView = c.mode;
    const auto& all = Node("TPA|", "TPA|");
    ASSERT_TRUE(b->ExpandTestPoints(tree, all, c.side, 0, false));
    EXPECT_EQ(Children(all), c.texts) << "mode " << c.mode << " side " << c.side;
    EXPECT_EQ(all.Text(), "TPA|: " + std::to_string(c.texts.size()));
    EXPECT_EQ(all.Children()[0]->Tag(), "PO|");
  }
  // An "ALTF|" key lists the alternates by name whatever the mode.
  Program().tables.gnProbeListView = 0;
  const int32_t a1 = b->AddAlternate(6, 1, 1, 1, nets[5]->ID());
  const int32_t a2 = b->AddAlternate(3, 2, 1, 1, nets[2]->ID());
  auto alt = gfGetFixture(board.get(), "ALTF|");
  ASSERT_TRUE(alt && a1 > 0 && a2 > 0);
  alt->SetTPName(a1, "Z");
  alt->SetTPName(a2, "M");
  alt->SetTPNumber(a1, 1);
  alt->SetTPNumber(a2, 2);
  const auto& alts = Node("ALTF|", "TPA|");
  ASSERT_TRUE(b->ExpandTestPoints(tree, alts, 4, 0, false));
  EXPECT_EQ(Children(alts), (Texts{"2, M, BOTHNET, 100 Mil, Top", "1, Z, ONEEACH, 100 Mil, Top"}));
  EXPECT_EQ(b->movAltTestPoints, alt);
  // Probe sizes filter.
  Probe(40, "D", 4, 1, 1, 3, 3);
  const auto& p3 = Node("P3|", "P3|");
  b->ExpandTestPoints(tree, p3, 4, 3, false);
  EXPECT_EQ(Children(p3), (Texts{"40, D, NCTOP, 50 Mil, Top"}));
}

TEST_F(BoardTree, NetTestPointsBySetMarkerAndProbeSizeMarkers) {
  Probe(1, "", 3, 1, 1, 2);
  Probe(2, "", 3, 1, 2, 2, 3);
  const auto& main = Node("TPXS|" + NetKey(2));
  ASSERT_TRUE(b->ExpandTestPointsOnNet(tree, main));
  EXPECT_EQ(Children(main), (Texts{"1, 100 Mil, Top", "2, 50 Mil, Bottom"}));
  // Neither marker, so no set: the old children go and only the placeholder is left.
  const auto& other = Node("ZZ|" + NetKey(2));
  tree.Add(other.Key(), platform::TreeRelation::Child, {.key = other.Key() + "old", .text = "old"});
  b->ExpandTestPointsOnNet(tree, other);
  EXPECT_EQ(Children(other), Texts{"None"});

  struct Case {
    const char* key;
    int16_t size;
    Texts nets;
  } cases[] = {{"RTS|", 1, {"BOTHNET"}}, {"RBS|", 1, {}}, {"BSO|", 3, {"BOTHNET"}}, {"RTS2|", 3, {}}};
  for (const auto& c : cases) {
    const auto& n = Node(c.key);
    ASSERT_TRUE(b->ExpandProbeSize(tree, n, c.size));
    EXPECT_EQ(Children(n), c.nets.empty() ? Texts{"None"} : c.nets) << c.key;
  }
  // "50 Mil" in the Tag lists the net's probes of type 3.
  const auto& size = Node("PSON|" + NetKey(2), "PSON 50 Mil");
  ASSERT_TRUE(b->ExpandProbeSizeOnNet(tree, size));
  EXPECT_EQ(Children(size).size(), 1u);
}

TEST_F(BoardTree, GroupSidesAndWiringNodes) {
  clsGroups none;
  none.SetPlaceOnNets(2);
  none.SetNet("ZZZ*");
  const auto& group = Node("NIG|", "NIG|");
  ASSERT_TRUE(b->ExpandNetsInGroup(tree, group, &none));
  EXPECT_EQ(group.Text(), "Nets Select Group (0)");
  EXPECT_EQ(Children(group), Texts{"None"});
  clsGroups tops;
  tops.SetPlaceOnNets(2);
  tops.SetNet("*NET");
  b->ExpandNetsInGroup(tree, group, &tops);
  EXPECT_EQ(Children(group), (Texts{"TOPNET", "BOTNET", "BOTHNET"}));
  EXPECT_EQ(group.Text(), "Nets Select Group (3)");

  const auto& results = Node("Results|", "Results|");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(b->ExpandNetsOnSides(tree, results));
  EXPECT_EQ(Children(results), (Texts{"Bottom Access", "Top Access"}));
  EXPECT_EQ(tree.Find(results.Key() + "RTA|")->Tag(), "Top Access Nets");
  EXPECT_EQ(Children(*tree.Find(results.Key() + "RBA|")), Texts{"None"});

  const auto& wiring = Node("WR|");
  ASSERT_TRUE(b->ExpandWiring(tree, wiring));
  EXPECT_EQ(Children(wiring), (Texts{"Start Numbering", "Reserved Numbers", "Suggest 4 Wire"}));
  // The board's wiring keys exist now: a second call, even under another node, fails and adds
  // nothing.
  const auto& wiringAgain = Node("WR2|");
  EXPECT_FALSE(b->ExpandWiring(tree, wiring));
  EXPECT_FALSE(b->ExpandWiring(tree, wiringAgain));
  EXPECT_EQ(Children(wiring), (Texts{"Start Numbering", "Reserved Numbers", "Suggest 4 Wire"}));
  EXPECT_TRUE(wiringAgain.Children().empty());
  EXPECT_TRUE(tree.Exists(b->Key + "SG4"));

  // A pads node whose net is missing: unchanged, success.
  const auto& pads = Node("TX|NT|999|", "TX|");
  EXPECT_TRUE(b->ExpandPadsOnNet(tree, pads));
  EXPECT_TRUE(pads.Children().empty());
  const auto& missing = Node("NT|999|", "NT|");
  b->ExpandNet(tree, missing);
  EXPECT_EQ(Children(missing), Texts{"None"});
}

// ---- Pad nodes ----

TEST_F(BoardTree, PadOfANodeByItsTagAndTheNumberItsKeyFieldStartsWith) {
  // Top pad 2 is BOTHNET's at (3, 1); so is bottom pad 2. A board without layers keeps the index
  // and side and reads no pad data.
  auto bare = product->CircuitBoards().Add("NOLAYERS");
  struct Case {
    const char* what;
    qsb::CircuitBoard* board;
    const char* key;
    const char* tag;
    int32_t index, side;
    float x;
  } cases[] = {
      {"top pad", board.get(), "TPAD|2|", "TPAD|", 2, 1, 3},
      {"tag in any case", board.get(), "TPAD|2|", "tpad|", 2, 1, 3},
      {"leading number", board.get(), "TPAD|2 pins|", "TPAD|", 2, 1, 3},
      {"rounded", board.get(), "BPAD|1.6|", "BPAD|", 2, 2, 3},
      {"the Tag decides, not the key", board.get(), "TPAD|2|", "Pad|", 0, 0, 0},
      {"past the pads", board.get(), "TPAD|99|", "TPAD|", 0, 1, 0},
      {"no layer of the side", bare.get(), "BPAD|3|", "BPAD|", 3, 2, 0},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string key = "ROW" + std::to_string(++row) + "|" + c.key;
    const PadOfNode pad = gfGetPadFromNode(c.board, Node(key, c.tag));
    EXPECT_EQ(pad.index, c.index) << c.what;
    EXPECT_EQ(pad.side, c.side) << c.what;
    EXPECT_EQ(pad.x, c.x) << c.what;
  }
}

TEST_F(BoardTree, PadRulesFromScriptedLists) {
  const auto& pad = Node("TPAD|1|", "TPAD|");
  ASSERT_TRUE(b->ExpandPad(tree, pad));
  EXPECT_TRUE(pad.Children().empty()) << "no current step: nothing";

  auto step = std::make_shared<ScriptedStep>();
  TestPlacement placement;
  placement.Join(*step, false);
  Program().currentPlaceStep = step;
  struct Case {
    const char* what;
    Texts rules;
    Texts section;  // texts under "|BR"
    std::string sectionText;
  } cases[] = {
      {"no section", {"Pad Rules", "Width 0.05"}, {}, "No Pad Rules Broken"},
      {"two broken",
       {"Pad Rules", "Pad Rules Broken", "Too small", "Near part"},
       {"Too small", "Near part"},
       "Pad Rules Broken: "},
      {"Number right after", {"PAD RULES BROKEN", "Number 4"}, {}, "Pad Rules Broken: "},
      {"heading only", {"Pad Rules Broken"}, {}, "No Pad Rules Broken"},
  };
  for (const auto& c : cases) {
    step->padRules = c.rules;
    ASSERT_TRUE(b->ExpandPad(tree, pad));
    ASSERT_GE(pad.Children().size(), 3u) << c.what;
    EXPECT_EQ(pad.Children()[0]->Text(), "Access: Accessible") << c.what;
    const auto* br = tree.Find(pad.Key() + "|BR");
    ASSERT_NE(br, nullptr) << c.what;
    EXPECT_EQ(br->Text(), c.sectionText) << c.what;
    EXPECT_EQ(Children(*br), c.section) << c.what;
    EXPECT_EQ(pad.Children()[2]->Text(), "Group Rules") << c.what;
    EXPECT_FALSE(tree.Exists(pad.Key() + "None")) << c.what;
  }
  // Group rules: heading and lines; called again on the node it fails on the existing key.
  step->groupRules = {"Group: G1", "Side: Top", "Class: Any"};
  b->ExpandPad(tree, pad);
  EXPECT_EQ(Children(*tree.Find(pad.Key() + "|BGRM")), (Texts{"Side: Top", "Class: Any"}));
  EXPECT_FALSE(b->ExpandGroupRules(tree, pad, step->groupRules, 1));
  // A broken-rule key keeps the line's index.
  step->padRules = {"x", "Pad Rules Broken", "r"};
  b->ExpandPad(tree, pad);
  EXPECT_TRUE(tree.Exists(pad.Key() + "|BR|2"));
}

// A bottom pad outside the probe plate's probeable area: its node names the rule by its short
// name, as the other broken-rule lines do.
TEST_F(BoardTree, APadOutsideTheProbeableAreaListsTheRuleName) {
  auto step = std::make_shared<clsPlaceProbes>();
  TestPlacement placement(2);
  placement.Join(*step);
  Program().currentPlaceStep = step;
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  auto keepIn = plate->DrawingObjects().Add("PAS|");
  const int32_t area = keepIn->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 8, 8, 8, 8, 0.5f);
  keepIn->SetElementID(area, kProbeAreaElementID);
  const auto& pad = Node("BPAD|1|", "BPAD|");  // bottom pad 1, at (2, 1)
  ASSERT_TRUE(b->ExpandPad(tree, pad));
  const auto* broken = tree.Find(pad.Key() + "|BR");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Text(), "Pad Rules Broken: ");
  EXPECT_EQ(Children(*broken), Texts{"Outside Probeable Area"});
  EXPECT_EQ(ProbeLib().ruleStatus.ProbeAreaText, "No");
  EXPECT_EQ(ProbeLib().ruleStatus.ProbeAreaStatus, 0);
}

// The pad's rules, opened in the tree, check collisions against the board's current test-point
// set: a probe of an alternate set while that set is current, never the main set's then.
TEST_F(BoardTree, PadRulesCollideWithTheBoardsCurrentSet) {
  auto step = std::make_shared<clsPlaceProbes>();
  TestPlacement placement;
  placement.Join(*step);
  Program().currentPlaceStep = step;
  const auto& pad = Node("TPAD|2|", "TPAD|");  // top pad 2, BOTHNET's at (3, 1)
  auto brokenLines = [&] {
    gsExpandTreeNodeByKey(tree, pad, b.get(), false);
    const auto* broken = tree.Find(pad.Key() + "|BR");
    return broken ? Children(*broken) : Texts{"no section"};
  };
  auto collides = [&](const Texts& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& l) { return l.rfind("Collision (", 0) == 0; });
  };
  auto& main = *b->movCBTestPoints;
  ASSERT_EQ(board->Fixtures()->Current().get(), &main);
  auto alt = board->Fixtures()->Add("ALT", "ALT");  // becomes current
  ASSERT_EQ(board->Fixtures()->Current(), alt);
  alt->SetTPFamily(alt->TPAddWithNet(0, "", 3, 1, qsb::qviSides::qvTop, 0.05f, 0), 1);
  Texts lines = brokenLines();
  EXPECT_TRUE(collides(lines)) << "the current set's probe";
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionText.rfind("> ", 0), std::string::npos);

  board->Fixtures()->SetCurrent(b->movCBTestPoints);
  lines = brokenLines();
  EXPECT_FALSE(collides(lines)) << "the alternate set is not current";
  EXPECT_EQ(ProbeLib().ruleStatus.CollisionText.rfind("> ", 0), 0u);

  main.SetTPFamily(main.TPAddWithNet(0, "", 3, 1, qsb::qviSides::qvTop, 0.05f, 0), 1);
  board->Fixtures()->SetCurrent(alt);
  alt->TPDelete(1);
  lines = brokenLines();
  EXPECT_FALSE(collides(lines)) << "the main set's probe while the alternate set is current";
}

// Opening a pad's rules leaves the details the rule panels read: the minimum part separation (the
// "Part Sep" row's tool tip), the TestJet clearance measured against, and the keep-in text ("Yes"
// while no plate says otherwise).
TEST_F(BoardTree, PadRulesLeaveTheMinimumSeparationAndKeepInTexts) {
  auto step = std::make_shared<clsPlaceProbes>();
  TestPlacement placement;
  placement.Join(*step);
  Program().currentPlaceStep = step;
  auto& lib = ProbeLib();
  lib.params.UseCenterSpacing = true;
  lib.params.ProbeToPartSeparations.assign(13, 0.0f);
  lib.params.ProbeToPartSeparations[1] = 0.025f;
  lib.ruleStatus.ProbeAreaText = "stale";
  lib.padRules.PartSepTip = "stale";
  lib.padRules.TestJetDistance = 0.0f;
  const auto& pad = Node("TPAD|1|", "TPAD|");
  gsExpandTreeNodeByKey(tree, pad, b.get(), false);
  ASSERT_NE(tree.Find(pad.Key() + "|BR"), nullptr);
  EXPECT_EQ(lib.padRules.PartSepTip, "Min Sep: 25 mils");
  EXPECT_EQ(lib.ruleStatus.ProbeAreaText, "Yes");
  EXPECT_FLOAT_EQ(lib.padRules.TestJetDistance, 0.1f);
  EXPECT_EQ(lib.padRules.TestJetText, "> 100. mils");
}

TEST_F(BoardTree, CenterOnPadChangesTheCurrentNetOnlyWhenNeeded) {
  // Pad 2 of the top layer is BOTHNET's at (3, 1).
  const auto& pad = Node(NetKey(2) + "TPAD|2|", "TPAD|");
  ASSERT_TRUE(b->CenterOnPad(pad));
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nets[2]);
  EXPECT_EQ(win->log, (Texts{"side 1"})) << "no current net: made current without the status bar";
  EXPECT_EQ(MainView().CenterX(), 3.0f);
  win->log.clear();
  b->CenterOnPad(pad);
  EXPECT_EQ(win->log, (Texts{"side 1"})) << "already current: status bar left alone";
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[0]);
  win->log.clear();
  b->CenterOnPad(pad);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nets[2]);
  EXPECT_EQ(win->log, (Texts{"status Net=Net: BOTHNET", "group rules BOTHNET", "side 1"}));
  // Pad index 0, a bottom pad without a net field.
  win->log.clear();
  b->CenterOnPad(Node("TPAD|0|", "TPAD|"));
  EXPECT_TRUE(win->log.empty());
  b->CenterOnPad(Node("BPAD|1|", "BPAD|"));
  EXPECT_EQ(win->log, Texts{"side 2"});
  EXPECT_EQ(MainView().CenterX(), 2.0f);
  // A pads-collection click: only the left button acts.
  win->log.clear();
  EXPECT_TRUE(b->NodeClickPadInCol("PadsCol|TPAD|1|", 2));
  EXPECT_TRUE(win->log.empty());
  b->NodeClickPadInCol("PadsCol|TPAD|1|", 1);
  EXPECT_EQ(win->log, Texts{"net TOPNET"});
}

// ---- Test point clicks ----

class TestPointClicks : public BoardTree {
 protected:
  void SetUp() override {
    BoardTree::SetUp();
    win->probes = &tree;
    win->current = &netTree;
    t1 = Probe(5, "P5", 3, 1, 1, 2);
    t2 = Probe(2, "P2", 1, 1, 1, 0);
    netTree.Add("", platform::TreeRelation::Child, {.key = "CUR|NT|1|", .text = "BOTHNET", .tag = "NT|"});
    netTree.events.Expand = [this](const platform::TreeNode& n) { repopulated.push_back(n.Key()); };
  }
  const platform::TreeNode& TPNode(int32_t tpid, const std::string& set = "") {
    return Node(set + "PO|" + std::to_string(tpid) + "|", "PO|");
  }
  int32_t Click(const platform::TreeNode& n, int32_t button, int32_t command,
                platform::TreeView* t = nullptr) {
    Program().flags.treeTPMenuCommand = command;
    return b->NodeClickTestPoint(t ? *t : tree, n, button);
  }
  platform::TreeView netTree;
  Texts repopulated;
  int32_t t1 = 0, t2 = 0;
};

TEST_F(TestPointClicks, LeftClickSelectsAndShowsThePadRules) {
  win->editor = true;
  const int32_t index = b->GetTPIndex(b->movCBTestPoints.get(), t1);
  EXPECT_EQ(Click(TPNode(t1), 1, 0), index);
  EXPECT_EQ(win->log,
            (Texts{"tp " + b->movCBTestPoints->Key() + " " + std::to_string(index),
                   "rules 2 " + std::to_string(nets[2]->ID()) + " 1", "editor clear", "editor select"}));
  EXPECT_EQ(Click(TPNode(9999), 1, 0), 0) << "no such test point";
}

TEST_F(TestPointClicks, RenumberRenameAndNoChoice) {
  auto& set = *b->movCBTestPoints;
  // Renumber P2 to 9: the set is sorted as the tree lists it (list mode 3 lists by number), and
  // both views redrawn with the new number.
  Program().tables.gnProbeListView = 3;
  messages->QueueText("9");
  const auto& n2 = TPNode(t2);
  win->log.clear();
  const int32_t index = Click(n2, 2, 1);
  EXPECT_EQ(std::count(win->log.begin(), win->log.end(), "redraw"), 1);
  EXPECT_EQ(set.TPNumber(index), 9);
  EXPECT_EQ(set.TPID(index), t2) << "the index after the re-sort";
  EXPECT_EQ(set.Sort(), qsb::qviSortTestPoints::qvSortTPByNumber);
  EXPECT_EQ(set.TPNumber(1), 5);
  EXPECT_EQ(n2.Text(), "9, P2, TOPNET, 100 Mil, Top");
  Program().tables.gnProbeListView = 1;
  messages->QueueText("1");
  Click(n2, 2, 1);
  EXPECT_EQ(set.Sort(), qsb::qviSortTestPoints::qvSortTPByName);
  EXPECT_EQ(set.TPName(1), "P2");

  // Rename: an empty answer changes nothing.
  Program().flags.gbDataChanged = false;
  messages->QueueText("");
  Click(n2, 2, 2);
  EXPECT_EQ(n2.Text(), "1, P2, TOPNET, 100 Mil, Top");
  EXPECT_FALSE(Program().flags.gbDataChanged);
  messages->QueueText("Q7");
  Click(n2, 2, 2);
  EXPECT_EQ(n2.Text(), "1, Q7, TOPNET, 100 Mil, Top");
  EXPECT_TRUE(Program().flags.gbDataChanged);
  // Menu closed without a choice.
  win->log.clear();
  EXPECT_GT(Click(n2, 2, 0), 0);
  EXPECT_TRUE(win->log.empty());

  // Alternates: renumbered through the prompt, views redrawn.
  const int32_t a = b->AddAlternate(6, 1, 1, 1, nets[5]->ID());
  auto alt = gfGetFixture(board.get(), "ALTF|");
  messages->QueueText("77");
  const auto& an = TPNode(alt->TPID(a), "ALTF|");
  Click(an, 2, 1);
  EXPECT_EQ(alt->TPNumber(a), 77);
  EXPECT_EQ(win->log.back(), "redraw");
  // A number the set has already asks first (the one renumbering every set does); No keeps the
  // old number, a reply with a fraction takes the whole number, halves to even.
  const int32_t second = b->AddAlternate(7, 2, 1, 1, nets[5]->ID());
  const auto& an2 = TPNode(alt->TPID(second), "ALTF|");
  const int32_t before = alt->TPNumber(second);
  messages->QueueText("77");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  Click(an2, 2, 1);
  EXPECT_EQ(messages->Last().text, "77 is already assigned. Continue?");
  EXPECT_EQ(alt->TPNumber(second), before);
  Program().flags.gbDataChanged = false;
  messages->QueueText("80.5");
  Click(an2, 2, 1);
  EXPECT_EQ(alt->TPNumber(second), 80);
  EXPECT_TRUE(Program().flags.gbDataChanged);
}

TEST_F(TestPointClicks, DeletesRefreshTheOtherTree) {
  auto& set = *b->movCBTestPoints;
  // From the probes tree: the current-net tree's net node is rebuilt.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  const auto& n1 = TPNode(t1);
  EXPECT_EQ(Click(n1, 2, 4), 0);
  EXPECT_EQ(set.TPCount(), 1);
  EXPECT_FALSE(tree.Exists(root->Key() + "PO|" + std::to_string(t1) + "|"));
  EXPECT_EQ(repopulated, Texts{"CUR|NT|1|"});
  EXPECT_NE(std::find(win->log.begin(), win->log.end(), "counts"), win->log.end());
  // From the current-net tree: its net node is rebuilt as well.
  repopulated.clear();
  netTree.Add("CUR|NT|1|", platform::TreeRelation::Child,
              {.key = "CUR|NT|1|PO|" + std::to_string(t2) + "|", .text = "2"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(b->NodeClickTestPoint(netTree, *netTree.Find("CUR|NT|1|PO|" + std::to_string(t2) + "|"), 2), 0);
  EXPECT_EQ(set.TPCount(), 0);
  EXPECT_EQ(repopulated, Texts{"CUR|NT|1|"});
  // Answered No: kept.
  const int32_t t3 = Probe(3, "", 3, 1, 1, 2);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_GT(Click(TPNode(t3), 2, 4), 0);
  EXPECT_EQ(set.TPCount(), 1);

  // A transfer probe leaves its set only: no counts.
  // Transfer probes are the probe plate's "TRPK|" set.
  auto plate = std::make_shared<qsb::Plate>();
  board->Container()->Plates().Add(plate, "ProbePlate");
  auto xfr = std::make_shared<qsb::Fixture>();
  plate->Fixtures().Add(xfr, "TRPK|");
  xfr->TPAdd(1, "X1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  win->log.clear();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(Click(TPNode(xfr->TPID(1), "XFRF|"), 2, 4), 0);
  EXPECT_EQ(xfr->TPCount(), 0);
  EXPECT_EQ(set.TPCount(), 1);
  EXPECT_EQ(win->log, Texts{"redraw"});
}

TEST_F(TestPointClicks, TheProbesEditorKeepsTheCurrentBoard) {
  // The main window shows board C; the clicked node is B's, in the probes tree, whose click does
  // not change the current board.
  auto other = product->CircuitBoards().Add("C");
  CurrentSession().SetCurrentBoard(other);
  win->editor = true;
  platform::TreeView probesTree;
  win->probes = &probesTree;
  const auto add = [&](int32_t tpid) -> const platform::TreeNode& {
    const std::string key = "PO|" + std::to_string(tpid) + "|CB|" + board->Key() + "|";
    return *probesTree.Add("", platform::TreeRelation::Child, {.key = key, .text = "tp", .tag = "PO|"});
  };
  Program().flags.treeTPMenuCommand = 0;
  gsProbeTreeNodeClick(probesTree, add(t1), 1);
  EXPECT_EQ(win->editorBoards, Texts{"select C"});
  // A delete: the editor shows and selects C's probes, not B's.
  win->editorBoards.clear();
  Program().flags.treeTPMenuCommand = 4;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  const std::string deleted = add(t2).Key();
  gsProbeTreeNodeClick(probesTree, *probesTree.Find(deleted), 2);
  EXPECT_FALSE(probesTree.Exists(deleted));
  EXPECT_EQ(b->GetTPIndex(b->movCBTestPoints.get(), t2), 0);
  EXPECT_EQ(win->editorBoards, (Texts{"show C", "select C"}));
}

// ---- Net and pad node clicks, current net ----

TEST_F(BoardTree, NetNodeClicks) {
  const auto& net = Node(NetKey(1), "NT|");
  gsNodeClickNet(tree, net, 1, nullptr);
  // The net made current, then no pad shown in the pad rules (side 0: none shown yet).
  EXPECT_EQ(win->log, (Texts{"net BOTNET", "rules 0 0 0"}));
  EXPECT_EQ(gfGetCurrentNetName(board.get()), "BOTNET");
  win->log.clear();
  gsNodeClickNet(tree, net, 1, b.get());
  // Again: the net's pad on the side shown is clicked in the main views (none here); the net has
  // no pad on the top the view shows, so the view stays where it is.
  EXPECT_EQ(win->log, Texts{"rules 0 0 0"});
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvTop);
  // Right click: the net menu, also for a node without a net.
  win->log.clear();
  gsNodeClickNet(tree, Node("NT|999|", "NT|"), 2, b.get());
  EXPECT_EQ(win->log, Texts{"menu - " + root->Key() + "NT|999|"});
  // A pad node with both markers is a top pad.
  win->log.clear();
  gsNodeClickPad(tree, Node("TPAD|1|", "TPAD|BPAD|"), 1);
  EXPECT_EQ(win->log, (Texts{"side 1", "rules 1 1 1"}));  // the pad's rules shown as well
  EXPECT_EQ(MainView().CenterX(), 1.0f);
  gsSetCurrentNetByID(board.get(), nets[1]->ID());
  EXPECT_EQ(win->log.size(), 2u) << "already current";
  gsSetCurrentNetByID(board.get(), nets[0]->ID());
  EXPECT_EQ(win->log.back(), "net TOPNET");
  EXPECT_EQ(gfGetMyNet(nets[2].get()), b->GetNetFromNetID(nets[2]->ID()));
  EXPECT_EQ(gfGetMyNetOfPin(u1.get(), 3), b->GetNetFromNetID(nets[2]->ID()));
}

// A net node click of the tree shows no pad: the pad rules list of the pad shown before is
// emptied, the pad is forgotten (a rule edit does not bring it back) and arrow 1 leaves the view.
TEST_F(BoardTree, ANetClickClearsThePadRulesAndTakesTheArrowOff) {
  CurrentSession().SetCurrentBoard(board);  // the board the main window shows
  platform::ListView& list = RulePanels().lsvPadRules[0];
  list.SetWidth(1000);
  gsSetupPadRulesList(list);
  gsSetupGroupRulesList(RulePanels().lsvPadRules[1]);
  gsNodeClickPad(tree, Node("TPAD|1|", "TPAD|BPAD|"), 1);
  ASSERT_FALSE(list.Find("Type")->Column(1).empty());
  ASSERT_EQ(RulePanels().lastPadIndex, 1);
  MainView().SetArrow(1, {.X = 1, .Y = 1, .Side = qsb::qviSides::qvTop}, true);
  ASSERT_TRUE(MainView().Arrow(1));
  win->log.clear();
  gsTreeItemNodeClick(tree, Node(NetKey(1), "NT|"), b.get(), 1);
  EXPECT_EQ(win->log, (Texts{"net BOTNET", "rules 0 0 1"}));
  for (const auto& item : list.Items()) EXPECT_EQ(item.Column(1), "") << item.key;
  EXPECT_EQ(RulePanels().lastPadIndex, 0);
  EXPECT_EQ(RulePanels().lastSide, 1);  // the side shown last stays
  EXPECT_FALSE(MainView().Arrow(1));
}

TEST_F(BoardTree, NetNameLookUpsAndWidths) {
  std::string name = "bothnet";
  EXPECT_TRUE(gfLookUpNetName(board.get(), name));
  EXPECT_EQ(name, "BOTHNET");
  name = "NOSUCH";
  EXPECT_FALSE(gfLookUpNetName(board.get(), name));
  EXPECT_EQ(messages->Last().text, "Can't find net 'NOSUCH'!");
  EXPECT_EQ(gfGetMaxNetNameLength(nullptr), 16);
  EXPECT_EQ(gfGetMaxNetNameLength(board.get()), 16);
  board->Nets()->Add("TWELVE_CHARS");
  EXPECT_EQ(gfGetMaxNetNameLength(board.get()), 16);
  board->Nets()->Add("A_NAME_OF_TWENTY_CHR");
  EXPECT_EQ(gfGetMaxNetNameLength(board.get()), 20);
  gsSetNetsHighlightAllLayers(product.get(), true);
  EXPECT_EQ(board->Nets()->View(), qsb::qviNetsView::qvNetsHighlightNetAllLayers);
  EXPECT_EQ(board->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
}

TEST_F(BoardTree, GroupRuleNodesColouredByCompletion) {
  platform::TreeView rules;
  rules.Add("", platform::TreeRelation::Child, {.key = "G", .text = "Group"});
  for (const char* tag : {"NSI|", "TPXS|", "OTHER|"})
    rules.Add("G", platform::TreeRelation::Child, {.key = tag, .text = tag, .tag = tag, .color = 7});
  TestPlacement placement(2);
  clsGroups& group = *placement.group;
  Program().flags.probeOptions[2] = true;  // top-side probing allowed
  const auto& colors = Program().flags.completionColors;
  auto colorOf = [&](const char* key) { return rules.Find(key)->Color(); };
  gsColorGroupRuleNodes(NetOf(b, 0).get(), rules, &group);  // TOPNET: top only, no probes
  EXPECT_EQ(colorOf("NSI|"), colors[2]);  // a top-only net suits any group while top probing is allowed
  EXPECT_EQ(colorOf("TPXS|"), colors[0]);
  EXPECT_EQ(colorOf("OTHER|"), 7);
  Probe(1, "", 3, 1, 2, 2);
  gsColorGroupRuleNodes(NetOf(b, 2).get(), rules, &group);  // BOTHNET, probed on the bottom
  EXPECT_EQ(colorOf("NSI|"), colors[2]);
  EXPECT_EQ(colorOf("TPXS|"), colors[2]);
  group.SetProbesPerNet(0, 2);  // one probe of two is not enough
  gsColorGroupRuleNodes(NetOf(b, 2).get(), rules, &group);
  EXPECT_EQ(colorOf("TPXS|"), colors[0]);
}

// ---- Net lists by class and flag ----

TEST_F(BoardTree, NetsByClassAndByFlag) {
  nets[0]->SetClass(qsb::qviGCNetClass::qvNCGround);
  gNetNameLists().gasvGroundNets = {"BOT*"};
  const auto& ground = Node("NCGND|", "NCGND|");
  int16_t c = 4;
  ASSERT_TRUE(b->ExpandNetsClass(tree, ground, c, true));
  EXPECT_EQ(Children(ground), Texts{"TOPNET"});
  EXPECT_EQ(ground.Text(), "NCGND|: 1");
  b->ExpandNetsClass(tree, ground, c, false);
  EXPECT_EQ(Children(ground), (Texts{"BOTNET", "BOTHNET"})) << "by name: the patterns, not the class";
  for (int16_t none : {int16_t{0}, int16_t{5}}) {
    b->ExpandNetsClass(tree, ground, none, true);
    EXPECT_EQ(Children(ground), Texts{"None"});
    EXPECT_EQ(ground.Text(), "NCGND|: 0");
  }

  auto& key = Program().tables.currentTesterKey;
  key = "T1";
  auto flag = [&](size_t net, const std::string& tester, int32_t f) {
    key = tester;
    auto test = gfGetOrAddNetTest(nets[net].get());
    switch (f) {
      case 1: test->SetNoProbe(true); break;
      case 5: test->SetDualStage(true); break;
    }
  };
  flag(0, "T1", 5);
  flag(2, "T1", 5);
  flag(1, "T2", 5);  // another tester's
  flag(3, "T1", 1);  // no-connect net
  key = "T1";
  const auto& dual = Node("NPR|5|", "NPR|5");
  ASSERT_TRUE(b->ExpandNetProbeType(tree, dual, true));
  EXPECT_EQ(Children(dual), (Texts{"TOPNET", "BOTHNET"}));
  EXPECT_EQ(b->CountNetProbeType(5), 2);
  EXPECT_EQ(b->CountNetProbeType(9), 0);
  Program().flags.completionOptions[0] = false;
  EXPECT_EQ(b->CountNetProbeType(1), 0);
  Program().flags.completionOptions[0] = true;
  EXPECT_EQ(b->CountNetProbeType(1), 1);
  // A Tag without the flag field fails before any child changes.
  const auto& bad = Node("NPRX|", "NPR");
  tree.Add(bad.Key(), platform::TreeRelation::Child, {.key = bad.Key() + "kept", .text = "kept"});
  EXPECT_FALSE(b->ExpandNetProbeType(tree, bad, true));
  EXPECT_EQ(Children(bad), Texts{"kept"});
}

// ---- Board definition, tester and mechanical branches ----

TEST_F(BoardTree, DispatchTablesTakeTheTagBeforeTheKeyTailAndTheFirstRow) {
  struct Case {
    const char* key;
    const char* tag;
    int table;        // 0 definition, 1 tester, 2 mechanical
    bool thickness;   // the layer thickness rows ("CBPT|") are built
  } cases[] = {
      {"TLHS|", "", 0, false},  // the tooling holes
      {"TLHS|", "CBP|", 0, true},
      {"X|", "DV|DVT|", 0, false},  // the device lists ("DVT|" first, checked below)
      {"X|", "TLHS|x", 0, false},   // "is", not "contains": the expander by key
      {"BO|", "", 0, false},        // the outline's vertices
      // The board's own circuit-analysis builders.
      {"NPAS|3|", "", 1, false},
      {"X|", "NPA|", 1, false},
      {"X|", "GPRS|", 1, false},
      {"X|", "PWRSUPS|", 1, false},
      {"X|", "ZZ|", 1, false},
      {"CBL|", "", 2, false},  // the placement nodes
      {"PRSCK|", "", 2, false},  // the rod collisions (with rods: the next test)
      {"ZZ|", "", 2, false},
  };
  for (const auto& c : cases) {
    const auto& n = Node(c.key, c.tag);
    if (c.table == 0) b->ExpandBoardDefinition(tree, n);
    if (c.table == 1) b->ExpandTester(tree, n);
    if (c.table == 2) b->ExpandBoardMechanical(tree, n);
    EXPECT_EQ(!n.Children().empty() && n.Children()[0]->Tag() == "CBPT|", c.thickness) << c.key << c.tag;
    EXPECT_FALSE(Program().flags.gbvTreeExpanding);
    tree.Remove(n.Key());
  }
  // "DVT|" comes before "DV|": the type's device list (none for no type key), never the parts
  // list, which would end with "None".
  const auto& typeNode = Node("X|", "DV|DVT|");
  b->ExpandBoardDefinition(tree, typeNode);
  EXPECT_TRUE(typeNode.Children().empty());
  // A board without a tooling drill: the tooling holes node keeps only its placeholder.
  const auto& holes = Node("TLHS|", "");
  b->ExpandBoardDefinition(tree, holes);
  EXPECT_EQ(Children(holes), Texts{"None"});
  // A tester node of class 6 lists its nets.
  nets[1]->SetClass(qsb::qviGCNetClass::qvNCTapPort);
  const auto& tap = Node("NCBSTP|", "NCBSTP|");
  b->ExpandTester(tree, tap);
  EXPECT_EQ(Children(tap), Texts{"BOTNET"});
  // "Parts Without Device": the board's part has none.
  const auto& without = Node("WODR|", "WODR|");
  b->ExpandBoardDefinition(tree, without);
  EXPECT_EQ(Children(without), Texts{"U1"});
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);
}

TEST_F(BoardTree, ThicknessAndRodCollisionBranchesListTheBoardsLayersAndRodsOnParts) {
  // The layer thickness rows: a top solder mask of 0.002 in, the top trace layer without a
  // thickness, the bottom one of 0.0014 in, and rows without a layer.
  auto mask = board->Layers()->Add("SMT", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  mask->SetSurface(qsb::qviSides::qvTop);
  mask->SetThickness(0.002f);
  top->SetSurface(qsb::qviSides::qvTop);
  bottom->SetSurface(qsb::qviSides::qvBottom);
  bottom->SetThickness(0.0014f);
  const auto& thickness = Node("CBP|", "CBP|");
  gsAddPlaceholderNode(tree, &thickness, "");
  b->ExpandBoardDefinition(tree, thickness);
  const Texts rows = {"Top Solder Mask, Thickness: 0.002", "Undefined, Thickness: 0", "Undefined, Thickness: 0",
                      "Undefined, Thickness: 0",           "Top Trace, Thickness: 0",
                      "Bottom Trace, Thickness: 0.0014"};
  EXPECT_EQ(Children(thickness), rows);
  EXPECT_EQ(thickness.Children()[0]->Tag(), "CBPT|");
  // Expanded again after an edit: the same nodes, the new thickness.
  mask->SetThickness(0.004f);
  b->ExpandBoardDefinition(tree, thickness);
  ASSERT_EQ(thickness.Children().size(), 6u);
  EXPECT_EQ(thickness.Children()[0]->Text(), "Top Solder Mask, Thickness: 0.004");

  // The rod collisions: rods of the current product's pressure plate, one on U1's body, one off
  // the board's parts, one of another element kind on U1.
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("PEPK|");
  plate->SetName("Pressure");
  product->Plates().Add(plate, "PEPK|");
  auto rods = plate->DrawingObjects().Add("PPRK|");
  for (const auto& [x, id] : {std::pair{5.0f, -4}, std::pair{9.5f, -4}, std::pair{5.0f, 0}})
    rods->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, 5, x, 5, 0.05f, qsb::qviFillStyle::qvFillSolid, 0, 0, 0,
                     false, 0, id);
  CurrentSession().SetCurrentProduct(product);
  const auto& collisions = Node("PRSCK|", "PRSCK|");
  b->ExpandBoardMechanical(tree, collisions);
  EXPECT_EQ(Children(collisions), Texts{"Collision: U1"});
  EXPECT_NE(tree.Find(collisions.Key() + "PRCK|1"), nullptr);
}

TEST_F(BoardTree, KeepoutListsBySide) {
  auto add = [&](const char* key, qsb::qviSides side, qsb::qviKeepoutType type) {
    auto ko = std::make_shared<qsb::KeepOut>();
    ko->SetKey(key);
    ko->SetSide(side);
    ko->SetKeepOutType(type);
    board->KeepOuts().Add(ko, key);
  };
  const auto& sides = Node("KOSC|");
  b->ExpandBoardMechanical(tree, sides);
  const auto* topNode = tree.Find(sides.Key() + "KOT|");
  const auto* bottomNode = tree.Find(sides.Key() + "KOB|");
  ASSERT_TRUE(topNode && bottomNode);
  b->ExpandTester(tree, *topNode);
  EXPECT_EQ(Children(*topNode), Texts{"None"});
  add("K1", qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOProbes);
  add("K2", qsb::qviSides::qvBottom, qsb::qviKeepoutType::qvKOProbes);
  add("K3", qsb::qviSides::qvBoth, qsb::qviKeepoutType::qvKOProbes);
  add("K4", qsb::qviSides::qvTop, qsb::qviKeepoutType::qvKOBeads);
  add("K5", qsb::qviSides::qvAny, qsb::qviKeepoutType::qvKOFlyingProbe);
  b->ExpandTester(tree, *topNode);
  EXPECT_EQ(Children(*topNode), (Texts{"Keepout: K1", "Keepout: K3"}));
  EXPECT_EQ(topNode->Children()[0]->Tag(), "KO|");
  b->ExpandBoardMechanical(tree, *bottomNode);
  EXPECT_EQ(Children(*bottomNode), (Texts{"Keepout: K2", "Keepout: K3"}));
}

// Whether any pad group of the board holds a pad kind, asked by the kind's number as text.
TEST_F(BoardTree, PadGroupsIncludeAPadKindGivenAsText) {
  auto round = b->Pads()->Add("R60", 1, 60, 60, "R60");
  auto square = b->Pads()->Add("S40", 2, 40, 40, "S40");
  round->AddPad(1, 1, 0, "TH Pin");   // kind 6
  square->AddPad(2, 2, 0, "SM Pin");  // kind 5
  struct Case {
    const char* kind;
    bool included;
  } cases[] = {{"6", true}, {"5", true}, {" 5 ", true}, {"1", false}, {"0", false}, {"10", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(clsMyCircuitBoardTestAccess::PadsIncludeType(*b, c.kind), c.included);
  }
  for (const char* bad : {"abc", "11", "-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_ANY_THROW(clsMyCircuitBoardTestAccess::PadsIncludeType(*b, bad));
  }
}

}  // namespace
}  // namespace qx::test
