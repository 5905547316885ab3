// The item nodes every board list is made of: nets, parts, pads, test points and the markers of
// unused probe numbers, with their keys, captions, pictures and reuse rules; the test point groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/captions.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/model/cb_nodes.h"
#include "app/tree/board_group_nodes.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/tree/part_nodes.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_branches.h"
#include "app/tree/tree_expand.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/drawings/drawing_layer.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

class ItemNodes : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    cb = "CB|" + board->Key() + "|";
    set = board->Fixtures()->Add("MFK|", "MFK|");
  }
  const platform::TreeNode& Root(const std::string& key) {
    if (const auto* n = tree.Find(key)) return *n;
    return *tree.Add("", platform::TreeRelation::Child, {.key = key, .text = key});
  }
  Texts Children(const std::string& key) {
    Texts texts;
    for (const auto* c : tree.Find(key)->Children()) texts.push_back(c->Text());
    return texts;
  }
  // A test point of the main set: number, name, side, probe type and net.
  int32_t Point(int32_t number, const std::string& name, qsb::qviSides side, int16_t type, int32_t netID) {
    const int32_t i = set->TPAddWithNet(number, name, 1, 1, side, 0.05f, netID);
    set->SetTPFamily(i, type);
    return i;
  }

  std::string cb;
  std::shared_ptr<qsb::Fixture> set;
  platform::TreeView tree;
};

TEST_F(ItemNodes, NetNodeKeysTextsPicturesAndReuse) {
  auto& net = *nets[0];
  bool added = false;
  // Under a board's list: the list's key, "NT|", the ID.
  const std::string list = "CBTK|KPR|P1|PB|" + cb + "Nets|AN|";
  Root(list);
  const auto* n = gfAddNetNode(tree, net, list, 255, added, false);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(added);
  EXPECT_EQ(n->Key(), list + "NT|" + std::to_string(net.ID()) + "|");
  EXPECT_EQ(n->Parent(), tree.Find(list));
  EXPECT_EQ(n->Text(), "TOPNET");
  EXPECT_EQ(n->Tag(), "NT|");
  EXPECT_EQ(n->Image(), "NT|");
  EXPECT_EQ(n->Color(), 255);
  EXPECT_EQ(Children(n->Key()), Texts{"None"});
  // Again: the same node, its text kept, its colour, picture and tag taken; nothing added.
  const size_t nodes = tree.Count();
  net.SetName("RENAMED");
  tree.SetTag(n->Key(), "X|");
  net.SetCoverage(qsb::qviCoverage::qvCComplete);
  EXPECT_EQ(gfAddNetNode(tree, net, list, 65280, added, false), n);
  EXPECT_FALSE(added);
  EXPECT_EQ(n->Text(), "TOPNET");
  EXPECT_EQ(n->Color(), 65280);
  EXPECT_EQ(n->Image(), "SCNK|");
  EXPECT_EQ(n->Tag(), "NT|");
  EXPECT_EQ(Children(n->Key()), Texts{"None"});
  EXPECT_EQ(tree.Count(), nodes);
  net.SetCoverage(qsb::qviCoverage::qvCNone);
  // No parent key: a root keyed by its board; a parent without a board part: the board's key,
  // still placed under that parent.
  const auto* root = gfAddNetNode(tree, *nets[1], "", 0, added, false);
  EXPECT_EQ(root->Key(), cb + "NT|" + std::to_string(nets[1]->ID()) + "|");
  EXPECT_EQ(root->Parent(), nullptr);
  Root("PLAIN|");
  const auto* under = gfAddNetNode(tree, *nets[2], "PLAIN|", 0, added, true);
  EXPECT_EQ(under->Key(), cb + "NT|" + std::to_string(nets[2]->ID()) + "|");
  EXPECT_EQ(under->Parent(), tree.Find("PLAIN|"));
  EXPECT_EQ(under->Text(), "BOTHNET, " + gfGetCircuitBoardCaption(board.get(), false));
}

TEST_F(ItemNodes, NoConnectAndScannedNetCaptionsAndPictures) {
  struct Case {
    bool noConnect;
    qsb::qviGCNetClass netClass;
    qsb::qviCoverage coverage;
    const char* text;
    const char* image;
  } cases[] = {
      {true, qsb::qviGCNetClass::qvNCInternalNoConnect, qsb::qviCoverage::qvCNone, "NCTOP (True NC)", "NC|"},
      {true, qsb::qviGCNetClass::qvNCNone, qsb::qviCoverage::qvCNone, "NCTOP (NC)", "NC|"},
      {true, qsb::qviGCNetClass::qvNCNone, qsb::qviCoverage::qvCPartial, "NCTOP (NC)", "SCNK|"},
      {false, qsb::qviGCNetClass::qvNCNone, qsb::qviCoverage::qvCComplete, "NCTOP", "SCNK|"},
  };
  auto& net = *nets[3];
  for (const auto& c : cases) {
    tree.Clear();
    net.SetClass(c.netClass);
    net.SetNoConnect(c.noConnect);
    net.SetCoverage(c.coverage);
    bool added = false;
    const auto* n = gfAddNetNode(tree, net, cb, 0, added, false);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Text(), c.text);
    EXPECT_EQ(n->Image(), c.image) << c.text;
  }
}

TEST_F(ItemNodes, PartNodesNonPopOnceAndUpdatedWhenFound) {
  Root("PLAIN|");
  const auto* n = gfAddPartNode(tree, *u1, "PLAIN|", 255, false);
  ASSERT_NE(n, nullptr);
  // A parent key without a board part: the board's key, under that parent.
  EXPECT_EQ(n->Key(), cb + "PART|" + std::to_string(u1->ID()) + "|");
  EXPECT_EQ(n->Parent(), tree.Find("PLAIN|"));
  EXPECT_EQ(n->Tag(), "PART|");
  EXPECT_EQ(n->Image(), u1->PartType());
  EXPECT_EQ(Children(n->Key()), Texts{"None"});
  u1->SetVisible(false);
  const size_t nodes = tree.Count();
  EXPECT_EQ(gfAddPartNode(tree, *u1, "PLAIN|", 65280, false), n);
  EXPECT_EQ(tree.Count(), nodes) << "found, nothing added";
  EXPECT_EQ(n->Text(), "U1 (Non-Pop)");
  EXPECT_EQ(n->Color(), 65280);
  u1->SetName("U1 (Non-Pop)");
  gfAddPartNode(tree, *u1, "PLAIN|", 0, false);
  EXPECT_EQ(n->Text(), "U1 (Non-Pop)") << "marked once";
  u1->SetVisible(true);
  gfAddPartNode(tree, *u1, "PLAIN|", 0, false);
  EXPECT_EQ(n->Text(), "U1");
  EXPECT_EQ(Children(n->Key()), Texts{"None"}) << "children kept";
}

TEST_F(ItemNodes, PadNodesKeysPlaceholdersAndReuse) {
  Root(cb + "X");
  bool added = false;
  const auto* top = gfAddPadNode(1, 12, "Pad A", tree, cb + "X", false, &added);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(added);
  EXPECT_EQ(top->Key(), cb + "X|TPAD|12|");  // the parent key closed by a bar
  EXPECT_EQ(top->Tag(), "TPAD|");
  EXPECT_EQ(top->Image(), "TPAD|");
  EXPECT_EQ(Children(top->Key()), Texts{"None"});
  EXPECT_EQ(gfAddPadNode(1, 12, "Other", tree, cb + "X", false, &added), top);
  EXPECT_FALSE(added);
  EXPECT_EQ(top->Text(), "Pad A");
  const auto* bottom = gfAddPadNode(2, 3, "Pad B", tree, cb + "X", true);
  EXPECT_EQ(bottom->Tag(), "BPAD|");
  EXPECT_TRUE(bottom->Children().empty());
}

TEST_F(ItemNodes, TestPointCaptionsPicturesAndKeys) {
  const int32_t i = Point(12, "R5-1", qsb::qviSides::qvTop, 1, 0);
  EXPECT_EQ(gfGetTPNodeText(*set, i, 4, "GND"), "12, R5-1, GND, " + gfLookupProbeTypeName(1) + ", Top");
  EXPECT_EQ(gfGetTPNodeText(*set, i, 0, ""), "12, R5-1, " + gfLookupProbeTypeName(1));
  const int32_t unnamed = Point(13, "", qsb::qviSides::qvBottom, 3, 0);
  EXPECT_EQ(gfGetTPNodeText(*set, unnamed, 4, ""), "13, " + gfLookupProbeTypeName(3) + ", Bottom");
  const int32_t tall = Point(14, "", qsb::qviSides::qvTop, 6, 0);
  const int32_t topThree = Point(15, "", qsb::qviSides::qvTop, 3, 0);
  const int32_t negative = Point(16, "", qsb::qviSides::qvTop, -1, 0);  // no family: the other-probe picture
  Root("L|");
  struct Case {
    int32_t index;
    const char* image;
  } cases[] = {{topThree, "PT3"}, {unnamed, "PB3"}, {tall, "PO|"}, {negative, "PO|"}};
  for (const auto& c : cases) {
    const auto* n = gfAddTPNode(tree, "L|", *set, c.index, 4, "");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Image(), c.image);
    EXPECT_EQ(n->Tag(), "PO|");
    // The parent's key completed with the board and the set.
    EXPECT_EQ(n->Key(), "L|" + cb + "MFK|PO|" + std::to_string(set->TPID(c.index)) + "|");
    EXPECT_EQ(n->Parent(), tree.Find("L|"));
  }
  EXPECT_EQ(gfAddTPNode(tree, "L|", *set, 0, 4, ""), nullptr);
  // Found again: the caption renewed, the children kept.
  set->SetTPName(tall, "T9");
  const auto* again = gfAddTPNode(tree, "L|", *set, tall, 4, "");
  EXPECT_EQ(again->Text(), "14, T9, " + gfLookupProbeTypeName(6) + ", Top");
  EXPECT_EQ(Children(again->Key()), Texts{"None"});
}

// Each unused number between two test points gets its own red "Skipped" node, up to the cap; a
// wider gap (numbers from a file can jump by billions) gets one node for its range.
TEST_F(ItemNodes, TestPointListsWithASkippedNodePerUnusedNumber) {
  Point(3, "C", qsb::qviSides::qvTop, 1, nets[0]->ID());
  Point(4, "B", qsb::qviSides::qvBottom, 1, 0);
  Point(7, "A", qsb::qviSides::qvTop, 2, 0);
  const int32_t capped = 7 + kMaxSkippedNodesPerGap + 1;  // 8 up to capped - 1: the cap's width
  Point(capped, "Y", qsb::qviSides::qvTop, 1, 0);
  Point(2000000000, "Z", qsb::qviSides::qvTop, 1, 0);
  const auto& list = Root(cb + "TPA|");
  gsAddPlaceholderNode(tree, &list, "");
  EXPECT_EQ(gfFillTestPointNodes(tree, list, board.get(), set.get(), 4, 0, 0, true), 5);
  const std::string t = ", " + gfLookupProbeTypeName(1);
  Texts wanted{"3, C, TOPNET" + t + ", Top", "4, B" + t + ", Bottom", "5: Skipped", "6: Skipped",
               "7, A, " + gfLookupProbeTypeName(2) + ", Top"};
  for (int32_t n = 8; n < capped; ++n) wanted.push_back(std::to_string(n) + ": Skipped");
  wanted.push_back(std::to_string(capped) + ", Y" + t + ", Top");
  wanted.push_back(std::to_string(capped + 1) + " - 1999999999: Skipped");
  wanted.push_back("2000000000, Z" + t + ", Top");
  EXPECT_EQ(Children(list.Key()), wanted);
  for (size_t at : {size_t{2}, size_t{3}}) {
    const auto* gap = list.Children()[at];
    EXPECT_EQ(gap->Tag(), "SPNK|");
    EXPECT_EQ(gap->Color(), 0x0000FF);
  }
  EXPECT_NE(list.Children()[2]->Key(), list.Children()[3]->Key());
  // By name: the set sorted by name, the list rebuilt, no skipped numbers.
  EXPECT_EQ(gfFillTestPointNodes(tree, list, board.get(), set.get(), 4, 1, 0, true), 5);
  EXPECT_EQ(set->Sort(), qsb::qviSortTestPoints::qvSortTPByName);
  ASSERT_EQ(list.Children().size(), 5u);
  EXPECT_EQ(list.Children()[0]->Text().substr(0, 5), "7, A,");
  // The same order again keeps the nodes.
  const auto* first = list.Children()[0];
  gfFillTestPointNodes(tree, list, board.get(), set.get(), 4, 1, 0, false);
  EXPECT_EQ(list.Children()[0], first);
  // Side 0 takes the side from the key; a probe type filters; an empty list keeps its placeholder.
  const auto& bottom = Root(cb + "BSK|TPB|");
  EXPECT_EQ(gfFillTestPointNodes(tree, bottom, board.get(), set.get(), 0, 0, 0, false), 1);
  const auto& typeNine = Root(cb + "P9|");
  EXPECT_EQ(gfFillTestPointNodes(tree, typeNine, board.get(), set.get(), 4, 0, 9, false), 0);
  EXPECT_EQ(Children(typeNine.Key()), Texts{"None"});
  EXPECT_EQ(gfFillTestPointNodes(tree, typeNine, board.get(), nullptr, 4, 0, 0, false), 0);
}

TEST_F(ItemNodes, AlternatesTransferAndFlexProbeGroups) {
  const auto& boardNode = Root(cb);
  const auto* alternates = gfAddAlternatesNode(tree, boardNode, *board);
  ASSERT_NE(alternates, nullptr);
  EXPECT_EQ(alternates->Text(), "Alternates: 0");
  EXPECT_EQ(Children(alternates->Key()), Texts{"None"});
  const auto& plate = Root("PL|");
  const auto* transfer = gfAddTransferProbesNode(tree, plate);
  EXPECT_EQ(transfer->Key(), "PL|XFRF|");
  EXPECT_EQ(transfer->Text(), "Transfer Probes");
  const auto& net = Root(cb + "NT|1|");
  gsAddNetAlternatesNode(tree, net, *nets[2]);
  EXPECT_EQ(tree.Find(net.Key() + "XSA|")->Text(), "Alternates (0)");

  // Flex probes: the side filter, the count and the nodes of probes that left the set.
  const auto& flex = Root(cb + "FLEX|");
  gsAddPlaceholderNode(tree, &flex, "");
  EXPECT_EQ(gfFillFlexProbeNodes(tree, flex, board.get(), 4, 0), 0) << "no flex set";
  EXPECT_EQ(Children(flex.Key()), Texts{"None"});
  auto flexSet = board->Fixtures()->Add("FPFK|", "FPFK|");
  flexSet->TPAddWithNet(1, "F1", 1, 1, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());
  flexSet->TPAddWithNet(2, "F2", 2, 1, qsb::qviSides::qvBottom, 0.05f, nets[1]->ID());
  EXPECT_EQ(gfFillFlexProbeNodes(tree, flex, board.get(), 4, 0), 2);
  ASSERT_EQ(flex.Children().size(), 2u);
  EXPECT_EQ(flex.Children()[1]->Text(),
            "2, F2, BOTNET, " + gfLookupProbeTypeName(flexSet->TPFamily(2)) + ", Bottom");
  // The side filter counts the top probe alone and leaves the bottom probe's node in place.
  EXPECT_EQ(gfFillFlexProbeNodes(tree, flex, board.get(), 1, 0), 1);
  EXPECT_EQ(flex.Children().size(), 2u);
  // A probe that left the set keeps its node while the order stays; a new order rebuilds the list.
  // (A delete leaves the set unsorted; it is sorted by number again, the order the list has.)
  flexSet->TPDelete(1);
  flexSet->SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  EXPECT_EQ(gfFillFlexProbeNodes(tree, flex, board.get(), 4, 0), 1);
  EXPECT_EQ(flex.Children().size(), 2u);
  EXPECT_EQ(gfFillFlexProbeNodes(tree, flex, board.get(), 4, 1), 1);
  ASSERT_EQ(flex.Children().size(), 1u);
  EXPECT_EQ(flex.Children()[0]->Text().substr(0, 6), "2, F2,");
}

TEST_F(ItemNodes, BoardLookupsFromKeysAndWireEntries) {
  auto& boards = product->CircuitBoards();
  const auto& node = Root("X|CB|" + board->Key() + "|NT|3|");
  EXPECT_EQ(gfGetCBFromNode(boards, &node), board);
  EXPECT_EQ(gfGetCBFromNode(boards, &Root("CBTK|KPR|P|PB|")), boards.Item(1)) << "no board field: the first";
  EXPECT_EQ(gfGetCBFromNode(boards, &Root("CB|nowhere|")), nullptr);
  EXPECT_EQ(gfGetCBFromNode(boards, nullptr), nullptr);
  const std::string entry = "WR!TP1!" + board->Key() + "!MFK";
  EXPECT_EQ(gfGetCBFromWireEntry(boards, entry), board);
  EXPECT_EQ(gfGetCBFromWireEntry(boards, "WR!TP1"), nullptr);
  EXPECT_EQ(gfGetFixtureFromWireEntry(board.get(), entry), set) << "found with the closing bar";
  EXPECT_EQ(gfGetFixtureFromWireEntry(board.get(), "WR!TP1!" + board->Key() + "!"), nullptr);
  // The set of a node: the main set first; transfer probes on the probe plate, else the main set.
  auto alternates = board->Fixtures()->Add("ALTF|", "ALTF|");
  EXPECT_EQ(gfGetFixtureFromNode(board.get(), Root(cb + "ALTF|PO|1|")), alternates);
  EXPECT_EQ(gfGetFixtureFromNode(board.get(), Root(cb + "XFRF|PO|1|")), set);
  auto plate = std::make_shared<qsb::Plate>();
  product->Plates().Add(plate, "ProbePlate");
  auto transfer = std::make_shared<qsb::Fixture>();
  plate->Fixtures().Add(transfer, "TRPK|");
  EXPECT_EQ(gfGetFixtureFromNode(board.get(), Root(cb + "XFRF|PO|2|")), transfer);
  EXPECT_EQ(gfGetFixtureFromNode(board.get(), Root(cb + "MFK|XFRF|PO|2|")), set);
}

TEST_F(ItemNodes, BoardNodesAndProductRootsFoundAgain) {
  // A hidden board: marked once; shown again: the mark goes, one node stays.
  board->SetVisible(false);
  const auto* node = gfAddCBNode(tree, nullptr, board.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Text(), gfGetCircuitBoardCaption(board.get(), false) + " (Hidden)");
  EXPECT_EQ(gfAddCBNode(tree, nullptr, board.get()), node);
  board->SetVisible(true);
  gfAddCBNode(tree, nullptr, board.get());
  EXPECT_EQ(node->Text(), gfGetCircuitBoardCaption(board.get(), false));
  EXPECT_EQ(tree.TopNodes().size(), 1u);
  EXPECT_TRUE(node->Bold());
  EXPECT_EQ(node->Color(), 0x008000);
  // Scrolled into view: its parents expanded.
  const auto& deep = Root("ROOT|");
  tree.Add(deep.Key(), platform::TreeRelation::Child, {.key = "ROOT|X|", .text = "x"});
  const auto* nested = gfAddCBNode(tree, tree.Find("ROOT|X|"), board.get());
  tree.Remove(node->Key());
  gsEnsureCBNodeVisible(board.get(), tree);
  EXPECT_TRUE(tree.Find("ROOT|X|")->Expanded());
  EXPECT_EQ(nested->Key(), "ROOT|X|" + cb);

  // The tester root built twice at the top level: one root, one "Logic Families".
  product->SetName("Board A");
  const auto* tester = gfAddTesterProductNode(tree, *product, nullptr);
  ASSERT_NE(tester, nullptr);
  EXPECT_EQ(gfAddTesterProductNode(tree, *product, nullptr), tester);
  EXPECT_EQ(tester->Key(), "TSTK|" + gfGetProductKeyPart(*product) + "TSTR|");
  EXPECT_EQ(tester->Children().size(), 1u);
  EXPECT_EQ(tester->Children()[0]->Text(), "Logic Families");
  // Renamed: the first root of the product gets the caption again.
  const auto* data = gfAddCBDataProductNode(tree, *product, nullptr);
  product->SetName("Board B");
  EXPECT_EQ(gfFindProductNode(tree, *product), tester);
  EXPECT_EQ(tester->Text(), "Fixture: Board B");
  EXPECT_EQ(data->Text(), "Circuit Board Data");
}

TEST_F(ItemNodes, PartsOnBothNetsAndSchematicDrawings) {
  // R1 joins TOPNET and BOTNET by different pins; R2 is on TOPNET alone; U1 is on every net.
  auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  r1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  r1->PinAdd1("2", 2, 1, qsb::qviSides::qvTop, nets[1]->ID(), {}, {});
  auto r2 = board->Parts()->Add("R2", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  r2->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
  for (const auto& p : {u1, r1, r2}) p->SetVisible(true);
  const auto* both = gfAddPartsOnBothNetsNode(tree, nullptr, *board);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->Key(), cb + "PN2|");
  EXPECT_EQ(both->Tag(), "PN2|");
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[0]);
  gsExpandPartsOnBothNetsNode(tree, *both, *board);
  EXPECT_EQ(Children(both->Key()), Texts{"None"}) << "one current net: no pair";
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet2, nets[1]);
  for (int k = 0; k < 2; ++k) gsExpandPartsOnBothNetsNode(tree, *both, *board);
  EXPECT_EQ(Children(both->Key()), (Texts{"U1", "R1"}));

  // Schematic drawings: only those of type schematic, each with its "Layers"; layers listed once.
  EXPECT_FALSE(gfCBHasSchematic(*board));
  auto fab = board->Drawings()->Add("FAB", "FAB");
  fab->SetDrawingType(qsb::qviDrawingType::qvDTFabrication);
  auto sheet = board->Drawings()->Add("S1", "S1");
  sheet->SetName("Sheet 1");
  sheet->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  auto layer = std::make_shared<qsb::DrawingLayer>();
  layer->psSetLayerKey("WIRES");
  sheet->Layers().Add(layer, "WIRES");
  auto keyed = board->Drawings()->Add("SEK|S2", "SEK|S2");
  keyed->SetDrawingType(qsb::qviDrawingType::qvDTSchematic);
  EXPECT_TRUE(gfCBHasSchematic(*board));
  const auto& boardNode = Root(cb);
  const auto* schematic = gfAddSchematicNode(tree, boardNode);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(gfAddSchematicNode(tree, boardNode), nullptr) << "there already";
  for (int k = 0; k < 2; ++k) gsExpandSchematicNodes(tree, *schematic, board.get());
  ASSERT_EQ(Children(schematic->Key()), (Texts{"Sheet 1", ""}));
  EXPECT_EQ(schematic->Children()[1]->Key(), schematic->Key() + "SEK|S2") << "no second SEK|";
  const std::string layersKey = schematic->Key() + "SEK|S1|SELKS|";
  ASSERT_TRUE(tree.Exists(layersKey));
  EXPECT_EQ(gfGetDrawingFromNode(*tree.Find(layersKey), board.get()), sheet);
  for (int k = 0; k < 2; ++k) gsExpandSchematicNodes(tree, *tree.Find(layersKey), board.get());
  EXPECT_EQ(Children(layersKey), Texts{"WIRES"});
  EXPECT_EQ(tree.Find(layersKey)->Children()[0]->Tag(), "SELK|");
}

TEST_F(ItemNodes, NetNodeChildrenInTheirOrderAndThePowerBranchForm) {
  auto& clock = *nets[1];  // BOTNET: pads on the bottom only
  clock.SetClass(static_cast<qsb::qviGCNetClass>(2));
  const auto& net = Root(cb + "NT|" + std::to_string(clock.ID()) + "|");
  for (int k = 0; k < 2; ++k)  // twice: the same children, not two copies
    gsExpandNetNode(tree, net, clock, "Probes (0)", true, 255, 65280, false, true);
  EXPECT_EQ(Children(net.Key()), (Texts{"Side: Bottom Only", "Settings", "Probes (0)", "Alternates (0)",
                                        "Pads", "Parts", "PPins", "Test Connect"}));
  const std::string settings = net.Key() + "NPRA|";
  EXPECT_EQ(Children(settings), (Texts{"Class: Clock", "Family: None, Level: None", "Power: None"}));
  EXPECT_EQ(Children(settings + "NCL|"), Texts{"Type: None"}) << "no test for the current tester";
  EXPECT_EQ(tree.Find(settings + "PWRSUP|")->Color(), 65280);
  EXPECT_TRUE(tree.Find(settings + "PWRSUP|")->Children().empty()) << "no power record: no placeholder";
  EXPECT_EQ(Children(net.Key() + "PX|"), Texts{"Bottom Pads"});
  EXPECT_EQ(tree.Find(net.Key() + "TPXS|")->Color(), 255);
  // Under a power supply branch: the settings, parts and personality pins only.
  const auto& supplied = Root(cb + "PWRSUPS|NT|" + std::to_string(clock.ID()) + "|");
  gsExpandNetNode(tree, supplied, clock, "Probes (0)", true, 0, 0, true, true);
  EXPECT_EQ(Children(supplied.Key()), (Texts{"Settings", "Parts", "PPins"}));
  // A signal net has no clock type; under a pin no parts node; without the flag no personality pins.
  auto& signal = *nets[0];
  const auto& pin = Root(cb + "PI|1|NT|" + std::to_string(signal.ID()) + "|");
  gsExpandNetNode(tree, pin, signal, "Probes (0)", false, 0, 0, false, false);
  EXPECT_EQ(Children(pin.Key()),
            (Texts{"Side: Top Only", "Settings", "Probes (0)", "Alternates (0)", "Test Connect"}));
  EXPECT_TRUE(tree.Find(pin.Key() + "NPRA|NCL|")->Children().empty());
}

TEST_F(ItemNodes, PartNodeDetailsInTheirOrder) {
  Program().tables.gDisplayUnits = 0;
  const auto addPins = [](qsb::Part& part, int n) {
    for (int i = 1; i <= n; ++i)
      part.PinAdd1(std::to_string(i), 0.1f * static_cast<float>(i), 1, part.Side(), 0, {}, {});
  };
  auto r = board->Parts()->Add("R7", qsb::qviSides::qvTop, 1, 0.5f, 0.2f, 0.1f);
  addPins(*r, 2);
  r->SetPartType("RES");
  r->SetValue("10K");
  auto pack = board->Parts()->Add("RP1", qsb::qviSides::qvBottom, 0, 0, 1, 0.25f);
  addPins(*pack, 4);  // the model gives parts of more than 4 pins no value
  pack->SetPartType("RPCK");
  pack->SetValue("10K");
  pack->SetTolerance("5%");
  pack->SetDescription("Pack");
  pack->SetPage("3");
  pack->SetPackageRef("SO16");
  struct Case {
    std::shared_ptr<qsb::Part> part;
    std::string parent;
    bool tests;
    Texts children;
  } cases[] = {
      {r,
       cb,
       true,
       {"Type: RES", "Top: X 1., Y .5, W .2, H .1", "Device: None", "Package: None", "Pins: 2", "Tests"}},
      {pack,
       cb,
       false,
       {"Type: RPCK", "Bottom: X 0, Y 0, W 1., H .25", "Value: 10K, 5%", "Desc: Pack", "Page: 3",
        "Device: None", "Package: SO16", "Pins: 4"}},
  };
  for (const auto& c : cases) {
    const auto* n = gfAddPartNode(tree, *c.part, c.parent, 0, false);
    ASSERT_NE(n, nullptr);
    gsExpandPartNode(tree, *n, board.get(), c.tests);
    EXPECT_EQ(Children(n->Key()), c.children) << c.part->Name();
  }
  // With a device: its part number, and its device node unless shown under a device already.
  auto devices = std::make_shared<qsb::Devices>();
  auto device = devices->Add("D1", "D1");
  device->SetPartName("PN-100");
  pack->SetDevice(device);
  const auto* n = gfAddPartNode(tree, *pack, cb, 0, false);
  gsExpandPartNode(tree, *n, board.get(), false);
  const Texts withDevice = Children(n->Key());
  EXPECT_EQ(withDevice[4], "PN: PN-100");
  EXPECT_EQ(withDevice[6], "Device: PN-100");
  EXPECT_TRUE(tree.Exists(n->Key() + "DV|D1|"));
  Root(cb + "DV|D1|");
  const auto* under = gfAddPartNode(tree, *pack, cb + "DV|D1|", 0, false);
  gsExpandPartNode(tree, *under, board.get(), false);
  const Texts underDevice = Children(under->Key());
  EXPECT_EQ(std::count(underDevice.begin(), underDevice.end(), "Device: PN-100"), 0);
  EXPECT_EQ(std::count(underDevice.begin(), underDevice.end(), "PN: PN-100"), 1);
  // A part gone: no children.
  const int32_t id = r->ID();
  const auto* gone = tree.Find(cb + "PART|" + std::to_string(id) + "|");
  board->Parts()->Remove(std::string_view(r->Key()));
  gsExpandPartNode(tree, *gone, board.get(), true);
  EXPECT_TRUE(gone->Children().empty());
}

TEST_F(ItemNodes, NonPopulatedScanAndTallPartGroups) {
  const auto& parts = Root(cb + "Parts|");
  gfAddPartTypesNode(tree, parts);
  const auto* scan = gfAddBoundaryScanPartsNode(tree, parts);
  const auto* nonPop = gfAddNonPopPartsNode(tree, parts);
  ASSERT_TRUE(scan && nonPop);
  EXPECT_EQ(Children(scan->Key()), (Texts{"SCAN Parts", "1149.1 Series RES", "1149.6 Series CAP"}));
  u1->SetVisible(true);
  gsExpandNonPopPartsNode(tree, *board, *nonPop);
  EXPECT_EQ(nonPop->Text(), "Non-Populated Parts: 0");
  EXPECT_EQ(Children(nonPop->Key()), Texts{"None"});
  // Scan parts: 8 pins with a boundary-scan test, not 7; a 20-pin logic part with a scan port.
  const auto withPins = [&](const std::string& name, int n) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (int i = 1; i <= n; ++i)
      p->PinAdd1(std::to_string(i), 0.1f * static_cast<float>(i), 1, qsb::qviSides::qvTop, 0, {}, {});
    p->SetVisible(true);
    return p;
  };
  for (const auto& [name, pins] : {std::pair<const char*, int>{"U8", 8}, {"U7", 7}}) {
    auto test = std::make_shared<qsb::PartTest>();
    test->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
    withPins(name, pins)->Tests().Add(test, "T");
  }
  auto tap = withPins("U20", 20);
  tap->SetPartType("LOGIC");
  const qsb::qviBoundaryScanType port[] = {
      qsb::qviBoundaryScanType::qvBSTTCK, qsb::qviBoundaryScanType::qvBSTTMS,
      qsb::qviBoundaryScanType::qvBSTTDI, qsb::qviBoundaryScanType::qvBSTTDO};
  for (int i = 0; i < 4; ++i) tap->SetPinBoundaryScanType(i + 1, port[i]);
  const auto& scanParts = *tree.Find(scan->Key() + "BSPTS|");
  for (int k = 0; k < 2; ++k) gsExpandBScanPartsNode(tree, *board, scanParts);
  EXPECT_EQ(Children(scanParts.Key()), (Texts{"U8", "U20"}));
  EXPECT_EQ(scanParts.Text(), "SCAN Parts: 2");
  // Heights above the threshold, strictly.
  for (const auto& p : *board->Parts()) p->SetPackageHeight(0.05f);
  board->Parts()->Item(std::string_view("U7"))->SetPackageHeight(0.1f);
  board->Parts()->Item(std::string_view("U8"))->SetPackageHeight(0.11f);
  DeviceLib().PackageHeightThreshold = 0.1f;
  const auto& tall = Root(cb + "PKS|PHS|");
  gsExpandPackageHeightsNode(tree, tall, *board, 0.1f);
  EXPECT_EQ(Children(tall.Key()), Texts{"U8"});
  EXPECT_EQ(tall.Text(), "Heights Greater Than: 0.1 (1)");
}

TEST_F(ItemNodes, NetAndPartGroupNodes) {
  nets[4]->SetClass(qsb::qviGCNetClass::qvNCInternalNoConnect);  // NOPADS; NCTOP stays plain no-connect
  const auto& parent = Root(cb + "Nets|");
  gsAddNoConnectNodes(tree, parent, *board);
  const std::string group = parent.Key() + "NC|";
  EXPECT_EQ(tree.Find(group)->Text(), "No Connect Nets: 2");
  EXPECT_EQ(Children(group), (Texts{"All No Connect Nets: 2", "True No Connect Nets: 1", "Multiple Pads",
                                    "SM Pads", "TH Pads"}));
  EXPECT_EQ(tree.Find(group)->Children()[0]->Key(), parent.Key() + "NCA|") << "keyed from the group's parent";
  gsAddBScanNetNodes(tree, parent);
  EXPECT_EQ(Children(parent.Key() + "SCNK|"),
            (Texts{"Complete Scan (In + Out)", "Partial Scan (Out Only)", "TAP Ports"}));
  EXPECT_TRUE(tree.Exists(parent.Key() + "SCNK|FSNK|")) << "keyed from the group";
  gsAddNonPopNetsNode(tree, parent);
  EXPECT_EQ(tree.Find(parent.Key() + "NCHPK|")->Text(), "Nets Connecting To Non-Populated Parts Only");
  auto b = Load();
  const auto* multiple = gfAddMultipleProbesNode(tree, parent, *b);
  ASSERT_NE(multiple, nullptr);
  EXPECT_EQ(gfAddMultipleProbesNode(tree, parent, *b), multiple);
  EXPECT_EQ(Children(multiple->Key()),
            (Texts{"Nets Requiring Multiple Probes", "Nets With Multiple Probes"}));

  // Found again unchanged: parallel parts, packages (the height child once, its caption kept).
  const auto& parts = Root(cb + "Parts|");
  const auto* parallel = gfAddParallelPartsNode(tree, parts);
  EXPECT_EQ(gfAddParallelPartsNode(tree, parts), parallel);
  EXPECT_EQ(Children(parallel->Key()), Texts{"None"});
  DeviceLib().PackageHeightThreshold = 0.1f;
  const auto* packages = gfAddPackagesNode(tree, parts);
  DeviceLib().PackageHeightThreshold = 0.2f;
  EXPECT_EQ(gfAddPackagesNode(tree, parts), packages);
  EXPECT_EQ(Children(packages->Key()), Texts{"Heights Greater Than: 0.1"});

  // Nets without probes by the whole Tag of a side list.
  const auto* topOnly = tree.Add(parent.Key(), platform::TreeRelation::Child,
                                 {.key = parent.Key() + "NWOP|TON|", .text = "Top Only Nets", .tag = "TON|"});
  EXPECT_EQ(gfExpandNetsWithoutProbesSideNode(tree, *topOnly, *b), 1);  // TOPNET; NCTOP is no-connect
  EXPECT_EQ(Children(topOnly->Key()), Texts{"TOPNET"});
  const auto* other = tree.Add(parent.Key(), platform::TreeRelation::Child,
                               {.key = parent.Key() + "NWOP|X|", .text = "x", .tag = "TON|x"});
  EXPECT_EQ(gfExpandNetsWithoutProbesSideNode(tree, *other, *b), 0);
  EXPECT_TRUE(other->Children().empty());

  // Parts without a usable device; the board definition groups.
  // A part with a device takes the device's type.
  auto devices = std::make_shared<qsb::Devices>();
  auto probeDevice = devices->Add("D1", "D1");
  probeDevice->SetDeviceType("TESTPOINT");
  auto oddDevice = devices->Add("D2", "D2");
  oddDevice->SetDeviceType("WIDGET");
  auto tp = board->Parts()->Add("TP1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  tp->SetDevice(probeDevice);
  auto odd = board->Parts()->Add("X1", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  odd->SetDevice(oddDevice);
  const auto& unassigned = Root(cb + "UDPRTS|");
  gsExpandUnassignedPartsNode(tree, unassigned, board.get());
  EXPECT_EQ(Children(unassigned.Key()).size(), 2u);  // U1 (no device) and X1, not TP1
  EXPECT_TRUE(tree.Exists(cb + "UDPRTS|PART|" + std::to_string(odd->ID()) + "|"));
  const auto& definition = Root("BDTK|" + cb);
  gsFillBoardDefinitionCBNode(tree, definition, *board);
  const Texts def = Children(definition.Key());
  ASSERT_GE(def.size(), 2u);
  EXPECT_EQ(Texts(def.end() - 2, def.end()), (Texts{"Devices", "Parts Without Device"}));
}

TEST_F(ItemNodes, OutlineVerticesByContourAndLayerDetails) {
  // Two contours: a square from (0, 0) and a triangle from (5, 5), each closed by an end line.
  board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
  auto outline = board->Outline()->pfGetPolyGon();
  using T = qsb::qviPolyGonElementType;
  const std::tuple<T, float, float> vertices[] = {
      {T::qvPGDStartAt, 0, 0}, {T::qvPGDLINETO, 0, 2}, {T::qvPGDLINETO, 2, 2}, {T::qvPGDENDLINE, 0, 0},
      {T::qvPGDStartAt, 5, 5}, {T::qvPGDCIRCARCTO, 6, 5.5f}, {T::qvPGDENDLINE, 5, 5}};
  int32_t n = 0;
  // Appended as lines first: the polygon would replace an appended vertex that follows an end line.
  for (const auto& [type, x, y] : vertices) outline->VertexAdd(++n, T::qvPGDLINETO, x, y);
  n = 0;
  for (const auto& vertex : vertices) outline->SetVertexType(++n, std::get<0>(vertex));
  const auto& node = Root("BDTK|" + cb + "BO|");
  tree.SetTag(node.Key(), "BO|");
  gsExpandCBOutlineNode(tree, node, board.get(), false);
  EXPECT_EQ(Children(node.Key()), (Texts{"Start At: 0, 0", "Line To: 0, 2", "Line To: 2, 2", "Line To: 0, 0",
                                         "Start At: 5, 5", "Circular Arc To: 6, 5.5", "Line To: 5, 5"}));
  EXPECT_EQ(node.Text(), "Outline, Vertices: 7, " + std::string(outline->Closed() ? "Closed" : "Open"));
  EXPECT_EQ(node.Children()[1]->Key(), node.Key() + "2");

  // A click on a contour's start colours that contour only.
  const auto colours = [&] {
    std::vector<int32_t> out;
    for (const auto* c : tree.Find(node.Key())->Children()) out.push_back(c->Color());
    return out;
  };
  gsHighlightOutlineContourNodes(tree, *node.Children()[4]);
  EXPECT_EQ(colours(), (std::vector<int32_t>{0, 0, 0, 0, 0xFF0000, 0xFF0000, 0xFF0000}));
  gsHighlightOutlineContourNodes(tree, *node.Children()[0]);
  EXPECT_EQ(colours(), (std::vector<int32_t>{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0, 0}));

  // A moved vertex is updated in place (the nodes stay); a deletion rebuilds the list.
  tree.SetExpanded(node.Key(), true);
  const platform::TreeNode* second = node.Children()[1];
  outline->SetVertexLoc(qsb::qviAxes::qvXAxis, 2, 1.5f);
  gsRefreshCBOutlineNode(tree, *board, false);
  EXPECT_EQ(tree.Find(node.Key())->Children()[1], second);
  EXPECT_EQ(second->Text(), "Line To: 1.5, 2");
  EXPECT_EQ(tree.Find(node.Key())->Children()[0]->Color(), 0xFF0000);  // kept
  outline->VertexDelete(6);
  ASSERT_EQ(outline->VertexCount(), 6);
  gsRefreshCBOutlineNode(tree, *board, true);
  EXPECT_EQ(Children(node.Key()), (Texts{"Start At: 0, 0", "Line To: 1.5, 2", "Line To: 2, 2", "Line To: 0, 0",
                                         "Start At: 5, 5", "Line To: 5, 5"}));
  EXPECT_NE(tree.Find(node.Key())->Children()[0]->Color(), 0xFF0000);  // made again
  EXPECT_EQ(tree.Find(node.Key())->Text().rfind("Outline, Vertices: 6", 0), 0u);

  // Layers: details for each, cut down areas for a paste mask layer only.
  auto paste = board->Layers()->Add("Paste", qsb::qviLayerTypes::qvLTPasteMask, "Paste");
  paste->SetSurface(qsb::qviSides::qvTop);
  paste->SetThickness(0.005f);
  const auto& data = Root("CBTK|" + cb);
  gsAddCBLayerNodes(tree, data, *board);
  const std::string section = data.Key() + "CBLSK|";
  const Texts layerNames = Children(section);
  EXPECT_EQ(layerNames.back(), "Paste");
  gsAddCBLayerNodes(tree, *tree.Find(section), *board);  // listed once
  EXPECT_EQ(Children(section), layerNames);
  const auto& pasteNode = *tree.Find(section + "CBLK|" + paste->Key());
  auto found = gfGetLayerFromNode(*board->Layers(), pasteNode);
  ASSERT_EQ(found, paste);
  gsAddLayerDetailNodes(tree, pasteNode, *found);
  EXPECT_EQ(Children(pasteNode.Key()),
            (Texts{"Type: PASTEMASK", "Surface: Top", "Thickness: 0.005", "Cut Down Areas"}));
  const auto& cutDown = *tree.Find(pasteNode.Key() + "CBLRSK|");
  EXPECT_EQ(gfGetLayerFromNode(*board->Layers(), cutDown), paste);
  gsExpandLayerCutDownNode(tree, cutDown, *paste);
  EXPECT_EQ(Children(cutDown.Key()), Texts{"None"});
  auto region = std::make_shared<qsb::GCPolyGon>();
  region->SetKey("R1");
  region->SetTag("0.004");
  paste->Regions()->Add(region, "R1");
  gsExpandLayerCutDownNode(tree, cutDown, *paste);
  EXPECT_EQ(Children(cutDown.Key()), Texts{"R1, Thickness: 0.004"});
  gsAddLayerDetailNodes(tree, *tree.Find(section + "CBLK|" + top->Key()), *top);
  EXPECT_EQ(Children(section + "CBLK|" + top->Key()).size(), 3u);  // no cut down areas

  // The section's expansion lists a layer the board gained since; the others stay as they are.
  auto my = Load();
  const platform::TreeNode* firstLayer = tree.Find(section)->Children().front();
  board->Layers()->Add("Glue", qsb::qviLayerTypes::qvLTSolderMask, "Top");
  gsExpandTreeNodeByKey(tree, *tree.Find(section), my.get(), false);
  Texts grown = layerNames;
  grown.push_back("Glue");
  EXPECT_EQ(Children(section), grown);
  EXPECT_EQ(tree.Find(section)->Children().front(), firstLayer);
  gsExpandTreeNodeByKey(tree, *tree.Find(section), my.get(), false);  // as many nodes as layers: nothing
  EXPECT_EQ(Children(section), grown);
}

}  // namespace
}  // namespace qx::test
