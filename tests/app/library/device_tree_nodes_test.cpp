// The device library's tree nodes: type and device nodes, value captions, the device of a key and
// the children of device, alias and device-type nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/device_types.h"
#include "app/base/program_strings.h"
#include "app/base/tree_helpers.h"
#include "app/library/device_list_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/tree_view.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

// Fixture for the tests below: devices go into the product, parts onto the board, and the tree is
// filled through the functions under test. Checks compare child captions in order, so both a
// missing row and a misplaced one fail.
class DeviceTreeNodesTest : public LibraryTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it makes the product current, and the helpers below reach
    // for the product and its board.
    LibraryTest::SetUp();
    // The window's image list has the pictures of these kinds.
    for (const char* image : {"StandardImage", "None", "RES", "DV|"}) tree.AddImageKey(image);
    // Keys grow by appending to the parent's key, so this prefix shows up in the keys the tests
    // expect: a "RES" type node below it is "CB|Main|DVS|RES|".
    root = tree.Add("", platform::TreeRelation::Child, {.key = "CB|Main|DVS|", .text = "Devices"});
  }
  // The key is passed for both arguments, and a device node shows that key as its caption until
  // SetPartName gives it another text.
  std::shared_ptr<qsb::Device> AddDevice(const std::string& key, const std::string& type) {
    auto d = product->Devices().Add(key, key);
    d->SetDeviceType(type);
    return d;
  }
  // The part's own type is set apart from its device's type, and a null device leaves the part
  // without one. Tests use this to tell lists built from part types from lists built from devices.
  std::shared_ptr<qsb::Part> AddPart(const std::string& name, const std::string& type,
                                     const std::shared_ptr<qsb::Device>& device) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    part->SetPartType(type);
    if (device) part->SetDevice(device);
    return part;
  }
  // An unknown key gives an empty list, the same as a node without children. Expecting the single
  // caption "None" therefore also proves that the node exists.
  Texts Children(const std::string& key) const {
    Texts out;
    if (const auto* n = tree.Find(key))
      for (const auto* c : n->Children()) out.push_back(c->Text());
    return out;
  }
  platform::TreeView tree;
  // Points at a node held by the tree, so it must not be used after tree.Clear().
  const platform::TreeNode* root = nullptr;
};

TEST_F(DeviceTreeNodesTest, TypeAndDeviceNodesAreReusedTypeKeepsColourDeviceTakesTheNewOne) {
  const auto* type = gfAddDeviceTypeNode(tree, *root, "RES", 255);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Key(), "CB|Main|DVS|RES|");
  EXPECT_EQ(type->Tag(), "DVT|RES|");
  EXPECT_EQ(type->Image(), "RES");
  EXPECT_EQ(Children(type->Key()), Texts{"None"});
  // The second call finds the node by its key and returns the same pointer; the new colour 99 is
  // ignored and 255 stays.
  EXPECT_EQ(gfAddDeviceTypeNode(tree, *root, "RES", 99), type);
  EXPECT_EQ(type->Color(), 255);

  auto dev = AddDevice("R10K", "RES");
  dev->SetPartName("10K resistor");
  const auto* node = gfAddDeviceNode(tree, *type, *dev, 1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Key(), "CB|Main|DVS|RES|DV|R10K|");
  EXPECT_EQ(node->Text(), "10K resistor");
  EXPECT_EQ(node->Tag(), "DV|");
  EXPECT_EQ(node->Image(), "DV|");
  // Unlike the type node, a device node that is found again takes the colour passed in, here 7 in
  // place of 1.
  EXPECT_EQ(gfAddDeviceNode(tree, *type, *dev, 7), node);
  EXPECT_EQ(node->Color(), 7);
  // Adding a device node directly leaves the "None" placeholder in place; it is the expanding
  // functions that replace it.
  EXPECT_EQ(Children(type->Key()), (Texts{"None", "10K resistor"}));
}

TEST_F(DeviceTreeNodesTest, ValueAndToleranceCaptions) {
  qsb::CircuitValue r;
  r.SetValue(4700);
  r.SetValueType(qsb::qviValueType::qvVTOhm);
  r.SetpTol(5);
  r.SetnTol(5);
  qsb::CircuitValue sw;
  sw.SetValue(2000);
  sw.SetValueType(qsb::qviValueType::qvVTOpenClose);
  // The value is scaled to a prefix, 4700 becoming 4.7K, while an open/close value is shown as a
  // word instead of a number. The last argument, when true, drops the "Value: " or "Tol: " lead.
  EXPECT_EQ(gfGetValueNodeText("", &r, false), "Value: 4.7KOhm");
  EXPECT_EQ(gfGetValueNodeText("", &sw, false), "Value: Open");
  EXPECT_EQ(gfGetValueNodeText("", &sw, true), "Open");
  EXPECT_EQ(gfGetToleranceNodeText("RES", &r, false), "Tol: +/- 5%");
  EXPECT_EQ(gfGetToleranceNodeText("RES", &r, true), "+/- 5%");
  EXPECT_EQ(gfGetToleranceNodeText("SWITCH", &sw, false), "Tol: ");
  EXPECT_EQ(gfGetToleranceNodeText("SWITCH", &sw, true), "");
}

TEST_F(DeviceTreeNodesTest, DeviceOfAKeyComesFromTheCurrentDeviceList) {
  auto dev = AddDevice("R10K", "RES");
  EXPECT_EQ(gfGetDeviceFromKey("CB|Main|DVS|RES|DV|R10K|"), dev);
  // The key is well formed, but the product has no device GONE, so the lookup gives null rather
  // than a new device.
  EXPECT_EQ(gfGetDeviceFromKey("CB|Main|DVS|RES|DV|GONE|"), nullptr);
  EXPECT_EQ(gfGetDeviceFromKey("CB|Main|DVT|RES|"), nullptr);  // "DVT" is no device field
  EXPECT_EQ(gfGetDeviceFromKey(""), nullptr);
  // Hung straight from the root, this node's key has no type field, "CB|Main|DVS|DV|R10K|". The
  // device is still found, so the lookup does not depend on how deep the "DV" field sits.
  const auto* node = gfAddDeviceNode(tree, *root, *dev, 0);
  EXPECT_EQ(gfGetDeviceFromNode(*node), dev);
}

TEST_F(DeviceTreeNodesTest, DeviceNodeListsItsPartsInBoardOrderOrNone) {
  auto dev = AddDevice("R10K", "RES");
  auto other = AddDevice("C1U", "CAP");
  // R2 is added before R1 so that board order and name order differ, and C1 between them belongs
  // to another device and must be left out.
  AddPart("R2", "RES", dev);
  AddPart("C1", "CAP", other);
  AddPart("R1", "RES", dev);
  const auto* node = gfAddDeviceNode(tree, *root, *dev, 0);
  gsExpandDeviceNodeParts(tree, *node, board.get());
  EXPECT_EQ(Children(node->Key()), (Texts{"R2", "R1"}));

  // A part node already there keeps its place and takes its colour again.
  const std::string r2Key = node->Children()[0]->Key();
  // The part is keyed by its ID and not by its name, below the key of the device node.
  EXPECT_EQ(r2Key, node->Key() + "PART|" + std::to_string(board->Parts()->Item("R2")->ID()) + "|");
  const int32_t fresh = node->Children()[0]->Color();
  gsExpandDeviceNodeParts(tree, *node, board.get());
  EXPECT_EQ(Children(node->Key()), (Texts{"R2", "R1"}));
  EXPECT_EQ(tree.Find(r2Key)->Color(), fresh);

  // A null board leaves the node as it is; a device without parts, or gone, shows "None".
  gsExpandDeviceNodeParts(tree, *node, nullptr);
  EXPECT_EQ(Children(node->Key()), (Texts{"R2", "R1"}));
  auto unused = AddDevice("UNUSED", "RES");
  const auto* unusedNode = gfAddDeviceNode(tree, *root, *unused, 0);
  gsExpandDeviceNodeParts(tree, *unusedNode, board.get());
  EXPECT_EQ(Children(unusedNode->Key()), Texts{"None"});
  // Only the product's list loses the device; dev still holds the object. The node's key now leads
  // to nothing, so expanding replaces the old part rows with "None".
  product->Devices().Remove("R10K");
  gsExpandDeviceNodeParts(tree, *node, board.get());
  EXPECT_EQ(Children(node->Key()), Texts{"None"});
}

TEST_F(DeviceTreeNodesTest, AliasNodesAreMadeAgain) {
  auto dev = AddDevice("U1DEV", "IC");
  dev->AliasAdd("ENT", "74HC00", "A");
  dev->AliasAdd("ENT", "SN74HC00N", "B");
  const auto* node = gfAddDeviceNode(tree, *root, *dev, 0);
  psExpandDeviceAliasNodes(tree, *node, *dev);
  // The second call must not double the rows: two aliases stay two children.
  psExpandDeviceAliasNodes(tree, *node, *dev);
  EXPECT_EQ(Children(node->Key()), (Texts{"74HC00", "SN74HC00N"}));
  // The number in the key counts from one while Children() counts from zero, so the child at index
  // 1 has "DAL|2|".
  EXPECT_EQ(node->Children()[1]->Key(), node->Key() + "DAL|2|");
  EXPECT_EQ(node->Children()[1]->Tag(), "DAL|");
}

TEST_F(DeviceTreeNodesTest, TypeNodeListsThePartsOfAKnownTypeOnly) {
  gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
  // The parts have no device, so the list below can come only from the parts' own types. C1 is the
  // one that must not appear under RES.
  AddPart("R1", "RES", nullptr);
  AddPart("C1", "CAP", nullptr);
  AddPart("R2", "RES", nullptr);
  const auto* res = gfAddDeviceTypeNode(tree, *root, "RES", 0);
  gsExpandDeviceTypePartsNode(tree, *res, board.get());
  EXPECT_EQ(Children(res->Key()), (Texts{"R1", "R2"}));
  const auto* bogus = gfAddDeviceTypeNode(tree, *root, "NOTATYPE", 0);
  gsExpandDeviceTypePartsNode(tree, *bogus, board.get());
  EXPECT_EQ(Children(bogus->Key()), Texts{"None"});
  const auto* cpck = gfAddDeviceTypeNode(tree, *root, "CPCK", 0);  // known, no such part
  gsExpandDeviceTypePartsNode(tree, *cpck, board.get());
  EXPECT_EQ(Children(cpck->Key()), Texts{"None"});
}

TEST_F(DeviceTreeNodesTest, ARenameReachesEveryNodeOfTheDeviceAtAnyDepth) {
  auto dev = AddDevice("R10K", "RES");
  // The key R10K2 begins with R10K, so the refresh has to compare the whole key field; a match on
  // the start alone would rename this device's node too.
  auto dev2 = AddDevice("R10K2", "RES");
  const auto* type = gfAddDeviceTypeNode(tree, *root, "RES", 0);
  const auto* top = gfAddDeviceNode(tree, *root, *dev, 0);
  const auto* deep = gfAddDeviceNode(tree, *type, *dev, 0);
  const auto* neighbour = gfAddDeviceNode(tree, *type, *dev2, 0);
  // A node keyed in other letter case is the same device's.
  const auto* lower = tree.Add(type->Key(), platform::TreeRelation::Child,
                               {.key = type->Key() + "x|dv|r10k|", .text = "old", .tag = "DV|"});
  // A marker colour that the refresh has to overwrite. Without it, an untouched colour could not
  // be told from one set again.
  tree.SetColor(top->Key(), 123456);
  dev->SetPartName("Renamed");
  // The call gets no node, only the tree and the device, so it has to find the matching nodes
  // itself, both under the root and under the type node.
  gsRefreshDeviceNodes(tree, *dev);
  EXPECT_EQ(top->Text(), "Renamed");
  EXPECT_EQ(deep->Text(), "Renamed");
  EXPECT_EQ(lower->Text(), "Renamed");
  EXPECT_EQ(neighbour->Text(), "R10K2");
  EXPECT_NE(top->Color(), 123456);
  EXPECT_EQ(deep->Color(), top->Color());
  // Still the colour it was added with, which shows that the refresh left the other device's node
  // alone.
  EXPECT_EQ(neighbour->Color(), 0);
}

// ---- Device lists ----

TEST_F(DeviceTreeNodesTest, DevicesRootListsTheTypesSomeDeviceTypeContains) {
  gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
  // Without a device list no node is made at all, whereas an empty list still gives a "DVS|" node
  // with the "None" row.
  EXPECT_EQ(gfAddDevicesNode(tree, nullptr, nullptr, nullptr), nullptr);
  const auto* empty = gfAddDevicesNode(tree, nullptr, &product->Devices(), nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Key(), "DVS|");
  EXPECT_EQ(Children("DVS|"), Texts{"None"});
  // Starts the second half without the "DVS|" node made above; empty and root are not used after
  // this.
  tree.Clear();

  AddPart("VR1", "VRES", AddDevice("POT", "VRES"));  // a key without "CB|": the first board's parts
  const auto* devs = gfAddDevicesNode(tree, nullptr, &product->Devices(), nullptr);
  // The one device type, "VRES", contains the keys "RES", "VR" and "VRES", so one device brings up
  // three type nodes. Expanding a type node then asks for an equal type, so POT appears under VRES
  // only.
  EXPECT_EQ(Children(devs->Key()), (Texts{"RES", "VR", "VRES"}));
  // Made again, the type nodes stay once; a type that only contains the key lists nothing.
  gfAddDevicesNode(tree, nullptr, &product->Devices(), nullptr);
  EXPECT_EQ(Children(devs->Key()), (Texts{"RES", "VR", "VRES"}));
  const auto* res = tree.Find("DVS|RES|");
  gsExpandDeviceTypeNode(tree, *res, &product->Devices());
  EXPECT_EQ(Children(res->Key()), Texts{"None"});
  const auto* vres = tree.Find("DVS|VRES|");
  gsExpandDeviceTypeNode(tree, *vres, &product->Devices());
  EXPECT_EQ(Children(vres->Key()), Texts{"POT"});
}

TEST_F(DeviceTreeNodesTest, TypeListsTakeTheNodesBoardOrEveryDeviceUnderAll) {
  auto other = product->CircuitBoards().Add("Other");
  // One device for each case: R1K is used on the first board, R2K only on the other board, and R3K
  // on neither.
  auto used = AddDevice("R1K", "RES");
  auto elsewhere = AddDevice("R2K", "RES");
  auto unused = AddDevice("R3K", "RES");
  product->Devices().Add("", "NOKEY")->SetDeviceType("RES");
  AddPart("R1", "RES", used);
  // R9 is given a device but no part type, so R2K is listed below because of the device's type and
  // its use on that board.
  other->Parts()->Add("R9")->SetDevice(elsewhere);

  const auto* boardNode = tree.Add("", platform::TreeRelation::Child,
                                   {.key = gfBuildCBKey(board->Key()) + "DVS|RES|", .tag = "DVT|RES|"});
  // The board is read from the node's key: the same call with the other board's key gives R2K
  // instead of R1K.
  gsAddDeviceNodesOfType(tree, *boardNode, &product->Devices(), "RES");
  EXPECT_EQ(Children(boardNode->Key()), Texts{"R1K"});
  const auto* otherNode = tree.Add("", platform::TreeRelation::Child,
                                   {.key = gfBuildCBKey(other->Key()) + "DVS|RES|", .tag = "DVT|RES|"});
  gsAddDeviceNodesOfType(tree, *otherNode, &product->Devices(), "RES");
  EXPECT_EQ(Children(otherNode->Key()), Texts{"R2K"});
  const auto* all = tree.Add("", platform::TreeRelation::Child, {.key = "ALDK|", .tag = "ALDK|"});
  gsAddDeviceNodesOfType(tree, *all, &product->Devices(), "");
  // Under "ALDK|" use on a board does not matter, so R3K is listed although no part has it.
  EXPECT_EQ(Children("ALDK|"), (Texts{"R1K", "R2K", "R3K"}));
  const auto* unassigned = tree.Add("", platform::TreeRelation::Child, {.key = "UADK|", .tag = "UADK|"});
  gsExpandUnusedDevicesNode(tree, *unassigned, &product->Devices(), "");
  EXPECT_EQ(Children("UADK|"), Texts{"R3K"});
  // R3K is unused but has type RES, so asking for CAP leaves nothing, and the earlier R3K row
  // gives way to "None".
  gsExpandUnusedDevicesNode(tree, *unassigned, &product->Devices(), "CAP");
  EXPECT_EQ(Children("UADK|"), Texts{"None"});
  EXPECT_EQ(unused->Key(), "R3K");
}

TEST_F(DeviceTreeNodesTest, DoNotTestListTakesTheFlagAndCaptionsTheKey) {
  auto yes = AddDevice("D1", "DIODE");
  yes->SetPartName("Shown by key");
  // The tag holds names and values in turn, and DNT is found behind another pair. D2 with False
  // and D3 without a tag both stay out of the list.
  yes->SetTag("CMP|2|DNT|True");
  AddDevice("D2", "DIODE")->SetTag("DNT|False");
  AddDevice("D3", "DIODE");
  const auto* dnt = tree.Add("", platform::TreeRelation::Child, {.key = "DSNT|", .tag = "DSNT|"});
  gsExpandDevicesNode(tree, *dnt, &product->Devices());
  // The caption is the key even though a part name is set, unlike nodes made by gfAddDeviceNode,
  // which show the part name.
  EXPECT_EQ(Children("DSNT|"), Texts{"D1"});
  EXPECT_EQ(dnt->Children()[0]->Tag(), "DV|");
  // The value 0 counts as off just as False does, and expanding again takes the old D1 row away.
  yes->SetTag("DNT|0");
  gsExpandDevicesNode(tree, *dnt, &product->Devices());
  EXPECT_EQ(Children("DSNT|"), Texts{"None"});
}

}  // namespace
}  // namespace qx::test
