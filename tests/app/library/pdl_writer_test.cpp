// Part description library texts of devices, read back by the reader and written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

class PdlWriterTest : public LibraryTest {
 protected:
  std::string Text(const qsb::Device& device) {
    platform::MemoryTextWriter out;
    gsWriteDevicePDL(device, out);
    return out.Text();
  }
  // Writes the text to a file and reads it into a new device.
  std::shared_ptr<qsb::Device> ReadBack(const std::string& text, const std::string& name) {
    const auto path = folder_.Path() / name;
    std::ofstream(path, std::ios::binary) << text;
    auto device = std::make_shared<qsb::Device>(name);
    EXPECT_TRUE(qdr::pdl::LoadPDLDevice(path.string(), device));
    return device;
  }
  static std::shared_ptr<qsb::CircuitElement> AddElement(qsb::Circuit& circuit, const std::string& name,
                                                         const std::string& type, const std::string& value) {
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
  pack.PinAdd("3", qsb::qviPinFunction::qvPFIntNC);
  auto circuit = pack.CircuitRef("Circuit");
  AddElement(*circuit, "R1", "RES", "10000,OHM,5,5");
  AddElement(*circuit, "R2", "RES", "10000,OHM,5,5");
  circuit->Node("1", "EXT")->ConnectDef("R1", "1", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("R1", "2", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("R2", "1", "ELEMENT");
  circuit->Node("3", "EXT")->ConnectDef("R2", "2", "ELEMENT");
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
  EXPECT_EQ(back->PinFunction(3), qsb::qviPinFunction::qvPFIntNC);
  ASSERT_TRUE(back->Circuit());
  ASSERT_EQ(back->Circuit()->Elements().Count(), 2);
  const auto r2 = back->Circuit()->Elements().Item("R2");
  EXPECT_EQ(r2->ElementType(), "RES");
  EXPECT_EQ(r2->Value(1)->Value(), 10000.0f);
  EXPECT_EQ(r2->Value(1)->pTol(), 5.0f);
  EXPECT_EQ(r2->Value(1)->nTol(), 5.0f);
  EXPECT_EQ(back->Circuit()->Nodes().Item("2")->Connections().Count(), 2);
  EXPECT_EQ(Text(*back), golden);
}

TEST_F(PdlWriterTest, TwoPinCapacitorAndDiodePack) {
  qsb::Device cap("C1");
  cap.SetDeviceType("CAP");
  cap.PinAdd("A", qsb::qviPinFunction::qvPFAnalog);
  cap.PinAdd("K", qsb::qviPinFunction::qvPFAnalog);
  cap.ValueAdd(2.2e-6f, qsb::qviValueType::qvVTFarad, 20, 10);
  cap.SetDescription("Radial 50V\r\n!second\r\n");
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

  // A small capacitor keeps the nano prefix of the device values and reads back to its value.
  cap.MeasuredValue(1)->SetValue(2.2e-11f);
  const std::string small = Text(cap);
  EXPECT_NE(small.find("capacitor *, .022n, 10, 20, f\r\n"), std::string::npos) << small;
  const auto smallBack = ReadBack(small, "c22p.pdl");
  ASSERT_TRUE(smallBack->Circuit() && smallBack->Circuit()->Elements().Item("*"));
  EXPECT_NEAR(smallBack->Circuit()->Elements().Item("*")->Value(1)->Value(), 2.2e-11, 1e-16);

  qsb::Device diodes("DP1");
  diodes.SetDeviceType("DPCK");
  for (const char* pin : {"1", "2", "3"}) diodes.PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  auto circuit = diodes.CircuitRef("Circuit");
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
  EXPECT_NEAR(d1->Value(1)->Value(), 0.7, 1e-5);
  EXPECT_NEAR(d1->Value(1)->pTol(), 10, 1e-3);
  EXPECT_TRUE(backPack->Circuit()->Elements().Item("D2")->NoTest());
  EXPECT_EQ(d1->Pins().Item("A")->PinFunction(), qsb::qviPinFunction::qvPFAnode);
  EXPECT_EQ(Text(*backPack), diodeText);
}

TEST_F(PdlWriterTest, SwitchJumperAndStatementForms) {
  auto circuit = std::make_shared<qsb::Circuit>();
  auto sw = AddElement(*circuit, "S1", "SWITCH", "0,OPENCLOSE");
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\"");
  sw->SetReplaceable(false);
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\"");
  sw->PinDef("1", "NClosed");
  sw->PinDef("2", "NOpen");
  EXPECT_EQ(WritePdlDevice(*sw), "switch \"S1\", \"1\", \"2\", nr");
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
  EXPECT_EQ(WritePdlDevice(*l1), "inductor \"L1\", 1m, 10, 10, 1, f");
  auto r7 = circuit->Element("R7", "RES", "4700,OHM,2,1", "TST");
  r7->SetNoTest(true);
  EXPECT_EQ(WritePdlDevice(*r7), "resistor \"R7\", 4.7k, 1, 2, f, nr, nt");
  auto u1 = AddElement(*circuit, "U1", "CONN", "");
  EXPECT_EQ(WritePdlDevice(*u1), "");

  qsb::CircuitConnection c;
  c.SetObjectRef("R1");
  c.SetItemRef("12");
  EXPECT_EQ(pfGetPDLConnectionLine(c), "  device \"R1\" pins 12");
  c.SetItemRef("1A");
  EXPECT_EQ(pfGetPDLConnectionLine(c), "  device \"R1\" pins \"1A\"");
}

TEST_F(PdlWriterTest, CommentsMissingPartsAndSafeSave) {
  qsb::Device res("R");
  res.SetDeviceType("RES");
  res.PinAdd("A", qsb::qviPinFunction::qvPFAnalog);
  res.PinAdd("K", qsb::qviPinFunction::qvPFAnalog);
  res.CircuitRef("Circuit")->Element("R1", "RES", "1,OHM");
  res.ValueAdd(1000, qsb::qviValueType::qvVTOhm, 1, 1);
  EXPECT_EQ(Text(res),
            "! 1 element resistor pack\r\n\r\nresistor *, 1k, 1, 1, f\r\n\r\n"
            "external pins 1\r\n  device * pins 1\r\nexternal pins 2\r\n  device * pins 2\r\n");
  res.SetDescription("one\ntwo");
  EXPECT_EQ(Text(res).substr(0, 8), "!onetwo\r");

  // A pin without a node and a device without circuit still get their pin lines.
  qsb::Device loose("L");
  loose.SetDeviceType("LOGIC");
  for (const char* pin : {"1", "2", "3"}) loose.PinAdd(pin, qsb::qviPinFunction::qvPFNone);
  EXPECT_EQ(Text(loose),
            "! element \r\n\r\n\r\nexternal pins 1\r\n\r\nexternal pins 2\r\n\r\nexternal pins 3\r\n\r\n");
  qsb::Device noValue("N");
  noValue.SetDeviceType("CAP");
  noValue.PinAdd("1", qsb::qviPinFunction::qvPFNone);
  noValue.PinAdd("2", qsb::qviPinFunction::qvPFNone);
  EXPECT_EQ(Text(noValue).substr(0, 16), "! element capaci");
  EXPECT_NE(Text(noValue).find("\r\n\r\n\r\n\r\nexternal pins 1"), std::string::npos);

  const auto path = (folder_.Path() / "r.pdl").string();
  std::ofstream(path, std::ios::binary) << "old";
  EXPECT_TRUE(gfSaveDevicePDL(res, path));
  EXPECT_EQ(std::filesystem::file_size(path), Text(res).size());
  EXPECT_FALSE(gfSaveDevicePDL(res, (folder_.Path() / "missing" / "r.pdl").string()));
}

}  // namespace
}  // namespace qx::test
