// The PCAD interchange reader and the Cadif block walk on hand-written files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/part_gencam.h"
#include "boardlib/parts/parts.h"
#include "cadreader/cadif/cadif_reader.h"
#include "cadreader/pcad/pcad_reader.h"
#include "tests/cadreader/accel/accel_fixture.h"

namespace qdr::test {
namespace {

const char* kPdif =
    "{PDIF\n"
    "{ENVIRONMENT\n{DBUnit MM}\n}\n"
    "{SUBCOMP\n"
    "{COMP_DEF RES.prt\n"
    "{PIN_DEF\n"
    "{P A {Pt I}{Ploc -100 0}}\n"
    "{P B {Pt I}{Ploc 100 0}}\n"
    "{P C {Pt I}}\n"
    "}\n"
    "}\n"
    "{COMP_DEF CAP.prt\n"
    "{PIN_DEF\n"
    "{P 1 {Ploc 0 0}}\n"
    "}\n"
    "}\n"
    "{I RES.prt R1\n"
    "{CN GND NET1\n"
    "}\n"
    "{Pl 1000 2000}\n"
    "{Ro 1}\n"
    "}\n"
    "{I RES.prt R2\n"
    "{CN NET1 ? }\n"
    "{Pl 0 0}\n"
    "{Ps B}\n"
    "{Ro 0}\n"
    "}\n"
    "{I XX.prt C1\n"
    "{CN\n"
    "GND\n"
    "NET1}\n"
    "{Pl 5 6}\n"
    "{Ps B}}\n"
    "{Ro 5}\n"
    "}\n"
    "{I\n"
    "{Pl 7}\n"
    "}\n"
    "}\n"
    "}\n";

class PcadReaderTest : public AccelReaderTest {
 protected:
  bool ReadPcad(const std::string& text) {
    auto& reader = ImportContext().gFileReader;
    reader = std::make_shared<cFileReader>();
    return LoadPCADFile(reader->OpenFile(Write("board.pdf", text)));
  }
};

TEST_F(PcadReaderTest, DefinitionsInstancesAndConnections) {
  EXPECT_TRUE(ReadPcad(kPdif));
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliInches);
  EXPECT_EQ(Entries("20MilCAll"), std::vector<std::string>{"PAD All 20MilC"});
  // A pin without a location is kept, at the origin, with a warning.
  EXPECT_EQ(Pins("RES"), (std::vector<std::string>{"A:20MilCAll", "B:20MilCAll", "C:20MilCAll"}));
  auto r1 = board->Parts()->LookUp("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(r1->pfGC().PatternRefName, "RES");
  auto r2 = board->Parts()->LookUp("R2");
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->Side(), qsb::qviSides::qvBottom);
  // "B}" is the bottom side too.
  EXPECT_EQ(board->Parts()->LookUp("C1")->Side(), qsb::qviSides::qvBottom);
  // Pins are named from the pattern the instance names (RES after CAP was read), by number when
  // the pattern is unknown; "?" leaves the pin unconnected while no-connect nets are off.
  EXPECT_EQ(NetPins("GND"), (std::vector<std::string>{"R1.A", "C1.1"}));
  EXPECT_EQ(NetPins("NET1"), (std::vector<std::string>{"R1.B", "R2.A", "C1.2"}));
  // The instance line without a reference and the short placement line are logged, not fatal.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Syntax Error: Line Too Short|{I",
                                                "Syntax Error: Line Too Short|{Pl 7}"}));
}

// Pin definition keywords in any letter case; a pin or a part the file gives no place stands at
// the origin. The pin's warning names its line; the part, placed from empty coordinates, has none.
TEST_F(PcadReaderTest, PinsAndPartsWithoutAPlace) {
  EXPECT_TRUE(ReadPcad("{PDIF\n{SUBCOMP\n"
                       "{COMP_DEF RES.prt\n{PIN_DEF\n"
                       "{p A {Pt I}{PLOC -100 50}}\n"
                       "{P C {Pt I}}\n"
                       "}\n}\n"
                       "{I RES.prt R5\n{CN GND NET1\n}\n{Ro 1}\n}\n"
                       "}\n}\n"));
  auto pattern = product->Patterns().Item("RES");
  ASSERT_TRUE(pattern);
  std::vector<std::string> pins;
  for (int32_t i = 1; i <= pattern->PatternPinCount(); ++i) {
    const auto* ref = pattern->pfPadStackRef(i);
    const qsb::GCPoint at = qsb::State().gencam.Point(ref->Point);
    pins.push_back(ref->PinName + " " + ::testing::PrintToString(at.X) + "," + ::testing::PrintToString(at.Y));
  }
  EXPECT_EQ(pins, (std::vector<std::string>{"A -0.1,0.05", "C 0,0"}));  // inches
  EXPECT_EQ(NetPins("NET1"), std::vector<std::string>{"R5.C"});
  EXPECT_EQ(Placement("R5"), "0,0 90");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Pin Without Location|{P C {Pt I}}"});
  EXPECT_TRUE(Errors().empty());
}

// A place line too short for its step is skipped whole: the part keeps the place it had.
TEST_F(PcadReaderTest, APlaceLineTooShortMovesNothing) {
  EXPECT_TRUE(ReadPcad("{PDIF\n{SUBCOMP\n{COMP_DEF RES.prt\n{PIN_DEF\n{P A {Pt I}{Ploc 0 0}}\n}\n}\n"
                       "{I RES.prt R9\n{Pl 7}\n}\n}\n}\n"));
  EXPECT_EQ(Placement("R9"), "0,0 0");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Syntax Error: Line Too Short|{Pl 7}"});
}

// A file cut off inside an instance still binds and places the part it names.
TEST_F(PcadReaderTest, AnInstanceCutOffByTheEndOfTheFileIsKept) {
  EXPECT_TRUE(ReadPcad("{PDIF\n{SUBCOMP\n{COMP_DEF RES.prt\n{PIN_DEF\n{P A {Pt I}{Ploc 0 0}}\n}\n}\n"
                       "{I RES.prt R1\n{CN NET1}\n{Pl 1000 2000}\n"));
  auto r1 = board->Parts()->LookUp("R1");
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->pfGC().PatternRefName, "RES");
  EXPECT_EQ(Placement("R1"), "1,2 0");  // inches
  EXPECT_EQ(NetPins("NET1"), std::vector<std::string>{"R1.A"});
}

TEST_F(PcadReaderTest, PlaceStringsAndRotationCodes) {
  EXPECT_TRUE(ReadPcad(kPdif));
  EXPECT_EQ(Placement("R1"), "1,2 90");  // inches
  EXPECT_EQ(Placement("R2"), "0,0 0 M");
  EXPECT_EQ(Placement("C1"), "0.005,0.006 0");
  const std::vector<std::pair<std::string, float>> codes = {
      {"0", 0}, {"1", 90}, {"2", 180}, {"3", 270}, {"7", 0}};
  for (const auto& [code, rotation] : codes) {
    EXPECT_EQ(pcad::pfPartRot(code), rotation) << code;
    EXPECT_EQ(pcad::pfPartMirror(code), code == "7" ? "" : "MIRRORY") << code;
  }
}

TEST_F(PcadReaderTest, NoConnectPinsGetNetsOfTheirOwn) {
  ImportContext().gbvCreateNoConnect = true;
  EXPECT_TRUE(ReadPcad(kPdif));
  EXPECT_EQ(NetPins("NC_R2_B"), std::vector<std::string>{"R2.B"});
}

TEST_F(PcadReaderTest, CadifGivesTheDefaultPadStackAndNoBoardData) {
  auto& reader = ImportContext().gFileReader;
  reader = std::make_shared<cFileReader>();
  const std::string text =
      "(cadif\n(format (design))\n(fileInfo\n)\n(design \"x\"\n(signalList\n(Signal "
      "\"GND\"\n(PowerSignal)\n)\n"
      "(preDefined))\n)\n(component \"U1\"\n))\n)\n)\n";
  EXPECT_TRUE(LoadCadifFile(reader->OpenFile(Write("board.paf", text))));
  EXPECT_EQ(product->Header().Unit(), qsb::qviUnits::qvMilliInches);
  EXPECT_EQ(Entries("20MilCAll"), std::vector<std::string>{"PAD All 20MilC"});
  EXPECT_EQ(board->Parts()->Count(), 0);
  EXPECT_EQ(board->Nets()->Count(), 0);
  ASSERT_EQ(ImportContext().glvWarningCount, 1);
  int16_t depth = 0;
  pcad::psSetBracketLevel("))", depth, '(', ')');
  EXPECT_EQ(depth, -2);
  pcad::psSetBracketLevel("(a b)", depth, '(', ')');
  EXPECT_EQ(depth, -2);
  pcad::psSetBracketLevel("(", depth, '(', ')');
  EXPECT_EQ(depth, -1);
}

}  // namespace
}  // namespace qdr::test
