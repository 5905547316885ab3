// The 3070 board file reader and its device entries.
#include "cadreader/cv3070/cv3070_reader.h"

#include <gtest/gtest.h>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/tests.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using cv3070::DeviceKind;

class CV3070BoardTest : public BoardReaderTest {
 protected:
  void Entry(const std::string& line, DeviceKind kind) {
    cv3070::ParseDeviceLine(line, *board->Parts(), last, kind);
  }
  std::shared_ptr<qsb::Part> Part(const std::string& name) { return board->Parts()->Item(name); }
  std::shared_ptr<qsb::PartTest> Test(const std::string& part, const std::string& key) {
    auto p = Part(part);
    return p ? p->Tests().Item(key) : nullptr;
  }
  void Load(const std::string& text, std::shared_ptr<qsb::CircuitBoard> target = nullptr,
            bool panel = false) {
    OpenText("board", text);
    ImportContext().gFileReader->SetfbvNoProgress(true);
    if (!target) target = board;
    EXPECT_FALSE(cv3070::LoadBoard(1, target, panel));
  }
  std::shared_ptr<qsb::Part> last;
};

TEST_F(CV3070BoardTest, DeviceEntriesOfEveryKind) {
  Entry("R1 10K 5 5 F PN \"RC-10K\" \"R1 open\"", DeviceKind::Resistor);
  auto r1 = Part("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->PartType(), "RES");
  auto dev = product->Devices().Item("RC-10K");
  ASSERT_TRUE(dev);
  EXPECT_EQ(r1->Device(), dev);
  EXPECT_FLOAT_EQ(dev->MeasuredValue(1)->Value(), 10000);
  EXPECT_FLOAT_EQ(dev->MeasuredValue(1)->pTol(), 5);
  EXPECT_FLOAT_EQ(dev->MeasuredValue(1)->nTol(), 5);
  EXPECT_EQ(dev->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTOhm);
  auto test = Test("R1", "KZ3070|1");
  ASSERT_TRUE(test);
  EXPECT_EQ(test->TestPlan(), "3070 Board File");
  EXPECT_EQ(test->FailureMessage(), "R1 open");

  // Without a part number: a device under the built key, shared by equal values.
  Entry("R2 4K7 1 1 v", DeviceKind::Resistor);
  Entry("R3 4.7K 1 1 V NT", DeviceKind::Resistor);
  EXPECT_EQ(Part("R2")->PartType(), "RES");
  EXPECT_EQ(Part("R3")->PartType(), "VRES");
  EXPECT_TRUE(Part("R3")->NoTest());
  EXPECT_FLOAT_EQ(Part("R2")->Device()->MeasuredValue(1)->Value(), 4700);
  Entry("R4 4K7 1 1 F", DeviceKind::Resistor);
  EXPECT_EQ(Part("R4")->Device(), Part("R2")->Device());

  Entry("C1 10u 20 20 F pc skipped msg", DeviceKind::Capacitor);
  EXPECT_EQ(Part("C1")->PartType(), "PCAP");
  ASSERT_TRUE(Test("C1", "KZ3070|10"));
  EXPECT_EQ(Test("C1", "KZ3070|10")->FailureMessage(), "msg");
  EXPECT_FALSE(Test("C1", "KZ3070|1"));

  Entry("Q1 10 2 N", DeviceKind::Fet);
  EXPECT_EQ(Part("Q1")->PartType(), "NFET");
  EXPECT_FLOAT_EQ(Part("Q1")->Device()->MeasuredValue(1)->Value(), 6);
  EXPECT_FLOAT_EQ(Part("Q1")->Device()->MeasuredValue(1)->pTol(), 10);
  for (const char* t : {"Q2 1 2 p PN Q2PN", "Q3 1 2 PNP PN Q3PN", "Q4 1 2 x PN Q4PN", "Q5 1 2"})
    Entry(t, DeviceKind::Transistor);
  EXPECT_EQ(Part("Q2")->PartType(), "PNP");
  EXPECT_EQ(Part("Q3")->PartType(), "PNP");
  EXPECT_EQ(Part("Q4")->PartType(), "NPN");
  EXPECT_EQ(Part("Q5")->PartType(), "NPN");
  EXPECT_EQ(product->Devices().Item("Q2PN")->DeviceType(), "PNP");
  EXPECT_FALSE(Part("Q5")->Device());  // no part number, no device

  Entry("D1 0.7 0.3", DeviceKind::Diode);
  EXPECT_EQ(Part("D1")->Device()->MeasuredValue(1)->ValueType(), qsb::qviValueType::qvVTVolt);
  Entry("F1 2A PN FUSE2", DeviceKind::Fuse);
  EXPECT_FLOAT_EQ(product->Devices().Item("FUSE2")->MeasuredValue(1)->Value(), 2);
  Entry("Z1 5.1 5 5 PN Z51", DeviceKind::Zener);
  EXPECT_EQ(product->Devices().Item("Z51")->PartName(), "Z51");
  Entry("S1 1 2 PN SW", DeviceKind::Switch);
  EXPECT_EQ(Part("S1")->Tests().Count(), 0);
  Entry("J1 TJ", DeviceKind::Connector);
  ASSERT_TRUE(Test("J1", "KZ3070|2"));
  Entry("J2 NT", DeviceKind::Connector);
  EXPECT_TRUE(Part("J2")->NoTest());
  EXPECT_EQ(Part("J2")->Tests().Count(), 0);
  Entry("U1 PN \"lib/dig/u1.mod\" NS LIB BT CC", DeviceKind::PinLibrary);
  EXPECT_EQ(Part("U1")->Device(), product->Devices().Item("u1"));
  ASSERT_TRUE(Test("U1", "KZ3070|3"));
  EXPECT_TRUE(Test("U1", "KZ3070|3")->BackTrace());
  EXPECT_TRUE(Test("U1", "KZ3070|5"));

  // Ignored designators.
  Entry("\"X:1\" 1 1 1", DeviceKind::Resistor);
  Entry("LONELY", DeviceKind::Resistor);
  EXPECT_FALSE(Part("X:1"));
  EXPECT_FALSE(Part("LONELY"));
}

TEST_F(CV3070BoardTest, VersionsAndOverrideLines) {
  Entry("R1 10K 5 5 F PN BASE", DeviceKind::Resistor);
  Entry("R1 22K 5 5 F PN ALT NP VERSION A", DeviceKind::Resistor);
  auto r1 = Part("R1");
  EXPECT_EQ(r1->Device(), product->Devices().Item("BASE"));
  EXPECT_EQ(r1->VersionDevice("A"), "ALT");
  EXPECT_TRUE(r1->NotInstalled("A"));
  // "NP" only as a word: a PNP transistor's version entry stays installed.
  Entry("Q1 1 2 PNP PN Q VERSION B", DeviceKind::Transistor);
  EXPECT_FALSE(Part("Q1")->NotInstalled("B"));

  Entry("R5 1K 1 1 F", DeviceKind::Resistor);
  Entry("Override", DeviceKind::Resistor);
  Entry("Tolerance Multiplier 2", DeviceKind::Resistor);
  Entry("Remote Sensing ON", DeviceKind::Resistor);
  Entry("Adjust Accurate", DeviceKind::Resistor);
  Entry("R6 1K 1 1 F", DeviceKind::Resistor);
  auto t5 = Test("R5", "KZ3070|1");
  EXPECT_FLOAT_EQ(t5->ToleranceMultiplier(), 2);
  EXPECT_TRUE(t5->RemoteSensing());
  EXPECT_EQ(t5->AdjustOption(), qsb::qviAdjustOption::qvAOAccurate);
  EXPECT_TRUE(Part("R6"));
  // A failure message that holds the word inside another word is read as an entry.
  Entry("R7 1K 1 1 F \"NoOverride here\"", DeviceKind::Resistor);
  EXPECT_TRUE(Part("R7"));
}

TEST_F(CV3070BoardTest, BoardFileSections) {
  const std::string text =
      "! comment\n"
      "HEADING\n"
      "  \"Demo board\";\n"
      "GLOBAL OPTIONS\n"
      "  Fixture Size Half;\n"
      "  Heavy Probe Force 8.0;\n"
      "  Fixture Size Full;\n"
      "  Metric Units On;\n"
      "FAMILY OPTIONS\n"
      "  TTL\n"
      "  Drive High 3.5;\n"
      "  Load;\n"
      "FIXED NODE OPTIONS\n"
      "  GND Ground;\n"
      "  VCC Supply 1 At 5.0 Volts, 1.0 Amps;\n"
      "  LOGIC Family TTL is High;\n"
      "  NOSUP No_Supply;\n"
      "VERSIONS\n"
      "  A,\n"
      "  B;\n"
      "RESISTOR\n"
      "  R1 10K 5 5 F;  R2 1K 5 5 F;\n"
      "CONNECTIONS\n"
      "  GND\n"
      "    R1.1\n"
      "    R2.1;\n"
      "  VCC\n"
      "    R1.2;\n"
      "RESISTOR\n"
      "  R3.1;\n"
      "DEVICES\n"
      "  R9\n"
      "    1.IGNORED;\n"
      "PIN_MAP\n"
      "DIODE\n"
      "END\n";
  Load(text);
  EXPECT_TRUE(board->Parts()->Item("R1"));
  EXPECT_TRUE(board->Parts()->Item("R2"));
  EXPECT_EQ(product->ParameterCount(), 3);
  EXPECT_EQ(product->Parameters(1), "Fixture Size Full");
  EXPECT_EQ(ImportContext().fixtureSize3070, "Full");
  EXPECT_FLOAT_EQ(ImportContext().heavyProbeForce3070, 8);
  auto ttl = product->Families().Item("TTL");
  ASSERT_TRUE(ttl);
  EXPECT_FLOAT_EQ(ttl->DriveHi(), 3.5f);
  auto& nets = *board->Nets();
  EXPECT_EQ(nets.LookUp("GND")->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_EQ(NetRefs(*nets.LookUp("GND")), (std::vector<std::string>{"pin R1-1", "pin R2-1"}));
  EXPECT_EQ(NetRefs(*nets.LookUp("VCC")), (std::vector<std::string>{"pin R1-2"}));
  // After connections, "RESISTOR" is no device header: it names a net.
  EXPECT_EQ(NetRefs(*nets.LookUp("RESISTOR")), (std::vector<std::string>{"pin R3-1"}));
  EXPECT_EQ(nets.LookUp("VCC")->Class(), qsb::qviGCNetClass::qvNCFixed);
  EXPECT_EQ(nets.LookUp("LOGIC")->FamilyRef(), "TTL");
  EXPECT_EQ(nets.LookUp("LOGIC")->Level(), "High");
  EXPECT_EQ(nets.LookUp("NOSUP")->Tag(), "|No_Supply");
  EXPECT_FALSE(nets.LookUp("IGNORED"));  // DEVICES after connections
  EXPECT_EQ(board->Version(0), "B");
}

TEST_F(CV3070BoardTest, PanelBoardsGetOnlyTheirOwnBlocks) {
  auto second = product->CircuitBoards().Add("C");
  const std::string text =
      "BOARDS\n  1 B;\n  2 C;\n"
      "RESISTOR\n  RALL 1K 1 1 F\n"
      "BOARD B\nCONNECTIONS\n  NB\n    R1.1;\n"
      "BOARD C\nRESISTOR\n  RC 1K 1 1 F;\nCONNECTIONS\n  NC\n    R2.1;\n";
  Load(text, board, true);
  Load(text, second, true);
  EXPECT_TRUE(board->Nets()->LookUp("NB"));
  EXPECT_FALSE(board->Nets()->LookUp("NC"));
  EXPECT_TRUE(second->Nets()->LookUp("NC"));
  EXPECT_FALSE(second->Nets()->LookUp("NB"));
  EXPECT_TRUE(board->Parts()->Item("RALL"));
  EXPECT_TRUE(second->Parts()->Item("RALL"));
  EXPECT_FALSE(board->Parts()->Item("RC"));
  EXPECT_TRUE(second->Parts()->Item("RC"));
}

// A supply number beyond 32 bits is warned of and gives its net no supply; the next supply is read.
TEST_F(CV3070BoardTest, SupplyNumbersBeyond32BitsGiveNoSupply) {
  Load("FIXED NODE OPTIONS\n  VCC Supply 3e9 At 5.0 Volts, 1.0 Amps;\n  VEE Supply -1e300 At 5.0 Volts, 1.0 Amps;\n"
       "  V33 Supply 2 At 3.3 Volts, 1.0 Amps;\nEND\n");
  auto& nets = *board->Nets();
  for (const char* name : {"VCC", "VEE"}) {
    auto net = nets.LookUp(name);
    ASSERT_TRUE(net) << name;
    EXPECT_FALSE(net->Power()) << name;
  }
  EXPECT_EQ(ImportContext().glvWarningCount, 2);
  auto v33 = nets.LookUp("V33");
  ASSERT_TRUE(v33 && v33->Power());
  EXPECT_EQ(v33->Power()->ID(), 2);
  EXPECT_FLOAT_EQ(v33->Power()->Voltage(), 3.3f);
}

TEST_F(CV3070BoardTest, DamagedBoardFiles) {
  // A 100,000-character line, binary bytes, a file cut inside a net: no crash, the rest is read.
  std::string text = "CONNECTIONS\n  " + std::string(100000, 'N') + "\n    R1.1;\n";
  text += std::string("\x01\xff\x00garbage;\n", 13);
  text += "  GND\n    R2.1;\nFIXED NODE OPTIONS\n  GND Supply;\n  X Family;\nCONNECTIONS\n  CUT\n    R3.";
  Load(text);
  auto& nets = *board->Nets();
  auto longNet = nets.LookUp(std::string(100000, 'N'));
  ASSERT_TRUE(longNet);
  EXPECT_EQ(NetRefs(*longNet), (std::vector<std::string>{"pin R1-1"}));
  EXPECT_EQ(nets.LookUp("X")->Class(), qsb::qviGCNetClass::qvNCFixed);
  EXPECT_TRUE(nets.LookUp("CUT"));
}

}  // namespace
}  // namespace qdr::test

namespace qdr::test {
namespace {

TEST_F(CV3070BoardTest, BoardsListAndFixturePlates) {
  OpenText("board",
           "! panel\nHEADING\n  \"x\";\nBOARDS\n  1 LEFT;\n  2.5 RIGHT;\n  7;\n  99999 HUGE;\nBOARD LEFT\n");
  EXPECT_TRUE(cv3070::ScanFor3070BoardsStatement(1));
  auto& table = ImportContext().boards3070;
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].Name, "LEFT");
  EXPECT_EQ(table[0].Instance, 1);
  EXPECT_EQ(table[1].Instance, 2);                // halves to the even neighbour
  EXPECT_EQ(ImportContext().glvWarningCount, 1);  // the number beyond 16 bits
  OpenText("single", "HEADING\nBOARDS;\nCONNECTIONS\n");
  EXPECT_FALSE(cv3070::ScanFor3070BoardsStatement(1));
  EXPECT_TRUE(table.empty());

  ImportContext().gProduct = product;
  cv3070::Add3070Fixture("cassette", "BANK1");
  auto probe = product->Plates().Item("ProbePlate");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->Tag(), "cassette|BANK1");
  EXPECT_FLOAT_EQ(probe->XDatum(), 15.05f + 0.1889f);
  EXPECT_FLOAT_EQ(probe->YDatum(), 8.5275f);
  cv3070::Add3070Fixture("EXPRESS", "full");  // a size in lower case falls back to the full fixture
  EXPECT_EQ(probe->Tag(), "EXPRESS|FULL");
  int32_t sizeParameters = 0;
  for (int32_t i = 1; i <= product->ParameterCount(); ++i)
    if (product->Parameters(i).rfind("FixtureSize|", 0) == 0) ++sizeParameters;
  EXPECT_EQ(sizeParameters, 1);
  EXPECT_TRUE(product->Plates().Item("PEPK|"));
}

}  // namespace
}  // namespace qdr::test
