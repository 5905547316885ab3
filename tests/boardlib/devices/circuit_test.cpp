// Device and board circuits: building, joining part pins to net nodes, sorting, copying, the
// circuit elements and the board's collection of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

std::string Written(const Circuit& circuit) {
  platform::MemoryTextWriter out;
  circuit.psWriteCircuitXML(out, "");
  return out.Text();
}

// A board with R1 (pins 1 on VCC, 2 on GND) and C1 (pins 1 on GND, 2 unconnected).
class CircuitTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
    board = std::make_shared<CircuitBoard>();
    r1 = board->Parts()->Add("R1");
    c1 = board->Parts()->Add("C1");
    part_links::SetPartType(*r1, "RES");
    r1->PinAdd1("1", 1, 0, qviSides::qvTop, 10, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    r1->PinAdd1("2", 2, 0, qviSides::qvTop, 20, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    c1->PinAdd1("1", 1, 0, qviSides::qvTop, 20, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    c1->PinAdd1("2", 2, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
    board->Nets()->Add("VCC", 10);
    board->Nets()->Add("GND", 20);
  }
  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Part> r1, c1;
};

TEST_F(CircuitTest, BuildingByNameReusesWhatIsThere) {
  Circuit circuit;
  EXPECT_EQ(Written(circuit), "<Circuit>\r\n<TestType>0</TestType>\r\n</Circuit>\r\n");
  circuit.Elements();  // an asked-for, empty collection is written as an empty block
  EXPECT_EQ(
      Written(circuit),
      "<Circuit>\r\n<TestType>0</TestType>\r\n<CircuitElements>\r\n</CircuitElements>\r\n</Circuit>\r\n");

  auto untyped = circuit.Element("R1", "");
  EXPECT_EQ(untyped->Name(), "");
  EXPECT_EQ(untyped->Key(), "");
  EXPECT_EQ(circuit.Element("R1", "RES", "10K"), untyped);  // held under R1: returned unchanged
  auto r2 = circuit.Element("R2", "RES", "10000,OHM");
  EXPECT_EQ(r2->ElementType(), "RES");
  ASSERT_EQ(r2->ValueCount(), 1);
  EXPECT_FLOAT_EQ(r2->Value(1)->Value(), 10000.0f);
  EXPECT_EQ(r2->pfGetElementCircuit(), &circuit);

  auto node = circuit.Node("N1", "TOP", "(1.5, 2)");
  EXPECT_FLOAT_EQ(node->X(), 1.5f);
  EXPECT_FLOAT_EQ(node->Y(), 2.0f);
  EXPECT_EQ(circuit.Node("n1"), node);
  EXPECT_EQ(circuit.Node(""), nullptr);
  EXPECT_TRUE(circuit.pfNodeExists("N1"));

  auto amp = circuit.CircuitRef("AMP", "");
  EXPECT_EQ(amp->Name(), "AMP");
  EXPECT_EQ(amp->Key(), "AMP");
  EXPECT_EQ(circuit.CircuitRef("AMP", "other"), amp);
  EXPECT_EQ(circuit.CircuitRef("", "x"), nullptr);
}

TEST_F(CircuitTest, IncludingAPartPinJoinsItsNetsNode) {
  auto circuit = board->Circuits()->Add("Test", "T1");
  EXPECT_EQ(circuit->CircuitBoard(), board.get());
  auto element = circuit->AddElement(r1);
  EXPECT_EQ(circuit->AddElement(r1), element);
  EXPECT_EQ(element->ElementType(), "RES");
  EXPECT_EQ(circuit->PinCount(), 0);

  element->SetIncludePartPin(2, true);
  auto gnd = circuit->Nodes().Item("GND");
  ASSERT_NE(gnd, nullptr);
  EXPECT_EQ(gnd->Connected("R1", "2")->ConnectType(), "Pin");
  EXPECT_EQ(element->PinNode(2), gnd);
  EXPECT_EQ(circuit->PinCount(), 1);
  EXPECT_EQ(circuit->AddNode(board->Nets()->LookUpID(20)), gnd);

  element->SetIncludePartPin(2, false);
  EXPECT_EQ(gnd->Connected("R1", "2"), nullptr);
  EXPECT_EQ(circuit->Nodes().Item("GND"), gnd);  // the node stays
  EXPECT_EQ(element->PinNode(2), nullptr);

  // An unconnected pin is included without a node.
  auto cap = circuit->AddElement(c1);
  cap->SetIncludePartPin(2, true);
  EXPECT_TRUE(cap->IncludePartPin(2));
  EXPECT_EQ(circuit->Nodes().Count(), 1);
  EXPECT_FALSE(cap->IncludePartPin(3));  // above the part's pins
}

// A connection held without a key (as a file can give it) goes like any other when its pin is
// excluded or its node is told "NoConnect".
TEST_F(CircuitTest, ConnectionsWithoutAKeyAreRemovedToo) {
  auto circuit = board->Circuits()->Add("Test", "T1");
  auto element = circuit->AddElement(r1);
  auto gnd = circuit->AddNode(board->Nets()->LookUpID(20));
  auto vcc = circuit->AddNode(board->Nets()->LookUpID(10));
  for (const auto& [node, item] : {std::pair{gnd, "2"}, std::pair{vcc, "1"}}) {
    auto keyless = std::make_shared<CircuitConnection>();
    keyless->SetObjectRef("R1");
    keyless->SetItemRef(item);
    keyless->SetConnectType("Pin");
    node->Connections().Add(keyless, "");
  }
  element->SetIncludePartPin(2, true);
  EXPECT_EQ(gnd->Connections().Count(), 1);  // found: no second connection
  element->SetIncludePartPin(2, false);
  EXPECT_EQ(gnd->Connections().Count(), 0);
  EXPECT_EQ(vcc->ConnectDef("R1", "1", "NoConnect"), nullptr);
  EXPECT_EQ(vcc->Connections().Count(), 0);
}

TEST_F(CircuitTest, BoardCircuitsRoundTripAndRebindTheirParts) {
  auto circuit = board->Circuits()->Add("Test", "T1");
  auto element = circuit->AddElement(r1);
  element->SetIncludePartPin(1, true);
  element->SetIncludePartPin(2, true);
  element->SetPinScore(2, qviSOQ::qvSOQOpens, qviTestScore::qvTSFull);
  platform::MemoryTextWriter out;
  psWriteCircuitsXML(*board->Circuits(), out, "  ");
  const std::string text = out.Text();
  EXPECT_NE(text.find("  <IncludePins>\r\n  <Pin>1|0|0|0</Pin>\r\n  <Pin>2|0|2|0</Pin>\r\n"),
            std::string::npos);

  // Read into another board holding the same parts: pins, nodes and connections come back.
  CircuitsCollection read;
  read.psSetOwner(board.get());
  platform::MemoryTextReader in(Body(text));
  psReadCircuitsXML(read, in);
  auto back = read.Item("T1");
  ASSERT_NE(back, nullptr);
  auto backElement = back->Elements().Item("R1");
  EXPECT_EQ(backElement->Part(), r1);
  EXPECT_EQ(backElement->PinScore(2, qviSOQ::qvSOQOpens), qviTestScore::qvTSFull);
  EXPECT_NE(back->Nodes().Item("VCC")->Connected("R1", "1"), nullptr);
  platform::MemoryTextWriter again;
  psWriteCircuitsXML(read, again, "  ");
  EXPECT_EQ(again.Text(), text);

  // Without the part the name stays and the included pins are passed over.
  CircuitsCollection loose;
  platform::MemoryTextReader in2(Body(text));
  psReadCircuitsXML(loose, in2);
  auto looseElement = loose.Item("T1")->Elements().Item("R1");
  EXPECT_EQ(looseElement->Name(), "R1");
  EXPECT_EQ(looseElement->Part(), nullptr);
  EXPECT_EQ(looseElement->IncludedPinsCount(), 0);

  CircuitsCollection empty;
  platform::MemoryTextWriter none;
  psWriteCircuitsXML(empty, none, "");
  EXPECT_EQ(none.Text(), "");
}

TEST_F(CircuitTest, ReadingDropsRepeatedElementAndNodeKeys) {
  const std::string text =
      "<CircuitElements>\r\n<CircuitElement>\r\n<Name>R1</Name>\r\n<Key>R1</Key>\r\n<Type>RES</Type>\r\n"
      "</CircuitElement>\r\n<CircuitElement>\r\n<Name>R1</Name>\r\n<Key>R1</Key>\r\n<Type>CAP</Type>\r\n"
      "</CircuitElement>\r\n</CircuitElements>\r\n<CircuitNodes>\r\n<CircuitNode>\r\n<Name>A</Name>\r\n"
      "<Key>A</Key>\r\n</CircuitNode>\r\n<CircuitNode>\r\n<Name>B</Name>\r\n<Key>A</Key>\r\n</"
      "CircuitNode>\r\n"
      "</CircuitNodes>\r\n</Circuit>\r\n";
  Circuit circuit;
  platform::MemoryTextReader in(text);
  circuit.psReadCircuitXML(in);
  ASSERT_EQ(circuit.Elements().Count(), 1);
  EXPECT_EQ(circuit.Elements().Item(1)->ElementType(), "RES");
  ASSERT_EQ(circuit.Nodes().Count(), 1);
  EXPECT_EQ(circuit.Nodes().Item(1)->Name(), "A");
}

TEST_F(CircuitTest, SortOrdersByNameAndKeepsKeys) {
  Circuit circuit;
  for (const char* name : {"R10", "R2", "C1"}) circuit.Element(name, "RES");
  circuit.SortElements();
  std::vector<std::string> order;
  for (const auto& e : circuit.Elements()) order.push_back(e->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"C1", "R2", "R10"}));
  EXPECT_EQ(circuit.Elements().Item("r10")->Name(), "R10");
  Circuit empty;
  empty.SortNodes();  // nothing to sort: nothing created
  EXPECT_EQ(Written(empty), "<Circuit>\r\n<TestType>0</TestType>\r\n</Circuit>\r\n");
}

TEST_F(CircuitTest, CopyMakesAnIndependentExactCopy) {
  Circuit source;
  source.SetName("Filter");
  source.SetKey("F");
  auto r = source.Element("R1", "RES", "1000,OHM,1,1");
  r->SetHiValuePin(1, "1");
  r->SetLoValuePin(1, "2");
  r->Value(1)->SetValueStr("dropped");
  r->PinDef("1", "ANALOG");
  source.Node("N1")->ConnectDef("R1", "1", "Pin");
  source.CircuitRef("AMP", "U1")->Element("Q1", "TRANSISTOR");

  Circuit target;
  target.SetTestType(qviPartTestType::qvPTTShorts);
  target.Element("OLD", "CAP");
  target.Node("OLD");
  target.CircuitRef("OLD", "");
  source.Copy(target);
  EXPECT_EQ(target.TestType(), qviPartTestType::qvPTTShorts);
  ASSERT_EQ(target.Elements().Count(), 1);
  auto copy = target.Elements().Item("R1");
  EXPECT_EQ(copy->HiValuePin(1), "1");
  EXPECT_EQ(copy->LoValuePin(1), "2");
  EXPECT_FLOAT_EQ(copy->Value(1)->Value(), 1000.0f);
  EXPECT_EQ(copy->Value(1)->ValueStr(), "");
  EXPECT_EQ(copy->pfGetElementCircuit(), nullptr);
  EXPECT_EQ(target.Nodes().Count(), 1);
  ASSERT_EQ(target.Circuits().Count(), 1);
  EXPECT_NE(target.Circuits().Item("AMP")->Elements().Item("Q1"), nullptr);

  copy->SetName("CHANGED");
  target.Nodes().Item("N1")->ConnectDef("X", "1", "Pin");
  EXPECT_EQ(r->Name(), "R1");
  EXPECT_EQ(source.Nodes().Item("N1")->Connections().Count(), 1);

  // Copying a circuit onto itself keeps it whole.
  source.Copy(source);
  ASSERT_EQ(source.Elements().Count(), 1);
  EXPECT_EQ(source.Elements().Item("R1")->ValueCount(), 1);
  EXPECT_EQ(source.Nodes().Item("N1")->Connections().Count(), 1);
  EXPECT_NE(source.Circuits().Item("AMP")->Elements().Item("Q1"), nullptr);
}

// A circuit that holds itself (or its parent) among its sub-circuits must not make copying,
// writing or releasing run on without end.
TEST_F(CircuitTest, SelfContainingCircuitsEnd) {
  auto outer = std::make_shared<Circuit>();
  outer->SetKey("OUT");
  auto inner = outer->CircuitRef("IN", "");
  inner->Circuits().Add(outer, "OUT");  // inner holds its parent
  outer->Circuits().Add(outer, "SELF");

  Circuit copy;
  outer->Copy(copy);
  ASSERT_EQ(copy.Circuits().Count(), 1);
  EXPECT_EQ(copy.Circuits().Item("IN")->Circuits().Count(), 0);

  const std::string text = Written(*outer);
  EXPECT_EQ(text,
            "<Circuit>\r\n<Key>OUT</Key>\r\n<TestType>0</TestType>\r\n<SubCircuits>\r\n<Circuit>\r\n<Key>IN</"
            "Key>\r\n"
            "<Name>IN</Name>\r\n<TestType>0</TestType>\r\n<SubCircuits>\r\n</SubCircuits>\r\n</Circuit>\r\n"
            "</SubCircuits>\r\n</Circuit>\r\n");
  outer->psReleaseCircuit();  // also breaks the ownership cycle
  EXPECT_EQ(Written(*outer), "<Circuit>\r\n<Key>OUT</Key>\r\n<TestType>0</TestType>\r\n</Circuit>\r\n");
}

// Releasing a circuit leaves it, and each of its sub-circuits, without collections and without
// its board.
TEST_F(CircuitTest, ReleasingDropsTheCollectionsAndTheBoard) {
  auto circuit = board->Circuits()->Add("Test", "T1");
  circuit->AddElement(r1)->SetIncludePartPin(1, true);
  auto sub = circuit->CircuitRef("SUB", "");
  sub->SetCircuitBoard(board.get());
  ASSERT_EQ(circuit->CircuitBoard(), board.get());
  circuit->psReleaseCircuit();
  EXPECT_EQ(circuit->CircuitBoard(), nullptr);
  EXPECT_EQ(sub->CircuitBoard(), nullptr);
  EXPECT_EQ(Written(*circuit),
            "<Circuit>\r\n<Key>T1</Key>\r\n<Name>Test</Name>\r\n<TestType>0</TestType>\r\n</Circuit>\r\n");
}

TEST_F(CircuitTest, NestingBeyondTheLimitIsRefused) {
  std::string deep;
  for (int i = 0; i < kMaxCircuitNesting + 1; ++i) deep += "<SubCircuits>\r\n<Circuit>\r\n";
  Circuit circuit;
  platform::MemoryTextReader in(deep);
  EXPECT_THROW(circuit.psReadCircuitXML(in), platform::Error);

  std::string fine;
  for (int i = 0; i < 3; ++i) fine += "<SubCircuits>\r\n<Circuit>\r\n<Key>K</Key>\r\n";
  for (int i = 0; i < 3; ++i) fine += "</Circuit>\r\n</SubCircuits>\r\n";
  fine += "</Circuit>\r\n";
  Circuit ok;
  platform::MemoryTextReader in2(fine);
  ok.psReadCircuitXML(in2);
  EXPECT_NE(ok.Circuits().Item("K")->Circuits().Item("K")->Circuits().Item("K"), nullptr);
}

}  // namespace
}  // namespace qsb
