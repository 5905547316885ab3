// The circuit editor core on a hand-made board: binding, adding and removing parts, the pin rules
// by net class, re-deriving the marks, the part name lists and the quiet nested builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/testers/circuit_edit.h"
#include "app/views/part_def_commands.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using NC = qsb::qviGCNetClass;
using Texts = std::vector<std::string>;
using TapNetTable = clsCircuitEdit::TapNetTable;

class CircuitEditTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    other = product->CircuitBoards().Add("B2");
    Net("S1", NC::qvNCSignal);
    Net("S2", NC::qvNCSignal);
    Net("GND", NC::qvNCGround);
    Net("VCC", NC::qvNCFixed);
    Net("UNU", NC::qvNCUnused);
    Net("NCI", NC::qvNCInternalNoConnect);
    Net("OPEN", NC::qvNCSignal)->SetNoConnect(true);
    u1 = Part("U1", "IC", {"S1", "S2", "GND", "VCC", "UNU", "NCI", "OPEN"});
    u2 = Part("U2", "IC", {"S1", "GND", "UNU", "NCI", "OPEN", "VCC"});
    r1 = Part("R1", "RES", {"S2", "VCC"});  // a pull-up on S2
    c1 = Part("C1", "CAP", {"VCC", "GND"});
    circuit = board->Circuits()->Add("Rail", "Rail");
    edit.AddedElement = [this](const std::shared_ptr<qsb::CircuitElement>& e) { added.push_back(e->Name()); };
    edit.RemovedElement = [this] { ++removed; };
    edit.ChangedCircuit = [this](const std::shared_ptr<qsb::Circuit>& c) { changed.push_back(c); };
  }
  std::shared_ptr<qsb::Net> Net(const std::string& name, NC cls) {
    auto net = board->Nets()->Add(name);
    net->SetClass(cls);
    if (cls != NC::qvNCInternalNoConnect) net->SetNoConnect(false);
    return net;
  }
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::string& type, const Texts& nets) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    for (size_t i = 0; i < nets.size(); ++i)
      p->PinAdd1(std::to_string(i + 1), static_cast<float>(i), 0, qsb::qviSides::qvTop,
                 board->Nets()->LookUp(nets[i])->ID(), {}, {});
    p->SetPartType(type);
    return p;
  }
  static std::string Marks(const std::shared_ptr<qsb::CircuitElement>& e) {
    std::string out;
    for (int32_t i = 1; i <= e->Part()->PinCount(); ++i) out += e->IncludePartPin(i) ? '1' : '0';
    return out;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board, other;
  std::shared_ptr<qsb::Part> u1, u2, r1, c1;
  std::shared_ptr<qsb::Circuit> circuit;
  std::shared_ptr<qsb::Device> device;
  clsCircuitEdit edit;
  Texts added;
  int removed = 0;
  std::vector<std::shared_ptr<qsb::Circuit>> changed;
};

TEST_F(CircuitEditTest, BindingUnbindsTheSubCircuitAndBuildsTheNetClassTable) {
  auto sub = std::make_shared<qsb::Circuit>();
  edit.SetSubCircuit(sub);
  board->Nets()->LookUp("S1")->SetTag("old");
  edit.SetCircuit(circuit);
  EXPECT_FALSE(edit.SubCircuit());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], circuit);
  EXPECT_EQ(edit.NetClass(board->Nets()->LookUp("GND")->ID()), static_cast<int32_t>(NC::qvNCGround));
  EXPECT_EQ(edit.NetClass(0), 0);
  EXPECT_EQ(edit.NetClass(1000000), 0);
  EXPECT_EQ(board->Nets()->LookUp("S1")->Tag(), "");
  edit.SetCircuit(nullptr);
  EXPECT_EQ(edit.NetClass(board->Nets()->LookUp("GND")->ID()), 0);
  EXPECT_EQ(changed.size(), 2u);
  EXPECT_FALSE(edit.HasPart("U1"));
}

TEST_F(CircuitEditTest, PinsAreMarkedByTheSharedNetsClass) {
  edit.SetCircuit(circuit);
  Program().flags.gbDataChanged = false;
  auto e1 = edit.AddPart(u1, false);
  ASSERT_TRUE(e1);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(Marks(e1), "0000000");
  // Signal nets only; ground, fixed, unused, internal no-connect and no-connect nets mark nothing.
  auto e2 = edit.AddPart(u2, false);
  EXPECT_EQ(Marks(e1), "1000000");
  EXPECT_EQ(Marks(e2), "100000");
  // A pull resistor whose pin 2 is on the shared supply keeps both pins; S2 is shared too.
  auto er = edit.AddPart(r1, false);
  EXPECT_EQ(Marks(er), "11");
  EXPECT_EQ(Marks(e1), "1100000");
  EXPECT_TRUE(edit.HasNode("S1"));
  EXPECT_TRUE(edit.HasNode("S2"));
  EXPECT_FALSE(edit.HasNode("GND"));
  // With power and ground the supply pins join; unused and no-connect nets still do not.
  auto ec = edit.AddPart(c1, true);
  EXPECT_EQ(Marks(ec), "11");
  EXPECT_EQ(Marks(e1), "1111000");
  EXPECT_EQ(Marks(e2), "110001");
  EXPECT_EQ(added, (Texts{"U1", "U2", "R1", "C1"}));
  // Adding again gives the same element and raises the event again.
  EXPECT_EQ(edit.AddPart(u1, false), e1);
  EXPECT_EQ(added.size(), 5u);
  // A pin already included elsewhere marks the new element's pin even on a ground net.
  auto u3 = Part("U3", "IC", {"GND", "UNU"});
  auto e3 = edit.AddPart(u3, false);
  EXPECT_EQ(Marks(e3), "10");
  // A part of another board is added without marks.
  auto far = other->Parts()->Add("U9", qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
  far->PinAdd1("1", 0, 0, qsb::qviSides::qvTop, 0, {}, {});
  auto e9 = edit.AddPart(far, false);
  ASSERT_TRUE(e9);
  EXPECT_EQ(Marks(e9), "0");
  EXPECT_EQ(edit.AddPart(nullptr, true), nullptr);

  // Re-deriving: signal nets shared by two elements only (no-connect marks are not consulted).
  edit.RefreshConnections();
  EXPECT_EQ(Marks(e1), "1100001");
  EXPECT_EQ(Marks(e2), "100010");
  EXPECT_EQ(Marks(ec), "00");
  EXPECT_EQ(Marks(er), "10");
}

TEST_F(CircuitEditTest, RemovingFindsRenamedPartsAndSubCircuitsTakeTheParts) {
  edit.SetCircuit(circuit);
  auto e1 = edit.AddPart(u1, false);
  auto e2 = edit.AddPart(u2, false);
  u1->SetName("U1A");  // the element stays under its old key
  EXPECT_TRUE(edit.HasPart("U1A"));
  edit.RemovePart(u1);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(edit.HasPart("U1"));
  EXPECT_FALSE(edit.HasPart("U1A"));
  EXPECT_EQ(Marks(e1), "0000000");
  edit.RemovePart(u1);  // no longer there: no event
  edit.RemovePart(nullptr);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(circuit->Elements().Count(), 1);

  auto sub = std::make_shared<qsb::Circuit>();
  sub->SetCircuitBoard(board.get());
  edit.SetSubCircuit(sub);
  edit.AddPart(r1, false);
  EXPECT_EQ(sub->Elements().Count(), 1);
  EXPECT_FALSE(edit.HasPart("R1"));  // the bound circuit, never the sub-circuit
  (void)e2;
}

TEST_F(CircuitEditTest, LoopbackCircuitsAskForConnectorsAndBuildersStayQuiet) {
  circuit->SetTestType(qsb::qviPartTestType::qvPTTBSCANLoopback);
  edit.SetCircuit(circuit);
  Program().flags.gbDataChanged = false;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(edit.AddPart(u1, false), nullptr);
  EXPECT_TRUE(Program().flags.gbDataChanged);
  EXPECT_EQ(messages->Last().text, "U1 is not a Connector. Add anyway?");
  auto j1 = Part("J1", "CONN", {"S1"});
  EXPECT_EQ(edit.AddPart(j1, false), nullptr);
  EXPECT_EQ(messages->Last().text, "Added 0 loopback connections!");  // no scan-tested part
  EXPECT_TRUE(added.empty());

  // Nested builders share one flag: the inner one's end clears it, so what the outer one adds
  // after it is raised.
  circuit->SetTestType(qsb::qviPartTestType::qvPTTNone);
  {
    clsCircuitEdit::Building outer(edit);
    edit.AddPartsToCircuit({"u1", " U2 ", "NOPE"});  // looked up trimmed and in any case
    EXPECT_TRUE(added.empty());
    EXPECT_FALSE(edit.mbBuilding());
    edit.AddPart(r1, false);
    EXPECT_EQ(added, (Texts{"R1"}));
  }
  EXPECT_EQ(circuit->Elements().Count(), 3);
  edit.AddPart(c1, false);
  EXPECT_EQ(added, (Texts{"R1", "C1"}));
}

TEST_F(CircuitEditTest, PartNamesOfANetAndOfConnectedParts) {
  auto s1 = board->Nets()->LookUp("S1");
  auto u4 = Part("U4", "IC", {"S1", "S1"});
  std::vector<std::string> names;
  EXPECT_EQ(clsCircuitEdit::pfGetNetPartNames(*s1, names), 3);
  EXPECT_EQ(names, (Texts{"U1", "U2", "U4"}));
  EXPECT_EQ(clsCircuitEdit::pfGetNetPartNames(*board->Nets()->LookUp("GND"), names), 0);
  EXPECT_EQ(names, (Texts{""}));
  edit.SetCircuit(circuit);
  edit.AddPart(u2, false);
  // U1's signal nets reach U2 (in the circuit), U4 and R1; supply, unused and no-connect nets do not.
  EXPECT_EQ(edit.pfGetConnectedPartNames(*u1, names), 2);
  EXPECT_EQ(names, (Texts{"U4", "R1"}));
}

TEST_F(CircuitEditTest, SubCircuitsAndTheTestablePartRule) {
  Program().flags.gbDataChanged = false;
  EXPECT_FALSE(edit.AddSubCircuit("X"));  // no bound circuit, still marked changed
  EXPECT_TRUE(Program().flags.gbDataChanged);
  edit.SetCircuit(circuit);
  auto x = edit.AddSubCircuit("X");
  ASSERT_TRUE(x);
  EXPECT_EQ(edit.AddSubCircuit("X"), x);
  EXPECT_EQ(x->Key(), "X");
  EXPECT_EQ(x->CircuitBoard(), board.get());

  // Testable two-pin parts: a ground pin with the other net of at most two pins, or two no-connect nets.
  Net("N2", NC::qvNCSignal);
  Net("N3", NC::qvNCSignal);
  Net("VCC2", NC::qvNCFixed);
  auto cap = [&](const std::string& name, const Texts& nets) {
    auto p = Part(name, "CAP", nets);
    p->SetDevice(device);
    return p;
  };
  device = product->Devices().Add("C-100N");
  auto ca = cap("CA", {"GND", "N2"});
  Part("T1", "X", {"N2"});
  auto cb = cap("CB", {"N3", "GND"});
  Part("T2", "X", {"N3"});
  Part("T3", "X", {"N3"});
  auto nc = Part("CN", "CAP", {"OPEN", "OPEN"});
  board->Nets()->RecountNetPins();
  EXPECT_TRUE(clsCircuitEdit::pfIsTestablePart(*ca));
  EXPECT_FALSE(clsCircuitEdit::pfIsTestablePart(*cb));
  EXPECT_TRUE(clsCircuitEdit::pfIsTestablePart(*nc));
  auto decoupling = cap("CD", {"VCC", "GND"});
  auto twoSupplies = cap("CE", {"VCC", "VCC2"});
  auto otherDevice = Part("CF", "CAP", {"GND", "VCC"});
  otherDevice->SetDevice(product->Devices().Add("C-1U"));
  edit.SetCircuit(circuit);  // the class table of the board as it is now
  edit.pfAddTestablePart(nc);  // no device: nothing
  EXPECT_EQ(circuit->Circuits().Count(), 1);
  edit.pfAddTestablePart(ca);
  auto sub = circuit->Circuits().Item(std::string_view("C-100N"));
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->TestType(), qsb::qviPartTestType::qvPTTInCircuit);
  Texts names;
  for (const auto& e : sub->Elements()) names.push_back(e->Name());
  EXPECT_EQ(names, (Texts{"CA", "CD"}));
  auto ea = sub->Elements().Item(std::string_view("CA"));
  EXPECT_EQ(Marks(ea), "11");
  EXPECT_EQ(ea->PinTest(2), qsb::qviPartTestType::qvPTTInCircuit);
  EXPECT_EQ(Marks(sub->Elements().Item(std::string_view("CD"))), "00");

  // The pull-resistor rule by the classes of pins 1 and 2.
  struct Pull {
    NC a, b;
    const char* want;
  } const pulls[] = {{NC::qvNCFixed, NC::qvNCSignal, "11"},   {NC::qvNCCritical, NC::qvNCGround, "11"},
                     {NC::qvNCFixed, NC::qvNCGround, "00"},   {NC::qvNCFixed, NC::qvNCClk, "00"},
                     {NC::qvNCUnused, NC::qvNCGround, "00"}};
  for (const Pull& p : pulls) {
    auto e = std::make_shared<qsb::CircuitElement>();
    e->SetPart(r1);
    clsCircuitEdit::psIncludePullPins(*e, static_cast<int32_t>(p.a), static_cast<int32_t>(p.b));
    EXPECT_EQ(Marks(e), p.want);
  }
  (void)decoupling;
  (void)twoSupplies;
}

TEST_F(CircuitEditTest, LoopbackPinsArePairedByScanType) {
  edit.SetCircuit(circuit);
  auto j1 = Part("J1", "CONN", {"S1", "S2", "GND", "VCC"});
  struct Case {
    std::vector<int32_t> types, connectorPins;
    int32_t pairs;
    std::vector<bool> paired;
  } const cases[] = {
      {{1, 1, 2}, {1, 2, 3}, 1, {true, false, true}},  // the first In with the Out
      {{2, 3, 1}, {1, 2, 3}, 2, {true, true, true}},   // Out with InOut, then with In
      {{3, 3}, {0, 2}, 0, {false, false}},             // a record without a connector pin
  };
  for (const Case& c : cases) {
    std::vector<clsCircuitEdit::LoopbackPinRecord> records(c.types.size() + 1);
    for (size_t i = 0; i < c.types.size(); ++i) records[i + 1] = {false, c.types[i], c.connectorPins[i]};
    std::shared_ptr<qsb::CircuitElement> connector;
    EXPECT_EQ(edit.pfPairLoopbackPins(u1, j1, records, connector), c.pairs);
    for (size_t i = 0; i < c.paired.size(); ++i) EXPECT_EQ(records[i + 1].Paired, c.paired[i]) << i;
    EXPECT_EQ(connector != nullptr, c.pairs > 0);
  }
  auto sub = circuit->Circuits().Item(std::string_view("U1<<->>J1"));
  ASSERT_TRUE(sub);
  auto scan = sub->Elements().Item(std::string_view("U1"));
  EXPECT_EQ(scan->TestType(), qsb::qviPartTestType::qvPTTBoundaryScan);
  EXPECT_EQ(Marks(scan), "1110000");
  EXPECT_EQ(Marks(sub->Elements().Item(std::string_view("J1"))), "1110");
  EXPECT_EQ(sub->Elements().Item(std::string_view("J1"))->PinTest(3), qsb::qviPartTestType::qvPTTBSCANLoopback);
}

TEST_F(CircuitEditTest, PinsOnANetNodeOrderAndRemovingANet) {
  EXPECT_THROW(edit.AddPinsOnNet(board->Nets()->LookUp("S1")), std::logic_error);
  edit.SetCircuit(circuit);
  EXPECT_EQ(edit.AddPinsOnNet(nullptr), 0);
  edit.AddPart(u2, false);
  auto x = edit.AddSubCircuit("X");
  auto u5 = Part("U5", "IC", {"S1"});
  x->AddElement(u5);
  // S1 adds U1 and U5 (U2 is there); the pins of the circuit and of the sub-circuit count.
  EXPECT_EQ(edit.AddPinsOnNet(board->Nets()->LookUp("S1")), 4);
  EXPECT_TRUE(edit.HasPart("U1"));
  EXPECT_TRUE(edit.HasPart("U5"));
  EXPECT_EQ(edit.AddPinsOnNet(board->Nets()->LookUp("S1")), 4);  // included pins count again
  // A ground net adds no part and includes the pins of the elements there.
  EXPECT_EQ(edit.AddPinsOnNet(board->Nets()->LookUp("GND")), 2);
  EXPECT_FALSE(edit.HasPart("C1"));

  edit.AddPinsOnNet(board->Nets()->LookUp("VCC"));
  board->Nets()->LookUp("S1")->SetClass(NC::qvNCTapPort);
  std::vector<std::shared_ptr<qsb::CircuitNode>> sorted;
  clsCircuitEdit::SortNodes(sorted, circuit.get(), board.get(), 1);
  Texts names;
  for (const auto& n : sorted) names.push_back(n->Name());
  EXPECT_EQ(names, (Texts{"S1", "VCC", "GND"}));
  clsCircuitEdit::SortNodes(sorted, circuit.get(), board.get(), 0);
  names.clear();
  for (const auto& n : sorted) names.push_back(n->Name());
  EXPECT_EQ(names, (Texts{"S1", "GND", "VCC"}));

  int removedNodes = 0;
  edit.RemovedNode = [&] { ++removedNodes; };
  edit.RemoveNet(board->Nets()->LookUp("S2"));  // no node: nothing
  EXPECT_EQ(removedNodes, 0);
  edit.RemoveNet(board->Nets()->LookUp("GND"));
  EXPECT_EQ(removedNodes, 1);
  EXPECT_FALSE(edit.HasNode("GND"));
  EXPECT_FALSE(circuit->Elements().Item(std::string_view("U1"))->IncludePartPin(3));
  EXPECT_TRUE(circuit->Elements().Item(std::string_view("U1"))->IncludePartPin(1));

  // Connected parts of U1 not yet in the circuit (R1 on S2).
  std::vector<std::string> parts;
  EXPECT_EQ(edit.ConnectedParts(*u1, parts), 1);
  EXPECT_EQ(parts, (Texts{"R1"}));
  EXPECT_TRUE(edit.pfAddConnectedParts(*u1));
  EXPECT_TRUE(edit.HasPart("R1"));
  EXPECT_FALSE(edit.pfAddConnectedParts(*u1));
}

TEST_F(CircuitEditTest, BuildersBypassCapsGrowthSeriesAndPullParts) {
  Net("VCC2", NC::qvNCFixed);
  Net("N9", NC::qvNCSignal);
  Net("CLK", NC::qvNCClk);
  Net("A", NC::qvNCSignal);
  Net("A2", NC::qvNCSignal);
  Net("B", NC::qvNCNone);
  Part("CX", "CAP", {"VCC", "GND"});
  Part("CY", "CAP", {"GND", "VCC"});
  Part("CZ", "CAP", {"VCC", "VCC2"});
  Part("CS", "CAP", {"S1", "GND"});
  auto u6 = Part("U6", "LOGIC", {"S2", "N9", "B"});
  Part("U7", "IC", {"N9"});
  auto rc = Part("RC", "RES", {"GND", "CLK"});
  auto rb = Part("RB", "RES", {"B", "GND"});
  auto u8 = Part("U8", "IC", {"A", "A2"});
  auto r5 = Part("R5", "RES", {"A", "B"});
  auto j1 = Part("J1", "JUMPER", {"S1", "A2"});
  board->Nets()->RecountNetPins();
  edit.SetCircuit(circuit);

  edit.BuildByPassCaps(*board);
  auto caps = circuit->Circuits().Item(std::string_view("VCC-GND"));
  ASSERT_TRUE(caps);
  Texts names;
  for (const auto& e : caps->Elements()) names.push_back(e->Name() + ":" + Marks(e));
  EXPECT_EQ(names, (Texts{"C1:11", "CX:11", "CY:11"}));
  EXPECT_EQ(circuit->Elements().Count(), 0);
  EXPECT_EQ(circuit->Circuits().Count(), 1);

  // Growth over signal nets from U1, quietly, in the order the parts are reached.
  edit.BuildCircuit(u1);
  names.clear();
  for (const auto& e : circuit->Elements()) names.push_back(e->Name());
  EXPECT_EQ(names, (Texts{"U1", "U2", "CS", "J1", "R1", "U6", "U8", "U7", "RB", "R5"}));
  EXPECT_TRUE(added.empty());
  EXPECT_FALSE(edit.mbBuilding());
  EXPECT_EQ(Marks(circuit->Elements().Item(std::string_view("U7"))), "1");

  // Series and pull parts next to a circuit of U8 alone.
  auto small = board->Circuits()->Add("Small", "Small");
  edit.SetCircuit(small);
  edit.AddPart(u8, false);
  std::shared_ptr<qsb::Net> net;
  EXPECT_TRUE(edit.PartIsSeries(r5.get(), net));
  EXPECT_EQ(net->Name(), "A");
  EXPECT_TRUE(edit.PartIsSeries(j1.get(), net));  // pin 1 on S1 (many pins), pin 2 on A2 (2 pins)
  EXPECT_EQ(net->Name(), "A2");
  EXPECT_FALSE(edit.PartIsSeries(c1.get(), net));  // a supply pin
  EXPECT_FALSE(edit.PartIsSeries(nullptr, net));
  EXPECT_EQ(edit.AddSeriesParts(), 2);  // R5 on A and J1 on A2 touch U8
  EXPECT_EQ(Marks(small->Elements().Item(std::string_view("R5"))), "11");
  EXPECT_EQ(Marks(small->Elements().Item(std::string_view("U8"))), "11");
  EXPECT_EQ(edit.AddSeriesParts(), 0);
  // RB pulls B (class none) down: the builders' rule; RC on a clock net only the pull-up test's.
  EXPECT_FALSE(edit.PartIsPullUp(*rb, net));
  EXPECT_TRUE(edit.PartIsPullUp(*rc, net));
  EXPECT_EQ(net->Name(), "CLK");
  EXPECT_EQ(edit.AddPullUpDownParts(), 1);
  EXPECT_TRUE(edit.HasPart("RB"));
  EXPECT_FALSE(edit.HasPart("RC"));

  // Pull resistors with the logic pins (more than 2 pins) on their signal nets.
  auto pulls = board->Circuits()->Add("Pulls", "Pulls");
  edit.SetCircuit(pulls);
  edit.BuildPullUpPins(*board);
  names.clear();
  for (const auto& e : pulls->Elements()) names.push_back(e->Name() + ":" + Marks(e));
  EXPECT_EQ(names, (Texts{"R1:11", "U6:101", "RB:11"}));

  // The highlight greys the board and blacks the circuit's included nets.
  edit.HighlightCircuit(small.get());
  EXPECT_EQ(board->Nets()->LookUp("A")->Color(), 0);
  EXPECT_EQ(board->Nets()->LookUp("S2")->Color(), 0xDFDFDF);
  EXPECT_EQ(u1->FillColor(qsb::qviSetColor::qvSCScreen), 0xDFDFDF);
  EXPECT_NE(u8->FillColor(qsb::qviSetColor::qvSCScreen), 0xDFDFDF);
  edit.SetCircuit(small);
  edit.ClearHighlightCircuit();
  EXPECT_NE(u1->FillColor(qsb::qviSetColor::qvSCScreen), 0xDFDFDF);
  (void)u6;
}

TEST_F(CircuitEditTest, ScanChainOfThreeDevicesAndLoopbackPairs) {
  for (const char* n : {"TCK", "TMS", "TDI0", "D1", "D2", "TDO3", "X", "Y", "L1", "L2", "L3"}) Net(n, NC::qvNCSignal);
  // A 16-pin device: pins 1 TCK, 2 TMS, 3 TDI, 4 TDO, 5 TRST (when given), 6-8 scan pins.
  auto device16 = [&](const std::string& name, const std::string& type, const std::string& tdi,
                      const std::string& tdo, int pins, bool trst, const Texts& scanNets) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    const Texts tapNets = {"TCK", "TMS", tdi, tdo, trst ? "TCK" : ""};
    for (int i = 1; i <= pins; ++i) {
      std::string net;
      if (i <= 5) net = tapNets[static_cast<size_t>(i - 1)];
      if (i >= 6 && i <= 8 && static_cast<size_t>(i - 6) < scanNets.size()) net = scanNets[static_cast<size_t>(i - 6)];
      p->PinAdd1(std::to_string(i), static_cast<float>(i), 0, qsb::qviSides::qvTop,
                 net.empty() ? 0 : board->Nets()->LookUp(net)->ID(), {}, {});
    }
    using B = qsb::qviBoundaryScanType;
    const B types[] = {B::qvBSTTCK, B::qvBSTTMS, B::qvBSTTDI, B::qvBSTTDO, B::qvBSTRST, B::qvBSTIn, B::qvBSTOut, B::qvBSTInOut};
    for (int i = 1; i <= 8; ++i)
      if (i != 5 || trst) p->SetPinBoundaryScanType(i, types[i - 1]);
    p->SetPartType(type);
    return p;
  };
  auto ua = device16("UA", "LOGIC", "TDI0", "D1", 16, true, {"L1", "L2", "L3"});
  auto ub = device16("UB", "IC", "D1", "D2", 16, false, {});  // the start device need not be LOGIC
  auto uc = device16("UC", "LOGIC", "D2", "TDO3", 16, false, {"L1", "L2"});
  auto ud = device16("UD", "LOGIC", "X", "Y", 16, false, {});  // TCK and TMS only
  auto ue = device16("UE", "LOGIC", "D2", "Y", 15, false, {});  // 15 pins
  auto ui = device16("UI", "IC", "D1", "Y", 16, false, {});    // linked, but not LOGIC
  board->Nets()->RecountNetPins();
  TapNetTable tap{};
  EXPECT_TRUE(clsCircuitEdit::pfPartHasTapPort(board.get(), *ub, tap));
  EXPECT_FALSE(clsCircuitEdit::pfPartHasTapPort(board.get(), *ue, tap));
  EXPECT_EQ(tap, (TapNetTable{0, 0, 0, 0}));

  edit.SetCircuit(circuit);
  edit.BuildBSCANChain(*board, ub);
  Texts names;
  for (const auto& e : circuit->Elements()) names.push_back(e->Name() + ":" + Marks(e).substr(0, 6));
  EXPECT_EQ(names, (Texts{"UB:111100", "UA:111110", "UC:111100"}));
  EXPECT_TRUE(added.empty());
  edit.BuildBSCANChain(*board, ub);  // already there: nothing
  EXPECT_EQ(circuit->Elements().Count(), 3);

  // Loopback: UA carries a scan test, UC does not; J2's pins 3 and 4 share L3.
  auto test = std::make_shared<qsb::PartTest>();
  test->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
  ua->Tests().Add(test, "T14");
  auto j2 = Part("J2", "CONN", {"L1", "L2", "L3", "L3"});
  auto loop = board->Circuits()->Add("Loop", "Loop");
  loop->SetTestType(qsb::qviPartTestType::qvPTTBSCANLoopback);
  edit.SetCircuit(loop);
  EXPECT_EQ(edit.AddPart(j2, false), nullptr);
  EXPECT_EQ(messages->Last().text, "Added 2 loopback connections!");
  auto sub = loop->Circuits().Item(std::string_view("UA<<->>J2"));
  ASSERT_TRUE(sub);
  EXPECT_EQ(Marks(sub->Elements().Item(std::string_view("UA"))).substr(0, 8), "00000111");
  EXPECT_EQ(Marks(sub->Elements().Item(std::string_view("J2"))), "1101");  // the higher pin on L3
  EXPECT_EQ(loop->Circuits().Count(), 1);
  (void)uc;
  (void)ud;
  (void)ui;
}

TEST_F(CircuitEditTest, PartMenuItemsActOnTheProgramsEditor) {
  EXPECT_EQ(gfEditedCircuitName(), "");
  RunLogicMenu(u1.get(), 0);  // no editor: nothing
  EXPECT_EQ(circuit->Elements().Count(), 0);
  gCircuitEdit() = std::make_shared<clsCircuitEdit>();
  gCircuitEdit()->SetCircuit(circuit);
  EXPECT_EQ(gfEditedCircuitName(), "Rail");
  RunLogicMenu(u1.get(), 0);
  RunLogicMenu(c1.get(), 0);  // with power and ground
  auto e1 = circuit->Elements().Item(std::string_view("U1"));
  ASSERT_TRUE(e1);
  EXPECT_EQ(Marks(e1), "0011000");
  RunLogicMenu(u1.get(), 1);
  EXPECT_EQ(circuit->Elements().Count(), 1);
  gCircuitEdit().reset();
}

}  // namespace
}  // namespace qx::test
