// The device editor's circuit commands with scripted prompts: node connections from typed lists,
// pack pins connected by style, elements revalued and deleted, nodes added and deleted, and the
// names the prompts suggest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/circuit_editing.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using PF = qsb::qviPinFunction;
using Texts = std::vector<std::string>;

class DeviceCircuitCommandsTest : public LibraryTest {
 protected:
  // A device of the pins with a circuit of the elements (each with pins "1" and "2", or "C" and
  // "A" for a diode) and one external node per pin.
  std::shared_ptr<qsb::Device> Pack(const std::string& name, const std::string& type, int pins,
                                    const Texts& elements, const std::string& elementType = "RES") {
    auto d = product->Devices().Add(name, name);
    d->SetDeviceType(type);
    for (int p = 1; p <= pins; ++p) d->PinAdd(std::to_string(p), PF::qvPFNone);
    auto c = d->CircuitRef("");
    for (int p = 1; p <= pins; ++p) c->Node(std::to_string(p), "EXT");
    for (const auto& e : elements) {
      auto el = c->Element(e, elementType);
      el->PinDef(elementType == "DIODE" ? "C" : "1", "");
      el->PinDef(elementType == "DIODE" ? "A" : "2", "");
      el->ValueDef("1", "2", "0");
    }
    return d;
  }
  // The node's connections as "object.item", in order.
  static Texts Connections(qsb::Device& d, const std::string& node) {
    Texts out;
    if (const auto n = d.Circuit()->Nodes().Item(std::string_view(node)))
      for (const auto& c : n->Connections()) out.push_back(c->ObjectRef() + "." + c->ItemRef());
    return out;
  }
  // The internal circuit node clicked in the definition tree, as its key names it (the device's
  // circuit lists its internal nodes; the external ones stand under the pins).
  void SelectNode(const std::string& name) {
    const std::string key = "DV|" + editor.CurrentDevice()->Key() + "|CKT||CKTNDS|CKTND|" + name + "|";
    auto& tree = editor.DeviceTree();
    tree.UserExpand("DV|" + editor.CurrentDevice()->Key() + "|CKT||CKTNDS|");
    ASSERT_NE(tree.Find(key), nullptr) << key;
    editor.NodeClickDeviceDef(*tree.Find(key), 1);
  }
  DeviceEditorState editor;
};

TEST_F(DeviceCircuitCommandsTest, NodeConnectionsFromTypedLists) {
  auto d = Pack("RN", "RPCK", 4, {"R1", "R2", "R4", "R5"});
  d->Circuit()->Node("N3", "INT");
  editor.SetDevice(d);
  SelectNode("N3");
  // R3 missing: R1 and R2 stay connected, R4 and R5 are not tried.
  messages->QueueText("R1-R5.1");
  EXPECT_EQ(editor.RunEditNodeMenu(0), 2);
  EXPECT_EQ(messages->Last().text, "Could not find Element R3!");
  EXPECT_EQ(Connections(*d, "N3"), (Texts{"R1.1", "R2.1"}));
  EXPECT_TRUE(editor.Modified());
  // A pin already connected is named and the rest still connected.
  messages->QueueText(" R2,R4 . 1");
  EXPECT_EQ(editor.RunEditNodeMenu(0), 1);
  EXPECT_EQ(Connections(*d, "N3"), (Texts{"R1.1", "R2.1", "R4.1"}));
  bool named = false;
  for (const auto& shown : messages->Shown()) named |= shown.text == "Pin is already connected to R2.1!";
  EXPECT_TRUE(named);

  struct Refused {
    const char* answer;
    const char* message;
  } refused[] = {{"R1.1.2", "Enter the element and pin as 'Element.Pin'"},
                 {"R1", "Enter the element and pin as 'Element.Pin'"},
                 {"R1.9", "Could not find pin R1.9!"}};
  for (const auto& r : refused) {
    messages->QueueText(r.answer);
    EXPECT_EQ(editor.RunEditNodeMenu(0), 0) << r.answer;
    EXPECT_EQ(messages->Last().text, r.message) << r.answer;
  }
  EXPECT_EQ(Connections(*d, "N3").size(), 3u);
  messages->QueueText("X1.1");  // the circuit form finds no sub-circuit
  EXPECT_EQ(editor.RunEditNodeMenu(1), 0);
  EXPECT_EQ(messages->Last().text, "Could not find Circuit X1!");

  // A pin typed in another case connects to the element's own pin name.
  auto diode = Pack("DD", "DPCK", 2, {"D1"}, "DIODE");
  diode->Circuit()->Node("K", "INT");
  diode->Circuit()->Node("J", "INT");
  editor.SetDevice(diode);
  SelectNode("K");
  messages->QueueText("D1.c");
  EXPECT_EQ(editor.RunEditNodeMenu(0), 1);
  EXPECT_EQ(Connections(*diode, "K"), Texts{"D1.C"});

  // "Delete Node" after Yes only.
  SelectNode("J");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor.RunEditNodeMenu(3), 0);
  EXPECT_NE(diode->Circuit()->Nodes().Item(std::string_view("J")), nullptr);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(editor.RunEditNodeMenu(3), 1);
  EXPECT_EQ(messages->Last().text, "Delete the current node?");
  EXPECT_EQ(diode->Circuit()->Nodes().Item(std::string_view("J")), nullptr);
}

TEST_F(DeviceCircuitCommandsTest, AutoConnectByStyle) {
  auto eight = [](const char* prefix) {
    Texts names;
    for (int k = 1; k <= 8; ++k) names.push_back(prefix + std::to_string(k));
    return names;
  };
  struct Case {
    const char* name;
    int pins;
    Texts elements;
    int style;
    std::string common, letter, elementType;
    std::vector<std::pair<std::string, Texts>> expected;  // node, its connections
  } cases[] = {
      {"common 9",
       9,
       eight("R"),
       1,
       "9",
       "",
       "RES",
       {{"1", {"R1.1"}},
        {"8", {"R8.1"}},
        {"9", {"R1.2", "R2.2", "R3.2", "R4.2", "R5.2", "R6.2", "R7.2", "R8.2"}}}},
      {"adjacent, 6 pins, 2 elements",
       6,
       {"R1", "R2"},
       2,
       "",
       "",
       "RES",
       {{"1", {"R1.1"}}, {"2", {"R1.2"}}, {"3", {"R2.1"}}, {"4", {"R2.2"}}, {"5", {}}, {"6", {}}}},
      {"opposite, 8 pins",
       8,
       {"R1", "R2", "R3", "R4"},
       3,
       "",
       "",
       "RES",
       {{"1", {"R1.1"}}, {"4", {"R4.1"}}, {"5", {"R4.2"}}, {"8", {"R1.2"}}}},
      {"diode common anode",
       3,
       {"D1", "D2"},
       1,
       "3",
       "a",
       "DIODE",
       {{"1", {"D1.C"}}, {"2", {"D2.C"}}, {"3", {"D1.A", "D2.A"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Pack(c.name, "RPCK", c.pins, c.elements, c.elementType);
    gsAutoConnectPackPins(*d, c.style, c.common, c.letter);
    for (const auto& [node, connections] : c.expected) EXPECT_EQ(Connections(*d, node), connections) << node;
  }

  // Through the menu: Yes/No for a resistor pack; a diode pack is asked for its letter, the
  // opposite range from the pin count; the pins then follow the circuit.
  auto r = Pack("R6", "RPCK", 6, {"R1", "R2"});
  editor.SetDevice(r);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(editor.RunAutoConnectMenu(1), 0);
  EXPECT_EQ(messages->Last().text, "This will set all pin to circuit connections! Continue?");
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  // The connected device's tree opens whole, hidden while it grows and shown again after.
  auto& tree = editor.DeviceTree();
  struct ShownLog final : platform::TreeViewWindow {
    Texts log;
    void BeginInsert(const platform::TreeNode*, int32_t) override {}
    void EndInsert() override {}
    void BeginRemove(const platform::TreeNode*, int32_t) override {}
    void EndRemove() override {}
    void BeginReset() override {}
    void EndReset() override {}
    void NodeChanged(const platform::TreeNode&) override {}
    void ExpandedChanged(const platform::TreeNode& node) override {
      if (node.Expanded()) log.push_back("expanded");
    }
    void SelectionChanged(const platform::TreeNode*) override {}
    void ScrollTo(const platform::TreeNode&) override {}
    void VisibleChanged(bool visible) override { log.push_back(visible ? "shown" : "hidden"); }
  } window;
  platform::TreeViewWindow* const before = tree.Window();
  tree.SetWindow(&window);
  EXPECT_EQ(editor.RunAutoConnectMenu(1), 4);
  tree.SetWindow(before);
  ASSERT_GE(window.log.size(), 2u);
  EXPECT_EQ(window.log.front(), "hidden");
  EXPECT_EQ(window.log.back(), "shown");
  EXPECT_TRUE(tree.Visible());
  EXPECT_EQ(r->PinFunction(1), PF::qvPFAnalog);
  EXPECT_EQ(r->PinFunction(6), PF::qvPFIntNC);

  auto dp = Pack("D8", "DPCK", 8, {"D1", "D2", "D3", "D4"}, "DIODE");
  editor.SetDevice(dp);
  messages->QueueText("c");
  EXPECT_EQ(editor.RunAutoConnectMenu(2), 8);
  EXPECT_EQ(messages->Last().text, "Enter the low package pin value (1 - 3) diode pin (A or C)");
  EXPECT_EQ(Connections(*dp, "1"), Texts{"D1.C"});
  EXPECT_EQ(Connections(*dp, "8"), Texts{"D1.A"});
  messages->QueueText("");  // no common pin: nothing connected
  EXPECT_EQ(editor.RunAutoConnectMenu(0), 0);
}

TEST_F(DeviceCircuitCommandsTest, ElementsRevaluedAndDeletedWithTheirConnections) {
  auto d = Pack("RN", "RPCK", 3, {"R1", "R2"});
  gsAutoConnectPackPins(*d, 2, "", "");  // R1 on pins 1 and 2, R2 on 3
  d->Circuit()->Node("2")->ConnectDef("R2", "2", "ELEMENT");
  editor.SetDevice(d);
  auto& tree = editor.DeviceTree();
  const std::string elements = "DV|RN|CKT||CKTES|";
  tree.UserExpand(elements);
  editor.NodeClickDeviceDef(*tree.Find(elements + "CKTE|R1|"), 1);

  messages->QueueText("abc");
  EXPECT_FALSE(editor.RunEditElementMenu(0));
  EXPECT_EQ(messages->Last().text, "Invalid Value: abc");
  EXPECT_FLOAT_EQ(d->Circuit()->Elements().Item(std::string_view("R1"))->Value(1)->Value(), 0);
  messages->QueueText("2.2K");
  EXPECT_TRUE(editor.RunEditElementMenu(0));
  EXPECT_FLOAT_EQ(d->Circuit()->Elements().Item(std::string_view("R1"))->Value(1)->Value(), 2200);

  // R1 deleted: its connections leave every node; pin 1, now free, becomes IntNC.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(editor.RunEditElementMenu(2));
  EXPECT_EQ(messages->Last().text, "Delete the element R1 from the circuit?");
  EXPECT_EQ(d->Circuit()->Elements().Item(std::string_view("R1")), nullptr);
  EXPECT_EQ(Connections(*d, "1"), Texts{});
  EXPECT_EQ(Connections(*d, "2"), Texts{"R2.2"});
  EXPECT_EQ(d->PinFunction(1), PF::qvPFIntNC);
  EXPECT_EQ(d->PinFunction(2), PF::qvPFAnalog);

  // "Delete All Elements" after Yes: the elements and their connections go; the pins keep the
  // functions they had (pin 2 stays Analog although nothing is connected to it any more).
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  editor.RunEditElementsMenu(4);
  EXPECT_EQ(d->Circuit()->Elements().Count(), 0);
  EXPECT_EQ(Connections(*d, "2"), Texts{});
  EXPECT_EQ(d->PinFunction(2), PF::qvPFAnalog);
}

TEST_F(DeviceCircuitCommandsTest, SuggestedNamesAreTheFirstFreeOnes) {
  auto d = Pack("Q", "OTHER", 0, {});
  auto c = d->Circuit();
  c->Node("1", "EXT");
  c->Node("3", "EXT");
  c->Node("Int2", "INT");
  c->Element("FT1", "NFET");
  c->Element("T1", "NPN");
  c->Element("R2", "RES");
  int fet = -1, resistor = -1;
  const auto& defaults = DeviceLib().DeviceDefaults;
  for (size_t i = 0; i < defaults.size(); ++i) {
    if (defaults[i].ElementType == "NFET") fet = static_cast<int>(i);
    if (defaults[i].ElementType == "RES") resistor = static_cast<int>(i);
  }
  ASSERT_GE(fet, 0);
  ASSERT_GE(resistor, 0);
  EXPECT_EQ(gfGetNextNodeName(c.get(), ""), "2");
  EXPECT_EQ(gfGetNextNodeName(c.get(), "Int"), "Int1");
  EXPECT_EQ(gfGetNextElementName(c.get(), fet), "FT2");
  EXPECT_EQ(gfGetNextElementName(c.get(), resistor), "R1");

  // The prompts offer them; the answers add what is missing.
  editor.SetDevice(d);
  messages->QueueText("2-4");
  EXPECT_TRUE(editor.RunEditNodesMenu(0));
  EXPECT_EQ(messages->Last().defaultText, "2");
  EXPECT_EQ(messages->Last().title, "Add External Node");
  EXPECT_NE(c->Nodes().Item(std::string_view("4")), nullptr);
  messages->QueueText("R1-R3");
  EXPECT_TRUE(editor.RunAddElementMenu(resistor));
  EXPECT_EQ(messages->Last().text, "Enter the Resistor name or sequence (R1-R8).");
  EXPECT_EQ(messages->Last().defaultText, "R1");
  EXPECT_EQ(c->Elements().Count(), 5);
  messages->QueueText("");
  EXPECT_FALSE(editor.RunAddElementMenu(fet));
  EXPECT_EQ(c->Elements().Count(), 5);
}

}  // namespace
}  // namespace qx::test
