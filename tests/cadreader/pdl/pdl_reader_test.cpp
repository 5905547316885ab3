// The part description library reader: each statement kind, pin libraries, damaged files.
#include "cadreader/pdl/pdl_reader.h"

#include <gtest/gtest.h>

#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/part_types.h"
#include "cadreader/core/device_reader.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class PDLReaderTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    device = std::make_shared<qsb::Device>("DEV");
    circuit = device->CircuitRef("DEV");
  }
  bool Load(const std::string& name, const std::string& text) {
    return pdl::LoadPDLFile(Write(name, text), device, circuit);
  }
  std::shared_ptr<qsb::CircuitElement> Element(const std::string& name, qsb::Circuit* in = nullptr) {
    return (in ? in : circuit.get())->Elements().Item(name);
  }
  // Value, unit type, minus and plus tolerance of an element's first value.
  static void ExpectValue(qsb::CircuitElement& e, float value, float minus, float plus) {
    auto v = e.Value(1);
    ASSERT_TRUE(v) << e.Name();
    EXPECT_FLOAT_EQ(v->Value(), value) << e.Name();
    EXPECT_FLOAT_EQ(v->nTol(), minus) << e.Name();
    EXPECT_FLOAT_EQ(v->pTol(), plus) << e.Name();
  }
  std::shared_ptr<qsb::Device> device;
  std::shared_ptr<qsb::Circuit> circuit;
};

TEST_F(PDLReaderTest, ValueTextsAreBuiltExactly) {
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(4700, "OHM", 10, 5), "4700,OHM,10,5");
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(1e-5f, "HENRY", 10, 10), "1E-05,HENRY,10,10");
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(4700, "OHM", 0, 0), "4700,OHM");
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(4700, "OHM", 5, 0), "4700,OHM,5");
  // A zero minus tolerance before a non-zero plus stays in its place.
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(4700, "OHM", 0, 10), "4700,OHM,0,10");
  EXPECT_EQ(pdl::pfBuildCircuitValueStr(2, "AMP", 0, 0), "2,AMP");
  EXPECT_EQ(pdl::psGetParams("resistor R1, 4.7K, 5, 5", "resistor"),
            (std::vector<std::string>{"R1", "4.7K", "5", "5"}));
}

TEST_F(PDLReaderTest, EveryStatementKind) {
  const std::string text =
      "! Quad part\r\n"
      "! second comment\r\n"
      "external pins 1 2 3 4 5 6 7 8 NoConnect\r\n"
      "resistor R1, 4.7K, 5, 10\r\n"
      "RESISTOR \"R2\", 4K7, 10, 0, nt, nr\r\n"
      "capacitor C1, 100nf, 20%, 20%\r\n"
      "inductor L1, 10uH, 10, 10\r\n"
      "potentiometer P1, 10K\r\n"
      "diode D1, 0.9, 0.5\r\n"
      "diode D2\r\n"
      "fet Q1, 5, 2, p\r\n"
      "fet Q2, 3\r\n"
      "fuse F1, 2A\r\n"
      "switch S1, 1, 2\r\n"
      "switch S2, 1, OFF\r\n"
      "switch S3\r\n"
      "jumper J1, x, Open\r\n"
      "jumper J2, x, closed\r\n"
      "jumper J3\r\n"
      "jumper \"J4\", Open, nr\r\n"
      "jumper \"J5\", Closed\r\n"
      "internal node N1;\r\n"
      "device D1 pin A\r\n"
      "device D1 pin c\r\n"
      "device R1 pin 1\r\n"
      "device S1 pin 1\r\n"
      "device nothing pin 1\r\n"
      "external pins 9\r\n"
      "device Q1 pin B\r\n"
      "unknown line\r\n";
  ASSERT_TRUE(Load("quad.pdl", text));
  EXPECT_EQ(device->Description(), "! Quad part\r\n! second comment\r\n");
  // The last element kind that sets a type was the jumper.
  EXPECT_EQ(device->DeviceType(), "JUMPER");

  // Device pins: the top circuit's external pins, "NoConnect" as a word after its pin.
  ASSERT_EQ(device->PinCount(), 9);
  EXPECT_EQ(device->PinName(1), "1");
  EXPECT_EQ(device->PinFunction(1), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_EQ(device->PinFunction(8), qsb::qviPinFunction::qvPFIntNC);
  EXPECT_EQ(device->PinName(9), "9");
  EXPECT_EQ(circuit->Node("NoConnect")->Access(), "EXT");
  EXPECT_EQ(circuit->Nodes().Item("N1")->Access(), "INT");

  auto r1 = Element("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->ElementType(), "RES");
  EXPECT_EQ(r1->Test(), "TST");
  ExpectValue(*r1, 4700, 10, 5);
  EXPECT_TRUE(r1->Replaceable());
  EXPECT_FALSE(r1->NoTest());
  auto r2 = Element("R2");
  ASSERT_TRUE(r2);
  ExpectValue(*r2, 4700, 0, 10);
  EXPECT_TRUE(r2->NoTest());
  EXPECT_FALSE(r2->Replaceable());
  ExpectValue(*Element("C1"), 1e-7f, 20, 20);  // "nf" in any case
  EXPECT_EQ(Element("L1")->ElementType(), "IND");
  ExpectValue(*Element("L1"), 1e-5f, 10, 10);
  EXPECT_EQ(Element("P1")->ElementType(), "VRES");
  ExpectValue(*Element("D1"), 0.7f, 28.571428f, 28.571428f);
  EXPECT_EQ(Element("D2")->ValueCount(), 0);
  EXPECT_EQ(Element("Q1")->ElementType(), "PFET");
  ExpectValue(*Element("Q1"), 5, 5, 2);
  EXPECT_EQ(Element("Q2")->ElementType(), "NFET");
  ExpectValue(*Element("F1"), 2, 0, 0);

  auto s1 = Element("S1");
  EXPECT_EQ(s1->ElementType(), "SWITCH");
  ASSERT_EQ(s1->Pins().Count(), 2);
  EXPECT_EQ(s1->Pins().Item("1")->PinFunction(), qsb::gfGetPinFunctionFromName("NCLOSED"));
  EXPECT_EQ(s1->Pins().Item("2")->PinFunction(), qsb::gfGetPinFunctionFromName("NOPEN"));
  ExpectValue(*s1, 0, 0, 0);
  auto s2 = Element("S2");
  EXPECT_EQ(s2->Pins().Count(), 1);
  ExpectValue(*s2, 10000, 0, 0);
  EXPECT_EQ(Element("S3")->Pins().Count(), 0);
  EXPECT_EQ(Element("S3")->ValueCount(), 0);
  ExpectValue(*Element("J1"), 1e10f, 0, 0);
  ExpectValue(*Element("J2"), 0, 0, 0);
  EXPECT_EQ(Element("J3")->ValueCount(), 0);
  // The state right after the name, as the library writer puts it; options still apply.
  ExpectValue(*Element("J4"), 1e10f, 0, 0);
  EXPECT_FALSE(Element("J4")->Replaceable());
  ExpectValue(*Element("J5"), 0, 0, 0);

  // Connections of the current node: N1 to D1's anode and cathode, R1 and S1; pin 9 to Q1.
  auto n1 = circuit->Nodes().Item("N1");
  EXPECT_EQ(n1->Connections().Count(), 4);
  ASSERT_TRUE(n1->Connected("D1", "A"));
  EXPECT_EQ(n1->Connected("D1", "A")->ConnectType(), "ELEMENT");
  EXPECT_EQ(Element("D1")->Pins().Item("A")->PinFunction(), qsb::gfGetPinFunctionFromName("Anode"));
  EXPECT_EQ(Element("D1")->Pins().Item("c")->PinFunction(), qsb::gfGetPinFunctionFromName("Cathode"));
  EXPECT_EQ(Element("R1")->Pins().Item("1")->PinFunction(), qsb::gfGetPinFunctionFromName("Analog"));
  EXPECT_TRUE(circuit->Nodes().Item("9")->Connected("Q1", "B"));
}

TEST_F(PDLReaderTest, ElementLinesOfTheLibraryWriter) {
  // The library writer puts a FET's tolerances as a resistor's and its channel in field 4, with
  // the options after it; older files carry the channel in field 3 and no options (an element
  // without options is not replaceable).
  struct Case {
    const char* line;
    const char* type;
    float value, minus, plus;
    bool noTest, replaceable;
    const char* deviceType;
  } cases[] = {
      {"fet \"Q1\", 100, 50, 95, p, f", "PFET", 100, 95, 50, false, true, "PFET"},
      {"fet \"Q1\", 100, 50, 95, n, f, nr, nt", "NFET", 100, 95, 50, true, false, "NFET"},
      {"fet \"Q1\", 5, 2, 5, P, f, nt", "PFET", 5, 5, 2, true, true, "PFET"},
      {"fet *, 1k, 10, 20, p, f", "PFET", 1000, 20, 10, false, true, "PFET"},
      {"fet Q1, 5, 2, p", "PFET", 5, 5, 2, false, false, "PFET"},
      {"fet Q1, 5, 2, p, nt", "PFET", 5, 5, 2, false, false, "PFET"},
      {"fet Q1, 5, 2, n", "NFET", 5, 5, 2, false, false, "NFET"},
      {"fet Q1, 3", "NFET", 3, 3, 0, false, false, "NFET"},
      {"zener \"Z1\", 5.1, 5, 2, f, nt", "ZENER", 5.1f, 2, 5, true, true, "ZENER"},
      {"ZENER *, 12, 1, 1, f", "ZENER", 12, 1, 1, false, true, "ZENER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    device = std::make_shared<qsb::Device>("DEV");
    circuit = device->CircuitRef("DEV");
    ASSERT_TRUE(Load("element.pdl", std::string("external pins 1 2 3\r\n") + c.line + "\r\n"));
    ASSERT_EQ(circuit->Elements().Count(), 1);
    auto e = circuit->Elements().Item(1);
    EXPECT_EQ(e->ElementType(), c.type);
    ExpectValue(*e, c.value, c.minus, c.plus);
    EXPECT_EQ(e->NoTest(), c.noTest);
    EXPECT_EQ(e->Replaceable(), c.replaceable);
    EXPECT_EQ(device->DeviceType(), c.deviceType);
  }
}

TEST_F(PDLReaderTest, QuotedPinNamesStayWhole) {
  ASSERT_TRUE(Load("quoted.pdl",
                   "resistor \"R 1\", 1k, 1, 1, f\r\n"
                   "external pins \"A 1\"\r\n"
                   "  device \"R 1\" pins \"1 A\"\r\n"
                   "external pins \"B 2\"; noconnect\r\n"
                   "external pins 3 ; noconnect\r\n"
                   "external pins \"C 4\" ;\r\n"));
  ASSERT_EQ(device->PinCount(), 4);
  EXPECT_EQ(device->PinName(1), "A 1");
  EXPECT_EQ(device->PinFunction(1), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_EQ(device->PinName(2), "B 2");
  EXPECT_EQ(device->PinFunction(2), qsb::qviPinFunction::qvPFIntNC);
  EXPECT_EQ(device->PinName(3), "3");
  EXPECT_EQ(device->PinFunction(3), qsb::qviPinFunction::qvPFIntNC);
  EXPECT_EQ(device->PinName(4), "C 4");
  EXPECT_EQ(device->PinFunction(4), qsb::qviPinFunction::qvPFAnalog);
  EXPECT_FALSE(circuit->Nodes().Item(""));
  EXPECT_TRUE(circuit->Nodes().Item("A 1")->Connected("R 1", "1 A"));
  EXPECT_TRUE(Element("R 1")->Pins().Item("1 A"));
}

TEST_F(PDLReaderTest, PinLibrariesInSubfoldersAndLoops) {
  Write("lib/half.pdl",
        "! half\r\nexternal pins A K;\r\ndiode DX, 0.8, 0.4\r\ndevice DX pin A\r\n"
        "pin library again, pn\"half.pdl\"\r\n");
  Write("lib/loop1.pdl", "external pins X\r\npin library l2, pnloop2.pdl\r\n");
  Write("lib/loop2.pdl", "external pins Y\r\npin library l1, pnloop1.pdl\r\n");
  const std::string text =
      "external pins 1 2\r\n"
      "pin library resistor_pack, pn\"lib\\half.pdl\"\r\n"
      "pin library loops, pnlib/loop1.pdl\r\n"
      "pin library 'gone', pnmissing.pdl\r\n"
      "device resistor_pack pin K\r\n";
  ASSERT_TRUE(Load("top.pdl", text));
  // A pin library line that names "resistor_pack" is still a pin library line.
  EXPECT_EQ(circuit->Elements().Count(), 0);
  // The sub-circuit takes the line's name; its tag keeps the file name as written.
  EXPECT_FALSE(circuit->Circuits().Item("lib\\half.pdl"));
  auto half = circuit->Circuits().Item("resistor_pack");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Tag(), "lib\\half.pdl");
  ASSERT_TRUE(half->Elements().Item("DX"));
  // External pins of a library are nodes of the sub-circuit only, keeping a trailing ";".
  EXPECT_TRUE(half->Nodes().Item("K;"));
  EXPECT_EQ(device->PinCount(), 2);
  EXPECT_EQ(device->Description(), "! half\r\n");
  EXPECT_EQ(device->DeviceType(), "DPCK");
  // The library naming itself is not read again.
  auto again = half->Circuits().Item("again");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Tag(), "half.pdl");
  EXPECT_EQ(again->Elements().Count(), 0);
  // A loop through two files ends.
  auto l1 = circuit->Circuits().Item("loops");
  ASSERT_TRUE(l1);
  auto l2 = l1->Circuits().Item("l2");
  ASSERT_TRUE(l2);
  EXPECT_TRUE(l2->Nodes().Item("Y"));
  EXPECT_EQ(l2->Circuits().Item("l1")->Nodes().Count(), 0);
  // A missing library still makes its sub-circuit, named without its quotes.
  ASSERT_TRUE(circuit->Circuits().Item("gone"));
  EXPECT_EQ(circuit->Circuits().Item("gone")->Tag(), "missing.pdl");
  // The connection names the sub-circuit.
  auto link = circuit->Nodes().Item("2")->Connected("resistor_pack", "K");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->ConnectType(), "CIRCUIT");
}

TEST_F(PDLReaderTest, ShortAndDamagedFiles) {
  EXPECT_FALSE(Load("empty.pdl", ""));
  EXPECT_FALSE(Load("comments.pdl", "! one\n! two\n"));
  EXPECT_EQ(device->Description(), "! one\r\n! two\r\n");
  // Short lines read missing fields as empty and the file goes on.
  EXPECT_TRUE(Load("short.pdl",
                   "device R9 pin 1\nresistor R1\ninternal node\ndevice R1\nexternal pins 1\n"
                   "capacitor C1, 1u\n"));
  ASSERT_TRUE(Element("R1"));
  ExpectValue(*Element("R1"), 0, 0, 0);
  ExpectValue(*Element("C1"), 1e-6f, 0, 0);
  // A connection line without its pin word connects nothing; the next one is read.
  EXPECT_TRUE(Load("short_connection.pdl",
                   "external pins 1\nresistor R2, 1K, 1, 1\ninternal node N1\ndevice R2\ndevice R2 2\n"
                   "device R2 pin 2\n"));
  ASSERT_TRUE(circuit->Nodes().Item("N1"));
  EXPECT_EQ(circuit->Nodes().Item("N1")->Connections().Count(), 1);
  EXPECT_TRUE(circuit->Nodes().Item("N1")->Connected("R2", "2"));
  EXPECT_FALSE(Element("R2")->Pins().Item(""));
  // Only a "!" in the first column opens a comment.
  device->SetDescription({});
  EXPECT_FALSE(Load("indented.pdl", "! kept\n  ! not a comment\n"));
  EXPECT_EQ(device->Description(), "! kept\r\n");
  std::string binary = "external pins 1\n\x01\xff\xfe resistor";
  binary += '\0';
  binary += " R5, 1K\nresistor R6, 2K\n";
  EXPECT_TRUE(Load("binary.pdl", binary));
  ExpectValue(*Element("R6"), 2000, 0, 0);
  EXPECT_FALSE(pdl::LoadPDLFile(dir.string() + "/none.pdl", device, circuit));
  EXPECT_FALSE(pdl::pfFileExists(""));
  EXPECT_FALSE(pdl::pfFileExists(Write("zero.pdl", "")));
}

TEST_F(PDLReaderTest, DeviceReaderRunFillsTheDevicesCircuit) {
  QuorvexDataReader root;
  auto pdlReader = root.DeviceReaders().Item("PDL");
  ASSERT_TRUE(pdlReader);
  pdlReader->SetFilePath(1, Write("R100.pdl", "external pins 1 2\nresistor R1, 100, 1, 1\n"));
  auto target = std::make_shared<qsb::Device>();
  root.SetDevice(target);
  EXPECT_TRUE(pdlReader->Run());
  EXPECT_EQ(target->PartName(), "R100");
  ASSERT_TRUE(target->Circuit());
  ASSERT_TRUE(target->Circuit()->Elements().Item("R1"));
  EXPECT_EQ(target->DeviceType(), "RPCK");
  EXPECT_EQ(target->PinCount(), 2);
}

}  // namespace
}  // namespace qdr::test
