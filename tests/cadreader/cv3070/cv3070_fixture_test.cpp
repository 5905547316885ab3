// The 3070 fixture file: probes and their sets, node attributes and supplies, TestJet probes,
// personality pins and wiring, and the whole board directory through the CAD reader.
#include "cadreader/cv3070/cv3070_reader.h"

#include <gtest/gtest.h>

#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/enums/drawing.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/tests.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/probes_reader.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

constexpr int32_t kBlue = 16711680;
constexpr int32_t kRed = 255;

// One test point as a text: number name side diameter family tip spring colour net part.
std::string Point(const qsb::Fixture& set, int32_t i) {
  char textOf[200];
  std::snprintf(textOf, sizeof textOf, "%d %s %.3f %.3f %s %.3f f%d t%d s%g c%d n%d %s", set.TPNumber(i),
                set.TPName(i).c_str(), set.TPX(i), set.TPY(i),
                set.TPSide(i) == qsb::qviSides::qvTop ? "top" : "bottom", set.TPDiameter(i), set.TPFamily(i),
                set.TPTipType(i), set.TPSpring(i), set.TPColor(i), set.TPNetID(i),
                set.TPPartNumber(i).c_str());
  return textOf;
}

std::vector<std::string> Points(const qsb::Fixture* set) {
  std::vector<std::string> out;
  if (!set) return out;
  for (int32_t i = 1; i <= set->TPCount(); ++i) out.push_back(Point(*set, i));
  return out;
}

class CV3070FixtureTest : public BoardReaderTest {
 protected:
  void SetUp() override {
    BoardReaderTest::SetUp();
    ImportContext().gsvTesterKey = "KZ3070|";
    gsDRInitProbeDrillArray();
    DR3070Board only;
    only.Name = "B";
    ImportContext().boards3070 = {only};
    for (const char* name : {"GND", "VCC"}) board->Nets()->Add(name);
    for (const char* name : {"U1", "C7"}) board->Parts()->Add(name, qsb::qviSides::qvTop);
  }
  void LoadFixtureText(const std::string& text) {
    OpenText("fixture", text);
    ImportContext().gFileReader->SetfbvNoProgress(true);
    EXPECT_FALSE(cv3070::LoadFixture(1, board));
  }
  std::shared_ptr<qsb::Fixture> Set(const std::string& key) { return board->Fixtures()->Item(key); }
  int32_t NetID(const std::string& name) { return board->Nets()->LookUp(name)->ID(); }
  std::shared_ptr<qsb::DrawingObject> Object(const std::string& key) {
    return product->DrawingObjects().Item(key);
  }
};

TEST_F(CV3070FixtureTest, ProbeNumbersSeriesAndExtendedNames) {
  EXPECT_EQ(cv3070::pfGetLongPartOfName("P123"), 123);
  EXPECT_EQ(cv3070::pfGetLongPartOfName("1234"), 1234);  // an all-digit name keeps every digit
  EXPECT_EQ(cv3070::pfGetLongPartOfName("TP12A3"), 3);
  EXPECT_EQ(cv3070::pfGetLongPartOfName("X"), 0);
  // Every tail that fits 32 bits, signed or of ten digits, is a number.
  EXPECT_EQ(cv3070::pfGetLongPartOfName("P1234567890"), 1234567890);
  EXPECT_EQ(cv3070::pfGetLongPartOfName("P-5"), -5);
  EXPECT_EQ(cv3070::pfGetLongPartOfName("P99999999999"), 999999999);
  EXPECT_EQ(cv3070::pfGetLongPartOfName("-5"), 5);  // not all digits: the tail after the sign
  EXPECT_EQ(cv3070::pfGetNameFromExtended("1%GND%"), "GND");
  EXPECT_EQ(cv3070::pfGetNameFromExtended("B1:U1"), "U1");
  EXPECT_EQ(cv3070::pfGetNameFromExtended("U1"), "U1");
  EXPECT_EQ(cv3070::pfGet3070ProbeSeries("P1 1 2 75mil"), 2);
  EXPECT_EQ(cv3070::pfGet3070ProbeSeries("P1 1 2 LONG"), 8);
  EXPECT_EQ(cv3070::pfGet3070ProbeSeries("P1 1 2"), 1);
  EXPECT_FLOAT_EQ(cv3070::GetDefaultTipDiam(5), 0.02f);
  EXPECT_FLOAT_EQ(cv3070::GetDefaultTipDiam(9), 0.062f);
}

// Outside a board block a line beginning with KEEPOUT starts the keepout points, whatever follows.
TEST_F(CV3070FixtureTest, KeepoutPointsOutsideABoardBlock) {
  ImportContext().scale3070 = 1;
  LoadFixtureText("KEEPOUTS\n  1.5, 2\n  3 4;\n");
  const auto& points = ImportContext().keepoutPoints3070;
  ASSERT_EQ(points.size(), 3u);  // the placeholder and two points
  EXPECT_FLOAT_EQ(points[1].first, 1.5f);
  EXPECT_FLOAT_EQ(points[2].second, 4);
  EXPECT_EQ(ImportContext().keepoutSide3070, "Both");
}

TEST_F(CV3070FixtureTest, PersonalityPinPlacesAndTexts) {
  int32_t bank = 0, row = 0, column = 0;
  ASSERT_TRUE(cv3070::GetBankRowCol("10203", bank, row, column));
  EXPECT_FLOAT_EQ(cv3070::pf3070ColLoc(bank, column), 27.65f);
  EXPECT_FLOAT_EQ(cv3070::pf3070RowLoc(bank, row, column), 16.0f);
  ASSERT_TRUE(cv3070::GetBankRowCol("210103", bank, row, column));
  EXPECT_FLOAT_EQ(cv3070::pf3070ColLoc(bank, column), 13.4f);
  EXPECT_FLOAT_EQ(cv3070::pf3070RowLoc(bank, row, column), 10.05f);
  EXPECT_FALSE(cv3070::GetBankRowCol("1A203", bank, row, column));
  EXPECT_TRUE(cv3070::GetBankRowCol("12", bank, row, column));
  EXPECT_EQ(cv3070::pfFormatBRCNetTag("B1", 0), "");
  EXPECT_EQ(cv3070::pfFormatBRCNetTag("B1", 7), ":NT!B1!7");
}

// A supply number beyond 32 bits is warned of and gives the node no supply; its probes are read.
TEST_F(CV3070FixtureTest, SupplyNumbersBeyond32BitsGiveNoSupply) {
  LoadFixtureText("BOARD\nNODE VCC POWER 3e9 5.0 1.0\nPROBES\n  P1 100 200 TOP;\nNODE GND POWER 4 5.0 1.0\nEND BOARD\n");
  EXPECT_FALSE(board->Nets()->LookUp("VCC")->Power());
  EXPECT_EQ(ImportContext().glvWarningCount, 1);
  ASSERT_TRUE(board->Nets()->LookUp("GND")->Power());
  EXPECT_EQ(board->Nets()->LookUp("GND")->Power()->ID(), 4);
  ASSERT_TRUE(Set("MFK|"));
  EXPECT_EQ(Set("MFK|")->TPCount(), 1);
}

TEST_F(CV3070FixtureTest, NodesProbesPinsAndWires) {
  DRImportContext& c = ImportContext();
  c.heavyProbeForce3070 = 8;
  c.lightProbeForce3070 = 4;
  c.scale3070 = 0.001f;
  const std::string text =
      "OPTIONS\n"
      "  Fixture Size BANK1;\n"
      "BOARD\n"
      "NODE GND\n"
      "PROBES\n"
      "  P1 100 200 TOP;\n"
      "  NO_NODE\n"  // no node line: the next probe stays on GND
      "  P2 150 250 U1.1 lwt 75Mil;\n"
      "  P3 10.0 20;\n"  // a "." without a fourth word: the point alone
      "ALTERNATES\n"
      "  120 220 50Mil;\n"
      "  130 230 U1.1;\n"
      "TRANSFERS\n"
      "  T1 500 600;\n"
      "PINS\n"
      "  10203;\n"
      "  10204 30;\n"
      "  10205 30 SOCKETED;\n"
      "WIRES\n"
      "  P1 to 10203 Coax;\n"
      "  T1 to 10203 Shield A B C D;\n"
      "  TERMINAL to P1;\n"
      "NODE VCC CRITICAL POWER 1 5.0 1.0 MULTIPLEXED\n"
      "PROBES\n"
      "  1234 300 300;\n"
      "PINS\n"
      "  210103 SOCKETED;\n"
      "  20107 OVERRIDE 10 20;\n"
      "  10203;\n"
      "NODE NOPE\n"
      "PROBES\n"
      "  P4 1 1;\n"
      "OTHER\n"
      "PROBES\n"
      "  P9 400 400;\n"
      "TRANSFERS\n"
      "  T5 10 10 DRILLED;\n"
      "  T6 20 20;\n"
      "PINS\n"
      "  20110;\n"
      "  20105 DRILLED;\n"
      "  99999;\n"
      "WIRES\n"
      "  P9 - 20105 tw-pr;\n"
      "  20110 - P9;\n"
      "TESTJET\n"
      "PROBES\n"
      "  TJ1 50 50 U1 x 0.5;\n"
      "  TJ2 60 60 C7 FOAM;\n"
      "END BOARD\n";
  LoadFixtureText(text);
  const int32_t gnd = NetID("GND"), vcc = NetID("VCC");
  const std::string g = std::to_string(gnd);
  EXPECT_EQ(Points(Set("MFK|").get()),
            (std::vector<std::string>{
                "1 P1 0.100 0.200 top 0.062 f1 t13 s8 c1 n" + g + " Via",
                "2 P2 0.150 0.250 bottom 0.047 f2 t10 s4 c" + std::to_string(kBlue) + " n" + g + " U1.1",
                "3 P3 0.010 0.020 bottom 0.062 f1 t0 s0 c0 n" + g + " ",  // family from the diameter
                "1234 1234 0.300 0.300 bottom 0.062 f1 t13 s8 c1 n" + std::to_string(vcc) + " Via",
                "4 P4 0.001 0.001 bottom 0.062 f1 t13 s8 c1 n0 Via",
                "9 P9 0.400 0.400 bottom 0.062 f1 t13 s8 c1 n0 Via"}));
  auto alternates = Set("ALTF|");
  ASSERT_EQ(alternates->TPCount(), 2);
  EXPECT_EQ(alternates->TPName(1), "A" + std::to_string(alternates->TPID(1)));
  EXPECT_EQ(Point(*alternates, 1).substr(alternates->TPName(1).size() + 3),
            "0.120 0.220 bottom 0.035 f3 t10 s8 c" + std::to_string(kBlue) + " n" + g + " ");
  EXPECT_EQ(alternates->TPColor(2), 1);  // black, stored as 1: the statement holds a "."
  EXPECT_EQ(Points(Set("XFRF|").get()),
            (std::vector<std::string>{"1 T1 0.500 0.600 top 0.062 f7 t12 s0 c255 n" + g + " ",
                                      "2 T6 0.020 0.020 top 0.062 f7 t12 s0 c255 n0 "}));
  EXPECT_EQ(Points(Set("DTF|").get()),
            (std::vector<std::string>{"1 T5 0.010 0.010 top 0.062 f7 t10 s0 c255 n0 "}));
  EXPECT_EQ(Points(Set("TJS|").get()),
            (std::vector<std::string>{"1 TJ1 0.050 0.050 bottom 0.062 f9 t12 s0 c255 n0 ",
                                      "2 TJ2 0.060 0.060 bottom 0.062 f9 t12 s0 c255 n0 "}));
  auto tj1 = board->Parts()->Item("U1")->Tests().Item("KZ3070|2");
  auto tj2 = board->Parts()->Item("C7")->Tests().Item("KZ3070|2");
  ASSERT_TRUE(tj1 && tj2);
  EXPECT_EQ(tj1->Parameters(1), "0.5");
  EXPECT_EQ(tj1->TestJet().Method(), qsb::qviTestJetMethod::qvTJNone);
  EXPECT_EQ(tj2->TestJet().Method(), qsb::qviTestJetMethod::qvTJFoamOverride);

  // "CRITICAL" on a node line sets Critical; "POWER" gives the node's supply.
  auto vccNet = board->Nets()->LookUp("VCC");
  auto vccTest = vccNet->Tests().Item("KZ3070|");
  ASSERT_TRUE(vccTest);
  EXPECT_TRUE(vccTest->Critical());
  EXPECT_FALSE(vccTest->DualStage());
  ASSERT_TRUE(vccNet->Power());
  EXPECT_EQ(vccNet->Power()->ID(), 1);
  EXPECT_EQ(vccNet->Power()->Tag(), "Muxed");
  EXPECT_EQ(product->Parameters(product->ParameterCount()), "Fixture Size BANK1");
  EXPECT_EQ(c.fixtureSize3070, "BANK1");

  // Pins: places, kinds and tags; the wires' texts on pins and probes, to the character.
  const std::string key = board->Key();
  auto ppns = Object("PPNS|");
  ASSERT_TRUE(ppns);
  for (const char* k : {"PPNS|", "DNS|", "BPS|", "OPPNS|", "ODNS|", "OBPS|"}) {
    ASSERT_TRUE(Object(k)) << k;
    EXPECT_FALSE(Object(k)->Visible()) << k;
  }
  ASSERT_EQ(ppns->ElementCount(), 5);
  EXPECT_FLOAT_EQ(ppns->XStart(1), 27.65f);
  EXPECT_FLOAT_EQ(ppns->YStart(1), 16.0f);
  EXPECT_EQ(ppns->ElementShape(1), qsb::qviDrawingShapes::qvDSOctagon);
  EXPECT_EQ(ppns->ElementColor(1), kRed);
  EXPECT_EQ(ppns->ElementID(1), vcc);  // named again under VCC
  EXPECT_EQ(ppns->ElementTag(1), "10203:NT!" + key + "!" + g + ":WR!P1!" + key + "!MFK!Coax:WR!T1!" + key +
                                     "!XFRF!!Shield!A!B!C:NT!" + key + "!" + std::to_string(vcc));
  EXPECT_FLOAT_EQ(ppns->YStart(2), 16.0f + 0.03f);  // a plain pin's offset
  EXPECT_FLOAT_EQ(ppns->YStart(3), 16.0f);          // a socketed pin has none
  EXPECT_FLOAT_EQ(ppns->XStart(4), 13.4f);
  EXPECT_FLOAT_EQ(ppns->YStart(4), 10.05f);
  // An end named with an upper-case "T" counts as a transfer probe, "TERMINAL" too.
  EXPECT_EQ(Set("MFK|")->TPWiring(1), ":WR!10203!!!Coax:WR!TERMINAL!" + key + "!XFRF");
  EXPECT_EQ(Set("XFRF|")->TPWiring(1), ":WR!10203!!!!Shield!A!B!C");

  // The override pin: a square moved by its two words (scaled, Y first).
  EXPECT_EQ(ppns->ElementShape(5), qsb::qviDrawingShapes::qvDSRectangle);
  EXPECT_NEAR(ppns->XStart(5), 12.8f + 0.02f - 0.045f, 1e-5);
  EXPECT_NEAR(ppns->YStart(5), 16.7f + 0.01f - 0.045f, 1e-5);
  EXPECT_NEAR(ppns->XEnd(5), 12.8f + 0.02f + 0.045f, 1e-5);
  auto opp = Object("OPPNS|");
  auto dns = Object("DNS|");
  ASSERT_EQ(opp->ElementCount(), 1);  // the code outside the grid adds nothing
  EXPECT_EQ(opp->ElementTag(1), "20110:WR!P9!" + key + "!MFK");
  ASSERT_EQ(dns->ElementCount(), 1);
  EXPECT_EQ(dns->ElementShape(1), qsb::qviDrawingShapes::qvDSCross);
  // Wires reach pins of every object.
  EXPECT_EQ(dns->ElementTag(1), "20105:WR!P9!" + key + "!MFK!tw-pr");
  EXPECT_EQ(Set("MFK|")->TPWiring(6), ":WR!20105!!!tw-pr:WR!20110!!");
}

}  // namespace
}  // namespace qdr::test
