// A whole 3070 board directory through the CAD reader: one board, a two-board panel, damaged
// copies, and the fixture file read alone into a board of the project.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/probes_reader.h"
#include "cadreader/cv3070/cv3070_reader.h"
#include "tests/cadreader/reader_fixture.h"
#include "tests/common/shared_data.h"

namespace qdr::test {
namespace {

const char* const kBoard =
    "HEADING\n"
    "  \"Demo board\";\n"
    "GLOBAL OPTIONS\n"
    "  Heavy Probe Force 8.0;\n"
    "  Light Probe Force 4.0;\n"
    "FIXED NODE OPTIONS\n"
    "  GND Ground;\n"
    "  VCC Supply 1 At 5.0 Volts, 1.0 Amps;\n"
    "RESISTOR\n"
    "  R1 10K 5 5 F PN \"RC-10K\";\n"
    "CAPACITOR\n"
    "  C7 10u 20 20 F;\n"
    "PIN LIBRARY\n"
    "  U1 PN \"lib/u1.mod\";\n"
    "CONNECTIONS\n"
    "  GND\n"
    "    R1.1\n"
    "    U1.1;\n"
    "  VCC\n"
    "    R1.2\n"
    "    C7.1;\n"
    "  SIG\n"
    "    U1.2\n"
    "    C7.2;\n";

const char* const kBoardXY =
    "UNITS MILS;\n"
    "OUTLINE\n"
    "  0, 0\n"
    "  5000, 0\n"
    "  5000, 3000\n"
    "  0, 3000;\n"
    "TOOLING\n"
    "  125 100, 100;\n"
    "  125 4900, 2900;\n"
    "NODE GND\n"
    "ALTERNATES\n"
    "  1000, 1000 TOP;\n"
    "NODE VCC No_Probe\n"
    "ALTERNATES\n"
    "  1100, 1000 BOTH;\n"
    "NODE SIG\n"
    "ALTERNATES\n"
    "  1200, 1000;\n"
    "OTHER\n"
    "  1000, 1000 R1.1 TOP;\n"
    "  1100, 1000 R1.2 TOP;\n"
    "  1100, 1000 C7.1 BOTH;\n"
    "  1200, 1000 C7.2;\n"
    "  1000, 1000 U1.1 TOP;\n"
    "  1200, 1000 U1.2;\n"
    "DEVICES\n"
    "  R1 top\n"
    "  950, 950\n"
    "  1150, 1050;\n"
    "  C7 bottom;\n"
    "KEEPOUT BOTTOM\n"
    "  2000 2000\n"
    "  2500 2000\n"
    "  2500 2500;\n";

const char* const kFixture =
    "OPTIONS\n"
    "  Fixture Type CASSETTE;\n"
    "  Fixture Size BANK2;\n"
    "BOARD\n"
    "NODE GND\n"
    "PROBES\n"
    "  P1 1000 1000 TOP;\n"
    "TRANSFERS\n"
    "  T1 3000 500;\n"
    "PINS\n"
    "  10203;\n"
    "WIRES\n"
    "  P1 to 10203 Coax;\n"
    "NODE VCC CRITICAL\n"
    "PROBES\n"
    "  P2 1100 1000 lwt;\n"
    "NODE SIG\n"
    "PROBES\n"
    "  P3 1200 1000 C7.2 50Mil;\n"
    "TESTJET\n"
    "PROBES\n"
    "  TJ1 1000 1000 U1 x 5;\n"
    "END BOARD\n";

class CV3070DemoTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  bool RunDirectory(const std::string& folder, const std::string& boardText, const std::string& xyText,
                    const std::string& fixtureText) {
    auto reader = root->CADReaders().Item("CV3070");
    reader->SetFilePath(1, Write(folder + "/board", boardText));
    reader->SetFilePath(2, Write(folder + "/board_xy", xyText));
    reader->SetFilePath(3, fixtureText.empty() ? std::string() : Write(folder + "/fixture", fixtureText));
    const bool ok = reader->Run();
    root->SetProduct(product);
    return ok;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    const DRImportContext& c = ImportContext();
    for (int32_t i = 0; i < c.glvWarningCount; ++i) {
      const DRLogEntry& w = c.gWarnings[static_cast<size_t>(i)];
      out.push_back(w.Name + "|" + w.Section + "|" + w.Line);
    }
    return out;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
};

TEST_F(CV3070DemoTest, BoardDirectoryIsReadWhole) {
  ASSERT_TRUE(RunDirectory("DEMO", kBoard, kBoardXY, kFixture));
  EXPECT_TRUE(Warnings().empty());
  ASSERT_EQ(product->CircuitBoards().Count(), 1);
  auto board = product->CircuitBoards().Item(1);
  EXPECT_EQ(board->Name(), "DEMO");

  // Parts, devices and tests from the board file.
  auto& parts = *board->Parts();
  for (const char* name : {"R1", "C7", "U1"}) ASSERT_TRUE(parts.Item(name)) << name;
  EXPECT_EQ(parts.Item("R1")->PartType(), "RES");
  EXPECT_EQ(parts.Item("R1")->Device(), product->Devices().Item("RC-10K"));
  EXPECT_TRUE(parts.Item("R1")->Tests().Item("KZ3070|1"));
  EXPECT_EQ(parts.Item("R1")->Side(), qsb::qviSides::qvTop);
  EXPECT_EQ(parts.Item("C7")->Side(), qsb::qviSides::qvBottom);
  auto testJet = parts.Item("U1")->Tests().Item("KZ3070|2");
  ASSERT_TRUE(testJet);
  EXPECT_EQ(testJet->Parameters(1), "5");

  // Nets with their pins, classes, flags and supplies.
  auto& nets = *board->Nets();
  auto gnd = nets.LookUp("GND"), vcc = nets.LookUp("VCC"), sig = nets.LookUp("SIG");
  ASSERT_TRUE(gnd && vcc && sig);
  EXPECT_EQ(gnd->Class(), qsb::qviGCNetClass::qvNCGround);
  EXPECT_TRUE(vcc->Power());
  EXPECT_TRUE(vcc->Tests().Item("KZ3070|")->NoProbe());
  EXPECT_TRUE(vcc->Tests().Item("KZ3070|")->Critical());

  // Geometry from the board_xy file, in inches.
  auto outline = board->pfOutlinePolygon();
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->VertexCount(), 4);
  EXPECT_EQ(board->DrillCollection()->Item("2")->DrillCount(), 2);
  ASSERT_EQ(board->KeepOuts().Count(), 1);
  EXPECT_EQ(board->KeepOuts().Item("KeepOut1")->Side(), qsb::qviSides::qvBottom);

  // Probes on their nets, transfers on the probe plate, the fixture's plates and pins.
  auto main = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(main);
  ASSERT_EQ(main->TPCount(), 3);
  EXPECT_EQ(main->TPName(1), "P1");
  EXPECT_FLOAT_EQ(main->TPX(1), 1.0f);
  EXPECT_FLOAT_EQ(main->TPY(1), 1.0f);
  EXPECT_EQ(main->TPSide(1), qsb::qviSides::qvTop);
  EXPECT_EQ(main->TPNetID(1), gnd->ID());
  EXPECT_FLOAT_EQ(main->TPSpring(1), 8);
  EXPECT_EQ(main->TPWiring(1), ":WR!10203!!!Coax");
  EXPECT_FLOAT_EQ(main->TPSpring(2), 4);
  EXPECT_EQ(main->TPNetID(2), vcc->ID());
  EXPECT_EQ(main->TPPartNumber(3), "C7.2");
  EXPECT_EQ(main->TPFamily(3), 3);
  EXPECT_EQ(main->TPNetID(3), sig->ID());
  EXPECT_EQ(board->Fixtures()->Item("XFRF|"), nullptr);
  auto plate = product->Plates().Item("ProbePlate");
  ASSERT_TRUE(plate);
  EXPECT_EQ(plate->Tag(), "CASSETTE|BANK2");
  EXPECT_EQ(plate->Outline().VertexCount(), 4);
  EXPECT_FLOAT_EQ(plate->Outline().VertexLoc(qsb::qviAxes::qvXAxis, 3), 15.05f);
  EXPECT_EQ(plate->Color(), 10485760);
  ASSERT_TRUE(plate->Fixtures().Item("TRPK|"));
  EXPECT_EQ(plate->Fixtures().Item("TRPK|")->TPName(1), "T1");
  auto pins = product->DrawingObjects().Item("PPNS|");
  ASSERT_TRUE(pins);
  ASSERT_EQ(pins->ElementCount(), 1);
  EXPECT_FLOAT_EQ(pins->XStart(1), 27.65f);
  EXPECT_FLOAT_EQ(pins->YStart(1), 16.0f);
  EXPECT_EQ(pins->ElementTag(1), "10203:NT!" + board->Key() + "!" + std::to_string(gnd->ID()) + ":WR!P1!" +
                                     board->Key() + "!MFK!Coax");
}

TEST_F(CV3070DemoTest, PanelBoardsGetOnlyTheirOwnContentAndPlace) {
  const std::string boardText =
      "BOARDS\n  1 LEFT;\n  2 RIGHT;\n"
      "RESISTOR\n  R1 1K 1 1 F\n"  // an entry without ";" belongs to every board
      "BOARD LEFT\nCONNECTIONS\n  NL\n    R1.1;\n"
      "BOARD RIGHT\nCONNECTIONS\n  NR\n    R1.2;\n";
  const std::string xyText =
      "UNITS INCHES;\n"
      "BOARDS\n  1 LEFT 0 0 0;\n  2 RIGHT 10 0 90;\n"
      "BOARD LEFT\nOUTLINE\n  0, 0\n  4, 0\n  4, 3;\nNODE NL\nALTERNATES\n  1, 1;\nEND BOARD\n"
      "BOARD RIGHT\nOUTLINE\n  0, 0\n  2, 0\n  2, 2;\nNODE NR\nALTERNATES\n  2, 1;\nEND BOARD\n";
  const std::string fixtureText =
      "PANEL DEMO\n"
      "BOARD 1\nNODE NL\nPROBES\n  P1 1 1;\nEND BOARD\n"
      "BOARD 7\nNODE NL\nPROBES\n  P7 1 1;\nEND BOARD\n"  // no such board: the block is skipped
      "BOARD 2\nNODE NR\nPROBES\n  P2 2 1;\nEND BOARD\n"
      "END PANEL\n";
  ASSERT_TRUE(RunDirectory("PANEL", boardText, xyText, fixtureText));
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  auto left = product->CircuitBoards().Item(1);
  auto right = product->CircuitBoards().Item(2);
  EXPECT_EQ(left->Name(), "LEFT");
  EXPECT_EQ(right->Name(), "RIGHT");
  EXPECT_TRUE(left->Nets()->LookUp("NL"));
  EXPECT_FALSE(left->Nets()->LookUp("NR"));
  EXPECT_TRUE(right->Nets()->LookUp("NR"));
  EXPECT_FALSE(right->Nets()->LookUp("NL"));
  EXPECT_TRUE(left->Parts()->Item("R1"));
  EXPECT_TRUE(right->Parts()->Item("R1"));
  EXPECT_GE(left->pfOutlinePolygon()->VertexCount(), 3);
  EXPECT_GE(right->pfOutlinePolygon()->VertexCount(), 3);
  auto leftSet = left->Fixtures()->Item("MFK|");
  auto rightSet = right->Fixtures()->Item("MFK|");
  ASSERT_TRUE(leftSet && rightSet);
  ASSERT_EQ(leftSet->TPCount(), 1);
  EXPECT_EQ(leftSet->TPName(1), "P1");
  ASSERT_EQ(rightSet->TPCount(), 1);
  EXPECT_EQ(rightSet->TPName(1), "P2");
  EXPECT_EQ(left->Rotation(0), 0);
  EXPECT_EQ(right->Rotation(0), 90);
  EXPECT_FLOAT_EQ(left->pfAccumulatedMoveX(), 0);
  EXPECT_NE(right->pfAccumulatedMoveX(), 0);
}

// Word 5 of an inductor is its fixed/variable mark ("V" upper case only); word 6 is the mark only
// after a series resistance in word 5, and only as the board file writer puts it ("V" or "F").
TEST_F(CV3070DemoTest, InductorMarksGiveTheirPartTypes) {
  const std::string boardText =
      "INDUCTOR\n  L1 10u 5 5 F;\n  L2 10u ** ** 1 V;\n  L3 10u 5 5 F v;\n  L4 10u ** ** 1 v;\n"
      "  L5 10u 5 5 v;\n  L6 10u 5 5 V F;\n  L7 10u ** ** 1 f;\n";
  ASSERT_TRUE(RunDirectory("COILS", boardText, "UNITS MILS;\n", ""));
  auto& parts = *product->CircuitBoards().Item(1)->Parts();
  struct Case {
    const char* name;
    const char* type;
    const char* failureMessage;
  };
  for (const Case& c : {Case{"L1", "IND", ""}, Case{"L2", "VIND", ""}, Case{"L3", "IND", "v"},
                        Case{"L4", "IND", "v"}, Case{"L5", "IND", ""}, Case{"L6", "VIND", "F"},
                        Case{"L7", "IND", "f"}}) {
    auto part = parts.Item(c.name);
    ASSERT_TRUE(part) << c.name;
    EXPECT_EQ(part->PartType(), c.type) << c.name;
    auto test = part->Tests().Item("KZ3070|1");
    ASSERT_TRUE(test) << c.name;
    EXPECT_EQ(test->FailureMessage(), c.failureMessage) << c.name;
  }
}

// A "BOARDS" line opens the panel list whatever text follows the word: "BOARDS 3" lists two
// boards, and each reader of the set takes the same line so.
TEST_F(CV3070DemoTest, ABoardsLineWithTextAfterItMakesAPanel) {
  const std::string boardText =
      "BOARDS 3\n  1 LEFT;\n  2 RIGHT;\nRESISTOR\n  R1 1K 1 1 F\nBOARD LEFT\nCONNECTIONS\n  NL\n    R1.1;\n";
  const std::string xyText =
      "UNITS INCHES;\nBOARDS 3\n  1 LEFT 0 0 0;\n  2 RIGHT 10 0 0;\n"
      "BOARD LEFT\nOUTLINE\n  0, 0\n  4, 0\n  4, 3;\nEND BOARD\n";
  ASSERT_TRUE(RunDirectory("PANEL3", boardText, xyText, ""));
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  auto left = product->CircuitBoards().Item(1);
  auto right = product->CircuitBoards().Item(2);
  EXPECT_EQ(left->Name(), "LEFT");
  EXPECT_EQ(right->Name(), "RIGHT");
  EXPECT_TRUE(left->Parts()->Item("R1"));
  EXPECT_TRUE(left->Nets()->LookUp("NL"));
  EXPECT_FALSE(right->Nets()->LookUp("NL"));
  EXPECT_FLOAT_EQ(right->pfAccumulatedMoveX(), 10) << "a panel offset, in board coordinates";
  // The next import of a single board makes that board alone.
  ASSERT_TRUE(RunDirectory("ALONE", "RESISTOR\n  R2 1K 1 1 F;\n", "UNITS MILS;\n", ""));
  ASSERT_EQ(product->CircuitBoards().Count(), 3);
  EXPECT_EQ(product->CircuitBoards().Item(3)->Name(), "ALONE");
}

// Only a capital "BOARDS" line, alone or with text after it, starts a panel's list: a heading
// statement that begins with the word, or the word in small or mixed letters, leaves a single
// board whose connections are read.
TEST_F(CV3070DemoTest, OnlyABoardsKeywordLineMakesAPanel) {
  const char* const heads[] = {"HEADING\n  Boards of the demo;\n", "HEADING\n  BOARDS OF THE DEMO;\n",
                               "boards\n  1 LEFT;\n", "FIXED NODE OPTIONS\nBoards\n  GND Ground;\n"};
  for (const char* head : heads) {
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    ASSERT_TRUE(RunDirectory("SINGLE",
                             std::string(head) + "RESISTOR\n  R1 1K 1 1 F;\nCONNECTIONS\n  GND\n    R1.1;\n",
                             "UNITS MILS;\nOTHER\n  100, 100 R1.1;\n", ""));
    ASSERT_EQ(product->CircuitBoards().Count(), 1) << head;
    auto board = product->CircuitBoards().Item(1);
    auto gnd = board->Nets()->LookUp("GND");
    auto r1 = board->Parts()->Item("R1");
    ASSERT_TRUE(gnd && r1) << head;
    ASSERT_EQ(r1->PinCount(), 1) << head;
    EXPECT_EQ(r1->PinNetID(1), gnd->ID()) << head;
    // "Boards" in mixed case opens no section: the fixed-node statement after it is read.
    if (std::string(head).find("Ground") != std::string::npos) {
      EXPECT_EQ(gnd->Class(), qsb::qviGCNetClass::qvNCGround);
    }
  }
}

// A board_xy statement that begins with PLACEMENT places the whole set of boards once; the board's
// own entry is placed only by a statement holding the word after its start. The fixture file's
// read clears that placement.
TEST_F(CV3070DemoTest, BoardXYPlacementMovesTheBoardOnce) {
  const std::string xyText = "UNITS INCHES;\nPLACEMENT 1, 2;\nOUTLINE\n  0, 0\n  4, 0\n  4, 3\n  0, 3;\n";
  ASSERT_TRUE(RunDirectory("PLACED", "CONNECTIONS\n  GND\n    R1.1;\n", xyText, ""));
  auto board = product->CircuitBoards().Item(1);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 1 + 0.1889f);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveY(), 2 + 8.5275f);
  ASSERT_TRUE(RunDirectory("FIXTURED", "CONNECTIONS\n  GND\n    R1.1;\n", xyText, "BOARD\nEND BOARD\n"));
  board = product->CircuitBoards().Item(2);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 0);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveY(), 0);
}

// Keepout points written "X, Y" with decimals keep their X; a keepout that gave no point makes
// no keepout, and the file is read on.
TEST_F(CV3070DemoTest, KeepoutPointsWithDecimalsAndCommas) {
  const std::string xyText =
      "UNITS INCHES;\nOUTLINE\n  0, 0\n  5, 0\n  5, 5;\nKEEPOUT TOP\n  1.5, 2.5\n  3.5, 2.5\n  3.5, 4.5;\n"
      "KEEPOUT\n  7;\nTOOLING\n  0.1 2, 2;\n";
  ASSERT_TRUE(RunDirectory("KEEPOUT", "CONNECTIONS\n  GND\n    R1.1;\n", xyText, ""));
  auto board = product->CircuitBoards().Item(1);
  EXPECT_EQ(board->KeepOuts().Count(), 1);
  EXPECT_EQ(board->DrillCollection()->Item("2")->DrillCount(), 1);
  auto keepout = board->KeepOuts().Item("KeepOut1");
  ASSERT_TRUE(keepout);
  const auto& outline = keepout->Outline();
  std::vector<std::pair<float, float>> vertices;
  for (int32_t i = 1; i <= outline.VertexCount(); ++i)
    vertices.emplace_back(outline.VertexLoc(qsb::qviAxes::qvXAxis, i),
                          outline.VertexLoc(qsb::qviAxes::qvYAxis, i));
  EXPECT_EQ(vertices, (std::vector<std::pair<float, float>>{{1.5f, 2.5f}, {3.5f, 2.5f}, {3.5f, 4.5f}}));
}

// DEFAULT PLACEMENT goes back to the section the keyword line before it named: none after END
// BOARD (its statement is not read as a wire), the options after OPTIONS.
TEST_F(CV3070DemoTest, DefaultPlacementGoesBackToTheSectionNamedLast) {
  const std::string fixtureText =
      "BOARD\nNODE GND\nWIRES\n  P1 to 10203;\nEND BOARD\nDEFAULT PLACEMENT\n  0 0 0;\n"
      "OPTIONS\nDEFAULT PLACEMENT\n  Fixture Size BANK1;\n";
  ASSERT_TRUE(RunDirectory("DEFAULT", "CONNECTIONS\n  GND\n    R1.1;\n", "UNITS MILS;\n", fixtureText));
  auto pins = product->DrawingObjects().Item("PPNS|");
  ASSERT_TRUE(pins);
  EXPECT_EQ(pins->ElementCount(), 1);  // the wire's pin 10203 alone
  EXPECT_EQ(product->Plates().Item("ProbePlate")->Tag(), "EXPRESS|BANK1");
}

TEST_F(CV3070DemoTest, DamagedCopiesNeitherCrashNorHang) {
  const std::string board(kBoard), xy(kBoardXY), fixture(kFixture);
  std::vector<std::array<std::string, 3>> copies;
  // Cut in every section of each file.
  for (const std::string* file : {&board, &xy, &fixture})
    for (size_t at = 7; at < file->size(); at += 37) {
      std::array<std::string, 3> copy{board, xy, fixture};
      copy[file == &board ? 0 : file == &xy ? 1 : 2] = file->substr(0, at);
      copies.push_back(copy);
    }
  const std::string binary("\x01\xff\x00\x7f;;\n\x80,\x90 ;\n", 14);
  copies.push_back({binary + board, binary + xy, binary + fixture});
  const std::string longLine = std::string(100000, '7') + "\n";
  copies.push_back({longLine + board, longLine + xy, longLine + fixture});
  copies.push_back(
      {board, "OUTLINE\n  " + longLine + "  1, " + longLine + "TOOLING\n  " + longLine, fixture});
  for (size_t i = 0; i < copies.size(); ++i) {
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    RunDirectory("CUT" + std::to_string(i), copies[i][0], copies[i][1], copies[i][2]);
    EXPECT_GE(product->CircuitBoards().Count(), 1) << i;
  }
}

TEST_F(CV3070DemoTest, DamagedStatementsGiveExactWarnings) {
  const std::string boardText = "BOARDS\n  1 ONE;\n  99999 HUGE;\n";
  const std::string xyText =
      "UNITS MILS;\nSCALE -1;\n"
      "BOARD ONE\n"
      "TOOLING\n  125;\n"
      "NODE N1\nALTERNATES\n  10 10;\n"
      "DEVICES\n  nameless_top\n  0, 0\n  1, 1;\n"
      "END BOARD\n";
  ASSERT_TRUE(RunDirectory("WARN", boardText, xyText, ""));
  EXPECT_EQ(Warnings(),
            (std::vector<std::string>{"Board file|BOARDS|99999 HUGE;", "Board_xy file|TOOLING|125;",
                                      "Board_xy file|ALTERNATES|10 10;", "Board_xy file|DEVICES|1, 1;"}));
  EXPECT_FLOAT_EQ(ImportContext().scale3070, 0.001f);  // SCALE -1 left the scale alone
  ASSERT_TRUE(RunDirectory("GOOD", kBoard, kBoardXY, kFixture));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(CV3070DemoTest, NothingLeaksIntoTheNextImport) {
  ASSERT_TRUE(RunDirectory("FIRST", kBoard, "UNITS MILS;\nSCALE 3;\nKEEPOUT\n  1 1\n", kFixture));
  EXPECT_FLOAT_EQ(ImportContext().heavyProbeForce3070, 8);

  // A fixture file alone, into a board whose product keeps no force options: scale 1, and forces
  // 0, not the first product's.
  auto other = std::make_shared<qsb::Product>();
  root->SetProduct(other);
  auto board = other->CircuitBoards().Add("X");
  auto net = board->Nets()->Add("GND");
  auto set = board->Fixtures()->Add("ICT", "ICT");
  auto probes = root->ProbesReaders().Item("3070Fixture");
  probes->SetFilePath(
      1, Write("alone/fixture", "BOARD\nNODE GND CRITICAL\nPROBES\n  P5 2 3 lwt;\nPINS\n  10203;\n"));
  probes->SetFixture(set);
  root->SetProduct(other);
  EXPECT_TRUE(probes->Run());
  ASSERT_EQ(set->TPCount(), 1);
  EXPECT_FLOAT_EQ(set->TPX(1), 2);
  EXPECT_FLOAT_EQ(set->TPY(1), 3);
  EXPECT_EQ(set->TPNumber(1), 5);
  EXPECT_EQ(set->TPNetID(1), net->ID());
  EXPECT_FLOAT_EQ(set->TPSpring(1), 0);
  EXPECT_TRUE(net->Tests().Item("KZ3070|")->Critical());
  EXPECT_EQ(ImportContext().keepoutPoints3070.size(), 1u);
  EXPECT_FALSE(board->Fixtures()->Item("MFK|"));

  // The forces come from the product's stored options.
  other->SetParameters(1, "Heavy Probe Force 6.0");
  root->SetProduct(other);
  probes->SetFilePath(1, Write("again/fixture", "BOARD\nNODE GND\nPROBES\n  P6 1 1;\n"));
  EXPECT_TRUE(probes->Run());
  ASSERT_EQ(set->TPCount(), 2);
  EXPECT_FLOAT_EQ(set->TPSpring(2), 6);

  // A fixture file alone that turns the set of boards leaves no turn for the next import, which
  // has no fixture file to clear it.
  probes->SetFilePath(1, Write("turned/fixture", "PLACEMENT 0, 0, 90;\nBOARD\nNODE GND\nPROBES\n  P7 1 1;\n"));
  EXPECT_TRUE(probes->Run());
  EXPECT_FLOAT_EQ(ImportContext().placementRotation3070, 90);
  root->SetProduct(std::make_shared<qsb::Product>());
  ASSERT_TRUE(RunDirectory("SECOND", "RESISTOR\n  R2 1K 1 1 F;\n", "UNITS MILS;\n", ""));
  EXPECT_FLOAT_EQ(ImportContext().placementRotation3070, 0);
}

// A fixture file read alone succeeds only when it was read: one that cannot be opened fails.
TEST_F(CV3070DemoTest, FixtureFileAloneThatCannotBeReadFails) {
  auto other = std::make_shared<qsb::Product>();
  root->SetProduct(other);
  auto set = other->CircuitBoards().Add("X")->Fixtures()->Add("ICT", "ICT");
  auto probes = root->ProbesReaders().Item("3070Fixture");
  probes->SetFixture(set);
  std::filesystem::create_directories(dir / "folder");
  const std::string good = Write("read/fixture", "BOARD\nNODE GND\nPROBES\n  P6 1 1;\n");
  for (const auto& [path, read] : {std::pair{(dir / "missing" / "fixture").string(), false},
                                   std::pair{(dir / "folder").string(), false}, std::pair{good, true}}) {
    probes->SetFilePath(1, path);
    root->SetProduct(other);
    EXPECT_EQ(probes->Run(), read) << path;
  }
  EXPECT_EQ(set->TPCount(), 1);
}

TEST_F(CV3070DemoTest, FixtureFileAloneLandsOnThePadsOfAGenCadBoard) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const std::filesystem::path cad =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  auto gencad = root->CADReaders().Item("gcad");
  gencad->SetFilePath(1, Write("video.cad", ReadAll(cad.string())));
  ASSERT_TRUE(gencad->Run());
  root->SetProduct(product);
  auto board = product->CircuitBoards().Item(1);
  ASSERT_TRUE(board);

  // One probe on every pin of a net whose name the fixture file can carry, at the pin's place.
  struct Expected {
    float x, y;
    int32_t net;
    qsb::qviSides side;
  };
  std::vector<Expected> expected;
  std::string text = "BOARD\n";
  char line[200];
  for (const auto& part : *board->Parts())
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      auto net = board->Nets()->LookUpID(part->PinNetID(i));
      if (!net || part->PinNetID(i) == 0 || net->Name().find_first_of(" \"'%:;") != std::string::npos)
        continue;
      const bool top = part->PinSide(i) == qsb::qviSides::qvTop;
      std::snprintf(line, sizeof line, "NODE %s\nPROBES\n  P%zu %.5f %.5f%s;\n", net->Name().c_str(),
                    expected.size() + 1, part->PinX(i), part->PinY(i), top ? " TOP" : "");
      text += line;
      expected.push_back(
          {part->PinX(i), part->PinY(i), net->ID(), top ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom});
    }
  ASSERT_GT(expected.size(), 300u);
  auto set = board->Fixtures()->Add("ICT", "ICT");
  auto probes = root->ProbesReaders().Item("3070Fixture");
  probes->SetFilePath(1, Write("video/fixture", text + "END BOARD\n"));
  probes->SetFixture(set);
  ASSERT_TRUE(probes->Run());
  ASSERT_EQ(set->TPCount(), static_cast<int32_t>(expected.size()));
  for (size_t k = 0; k < expected.size(); ++k) {
    const int32_t i = static_cast<int32_t>(k + 1);
    EXPECT_EQ(set->TPNumber(i), i);
    EXPECT_NEAR(set->TPX(i), expected[k].x, 1e-4) << k;
    EXPECT_NEAR(set->TPY(i), expected[k].y, 1e-4) << k;
    EXPECT_EQ(set->TPNetID(i), expected[k].net) << k;
    EXPECT_EQ(set->TPSide(i), expected[k].side) << k;
  }
}

}  // namespace
}  // namespace qdr::test
