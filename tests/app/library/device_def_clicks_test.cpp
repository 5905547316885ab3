// Clicks on the device editor's definition tree: one table of tag, button, the menu that opens
// with the states of its items, and what is refreshed; the value and tolerance edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_editor_state.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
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
       {{"&Set Type          <Space>", true, true},
        {"Rename", true, true},
        {"Edit Device", true, true},
        {"Aliases", true, true}}},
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
  // The device's "Edit Device" submenu: a 3-pin device with a circuit.
  menus.clear();
  editor.NodeClickDeviceDef(*Node(d), 2);
  ASSERT_EQ(menus.size(), 1u);
  const auto* editDevice = menus[0].Item("Edit Device");
  ASSERT_NE(editDevice, nullptr);
  ASSERT_EQ(editDevice->items.size(), 4u);
  const ItemCase editDeviceItems[] = {{"Change Device Value", true, false},
                                      {"-", true, true},
                                      {"Add Circuit", true, false},
                                      {"Delete Circuit", true, true}};
  for (size_t i = 0; i < editDevice->items.size(); ++i) {
    EXPECT_EQ(editDevice->items[i].caption, editDeviceItems[i].caption);
    EXPECT_EQ(editDevice->items[i].enabled, editDeviceItems[i].enabled) << editDeviceItems[i].caption;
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
  choice = DeviceDefSubChoice(4, 2);  // "Edit Device" > "Add Circuit"
  editor.NodeClickDeviceDef(*Node("DV|RP|"), 2);
  // Rebuilt whole with the type row shown.
  ASSERT_NE(Node("DV|RP|DVPTY|"), nullptr);
  choice = -1;
  auto pins = Node("DV|RP|DVEPS|");
  ASSERT_NE(pins, nullptr);
  editor.DeviceTree().UserExpand("DV|RP|CKT||CKTES|");
  editor.NodeClickDeviceDef(*Node("DV|RP|CKT||CKTES|CKTE|R1|"), 1);
  EXPECT_TRUE(editor.ShowNoTestReplace());
  EXPECT_TRUE(editor.ShowToleranceBoxes());
  EXPECT_FALSE(editor.ShowOnOffOptions());

  // The type row's "New" list retypes the shown device, also after the File menu turned the
  // add-device mode on: "Capacitor" > "Capacitor Package".
  editor.SetAddDeviceMenu(true);
  menus.clear();
  choice = DeviceDefSubChoice(2, 1);
  editor.NodeClickDeviceDef(*Node("DV|RP|DVPTY|"), 2);
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_GE(menus[0].items.size(), 3u);
  EXPECT_EQ(menus[0].items[2].items.size(), 6u);  // the capacitor kinds
  EXPECT_FALSE(editor.AddDeviceMode());
  EXPECT_EQ(dev->DeviceType(), "CPCK");
  EXPECT_EQ(editor.CurrentDevice(), dev);
}

// A single-element device offers no circuit from its node ("Edit Device" hidden); a multi-element
// one gets its circuit from "Edit Device" > "Add Circuit".
TEST_F(DeviceDefClicksTest, EditDeviceSubmenuOnlyForMultiElementDevices) {
  auto res = product->Devices().Add("R1K", "R1K");
  res->SetDeviceType("RES");
  res->PinAdd("1", PF::qvPFAnalog);
  res->PinAdd("2", PF::qvPFAnalog);
  editor.SetDevice(res);
  editor.NodeClickDeviceDef(*Node("DV|R1K|"), 2);
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_NE(menus[0].Item("Edit Device"), nullptr);
  EXPECT_FALSE(menus[0].Item("Edit Device")->visible);
  EXPECT_TRUE(menus[0].Item("Rename")->visible);

  auto pack = product->Devices().Add("RN", "RN");
  pack->SetDeviceType("RPCK");
  for (const char* pin : {"1", "2", "3", "4"}) pack->PinAdd(pin, PF::qvPFAnalog);
  editor.SetDevice(pack);
  menus.clear();
  choice = DeviceDefSubChoice(4, 2);  // "Edit Device" > "Add Circuit"
  editor.NodeClickDeviceDef(*Node("DV|RN|"), 2);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(menus[0].Item("Edit Device")->visible);
  EXPECT_NE(pack->Circuit(), nullptr);
  EXPECT_TRUE(editor.Modified());
  // The whole tree was rebuilt with the circuit's node.
  bool circuitNode = false;
  for (const auto* child : Node("DV|RN|")->Children()) circuitNode = circuitNode || child->Tag() == "CKT|";
  EXPECT_TRUE(circuitNode);
}

// "Edit Elements" > "Add Element" > "Transistor" opens the four kinds; the one chosen adds
// transistors of that kind with the transistor prompt.
TEST_F(DeviceDefClicksTest, AddElementTransistorSubmenuAddsTheChosenKind) {
  const std::string elements = "DV|RP|CKT||CKTES|";
  int32_t transistor = -1;
  const auto& defaults = DeviceLib().DeviceDefaults;
  for (size_t i = 0; i < defaults.size(); ++i)
    if (defaults[i].ElementType == "NPN") transistor = static_cast<int32_t>(i);
  ASSERT_GE(transistor, 0);
  struct KindCase {
    int32_t leaf;
    const char* kind;
    const char* name;
  };
  for (const KindCase& k : {KindCase{3, "PNP", "T1"}, KindCase{0, "NFET", "T2"}}) {
    SCOPED_TRACE(k.kind);
    menus.clear();
    choice = DeviceDefLeafChoice(0, transistor, k.leaf);
    messages->QueueText(k.name);
    editor.NodeClickDeviceDef(*Node(elements), 2);
    ASSERT_EQ(menus.size(), 1u);
    const auto* add = menus[0].Item("Add Element");
    ASSERT_NE(add, nullptr);
    std::vector<std::string> kinds;
    for (const auto& item : add->items) kinds.push_back(item.caption);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Capacitor", "Diode", "FET", "Fuse", "Inductor", "Jumper",
                                               "Potentiometer", "Resistor", "Switch", "Transistor", "Zener"}));
    const auto& sub = add->items[static_cast<size_t>(transistor)];
    ASSERT_EQ(sub.items.size(), 4u);
    EXPECT_EQ(sub.items[static_cast<size_t>(k.leaf)].caption, k.kind);
    EXPECT_EQ(messages->Last().text, "Enter the transistor name or sequence (T1-T8).");
    EXPECT_EQ(messages->Last().defaultText, k.name);
    const auto element = dev->Circuit()->Elements().Item(std::string_view(k.name));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->ElementType(), k.kind);
  }
}

// The elements node of a sub-circuit: "Change All Element Values" changes that circuit's elements
// only, and "Add Element" > "Transistor" offers the next name free in it.
TEST_F(DeviceDefClicksTest, ElementsPopUpOfASubCircuitWorksOnThatCircuit) {
  auto pack = product->Devices().Add("PK", "PK");
  pack->SetDeviceType("RPCK");
  for (const char* pin : {"1", "2", "3"}) pack->PinAdd(pin, PF::qvPFIntNC);
  auto main = pack->CircuitRef("");
  auto rm = main->Element("RM", "RES", "1000,Ohm");
  auto sub = main->CircuitRef("SUB", "");
  auto rs = sub->Element("RS", "RES", "1000,Ohm");
  sub->Element("T1", "NPN");
  editor.SetDevice(pack);
  const std::string ckt = "DV|PK|CKT||";
  const std::string subElements = ckt + "CKTS|CKT|SUB|CKTES|";
  auto& tree = editor.DeviceTree();
  // The sub-circuits row, as a window that lists a circuit's sub-circuits adds it.
  tree.Add(ckt, platform::TreeRelation::Child, {.key = ckt + "CKTS|", .text = "Circuits", .tag = "CKTS|"});
  tree.UserExpand(ckt + "CKTS|");
  tree.UserExpand(ckt + "CKTS|CKT|SUB|");
  ASSERT_NE(Node(subElements), nullptr);

  choice = 2;  // "Change All Element Values"
  messages->QueueText("2.2K");
  tree.UserRightClick(subElements);
  EXPECT_EQ(messages->Last().text, "Enter the new value.");
  EXPECT_FLOAT_EQ(rs->Value(1)->Value(), 2200);
  EXPECT_FLOAT_EQ(rm->Value(1)->Value(), 1000);

  int32_t transistor = -1;
  const auto& defaults = DeviceLib().DeviceDefaults;
  for (size_t i = 0; i < defaults.size(); ++i)
    if (defaults[i].ElementType == "NPN") transistor = static_cast<int32_t>(i);
  ASSERT_GE(transistor, 0);
  choice = DeviceDefLeafChoice(0, transistor, 1);  // "Add Element" > "Transistor" > "NPN"
  messages->QueueCancel();
  tree.UserRightClick(subElements);
  EXPECT_EQ(messages->Last().text, "Enter the transistor name or sequence (T1-T8).");
  EXPECT_EQ(messages->Last().defaultText, "T2");
}

// A switch has no tolerance: any answer on its tolerance node is taken without a message.
TEST_F(DeviceDefClicksTest, SwitchToleranceAnswerIsTakenQuietly) {
  auto sw = product->Devices().Add("SW1", "SW1");
  sw->SetDeviceType("SWITCH");
  sw->PinAdd("1", PF::qvPFAnalog);
  sw->PinAdd("2", PF::qvPFAnalog);
  editor.SetDevice(sw);
  auto& tree = editor.DeviceTree();
  tree.Add("", platform::TreeRelation::Child, {.key = "T", .tag = "DVO|"});
  const size_t shown = messages->Shown().size();
  messages->QueueText("abc");
  editor.NodeClickDeviceDef(*tree.Find("T"), 2);
  ASSERT_EQ(messages->Shown().size(), shown + 1);  // the prompt only
  EXPECT_EQ(messages->Last().title, "Edit Value");
}

// "Connect Pin(s) To Circuit" > "List" renews every pin node's text, as the pin's function follows
// the connection.
TEST_F(DeviceDefClicksTest, ConnectFromListRenewsThePinTexts) {
  dev->SetPinFunction(3, PF::qvPFNone);
  const std::string pin3 = "DV|RP|DVEPS|DVEP|3|";
  ASSERT_NE(Node(pin3), nullptr);
  const std::string before = Node(pin3)->Text();
  choice = DeviceDefSubChoice(8, 0);
  messages->QueueText("R1.2");
  editor.NodeClickDeviceDef(*Node(pin3), 2);
  EXPECT_TRUE(dev->Circuit()->Node("3")->Connected("R1", "2"));
  EXPECT_EQ(dev->PinFunction(3), PF::qvPFAnalog);
  EXPECT_NE(Node(pin3)->Text(), before);
  EXPECT_EQ(Node(pin3)->Text(), gfGetPinNodeText(*dev, 3));
}

// An element's value typed into the value box: stored in the element and its node relabelled.
TEST_F(DeviceDefClicksTest, ElementValueBoxRelabelsItsNode) {
  const std::string key = "DV|RP|CKT||CKTES|CKTE|R1|";
  auto r1 = dev->Circuit()->Elements().Item(std::string_view("R1"));
  ASSERT_NE(r1, nullptr);
  r1->Value(1)->SetValueType(qsb::qviValueType::qvVTOhm);  // appends the element's first value
  r1->Value(1)->SetValue(1000);
  editor.DeviceTree().UserExpand("DV|RP|CKT||CKTES|");
  ASSERT_NE(Node(key), nullptr);
  editor.NodeClickDeviceDef(*Node(key), 1);
  ASSERT_NE(editor.CurrentValue(), nullptr);
  EXPECT_TRUE(editor.ApplyValueEntry(0, "2.2K", false));
  EXPECT_FLOAT_EQ(r1->Value(1)->Value(), 2200);
  EXPECT_EQ(Node(key)->Text(), gfGetElementText(*r1));
  EXPECT_NE(Node(key)->Text().find("2.2K"), std::string::npos);
  EXPECT_TRUE(editor.Modified());
}

// "Connect Pin(s) To Circuit" > "List" from a pin's menu: element pins connected to the pin's
// node, with messages for a bad text, a missing pin, an existing connection and a missing element.
TEST_F(DeviceDefClicksTest, PinConnectedFromAListOfElementPins) {
  auto c = dev->Circuit();
  auto r2 = c->Element("R2", "RES");
  r2->PinDef("1", "");
  r2->PinDef("2", "");
  choice = DeviceDefSubChoice(8, 0);  // "Connect Pin(s) To Circuit" > "List"
  messages->QueueText("R1-R2.2");
  editor.NodeClickDeviceDef(*Node("DV|RP|DVEPS|DVEP|2|"), 2);
  EXPECT_TRUE(c->Node("2")->Connected("R1", "2"));
  EXPECT_TRUE(c->Node("2")->Connected("R2", "2"));
  EXPECT_EQ(dev->PinFunction(2), PF::qvPFAnalog);

  editor.NodeClickDeviceDef(*Node("DV|RP|DVEPS|DVEP|2|"), 1);
  struct ListCase {
    const char* text;
    const char* message;
    int32_t made;
  };
  const ListCase cases[] = {{"R1", "Enter the element and pin as 'Element.Pin'", 0},
                            {"R1.9", "Could not find pin R1.9!", 0},
                            {"R2.2", "Pin is already connected to R2.2!", 0},
                            {"R1-R3.1", "Could not find Element R3!", 2}};
  for (const auto& k : cases) {
    messages->QueueText(k.text);
    EXPECT_EQ(editor.ConnectPinsFromList(), k.made) << k.text;
    EXPECT_EQ(messages->Last().text, k.message) << k.text;
  }
  EXPECT_TRUE(c->Node("2")->Connected("R2", "1"));
}

// "On Mouse Click": a left click on an element pin connects it to the pin last clicked, and that
// pin's node lists the new connection at once.
TEST_F(DeviceDefClicksTest, MouseConnectionShowsUnderThePinNode) {
  auto r2 = dev->Circuit()->Element("R2", "RES");
  r2->PinDef("1", "");
  r2->PinDef("2", "");
  editor.SetDevice(dev);
  const std::string pin2 = "DV|RP|DVEPS|DVEP|2|";
  const auto children = [this](const std::string& key) {
    std::vector<std::string> texts;
    for (const auto& child : Node(key)->Children()) texts.push_back(child->Text());
    return texts;
  };
  choice = DeviceDefSubChoice(8, 1);  // "Connect Pin(s) To Circuit" > "On Mouse Click"
  editor.NodeClickDeviceDef(*Node(pin2), 2);
  ASSERT_EQ(children(pin2), std::vector<std::string>{"No Connection"});
  const std::string elements = "DV|RP|CKT||CKTES|";
  editor.DeviceTree().UserExpand(elements);
  editor.DeviceTree().UserExpand(elements + "CKTE|R2|");
  editor.SetModified(false);
  editor.NodeClickDeviceDef(*Node(elements + "CKTE|R2|CKTPN|1|"), 1);
  EXPECT_TRUE(dev->Circuit()->Node("2")->Connected("R2", "1"));
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(children(pin2), std::vector<std::string>{"Connect Element: R2.1"});
}

// Adding, deleting or resetting pins recolours the device's node in the project trees.
TEST_F(DeviceDefClicksTest, PinEditsRecolourTheProjectTrees) {
  constexpr int32_t kUntouched = 7;
  auto project = std::make_shared<platform::TreeView>();
  Program().window.tvProject[2] = project;
  project->Add("", platform::TreeRelation::Child, {.key = "DV|RP|", .text = "RP", .tag = "DV|", .color = kUntouched});
  struct Case {
    int32_t item;
    const char* answer;  // typed into the input box; nullptr: a Yes/No question answered Yes
  };
  for (const Case& c : {Case{0, "4"}, Case{1, "4"}, Case{3, nullptr}}) {
    SCOPED_TRACE(c.item);
    project->SetColor("DV|RP|", kUntouched);
    if (c.answer)
      messages->QueueText(c.answer);
    else
      messages->QueueAnswer(platform::MsgBoxResult::Yes);
    editor.RunEditPinsMenu(c.item);
    EXPECT_EQ(project->Find("DV|RP|")->Color(),
              Program().flags.completionColors[static_cast<size_t>(gfGetDeviceCompletion(dev.get()))]);
  }
  EXPECT_EQ(dev->PinCount(), 3);
  Program().window.tvProject[2].reset();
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

// A new device's blank first value is the one the value and tolerance prompts offer.
TEST_F(DeviceDefClicksTest, PromptsOfferTheBlankFirstValueOfANewDevice) {
  auto res = product->Devices().Add("RNEW", "RNEW");
  res->SetDeviceType("RES");
  res->PinAdd("1", PF::qvPFAnalog);
  res->PinAdd("2", PF::qvPFAnalog);
  ASSERT_EQ(res->ValueCount(), 1);
  editor.SetDevice(res);
  auto& tree = editor.DeviceTree();
  tree.Clear();
  tree.Add("", platform::TreeRelation::Child, {.key = "V", .tag = "DVV|"});
  tree.Add("", platform::TreeRelation::Child, {.key = "T", .tag = "DVO|"});
  struct Case {
    const char* key;
    const char* prompt;
    const char* offered;
  } cases[] = {{"V", "Enter the new value", "0"}, {"T", "Enter the new tolerance (5%, +5,-10)", "+/- 0%"}};
  for (const auto& c : cases) {
    messages->QueueCancel();
    editor.NodeClickDeviceDef(*tree.Find(c.key), 2);
    EXPECT_EQ(messages->Last().text, c.prompt);
    EXPECT_EQ(messages->Last().defaultText, c.offered) << c.key;
  }
}

// ---- Pin commands ----

TEST_F(DeviceDefClicksTest, AddAndDeletePinsFromScriptedLists) {
  auto ic = product->Devices().Add("IC14", "IC14");
  ic->SetDeviceType("LOGIC");
  auto part = board->Parts()->Add("U1");
  for (int i = 1; i <= 14; ++i) part->PinAdd(std::to_string(i), 0.1f * i, 0, qsb::qviSides::qvTop);
  part->SetDevice(ic);
  CurrentSession().SetCurrentBoard(board);
  editor.SetDevice(ic);
  while (ic->PinCount() > 0) ic->PinCut(1);  // a device of no pins yet

  messages->QueueText("1-14");
  editor.RunEditPinsMenu(0);
  EXPECT_EQ(messages->Last().defaultText, "1-14");
  EXPECT_EQ(messages->Last().title, "Add Pins");
  EXPECT_EQ(ic->PinCount(), 14);
  EXPECT_EQ(ic->PinFunction(14), PF::qvPFNone);
  messages->QueueText("1-14");
  editor.RunEditPinsMenu(0);
  EXPECT_EQ(ic->PinCount(), 14);  // added once
  messages->QueueText("A1-A3,B1");
  editor.RunEditPinsMenu(0);
  ASSERT_EQ(ic->PinCount(), 18);
  EXPECT_EQ(ic->PinName(18), "B1");

  messages->QueueText("3");
  editor.RunEditPinsMenu(1);
  EXPECT_EQ(ic->PinCount(), 17);
  EXPECT_EQ(ic->PinName(3), "4");
  EXPECT_EQ(editor.Selection().lastMenuChoice, 1);
  messages->QueueText("");  // nothing asked to delete
  editor.RunEditPinsMenu(1);
  EXPECT_EQ(ic->PinCount(), 17);
}

TEST_F(DeviceDefClicksTest, PinFunctionsForOnePinAllUndefinedAndBoundaryScanParts) {
  // "All" to Analog sets the undefined pins only.
  dev->SetPinFunction(1, PF::qvPFNone);
  dev->SetPinFunction(2, PF::qvPFAnode);
  dev->SetPinFunction(3, PF::qvPFNone);
  editor.RunPinFunctionMenu(1, "All");
  EXPECT_EQ(dev->PinFunction(1), PF::qvPFAnalog);
  EXPECT_EQ(dev->PinFunction(2), PF::qvPFAnode);
  EXPECT_EQ(dev->PinFunction(3), PF::qvPFAnalog);
  EXPECT_EQ(product->Devices().Tag(), "Changed");

  // TDI on pin 2 marks the pin of that name on every part using the device; Analog does not.
  auto part = board->Parts()->Add("RN1");
  for (int i = 1; i <= 3; ++i) part->PinAdd(std::to_string(i), 0.1f * i, 0, qsb::qviSides::qvTop);
  part->SetDevice(dev);
  editor.SetDevice(dev);
  editor.NodeClickDeviceDef(*Node("DV|RP|DVEPS|DVEP|2|"), 1);
  editor.RunPinFunctionMenu(27, "Pin");
  EXPECT_EQ(dev->PinFunction(2), PF::qvPFTDI);
  EXPECT_EQ(part->PinBoundaryScanType(2), qsb::qviBoundaryScanType::qvBSTTDI);
  EXPECT_NE(part->PinBoundaryScanType(1), qsb::qviBoundaryScanType::qvBSTTDI);
  editor.RunPinFunctionMenu(1, "Pin");
  EXPECT_EQ(part->PinBoundaryScanType(2), qsb::qviBoundaryScanType::qvBSTTDI);  // never cleared

  // "List By Part Type" on NPN offers Base, Collector and Emitter only; off, all 32.
  const auto npn = editor.PinFunctionItemsFor("NPN");
  std::vector<int> offered;
  for (int i = 0; i < 32; ++i)
    if (npn[static_cast<size_t>(i)]) offered.push_back(i);
  EXPECT_EQ(offered, (std::vector<int>{5, 10, 15}));
  editor.SetListByPartType(false);
  const auto all = editor.PinFunctionItemsFor("NPN");
  EXPECT_EQ(std::count(all.begin(), all.end(), true), 32);
}

TEST_F(DeviceDefClicksTest, PinMenuFunctionListTicksAndSetsThePin) {
  const std::string pin = "DV|RP|DVEPS|DVEP|2|";
  // Its tick starts on; choosing it turns it off; a function item sets the clicked pin.
  choice = DeviceDefSubChoice(10, 0);
  editor.NodeClickDeviceDef(*Node(pin), 2);
  ASSERT_EQ(menus.size(), 1u);
  const auto* list = menus[0].Item("Set Pin Function");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 34u);
  EXPECT_TRUE(list->items[0].checkable);
  EXPECT_TRUE(list->items[0].checked);
  EXPECT_EQ(list->items[2 + 4].caption, "Anode");
  EXPECT_FALSE(editor.ListByPartType());
  choice = DeviceDefSubChoice(10, 2 + 4);  // "Anode"
  editor.NodeClickDeviceDef(*Node(pin), 2);
  EXPECT_FALSE(menus.back().Item("Set Pin Function")->items[0].checked);
  EXPECT_EQ(dev->PinFunction(2), PF::qvPFAnode);
  EXPECT_EQ(dev->PinFunction(1), PF::qvPFIntNC);
}

TEST_F(DeviceDefClicksTest, ResetAndClearConnectionsAskFirst) {
  messages->QueueAnswer(platform::MsgBoxResult::No);
  editor.RunEditPinsMenu(3);
  EXPECT_EQ(messages->Last().text, "Reset all pin functions?");
  EXPECT_EQ(messages->Last().title, "Edit Pins");
  EXPECT_EQ(dev->PinFunction(1), PF::qvPFIntNC);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.RunEditPinsMenu(3);
  EXPECT_EQ(dev->PinFunction(1), PF::qvPFNone);

  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.RunEditPinsMenu(7);
  EXPECT_EQ(messages->Last().text, "Clear all Pin to Circuit connections?");
  EXPECT_TRUE(dev->Circuit()->Nodes().Item(std::string_view("N1"))->Connections().Empty());
  EXPECT_NE(dev->Circuit()->Elements().Item(std::string_view("R1")), nullptr);  // elements stay
}

TEST_F(DeviceDefClicksTest, NoTestReplaceableMarkTheDeviceAndPinConnectionsDeleteByTheirNode) {
  const std::string ckt = "DV|RP|CKT||";
  editor.DeviceTree().UserExpand(ckt + "CKTES|");
  editor.NodeClickDeviceDef(*Node(ckt + "CKTES|CKTE|R1|"), 1);
  editor.SetModified(false);
  editor.SetElementNoTest(true);
  EXPECT_TRUE(dev->Circuit()->Elements().Item(std::string_view("R1"))->NoTest());
  EXPECT_TRUE(editor.Modified());
  editor.SetModified(false);
  editor.SetElementReplaceable(true);
  EXPECT_TRUE(dev->Circuit()->Elements().Item(std::string_view("R1"))->Replaceable());
  EXPECT_TRUE(editor.Modified());

  // A connection under an internal circuit node (no pin number in its key).
  editor.DeviceTree().UserExpand(ckt + "CKTNDS|");
  editor.DeviceTree().UserExpand(ckt + "CKTNDS|CKTND|N1|");
  editor.NodeClickDeviceDef(*Node(ckt + "CKTNDS|CKTND|N1|CKTCNCT|R1.2|"), 1);
  EXPECT_TRUE(editor.DeletePinConnection());
  EXPECT_EQ(dev->Circuit()->Nodes().Item(std::string_view("N1"))->Connected("R1", "2"), nullptr);
  // A connection under a pin whose name is not its number.
  dev->SetPinName(1, "IN");
  auto c = dev->Circuit();
  c->Node("IN", "EXT")->ConnectDef("R1", "1", "");
  editor.SetDevice(dev);
  editor.DeviceTree().UserExpand("DV|RP|DVEPS|DVEP|1|");
  ASSERT_NE(Node("DV|RP|DVEPS|DVEP|1|CKTCNCT|R1.1|"), nullptr);
  editor.NodeClickDeviceDef(*Node("DV|RP|DVEPS|DVEP|1|CKTCNCT|R1.1|"), 1);
  EXPECT_TRUE(editor.DeletePinConnection());
  EXPECT_EQ(c->Nodes().Item(std::string_view("IN"))->Connected("R1", "1"), nullptr);
}

// "Delete Element" removes every connection naming the element, whatever its case, and the pins
// whose node was left empty become IntNC.
TEST_F(DeviceDefClicksTest, DeleteElementRemovesItsConnectionsInAnyCase) {
  auto circuit = dev->Circuit();
  circuit->Node("2")->ConnectDef("r1", "2", "ELEMENT");
  dev->SetPinFunction(2, PF::qvPFAnalog);
  editor.DeviceTree().UserExpand("DV|RP|CKT||CKTES|");
  const auto* element = Node("DV|RP|CKT||CKTES|CKTE|R1|");
  ASSERT_NE(element, nullptr);
  choice = 2;  // "Delete Element"
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.NodeClickDeviceDef(*element, 2);
  EXPECT_FALSE(circuit->Elements().Contains("R1"));
  for (const char* n : {"1", "2", "N1"}) EXPECT_EQ(circuit->Node(n)->Connections().Count(), 0) << n;
  EXPECT_EQ(dev->PinFunction(2), PF::qvPFIntNC);
}

// "Add Element" puts the elements into the device's own circuit, which keeps its name.
TEST_F(DeviceDefClicksTest, AddElementKeepsTheCircuitsName) {
  dev->Circuit()->SetName("RP");
  int32_t resistor = -1;
  const auto& defaults = DeviceLib().DeviceDefaults;
  for (size_t i = 0; i < defaults.size(); ++i)
    if (defaults[i].TypeName == "Resistor") resistor = static_cast<int32_t>(i);
  ASSERT_GE(resistor, 0);
  choice = DeviceDefSubChoice(0, resistor);  // "Add Element" > "Resistor"
  messages->QueueText("R2");
  editor.NodeClickDeviceDef(*Node("DV|RP|CKT||CKTES|"), 2);
  EXPECT_TRUE(dev->Circuit()->Elements().Contains("R2"));
  EXPECT_EQ(dev->Circuit()->Name(), "RP");
}

// "Edit Device" popped up from the "Devices" tree: every item marks the device changed (also
// "Change Device Value" and a declined "Delete Circuit"), and "Add Circuit" and "Delete Circuit"
// rebuild the whole definition tree, as the definition tree's own popup does.
TEST_F(DeviceDefClicksTest, EditDeviceFromTheDevicesTreeMarksAndRebuilds) {
  editor.FillDeviceTree();
  auto& tree = editor.LibraryTree(0);
  tree.UserExpand("PNK|ALDK|");
  const std::string key = "PNK|ALDK|DV|RP|";
  ASSERT_NE(tree.Find(key), nullptr);
  struct Case {
    int32_t item;
    bool answerYes;  // the "Delete the circuit from the device?" answer
    bool rebuilt;
    bool elementLeft;
  } cases[] = {
      {0, false, false, true},  // "Change Device Value"
      {3, false, true, true},   // "Delete Circuit", declined
      {3, true, true, false},   // "Delete Circuit"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item * 10 + c.answerYes);
    editor.SetDevice(dev);  // shown as showing builds it: no type row, nothing changed
    ASSERT_FALSE(editor.Modified());
    ASSERT_EQ(Node("DV|RP|DVPTY|"), nullptr);
    messages->ClearShown();
    if (c.item == 3) messages->QueueAnswer(c.answerYes ? platform::MsgBoxResult::Yes : platform::MsgBoxResult::No);
    choice = DeviceDefSubChoice(4, c.item);  // "Edit Device" > the item
    tree.UserRightClick(key);
    EXPECT_EQ(messages->PendingAnswers(), 0u);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(Node("DV|RP|DVPTY|") != nullptr, c.rebuilt);
    // A deleted circuit is gone with its element (the rebuild gives the pack its external nodes).
    ASSERT_NE(dev->Circuit(), nullptr);
    EXPECT_EQ(dev->Circuit()->Elements().Contains("R1"), c.elementLeft);
  }
}

}  // namespace
}  // namespace qx::test
