// The I1000 text reports of a board built here, line by line: the format report (outline corners,
// the closing point, one line for a repeated point, none for an elliptical arc), the part pins
// list (nails of a net in the set's order, a pin without net, a bottom part, a pin of both sides,
// a long net name moving the nail column), the fixture nails list (probe number order, a net not
// on the board) and the BOM (sections R to V, then OTHER and NL; 8P4R; fields never dropped).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/model/board_outline_polygon.h"
#include "app/testers/i1000_reports.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using I1000ReportsTest = TestersTest;
using IrtSide = qsb::qviSides;

// A line with each text starting at its 1-based column, blank padded.
std::string At(std::initializer_list<std::pair<size_t, const char*>> fields) {
  std::string line;
  for (const auto& [column, text] : fields) {
    EXPECT_GT(column, line.size()) << text;  // the case itself must leave room
    line.append(column - 1 - line.size(), ' ');
    line += text;
  }
  return line;
}

constexpr const char* kIrtLongNet = "POWER_SUPPLY_RAIL_FOR_ANALOG_3";  // 30 characters

struct IrtBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("IRB");
  int32_t a = 0, b = 0, gnd = 0, rail = 0;
  std::shared_ptr<qsb::Fixture> set;

  std::shared_ptr<qsb::Part> Add(const std::string& name, const std::string& type, std::vector<int32_t> nets,
                                 IrtSide side = IrtSide::qvTop) {
    auto part = board->Parts()->Add(name, side, 1, 1);
    part->SetPartType(type);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(std::to_string(i + 1), 1 + 0.25f * static_cast<float>(i), 2, side, nets[i],
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    return part;
  }
  static std::shared_ptr<qsb::Device> Valued(const std::string& type, float value, qsb::qviValueType unit,
                                             float nTol, float pTol) {
    auto device = std::make_shared<qsb::Device>(type + "-PN");
    device->SetDeviceType(type);
    device->ValueAdd(value, unit, nTol, pTol);
    return device;
  }
  explicit IrtBoard(bool probes = true) {
    board->SetName("IRB");
    a = board->Nets()->Add("A")->ID();
    b = board->Nets()->Add("B")->ID();
    gnd = board->Nets()->Add("GND")->ID();
    rail = board->Nets()->Add(kIrtLongNet)->ID();
    if (!probes) return;
    set = board->Fixtures()->Add("MFK|", "MFK|");
    // Net A's probes in the set's order 9, 3, 7; GND's 12; probe 5 names a net the board lacks.
    set->TPAddWithNet(9, "T9", 2, 1, IrtSide::qvBottom, 0.05f, a);
    set->TPAddWithNet(12, "T12", 1.5f, 0.25f, IrtSide::qvTop, 0.05f, gnd);
    set->TPAddWithNet(3, "T3", 0.123456f, 4, IrtSide::qvBottom, 0.05f, a);
    set->TPAddWithNet(5, "T5", 0.5f, 0.5f, IrtSide::qvTop, 0.05f, 999);
    set->TPAddWithNet(7, "T7", 3, 3, IrtSide::qvTop, 0.05f, a);
  }
};

TEST_F(I1000ReportsTest, FormatReportWalksTheOutline) {
  IrtBoard t;
  I1000Lines none;
  gsPrintI1000FormatReport(*t.board, "12/19/2026", none);
  const std::vector<std::string> header{"IRB   Quorvex (R) Format Report",
                                        "",
                                        "Board Outline Contour     INCH units             12/19/2026",
                                        "",
                                        "User Datum  X  0,  Y  0,  Rotation  0.0",
                                        "",
                                        At({{5, "X"}, {20, "Y"}, {35, "Radius"}}),
                                        ""};
  EXPECT_EQ(none.lines, header);  // no outline: the header only

  auto outline = gfGetCBOutlinePolyGon(t.board.get());
  using T = qsb::qviPolyGonElementType;
  outline->StartAt(0, 0);
  outline->LineTo(5, 0);
  outline->LineTo(5, 0);  // the same point again: no second line
  outline->VertexAdd(outline->VertexCount() + 1, T::qvPGDELLIPARCTO, 6, 1.5f, 5.5f, 1.5f, 6.5f, 1.5f);
  outline->LineTo(5, 3.123456f);
  outline->CircArcTo(0, 3, 2.5f, 3, "CLKW");
  outline->EndLine();
  I1000Lines out;
  gsPrintI1000FormatReport(*t.board, "12/19/2026", out);
  std::vector<std::string> expected = header;
  for (auto point : {std::pair{"0", "0"}, {"5", "0"}, {"5", "3.12346"}, {"0", "3"}, {"0", "0"}})
    expected.push_back(At({{5, point.first}, {20, point.second}, {35, "0"}}));
  EXPECT_EQ(out.lines, expected);
  EXPECT_TRUE(out.warnings.empty());
}

TEST_F(I1000ReportsTest, PartPinsList) {
  IrtBoard t;
  auto r1 = t.Add("R1", "RES", {t.a, 0});
  t.board->Parts()->Add("JP9", qsb::qviSides::qvTop, 1, 1)->SetPartType("JMP");  // no pins: no block
  auto u2 = t.Add("U2", "LOGIC", {}, IrtSide::qvBottom);
  u2->PinAdd1("1", 1, 2, IrtSide::qvBoth, t.rail, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  u2->PinAdd1("2", 1.25f, 2, IrtSide::qvBottom, t.gnd, qsb::qviAccessType::qvATAccessible,
              qsb::qviPinConnect::qviPMNone);
  I1000Lines out;
  gsPrintI1000PinsReport(*t.board, "12/19/2026", out);
  // The longest net name is 30 characters: the nail column is 44 + 30.
  const std::vector<std::string> expected{
      "NEUTRAL   Quorvex (R) I1000 Test Programmer",
      "Part Pins List   12/19/2026",
      "",
      "Part     T/B",
      At({{1, "Pin"}, {7, "Name"}, {15, "X"}, {25, "Y"}, {35, "Layer"}, {42, "Net"}, {74, "Nail(s)"}}),
      "Part R1   (T)",
      "",
      At({{1, "1"}, {7, "1"}, {15, "1"}, {25, "2"}, {35, "1"}, {42, "A"}, {74, "9,3,7"}}),
      At({{1, "2"}, {7, "2"}, {15, "1.25"}, {25, "2"}, {35, "1"}, {74, "0"}}),
      "",
      "Part U2   (B)",
      "",
      At({{1, "1"}, {7, "1"}, {15, "1"}, {25, "2"}, {35, "1"}, {42, kIrtLongNet}, {74, "0"}}),
      At({{1, "2"}, {7, "2"}, {15, "1.25"}, {25, "2"}, {35, "2"}, {42, "GND"}, {74, "12"}}),
      "",
  };
  EXPECT_EQ(out.lines, expected);
  ASSERT_EQ(out.partIDs.size(), expected.size());
  EXPECT_EQ(out.partIDs[4], 0);
  for (size_t i : {5u, 7u, 8u, 9u}) EXPECT_EQ(out.partIDs[i], r1->ID()) << i;
  EXPECT_EQ(out.partIDs[6], 0);
  EXPECT_EQ(out.partIDs[14], u2->ID());
}

TEST_F(I1000ReportsTest, FixtureNailsListInNumberOrder) {
  IrtBoard t;
  I1000Lines out;
  gsPrintI1000NailsReport(*t.board, nullptr, out);
  auto nail = [](const char* n, const char* x, const char* y, const char* side, const char* id,
                 const char* name) {
    return At({{1, n},
               {10, x},
               {20, y},
               {30, "1"},
               {35, "@"},
               {40, side},
               {50, id},
               {60, name},
               {92, "V"},
               {100, "PIN"}});
  };
  const std::string ga = "#" + std::to_string(t.a), gg = "#" + std::to_string(t.gnd);
  const std::vector<std::string> expected{
      "NEUTRAL   Quorvex (R) I1000 Test Programmer",
      "",
      "Test Fixture Nails",
      "",
      At({{1, "Nail"},
          {10, "X"},
          {20, "Y"},
          {30, "Type"},
          {35, "Grid"},
          {40, "T/B"},
          {50, "Net"},
          {60, "Net Name"},
          {92, "Virtual"},
          {100, "Pin/Via"}}),
      "",
      nail("$3", "0.12346", "4", "(B)", ga.c_str(), "A"),
      nail("$5", "0.5", "0.5", "(T)", "", ""),
      nail("$7", "3", "3", "(T)", ga.c_str(), "A"),
      nail("$9", "2", "1", "(B)", ga.c_str(), "A"),
      nail("$12", "1.5", "0.25", "(T)", gg.c_str(), "GND"),
  };
  EXPECT_EQ(out.lines, expected);
  // The set keeps its own order.
  EXPECT_EQ(t.set->TPNumber(1), 9);
  EXPECT_EQ(t.set->TPNumber(3), 3);

  IrtBoard empty(false);
  I1000Lines bare;
  gsPrintI1000NailsReport(*empty.board, nullptr, bare);
  EXPECT_EQ(bare.lines, std::vector<std::string>(expected.begin(), expected.begin() + 6));
}

TEST_F(I1000ReportsTest, BomSectionsInOrderAndNoFieldDropped) {
  IrtBoard t;
  using V = qsb::qviValueType;
  using F = qsb::qviPinFunction;
  // Added out of section order: the list sorts them by section, each section in board order.
  t.Add("F1", "FUSE", {t.a, t.b});
  t.Add("U5", "LOGIC", {t.a, t.b, t.gnd});
  t.Add("C3", "CAP", {t.a, t.gnd})->SetDevice(IrtBoard::Valued("CAP", 1e-7f, V::qvVTFarad, 20, 10));
  t.Add("R1", "RES", {t.a, t.b})->SetDevice(IrtBoard::Valued("RES", 4700, V::qvVTOhm, 5, 5));
  t.Add("RESISTOR7", "RES", {t.a, t.b})->SetDevice(IrtBoard::Valued("RES", 2.2e6f, V::qvVTOhm, 1, 1));
  auto pack = IrtBoard::Valued("RPCK", 1000, V::qvVTOhm, 2, 2);
  auto circuit = std::make_shared<qsb::Circuit>();
  for (int e = 1; e <= 4; ++e) circuit->Element("R" + std::to_string(e), "RES", "1000,Ohm,2,2");
  pack->SetCircuit(circuit);
  t.Add("RN8", "RPCK", {t.a, t.b, t.a, t.b, t.a, t.b, t.a, t.b})->SetDevice(pack);
  t.board->Parts()->Add("R9", qsb::qviSides::qvTop, 1, 1)->SetPartType("RES");  // no pins: not listed
  t.Add("L2", "IND", {t.a, t.b})->SetDevice(IrtBoard::Valued("IND", 5e-7f, V::qvVTHenry, 10, 10));
  t.Add("JP1", "JUMPER", {t.a, t.b})->SetDevice(IrtBoard::Valued("JUMPER", 0, V::qvVTOnOff, 0, 0));
  auto diode = std::make_shared<qsb::Device>("D-PN");
  diode->SetDeviceType("DIODE");
  diode->PinAdd("1", F::qvPFAnode);
  diode->PinAdd("2", F::qvPFCathode);
  diode->ValueAdd(0.7f, V::qvVTVolt, 5, 5);
  t.Add("D4", "DIODE", {t.a, t.b})->SetDevice(diode);
  t.Add("Q6", "NPN", {t.a, t.b, t.gnd});
  t.Add("X0", "RES", {t.a, t.b})->SetVisible(false);
  t.board->Parts()->Add("NP", qsb::qviSides::qvTop, 1, 1)->SetPartType("FUSE");  // OTHER without pins
  I1000Lines out;
  gsPrintI1000BOMReport(*t.board, "12/19/2026", out);
  auto bom = [](const char* name, const char* section, const char* nominal, const char* plus,
                const char* minus) {
    return At({{1, name}, {10, section}, {15, nominal}, {30, plus}, {45, minus}});
  };
  const std::vector<std::string> expected{
      "Quorvex (R) I1000 Test Programmer",
      "BOM List   12/19/2026",
      "",
      bom("R1;", "R;", "4.7ko;", "5%;", "5%;"),
      // The long name passes column 10: the section follows after one blank, the rest in place.
      At({{1, "RESISTOR7;"}, {12, "R;"}, {15, "2.2Mo;"}, {30, "1%;"}, {45, "1%;"}}),
      // The network text reaches column 14: the nominal follows after one blank.
      At({{1, "RN8;"}, {10, "8P4R;"}, {16, "1ko;"}, {30, "2%;"}, {45, "2%;"}}),
      bom("L2;", "L;", "500nH;", "10%;", "10%;"),
      bom("C3;", "C;", "100nF;", "10%;", "20%;"),
      bom("JP1;", "JP;", "JP1;", "F;", "F;"),
      bom("D4;", "D;", "0.7V;", "5%;", "5%;"),
      bom("Q6;", "Q;", ";", ";", ";"),
      bom("U5;", "U;", ";", ";", ";"),
      // "OTHER;" reaches column 15: the empty nominal's ";" follows after one blank.
      At({{1, "F1;"}, {10, "OTHER;"}, {17, ";"}, {30, ";"}, {45, ";"}}),
      At({{1, "NP;"}, {10, "OTHER;"}, {17, ";"}, {30, ";"}, {45, ";"}}),
      bom("X0;", "NL;", ";", ";", ";"),
  };
  EXPECT_EQ(out.lines, expected);
}

}  // namespace
}  // namespace qx::test
