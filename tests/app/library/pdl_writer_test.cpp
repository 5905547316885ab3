// Part description library texts of devices, read back by the reader and written again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/library/pdl_writer.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "cadreader/pdl/pdl_reader.h"
#include "platform/core/text_file.h"
#include "tests/app/library/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// The tests here share one scheme: build a device in memory, write it to text, load that text
// through the real reader and write the result again. Comparing the second text with the first
// catches loss on either side, because whatever the reader drops cannot reappear in the rewrite.
class PdlWriterTest : public LibraryTest {
 protected:
  // Writes into memory, so the tests compare the exact characters, "\r\n" line ends and blank
  // lines included.
  std::string Text(const qsb::Device& device) {
    platform::MemoryTextWriter out;
    gsWriteDevicePDL(device, out);
    return out.Text();
  }
  // Writes the text to a file and reads it into a new device.
  std::shared_ptr<qsb::Device> ReadBack(const std::string& text, const std::string& name) {
    // The name doubles as the file name and the new device's name. Loops call this repeatedly with
    // one name, which works because opening the stream truncates the previous text.
    const auto path = folder_.Path() / name;
    // Binary mode keeps "\r\n" as it is; in text mode Windows would write "\r\r\n". The stream is
    // a temporary, so it is flushed and closed at the end of this statement, before the reader
    // opens the file.
    std::ofstream(path, std::ios::binary) << text;
    auto device = std::make_shared<qsb::Device>(name);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so can't
    // be used in a function that returns one. After a failed load the callers still receive a
    // device, and so check its circuit or pin count before going deeper.
    EXPECT_TRUE(qdr::pdl::LoadPDLDevice(path.string(), device));
    return device;
  }
  static std::shared_ptr<qsb::CircuitElement> AddElement(qsb::Circuit& circuit, const std::string& name,
                                                         const std::string& type, const std::string& value) {
    // Element() alone leaves the element not replaceable, which the writer shows as "nr" (see R7
    // below). Setting the flag here keeps the expected statements free of it.
    auto element = circuit.Element(name, type, value, "TST");
    element->SetReplaceable(true);
    return element;
  }
  quorvex::test::TempFolder folder_{"qx_pdl_writer"};
};

TEST_F(PdlWriterTest, ResistorPackGoldenReadBackAndWrittenAgain) {
  qsb::Device pack("RP1");
  pack.SetDeviceType("RPCK");
  pack.PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
  pack.PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
  // Pin 3 is not connected inside, yet it is wired to R2 below. The expected text shows that the
  // pin function wins: the line says "noconnect" and R2 pin 2 is not listed under it.
  pack.PinAdd("3", qsb::qviPinFunction::qvPFIntNC);
  auto circuit = pack.CircuitRef("Circuit");
  AddElement(*circuit, "R1", "RES", "10000,OHM,5,5");
  AddElement(*circuit, "R2", "RES", "10000,OHM,5,5");
  circuit->Node("1", "EXT")->ConnectDef("R1", "1", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("R1", "2", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("R2", "1", "ELEMENT");
  circuit->Node("3", "EXT")->ConnectDef("R2", "2", "ELEMENT");
  // 10000 becomes "10k" through the engineering prefix. Element names are quoted, while purely
  // numeric pin names stay bare. In this element form a blank line follows each pin block.
  const std::string golden =
      "! 2 element resistor pack\r\n\r\n"
      "resistor \"R1\", 10k, 5, 5, f\r\n"
      "resistor \"R2\", 10k, 5, 5, f\r\n\r\n"
      "external pins 1\r\n  device \"R1\" pins 1\r\n\r\n"
      "external pins 2\r\n  device \"R1\" pins 2\r\n  device \"R2\" pins 1\r\n\r\n"
      "external pins 3; noconnect\r\n\r\n";
  EXPECT_EQ(Text(pack), golden);

  const auto back = ReadBack(golden, "rp1.pdl");
  ASSERT_EQ(back->PinCount(), 3);
  // Pins and values are counted from 1, so this is the pin marked "noconnect" in the text.
  EXPECT_EQ(back->PinFunction(3), qsb::qviPinFunction::qvPFIntNC);
  ASSERT_TRUE(back->Circuit());
  ASSERT_EQ(back->Circuit()->Elements().Count(), 2);
  const auto r2 = back->Circuit()->Elements().Item("R2");
  EXPECT_EQ(r2->ElementType(), "RES");
  EXPECT_EQ(r2->Value(1)->Value(), 10000.0f);
  EXPECT_EQ(r2->Value(1)->pTol(), 5.0f);
  EXPECT_EQ(r2->Value(1)->nTol(), 5.0f);
  // Node 2 joins the two resistors, so both "device" lines under one "external pins" line must
  // land in the same node.
  EXPECT_EQ(back->Circuit()->Nodes().Item("2")->Connections().Count(), 2);
  EXPECT_EQ(Text(*back), golden);
}

TEST_F(PdlWriterTest, TwoPinCapacitorAndDiodePack) {
  qsb::Device cap("C1");
  cap.SetDeviceType("CAP");
  cap.PinAdd("A", qsb::qviPinFunction::qvPFAnalog);
  cap.PinAdd("K", qsb::qviPinFunction::qvPFAnalog);
  // The two tolerances are given as 20, 10 and written as 10, 20. The file puts the plus tolerance
  // first, which is why the device read back has pTol 10 and nTol 20. The uneven pair would expose
  // a swap.
  cap.ValueAdd(2.2e-6f, qsb::qviValueType::qvVTFarad, 20, 10);
  // The writer puts "!" before the first line; the second line brings its own. The line end
  // already closing the description is not doubled, so a single blank line separates it from the
  // statement.
  cap.SetDescription("Radial 50V\r\n!second\r\n");
  // The two-pin form calls the element "*" and numbers the pins 1 and 2, so the device's own names
  // A and K don't reach the file. Unlike the element form, it has no blank line between the pin
  // blocks.
  const std::string golden =
      "!Radial 50V\r\n!second\r\n\r\ncapacitor *, 2.2u, 10, 20, f\r\n\r\n"
      "external pins 1\r\n  device * pins 1\r\nexternal pins 2\r\n  device * pins 2\r\n";
  EXPECT_EQ(Text(cap), golden);
  const auto back = ReadBack(golden, "c1.pdl");
  ASSERT_TRUE(back->Circuit());
  ASSERT_EQ(back->Circuit()->Elements().Count(), 1);
  const auto star = back->Circuit()->Elements().Item("*");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->ElementType(), "CAP");
  EXPECT_NEAR(star->Value(1)->Value(), 2.2e-6, 1e-12);
  EXPECT_EQ(star->Value(1)->pTol(), 10.0f);
  EXPECT_EQ(star->Value(1)->nTol(), 20.0f);
  EXPECT_EQ(back->PinCount(), 2);
  // Saved again, the file read keeps its statement (it is the circuit's, not the device values).
  EXPECT_EQ(Text(*back), golden);

  // A small capacitor is written in the pico band of the shared engineering text (not the
  // device display's ".022n") and reads back to its value.
  cap.MeasuredValue(1)->SetValue(2.2e-11f);
  // 2.2e-11 is 22e-12, hence "22p". The comparison after reading allows 1e-16, far below the value
  // itself, so a result of 0 or a wrong prefix can't pass.
  const std::string small = Text(cap);
  EXPECT_NE(small.find("capacitor *, 22p, 10, 20, f\r\n"), std::string::npos) << small;
  const auto smallBack = ReadBack(small, "c22p.pdl");
  ASSERT_TRUE(smallBack->Circuit() && smallBack->Circuit()->Elements().Item("*"));
  EXPECT_NEAR(smallBack->Circuit()->Elements().Item("*")->Value(1)->Value(), 2.2e-11, 1e-16);

  qsb::Device diodes("DP1");
  diodes.SetDeviceType("DPCK");
  for (const char* pin : {"1", "2", "3"}) diodes.PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  auto circuit = diodes.CircuitRef("Circuit");
  // A diode is written as two limits instead of a value with tolerances: 0.7 plus 10 % is 0.77,
  // and 0.7 minus 10 % is 0.63.
  for (const char* name : {"D1", "D2"}) AddElement(*circuit, name, "DIODE", "0.7,VOLT,10,10");
  circuit->Node("1", "EXT")->ConnectDef("D1", "A", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("D1", "C", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("D2", "C", "ELEMENT");
  circuit->Node("3", "EXT")->ConnectDef("D2", "A", "ELEMENT");
  circuit->Elements().Item("D2")->SetNoTest(true);
  const std::string diodeText = Text(diodes);
  EXPECT_EQ(diodeText,
            "! 2 element diode pack\r\n\r\n"
            "diode \"D1\", 0.77, 0.63\r\ndiode \"D2\", 0.77, 0.63, nt\r\n\r\n"
            "external pins 1\r\n  device \"D1\" pins \"A\"\r\n\r\n"
            "external pins 2\r\n  device \"D1\" pins \"C\"\r\n  device \"D2\" pins \"C\"\r\n\r\n"
            "external pins 3\r\n  device \"D2\" pins \"A\"\r\n\r\n");
  const auto backPack = ReadBack(diodeText, "dp1.pdl");
  ASSERT_EQ(backPack->Circuit()->Elements().Count(), 2);
  const auto d1 = backPack->Circuit()->Elements().Item("D1");
  // The reader goes the other way: the midpoint of 0.77 and 0.63 is 0.7, and the distance 0.07 is
  // 10 % of it. These steps round, so the checks allow a small difference.
  EXPECT_NEAR(d1->Value(1)->Value(), 0.7, 1e-5);
  EXPECT_NEAR(d1->Value(1)->pTol(), 10, 1e-3);
  EXPECT_TRUE(backPack->Circuit()->Elements().Item("D2")->NoTest());
  // The text names the pin "A" but gives no function for it, so the anode function has to come
  // from the reader.
  EXPECT_EQ(d1->Pins().Item("A")->PinFunction(), qsb::qviPinFunction::qvPFAnode);
  EXPECT_EQ(Text(*backPack), diodeText);
}

TEST_F(PdlWriterTest, SwitchJumperAndStatementForms) {
  auto circuit = std::make_shared<qsb::Circuit>();
  auto sw = AddElement(*circuit, "S1", "SWITCH", "0,OPENCLOSE");
  // Without pins a switch gets its bare name and nothing after it. Even the "nr" flag is left out,
  // as the next check shows once the element is no longer replaceable.
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\"");
  sw->SetReplaceable(false);
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\"");
  // With a normally closed and a normally open pin defined, both names follow the switch name.
  // They are quoted even when numeric, unlike the pins on a connection line.
  sw->PinDef("1", "NClosed");
  sw->PinDef("2", "NOpen");
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\", \"1\", \"2\", nr");
  // A value of 10000 makes the writer put OFF where the second pin name stood, although pin 2 is
  // still defined on the element.
  sw->Value(1)->SetValue(10000);
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\", \"1\", OFF, nr");

  qsb::Device sd("SW");
  sd.SetDeviceType("SWITCH");
  sd.PinAdd("1", qsb::qviPinFunction::qvPFNClosed);
  sd.PinAdd("2", qsb::qviPinFunction::qvPFNOpen);
  auto sdc = sd.CircuitRef("Circuit");
  sdc->Element("S1", "SWITCH", "0,OPENCLOSE", "TST")->SetReplaceable(true);
  sdc->Elements().Item("S1")->PinDef("1", "NClosed");
  sdc->Elements().Item("S1")->PinDef("2", "NOpen");
  // The third pin keeps the device out of the two-pin form, in which the element would come back
  // as "*" instead of "S1".
  sd.PinAdd("3", qsb::qviPinFunction::qvPFNone);
  const auto back = ReadBack(Text(sd), "sw.pdl");
  const auto s1 = back->Circuit()->Elements().Item("S1");
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->ElementType(), "SWITCH");
  EXPECT_EQ(s1->Pins().Item("1")->PinFunction(), qsb::qviPinFunction::qvPFNClosed);
  EXPECT_EQ(s1->Pins().Item("2")->PinFunction(), qsb::qviPinFunction::qvPFNOpen);

  struct JumperCase {
    float value;
    const char* text;
  } jumpers[] = {{100, "jumper \"J1\", Closed"}, {100.5f, "jumper \"J1\", Open"}};
  for (const auto& c : jumpers) {
    auto j = AddElement(*circuit, "J1", "JUMPER", "0,OHM");
    j->Value(1)->SetValue(c.value);
    EXPECT_EQ(WritePdlDevice(*j), c.text);

    // Written in a device and read back: the state survives (open reads as 1e10 ohm, closed as 0).
    qsb::Device jd("JP");
    jd.SetDeviceType("JUMPER");
    jd.PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
    jd.PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
    // As with the switch, a third pin selects the element form, so that the name "J1" and its
    // connections can be checked after reading.
    jd.PinAdd("3", qsb::qviPinFunction::qvPFIntNC);
    auto jc = jd.CircuitRef("Circuit");
    auto je = AddElement(*jc, "J1", "JUMPER", "0,OHM");
    je->Value(1)->SetValue(c.value);
    je->SetNoTest(true);
    jc->Node("1", "EXT")->ConnectDef("J1", "1", "ELEMENT");
    jc->Node("2", "EXT")->ConnectDef("J1", "2", "ELEMENT");
    jc->Node("3", "EXT")->ConnectDef("J1", "2", "ELEMENT");
    const std::string text = Text(jd);
    EXPECT_NE(text.find(std::string(c.text) + ", nt\r\n"), std::string::npos) << text;
    const auto back = ReadBack(text, "jumper.pdl");
    const auto j1 = back->Circuit()->Elements().Item("J1");
    ASSERT_TRUE(j1);
    EXPECT_EQ(j1->ElementType(), "JUMPER");
    EXPECT_TRUE(j1->NoTest());
    ASSERT_EQ(j1->ValueCount(), 1);
    // The states are compared, not the numbers, since the file holds just the word. 100.5 is
    // written "Open" and returns as 1e10; 100 is written "Closed" and returns as 0.
    EXPECT_EQ(gfGetOpenCloseText(j1->Value(1)->Value()) == "Open", c.value > 100) << c.text;
    EXPECT_EQ(back->PinCount(), 3);
    EXPECT_TRUE(back->Circuit()->Nodes().Item("2")->Connected("J1", "2"));

    // The two-pin form ("jumper *, Open") reads back as the element "*".
    qsb::Device two("JP2");
    two.SetDeviceType("JUMPER");
    two.PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
    two.PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
    two.ValueAdd(c.value, qsb::qviValueType::qvVTOpenClose, 0, 0);
    const auto twoBack = ReadBack(Text(two), "jumper2.pdl");
    const auto star = twoBack->Circuit()->Elements().Item("*");
    ASSERT_TRUE(star && star->ValueCount() == 1) << Text(two);
    EXPECT_EQ(gfGetOpenCloseText(star->Value(1)->Value()) == "Open", c.value > 100) << c.text;
  }
  auto l1 = AddElement(*circuit, "L1", "IND", "0.001,HENRY,10,10");
  // An inductor statement has one more number, here 1, between the tolerances and the "f" than a
  // resistor statement has.
  EXPECT_EQ(WritePdlDevice(*l1), "inductor \"L1\", 1m, 10, 10, 1, f");
  // Made without the helper, so it is not replaceable. The value text gives 2, 1 and the statement
  // 1, 2, plus tolerance first. The flags keep a fixed order, "nr" before "nt".
  auto r7 = circuit->Element("R7", "RES", "4700,OHM,2,1", "TST");
  r7->SetNoTest(true);
  EXPECT_EQ(WritePdlDevice(*r7), "resistor \"R7\", 4.7k, 1, 2, f, nr, nt");
  auto u1 = AddElement(*circuit, "U1", "CONN", "");
  // A type the writer has no statement for gives an empty string.
  EXPECT_EQ(WritePdlDevice(*u1), "");

  qsb::CircuitConnection c;
  c.SetObjectRef("R1");
  c.SetItemRef("12");
  // A pin reference made of digits is written bare; one letter in it, as in "1A", brings the
  // quotes.
  EXPECT_EQ(pfGetPDLConnectionLine(c), "  device \"R1\" pins 12");
  c.SetItemRef("1A");
  EXPECT_EQ(pfGetPDLConnectionLine(c), "  device \"R1\" pins \"1A\"");
}

// One element of every kind the writer writes, in the value form of the reader's unit and with
// the element pins (and their functions) the reader gives.
struct PdlKind {
  const char* type;
  // Value, unit, minus tolerance, plus tolerance. The fuse row leaves the tolerances out.
  const char* valueText;
  std::vector<std::pair<std::string, std::string>> pins;  // element pin, function
  bool replaceable, noTest;
  const char* readType;  // the device type the reader sets after the element's line
};

// Several rows have uneven tolerances, so that swapping plus and minus fails. The flag pairs cover
// all four combinations, and jumper and switch have two rows for their two states. The last switch
// row gives pin 2 no function, to match a statement with OFF in place of the second pin.
const PdlKind kPdlKinds[] = {
    {"RES", "4700,OHM,2,1", {{"1", "Analog"}, {"2", "Analog"}}, true, false, "RPCK"},
    {"CAP", "2.2E-06,FARAD,20,10", {{"1", "Analog"}, {"2", "Analog"}}, false, true, "CPCK"},
    {"IND", "0.001,HENRY,10,10", {{"1", "Analog"}, {"2", "Analog"}}, true, true, "IND"},
    {"VRES", "10000,OHM,5,5", {{"1", "Analog"}, {"2", "Analog"}, {"W", "Analog"}}, false, false, ""},
    {"DIODE", "0.7,VOLT,10,10", {{"A", "Anode"}, {"C", "Cathode"}}, true, false, "DPCK"},
    {"ZENER", "5.1,VOLT,2,5", {{"A", "Anode"}, {"C", "Cathode"}}, false, true, "ZENER"},
    {"NFET", "100,BETA,95,50", {{"G", "Analog"}, {"D", "Analog"}, {"S", "Analog"}}, true, false, "NFET"},
    {"PFET", "5,BETA,5,2", {{"G", "Analog"}, {"D", "Analog"}, {"S", "Analog"}}, false, true, "PFET"},
    {"FUSE", "2,AMP", {{"1", "Analog"}, {"2", "Analog"}}, false, true, "FUSE"},
    {"JUMPER", "1e10,OHM,0,0", {{"1", "Analog"}, {"2", "Analog"}}, true, true, "JUMPER"},
    {"JUMPER", "0,OHM,0,0", {{"1", "Analog"}, {"2", "Analog"}}, false, false, "JUMPER"},
    {"SWITCH", "0, ONOFF,0,0", {{"1", "NCLOSED"}, {"2", "NOPEN"}}, false, true, "SWITCH"},
    {"SWITCH", "10000,ONOFF,0,0", {{"1", "NCLOSED"}, {"2", ""}}, true, false, "SWITCH"},
};

void ExpectSameValue(const qsb::CircuitValue& want, const qsb::CircuitValue& got) {
  // The allowed difference scales with the value: 1e5 for 1e10, but 2.2e-11 for 2.2e-6. For a
  // wanted value of 0, such as a closed jumper, it is 0 and the match must be exact. Tolerances
  // are percentages, so a fixed margin does for them.
  EXPECT_NEAR(got.Value(), want.Value(), std::fabs(want.Value()) * 1e-5);
  EXPECT_NEAR(got.pTol(), want.pTol(), 1e-3);
  EXPECT_NEAR(got.nTol(), want.nTol(), 1e-3);
  EXPECT_EQ(got.ValueType(), want.ValueType());
}

TEST_F(PdlWriterTest, EveryKindWrittenAndReadBackEqual) {
  for (const PdlKind& k : kPdlKinds) {
    SCOPED_TRACE(std::string(k.type) + " " + k.valueText);
    // The element form: four pins, one named with a blank and one not connected inside.
    qsb::Device device("D");
    device.SetDeviceType(k.type);
    // More names than an element in the table has pins, so at least one pin stays unconnected. "2
    // B" holds a blank and survives only if it is quoted in the file.
    const std::vector<std::string> pinNames = {"1", "2 B", "3", "4"};
    for (const std::string& pin : pinNames) device.PinAdd(pin, qsb::qviPinFunction::qvPFAnalog);
    device.PinAdd("NC 5", qsb::qviPinFunction::qvPFIntNC);
    auto circuit = device.CircuitRef("Circuit");
    auto element = circuit->Element("Q 1", k.type, k.valueText, "TST");
    element->SetReplaceable(k.replaceable);
    element->SetNoTest(k.noTest);
    for (size_t i = 0; i < k.pins.size(); ++i) {
      element->PinDef(k.pins[i].first, k.pins[i].second);
      circuit->Node(pinNames[i], "EXT")->ConnectDef("Q 1", k.pins[i].first, "ELEMENT");
    }
    const std::string text = Text(device);
    const auto back = ReadBack(text, "kind.pdl");
    // The type read back can differ from the one set: a RES device returns as RPCK, and the VRES
    // row expects an empty type.
    EXPECT_EQ(back->DeviceType(), k.readType);
    ASSERT_EQ(back->PinCount(), device.PinCount()) << text;
    for (int32_t i = 1; i <= device.PinCount(); ++i) {
      EXPECT_EQ(back->PinName(i), device.PinName(i));
      EXPECT_EQ(back->PinFunction(i), device.PinFunction(i));
    }
    ASSERT_TRUE(back->Circuit());
    ASSERT_EQ(back->Circuit()->Elements().Count(), 1) << text;
    const auto got = back->Circuit()->Elements().Item("Q 1");
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(got->ElementType(), k.type);
    EXPECT_EQ(got->Replaceable(), k.replaceable);
    EXPECT_EQ(got->NoTest(), k.noTest);
    ASSERT_EQ(got->ValueCount(), 1) << text;
    ExpectSameValue(*element->Value(1), *got->Value(1));
    ASSERT_EQ(got->Pins().Count(), element->Pins().Count()) << text;
    for (const auto& pin : element->Pins()) {
      const auto gotPin = got->Pins().Item(pin->Name());
      ASSERT_TRUE(gotPin) << pin->Name();
      EXPECT_EQ(gotPin->PinFunction(), pin->PinFunction()) << pin->Name();
    }
    for (size_t i = 0; i < pinNames.size(); ++i) {
      const auto node = back->Circuit()->Nodes().Item(pinNames[i]);
      ASSERT_TRUE(node) << pinNames[i];
      const bool connected = i < k.pins.size();
      // Pins past the element's own were never made nodes in the source circuit. They still get a
      // pin line, and the reader turns that line into a node without connections.
      EXPECT_EQ(node->Connections().Count(), connected ? 1 : 0) << pinNames[i];
      if (connected) {
        EXPECT_TRUE(node->Connected("Q 1", k.pins[i].first)) << pinNames[i];
      }
    }
    // Written again, the device gives the same text.
    EXPECT_EQ(Text(*back), text);

    // The short form of a two-pin device: the element "*" carries the type and the value.
    qsb::Device two("T");
    two.SetDeviceType(k.type);
    two.PinAdd("A", qsb::qviPinFunction::qvPFAnalog);
    two.PinAdd("K", qsb::qviPinFunction::qvPFAnalog);
    // ValueAdd creates entry 1 as an empty holder, which ValueDef then fills from the table's
    // text. MeasuredValue(1) needs that entry to exist.
    two.ValueAdd(0, qsb::qviValueType::qvVTNone, 0, 0);
    two.MeasuredValue(1)->ValueDef(k.valueText);
    const std::string twoText = Text(two);
    const auto twoBack = ReadBack(twoText, "two.pdl");
    ASSERT_TRUE(twoBack->Circuit());
    const auto star = twoBack->Circuit()->Elements().Item("*");
    ASSERT_TRUE(star) << twoText;
    EXPECT_EQ(star->ElementType(), k.type);
    ASSERT_EQ(star->ValueCount(), 1) << twoText;
    ExpectSameValue(*two.MeasuredValue(1), *star->Value(1));
    // The count alone is compared: the short form writes the pins as 1 and 2, so the names A and K
    // are not expected back.
    EXPECT_EQ(twoBack->PinCount(), 2);
    EXPECT_EQ(Text(*twoBack), twoText);
  }
}

// A value from 1e9 up has no prefix letter the reader takes: read from a file, written and read
// back, it is the value it was (3e9k was written 3K and read back as 3000).
TEST_F(PdlWriterTest, ValuesFromAThousandMillionUpReadBackEqual) {
  // A prefix multiplies whatever number stands before it: 3e9k is 3e9 times 1000, or 3e12, and
  // -4.7e6k is -4.7e9. 999M, or 9.99e8, lies just below the limit and covers the range where a
  // prefix still works.
  const std::pair<const char*, float> cases[] = {
      {"3e9k", 3e12f}, {"1e9", 1e9f}, {"2.5e9", 2.5e9f}, {"-4.7e6k", -4.7e9f}, {"999M", 9.99e8f}};
  for (const auto& [valueText, value] : cases) {
    SCOPED_TRACE(valueText);
    const auto read = ReadBack(std::string("resistor *, ") + valueText + ", 5, 5, f\r\n\r\n"
                               "external pins 1\r\n  device * pins 1\r\nexternal pins 2\r\n  device * pins 2\r\n",
                               "big.pdl");
    ASSERT_TRUE(read->Circuit() && read->Circuit()->Elements().Item("*"));
    // Checks the reader by itself first, so that a failure further down points to the writer.
    ASSERT_FLOAT_EQ(read->Circuit()->Elements().Item("*")->Value(1)->Value(), value);
    // The two-pin device of that value, written and read back.
    qsb::Device two("R");
    two.SetDeviceType("RES");
    two.PinAdd("1", qsb::qviPinFunction::qvPFAnalog);
    two.PinAdd("2", qsb::qviPinFunction::qvPFAnalog);
    two.ValueAdd(0, qsb::qviValueType::qvVTNone, 0, 0);
    // The text supplies the unit and tolerances; SetValue then puts in the exact number under
    // test.
    two.MeasuredValue(1)->ValueDef("1,OHM,5,5");
    two.MeasuredValue(1)->SetValue(value);
    const std::string text = Text(two);
    const auto back = ReadBack(text, "big_again.pdl");
    ASSERT_TRUE(back->Circuit() && back->Circuit()->Elements().Item("*")) << text;
    ExpectSameValue(*two.MeasuredValue(1), *back->Circuit()->Elements().Item("*")->Value(1));
  }
}

// A diode's limits are written as they were read, however far apart: recomputed in single
// precision from the midpoint and tolerances, 3e9 and 0.5 came back 3000000000.00 and 128.00, and
// 2999999488.00 at the next save. A value changed after reading gives limits of its own.
TEST_F(PdlWriterTest, DiodeLimitsWrittenAsRead) {
  // Single precision can't hold these midpoints. For 3e9 and 0.5 the midpoint is 1500000000.25,
  // but near 1.5e9 neighbouring floats are 128 apart, so the small limit is lost. The third and
  // fourth rows show that the order of the limits is kept too, whichever is larger.
  const struct {
    const char *first, *second, *written;
  } cases[] = {{"3e9", "0.5", "3000000000.00, 0.50"},
               {"1e9", "0.7", "1000000000.00, 0.70"},
               {"0.5", "3e9", "0.50, 3000000000.00"},
               {"0.9", "0.5", "0.90, 0.50"},
               {"-3e9", "0.5", "-3000000000.00, 0.50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    // D1, A and C stand without quotes here; the writer adds them, as the expected statement
    // shows. The third pin keeps the element form.
    const auto read = ReadBack(std::string("diode D1, ") + c.first + ", " + c.second +
                                   "\r\n\r\nexternal pins 1\r\n  device D1 pins A\r\n\r\nexternal pins 2\r\n"
                                   "  device D1 pins C\r\n\r\nexternal pins 3; noconnect\r\n",
                               "d1.pdl");
    ASSERT_TRUE(read->Circuit() && read->Circuit()->Elements().Item("D1"));
    const std::string first = Text(*read);
    EXPECT_NE(first.find(std::string("diode \"D1\", ") + c.written + "\r\n"), std::string::npos) << first;
    const auto back = ReadBack(first, "d1_again.pdl");
    const auto& readValue = *read->Circuit()->Elements().Item("D1")->Value(1);
    const auto& backValue = *back->Circuit()->Elements().Item("D1")->Value(1);
    ExpectSameValue(readValue, backValue);
    float plus = 0, minus = 0, plusBack = 0, minusBack = 0;
    // Both values must still carry the limits they were read with. These are compared exactly,
    // because a limit that passed through midpoint and tolerance would be slightly off.
    ASSERT_TRUE(readValue.ReadLimits(plus, minus));
    ASSERT_TRUE(backValue.ReadLimits(plusBack, minusBack));
    EXPECT_EQ(plusBack, plus);
    EXPECT_EQ(minusBack, minus);
    EXPECT_EQ(Text(*back), first);
  }
  // Edited in the device editor, the value's own limits are written (in double precision).
  const auto read = ReadBack("diode D1, 3e9, 0.5\r\n\r\nexternal pins 1 2 3\r\n", "edited.pdl");
  const auto value = read->Circuit()->Elements().Item("D1")->Value(1);
  // Changing the value sets the limits read from the file aside. Index 1 is now the upper limit,
  // 0.7 times 1.1, and index 2 the lower, 0.7 times 0.9.
  value->SetValue(0.7f);
  value->SetpTol(10);
  value->SetnTol(10);
  EXPECT_EQ(pfGetPDLLimitText(*value, 1), "0.77");
  EXPECT_EQ(pfGetPDLLimitText(*value, 2), "0.63");
  value->SetValue(5e8f);  // in single precision the low limit came out 32.00
  // 100 % either way of 5e8 gives 1e9 and exactly 0, so any rounding in the subtraction would show
  // in the lower limit.
  value->SetpTol(100);
  value->SetnTol(100);
  EXPECT_EQ(pfGetPDLLimitText(*value, 1), "1000000000.00");
  EXPECT_EQ(pfGetPDLLimitText(*value, 2), "0.00");
}

TEST_F(PdlWriterTest, ADeviceOfPinLinesOnlyReadsBack) {
  // Read from a bare pin line: no pins, no elements; written, it still reads as a device.
  const auto bare = ReadBack("external pins\r\n", "bare.pdl");
  ASSERT_EQ(bare->PinCount(), 0);
  const std::string text = Text(*bare);
  const auto again = ReadBack(text, "bare_again.pdl");
  EXPECT_EQ(again->PinCount(), 0);
  EXPECT_EQ(Text(*again), text);

  // Pins without elements, one not connected inside.
  const auto pins = ReadBack("external pins 1 \"2 B\" 3 NoConnect\r\n", "pins.pdl");
  ASSERT_EQ(pins->PinCount(), 3);
  const std::string pinsText = Text(*pins);
  const auto pinsAgain = ReadBack(pinsText, "pins_again.pdl");
  ASSERT_EQ(pinsAgain->PinCount(), 3) << pinsText;
  EXPECT_EQ(pinsAgain->PinName(2), "2 B");
  EXPECT_EQ(pinsAgain->PinFunction(3), qsb::qviPinFunction::qvPFIntNC);
  EXPECT_EQ(Text(*pinsAgain), pinsText);
}

TEST_F(PdlWriterTest, CommentsMissingPartsAndSafeSave) {
  qsb::Device res("R");
  res.SetDeviceType("RES");
  res.PinAdd("A", qsb::qviPinFunction::qvPFAnalog);
  res.PinAdd("K", qsb::qviPinFunction::qvPFAnalog);
  // The circuit's element says 1 ohm and the device's own value 1000. The statement expected below
  // has "1k": in the two-pin form the device value is written, while the circuit supplies the
  // element count in the heading.
  res.CircuitRef("Circuit")->Element("R1", "RES", "1,OHM");
  res.ValueAdd(1000, qsb::qviValueType::qvVTOhm, 1, 1);
  EXPECT_EQ(Text(res),
            "! 1 element resistor pack\r\n\r\nresistor *, 1k, 1, 1, f\r\n\r\n"
            "external pins 1\r\n  device * pins 1\r\nexternal pins 2\r\n  device * pins 2\r\n");
  // The bare line feed is dropped and the words join. Kept, it would leave "two" on a line of its
  // own without the "!" of a comment.
  res.SetDescription("one\ntwo");
  EXPECT_EQ(Text(res).substr(0, 8), "!onetwo\r");

  // Three pins and no circuit: the comment block and the blank line, then nothing more.
  qsb::Device loose("L");
  loose.SetDeviceType("LOGIC");
  for (const char* pin : {"1", "2", "3"}) loose.PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  EXPECT_EQ(Text(loose), "! element \r\n\r\n");
  // With a circuit, a pin that is no node of it still gets its pin line, and the later pins too.
  loose.CircuitRef("Circuit");
  EXPECT_EQ(Text(loose),
            "! element \r\n\r\n\r\nexternal pins 1\r\n\r\nexternal pins 2\r\n\r\nexternal pins 3\r\n\r\n");
  qsb::Device noValue("N");
  noValue.SetDeviceType("CAP");
  noValue.PinAdd("1", qsb::qviPinFunction::qvPFNone);
  noValue.PinAdd("2", qsb::qviPinFunction::qvPFNone);
  // Without a description a heading is made up from the type, and without a circuit it has no
  // element count.
  EXPECT_EQ(Text(noValue).substr(0, 16), "! element capaci");
  // With no value the statement line stays empty, but the blank lines around it and the pin blocks
  // are still written.
  EXPECT_NE(Text(noValue).find("\r\n\r\n\r\n\r\nexternal pins 1"), std::string::npos);

  const auto path = (folder_.Path() / "r.pdl").string();
  // The old content lets the size check show that saving replaces the file and does not append to
  // it. Equal sizes also mean that the line ends were not converted on the way to disk.
  std::ofstream(path, std::ios::binary) << "old";
  EXPECT_TRUE(gfSaveDevicePDL(res, path));
  EXPECT_EQ(std::filesystem::file_size(path), Text(res).size());
  // The folder doesn't exist; saving reports failure instead of creating it.
  EXPECT_FALSE(gfSaveDevicePDL(res, (folder_.Path() / "missing" / "r.pdl").string()));
}

}  // namespace
}  // namespace qx::test
