// The device editor's definition tree: rows of a device, its pins and circuit, the dispatcher by
// Tag and the lookups from node keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/pin_map_dialog.h"
#include "app/library/device_definition_tree.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;
using PF = qsb::qviPinFunction;

// A 3-pin pack: pins "1", "2" and "A3" (not named by its number), two resistors in series through
// the internal node N1, an unconnected internal node N2, and a sub-circuit "SUB" tagged "T".
class DeviceDefinitionTreeTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dev = product->Devices().Add("RP", "RP");
    dev->SetDeviceType("RPCK");
    for (const char* pin : {"1", "2", "A3"}) dev->PinAdd(pin, PF::qvPFIntNC);
    dev->AliasAdd("E", "RP-ALIAS", "A");
    auto c = dev->CircuitRef("");
    for (const char* n : {"1", "2", "A3"}) c->Node(n, "EXT");
    c->Node("N1", "INT");
    c->Node("N2", "INT");
    for (const char* e : {"R1", "R2"}) {
      auto el = c->Element(e, "RES");
      el->PinDef("1", "");
      el->PinDef("2", "");
    }
    c->Node("1")->ConnectDef("R1", "1", "");
    c->Node("N1")->ConnectDef("R1", "2", "");
    c->Node("N1")->ConnectDef("R2", "1", "");
    c->Node("2")->ConnectDef("R2", "2", "");
    auto sub = c->CircuitRef("SUB", "");
    sub->SetTag("T");
    sub->Node("X", "EXT");
    sub->Node("Y", "INT");
  }
  Texts Children(const std::string& key) const {
    Texts out;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) out.push_back(c->Text());
    return out;
  }
  // Adds a row under the parent and expands it through the dispatcher.
  Texts Expand(const std::string& parent, const std::string& part, const std::string& tag) {
    const std::string key = parent + part;
    if (!tree.Exists(key)) tree.Add(parent, platform::TreeRelation::Child, {.key = key, .tag = tag});
    gsExpandDeviceNode(tree, *tree.Find(key), dev.get());
    return Children(key);
  }
  std::string Fn(PF f) const { return gfGetPinFunctionName(static_cast<int32_t>(f)); }
  std::shared_ptr<qsb::Device> dev;
  platform::TreeView tree;
};

TEST_F(DeviceDefinitionTreeTest, DeviceTreeRowsKeysTagsAndFilledPinsAndCircuit) {
  const auto* root = gfBuildDeviceTree(tree, nullptr, dev.get(), true, true, true, true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Key(), "DV|RP|");
  EXPECT_EQ(root->Tag(), "DV|");
  EXPECT_EQ(Children("DV|RP|"), (Texts{"Aliases", "Pins", "Circuit"}));
  const std::string nc = Fn(PF::qvPFIntNC);
  EXPECT_EQ(Children("DV|RP|DVEPS|"), (Texts{"1, 1, " + nc, "2, 2, " + nc, "3, A3, " + nc}));
  const auto* pin3 = tree.Find("DV|RP|DVEPS|DVEP|3|");
  ASSERT_NE(pin3, nullptr);
  EXPECT_EQ(pin3->Tag(), "DVEP|");
  EXPECT_EQ(Children(pin3->Key()), Texts{"None"});  // a device with a circuit: an expand button
  EXPECT_TRUE(tree.Find("DV|RP|DVEPS|")->Expanded());
  EXPECT_EQ(Children("DV|RP|CKT||"), (Texts{"Nodes (2)", "Elements (2)"}));
  EXPECT_EQ(tree.Find("DV|RP|CKT||CKTES|")->Tag(), "CKTES|");
  EXPECT_FALSE(Program().flags.gbvTreeExpanding);  // the building flag is down again

  // Built under a parent with the rows shown: the type row comes first.
  tree.Clear();
  const auto* lib = tree.Add("", platform::TreeRelation::Child, {.key = "UADK|", .text = "lib"});
  const auto* node = gfBuildDeviceTree(tree, lib, dev.get(), false, false, false, false);
  EXPECT_EQ(node->Key(), "UADK|DV|RP|");
  ASSERT_FALSE(node->Children().empty());
  EXPECT_EQ(node->Children()[0]->Text(), "Type: RPCK");
  EXPECT_FALSE(tree.Find("UADK|DV|RP|DVEPS|")->Expanded());
  EXPECT_EQ(gfBuildDeviceTree(tree, lib, nullptr, false, false, false, false), nullptr);
}

TEST_F(DeviceDefinitionTreeTest, DispatcherFillsEachRowKind) {
  gfBuildDeviceTree(tree, nullptr, dev.get(), true, true, false, false);
  const std::string pins = "DV|RP|DVEPS|";
  const std::string ckt = "DV|RP|CKT||";
  EXPECT_EQ(Expand(pins, "DVEP|1|", "DVEP|"), Texts{"Connect Element: R1.1"});
  EXPECT_EQ(Expand(pins, "DVEP|3|", "DVEP|"), Texts{"No Connection"});
  // "CKTNDS|" before "CKTND|": the main circuit lists its internal nodes only.
  EXPECT_EQ(Expand(ckt, "CKTNDS|", "CKTNDS|"), (Texts{"N1, INT", "N2, INT"}));
  EXPECT_EQ(Expand(ckt + "CKTNDS|", "CKTND|N1|", "CKTND|"), (Texts{"R1.2", "R2.1"}));
  EXPECT_EQ(Expand(ckt + "CKTNDS|", "CKTND|N2|", "CKTND|"), Texts{"No Connect"});
  // "CKTES|" before "CKTE|".
  EXPECT_EQ(Expand(ckt, "CKTES|", "CKTES|"), (Texts{"R1, , RES", "R2, , RES"}));
  const std::string r1 = ckt + "CKTES|CKTE|R1|";
  const std::string an = Fn(PF::qvPFNone);
  EXPECT_EQ(Expand(ckt + "CKTES|", "CKTE|R1|", "CKTE|"), (Texts{"1: " + an, "2: " + an}));
  EXPECT_EQ(Expand(r1, "CKTPN|1|", "CKTPN|"), Texts{"Connect Pin 1"});
  EXPECT_EQ(Expand(r1, "CKTPN|2|", "CKTPN|"), Texts{"Connect Node N1"});
  EXPECT_EQ(Expand(ckt + "CKTES|", "CKTE|GONE|", "CKTE|"), Texts{});
  // "CKTS|" before "CKT|"; a sub-circuit lists every node.
  EXPECT_EQ(Expand(ckt, "CKTS|", "CKTS|"), Texts{"SUB (T)"});
  EXPECT_EQ(Expand(ckt + "CKTS|CKT|SUB|", "CKTNDS|", "CKTNDS|"), (Texts{"X, EXT", "Y, INT"}));
  EXPECT_EQ(Expand("DV|RP|", "DALS|", "DALS|"), Texts{"RP-ALIAS"});
  // A definition row of a device that is gone shows only the placeholder.
  tree.Add(ckt, platform::TreeRelation::Child, {.key = ckt + "CKTES|x", .tag = "CKTES|"});
  gsExpandDeviceNode(tree, *tree.Find(ckt + "CKTES|x"), nullptr);
  EXPECT_EQ(Children(ckt + "CKTES|x"), Texts{"None"});
}

TEST_F(DeviceDefinitionTreeTest, DeviceNodeExpandsToThePartsOfTheCurrentBoard) {
  CurrentSession().SetCurrentBoard(board);
  board->Parts()->Add("RN1")->SetDevice(dev);
  tree.Add("", platform::TreeRelation::Child, {.key = "DV|RP|", .tag = "DV|"});
  gsExpandDeviceNode(tree, *tree.Find("DV|RP|"), dev.get());
  EXPECT_EQ(Children("DV|RP|"), Texts{"RN1"});
  // Another board comes first in the fixture object: a device node naming no board still lists
  // the current board's parts; one below that board's node lists its own.
  auto other = product->CircuitBoards().Add("Other");
  other->Parts()->Add("RN9")->SetDevice(dev);
  for (const auto& b : {other, board})
    CurrentMyFixture().MyCircuitBoards().Add(b->Key())->InitializeCB(b, "Fixture");
  CurrentSession().SetCurrentBoard(board);
  ASSERT_EQ(CurrentSession().CurrentBoard(), board);
  const struct {
    std::string key;
    Texts parts;
  } cases[] = {{"LIB|DV|RP|", {"RN1"}},
               {"CB|" + other->Key() + "|DV|RP|", {"RN9"}},
               {"CB|" + board->Key() + "|DV|RP|", {"RN1"}}};
  for (const auto& c : cases) {
    tree.Clear();  // a part's node is keyed by the part: one device node at a time
    tree.Add("", platform::TreeRelation::Child, {.key = c.key, .tag = "DV|"});
    gsExpandDeviceNode(tree, *tree.Find(c.key), dev.get());
    EXPECT_EQ(Children(c.key), c.parts) << c.key;
  }
}

TEST_F(DeviceDefinitionTreeTest, CircuitOfAKeyTakesTheLastCktField) {
  const auto main = dev->Circuit();
  const auto sub = main->Circuits().Item(std::string_view("SUB"));
  struct Case {
    const char* key;
    std::shared_ptr<qsb::Circuit> expected;
  } cases[] = {
      {"DV|RP|CKT||", main},
      {"DV|RP|CKT|", main},
      {"DV|RP|CKT||CKTS|CKT|SUB|", sub},
      {"DV|RP|CKT|SUB|CKT||", main},
      {"DV|RP|CKT||CKT|NOPE|", main},  // an unknown sub-circuit leaves the earlier answer
      {"DV|RP|CKTES|", nullptr},
      {"DV|RP|", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(gfGetCircuitFromKey(*dev, c.key), c.expected) << c.key;
  EXPECT_EQ(gfGetCircuitElementFromKey(main.get(), "x|CKTE|R2|CKTPN|1|")->Name(), "R2");
  EXPECT_EQ(gfGetCircuitElementFromKey(main.get(), "x|CKTES|"), nullptr);
  EXPECT_EQ(gfGetCircuitNodeFromKey(main.get(), "DVEPS|DVEP|A3|")->Name(), "A3");
  EXPECT_EQ(gfFindConnectedCircuitNode(main.get(), "R2", "1")->Name(), "N1");
  EXPECT_EQ(gfFindConnectedCircuitNode(main.get(), "R9", "1"), nullptr);
}

TEST_F(DeviceDefinitionTreeTest, PinRefreshMatchesTheWholePinNumberField) {
  for (int i = 4; i <= 10; ++i) dev->PinAdd(std::to_string(i), PF::qvPFNone);
  // A node keyed with pin 10 ahead of the pins in tree order: "DVEP|1" is in its key, but not as
  // the whole field.
  tree.Add("", platform::TreeRelation::Child, {.key = "X|DVEP|10|", .text = "ten", .tag = "DVEP|"});
  tree.Add("", platform::TreeRelation::Child, {.key = "Y|DVEP|10|", .text = "ten", .tag = "X"});
  const auto* lib = tree.Add("", platform::TreeRelation::Child, {.key = "L|", .text = "lib"});
  gfBuildDeviceTree(tree, lib, dev.get(), true, true, false, false);
  dev->SetPinName(1, "IN");
  gsRefreshDevicePinNode(tree, 1, *dev);
  EXPECT_EQ(tree.Find("L|DV|RP|DVEPS|DVEP|1|")->Text(), "1, IN, " + Fn(PF::qvPFIntNC));
  EXPECT_EQ(tree.Find("X|DVEP|10|")->Text(), "ten");
  dev->SetPinName(10, "TEN");

  dev->SetPinName(2, "OUT");
  gsRefreshDevicePinTexts(tree, *dev);
  EXPECT_EQ(tree.Find("L|DV|RP|DVEPS|DVEP|2|")->Text(), "2, OUT, " + Fn(PF::qvPFIntNC));
  EXPECT_EQ(tree.Find("X|DVEP|10|")->Text(), "10, TEN, " + Fn(PF::qvPFNone));  // every "DVEP|" row
  EXPECT_EQ(tree.Find("Y|DVEP|10|")->Text(), "ten");

  // The pins node of a device shown as the tree's root is filled again.
  gfBuildDeviceTree(tree, nullptr, dev.get(), true, true, false, false);
  dev->PinAdd("11", PF::qvPFNone);
  gsRefreshDevicePinsNode(tree, *dev);
  EXPECT_EQ(Children("DV|RP|DVEPS|").size(), 11u);
}

}  // namespace
}  // namespace qx::test
