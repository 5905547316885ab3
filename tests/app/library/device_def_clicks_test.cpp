// Clicks on the device editor's definition tree: one table of tag, button, the menu that opens
// with the states of its items, and what is refreshed; the value and tolerance edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/device_editor_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/ui/tree_view.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using PF = qsb::qviPinFunction;

class DeviceDefClicksTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    dev = product->Devices().Add("RP", "RP");
    dev->SetDeviceType("RPCK");
    for (const char* pin : {"1", "2", "3"}) dev->PinAdd(pin, PF::qvPFIntNC);
    auto c = dev->CircuitRef("");
    for (const char* n : {"1", "2", "3"}) c->Node(n, "EXT");
    c->Node("N1", "INT");
    auto r1 = c->Element("R1", "RES");
    r1->PinDef("1", "");
    r1->PinDef("2", "");
    c->Node("1")->ConnectDef("R1", "1", "");
    c->Node("N1")->ConnectDef("R1", "2", "");
    editor.RunMenu = [this](const DeviceDefMenu& m) {
      menus.push_back(m);
      return choice;
    };
    editor.SetDevice(dev);
  }
  const platform::TreeNode* Node(const std::string& key) { return editor.DeviceTree().Find(key); }
  DeviceEditorState editor;
  std::shared_ptr<qsb::Device> dev;
  std::vector<DeviceDefMenu> menus;
  int32_t choice = -1;
};

struct ItemCase {
  const char* caption;
  bool visible, enabled;
};

TEST_F(DeviceDefClicksTest, ClickTableMenusItemsAndSelection) {
  const std::string d = "DV|RP|";
  const std::string ckt = d + "CKT||";
  editor.DeviceTree().UserExpand(ckt + "CKTNDS|");
  editor.DeviceTree().UserExpand(ckt + "CKTES|");
  struct Case {
    std::string key;
    int button;
    const char* menu;  // "" no menu
    std::vector<ItemCase> items;
  } cases[] = {
      {d,
       2,
       "EditDevice",
       {{"Change Device Value", true, false},
        {"Add Circuit", true, false},
        {"Delete Circuit", true, true},
        {"Edit Device", true, true}}},
      {d, 1, "", {}},
      {d + "DVEPS|DVEP|2|",
       2,
       "EditPinMenu",
       {{"Add Pins", false, true},
        {"Connect Pin(s) To Circuit", true, true},
        {"Set Pin Function", true, true}}},
      {d + "DVEPS|",
       2,
       "EditPinMenu",
       {{"Add Pins", true, true},
        {"Connect Pin(s) To Circuit", false, true},
        {"Set All Undefined Pin Functions", true, true}}},
      {ckt + "CKTNDS|CKTND|N1|",
       2,
       "EditNodeMenu",
       {{"Set Node to Element.Pin Connection", true, true},
        {"Set Node to Circuit.Node Connection", true, false}}},
      {ckt + "CKTES|", 2, "EditElementsMenu", {{"Delete All Elements", true, true}}},
      {ckt + "CKTES|CKTE|R1|", 2, "EditElementMenu", {{"Change Element Value", true, true}}},
      {ckt + "CKTNDS|", 2, "EditNodesMenu", {{"Add Internal Node(s)", true, true}}},
      {ckt, 2, "EditCircuitMenu", {{"Cut", false, true}, {"Copy", true, true}, {"Paste", true, false}}},
      {d + "DALS|", 2, "AliasMenu", {{"Add Alias", true, true}, {"Delete Alias", false, true}}},
  };
  for (const auto& c : cases) {
    menus.clear();
    const auto* node = Node(c.key);
    ASSERT_NE(node, nullptr) << c.key;
    editor.NodeClickDeviceDef(*node, c.button);
    if (!*c.menu) {
      EXPECT_TRUE(menus.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(menus.size(), 1u) << c.key;
    EXPECT_EQ(menus[0].name, c.menu) << c.key;
    for (const auto& item : c.items) {
      const auto* found = menus[0].Item(item.caption);
      ASSERT_NE(found, nullptr) << c.key << " " << item.caption;
      EXPECT_EQ(found->visible, item.visible) << c.key << " " << item.caption;
      EXPECT_EQ(found->enabled, item.enabled) << c.key << " " << item.caption;
    }
  }
  // The pin click selected the pin; the heading's function list is for undefined pins only.
  editor.NodeClickDeviceDef(*Node(d + "DVEPS|DVEP|2|"), 1);
  EXPECT_EQ(editor.Selection().pinNumber, 2);
  EXPECT_EQ(editor.Selection().name, "2");
  EXPECT_EQ(editor.Selection().lastPinNodeKey, d + "DVEPS|DVEP|2|");
  editor.NodeClickDeviceDef(*Node(d + "DVEPS|"), 2);
  EXPECT_EQ(menus.back().tag, "All");
  // "DAL|" acts only as the whole tag: a tag holding it is no alias.
  menus.clear();
  editor.DeviceTree().Add(d, platform::TreeRelation::Child, {.key = d + "X", .tag = "XDAL|"});
  editor.NodeClickDeviceDef(*Node(d + "X"), 2);
  EXPECT_TRUE(menus.empty());
}

TEST_F(DeviceDefClicksTest, DeviceMenuChoiceRebuildsTheTreeAndElementClickShowsItsValue) {
  choice = 2;  // "Add Circuit"
  editor.NodeClickDeviceDef(*Node("DV|RP|"), 2);
  // Rebuilt with the type row shown.
  ASSERT_NE(Node("DV|RP|DVPTY|"), nullptr);
  choice = -1;
  auto pins = Node("DV|RP|DVEPS|");
  ASSERT_NE(pins, nullptr);
  editor.DeviceTree().UserExpand("DV|RP|CKT||CKTES|");
  editor.NodeClickDeviceDef(*Node("DV|RP|CKT||CKTES|CKTE|R1|"), 1);
  EXPECT_TRUE(editor.ShowNoTestReplace());
  EXPECT_TRUE(editor.ShowToleranceBoxes());
  EXPECT_FALSE(editor.ShowOnOffOptions());
}

TEST_F(DeviceDefClicksTest, ValueAndToleranceEditsThroughTheirPrompts) {
  auto res = product->Devices().Add("R1K", "R1K");
  res->SetDeviceType("RES");
  res->PinAdd("1", PF::qvPFAnalog);
  res->PinAdd("2", PF::qvPFAnalog);
  auto v = res->MeasuredValue(1);
  v->SetValueType(qsb::qviValueType::qvVTOhm);
  v->SetValue(1000);
  editor.SetDevice(res);
  auto& tree = editor.DeviceTree();
  tree.Clear();
  tree.Add("", platform::TreeRelation::Child, {.key = "V", .tag = "DVV|"});
  tree.Add("", platform::TreeRelation::Child, {.key = "T", .tag = "DVO|"});
  messages->QueueText("2.2K");
  editor.NodeClickDeviceDef(*tree.Find("V"), 2);
  EXPECT_EQ(messages->Last().title, "Edit Value");
  EXPECT_FLOAT_EQ(v->Value(), 2200);
  EXPECT_EQ(tree.Find("V")->Text(), "Value: 2.2KOhm");
  messages->QueueText("");  // cancelled: nothing changes, nothing shown
  const size_t shown = messages->Shown().size();
  editor.NodeClickDeviceDef(*tree.Find("V"), 2);
  EXPECT_EQ(messages->Shown().size(), shown + 1);
  EXPECT_FLOAT_EQ(v->Value(), 2200);
  messages->QueueText("+5,-10");
  editor.NodeClickDeviceDef(*tree.Find("T"), 2);
  EXPECT_FLOAT_EQ(v->pTol(), 5);
  EXPECT_FLOAT_EQ(v->nTol(), 10);
  messages->QueueText("0");
  editor.NodeClickDeviceDef(*tree.Find("T"), 2);
  EXPECT_EQ(messages->Last().text, "Invalid Value: 0");
  EXPECT_FLOAT_EQ(v->pTol(), 5);
}

}  // namespace
}  // namespace qx::test
