// The Mentor Neutral reader on files written by hand from the format: every record and form it
// reads, and records that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/product_header.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/file_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/neutral/neutral_load.h"
#include "cadreader/neutral/neutral_reader.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/pad_stack_text.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class NeutralReaderTest : public BoardReaderTest {
 protected:
  bool Read(const std::string& text) {
    const int16_t fn = OpenText("board.neu", text);
    return LoadMentorNeutral(fn);
  }
  // The file imported through the "mneu" reader slot, as the program runs it, into a product of
  // its own; the reader's error entries as "name|section|line".
  std::vector<std::string> Import(const std::string& file, const std::string& text) {
    imported = std::make_shared<qsb::Product>();
    importRoot = std::make_unique<QuorvexDataReader>();
    importRoot->SetProduct(imported);
    auto reader = importRoot->CADReaders().Item("mneu");
    if (!reader) return {"no mneu reader"};
    reader->SetFilePath(1, Write(file, text));
    if (!reader->Run()) return {"the import failed"};
    std::vector<std::string> out;
    for (int32_t i = 0; i < reader->ErrorCount(); ++i)
      out.push_back(reader->ErrorName(i) + "|" + reader->ErrorSection(i) + "|" + reader->ErrorLine(i));
    return out;
  }
  void TearDown() override {
    importRoot.reset();
    BoardReaderTest::TearDown();
  }
  std::shared_ptr<qsb::Product> imported;
  std::unique_ptr<QuorvexDataReader> importRoot;

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < ImportContext().glvErrorCount; ++i) {
      const DRLogEntry& e = ImportContext().gErrors[static_cast<size_t>(i)];
      out.push_back(e.Name + "|" + e.Section + "|" + e.Line);
    }
    return out;
  }
};

const char* const kHandMade =
    "B_UNITS MILS\n"
    "BOARD PCB1\n"
    "B_ATTR BOARD_ROUTING_OUTLINE 0 0 0 5000 0 -\n"
    "GEOM DIP14\n"
    "5000 4000 0 4000 0 0\n"
    "NET GND\n"
    "N_PIN U12-1\n"
    "N_PIN TEST TP1 100 200 PADT\n"
    "N_VIA 1000 2000 V30 1 4\n"
    "N_VIA 1500 2500 V30 1 2\n"
    "N_TEST 0 1000 2000 BOT\n"
    "NET VCC\n"
    "N_PIN U12-A-2\n"
    "PAD VIA V30 Thru 30\n"
    "P_SHAPE V30 1 CIRCLE 50\n"
    "P_SHAPE V30 4 CIRCLE 50\n"
    "P_SHAPE V30 2 CIRCLE 40\n"
    "PAD PIN P60 Thru 35\n"
    "P_SHAPE P60 1 CIRCLE 60\n"
    "P_SHAPE P60 3 SQUARE 60 60 CENTER 5 5\n"
    "PAD PIN SMD1 None 0\n"
    "P_SHAPE SMD1 1 RECTANGLE 20 40\n"
    "COMP U12 7400 OTHER DIP14 1000 2000 2 90\n"
    "C_PIN U12-1 1000 2100 0 0 90 P60 GND\n"
    "C_PIN U12-A-2 1100 2100 0 0 45 P60 VCC\n"
    "C_PIN U12-3 1200 2100 0 0 90 P60 $NONE\n"
    "C_PROP (DESCRIPTION,\"RES 10K\")(VALUE,\"10K\")(TOL,\"5%\")(RATING,\"0.25W\")(PKG,'DIP14')"
    "(DEV_TYPE,\"RES\")(INSTPAR,\"x\")(TOLER,\"1%\")(DESCR,\"CAP\")\n"
    "COMP C5 CAP10 OTHER 0805 3000 1000 2\n"
    "COMP R10 RES1 OTHER 0603 3100 1000 1\n"
    "COMP X1 XTAL1 OTHER HC49 3200 1000 1\n"
    "HOLE PTH 500 500 40\n"
    "HOLE PTH 500 500 40\n"
    "HOLE NPTH 100 100 125\n"
    "HOLE PSTK 1 1 1\n"
    "HOLE PTH 600 600 40 extra\n"
    "T_TEST VIA GND 1000 2000 BOT x\n"
    "T_TEST PSTK GND 1 1 TOP x\n"
    "T_TEST PIN VCC 1100 2100 TOP x TPNAME\n"
    "BOARD PCB2\n"
    "COMP U1 7400 LOGIC DIP14 0 0 1\n"
    "T_TEST VIA NONET 10 10 TOP x\n";

std::shared_ptr<qsb::Drill> DrillOfType(qsb::CircuitBoard& b, qsb::qviGCHoleType type) {
  for (const auto& d : *b.DrillCollection())
    if (d->HoleType() == type) return d;
  return nullptr;
}

TEST_F(NeutralReaderTest, HandMadeFileRecordByRecord) {
  ASSERT_TRUE(Read(kHandMade));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());

  // Units and the two boards.
  EXPECT_FLOAT_EQ(product->Header().ConversionFactor(), 0.001f);
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  EXPECT_EQ(board->Name(), "PCB1");
  auto second = product->CircuitBoards().Item(2);
  EXPECT_EQ(second->Name(), "PCB2");
  EXPECT_EQ(second->Tag(), "CADR|2");
  EXPECT_TRUE(board->pfOutlinePolygon());
  EXPECT_FALSE(second->pfOutlinePolygon());

  // Trace layers stack by their numbers; both boards have them, the outer two swapped.
  for (const auto& b : {board, second}) {
    auto layers = b->Layers();
    ASSERT_TRUE(layers->Item("1") && layers->Item("4") && layers->Item("2") && layers->Item("3"));
    EXPECT_EQ(layers->Item("1")->StackOrder(), "Top");
    EXPECT_EQ(layers->Item("4")->StackOrder(), "Bottom");
    EXPECT_EQ(layers->Item("2")->StackOrder(), "Mid1");
    EXPECT_EQ(layers->Item("3")->StackOrder(), "Mid2");
    EXPECT_EQ(layers->Item("1")->LayerSwap(), layers->Item("4")->Key());
    // The via layer sets, on every board.
    auto set = gfFindLayerSet(layers, "V30_1_2");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"1", "4", "2"}));
    ASSERT_TRUE(layers->pfFindLayerSet("V30_1_4"));
  }

  // Pad stacks: the via pad stacks take the pad's records that follow the vias, each its span.
  qsb::PadStacks& stacks = *ImportContext().gPadStacks;
  for (const char* name : {"V30", "V30_1_4", "V30_1_2", "HDV30", "HDV30_1_4", "HDV30_1_2", "P60", "HDP60",
                           "SMD1", "P60QX_TOPTRACELAYER", "SMD1QX_BOTTOMTRACELAYER"})
    EXPECT_TRUE(stacks.Item(name)) << name;
  EXPECT_FALSE(stacks.Item("HDSMD1"));
  EXPECT_EQ(stacks.Item("V30_1_4")->PadStackCount(), 4);  // three pads and the hole
  EXPECT_EQ(stacks.Item("V30_1_2")->PadStackCount(), 3);  // layer 4 is outside 1 to 2

  // Nets: pins (the pin name keeps what follows its first "-"), the test pad and the vias.
  auto gnd = board->Nets()->LookUp("GND");
  auto vcc = board->Nets()->LookUp("VCC");
  ASSERT_TRUE(gnd && vcc);
  // (Route points are read in the header's units: mils.)
  EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin U12-1", "testpad TP1 PADT (0.1000,0.2000)",
                                                     "via V30_1_4 (1.0000,2.0000)",
                                                     "via V30_1_2 (1.5000,2.5000)", "pin U12-1"}));
  EXPECT_EQ(NetRefs(*vcc), (std::vector<std::string>{"pin U12-A-2", "pin U12-A-2"}));
  ASSERT_EQ(ImportContext().gPadAccessRequests.size(), 2u);
  EXPECT_EQ(ImportContext().gPadAccessRequests[1].XText, "1000");
  EXPECT_EQ(ImportContext().gPadAccessRequests[1].Side, 2);
  EXPECT_EQ(ImportContext().gPadAccessRequests[1].Access, 3);

  // Components: placement and mirror, devices, pins with their rotation on the part, properties.
  auto u12 = board->Parts()->LookUp("U12");
  auto c5 = board->Parts()->LookUp("C5");
  auto r10 = board->Parts()->LookUp("R10");
  auto x1 = board->Parts()->LookUp("X1");
  ASSERT_TRUE(u12 && c5 && r10 && x1);
  EXPECT_FLOAT_EQ(u12->Rotation(), 90);
  EXPECT_NE(u12->pfMirror(), 0);
  EXPECT_NE(c5->pfMirror(), 0);  // on the bottom without a rotation word: mirrored all the same
  EXPECT_EQ(r10->pfMirror(), 0);
  EXPECT_EQ(u12->PackageRef(), "DIP14");
  EXPECT_EQ(PartRefs(*u12), (std::vector<std::string>{"1 P60 (1000,2100) 0", "A-2 P60 (1100,2100),315 0",
                                                      "3 P60 (1200,2100) 0"}));
  ASSERT_TRUE(u12->Device() && c5->Device() && r10->Device() && x1->Device());
  EXPECT_EQ(c5->Device()->DeviceType(), "CAP");
  EXPECT_EQ(r10->Device()->DeviceType(), "RES");
  EXPECT_EQ(x1->Device()->DeviceType(), "OTHER");
  EXPECT_EQ(u12->Description(), "CAP");  // the last description property
  EXPECT_EQ(u12->Rating(), "0.25W");
  EXPECT_EQ(u12->Device()->DeviceType(), "RES");
  EXPECT_EQ(u12->Device()->PackageRef(), "DIP14");
  ASSERT_TRUE(u12->Device()->MeasuredValue(1));
  EXPECT_FLOAT_EQ(u12->Device()->MeasuredValue(1)->Value(), 10000);

  // Holes in inches: a plated one once, a tooling one; other kinds and lengths add none.
  auto main = DrillOfType(*board, qsb::qviGCHoleType::qvHTElectrical);
  auto tooling = DrillOfType(*board, qsb::qviGCHoleType::qvHTTooling);
  ASSERT_TRUE(main && tooling);
  EXPECT_EQ(main->Name(), "Main");
  ASSERT_EQ(main->DrillCount(), 1);
  EXPECT_NEAR(main->DrillDiameter(1), 0.04, 1e-6);
  EXPECT_TRUE(main->DrillPlated(1));
  ASSERT_EQ(tooling->DrillCount(), 1);
  EXPECT_FALSE(tooling->DrillPlated(1));

  // Test points: numbered through the load, on each board's own main set.
  auto set = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set);
  EXPECT_TRUE(board->Fixtures()->Item("ALTF|"));
  ASSERT_EQ(set->TPCount(), 2);
  EXPECT_EQ(set->TPName(1), "P1");
  EXPECT_EQ(set->TPSide(1), qsb::qviSides::qvBottom);
  EXPECT_NEAR(set->TPX(1), 1.0, 1e-6);
  EXPECT_EQ(set->TPNetID(1), gnd->ID());
  EXPECT_EQ(set->TPName(2), "TPNAME");
  EXPECT_EQ(set->TPNumber(2), 2);
  EXPECT_EQ(set->TPNetID(2), vcc->ID());
  auto set2 = second->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set2);
  ASSERT_EQ(set2->TPCount(), 1);
  EXPECT_EQ(set2->TPName(1), "P3");
  EXPECT_EQ(set2->TPNetID(1), 0);
  EXPECT_TRUE(second->Parts()->LookUp("U1"));
  EXPECT_FALSE(board->Parts()->LookUp("U1"));
}

TEST_F(NeutralReaderTest, RecordsThatCannotBeReadAreSkippedWithAnEntryEach) {
  const std::string huge = "COMP " + std::string(100000, 'A');
  const std::string binary = std::string("N_VIA \x01\x02 \xfe", 10);
  const std::vector<std::string> bad = {
      "B_UNITS",                     // no unit word
      "N_PIN U1-1",                  // before NET
      "P_SHAPE X 1 CIRCLE 10",       // before PAD
      "C_PIN U1-1 0 0 0 0 0 P GND",  // before COMP
      "C_PROP (VALUE,1K)",           // before COMP
      "BOARD A",
      "BOARD",  // a further board without its name
      "NET GND",
      "N_VIA 1 2 V 1 X",           // a layer that is no number
      "T_TEST VIA GND 1 2",        // short
      "T_TEST PIN GND 1 2 TOP x",  // a pin test point needs eight words
      "COMP U1 D T P 0 0",         // short
      huge,
      binary,
  };
  std::string text;
  for (const std::string& line : bad) text += line + "\n";
  text += "N_PIN U2-1\nCOMP U3 D T P 0 0 1\n";
  ASSERT_TRUE(Read(text));
  std::vector<std::string> expected;
  int line = 0;
  for (const std::string& l : bad) {
    ++line;
    // A pin or properties record before any COMP does nothing, without an entry.
    if (l == "BOARD A" || l == "NET GND" || l.rfind("C_P", 0) == 0) continue;
    expected.push_back("Syntax Error|Neutral Line " + std::to_string(line) + "|" + l.substr(0, 256));
  }
  EXPECT_EQ(Errors(), expected);
  // The load went on after them; the records after the nameless BOARD are on a board of their own.
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  EXPECT_EQ(board->Name(), "A");
  EXPECT_FALSE(board->Nets()->LookUp("GND"));
  EXPECT_FALSE(board->Parts()->LookUp("U3"));
  auto second = product->CircuitBoards().Item(2);
  EXPECT_EQ(second->Name(), "BOARD2");
  EXPECT_EQ(second->Tag(), "CADR|2");
  ASSERT_TRUE(second->Nets()->LookUp("GND"));
  EXPECT_EQ(NetRefs(*second->Nets()->LookUp("GND")), std::vector<std::string>{"pin U2-1"});
  EXPECT_TRUE(second->Parts()->LookUp("U3"));
  EXPECT_FALSE(second->Parts()->LookUp("U1"));
}

// A BOARD, PAD, COMP or NET record that cannot be read hands its records on to no board, pad,
// component or net before it: imported through the "mneu" slot, each such record and each record
// left without its object get an entry, and the objects before them keep only their own records.
TEST_F(NeutralReaderTest, ARecordThatCannotBeReadHandsNothingToTheObjectBeforeIt) {
  auto entry = [](int line, const std::string& text) {
    return "Syntax Error|Neutral Line " + std::to_string(line) + "|" + text;
  };
  {
    SCOPED_TRACE("a further BOARD without its name");
    const char* const text =
        "BOARD A\nNET GND\nCOMP U1 D OTHER P 0 0 1\nBOARD\nNET OTHER\nCOMP U5 D OTHER P 0 0 1\n";
    EXPECT_EQ(Import("boards.neu", text), std::vector<std::string>{entry(4, "BOARD")});
    ASSERT_EQ(imported->CircuitBoards().Count(), 2);
    auto a = imported->CircuitBoards().Item(1);
    auto b = imported->CircuitBoards().Item(2);
    EXPECT_EQ(a->Name(), "A");
    EXPECT_TRUE(a->Parts()->LookUp("U1"));
    EXPECT_FALSE(a->Nets()->LookUp("OTHER"));
    EXPECT_FALSE(a->Parts()->LookUp("U5"));
    EXPECT_EQ(b->Name(), "BOARD2");
    EXPECT_TRUE(b->Nets()->LookUp("OTHER"));
    EXPECT_TRUE(b->Parts()->LookUp("U5"));
  }
  {
    SCOPED_TRACE("a PAD VIA without its name");
    const char* const text =
        "BOARD A\nPAD PIN P1 Thru 10\nP_SHAPE P1 1 CIRCLE 50\nPAD VIA\nP_SHAPE V2 2 CIRCLE 70\n"
        "COMP U1 D OTHER P 0 0 1\nC_PIN U1-1 0 0 0 0 0 P1 $NONE\n";
    EXPECT_EQ(Import("pads.neu", text),
              (std::vector<std::string>{entry(4, "PAD VIA"), entry(5, "P_SHAPE V2 2 CIRCLE 70")}));
    // The pin of pad P1 has its pad on layer 1 only: layer 2 is no trace layer of the board.
    auto layers = imported->CircuitBoards().Item(1)->Layers();
    ASSERT_TRUE(layers->Item("1"));
    EXPECT_GT(layers->Item("1")->FindPad(0, 0), 0);
    EXPECT_FALSE(layers->Item("2"));
  }
  {
    SCOPED_TRACE("a short COMP");
    const char* const text =
        "BOARD A\nPAD PIN PA Thru 10\nP_SHAPE PA 1 CIRCLE 20\nNET N\nCOMP U1 D OTHER P 0 0 1\n"
        "C_PIN U1-1 0 0 0 0 0 PA N\nCOMP U2 D OTHER P 5 5\nC_PIN U2-1 500 500 0 0 0 PA N\n"
        "C_PROP (DESCRIPTION,\"of U2\")\n";
    EXPECT_EQ(Import("parts.neu", text), std::vector<std::string>{entry(7, "COMP U2 D OTHER P 5 5")});
    auto pcb = imported->CircuitBoards().Item(1);
    auto u1 = pcb->Parts()->LookUp("U1");
    ASSERT_TRUE(u1);
    EXPECT_EQ(u1->PinCount(), 1);
    EXPECT_EQ(u1->Description(), "");
    ASSERT_TRUE(pcb->Nets()->LookUp("N"));
    EXPECT_EQ(pcb->Nets()->LookUp("N")->PinsList(), "U1.1");
  }
  {
    SCOPED_TRACE("a NET without its name");
    const char* const text =
        "BOARD A\nPAD PIN PA Thru 10\nP_SHAPE PA 1 CIRCLE 20\nCOMP U1 D OTHER P 0 0 1\n"
        "C_PIN U1-1 0 0 0 0 0 PA $NONE\nCOMP U9 D OTHER P 0 0 1\nC_PIN U9-9 5 5 0 0 0 PA $NONE\n"
        "NET GND\nN_PIN U1-1\nNET\nN_PIN U9-9\n";
    EXPECT_EQ(Import("nets.neu", text), (std::vector<std::string>{entry(10, "NET"), entry(11, "N_PIN U9-9")}));
    auto gnd = imported->CircuitBoards().Item(1)->Nets()->LookUp("GND");
    ASSERT_TRUE(gnd);
    EXPECT_EQ(gnd->PinsList(), "U1.1");
  }
}

// Short test pads and holes are passed over without an entry: an import of such a file through
// the "mneu" slot reports no error and adds no hole, and the drill tables are made all the same;
// the full test pad beside the short one is read.
const char* const kShortRecords =
    "BOARD PCB1\n"
    "NET GND\n"
    "N_PIN TEST TP1 100 200\n"
    "N_PIN TEST TP2 100 200 PADT\n"
    "HOLE PTH 500 500\n"
    "HOLE\n";

TEST_F(NeutralReaderTest, ShortTestPadsAndHolesArePassedOverQuietly) {
  ASSERT_TRUE(Read(kShortRecords));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  auto gnd = board->Nets()->LookUp("GND");
  ASSERT_TRUE(gnd);
  const std::vector<std::string> refs = NetRefs(*gnd);
  ASSERT_EQ(refs.size(), 1u) << ::testing::PrintToString(refs);
  EXPECT_EQ(refs[0].rfind("testpad TP2 PADT ", 0), 0u) << refs[0];
  {
    QuorvexDataReader root;
    auto imported = std::make_shared<qsb::Product>();
    root.SetProduct(imported);
    auto reader = root.CADReaders().Item("mneu");
    ASSERT_TRUE(reader);
    reader->SetFilePath(1, Write("short.neu", kShortRecords));
    ASSERT_TRUE(reader->Run());
    EXPECT_EQ(reader->ErrorCount(), 0);
    for (int32_t i = 0; i < reader->ErrorCount(); ++i)
      ADD_FAILURE() << reader->ErrorName(i) << " | " << reader->ErrorSection(i) << " | " << reader->ErrorLine(i);
    ASSERT_EQ(imported->CircuitBoards().Count(), 1);
    auto pcb = imported->CircuitBoards().Item(1);
    EXPECT_EQ(pcb->Name(), "PCB1");
    std::vector<std::string> tables;
    for (const auto& drill : *pcb->DrillCollection()) {
      tables.push_back(drill->Name());
      EXPECT_EQ(drill->DrillCount(), 0) << drill->Name();
    }
    EXPECT_NE(std::find(tables.begin(), tables.end(), "Main"), tables.end()) << ::testing::PrintToString(tables);
    EXPECT_NE(std::find(tables.begin(), tables.end(), "Tooling"), tables.end());
  }
}

// A later PAD record of the via's pad name (here a pin pad) adds its shapes and keeps the via's
// hole: the via pad stack of the span still has its layer-1 pad and its hole.
const char* const kPadNamedTwice =
    "BOARD PCB1\nNET N\nN_VIA 0 0 V9 1 2\nPAD VIA V9 Thru 30\nP_SHAPE V9 1 CIRCLE 50\n"
    "PAD PIN V9 SMD 0\nP_SHAPE V9 2 CIRCLE 40\n";

TEST_F(NeutralReaderTest, ALaterPadRecordOfTheNameKeepsTheViaHoleAndShapes) {
  ASSERT_TRUE(Read(kPadNamedTwice));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  const std::vector<std::string> entries = PadStackEntries(*product, "V9_1_2");
  ASSERT_EQ(entries.size(), 2u) << ::testing::PrintToString(entries);
  EXPECT_EQ(entries[0].rfind("PAD 1 ", 0), 0u) << entries[0];
  EXPECT_EQ(entries[1], "HOLE HDV9_1_2");
  EXPECT_EQ(HoleDefinition(*product, "HDV9_1_2").substr(0, 2), "2|");
  auto set = gfFindLayerSet(board->Layers(), "V9_1_2");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->pfLayerRefs(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Import("via.neu", kPadNamedTwice), std::vector<std::string>{});
}

// An eight-word C_PIN (no net word after the pad stack) is read, and an N_PIN whose word names no
// pin (no "-"), with or without a net, is passed over: no entry, and the other pins are there.
const char* const kShortPins =
    "BOARD PCB1\nN_PIN LONE\nNET N1\nN_PIN U1\nN_PIN U1-2\nCOMP U1 D OTHER P 0 0 1\n"
    "C_PIN U1-1 0 0 0 0 0 PADX\nC_PIN U1-2 0 0 0 0 0 PADY N1\n";

TEST_F(NeutralReaderTest, EightWordPinsAndPinWordsWithoutADash) {
  ASSERT_TRUE(Read(kShortPins));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  auto u1 = board->Parts()->LookUp("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(PartRefs(*u1), (std::vector<std::string>{"1 PADX (0,0) 0", "2 PADY (0,0) 0"}));
  auto n1 = board->Nets()->LookUp("N1");
  ASSERT_TRUE(n1);
  EXPECT_EQ(NetRefs(*n1), (std::vector<std::string>{"pin U1-2", "pin U1-2"}));
  EXPECT_EQ(Import("pins.neu", kShortPins), std::vector<std::string>{});
}

// Layer words that mix names and numbers keep the order of first use: the first is the top, the
// last the bottom, and a via's span counts the layers in that order.
const char* const kMixedLayers =
    "BOARD PCB1\nNET N\nN_VIA 0 0 V 1 2\nPAD VIA V Thru 30\n"
    "P_SHAPE V 3 CIRCLE 50\nP_SHAPE V TOP CIRCLE 50\nP_SHAPE V 1 CIRCLE 50\n";

TEST_F(NeutralReaderTest, MixedLayerWordsStackInTheOrderOfFirstUse) {
  ASSERT_TRUE(Read(kMixedLayers));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  auto layers = board->Layers();
  ASSERT_TRUE(layers->Item("3") && layers->Item("TOP") && layers->Item("1"));
  EXPECT_EQ(layers->Item("3")->StackOrder(), "Top");
  EXPECT_EQ(layers->Item("TOP")->StackOrder(), "Mid1");
  EXPECT_EQ(layers->Item("1")->StackOrder(), "Bottom");
  EXPECT_EQ(layers->Item("3")->LayerSwap(), layers->Item("1")->Key());
  EXPECT_EQ(layers->Item("1")->LayerSwap(), layers->Item("3")->Key());
  // The span 1 to 2 is the first two layers of the stack.
  std::vector<std::string> pads;
  for (const std::string& entry : PadStackEntries(*product, "V_1_2"))
    if (entry.rfind("PAD ", 0) == 0) pads.push_back(entry.substr(0, entry.find(' ', 4)));
  EXPECT_EQ(pads, (std::vector<std::string>{"PAD 3", "PAD TOP"}));
  // Through the "mneu" slot the file's layers come out alike.
  ASSERT_EQ(Import("mixed.neu", kMixedLayers), std::vector<std::string>{});
  auto imported_layers = imported->CircuitBoards().Item(1)->Layers();
  ASSERT_TRUE(imported_layers->Item("3") && imported_layers->Item("1"));
  EXPECT_EQ(imported_layers->Item("3")->StackOrder(), "Top");
  EXPECT_EQ(imported_layers->Item("1")->StackOrder(), "Bottom");
}

// A PAD record of another kind selects nothing whatever its length, and a short test pad is passed
// over before any NET as after one: neither gives an error entry.
TEST_F(NeutralReaderTest, PadsOfAnotherKindAndShortTestPadsGiveNoEntry) {
  const char* const text = "BOARD PCB1\nPAD PSTK\nN_PIN TEST TP1 1 2\nNET N\nN_PIN U1-1\n";
  ASSERT_TRUE(Read(text));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  auto net = board->Nets()->LookUp("N");
  ASSERT_TRUE(net);
  EXPECT_EQ(NetRefs(*net), std::vector<std::string>{"pin U1-1"});
  EXPECT_EQ(Import("quiet.neu", text), std::vector<std::string>{});
}

TEST_F(NeutralReaderTest, NothingIsKeptFromOneLoadToTheNext) {
  ASSERT_TRUE(Read("COMP U1 D T P 0 0 1\nNET N1\nPAD PIN P1 Thru 10\n"));
  auto first = board;
  board = product->CircuitBoards().Add("Next");
  ImportContext().gCircuitBoard = board;
  gsDRInitErrors();
  ASSERT_TRUE(Read("C_PIN U1-1 0 0 0 0 0 P1 N1\nN_PIN U1-1\nP_SHAPE P1 1 CIRCLE 10\n"));
  // The pin of no component does nothing; the net pin and the shape have no net or pad to go to.
  EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(PartRefs(*first->Parts()->LookUp("U1")).empty());  // not the earlier load's part
  EXPECT_FALSE(board->Layers()->Item("1"));  // no through pad of the earlier load
}

TEST(NeutralWords, PropertyValuesAndPinNames) {
  EXPECT_EQ(neutral::pfParseCProp("DESCRIPTION,\"RES 10K\")", "DESCRIPTION"), "RES 10K");
  EXPECT_EQ(neutral::pfParseCProp("VALUE, '4K7' )", "VALUE"), "4K7");
  EXPECT_EQ(neutral::pfParseCProp("VALUE", "VALUE"), "");
  std::string part, pin;
  neutral::psSplitPartPin("U1-A-3", part, pin);
  EXPECT_EQ(part + "|" + pin, "U1|A-3");
  neutral::psSplitPartPin("J5", part, pin);
  EXPECT_EQ(part + "|" + pin, "J5|");
}

}  // namespace
}  // namespace qdr::test
