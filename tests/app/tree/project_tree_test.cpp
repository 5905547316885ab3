// The project trees built from the session's model: one root per product in each tree, the boards
// under them, expansion through the main window's tree events on the node's own board, rebuilt
// lists, placeholders, revision captions and the refresh of nodes after edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/tree/revision_nodes.h"
#include "app/base/captions.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plates.h"
#include "app/fixture/plates_editor.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/library/device_library_state.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/fixture_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/probes/completion.h"
#include "app/shell/main_keys.h"
#include "app/shell/main_tree_events.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/tree/node_refresh.h"
#include "app/tree/project_tree.h"
#include "app/views/project_tree_subsystem.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/tester_nodes.h"
#include "app/testers/tester_list.h"
#include "app/testers/tester_selection.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "boardlib/rendering/in_view.h"
#include "platform/core/conversions.h"
#include "app/model/board_drills.h"
#include "app/model/device_completion.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/base/plate_objects.h"
#include "app/fixture/plate_select.h"
#include "app/model/net_test_flags.h"
#include "app/model/net_pairs.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_strings.h"
#include "app/base/device_types.h"
#include "app/base/fixture_lookups.h"
#include "app/views/popup_menu_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/reference.h"
#include "app/views/board_commands.h"
#include "app/views/fixture_tree_clicks.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/event_pump.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

class ProjectTrees : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InitTreeViews();
    gsInstallProjectTreeCalls();
  }
  static platform::TreeView& Tree(int index) { return *ProjectTree(index); }
  static Texts TopTexts(int index) {
    Texts texts;
    for (const auto* n : Tree(index).TopNodes()) texts.push_back(n->Text());
    return texts;
  }
  static Texts Children(int index, const std::string& key) {
    Texts texts;
    if (const auto* n = Tree(index).Find(key))
      for (const auto* c : n->Children()) texts.push_back(c->Text());
    return texts;
  }
  static Texts Children(const platform::TreeView& tree, const std::string& key) {
    Texts texts;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) texts.push_back(c->Text());
    return texts;
  }
  static std::string Tail(const std::string& text) { return text.substr(text.find(':') + 2); }
  // A product of the session's model with hand-made boards, each with its nets and parts.
  std::shared_ptr<qsb::Product> AddProduct(const std::string& name, const std::string& key,
                                           const std::vector<std::pair<std::string, Texts>>& boards) {
    auto product = CurrentSession().System().Products().Add(name, key);
    for (const auto& [boardName, netNames] : boards) {
      auto board = product->CircuitBoards().Add(boardName);
      auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
      const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
      float x = 1;
      for (const auto& n : netNames) {
        auto net = board->Nets()->Add(n);
        for (float y : {1.0f, 2.0f}) top->pfAddPad(x, y, round, net->ID(), 0, 0, 0, "", "", 0, 0);
        x += 1;
      }
      auto part = board->Parts()->Add("R" + boardName, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
      part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, board->Nets()->Item(1)->ID(), {}, {});
      part->SetVisible(true);
    }
    return product;
  }
  static std::string DataRootKey(const qsb::Product& p) { return "CBTK|" + gfGetProductKeyPart(p) + "PB|"; }
  static std::string BoardKey(const qsb::Product& p, const qsb::CircuitBoard& b) {
    return DataRootKey(p) + gfBuildCBKey(b.Key());
  }
};

TEST_F(ProjectTrees, VideoBoardOpenedInTheSessionListsItsNetsAndParts) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ProgramSubsystems();  // the project tree follows the session
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  // No-connect nets count in the lists, as the progress track option has it.
  Program().flags.probeOptions[0] = true;
  ASSERT_TRUE(CurrentSession().Open(path.string()));
  qsb::Products& products = CurrentSession().System().Products();
  for (int index : {trees::kFixture, trees::kCBDef, trees::kCircuitBoard, trees::kTester})
    EXPECT_EQ(Tree(index).TopNodes().size(), static_cast<size_t>(products.Count())) << index;
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  auto product = products.Item(1);
  for (const auto& p : products)
    if (p->CircuitBoards().Count() > 0) product = p;
  const std::string boardKey = BoardKey(*product, *board);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  ASSERT_TRUE(data.Exists(boardKey));
  EXPECT_TRUE(data.Find(DataRootKey(*product))->Expanded());

  // "All Nets" expanded through the tree: one node per net.
  const std::string allNets = boardKey + "Nets|AN|";
  ASSERT_TRUE(data.Exists(allNets));
  data.UserExpand(allNets);
  const auto* all = data.Find(allNets);
  EXPECT_EQ(Tail(all->Text()), "588");
  EXPECT_EQ(all->Children()[0]->Tag(), "NT|");
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);

  // The wiring nodes sit under "Probes", beside "1 Pin Parts".
  EXPECT_TRUE(data.Exists(boardKey + "POS|PWSK|"));
  EXPECT_TRUE(data.Exists(boardKey + "POS|1PP|"));
  EXPECT_FALSE(data.Exists(boardKey + "POS|1PP|PWSK|"));
  // The parts branch waits with its placeholder in front of its first level; opening it shows the
  // part list nodes alone.
  const Texts partLists{"All Parts: 189", "Part Groups", "Boundary Scan", "Part Types", "Parallel Parts",
                        "Series Parts", "Packages", "Non-Populated Parts"};
  Texts waiting{"None"};
  waiting.insert(waiting.end(), partLists.begin(), partLists.end());
  EXPECT_EQ(Children(trees::kCircuitBoard, boardKey + "Parts|"), waiting);
  data.UserExpand(boardKey + "Parts|");
  EXPECT_EQ(Children(trees::kCircuitBoard, boardKey + "Parts|"), partLists);
  // "Part Groups" waits with its placeholder in front of the filters; expanding it shows the
  // eight filters alone.
  const std::string groups = boardKey + "Parts|PY|";
  ASSERT_FALSE(data.Find(groups)->Children().empty());
  EXPECT_EQ(Children(trees::kCircuitBoard, groups).front(), "None");
  data.UserExpand(groups);
  EXPECT_EQ(Children(trees::kCircuitBoard, groups),
            (Texts{"Res", "Cap", "Diode", "Logic", "1 Pin", "Selected", "Parts Like..", "0 Pin"}));
  // Its first group ("Res") lists the board's resistors.
  const std::string resistors = data.Find(boardKey + "Parts|PY|")->Children().front()->Key();
  data.UserExpand(resistors);
  const Texts resistorNodes = Children(trees::kCircuitBoard, resistors);
  ASSERT_FALSE(resistorNodes.empty());
  EXPECT_NE(resistorNodes.front(), "None");
  // The parts list.
  const std::string allParts = boardKey + "Parts|APS|";
  ASSERT_TRUE(data.Exists(allParts));
  data.UserExpand(allParts);
  EXPECT_EQ(data.Find(allParts)->Children().size(), 189u);

  // A listed kind rebuilds after a collapse: its children go, the placeholder comes back.
  const std::string topOnly = boardKey + "Nets|TON|";
  data.UserExpand(topOnly);
  const size_t listed = data.Find(topOnly)->Children().size();
  data.UserCollapse(topOnly);
  EXPECT_EQ(Children(trees::kCircuitBoard, topOnly), Texts{"None"});
  data.UserExpand(topOnly);
  EXPECT_EQ(data.Find(topOnly)->Children().size(), listed);

  // An expansion that builds nothing gets its placeholder back: the board has no fiducials.
  platform::TreeView& fixture = Tree(trees::kFixture);
  std::string fiducials;
  // "Fiducials" is the first child of "Circuit Board Panel".
  for (const auto* root : fixture.TopNodes()) {
    EXPECT_FALSE(fixture.Exists(root->Key() + "FIDS|"));
    if (fixture.Exists(root->Key() + "CBS|FIDS|")) fiducials = root->Key() + "CBS|FIDS|";
  }
  ASSERT_FALSE(fiducials.empty());
  EXPECT_EQ(fixture.Find(fiducials)->Parent()->Tag(), "CBS|");
  fixture.UserExpand(fiducials);
  EXPECT_EQ(Children(trees::kFixture, fiducials), Texts{"None"});
}

TEST_F(ProjectTrees, VideoBoardDefinitionAndTesterBranches) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  ProgramSubsystems();
  const auto path = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  ASSERT_TRUE(CurrentSession().Open(path.string()));
  auto board = CurrentSession().CurrentBoard();
  ASSERT_TRUE(board);
  std::shared_ptr<qsb::Product> product;
  for (const auto& p : CurrentSession().System().Products())
    if (p->CircuitBoards().Count() > 0) product = p;
  ASSERT_TRUE(product);
  // A logic family to list under the tester.
  auto family = std::make_shared<qsb::Family>();
  family->SetKey("TTL");
  family->SetName("TTL");
  family->SetDriveHi(2.4f);
  family->SetLoad("up");
  product->Families().Add(family, "TTL");
  product->Families().Add(std::make_shared<qsb::Family>(), "unkeyed");

  // The board definition tree: the board's definition nodes, expanded under the root.
  platform::TreeView& def = Tree(trees::kCBDef);
  const std::string defRoot = "BDTK|" + gfGetProductKeyPart(*product) + "BRDDEF|";
  const std::string defBoard = defRoot + gfBuildCBKey(board->Key());
  ASSERT_TRUE(def.Exists(defBoard));
  EXPECT_TRUE(def.Find(defRoot)->Expanded());
  Texts texts = Children(def, defBoard);
  // The outline the file gives (22 segments), not the rectangle of the board's extents.
  EXPECT_EQ(texts, (Texts{"CAD Author: KiCad 9.0.8+1", "CAD Type: GenCAD", "Datum (0, 0)", "Tooling",
                          "Outline, Vertices: 22, Closed", "Keep Outs", "Devices", "Parts Without Device"}));
  def.UserExpand(defBoard + "KOSC|");
  EXPECT_EQ(Children(def, defBoard + "KOSC|"), (Texts{"Top", "Bottom"}));
  def.UserExpand(defBoard + "KOSC|KOT|");
  EXPECT_EQ(Children(def, defBoard + "KOSC|KOT|"), Texts{"None"});
  // The fixture tree: the board under "Circuit Board Panel" with its location, revisions and flex
  // probes; the panel and the board expanded.
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string panel = "FXTK|" + gfGetProductKeyPart(*product) + "FX|CBS|";
  const std::string panelBoard = panel + gfBuildCBKey(board->Key());
  ASSERT_TRUE(fixture.Exists(panelBoard));
  EXPECT_EQ(fixture.Find(panel)->Text(), "Circuit Board Panel");
  EXPECT_TRUE(fixture.Find(panelBoard)->Expanded());
  Texts boardChildren;
  for (const auto* c : fixture.Find(panelBoard)->Children())
    if (c->Tag() != "FIDS|" && c->Tag() != "TLHS|") boardChildren.push_back(c->Text());
  EXPECT_EQ(boardChildren, (Texts{"Location", "Revisions", "Board Flex Probes"}));
  EXPECT_EQ(Children(fixture, panelBoard + "CBL|"), (Texts{"Datum (0, 0)", "Place: (0, 0)", "Rot: 0"}));
  fixture.UserExpand(panelBoard + "FPFK|");
  EXPECT_EQ(Children(fixture, panelBoard + "FPFK|"), Texts{"None"});

  // A right click on a net's "Power: None" in the board data tree, "Add" chosen: the supply of that
  // net with its four values.
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string allNets = BoardKey(*product, *board) + "Nets|AN|";
  data.UserExpand(allNets);
  ASSERT_FALSE(data.Find(allNets)->Children().empty());
  const auto* netNode = data.Find(allNets)->Children()[1];
  const std::string netKey = netNode->Key(), netName = netNode->Text();
  data.UserExpand(netKey);
  data.UserExpand(netKey + "NPRA|");
  const std::string powerKey = netKey + "NPRA|PWRSUP|";
  ASSERT_TRUE(data.Exists(powerKey));
  EXPECT_EQ(data.Find(powerKey)->Text(), "Power: None");
  messages->QueuePopup({"Add Power Supply To Net " + netName});
  messages->QueueText("P5V");
  messages->QueueText("5");
  messages->QueueText("0.25");
  data.UserRightClick(powerKey);
  EXPECT_EQ(data.Find(powerKey)->Text(), "Power: P5V");
  const Texts values = Children(data, powerKey);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(Texts(values.begin(), values.begin() + 2), (Texts{"Voltage: 5", "Current: 0.25"}));
  EXPECT_EQ(values[3], "Number: 0");  // a new supply has no number until the user gives one
  ASSERT_TRUE(board->Nets()->LookUp(netName)->Power());

  // Without a CAD author the node is left out; a moved datum shows in the rebuilt branch.
  board->SetCADSource(qsb::qviCADSourceProperty::qvCSPAuthor, "");
  board->SetXDatum(1.5f);
  gsRebuildProjectTree();
  texts = Children(def, defBoard);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(Texts(texts.begin(), texts.begin() + 2), (Texts{"CAD Type: GenCAD", "Datum (1.5, 0)"}));
  EXPECT_EQ(Children(fixture, panelBoard + "CBL|"), (Texts{"Datum (1.5, 0)", "Place: (1.5, 0)", "Rot: 0"}));
  // A board added again gives no second node.
  gsAddCBToBoardDefTree(product.get(), def, *board, *def.Find(defRoot));
  size_t boardNodes = 0;
  for (const auto* c : def.Find(defRoot)->Children()) boardNodes += c->Tag() == "CB|";
  EXPECT_EQ(boardNodes, 1u);

  // The tester tree: class and group nodes under the board, the part test kinds and families.
  platform::TreeView& tester = Tree(trees::kTester);
  const std::string testerRoot = "TSTK|" + gfGetProductKeyPart(*product) + "TSTR|";
  const std::string testerBoard = testerRoot + gfBuildCBKey(board->Key());
  ASSERT_TRUE(tester.Exists(testerBoard));
  EXPECT_EQ(Children(tester, testerBoard),
            (Texts{"Fixed Nets", "Ground Nets", "Clock Nets", "BSCAN Tap Nets", "Critical Nets", "True NC Nets",
                   "Power Supply Nets", "Net Pairs", "Net Test Connect", "GP Relays", "Part Tests"}));
  gsAddCBToTesterTree(product.get(), *board, tester, *tester.Find(testerRoot));
  EXPECT_EQ(Children(tester, testerBoard).size(), 11u);
  // Enter on the "GP Relays" group acts as a right click: the add prompt.
  tester.Select(testerBoard + "GPRS|");
  messages->QueueCancel();
  tvProject_KeyDown(trees::kTester, keys::kEnter, 0);
  EXPECT_EQ(messages->Last().text, "Add GP Relay Connection.");
  tester.UserExpand(testerBoard + "PSTS|");
  EXPECT_EQ(Children(tester, testerBoard + "PSTS|"),
            (Texts{"Untestable", "No Test", "In-Circuit", "Library", "VTEP", "Cover Extend", "TestJet",
                   "Boundary Scan", "Connect Check"}));
  const std::string families = testerRoot + "FMS|";
  for (int round = 0; round < 2; ++round) {  // expanded again: the same children, no copies
    tester.UserCollapse(families);
    tester.UserExpand(families);
    EXPECT_EQ(Children(tester, families), Texts{"TTL"});
  }
  EXPECT_EQ(Children(tester, families + "FM|TTL|"),
            (Texts{"Drive Hi: 2.4", "Drive Lo: 0", "Receive Hi: 0", "Receive Lo: 0", "Edge Speed: 0", "Load: UP"}));
  EXPECT_EQ(tester.Find(families + "FM|TTL|DH")->Tag(), "FM|DH");
}

TEST_F(ProjectTrees, ProductRootsInOrderWithTheirBoardsAndRevisionCaptions) {
  auto first = AddProduct("Board A", "P1", {{"A1", {"N1"}}, {"A2", {"N2"}}});
  auto revision = AddProduct("Rev 2", "RVK|2", {{"R1", {"N3"}}});
  auto fixtureNamed = AddProduct("My fixture", "P3|", {});
  gsRebuildProjectTree();
  const size_t n = static_cast<size_t>(CurrentSession().System().Products().Count());
  Texts fixtureRoots = TopTexts(trees::kFixture);
  ASSERT_EQ(fixtureRoots.size(), n);
  EXPECT_EQ(Texts(fixtureRoots.end() - 3, fixtureRoots.end()),
            (Texts{"Fixture: Board A", "Revision: Rev 2", "Fixture"}));
  for (int index : {trees::kCBDef, trees::kCircuitBoard, trees::kTester}) {
    const Texts roots = TopTexts(index);
    ASSERT_EQ(roots.size(), n) << index;
    EXPECT_EQ(roots[n - 2], "Revision: Rev 2") << index;
  }
  EXPECT_EQ(TopTexts(trees::kCircuitBoard).back(), "Circuit Board Data");
  EXPECT_EQ(TopTexts(trees::kCBDef).back(), "Board Definition");
  // Each product's roots hold its boards in board order.
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const auto* root = data.Find(DataRootKey(*first));
  ASSERT_NE(root, nullptr);
  Texts boards;
  for (const auto* c : root->Children())
    if (c->Tag() == "CB|") boards.push_back(c->Text());
  EXPECT_EQ(boards.size(), 2u);
  EXPECT_TRUE(data.Exists(BoardKey(*first, *first->CircuitBoards().Item(1))));
  EXPECT_TRUE(data.Exists(BoardKey(*first, *first->CircuitBoards().Item(2))));
  const std::string testerRoot = "TSTK|" + gfGetProductKeyPart(*first) + "TSTR|";
  EXPECT_TRUE(Tree(trees::kTester).Exists(testerRoot + "FMS|"));
  EXPECT_EQ(Tree(trees::kTester).Find(testerRoot)->Color(), 0xFF0000);
  EXPECT_TRUE(Tree(trees::kFixture).Find("FXTK|" + gfGetProductKeyPart(*fixtureNamed) + "FX|")->Bold());
  // The product of a node, keyed with or without its closing bar.
  auto& products = CurrentSession().System().Products();
  EXPECT_EQ(gfGetProductFromNode(*root, products), first);
  EXPECT_EQ(gfGetProductFromNode(*Tree(trees::kFixture).Find("FXTK|KPR|P3|FX|"), products), fixtureNamed);
  // A rebuild starts again from the model.
  gsRebuildProjectTree();
  EXPECT_EQ(TopTexts(trees::kFixture).size(), n);
}

TEST_F(ProjectTrees, TesterRootNamesTheSelectedTester) {
  auto product = AddProduct("Board A", "P1", {{"A1", {"N1"}}});
  ASSERT_GT(TesterTrack().gTesters.size(), 1u);
  gsSelectTesterAndJob(1, 0);
  const std::string name = TesterTrack().gTesterName;
  ASSERT_NE(name, Program().tables.currentTesterKey);
  gsRebuildProjectTree();
  const auto* root = Tree(trees::kTester).Find("TSTK|" + gfGetProductKeyPart(*product) + "TSTR|");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), "Tester: " + name);
}

TEST_F(ProjectTrees, ANodeOfAnotherBoardListsItsOwnBoardsItems) {
  Program().flags.probeOptions[0] = true;  // the hand-made nets connect no pins: no-connect nets listed
  auto product = AddProduct("Two", "P1", {{"A", {"ANET1", "ANET2"}}, {"B", {"BNET"}}});
  gsRebuildProjectTree();
  auto a = product->CircuitBoards().Item(1), b = product->CircuitBoards().Item(2);
  CurrentSession().SetCurrentBoard(a);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string bNets = BoardKey(*product, *b) + "Nets|AN|";
  ASSERT_TRUE(data.Exists(bNets));
  data.UserExpand(bNets);
  EXPECT_EQ(Children(trees::kCircuitBoard, bNets), Texts{"BNET (NC)"});
  const std::string aNets = BoardKey(*product, *a) + "Nets|AN|";
  data.UserExpand(aNets);
  EXPECT_EQ(Children(trees::kCircuitBoard, aNets), (Texts{"ANET1 (NC)", "ANET2 (NC)"}));
  EXPECT_EQ(CurrentSession().CurrentBoard(), a) << "a tree without the focus leaves the current board";
}

// A net's "Probes" node lists the net's test points of the board's main set in the set's list
// order, makes that set the board's current one, and shows the placeholder for a net without any.
TEST_F(ProjectTrees, NetTestPointsListedInListOrderFromTheSetMadeCurrent) {
  Program().flags.probeOptions[0] = true;  // the hand-made nets connect no pins: no-connect nets listed
  auto product = AddProduct("One", "P1", {{"A", {"ANET1", "ANET2"}}});
  auto a = product->CircuitBoards().Item(1);
  auto main = gfGetFixture(a.get(), "MFK|");
  ASSERT_TRUE(main);
  const int32_t net1 = a->Nets()->LookUp("ANET1")->ID();
  main->TPAddWithNet(5, "A", 1, 1, qsb::qviSides::qvTop, 0.05f, net1);
  main->TPAddWithNet(2, "B", 1, 2, qsb::qviSides::qvBottom, 0.05f, net1);
  auto alternates = a->Fixtures()->Add("ALTF|", "ALTF|");
  a->Fixtures()->SetCurrent(alternates);
  gsRebuildProjectTree();
  CurrentSession().SetCurrentBoard(a);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string nets = BoardKey(*product, *a) + "Nets|AN|";
  ASSERT_TRUE(data.Exists(nets));
  data.UserExpand(nets);
  std::string net1Key, net2Key;
  for (const auto* n : data.Find(nets)->Children()) {
    if (n->Text().rfind("ANET1", 0) == 0) net1Key = n->Key();
    if (n->Text().rfind("ANET2", 0) == 0) net2Key = n->Key();
  }
  ASSERT_FALSE(net1Key.empty());
  ASSERT_FALSE(net2Key.empty());

  data.UserExpand(net2Key);
  ASSERT_TRUE(data.Exists(net2Key + "TPXS|"));
  data.UserExpand(net2Key + "TPXS|");
  EXPECT_EQ(Children(data, net2Key + "TPXS|"), Texts{"None"}) << "a net without test points";
  EXPECT_EQ(a->Fixtures()->Current(), main) << "the listed set is made current";

  a->Fixtures()->SetCurrent(alternates);
  data.UserExpand(net1Key);
  main->SetSort(qsb::qviSortTestPoints::qvSortTPByName);  // list order A (5), B (2)
  data.UserExpand(net1Key + "TPXS|");
  const Texts listed = Children(data, net1Key + "TPXS|");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].substr(0, 5), "5, A,") << "list order, not number order";
  EXPECT_EQ(listed[1].substr(0, 3), "2, ");
  EXPECT_EQ(listed[1].substr(listed[1].size() - 6), "Bottom") << "captioned with the side";
  EXPECT_EQ(a->Fixtures()->Current(), main) << "and left current";
}

// A node of the probes tree whose key names no board ("NT|" and the net alone) belongs to the
// first board of the fixture object asked: the current one, or its product's when the key names a
// product. Its expansion lists that board's net, whichever board is current.
TEST_F(ProjectTrees, AProbesTreeNodeNamingNoBoardExpandsOnItsFixturesFirstBoard) {
  auto product = AddProduct("Two", "P1", {{"A", {"ANET1", "ANET2"}}, {"B", {"BNET"}}});
  gfAddProductFixture(product);
  CurrentMyFixture().AddNewMyCBs();
  auto a = product->CircuitBoards().Item(1), b = product->CircuitBoards().Item(2);
  ASSERT_NE(b->Nets()->LookUp("BNET"), nullptr);
  const int32_t id = a->Nets()->LookUp("ANET2")->ID();
  ASSERT_EQ(b->Nets()->LookUpID(id), nullptr) << "the second board has no net of that number";
  CurrentSession().SetCurrentBoard(b);
  platform::TreeView& probes = Tree(trees::kProbes);
  for (const std::string& key : {"NT|" + std::to_string(id) + "|", "KPR|P1|NT|" + std::to_string(id) + "|"}) {
    SCOPED_TRACE(key);
    const platform::TreeNode* node =
        probes.Add("", platform::TreeRelation::Child, {.key = key, .text = "ANET2", .tag = "NT|"});
    ASSERT_NE(node, nullptr);
    gsAddPlaceholderNode(probes, node, "");
    probes.UserExpand(key);
    const Texts listed = Children(probes, key);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const std::string& t) { return t.rfind("Probes (", 0) == 0; }))
        << "the net's branches of board A are listed";
  }
  // A product without a board: nothing to list, the node keeps its expand mark.
  auto empty = AddProduct("Rev", "RVK1", {});
  gfAddProductFixture(empty);
  gsSetCurrentProduct(product);
  ASSERT_EQ(&CurrentMyFixture(), gfGetProductFixture(product.get()).get());
  const std::string key = "KPR|RVK1|NT|" + std::to_string(id) + "|";
  const platform::TreeNode* node =
      probes.Add("", platform::TreeRelation::Child, {.key = key, .text = "ANET2", .tag = "NT|"});
  ASSERT_NE(node, nullptr);
  gsAddPlaceholderNode(probes, node, "");
  probes.UserExpand(key);
  ASSERT_NE(probes.Find(key), nullptr);
  EXPECT_EQ(probes.Find(key)->Children().size(), 1u);
}

TEST_F(ProjectTrees, PartTestsUntestableAndNoTestNodesListTheirParts) {
  auto product = AddProduct("Marks", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  for (const char* name : {"U1", "U2"}) board->Parts()->Add(name, qsb::qviSides::qvTop, 2, 2, 0.1f, 0.1f);
  board->Parts()->LookUp("RA")->SetTestable(false);
  board->Parts()->LookUp("U2")->SetNoTest(true);
  gsRebuildProjectTree();
  platform::TreeView& tester = Tree(trees::kTester);
  const std::string group =
      "TSTK|" + gfGetProductKeyPart(*product) + "TSTR|" + gfBuildCBKey(board->Key()) + "PSTS|";
  ASSERT_TRUE(tester.Exists(group));
  tester.UserExpand(group);
  const std::pair<const char*, const char*> kLists[] = {{"PSU|", "RA"}, {"PSN|", "U2"}};
  for (const auto& [kind, part] : kLists) {
    const std::string key = group + kind;
    for (int round = 0; round < 2; ++round) {  // expanded again: the same parts, no copies
      tester.UserCollapse(key);
      tester.UserExpand(key);
      EXPECT_EQ(Children(tester, key), Texts{part}) << kind;
    }
  }
  // Marks taken off: the lists keep only their placeholder.
  board->Parts()->LookUp("RA")->SetTestable(true);
  board->Parts()->LookUp("U2")->SetNoTest(false);
  for (const auto& [kind, part] : kLists) {
    const std::string key = group + kind;
    tester.UserCollapse(key);
    tester.UserExpand(key);
    ASSERT_EQ(tester.Find(key)->Children().size(), 1u) << kind;
    EXPECT_NE(tester.Find(key)->Children().front()->Key().find("None"), std::string::npos) << kind;
  }
}

// Expander rows reached by a user's expand in the board data tree: the nets with probes of one
// access ("NWP|", by the list the key names), the part test groups, the probe type lists by the
// beginning of the Tag, and a node below "Net Class" that matches no class, which lists nothing.
TEST_F(ProjectTrees, ExpanderRowsListTheirItemsAtTheirPlaceInTheOrder) {
  Program().flags.probeOptions[0] = true;  // the hand-made nets connect no pins: no-connect nets count
  auto product = AddProduct("Rows", "P1", {{"A", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  board->Parts()->LookUp("RA")->SetTestable(false);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  gsRebuildProjectTree();
  auto my = gfGetProductFixture(product.get())->GetMyCB(board.get());
  ASSERT_TRUE(my && my->movCBTestPoints);
  gsFillProbeTypeTable(ProbeTypeTable());
  ASSERT_GT(ProbeTypeTable().size(), 1u);
  const int32_t tp = my->movCBTestPoints->TPAddWithNet(7, "T7", 1, 1, qsb::qviSides::qvTop, 0.05f,
                                                        board->Nets()->Item(1)->ID());
  my->movCBTestPoints->SetTPFamily(tp, 1);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string boardKey = BoardKey(*product, *board);
  auto expand = [&](const std::string& own, const std::string& tag) {
    const std::string key = boardKey + own;
    if (!data.Exists(key)) {
      const auto* node = data.Add(boardKey, platform::TreeRelation::Child, {.key = key, .text = tag, .tag = tag});
      gsAddPlaceholderNode(data, node, "");
    }
    data.UserCollapse(key);
    data.UserExpand(key);
    return Children(data, key);
  };
  // "NWP|" below a key holding "RTS": the nets with a probe on the top.
  const Texts topProbed = expand("RTS|", "NWP|");
  ASSERT_EQ(topProbed.size(), 1u);
  EXPECT_EQ(topProbed[0].substr(0, 2), "N1");
  // A "NWP|" node whose key names no list lists nothing.
  EXPECT_EQ(expand("XNWP|", "NWP|"), Texts{"None"});
  // The untestable parts group of the board data tree.
  EXPECT_EQ(expand("PSU|", "PSU|"), Texts{"RA"});
  // A Tag beginning "P1|" lists the test points of probe type 1.
  const Texts typeOne = expand("PT1|", "P1|More");
  ASSERT_EQ(typeOne.size(), 1u);
  EXPECT_NE(typeOne[0].find("T7"), std::string::npos) << typeOne[0];
  // Below "Net Class" a node matching no class ends the search there: no probe type list.
  EXPECT_EQ(expand("Nets|NCLS|P1|", "P1|"), Texts{"None"});
}

TEST_F(ProjectTrees, NodesRefreshedAfterRenamesDeletionsHiddenBoardsAndMovedDatums) {
  Program().flags.probeOptions[0] = true;  // no-connect nets listed
  auto product = AddProduct("Edits", "P1", {{"A", {"GND", "NC1"}}, {"B", {"GND"}}});
  auto a = product->CircuitBoards().Item(1), b = product->CircuitBoards().Item(2);
  a->Nets()->Item(2)->SetNoConnect(true);
  gsRebuildProjectTree();
  for (const auto& board : {a, b}) board->Parts()->Item(1)->SetVisible(true);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string aKey = BoardKey(*product, *a), bKey = BoardKey(*product, *b);
  data.UserExpand(aKey + "Nets|AN|");
  data.UserExpand(aKey + "Parts|APS|");
  data.UserExpand(bKey + "Parts|APS|");
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Nets|AN|"), (Texts{"GND (NC)", "NC1 (NC)"}));

  // A renamed part not populated keeps its mark; the same part ID of board B is left alone.
  auto part = a->Parts()->Item(1);
  part->SetName("R9");
  part->SetVisible(false);
  gsUpdatePartNodes(data, *a);
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Parts|APS|"), Texts{"R9 (Non-Pop)"});
  EXPECT_EQ(Children(trees::kCircuitBoard, bKey + "Parts|APS|"), Texts{"RB"});
  part->SetVisible(true);
  gsUpdatePartNodeText(data, *a, part.get());
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Parts|APS|"), Texts{"R9"});
  // Deleted part and net: marked once, twice refreshed; the nets found by the ID in their key, so
  // the captions' "(NC)" marks do not pass for deletions.
  a->Parts()->Remove(1);
  const int32_t gone = a->Nets()->Item(1)->ID();
  a->Nets()->Remove(1);
  for (int k = 0; k < 2; ++k) {
    gsUpdatePartNodes(data, *a);
    gsUpdateNetNodes(data, *a);
  }
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Parts|APS|"), Texts{"R9: Deleted"});
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Nets|AN|"), (Texts{"GND (NC): Deleted", "NC1 (NC)"}));
  EXPECT_EQ(Children(trees::kCircuitBoard, bKey + "Parts|APS|"), Texts{"RB"});
  gsUpdateNetNodeText(data, "NCX", a->Nets()->Item(1)->ID(), *a);
  EXPECT_EQ(Children(trees::kCircuitBoard, aKey + "Nets|AN|"), (Texts{"GND (NC): Deleted", "NCX"}));
  EXPECT_NE(gone, 0);

  // A hidden board's nodes, in every tree.
  a->SetVisible(false);
  gsUpdateCBNodeText(data, *a);
  EXPECT_EQ(data.Find(aKey)->Text(), gfGetCircuitBoardCaption(a.get(), false) + " (Hidden)");
  EXPECT_EQ(data.Find(bKey)->Text(), gfGetCircuitBoardCaption(b.get(), false));
  // A moved datum and the placement captions.
  data.Add(aKey, platform::TreeRelation::Child, {.key = aKey + "CBD|", .text = "Datum", .tag = "CBD|"});
  data.Add(aKey, platform::TreeRelation::Child, {.key = aKey + "CBR|", .text = "Rot", .tag = "CBR|"});
  data.Add(aKey, platform::TreeRelation::Child, {.key = aKey + "BO|", .text = "Outline", .tag = "BO|"});
  a->SetXDatum(1.5f);
  a->SetYDatum(-0.25f);
  a->SetRotation(0, 90);
  gsRefreshCBPlacementTexts(data, *a);
  EXPECT_EQ(data.Find(aKey + "CBD|")->Text(), "Datum: (1.5, -.25)");
  EXPECT_EQ(data.Find(aKey + "CBR|")->Text(), "Rot: 90");
  EXPECT_EQ(data.Find(aKey + "BO|")->Text(), "Outline, Vertices: 4, Closed");  // its extents
  // A board never loaded has no outline shape: its outline polygon is made empty, no vertices.
  auto bare = product->CircuitBoards().Add("Bare");
  const std::string bareKey = gfBuildCBKey(bare->Key()) + "BO|";
  data.Add("", platform::TreeRelation::Child, {.key = bareKey, .text = "Outline", .tag = "BO|"});
  gsRefreshCBPlacementTexts(data, *bare);
  EXPECT_EQ(data.Find(bareKey)->Text(), "Outline: None");
}

TEST_F(ProjectTrees, PartNodeDetailsInTheDataTree) {
  auto product = AddProduct("Parts", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  const auto withPins = [&](const std::string& name, qsb::qviSides side, float x, int pins) {
    auto part = board->Parts()->Add(name, side, x, 0.25f, 1, 0.5f);
    for (int i = 1; i <= pins; ++i)
      part->PinAdd1(std::to_string(i), x + 0.01f * static_cast<float>(i), 0.25f, side, 0, {}, {});
    part->SetValue("10K");
    part->SetTolerance("5%");
    part->SetVisible(true);
    return part;
  };
  // Four pins show the value, tolerance and rating; sixteen pins have no value in the board
  // model, so no value node. A part on every side has no side name of the placement caption.
  auto four = withPins("RP4", qsb::qviSides::qvBottom, 1.5f, 4);
  four->SetRating("1/4W");
  auto sixteen = withPins("RP16", qsb::qviSides::qvAll, 0, 16);
  const char separator = Program().gDecimalSeparator;
  Program().gDecimalSeparator = ',';
  Program().tables.gDisplayUnits = 0;
  gsRebuildProjectTree();
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string allParts = BoardKey(*product, *board) + "Parts|APS|";
  data.UserExpand(BoardKey(*product, *board) + "Parts|");
  data.UserExpand(allParts);
  for (const auto& part : {four, sixteen}) part->SetPartType("RPCK");  // the board's own type rules ran
  const struct {
    std::shared_ptr<qsb::Part> part;
    Texts details;
  } cases[] = {
      {four, {"Type: RPCK", "Bottom: X 1,5, Y ,25, W 1,, H ,5", "Value: 10K, 5%, 1/4W", "Device: None",
              "Package: None", "Pins: 4"}},
      {sixteen, {"Type: RPCK", ": X 0, Y ,25, W 1,, H ,5", "Device: None", "Package: None", "Pins: 16"}},
  };
  for (const auto& c : cases) {
    const std::string key = allParts + "PART|" + std::to_string(c.part->ID()) + "|";
    ASSERT_TRUE(data.Exists(key)) << c.part->Name();
    data.UserExpand(key);
    Texts details = Children(data, key);
    if (!details.empty() && details.back() == "Tests") details.pop_back();
    EXPECT_EQ(details, c.details) << c.part->Name();
  }
  Program().gDecimalSeparator = separator;
}

TEST_F(ProjectTrees, FlexProbeNodesStayWhileTheOrderStays) {
  auto product = AddProduct("Flex", "P1", {{"A", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  auto flex = board->Fixtures()->Add("FPFK|", "FPFK|");
  flex->TPAddWithNet(1, "F1", 1, 1, qsb::qviSides::qvTop, 0.05f, board->Nets()->Item(1)->ID());
  flex->TPAddWithNet(2, "F2", 2, 1, qsb::qviSides::qvBottom, 0.05f, board->Nets()->Item(2)->ID());
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string list =
      "FXTK|" + gfGetProductKeyPart(*product) + "FX|CBS|" + gfBuildCBKey(board->Key()) + "FPFK|";
  ASSERT_TRUE(fixture.Exists(list));
  fixture.UserExpand(list);
  ASSERT_EQ(Children(fixture, list).size(), 2u);
  // The first probe leaves the set: opened again in the same order, the list keeps its node and
  // renews the other's caption. (A delete leaves the set unsorted; it is sorted by number again.)
  flex->TPDelete(1);
  flex->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  flex->SetTPName(1, "F2B");
  fixture.UserCollapse(list);
  fixture.UserExpand(list);
  const Texts listed = Children(fixture, list);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].substr(0, 6), "1, F1,");
  EXPECT_EQ(listed[1].substr(0, 7), "2, F2B,");
}

// The tester tree's "Net Test Connect" node, opened, lists the five probe types, each counted and
// shown without a picture of its own.
TEST_F(ProjectTrees, NetTestConnectListsTheProbeTypesWithoutAnImage) {
  auto product = AddProduct("Board T", "T1", {{"A", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  gsRebuildProjectTree();
  platform::TreeView& tester = Tree(trees::kTester);
  const std::string connect =
      "TSTK|" + gfGetProductKeyPart(*product) + "TSTR|" + gfBuildCBKey(board->Key()) + "NPRS|";
  ASSERT_TRUE(tester.Exists(connect));
  tester.UserExpand(connect);
  EXPECT_EQ(Children(tester, connect),
            (Texts{"No Probe: 0", "No Access: 0", "No Manual: 0", "Critical: 0", "Long: 0"}));
  for (int n = 1; n <= 5; ++n) {
    const auto* type = tester.Find(connect + "NPR|" + std::to_string(n) + "|");
    ASSERT_NE(type, nullptr) << n;
    EXPECT_EQ(type->Tag(), "NPR|" + std::to_string(n));
    EXPECT_EQ(type->Image(), "") << n;
  }
}

// Adding a board to the board definition tree works the completion of the product's devices out
// again: a capacitor stored as complete that has no value no longer counts as complete.
TEST_F(ProjectTrees, TheBoardDefinitionTreeWorksTheDeviceCompletionOut) {
  auto product = AddProduct("Board D", "D1", {{"A", {"N1"}}});
  auto device = product->Devices().Add("C9", "C9");
  device->SetDeviceType("CAP");
  device->PinAdd("1", qsb::qviPinFunction::qvPFNone);
  device->PinAdd("2", qsb::qviPinFunction::qvPFNone);
  device->SetTag("CMP|2");
  ASSERT_EQ(gfGetDeviceCompletion(device.get()), 2);
  gsRebuildProjectTree();
  EXPECT_LT(gfGetDeviceCompletion(device.get()), 2) << device->Tag();
}

// The re-expand helpers: by Tag, the first node from the top whose Tag holds the text (exact
// case) is collapsed and expanded again, the others are left alone; by key, that node alone.
TEST_F(ProjectTrees, ReExpandHelpersTakeTheFirstNodeByTagOrTheNodeOfTheKey) {
  platform::TreeView tree;
  std::vector<std::string> events;
  tree.events.Expand = [&](const platform::TreeNode& n) { events.push_back("expand " + n.Key()); };
  tree.events.Collapse = [&](const platform::TreeNode& n) { events.push_back("collapse " + n.Key()); };
  tree.Add("", platform::TreeRelation::Child, {.key = "a|", .tag = "A|"});
  tree.Add("a|", platform::TreeRelation::Child, {.key = "a|lower|", .tag = "x|gprs|"});
  tree.Add("a|", platform::TreeRelation::Child, {.key = "a|first|", .tag = "x|GPRS|"});
  tree.Add("a|first|", platform::TreeRelation::Child, {.key = "a|first|child|", .tag = "GPRS|"});
  tree.Add("", platform::TreeRelation::Child, {.key = "b|", .tag = "GPRS|"});
  tree.SetExpanded("a|first|", true);
  events.clear();
  gsReExpandNodeByTag(tree, "GPRS|");
  EXPECT_EQ(events, (Texts{"collapse a|first|", "expand a|first|"}));
  events.clear();
  gsReExpandNodeByTag(tree, "NONE|");
  EXPECT_TRUE(events.empty());
  gsReExpandNodeByKey(tree, "b|");
  EXPECT_EQ(events, (Texts{"expand b|"}));
  events.clear();
  gsReExpandNodeByKey(tree, "missing|");
  EXPECT_TRUE(events.empty());
}

TEST_F(ProjectTrees, ExpandAllWalksOnceAndCollapseByTag) {
  platform::TreeView tree;
  int expansions = 0;
  // Each expansion of a lazy node adds two lazy children down to depth 4.
  tree.events.Populate = [&](const platform::TreeNode& n) {
    ++expansions;
    if (std::count(n.Key().begin(), n.Key().end(), '|') >= 4) return;
    for (const char* c : {"a|", "b|"})
      tree.Add(n.Key(), platform::TreeRelation::Child,
               {.key = n.Key() + c, .text = c, .tag = "T|", .lazy = true});
  };
  tree.Add("", platform::TreeRelation::Child, {.key = "r|", .text = "r", .tag = "T|", .lazy = true});
  gsExpandAllNodes(tree);
  EXPECT_EQ(expansions, 1 + 2 + 4 + 8);
  EXPECT_EQ(tree.Count(), 15u);
  gsCollapseNodesByTag(tree, "T|");
  EXPECT_FALSE(tree.Find("r|a|")->Expanded());
  EXPECT_TRUE(tree.Find("r|a|b|a|")->Children().empty());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(ProjectTrees, ToolingHoleDeletedFromItsNodeRenumbersAndRecoloursBothTrees) {
  auto product = AddProduct("Holes", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto drill = board->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  for (float x : {1.0f, 2.0f, 3.0f}) drill->DrillAdd(x, 1, 0.125f, false);
  gsRebuildProjectTree();
  platform::TreeView& def = Tree(trees::kCBDef);
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string defTooling = "BDTK|" + gfGetProductKeyPart(*product) + "BRDDEF|" + gfBuildCBKey(board->Key()) + "TLHS|";
  std::string dataTooling;
  // The board data tree keeps its definition nodes under the board's "Mechanical" node.
  const std::function<void(const platform::TreeNode&)> find = [&](const platform::TreeNode& n) {
    if (n.Tag() == "TLHS|") dataTooling = n.Key();
    for (const auto* c : n.Children()) find(*c);
  };
  const std::string mechanical = BoardKey(*product, *board) + "CBM|";
  if (data.Exists(mechanical)) data.UserExpand(mechanical);
  for (const auto* top : data.TopNodes()) find(*top);
  ASSERT_FALSE(dataTooling.empty());
  def.UserExpand(defTooling);
  data.UserExpand(dataTooling);
  ASSERT_EQ(Children(def, defTooling).size(), 3u);

  // Refused: nothing changes. Accepted: holes 1 and 2 remain, in both trees.
  messages->QueuePopup({"Delete Tooling Hole"});
  messages->QueueAnswer(platform::MsgBoxResult::No);
  def.UserRightClick(defTooling + "TLH|2");
  EXPECT_EQ(drill->DrillCount(), 3);
  messages->QueuePopup({"Delete Tooling Hole"});
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  def.UserRightClick(defTooling + "TLH|2");
  EXPECT_EQ(drill->DrillCount(), 2);
  for (auto* tree : {&def, &data}) {
    const std::string key = tree == &def ? defTooling : dataTooling;
    const Texts holes = Children(*tree, key);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[1].rfind("TH2, ", 0), 0u) << holes[1];
    EXPECT_NE(holes[1].find("Loc: 3 x 1"), std::string::npos) << holes[1];
    EXPECT_EQ(tree->Find(key)->Color(), gfGetCompletionColor(2, true));
  }
  // The last holes gone: both "Tooling" nodes take the incomplete colour.
  for (int i = 0; i < 2; ++i) {
    messages->QueuePopup({"Delete Tooling Hole"});
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    def.UserRightClick(defTooling + "TLH|1");
  }
  EXPECT_EQ(drill->DrillCount(), 0);
  EXPECT_EQ(def.Find(defTooling)->Color(), gfGetCompletionColor(0, true));
  EXPECT_EQ(data.Find(dataTooling)->Color(), gfGetCompletionColor(0, true));
}

// The board's "Mechanical" node in the circuit board data tree has the rod-collision node; opened
// by the user, it lists each rod of the current product's pressure plate that comes down on one of
// the board's parts (here R A at (1, 1)), and nothing for a rod beside the parts or another element.
TEST_F(ProjectTrees, TheRodCollisionNodeListsThePressureRodsOnTheBoardsParts) {
  auto product = AddProduct("Rods", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("PEPK|");
  plate->SetName("Pressure");
  product->Plates().Add(plate, "PEPK|");
  auto rods = plate->DrawingObjects().Add("PPRK|");
  for (const auto& [x, id] : {std::pair{1.0f, -4}, std::pair{3.5f, -4}, std::pair{1.0f, 0}})
    rods->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, 1, x, 1, 0.05f, qsb::qviFillStyle::qvFillSolid, 0, 0, 0,
                     false, 0, id);
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string mechanical = BoardKey(*product, *board) + "CBM|";
  const std::string collisions = mechanical + "PRSCK|";
  ASSERT_TRUE(data.Exists(collisions));
  EXPECT_EQ(data.Find(collisions)->Tag(), "PRSCK|");
  EXPECT_EQ(data.Find(collisions)->Text(), "Pressure Rod Collisions");
  if (!data.Find(mechanical)->Expanded()) data.UserExpand(mechanical);
  data.UserExpand(collisions);
  EXPECT_EQ(Children(data, collisions), Texts{"Collision: RA"});
  ASSERT_TRUE(data.Exists(collisions + "PRCK|1"));
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);
  // Without rods the node keeps its placeholder.
  plate->DrawingObjects().Remove(std::string_view("PPRK|"));
  gsRebuildProjectTree();
  data.UserExpand(collisions);
  ASSERT_EQ(data.Find(collisions)->Children().size(), 1u);
  EXPECT_NE(data.Find(collisions)->Children()[0]->Text().rfind("Collision: ", 0), 0u);
}

TEST_F(ProjectTrees, FixtureTreeClicksShowTheDataTreeMakeABoardCurrentAndNameTheRevision) {
  auto first = AddProduct("Board A", "P1", {{"A1", {"N1"}}, {"A2", {"N2"}}});
  auto revision = AddProduct("Rev 2", "RVK2", {{"R1", {"N3"}}});
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  auto a2 = first->CircuitBoards().Item(2);
  const std::string boardKey = "FXTK|" + gfGetProductKeyPart(*first) + "FX|CBS|" + gfBuildCBKey(a2->Key());
  ASSERT_TRUE(fixture.Exists(boardKey));
  Tree(trees::kCircuitBoard).SetVisible(false);
  // The clicks land in the fixture tree while another tree has the focus (so the main window's
  // own step makes no node's board current first).
  auto views = std::make_shared<MainViews>(CurrentSession());
  RevisionManager revisions(*views);
  Program().window.activeTree = trees::kCircuitBoard;
  CurrentSession().SetCurrentProduct(first);
  CurrentSession().SetCurrentBoard(first->CircuitBoards().Item(1));
  // A left click on a product's fixture node does nothing: the revision stays as it was.
  fixture.UserClick("FXTK|" + gfGetProductKeyPart(*revision) + "FX|");
  EXPECT_EQ(CurrentSession().CurrentProduct(), first);
  EXPECT_EQ(CurrentSession().CurrentBoard(), first->CircuitBoards().Item(1));
  // The right button on a panel board offers the board's menu and leaves the current board.
  gsInstallBoardCommands();
  fixture.UserRightClick(boardKey);
  EXPECT_TRUE(Tree(trees::kCircuitBoard).Visible());
  EXPECT_EQ(CurrentSession().CurrentBoard(), first->CircuitBoards().Item(1));
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "EditCircuitBoardMenu");
  // Clicked in the fixture tree that has the focus, the main window takes the node's board first;
  // "Visible" then hides it and its node says so.
  Tree(trees::kCircuitBoard).SetVisible(false);
  Program().window.activeTree = trees::kFixture;
  messages->QueuePopup({"Visible"});
  fixture.UserRightClick(boardKey);
  EXPECT_TRUE(Tree(trees::kCircuitBoard).Visible());
  EXPECT_EQ(CurrentSession().CurrentBoard(), a2);
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Last().title, "EditCircuitBoardMenu");
  EXPECT_FALSE(a2->Visible());
  ASSERT_NE(fixture.Find(boardKey), nullptr);
  EXPECT_NE(fixture.Find(boardKey)->Text().find("(Hidden)"), std::string::npos) << fixture.Find(boardKey)->Text();
  CurrentSession().SetCurrentBoard(first->CircuitBoards().Item(1));
  fixture.UserClick(boardKey);
  EXPECT_EQ(CurrentSession().CurrentBoard(), a2);
  EXPECT_EQ(CurrentSession().CurrentProduct(), first);
  EXPECT_EQ(gfGetLoadRevisionCaption(), "Load Circuit Board To Revision");
  // A board of the revision: its product becomes current and names the caption.
  auto r1 = revision->CircuitBoards().Item(1);
  fixture.UserClick("FXTK|" + gfGetProductKeyPart(*revision) + "FX|CBS|" + gfBuildCBKey(r1->Key()));
  EXPECT_EQ(CurrentSession().CurrentBoard(), r1);
  EXPECT_EQ(gfGetLoadRevisionCaption(), "Load Circuit Board To Revision Rev 2");
  // The board definition tree's board node does the same.
  Tree(trees::kCBDef).UserClick("BDTK|" + gfGetProductKeyPart(*first) + "BRDDEF|" + gfBuildCBKey(a2->Key()));
  EXPECT_EQ(CurrentSession().CurrentBoard(), a2);
}

// A revision's board clicked in the fixture tree (the tree with the focus) while neither view port
// shows the revision: it is shown alone in the second view port of the split view, that port's
// combo names it, it is the current product and board, the port has the focus and the compare
// buttons are enabled. A product's own node makes its first board current.
TEST_F(ProjectTrees, ARevisionBoardClickedInTheTreeIsShownInItsViewPort) {
  auto first = AddProduct("Board A", "FX1", {{"A1", {"N1"}}});
  auto revision = AddProduct("Rev 2", "RVK2", {{"R1", {"N3"}}, {"R2", {"N4"}}});
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  auto views = std::make_shared<MainViews>(CurrentSession());
  RevisionManager revisions(*views);
  for (qsb::Quorvex* view : {&views->Quorvex1(), &views->Quorvex2()})
    gsShowProductsInView(view->Key(), first.get(), nullptr);
  CurrentSession().SetCurrentProduct(first);
  CurrentSession().SetCurrentBoard(first->CircuitBoards().Item(1));
  Program().window.gbSplitView = true;
  views->miFocusViewPort = -1;
  revisions.tbRevisions[0].Find("Align")->enabled = false;
  Program().window.activeTree = trees::kFixture;

  auto r2 = revision->CircuitBoards().Item(2);
  const std::string revisionKey = "FXTK|" + gfGetProductKeyPart(*revision) + "FX|";
  const std::string r2Key = revisionKey + "CBS|" + gfBuildCBKey(r2->Key());
  ASSERT_TRUE(fixture.Exists(r2Key));
  fixture.UserClick(r2Key);
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_EQ(CurrentSession().CurrentBoard(), r2);
  EXPECT_TRUE(revision->InView()->Visible(views->Quorvex2().Key()));
  EXPECT_FALSE(first->InView()->Visible(views->Quorvex2().Key()));
  EXPECT_TRUE(first->InView()->Visible(views->Quorvex1().Key()));
  const platform::ComboBox& combo = views->Port(1).cmbRevision;
  EXPECT_EQ(combo.List(combo.ListIndex()), "Rev 2");
  EXPECT_EQ(views->miFocusViewPort, 1);
  EXPECT_TRUE(revisions.tbRevisions[0].Find("Align")->enabled);

  // The revision's own node names no board: its first board becomes current.
  ASSERT_TRUE(fixture.Exists(revisionKey));
  fixture.UserClick(revisionKey);
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_EQ(CurrentSession().CurrentBoard(), revision->CircuitBoards().Item(1));
}

// A click on a plate's node makes it current; a click on the node of a plate that is gone leaves
// no plate current.
TEST_F(ProjectTrees, PlateNodeClickSelectsItsPlateOrNoneWhenGone) {
  auto product = AddProduct("Board R", "R1", {});
  CurrentSession().SetCurrentProduct(product);
  for (const char* key : {"Kept", "Gone"}) {
    auto plate = std::make_shared<qsb::Plate>();
    plate->SetKey(key);
    plate->SetName(key);
    product->Plates().Add(plate, key);
  }
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string plates = "FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|PLS|PL|";
  ASSERT_TRUE(fixture.Exists(plates + "Kept"));
  ASSERT_TRUE(fixture.Exists(plates + "Gone"));
  fixture.UserClick(plates + "Kept");
  ASSERT_EQ(gfCurrentPlate(), product->Plates().Item(std::string_view("Kept")));
  product->Plates().Remove(std::string_view("Gone"));  // its node stays until the tree is built again
  fixture.UserClick(plates + "Gone");
  EXPECT_EQ(gfCurrentPlate(), nullptr);
}

TEST_F(ProjectTrees, PlateNodesKeysKeepOutsParametersAndRefresh) {
  auto first = AddProduct("First", "P0", {});
  auto product = AddProduct("Board R", "R1", {});
  CurrentSession().SetCurrentProduct(product);
  auto probe = std::make_shared<qsb::Plate>();
  probe->SetKey("ProbePlate");
  probe->SetName("Probe");
  probe->SetPlateType(qsb::qviPlateType::qvPLProbe);
  probe->SetThickness(0.25f);
  probe->SetOffset(qsb::qviAxes::qvZAxis, 1.5f);
  product->Plates().Add(probe, "ProbePlate");
  auto press = std::make_shared<qsb::Plate>();
  press->SetKey("PressPlate");
  press->SetName("Press");
  press->SetPlateType(qsb::qviPlateType::qvPLPress);
  product->Plates().Add(press, "PressPlate");
  auto keepOuts = probe->DrawingObjects().Add("KOS|");
  for (float x : {2.0f, 4.0f}) {
    const int32_t e = keepOuts->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, x, 3, x - 1, 5);
    keepOuts->SetElementID(e, -9);
    keepOuts->SetXStart(e, x);  // drawn from the right: (x, 3) to (x - 1, 5)
    keepOuts->SetXEnd(e, x - 1);
  }
  const int32_t other = keepOuts->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1);
  Program().tables.gDisplayUnits = 0;
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string plates = "FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|";
  const std::string probeKey = plates + "PLS|PL|ProbePlate";
  ASSERT_TRUE(fixture.Exists(probeKey));
  EXPECT_EQ(probeKey.substr(probeKey.size() - 21), "PLS|PLS|PL|ProbePlate");
  const auto groups = [&](const std::string& key) {
    Texts out;
    for (const auto* c : fixture.Find(key)->Children()) out.push_back(c->Text().substr(0, c->Text().find(" (")));
    return out;
  };
  EXPECT_EQ(groups(probeKey), (Texts{"Parameters", "Keep Outs", "Probable Areas", "Guide Pins", "Transfer Probes"}));
  EXPECT_EQ(groups(plates + "PLS|PL|PressPlate"), (Texts{"Parameters", "Keep Outs", "Probable Areas", "Transfer Probes"}));
  EXPECT_EQ(Children(fixture, probeKey + "PPR|"),
            (Texts{"Datum (0, 0)", "Origin (0, 0)", "Thickness: 0.25", "Top: 1.5", "Bottom: 1.25"}));
  const std::string keepOutsKey = probeKey + "KOS|";
  // The listed keep-outs are scrolled into view: their "Keep Outs" node and its ancestors open.
  for (const std::string& open : {plates, probeKey, keepOutsKey})
    EXPECT_TRUE(fixture.Find(open)->Expanded()) << open;
  EXPECT_FALSE(fixture.Find(plates + "PLS|PL|PressPlateKOS|")->Expanded()) << "nothing to show there";
  const Texts listed = Children(fixture, keepOutsKey);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], "KO: X 2., Y 3., W 1., H 2.");
  // The element tags follow the node keys; a refill gives fresh keys.
  const std::string firstKey = fixture.Find(keepOutsKey)->Children()[0]->Key();
  EXPECT_EQ(keepOuts->ElementTag(1), firstKey);
  EXPECT_EQ(keepOuts->ElementTag(other), "");
  fixture.UserCollapse(keepOutsKey);
  fixture.UserExpand(keepOutsKey);  // listed again through the tree's expansion
  ASSERT_EQ(Children(fixture, keepOutsKey).size(), 2u);
  const platform::TreeNode* refilled = fixture.Find(keepOutsKey)->Children()[0];
  EXPECT_NE(refilled->Key(), firstKey);
  EXPECT_EQ(keepOuts->ElementTag(1), refilled->Key());
  // Guide pins: three pins among two drills listed on expansion, counted in the text.
  auto guidePins = probe->DrawingObjects().Add("PGPK|");
  for (int i = 0; i < 5; ++i)
    guidePins->SetElementID(
        guidePins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, static_cast<float>(i), 1, static_cast<float>(i), 1),
        i % 2 == 0 ? -16 : -17);
  fixture.UserExpand(probeKey + "PGPK|");
  EXPECT_EQ(Children(fixture, probeKey + "PGPK|"),
            (Texts{"Guide Pin: (0, 1.)", "Guide Pin: (2., 1.)", "Guide Pin: (4., 1.)"}));
  EXPECT_EQ(fixture.Find(probeKey + "PGPK|")->Text(), "Guide Pins (3)");
  // A plate that left its product while its node stayed: its groups list as for a plate without
  // drawing objects, the placeholder alone and no guide pin counted.
  product->Plates().Remove("ProbePlate");
  for (const char* group : {"KOS|", "PGPK|"}) {
    fixture.UserCollapse(probeKey + group);
    fixture.UserExpand(probeKey + group);
    EXPECT_EQ(Children(fixture, probeKey + group), Texts{"None"}) << group;
  }
  EXPECT_EQ(fixture.Find(probeKey + "PGPK|")->Text(), "Guide Pins (0)");
  product->Plates().Add(probe, "ProbePlate");
  for (const char* group : {"KOS|", "PGPK|"}) {
    fixture.UserCollapse(probeKey + group);
    fixture.UserExpand(probeKey + group);
  }
  ASSERT_EQ(Children(fixture, keepOutsKey).size(), 2u);
  refilled = fixture.Find(keepOutsKey)->Children()[0];
  // A click on a keep-out node makes its plate current and selects its own element only.
  keepOuts->SetElementSelected(2, true);
  ASSERT_NE(gfCurrentPlate(), probe);
  fixture.UserClick(refilled->Key());
  EXPECT_EQ(gfCurrentPlate(), probe);
  EXPECT_TRUE(keepOuts->ElementSelected(1));
  EXPECT_FALSE(keepOuts->ElementSelected(2));
  // A plate added again changes nothing. A plate added with no parent goes under its own product's
  // "Plates" node, not the tree's first one (product P0 here): under the first node it would show
  // as a plate of another product's fixture.
  gsAddPlateNodes(*probe, fixture, fixture.Find(plates));
  EXPECT_EQ(fixture.Find(plates)->Children().size(), 2u);
  auto added = std::make_shared<qsb::Plate>();
  added->SetKey("Added");
  product->Plates().Add(added, "Added");
  ASSERT_TRUE(fixture.Exists("FXTK|" + gfGetProductKeyPart(*first) + "FX|PLS|"));
  gsAddPlateNodes(*added, fixture, nullptr);
  EXPECT_TRUE(fixture.Exists(plates + "PLS|PL|Added"));
  // The refresh that ends a parameter click colours each plate node by its completion: incomplete
  // while the plate has no datum.
  const auto& colors = Program().flags.completionColors;
  ASSERT_NE(colors[0], colors[2]);
  fixture.UserClick(probeKey + "PPR|PTH|");
  EXPECT_EQ(fixture.Find(probeKey)->Color(), colors[0]);
  // A datum change and new display units: the parameter texts written again.
  probe->SetDatum(qsb::qviAxes::qvXAxis, 1);
  Program().tables.gDisplayUnits = 3;
  gsRefreshPlateNodes(fixture);
  EXPECT_EQ(Children(fixture, probeKey + "PPR|"),
            (Texts{"Datum (25.4, 0)", "Origin (0, 0)", "Thickness: 6.35", "Top: 38.1", "Bottom: 31.75"}));
  Program().tables.gDisplayUnits = 0;

  // A left click on a guide pin centres the view on it; on the datum, the arrow and datum
  // marker go to the plate's own datum.
  fixture.UserClick(fixture.Find(probeKey + "PGPK|")->Children()[1]->Key());
  EXPECT_FLOAT_EQ(MainView().CenterX(), 2.0f);
  EXPECT_FLOAT_EQ(MainView().CenterY(), 1.0f);
  fixture.UserClick(probeKey + "PPR|DT|");
  EXPECT_EQ(fixture.Find(probeKey)->Color(), colors[2]) << "complete once its datum is set";
  EXPECT_EQ(fixture.Find(plates + "PLS|PL|PressPlate")->Color(), colors[0]);
  EXPECT_EQ(fixture.Find(probeKey + "PPR|DT|")->Color(), 0);
  float x = 0, y = -1;
  ASSERT_TRUE(MainView().Marker(qsb::qviWhichMarker::qvMarkerDatum, &x, &y));
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  // The transfer probes: listed when expanded (the placeholder stays without a set).
  const std::string transferKey = probeKey + "XFRF|";
  fixture.UserExpand(transferKey);
  EXPECT_EQ(Children(fixture, transferKey), Texts{"None"});
  fixture.UserCollapse(transferKey);
  auto transfer = std::make_shared<qsb::Fixture>();
  transfer->SetKey("TRPK|");
  probe->Fixtures().Add(transfer, "TRPK|");
  transfer->TPAdd(12, "T12", 1, 1, qsb::qviSides::qvTop, 0.05f);
  transfer->TPAdd(11, "T11", 2, 1, qsb::qviSides::qvBottom, 0.05f);
  fixture.UserExpand(transferKey);
  const auto* transfers = fixture.Find(transferKey);
  ASSERT_EQ(transfers->Children().size(), 2u);
  EXPECT_EQ(transfers->Children()[0]->Text().substr(0, 5), "11, T");
}

// The plate's parameter nodes write their numbers with the desktop's decimal separator, rounded
// to four places in the display units, when the tree is built and when it is refreshed.
TEST_F(ProjectTrees, PlateParameterNodesUseTheDecimalSeparator) {
  auto product = AddProduct("Board R", "R1", {});
  CurrentSession().SetCurrentProduct(product);
  auto probe = std::make_shared<qsb::Plate>();
  probe->SetKey("ProbePlate");
  probe->SetName("Probe");
  probe->SetPlateType(qsb::qviPlateType::qvPLProbe);
  probe->SetThickness(0.125f);
  probe->SetOffset(qsb::qviAxes::qvXAxis, 1.5f);
  probe->SetOffset(qsb::qviAxes::qvZAxis, 0.25f);
  probe->SetDatum(qsb::qviAxes::qvXAxis, 2.0f);
  probe->SetDatum(qsb::qviAxes::qvYAxis, 0.123456f);
  product->Plates().Add(probe, "ProbePlate");
  const char separator = Program().gDecimalSeparator;
  Program().gDecimalSeparator = ',';
  Program().tables.gDisplayUnits = 0;
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string params = "FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|PLS|PL|ProbePlate" + "PPR|";
  EXPECT_EQ(Children(fixture, params),
            (Texts{"Datum (0,5, 0,1235)", "Origin (1,5, 0)", "Thickness: 0,125", "Top: 0,25", "Bottom: 0,125"}));
  Program().tables.gDisplayUnits = 3;  // millimetres
  gsRefreshPlateNodes(fixture);
  EXPECT_EQ(Children(fixture, params),
            (Texts{"Datum (12,7, 3,1358)", "Origin (38,1, 0)", "Thickness: 3,175", "Top: 6,35", "Bottom: 3,175"}));
  Program().tables.gDisplayUnits = 0;
  Program().gDecimalSeparator = separator;
}

TEST_F(ProjectTrees, PlatesAddedAndDeletedByTheEditorFollowInTheFixtureTree) {
  auto first = AddProduct("First", "P0", {});
  auto product = AddProduct("Board R", "R1", {});
  for (const auto& p : {first, product}) {
    auto same = std::make_shared<qsb::Plate>();
    same->SetKey("Same");
    same->SetName("Same");
    p->Plates().Add(same, "Same");
  }
  auto keepOuts = product->Plates().Item(std::string_view("Same"))->DrawingObjects().Add("KOS|");
  keepOuts->SetElementID(keepOuts->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, 0, 0, 1, 1), -9);
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string firstPlates = "FXTK|" + gfGetProductKeyPart(*first) + "FX|PLS|";
  const std::string plates = "FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|";
  ASSERT_TRUE(fixture.Exists(plates + "PLS|PL|Same"));
  // A keep-out element deleted from the plate takes its node with it.
  const std::string keepOutNode = fixture.Find(plates + "PLS|PL|SameKOS|")->Children().front()->Key();
  keepOuts->SetElementSelected(1, true);
  gsDeleteSelectedElementsByID(keepOuts.get(), -9);
  EXPECT_FALSE(fixture.Exists(keepOutNode));
  // Added by the editor: under the current product's plates.
  PlatesEditor editor;
  messages->QueueText("Lid");
  messages->QueueText("2");
  messages->QueueText("3");
  editor.AddPlateMenu(3);
  std::shared_ptr<qsb::Plate> lid;
  for (const auto& p : product->Plates())
    if (p->Name() == "Lid") lid = p;
  ASSERT_TRUE(lid);
  EXPECT_TRUE(fixture.Exists(plates + gfBuildPlateKey(lid.get())));
  // Deleted by the editor: its node goes from its own product only; a second removal does nothing.
  gsSetCurrentPlate(product->Plates().Item(std::string_view("Same")));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.DeletePlate();
  EXPECT_FALSE(product->Plates().Item(std::string_view("Same")));
  EXPECT_FALSE(fixture.Exists(plates + "PLS|PL|Same"));
  EXPECT_TRUE(fixture.Exists(firstPlates + "PLS|PL|Same"));
  EXPECT_TRUE(fixture.Exists(plates + gfBuildPlateKey(lid.get())));
  gsRemovePlateNode(fixture, *lid, product.get());
  EXPECT_FALSE(fixture.Exists(plates + gfBuildPlateKey(lid.get())));
  gsRemovePlateNode(fixture, *lid, product.get());
  EXPECT_TRUE(fixture.Exists(plates));
}

// Records what the compare asks of the revision panel.
class RecordingRevisionPanel : public RevisionPanelCalls {
 public:
  void RefreshCompareList() override { log.push_back("list"); }
  void SetRevisionViews(qsb::Product* p1, qsb::Product* p2, qsb::CircuitBoard* b1, qsb::CircuitBoard* b2) override {
    log.push_back("views " + p1->Name() + " " + b1->Name() + " " + p2->Name() + " " + b2->Name());
  }
  void SetSplitView(bool split) override { log.push_back(split ? "split" : "single"); }
  Texts log;
};

TEST_F(ProjectTrees, RevisionPartnersListedAndComparedOnce) {
  auto main = AddProduct("Main", "P1", {{"A", {"N1"}}, {"B", {"N2"}}});
  auto rev = AddProduct("Rev", "RVK|2|", {{"RA", {"N1"}}, {"RB", {"N2"}}, {"RC", {"N3"}}});
  auto a = main->CircuitBoards().Item(1), b = main->CircuitBoards().Item(2);
  auto ra = rev->CircuitBoards().Item(1), rb = rev->CircuitBoards().Item(2);
  gsSetCBsAligned(a.get(), ra.get());
  gsSetCBsAligned(rb.get(), a.get());  // recorded the other way round
  gsSetCBsAligned(a.get(), b.get());   // a board of the same product is never a partner
  CurrentSession().SetCurrentProduct(main);
  CurrentSession().SetCurrentBoard(a);
  platform::TreeView tree;
  const std::string key = "FXTK|" + gfGetProductKeyPart(*main) + "FX|" + gfBuildCBKey(b->Key()) + "CCBRES|";
  const auto* revisions = tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "Revisions", .tag = "CCBRES|"});
  gsFillRevisionNodes(tree, *revisions, main.get(), a.get());
  EXPECT_EQ(Children(tree, key), (Texts{"Rev, CB: RA", "Rev, CB: RB"}));
  EXPECT_EQ(tree.Find(key)->Children()[0]->Tag(), "CCBRE|");
  gsFillRevisionNodes(tree, *revisions, main.get(), b.get());
  EXPECT_EQ(Children(tree, key), Texts{"None"});
  gsFillRevisionNodes(tree, *revisions, main.get(), a.get());

  // The partner is compared with the board above the node (B), found through the key ending in "|".
  auto panel = std::make_shared<RecordingRevisionPanel>();
  RevisionPanel() = panel;
  const auto& partner = *tree.Find(key)->Children()[0];
  gsCompareFromTreeNode(tree, partner);
  EXPECT_TRUE(gCompareState().CBsAligned);
  EXPECT_EQ(panel->log, (Texts{"list", "views Main B Rev RA", "single"}));
  // A compare of that pair that ran is not run again, nor its list refreshed.
  gCompareState().CompareCB1 = b;
  gCompareState().CompareCB2 = ra;
  gCompareState().CompareRunDone = true;
  panel->log.clear();
  gsCompareFromTreeNode(tree, partner);
  EXPECT_EQ(std::count(panel->log.begin(), panel->log.end(), "list"), 0);
  EXPECT_TRUE(gCompareState().CompareRunDone);
  // A partner whose board is gone compares nothing.
  const std::string goneKey = key + "CCBRE|" + gfGetProductKeyPart(*rev) + gfBuildCBKey("GONE");
  const auto* gone = tree.Add(key, platform::TreeRelation::Child, {.key = goneKey, .text = "Rev, CB: GONE", .tag = "CCBRE|"});
  panel->log.clear();
  gsCompareFromTreeNode(tree, *gone);
  EXPECT_TRUE(panel->log.empty());
  EXPECT_EQ(gCompareState().CompareCB2.lock(), ra);
  RevisionPanel() = std::make_shared<RevisionPanelCalls>();
}

TEST_F(ProjectTrees, FiducialAndToolingHoleCaptionsInTheDisplayUnits) {
  auto product = AddProduct("Holes", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto fiducials = product->CircuitBoards().DrawingObjects().Add("Fiducials");
  const int32_t f = fiducials->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1.23456f, 2.5f, 1.23456f, 2.5f);
  fiducials->SetElementSide(f, qsb::qviSides::qvTop);
  fiducials->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0.5f, 0.87654f, 0.5f, 0.87654f);
  fiducials->SetElementSide(2, qsb::qviSides::qvBottom);
  auto drill = board->DrillCollection()->Add("TOOL");
  drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
  drill->DrillAdd(1, 2, 0.125f, false);
  drill->DrillAdd(3, 3, 0, false);
  drill->DrillAdd(0.5f, 0.23456f, 0.04f, false);
  drill->DrillAdd(2, 2, 0.12345f, false);
  platform::TreeView tree;
  const auto* fidNode = tree.Add("", platform::TreeRelation::Child, {.key = "F|FIDS|", .text = "Fiducials"});
  const auto* holes = tree.Add("", platform::TreeRelation::Child, {.key = "T|TLHS|", .text = "Tooling"});
  // The board definition tree's "Tooling Holes" node, listed as its expansion lists it.
  gsRebuildProjectTree();
  platform::TreeView& def = Tree(trees::kCBDef);
  const std::string defTooling =
      "BDTK|" + gfGetProductKeyPart(*product) + "BRDDEF|" + gfBuildCBKey(board->Key()) + "TLHS|";
  ASSERT_TRUE(def.Exists(defTooling));
  const auto texts = [&](const platform::TreeNode* n) {
    Texts out;
    for (const auto* c : n->Children()) out.push_back(c->Text());
    return out;
  };
  struct Case {
    int32_t units;
    Texts fiducials, holes;
  } cases[] = {
      {0,
       {"Fiducial1, (1.2346 x 2.5), Top", "Fiducial2, (0.5 x 0.87654), Bottom"},
       {"TH1, Diam: .125, Loc: 1 x 2", "TH3, Diam: .04, Loc: 0.5 x 0.23456", "TH4, Diam: .123, Loc: 2 x 2"}},
      {3,
       {"Fiducial1, (31.3578 x 63.5), Top", "Fiducial2, (12.7 x 22.26412), Bottom"},
       {"TH1, Diam: 3.175, Loc: 25.4 x 50.8", "TH3, Diam: 1.016, Loc: 12.7 x 5.957824",
        "TH4, Diam: 3.136, Loc: 50.8 x 50.8"}},
  };
  for (const auto& c : cases) {
    Program().tables.gDisplayUnits = c.units;
    gsExpandFiducialsNode(product.get(), tree, *fidNode);
    EXPECT_EQ(texts(fidNode), c.fiducials) << c.units;
    gsExpandToolingHolesNode(tree, *holes, board.get());
    EXPECT_EQ(texts(holes), c.holes) << c.units;
    def.UserCollapse(defTooling);
    def.UserExpand(defTooling);
    EXPECT_EQ(Children(def, defTooling), c.holes) << c.units;
  }
  EXPECT_EQ(holes->Children()[1]->Key(), "T|TLHS|TLH|3");
  // Without a board or a product: the placeholder alone.
  gsExpandToolingHolesNode(tree, *holes, nullptr);
  EXPECT_EQ(texts(holes), Texts{"None"});
  gsExpandFiducialsNode(nullptr, tree, *fidNode);
  EXPECT_EQ(texts(fidNode), Texts{"None"});

  // The test point side tree of a board; the product root of a tree that has none.
  gsFillTPSideTree(tree, board.get());
  ASSERT_EQ(tree.TopNodes().size(), 1u);
  EXPECT_TRUE(tree.TopNodes()[0]->Expanded());
  EXPECT_EQ(texts(tree.TopNodes()[0]), (Texts{"All", "Top", "Bottom"}));
  EXPECT_EQ(gfFindProductNode(tree, *product), nullptr);
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(ProjectTrees, FixturePinsWiringAndTestPointDetailsThroughTheDispatcher) {
  Program().flags.probeOptions[0] = true;
  auto product = AddProduct("Pins", "P1", {{"B1", {"GND", "VCC"}}});
  auto board = product->CircuitBoards().Item(1);
  const std::string boardKey = board->Key();
  const int32_t gnd = board->Nets()->Item(1)->ID();
  // The main set: R5-1 with two neighbours of 8 oz within a square inch, one far away.
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  const float places[][2] = {{1, 1}, {1.1f, 1}, {1, 1.1f}, {5, 5}};
  for (int i = 0; i < 4; ++i) {
    const int32_t t = set->TPAddWithNet(i + 1, i == 0 ? "R5-1" : "", places[i][0], places[i][1],
                                        qsb::qviSides::qvTop, 0.05f, gnd);
    set->SetTPSpring(t, 8);
  }
  set->SetTPWiring(1, "WR!21234!!!Coax!red!24!");
  // Personality pins out of label order; drilled pins where a label begins another's.
  auto pins = product->DrawingObjects().Add("PPNS|");
  for (const char* tag : {"30:NT!#!#", "4:WR!R5-1!#!MFK", "120", "21234:x"}) {
    std::string text = tag;
    for (size_t at; (at = text.find("#!#")) != std::string::npos;)
      text.replace(at, 3, boardKey + "!" + std::to_string(gnd));
    for (size_t at; (at = text.find("!#!")) != std::string::npos;) text.replace(at, 3, "!" + boardKey + "!");
    pins->SetElementTag(pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1), text);
  }
  auto drilled = product->DrawingObjects().Add("DNS|");
  for (const char* tag : {"123:a", "12:b"})
    drilled->SetElementTag(drilled->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 1, 1, 1), tag);
  EXPECT_EQ(gfFindPinElement(drilled.get(), "12"), 2) << "the whole label, not its beginning";
  gsRebuildProjectTree();

  platform::TreeView tree;
  const std::string root = "FXTK|" + gfGetProductKeyPart(*product) + "FX|";
  tree.Add("", platform::TreeRelation::Child, {.key = root, .text = "Fixture"});
  gsAddProductPinNodes(tree, *tree.Find(root), *product);
  EXPECT_EQ(Children(tree, root), (Texts{"Personality Pins (4)", "Drilled Pins (2)", "Blocked Pins (0)"}));
  const std::string group = root + "PPNS|";
  const auto expand = [&](const std::string& key) {
    ASSERT_TRUE(tree.Exists(key)) << key;
    gsTreeNodeExpand(tree, *tree.Find(key), false);
  };
  for (int k = 0; k < 2; ++k) expand(group);
  EXPECT_EQ(Children(tree, group), (Texts{"BRC: 4", "BRC: 30", "BRC: 120", "BRC: 21234"}));
  // A label edited in place (the list keeps its length) reorders the group.
  pins->SetElementTag(3, "5");
  expand(group);
  EXPECT_EQ(Children(tree, group), (Texts{"BRC: 4", "BRC: 5", "BRC: 30", "BRC: 21234"}));
  EXPECT_TRUE(tree.Find(group + "PPN|3|")->Children().empty()) << "a bare label: no expand button";

  // Pin 30: its (plain) wiring and its net with the board caption; pin 4: a wire to R5-1 of B1.
  expand(group + "PPN|1|");
  const Texts pin30 = Children(tree, group + "PPN|1|");
  ASSERT_EQ(pin30.size(), 2u);
  EXPECT_EQ(pin30[1], "GND (NC), " + gfGetCircuitBoardCaption(board.get(), false));
  expand(group + "PPN|2|");
  EXPECT_EQ(Children(tree, group + "PPN|2|"), Texts{"Wiring"});
  expand(group + "PPN|2|WIR|");
  const Texts wireEnds = Children(tree, group + "PPN|2|WIR|");
  ASSERT_EQ(wireEnds.size(), 1u);
  EXPECT_EQ(wireEnds[0].substr(0, 8), "1, R5-1,");

  // The test point's details: tip, spring with the force around it, and its wire to pin 21234.
  const std::string tp = root + gfBuildCBKey(boardKey) + "MFK|PO|" + std::to_string(set->TPID(1)) + "|";
  tree.Add(root, platform::TreeRelation::Child, {.key = tp, .text = "R5-1", .tag = "PO|"});
  for (int k = 0; k < 2; ++k) expand(tp);
  const Texts details = Children(tree, tp);
  ASSERT_EQ(details.size(), 3u);
  EXPECT_EQ(details[1], "Spring: 8 Oz., 24 Oz/Sq In.");
  EXPECT_EQ(details[2], "Wiring");
  expand(tp + "WIR|");
  EXPECT_EQ(Children(tree, tp + "WIR|"), Texts{"BRC: 21234"});
  EXPECT_EQ(Children(tree, tp + "WIR|PPN|4|"), (Texts{"Type: Coax", "Color: red", "Gauge: 24"}));
  // No wiring: "Wiring: None", no expand button.
  const std::string plain = root + gfBuildCBKey(boardKey) + "MFK|PO|" + std::to_string(set->TPID(2)) + "|";
  tree.Add(root, platform::TreeRelation::Child, {.key = plain, .text = "2", .tag = "PO|"});
  expand(plain);
  EXPECT_EQ(Children(tree, plain).back(), "Wiring: None");
  EXPECT_TRUE(tree.Find(plain + "WIR|")->Children().empty());

  // The "PPins" of the net GND: its pins only.
  const std::string net = root + gfBuildCBKey(boardKey) + "NT|" + std::to_string(gnd) + "|PPNS|";
  tree.Add(root, platform::TreeRelation::Child, {.key = net, .text = "PPins", .tag = "PPNS|"});
  expand(net);
  EXPECT_EQ(Children(tree, net), Texts{"BRC: 30"});
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A net's "Test Connect" lists its test flags; "Part Types" lists the library's device types and
// each type the board's parts of that type.
TEST_F(ProjectTrees, NetTestFlagsAndPartTypesExpandInTheDataTree) {
  Program().flags.probeOptions[0] = true;  // the hand-made net connects no pins: listed as no-connect
  gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);  // as the main window's load does
  auto product = AddProduct("Flags", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto net = board->Nets()->Item(1);
  gfGetOrAddNetTest(net.get());
  gfSetNetTestFlag(net.get(), 2, false);  // "No Access"
  auto part = board->Parts()->Item(1);
  part->SetPartType("RES");
  auto device = product->Devices().Add("R100", "R100");  // keyed as a loaded library keys it
  device->SetDeviceType("RES");
  part->SetDevice(device);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  gsRebuildProjectTree();
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string cb = BoardKey(*product, *board);
  const std::string allNets = cb + "Nets|AN|";
  data.UserExpand(allNets);
  const std::string netKey = gfBuildNetKey(allNets, net->ID());
  data.UserExpand(netKey);
  const std::string testConnect = netKey + "NTST|";
  ASSERT_TRUE(data.Exists(testConnect));
  data.UserExpand(testConnect);
  EXPECT_EQ(Children(data, testConnect), (Texts{"Probe", "No Access", "Manual", "Non-Critical", "Single Stage"}));

  const std::string partTypes = cb + "Parts|PTYS|";
  ASSERT_TRUE(data.Exists(partTypes));
  data.UserExpand(partTypes);
  EXPECT_EQ(Children(data, partTypes), Texts{"RES"});
  const std::string resistors = partTypes + "RES|";
  data.UserExpand(resistors);
  EXPECT_EQ(Children(data, resistors), Texts{part->Name()});

  // The device kinds reach the library's builders wherever the dispatcher meets them (a node
  // below a device through the device's own expander).
  platform::TreeView tree;
  const struct {
    std::string kind;  // the node's own key part; its Tag is the kind's prefix
    const char* tag;
    Texts children;
  } cases[] = {{"DVS|", "DVS|", {"RES"}},
               {"ALDK|", "ALDK|", {device->PartName()}},
               {"DV|" + device->Key() + "|", "DV|", {part->Name()}}};
  for (const auto& c : cases) {
    const std::string key = cb + c.kind;
    gsTreeNodeExpand(tree, *tree.Add("", platform::TreeRelation::Child, {.key = key, .text = c.tag, .tag = c.tag}),
                     false);
    EXPECT_EQ(Children(tree, key), c.children) << c.kind;
  }
  // A part listed below the device node expands as the project tree expands that part anywhere
  // else, through the device's expander handing the node on (below its device it names no device).
  const std::string partBelowDevice = gfBuildPartKey(cb + "DV|" + device->Key() + "|", platform::FormatInt(part->ID()));
  const std::string partBelowType = gfBuildPartKey(resistors, platform::FormatInt(part->ID()));
  ASSERT_TRUE(tree.Exists(partBelowDevice));
  ASSERT_TRUE(data.Exists(partBelowType));
  data.UserExpand(partBelowType);
  Texts rows = Children(data, partBelowType);
  ASSERT_GT(rows.size(), 2u);
  rows.erase(std::remove(rows.begin(), rows.end(), "Device: " + device->PartName()), rows.end());
  gsTreeNodeExpand(tree, *tree.Find(partBelowDevice), false);
  EXPECT_EQ(Children(tree, partBelowDevice), rows);
}

// Each class node below "Net Class" lists the nets of its class when expanded.
TEST_F(ProjectTrees, NetClassNodesListTheirNetsInTheDataTree) {
  auto product = AddProduct("Classes", "P1", {{"A", {"SIG", "CLK", "FIX", "GND"}}});
  auto board = product->CircuitBoards().Item(1);
  for (int32_t c = 1; c <= 4; ++c) board->Nets()->Item(c)->SetClass(static_cast<qsb::qviGCNetClass>(c));
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  gsRebuildProjectTree();
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string classes = BoardKey(*product, *board) + "Nets|NCLS|";
  ASSERT_TRUE(data.Exists(classes));
  data.UserExpand(classes);
  const struct {
    const char* kind;
    const char* net;
  } cases[] = {{"NCSGN|", "SIG"}, {"NCCLK|", "CLK"}, {"NCFXD|", "FIX"}, {"NCGND|", "GND"}};
  for (const auto& c : cases) {
    const std::string node = classes + c.kind;
    ASSERT_TRUE(data.Exists(node)) << c.kind;
    data.UserExpand(node);
    const Texts listed = Children(data, node);
    ASSERT_EQ(listed.size(), 1u) << c.kind;
    EXPECT_EQ(listed[0].substr(0, listed[0].find(' ')), c.net) << c.kind;
  }
}

TEST_F(ProjectTrees, ExpanderRoutesPartGroupsPartDetailsAndSchematics) {
  auto product = AddProduct("Route", "P1", {{"A", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto part = board->Parts()->Item(1);
  part->SetVisible(false);
  part->SetPackageHeight(0.5f);
  auto sheet = board->Drawings()->Add("S1", "S1");
  sheet->SetName("Sheet");
  sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  gsRebuildProjectTree();
  DeviceLib().PackageHeightThreshold = 0.1f;
  platform::TreeView tree;
  const std::string cb = DataRootKey(*product) + gfBuildCBKey(board->Key());
  struct Case {
    const char* kind;
    const char* text;
    Texts children;
    const char* caption;  // after the expansion; "" unchanged
  } cases[] = {
      {"HPSK|", "Non-Populated Parts", {"RA (Non-Pop)"}, "Non-Populated Parts: 1"},
      {"PHS|", "Heights", {"RA (Non-Pop)"}, "Heights Greater Than: 0.1 (1)"},
      {"BSPTS|", "SCAN Parts", {"None"}, "SCAN Parts: 0"},
      {"SKM|", "Schematic", {"Sheet"}, ""},
  };
  for (const auto& c : cases) {
    const std::string key = cb + c.kind;
    const auto* n = tree.Add("", platform::TreeRelation::Child, {.key = key, .text = c.text, .tag = c.kind});
    gsAddPlaceholderNode(tree, n, "");
    gsTreeNodeExpand(tree, *n, false);
    EXPECT_EQ(Children(tree, key), c.children) << c.kind;
    EXPECT_EQ(tree.Find(key)->Text(), c.caption[0] ? c.caption : c.text) << c.kind;
  }
  // A part node lists its details.
  const std::string partKey = cb + "HPSK|PART|" + std::to_string(part->ID()) + "|";
  gsTreeNodeExpand(tree, *tree.Find(partKey), false);
  const Texts details = Children(tree, partKey);
  ASSERT_FALSE(details.empty());
  EXPECT_EQ(details.back(), "Tests");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(ProjectTrees, BRCNodesPointAtTheirTesterLocation) {
  qsb::Quorvex& view = MainView();
  platform::TreeView tree;
  const auto* shortField =
      tree.Add("", platform::TreeRelation::Child, {.key = "P|BRC|12|", .text = "x", .tag = "BRC|"});
  const auto* letters =
      tree.Add("", platform::TreeRelation::Child, {.key = "P|BRC|1a2b|", .text = "x", .tag = "BRC|"});
  for (const auto* n : {shortField, letters}) {
    EXPECT_TRUE(gfShowBRCOnView(*n, view));
    EXPECT_FALSE(view.Arrow(1)) << n->Key();
  }
  const auto* good =
      tree.Add("", platform::TreeRelation::Child, {.key = "P|BRC|1020304|", .text = "x", .tag = "BRC|"});
  EXPECT_TRUE(gfShowBRCOnView(*good, view));
  EXPECT_TRUE(view.Arrow(1));
  const float x = static_cast<float>(gfGetBRCX(1, 304)), y = gfGetBRCY(1, 2, 304);
  EXPECT_FLOAT_EQ(view.ArrowLoc(1, qsb::qviAxes::qvXAxis), x);
  EXPECT_FLOAT_EQ(view.ArrowLoc(1, qsb::qviAxes::qvYAxis), y);
  EXPECT_FLOAT_EQ(view.CenterX(), x);
}

// What the board view draws or picks reaches the trees: a keep-out drawn on the current plate
// gets its node under the plate's "Keep Outs", bound to its element; a tooling drill set on a board
// hole is listed under the board's "Tooling".
TEST_F(ProjectTrees, KeepOutsDrawnAndToolingDrillsSetInTheBoardViewGetTheirNodes) {
  auto product = AddProduct("Board R", "R1", {{"B1", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto main = board->DrillCollection()->Add("Main");
  main->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  main->DrillAdd(2, 3, 0.04f, true);
  auto probe = std::make_shared<qsb::Plate>();
  probe->SetKey("ProbePlate");
  probe->SetPlateType(qsb::qviPlateType::qvPLProbe);
  product->Plates().Add(probe, "ProbePlate");
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->SetCurrentCB(product, board, false);
  qsb::QuorvexEvents& events = views->Quorvex1().Events();

  // The keep-out, dragged from (1, 1) to (3, 2) in mode 2.
  platform::TreeView& fixture = Tree(trees::kFixture);
  const std::string keepOutsKey = "FXTK|" + gfGetProductKeyPart(*product) + "FX|PLS|PLS|PL|ProbePlate" + "KOS|";
  ASSERT_TRUE(fixture.Exists(keepOutsKey));
  EXPECT_EQ(Children(fixture, keepOutsKey), Texts{"None"});
  gsSetCurrentPlate(probe);
  views->SetCursor(2, 2);
  events.MouseDown(1, 0, 1, 1, qsb::qviSnapTo::qvSnapToNone);
  events.MouseUp(1, 0, 3, 2, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_EQ(Children(fixture, keepOutsKey), Texts{"KO: X 1., Y 1., W 2., H 1."});
  auto keepOuts = gfGetPlateKeepOutObject(probe.get());
  ASSERT_TRUE(keepOuts);
  EXPECT_EQ(keepOuts->ElementTag(1), fixture.Find(keepOutsKey)->Children()[0]->Key());
  gsSetCurrentPlate(nullptr);

  // The tooling drill at the board's hole, in mode 31: the expanded "Tooling" list shows it.
  platform::TreeView& def = Tree(trees::kCBDef);
  const std::string tooling =
      "BDTK|" + gfGetProductKeyPart(*product) + "BRDDEF|" + gfBuildCBKey(board->Key()) + "TLHS|";
  ASSERT_TRUE(def.Exists(tooling));
  def.UserExpand(tooling);
  ASSERT_TRUE(def.Find(tooling)->Expanded());
  views->SetCursor(31, 2);
  events.MouseDown(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  auto holes = gfGetToolingDrill(board.get());
  ASSERT_TRUE(holes);
  ASSERT_EQ(holes->DrillCount(), 1);
  EXPECT_FLOAT_EQ(holes->DrillX(1), 2.0f);
  EXPECT_FLOAT_EQ(holes->DrillDiameter(1), 0.04f);
  EXPECT_EQ(main->DrillCount(), 1);  // the board hole stays
  ASSERT_EQ(def.Find(tooling)->Children().size(), 1u);
  EXPECT_EQ(def.Find(tooling)->Children()[0]->Tag(), "TLH|");
  Program().mainWindow.reset();
}

// A tooling drill set in the board view re-expands every "Tooling" node of the board definition
// tree, a collapsed one too: it opens listing the new hole.
TEST_F(ProjectTrees, ToolingDrillSetInTheBoardViewReExpandsTheBoardDefinitionToolingNodes) {
  auto product = AddProduct("Board R", "R1", {{"B1", {"N1"}}});
  auto board = product->CircuitBoards().Item(1);
  auto main = board->DrillCollection()->Add("Main");
  main->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  main->DrillAdd(2, 3, 0.04f, true);
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->SetCurrentCB(product, board, false);
  platform::TreeView& def = Tree(trees::kCBDef);
  const std::string tooling =
      "BDTK|" + gfGetProductKeyPart(*product) + "BRDDEF|" + gfBuildCBKey(board->Key()) + "TLHS|";
  ASSERT_TRUE(def.Exists(tooling));
  ASSERT_FALSE(def.Find(tooling)->Expanded());
  views->SetCursor(31, 2);
  views->Quorvex1().Events().MouseDown(1, 0, 2, 3, qsb::qviSnapTo::qvSnapToNone);
  ASSERT_TRUE(gfGetToolingDrill(board.get()));
  EXPECT_TRUE(def.Find(tooling)->Expanded());
  ASSERT_EQ(def.Find(tooling)->Children().size(), 1u);
  EXPECT_EQ(def.Find(tooling)->Children()[0]->Tag(), "TLH|");
  Program().mainWindow.reset();
}

// A right click on a GP relay of the tester tree pops "Edit GP Relay": the reference net typed
// is kept and listed, a card preference changes nothing, the removal takes the relay off its net.
TEST_F(ProjectTrees, TheGPRelayMenuOfARelayNodeSetsItsReferenceAndRemovesIt) {
  auto product = AddProduct("Board R", "R1", {{"B1", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  auto n1 = board->Nets()->LookUp("N1");
  gsAddGPRelayToNet(n1.get());
  ASSERT_TRUE(gfGetNetTest(n1.get(), "GPR|"));
  gsRebuildProjectTree();
  platform::TreeView& tester = Tree(trees::kTester);
  const std::string relays = "TSTK|" + gfGetProductKeyPart(*product) + "TSTR|" + gfBuildCBKey(board->Key()) + "GPRS|";
  tester.UserExpand(relays);
  ASSERT_EQ(Children(tester, relays), Texts{"N1:GP Relay"});
  const auto relayKey = [&] { return tester.Find(relays)->Children()[0]->Key(); };

  messages->QueuePopup({"Set Reference Net"});
  messages->QueueText("n2");
  tester.UserRightClick(relayKey());
  EXPECT_EQ(messages->Last().title, "Edit GP Relay");
  EXPECT_EQ(gfGetNetTest(n1.get(), "GPR|")->Reference().RefNet1(), "N2");
  ASSERT_EQ(Children(tester, relays), Texts{"N1:GP Relay"});  // listed again
  tester.UserExpand(relayKey());
  EXPECT_EQ(Children(tester, relayKey()), Texts{"Ref Net: N2"});

  messages->QueuePopup({"Card Preferences", "Access"});
  tester.UserRightClick(relayKey());
  ASSERT_EQ(Children(tester, relays), Texts{"N1:GP Relay"});
  EXPECT_EQ(MenuChoices().gCardPreferenceChoice, 1);
  EXPECT_EQ(gfGetNetTest(n1.get(), "GPR|")->Reference().RefNet1(), "N2");

  messages->QueuePopup({"Remove GP Relay From Net"});
  tester.UserRightClick(relayKey());
  EXPECT_FALSE(gfGetNetTest(n1.get(), "GPR|"));
  EXPECT_EQ(Children(tester, relays), Texts{"None"});
}

// Making a board current reaches the trees: the test point tree lists the new board with its
// sides, the part and net trees of the items it clears are emptied.
TEST_F(ProjectTrees, MakingABoardCurrentFillsTheTestPointTreeAndEmptiesTheClearedItemTrees) {
  auto product = AddProduct("Board R", "R1", {{"B1", {"N1"}}, {"B2", {"N2"}}});
  auto b1 = product->CircuitBoards().Item(1), b2 = product->CircuitBoards().Item(2);
  CurrentSession().SetCurrentProduct(product);
  gsRebuildProjectTree();
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->SetCurrentCB(product, b1, false);
  platform::TreeView& points = Tree(trees::kCurrentProbes);
  ASSERT_EQ(TopTexts(trees::kCurrentProbes).size(), 1u);
  // The board's probe counts are listed as it becomes current: its nodes show them.
  EXPECT_EQ(Children(trees::kCurrentProbes, points.TopNodes().front()->Key()),
            (Texts{"All: 0", "Top: 0", "Bottom: 0"}));
  // A current part and net on the first board: their trees are emptied when the second comes.
  b1->Parts()->SetCurrent(b1->Parts()->Item(1));
  b1->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, b1->Nets()->Item(1));
  for (int index : {trees::kCurrentParts, trees::kCurrentNets})
    Tree(index).Add("", platform::TreeRelation::Last, {.key = "X|", .text = "shown"});
  // A product of two boards: the new board's node is brought into sight in the data tree.
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  ASSERT_TRUE(data.Exists(BoardKey(*product, *b2)));
  data.SetExpanded(DataRootKey(*product), false);
  views->SetCurrentCB(product, b2, false);
  EXPECT_TRUE(data.Find(DataRootKey(*product))->Expanded());
  EXPECT_TRUE(TopTexts(trees::kCurrentParts).empty());
  EXPECT_TRUE(TopTexts(trees::kCurrentNets).empty());
  EXPECT_NE(points.TopNodes().front()->Key().find(gfBuildCBKey(b2->Key())), std::string::npos);
  Program().mainWindow.reset();
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The "Parallel Parts" node builds the board's groups under the main window's progress bar with
// its caption; the build runs to its end (it lets no events through, so no key stops it) and the
// node lists every group.
TEST_F(ProjectTrees, ParallelPartsNodeBuildsUnderTheProgressBarToItsEnd) {
  struct Recording final : MainWindowServices {
    void ShowProgressBar(const std::string& text, bool show) override {
      MainWindowServices::ShowProgressBar(text, show);
      log.push_back((show ? "show " : "hide ") + text);
    }
    std::vector<std::string> log;
  };
  auto window = std::make_shared<Recording>();
  Program().mainWindow = window;
  auto product = AddProduct("Parallel", "PP", {{"A", {"N1", "N2", "N3", "N4"}}});
  auto board = product->CircuitBoards().Item(1);
  const auto resistor = [&](const std::string& name, int n1, int n2, const char* value) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    p->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, board->Nets()->Item(n1)->ID(), {}, {});
    p->PinAdd1("2", 1, 0, qsb::qviSides::qvTop, board->Nets()->Item(n2)->ID(), {}, {});
    p->SetPartType("RES");
    p->SetValue(value);
  };
  resistor("R1", 1, 2, "1000");
  resistor("R2", 2, 1, "1000");
  for (int i = 0; i < 96; ++i) resistor("RX" + std::to_string(i), 3, 4, "300");
  gsRebuildProjectTree();
  platform::TreeView& tree = Tree(trees::kCircuitBoard);
  const std::string key = BoardKey(*product, *board) + "PPRS|";
  if (!tree.Find(key)) {
    const auto* n = tree.Add("", platform::TreeRelation::Child, {.key = key, .text = "Parallel Parts", .tag = "PPRS|"});
    gsAddPlaceholderNode(tree, n, "");
  }
  ASSERT_EQ(tree.Find(key)->Tag(), "PPRS|");

  // A key pressed in any pumped event would be the program's last key.
  struct KeyOnEvents final : platform::EventPump {
    int polls = 0;
    void DoEvents() override {
      ++polls;
      KeyTargets targets;
      int32_t keyCode = 65, shift = 0;
      KeyDown(targets, nullptr, keyCode, shift);
    }
  };
  auto pump = std::make_shared<KeyOnEvents>();
  platform::SetEventPump(pump);
  Program().window.lastKeyCode = 7;
  tvProject_Expand(trees::kCircuitBoard, *tree.Find(key));
  platform::SetEventPump(nullptr);
  EXPECT_EQ(pump->polls, 0);
  EXPECT_EQ(Children(tree, key), (Texts{"N1, N2", "N3, N4"}));
  EXPECT_EQ(window->log, (std::vector<std::string>{"show Analyzing Circuit Board. (Press any key to cancel)", "hide "}));
  EXPECT_EQ(Program().window.lastKeyCode, 7);

  // A group node lists its parts.
  const auto* group = tree.Find(key)->Children().front();
  ASSERT_NE(group, nullptr);
  const std::string groupKey = group->Key();
  EXPECT_EQ(group->Tag(), "N2NPP|1");
  EXPECT_EQ(groupKey, key + "N2NPP|N1|N2");
  ASSERT_TRUE(group->HasChildren());  // its placeholder: the user can open it
  tree.UserExpand(groupKey);
  const Texts parts = Children(tree, groupKey);
  EXPECT_FALSE(parts.empty());
}

TEST_F(ProjectTrees, PadSizeGroupSidesListTheirPadsWhenExpanded) {
  auto product = AddProduct("Pads", "P1", {{"A", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  gsRebuildProjectTree();
  platform::TreeView& data = Tree(trees::kCircuitBoard);
  const std::string pads = BoardKey(*product, *board) + "PCS|";
  ASSERT_TRUE(data.Exists(pads));
  data.UserExpand(pads);
  // The board's round pads fall in one kind; its size group shows the top count.
  std::string group;
  for (const auto* kind : data.Find(pads)->Children()) {
    data.UserExpand(kind->Key());
    for (const auto* child : kind->Children())
      if (child->Tag() == "PadsCol|") group = child->Key();
  }
  ASSERT_FALSE(group.empty());
  EXPECT_EQ(Children(data, group), Texts{"Top: 4"});
  data.UserExpand(group);
  const std::string top = group + "TPSK|";
  ASSERT_TRUE(data.Exists(top));
  data.UserExpand(top);
  const auto& listed = data.Find(top)->Children();
  ASSERT_EQ(listed.size(), 4u);
  for (const auto* pad : listed) {
    EXPECT_NE(pad->Key().find("TPAD|"), std::string::npos) << pad->Key();
    EXPECT_NE(pad->Text(), "None");
  }
}

// A parallel part pair takes a test connect from its menu and shows its new completion colour;
// its test connect node changes the mode and the pair is listed again.
TEST_F(ProjectTrees, ParallelPartPairTestConnectFromThePairAndItsConnectNode) {
  auto product = AddProduct("Pairs", "P1", {{"A", {"N1", "N2"}}});
  auto board = product->CircuitBoards().Item(1);
  for (const char* name : {"R1", "R2"}) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    p->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, board->Nets()->Item(1)->ID(), {}, {});
    p->PinAdd1("2", 1, 0, qsb::qviSides::qvTop, board->Nets()->Item(2)->ID(), {}, {});
    p->SetPartType("RES");
    p->SetValue("1000");
  }
  CurrentSession().SetCurrentProduct(product);
  CurrentSession().SetCurrentBoard(board);
  gsRebuildProjectTree();
  platform::TreeView& tree = Tree(trees::kCircuitBoard);
  const std::string groups = BoardKey(*product, *board) + "Parts|PPRS|";
  ASSERT_TRUE(tree.Exists(groups)) << ::testing::PrintToString(Children(tree, BoardKey(*product, *board) + "Parts|"));
  tree.UserExpand(groups);
  std::string pairKey;
  for (const auto* child : tree.Find(groups)->Children())
    if (child->Text().rfind("N1, N2", 0) == 0) pairKey = child->Key();
  ASSERT_FALSE(pairKey.empty()) << ::testing::PrintToString(Children(tree, groups));

  messages->QueuePopup({"Test Connect", "6 Wire, 6 Probe"});
  tree.UserRightClick(pairKey);
  const auto net1 = board->Nets()->Item(1), net2 = board->Nets()->Item(2);
  auto test = gfGetNetPairTest(net1.get(), net2.get());
  ASSERT_TRUE(test);
  EXPECT_EQ(test->MinProbeCount(), 3);
  // Three probes asked on each net and none placed: incomplete.
  EXPECT_EQ(tree.Find(pairKey)->Color(), gfGetCompletionColor(0, true));
  const std::string connectKey = pairKey + "NPTK|";
  ASSERT_TRUE(tree.Exists(connectKey));
  EXPECT_EQ(tree.Find(connectKey)->Text(), "6WIRE, 6 Probes");

  messages->QueuePopup({"4 Wire, 4 Probe"});
  tree.UserRightClick(connectKey);
  EXPECT_EQ(messages->Last().title, "NetPairConnectMenu(0)");
  EXPECT_EQ(gfGetNetPairTest(net1.get(), net2.get())->MinProbeCount(), 2);
  ASSERT_TRUE(tree.Exists(connectKey));
  EXPECT_EQ(tree.Find(connectKey)->Text(), "4WIRE, 4 Probes");
}

}  // namespace
}  // namespace qx::test
