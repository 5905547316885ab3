// Circuit nodes, connections, pins and circuit elements: wiring rules and their elements.
#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/fileformat/read_context.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using test::LibraryTest;

// The element's text without its opening line, as a reader is handed it.
std::string WiringBody(const std::string& text) { return text.substr(text.find('\n') + 1); }

class CircuitWiringTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);  // as read from a current file's version line
  }
};

TEST_F(CircuitWiringTest, ConnectDefFindsKeepsAndRemovesConnections) {
  CircuitNode node;
  auto first = node.ConnectDef("R1", "1", "Pin");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Key(), "R1.1");
  // The same object and item in other letter case is the same connection; its type stays.
  EXPECT_EQ(node.ConnectDef("r1", "1", "Other"), first);
  EXPECT_EQ(first->ConnectType(), "Pin");
  EXPECT_EQ(node.Connections().Count(), 1);
  EXPECT_EQ(node.Connected("", "1"), nullptr);

  EXPECT_EQ(node.ConnectDef("U1", "3", "noconnect"), nullptr);  // nothing to remove: nothing changes
  EXPECT_EQ(node.Connections().Count(), 1);
  EXPECT_EQ(node.ConnectDef("R1", "1", "NoConnect"), nullptr);
  EXPECT_EQ(node.Connections().Count(), 0);

  // Two board instances of one object give two connections; a second call finds the first.
  auto a = node.CBInterConnectDef("B1", "R1", "2", "Pin");
  auto b = node.CBInterConnectDef("B2", "R1", "2", "Pin");
  EXPECT_NE(a, b);
  EXPECT_EQ(node.CBInterConnectDef("B1", "R1", "2", "Pin"), a);
  EXPECT_EQ(a->ObjectRef(), "R1");
  EXPECT_EQ(node.Connections().Count(), 2);
}

TEST_F(CircuitWiringTest, NodeElementRoundTripsAndCopies) {
  CircuitNode node;
  node.SetName("GND");
  node.SetKey("GND");
  node.SetX(1.5f);
  node.ConnectDef("R1", "2", "Pin");
  node.ConnectDef("C1", "1", "Pin");
  platform::MemoryTextWriter out;
  node.psWriteCircuitNodeXML(out, "  ");
  const std::string expected =
      "  <CircuitNode>\r\n  <Name>GND</Name>\r\n  <Key>GND</Key>\r\n  <Offset>1.5|0</Offset>\r\n  "
      "<Connects>\r\n"
      "  <Connect>\r\n  <Key>R1.2</Key>\r\n  <Object>R1</Object>\r\n  <Item>2</Item>\r\n  "
      "<Type>Pin</Type>\r\n"
      "  </Connect>\r\n"
      "  <Connect>\r\n  <Key>C1.1</Key>\r\n  <Object>C1</Object>\r\n  <Item>1</Item>\r\n  "
      "<Type>Pin</Type>\r\n"
      "  </Connect>\r\n  </Connects>\r\n  </CircuitNode>\r\n";
  EXPECT_EQ(out.Text(), expected);

  platform::MemoryTextReader in(WiringBody(out.Text()));
  CircuitNode back;
  back.psReadCircuitNodeXML(in);
  EXPECT_FLOAT_EQ(back.X(), 1.5f);
  EXPECT_FLOAT_EQ(back.Y(), 0.0f);
  platform::MemoryTextWriter again;
  back.psWriteCircuitNodeXML(again, "  ");
  EXPECT_EQ(again.Text(), expected);

  // A node at the origin without connections writes neither offset nor block.
  CircuitNode bare;
  platform::MemoryTextWriter bareOut;
  bare.psWriteCircuitNodeXML(bareOut, "");
  EXPECT_EQ(bareOut.Text(), "<CircuitNode>\r\n<Name></Name>\r\n</CircuitNode>\r\n");

  // Copying onto a node with other connections leaves exactly the source's.
  CircuitNode target;
  target.ConnectDef("X9", "9", "Pin");
  node.psCopyCircuitNodeTo(target);
  ASSERT_EQ(target.Connections().Count(), 2);
  EXPECT_EQ(target.Connections().Item(1)->Key(), "R1.2");
  EXPECT_EQ(target.Connected("X9", "9"), nullptr);
}

TEST_F(CircuitWiringTest, ConnectionReaderTestsTagsInItsOrder) {
  // The reader looks for whole tags: a key, item or type holding the words "Item" or "Object"
  // stays in its own field, and the item is not overwritten by the type.
  platform::MemoryTextReader in(
      "<Key>ItemKey</Key>\r\n<Object>R1</Object>\r\n<Item>Object2</Item>\r\n<Type>Item</Type>\r\n"
      "</Connect>\r\nrest\r\n");
  CircuitConnection c;
  c.psReadConnectionXML(in);
  EXPECT_EQ(c.Key(), "ItemKey");
  EXPECT_EQ(c.ObjectRef(), "R1");
  EXPECT_EQ(c.ItemRef(), "Object2");
  EXPECT_EQ(c.ConnectType(), "Item");
  EXPECT_EQ(in.LineInput(), "rest");
}

TEST_F(CircuitWiringTest, NewElementWritesItsEmptyBlocksAndReadsBack) {
  CircuitElement element;
  platform::MemoryTextWriter out;
  element.psWriteCircuitElementXML(out, "");
  const std::string expected =
      "<CircuitElement>\r\n<Name></Name>\r\n<TestType>0</TestType>\r\n<Score>0|0|0|0|0</Score>\r\n"
      "<IncludePins>\r\n</IncludePins>\r\n<ElementPins>\r\n</ElementPins>\r\n</CircuitElement>\r\n";
  EXPECT_EQ(out.Text(), expected);
  CircuitElement back;
  platform::MemoryTextReader in(WiringBody(expected));
  back.psReadCircuitElementXML(in, nullptr);
  platform::MemoryTextWriter again;
  back.psWriteCircuitElementXML(again, "");
  EXPECT_EQ(again.Text(), expected);
}

TEST_F(CircuitWiringTest, FullElementRoundTripsByteIdentical) {
  CircuitElement element;
  element.SetName("R1");
  element.SetKey("R1");
  element.SetDescription("pull-up");
  element.SetElementType("RES");
  element.SetTest("res");
  element.SetNoTest(true);
  element.SetTag("t");
  element.SetTestType(qviPartTestType::qvPTTInCircuit);
  const qviTestScore scores[] = {qviTestScore::qvTSFull, qviTestScore::qvTSPartial, qviTestScore::qvTSNoScore,
                                 qviTestScore::qvTSAny, qviTestScore::qvTSNotApplicable};
  for (int k = 1; k <= 5; ++k) element.SetTestScore(static_cast<qviPCOLA>(k), scores[k - 1]);
  element.SetTestScore(qviPCOLA::qvPCTotal, qviTestScore::qvTSFull);  // not written
  EXPECT_EQ(element.ValueDef("1", "2", "4700,OHM,5,5"), 1);
  element.ValueDef("A|B", "2", "10");  // a pin reference holding "|"
  element.PinDef("1", "analog");
  auto pin2 = element.PinDef("2", "");
  pin2->SetX(0.25f);

  platform::MemoryTextWriter out;
  element.psWriteCircuitElementXML(out, "");
  const std::string text = out.Text();
  EXPECT_NE(text.find("<Score>2|1|0|3|4</Score>"), std::string::npos);
  EXPECT_NE(text.find("<HiLoPinRef>1|2</HiLoPinRef>\r\n<Value>1|4700|5|5||False</Value>"), std::string::npos);

  CircuitElement back;
  back.SetTestScore(qviPCOLA::qvPCTotal, qviTestScore::qvTSPartial);
  platform::MemoryTextReader in(WiringBody(text) + "after\r\n");
  back.psReadCircuitElementXML(in, nullptr);
  EXPECT_EQ(in.LineInput(), "after");
  EXPECT_EQ(back.TestScore(qviPCOLA::qvPCAlignment), qviTestScore::qvTSNotApplicable);
  EXPECT_EQ(back.TestScore(qviPCOLA::qvPCTotal), qviTestScore::qvTSPartial);  // kept on reading
  EXPECT_EQ(back.HiValuePin(2), "A|B");
  EXPECT_EQ(back.Pins().Item("1")->PinFunction(), qviPinFunction::qvPFAnalog);
  platform::MemoryTextWriter again;
  back.psWriteCircuitElementXML(again, "");
  EXPECT_EQ(again.Text(), text);
}

TEST_F(CircuitWiringTest, ElementValueSlotsPinsAndScoreBounds) {
  CircuitElement element;
  EXPECT_EQ(element.ValueCount(), 0);
  EXPECT_EQ(element.Value(0), nullptr);
  EXPECT_EQ(element.Value(2), nullptr);
  EXPECT_EQ(element.ValueCount(), 0);
  ASSERT_NE(element.Value(1), nullptr);  // the next slot appends an empty definition
  EXPECT_EQ(element.ValueCount(), 1);
  EXPECT_EQ(element.HiValuePin(5), "");

  element.SetName("R1");
  element.SetName("");
  EXPECT_EQ(element.Name(), "R1");
  auto pin = element.PinDef("3", "GROUND");
  EXPECT_EQ(element.PinDef("3", "POWER"), pin);
  EXPECT_EQ(pin->PinFunction(), qviPinFunction::qvPFPower);
  EXPECT_EQ(element.PinDef("", "POWER"), nullptr);

  EXPECT_THROW(element.TestScore(qviPCOLA::qvPCSpecification), platform::Error);
  EXPECT_THROW(element.SetPinScore(0, static_cast<qviSOQ>(4), qviTestScore::qvTSFull), platform::Error);
  // Without a bound part only the spare record exists: pins above it are ignored.
  element.SetIncludePartPin(2, true);
  EXPECT_FALSE(element.IncludePartPin(2));
  EXPECT_EQ(element.IncludedPinsCount(), 0);
  EXPECT_THROW(element.SetCBInterconnect(0, nullptr, true), platform::Error);
}

TEST_F(CircuitWiringTest, DamagedElementStopsAndLeavesTheRestToItsCircuit) {
  // A score with six fields ends the element's reading; the circuit reads on to its end.
  platform::MemoryTextReader in(
      "<Name>R1</Name>\r\n<Score>1|1|1|1|1|1</Score>\r\n<Tag>lost</Tag>\r\n</CircuitElement>\r\n"
      "</CircuitElements>\r\n</Circuit>\r\nnext\r\n");
  Circuit circuit;
  circuit.psReadCircuitXML(in);  // as if its opening lines were read
  EXPECT_EQ(in.LineInput(), "next");
}

TEST_F(CircuitWiringTest, SixScoreFieldsKeepTheFiveBeforeTheFailure) {
  // Kinds 1 to 5 take the first five fields, the sixth ends the element's reading, and the
  // element's next line falls to its circuit.
  platform::MemoryTextReader in(
      "<CircuitElements>\r\n<CircuitElement>\r\n<Key>R1</Key>\r\n<Score>1|2|3|4|0|9</Score>\r\n<Desc>after</Desc>\r\n</CircuitElement>\r\n"
      "</CircuitElements>\r\n</Circuit>\r\n");
  Circuit circuit;
  circuit.psReadCircuitXML(in);
  ASSERT_EQ(circuit.Elements().Count(), 1);
  auto element = circuit.Elements().Item(1);
  ASSERT_NE(element, nullptr);
  const int32_t want[] = {1, 2, 3, 4, 0};
  for (int32_t kind = 1; kind <= 5; ++kind)
    EXPECT_EQ(static_cast<int32_t>(element->TestScore(static_cast<qviPCOLA>(kind))), want[kind - 1]) << kind;
  EXPECT_EQ(element->Description(), "");
  EXPECT_EQ(circuit.Description(), "after");
}

TEST_F(CircuitWiringTest, ValueTextAndKeyWithBarsRoundTrip) {
  CircuitValue value;
  value.SetValueType(qviValueType::qvVTString);
  value.SetValueStr("10|20");
  value.SetKey("k|1");
  value.SetAllowZeroValue(true);
  platform::MemoryTextWriter out;
  value.psWriteCircuitValueXML(out, "");
  CircuitValue back;
  back.psReadCircuitValueXML(out.Text().substr(0, out.Text().size() - 2));
  EXPECT_EQ(back.ValueStr(), "10|20");
  EXPECT_EQ(back.Key(), "k|1");
  EXPECT_TRUE(back.AllowZeroValue());
  // Texts without a bar are written as before.
  CircuitValue plain;
  plain.ValueDef("4700,OHM,5,5");
  platform::MemoryTextWriter plainOut;
  plain.psWriteCircuitValueXML(plainOut, "");
  EXPECT_EQ(plainOut.Text(), "<Value>1|4700|5|5||False</Value>\r\n");
}

}  // namespace
}  // namespace qsb
