// The TRI listings: the test data listing of a hand-built board as golden lines (numbering across
// codes, "/np", diode orientation, transistor names with and without role pins, element steps, a
// long name losing its BOM-V field and the warning for it), the ICN, ICP and undefined packages
// listings, the Part examples through the step record, and the value texts as a table.
#include <gtest/gtest.h>

#include "app/analysis/revision_products.h"
#include "app/model/my_fixture.h"
#include "app/model/net_name_lists.h"
#include "app/testers/board_grid.h"
#include "app/testers/tri_listings.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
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
#include "boardlib/rendering/grid_view.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using TRIListingsTest = TestersTest;
using TltF = qsb::qviPinFunction;
using TltV = qsb::qviValueType;

// Nets A, B, C probed (A twice: the later nail 101 wins), D without a probe, VCC and GND.
struct TltBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("TB");
  std::map<std::string, int32_t> net;
  std::vector<std::pair<std::shared_ptr<qsb::Part>, std::string>> types;

  std::shared_ptr<qsb::Part> Add(const std::string& name, const std::string& type,
                                 const std::vector<std::string>& nets,
                                 std::shared_ptr<qsb::Device> device = nullptr,
                                 const std::vector<std::string>& pinNames = {}) {
    auto part = board->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1);
    for (size_t i = 0; i < nets.size(); ++i)
      part->PinAdd1(pinNames.empty() ? std::to_string(i + 1) : pinNames[i], 1 + 0.05f * static_cast<float>(i),
                    1, qsb::qviSides::qvTop, net[nets[i]], qsb::qviAccessType::qvATAccessible,
                    qsb::qviPinConnect::qviPMNone);
    if (device) part->SetDevice(device);
    types.emplace_back(part, type);
    return part;
  }
  static std::shared_ptr<qsb::Device> Device(const std::string& type, const std::vector<std::string>& pins,
                                             const std::vector<TltF>& functions) {
    auto device = std::make_shared<qsb::Device>(type + "-PN");
    device->SetDeviceType(type);
    for (size_t i = 0; i < pins.size(); ++i)
      device->PinAdd(pins[i], i < functions.size() ? functions[i] : TltF::qvPFNone);
    return device;
  }
  static std::shared_ptr<qsb::Device> Valued(const std::string& type, float value, TltV unit, float nTol,
                                             float pTol) {
    auto device = Device(type, {"1", "2"}, {});
    device->ValueAdd(value, unit, nTol, pTol);
    return device;
  }

  TltBoard() {
    board->SetName("TB");
    for (const char* n : {"A", "B", "C", "D", "VCC", "GND"}) net[n] = board->Nets()->Add(n)->ID();
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    const std::pair<int32_t, const char*> probes[] = {{100, "A"}, {102, "B"}, {240, "C"},
                                                      {101, "A"}, {7, "VCC"}, {8, "GND"}};
    for (const auto& [number, n] : probes)
      set->TPAddWithNet(number, "T" + std::to_string(number), 0, 0, qsb::qviSides::qvBottom, 0.05f, net[n]);

    Add("R12", "RES", {"A", "B"}, Valued("RES", 4700, TltV::qvVTOhm, 5, 5));
    // Values from the part's text where there is no device value.
    auto r2 = Add("R2", "RES", {"A", "D"});
    r2->SetValue("1K");
    r2->SetTolerance("5");
    Add("RESISTOR_WITH_A_VERY_LONG_NAME_NUMBER_1", "RES", {"A", "B"})->SetValue("22K");
    Add("RN3", "RES", {"A", "B", "C"});  // three pins, no device: junction steps named 1, 2, 3
    auto pack = Device("RPCK", {"1", "2", "3", "4"}, {});
    auto circuit = std::make_shared<qsb::Circuit>();
    for (const auto& [element, n1, n2] : {std::tuple{"R1", "1", "2"}, std::tuple{"R2", "3", "4"}}) {
      auto e = circuit->Element(element, "RES", "10000,Ohm,2,2");
      e->PinDef("1", "");
      e->PinDef("2", "");
      circuit->Node(n1, "EXT")->ConnectDef(element, "1", "ELEMENT");
      circuit->Node(n2, "EXT")->ConnectDef(element, "2", "ELEMENT");
    }
    pack->SetCircuit(circuit);
    Add("RP1", "RPCK", {"A", "B", "C", "D"}, pack);
    Add("L1", "IND", {"A", "C"}, Valued("IND", 1e-6f, TltV::qvVTHenry, 5, 5));
    Add("C1", "CAP", {"B", "C"}, Valued("CAP", 1e-9f, TltV::qvVTFarad, 10, 10));
    Add("C2", "CAP", {"A", "B"}, Valued("CAP", 4.7e-6f, TltV::qvVTFarad, 10, 20));
    Add("J1", "JUMPER", {"A", "B"});
    Add("D1", "DIODE", {"A", "B"}, Device("DIODE", {"1", "2"}, {TltF::qvPFAnode, TltF::qvPFCathode}));
    auto d2 = Device("DIODE", {"1", "2"}, {TltF::qvPFCathode, TltF::qvPFAnode});
    d2->ValueAdd(0.7f, TltV::qvVTVolt, 0, 0);
    Add("D2", "DIODE", {"A", "B"}, d2);
    Add("Q3", "NPN", {"C", "A", "D"});
    Add("Q4", "PNP", {"A", "B", "C"},
        Device("PNP", {"E", "B", "C"}, {TltF::qvPFEmitter, TltF::qvPFBase, TltF::qvPFCollector}),
        {"E", "B", "C"});
    Add("Q6", "PNP", {"B", "C", "A"});                                          // no device: the kind is NPN
    Add("Q7", "NJFET", {"A", "B", "C"}, Device("NJFET", {"1", "2", "3"}, {}));  // no steps
    Add("Z1", "ZENER", {"C", "GND"}, Valued("ZENER", 5.1f, TltV::qvVTVolt, 5, 5));
    Add("ZX", "ZENER", {"A", "B", "C"}, Device("ZENER", {"1", "2", "3"}, {}));  // always defined
    Add("RPX", "RPCK", {"A", "B", "C"}, Device("RPCK", {"1", "2", "3"}, {}));   // undefined: an IC
    Add("J2", "CONN", {"A", "B", "D"});
    std::vector<std::string> ic(14, "D");
    ic[0] = "A", ic[1] = "B", ic[6] = "GND", ic[13] = "VCC";
    Add("U1", "LOGIC", ic);
    Add("CONNECTOR10", "CONN", {"D", "D", "D"});
    // No value at all: no step, listed undefined (the step numbers above are unchanged).
    Add("R9", "RES", {"A", "B"});
    Add("C9", "CAP", {"A", "B"}, Valued("CAP", 0, TltV::qvVTFarad, 10, 10));
    gNetNameLists().gasvPowerNets = {"VCC"};
    gNetNameLists().gasvGroundNets = {"GND"};
    gfAddProductFixture(product)->AddNewMyCBs();
    // Part types last: the per-board objects give parts without one a type from their names.
    for (const auto& [part, type] : types) part->SetPartType(type);
  }
};

TEST_F(TRIListingsTest, TestDataListingGolden) {
  TltBoard t;
  TRIListings listings;
  listings.SetCB(t.board);
  listings.timeText = "10:20:30";
  TRILines out;
  ASSERT_TRUE(listings.psPrintDATListing("board1", out));
  const std::vector<std::string> golden = {
      "!File Name: board1  Test Data Listing TR-8001 ATE",
      "!Board Name: TB  Time: 10:20:30",
      "",
      "!Step Parts-N BOM-V Loc HiN LoN G-P1 G-P2 G-P3 G-P4 G-P5 Skip Type",
      "! Meas-V EXP-V +Lm% -Lm% DLY TYPE AVGE RPT SMP OFFSET DEV% Ver",
      "   1 R12                              4.7K     @    101  102     0     0     0     0     0  0  R",
      "                             0.00K    4.7K    5     5       0     0     0     0     0    0.0     0.0  "
      "0",
      "   2 R2/np                            1K       @    101  0       0     0     0     0     0  1  R",
      "                             0.00K    1K      5     5       0     0     0     0     0    0.0     0.0  "
      "0",
      "   3 RESISTOR_WITH_A_VERY_LONG_NAME_NUMBER_1   @    101  102     0     0     0     0     0  0  R",
      "                             0.00K    22K     1     1       0     0     0     0     0    0.0     0.0  "
      "0",
      "   4 RN3_1b_3e                        0.600V   @    101  240     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "   5 RN3_1b_2c                        0.600V   @    101  102     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "   6 RP1_1_2                          10K      @    101  102     0     0     0     0     0  0  R",
      "                             0.00K    10K     2     2       0     0     0     0     0    0.0     0.0  "
      "0",
      "   7 RP1_3_4/np                       10K      @    240  0       0     0     0     0     0  1  R",
      "                             0.00K    10K     2     2       0     0     0     0     0    0.0     0.0  "
      "0",
      "   8 L1                               1000nH   @    101  240     0     0     0     0     0  0  L",
      "                             0.00H    1000nH  5     5       0     0     0     0     0    0.0     0.0  "
      "0",
      "   9 C1                               1000pF   @    102  240     0     0     0     0     0  0  C",
      "                             0.00uF   1000pF  10    10      0     0     0     0     0    0.0     0.0  "
      "0",
      "  10 C2                               4.7uF    @    101  102     0     0     0     0     0  0  C",
      "                             0.00uF   4.7uF   20    10      0     0     0     0     0    0.0     0.0  "
      "0",
      "  11 J1                               4.000    @    101  102     0     0     0     0     0  0  J",
      "                             0.000    4.000   10.0  10.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  12 D1                               0.600V   @    102  101     0     0     0     0     0  0  D",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  13 D2                               0.7V     @    101  102     0     0     0     0     0  0  D",
      "                             0.000    0.7V    0     0       0     0     0     0     0    0.0     0.0  "
      "0",
      "  14 Q3_1b_3e/np                      0.600V   @    240  0       0     0     0     0     0  1  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  15 Q3_1b_2c                         0.600V   @    240  101     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  16 Q4_Ee_Bb                         0.600V   @    101  102     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  17 Q4_Bb_Cc                         0.600V   @    102  240     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  18 Q6_1b_3e                         0.600V   @    102  101     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  19 Q6_1b_2c                         0.600V   @    102  240     0     0     0     0     0  0  Q",
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0",
      "  20 Z1                               5.1V     @    240  8       0     0     0     0     0  0  Z",
      "                             0.000    5.1V    5     5       0     0     0     0     0    0.0     0.0  "
      "0",
  };
  EXPECT_EQ(out.lines, golden);
  for (size_t i = 0; i < out.lines.size() && i < golden.size(); ++i) EXPECT_EQ(out.lines[i], golden[i]) << i;
  // Step lines carry their part; the headers none.
  EXPECT_EQ(out.partIDs[0], 0);
  EXPECT_EQ(out.partIDs[5], t.board->Parts()->Item("R12")->ID());
  EXPECT_EQ(out.partIDs[6], t.board->Parts()->Item("R12")->ID());
  // The long name's value text could not be placed: named, not dropped in silence.
  EXPECT_EQ(out.warnings, std::vector<std::string>{"BOM-V 22K"});
  // No step measures nothing: every R, L and C step has a value.
  for (size_t i = 6; i < out.lines.size(); i += 2)
    EXPECT_NE(out.lines[i].substr(38, 2), "0 ") << out.lines[i];
  // The board is not changed: no current set is chosen.
  EXPECT_EQ(t.board->Fixtures()->Count(), 1);
}

TEST_F(TRIListingsTest, ConnectorAndICListings) {
  TltBoard t;
  TRIListings listings;
  listings.SetCB(t.board);
  listings.timeText = "10:20:30";
  TRILines icn, icp, undefined;
  ASSERT_TRUE(listings.psPrintICNListing(icn));
  EXPECT_EQ(icn.lines, (std::vector<std::string>{
                           "   1 RPX       @   3     0   0   1       0   30  30  0   0   0   0",
                           "   2 J2        @   3     0   0   4       0   30  30  0   0   0   0",
                           "   3 U1        @   14    14  7   7       0   30  30  0   0   0   0",
                           "   4 CONNECTO  @   3     0   0   21      0   30  30  0   0   0   0",
                       }));
  EXPECT_EQ(icn.partIDs[2], t.board->Parts()->Item("U1")->ID());
  // Unprobed pins use their numbers; the last connector has no line at all.
  ASSERT_TRUE(listings.psPrintICPListing(icp));
  EXPECT_EQ(icp.lines, (std::vector<std::string>{
                           "ICP /   1 = 101  0  0",
                           "ICP /   2 = 102  0  0",
                           "ICP /   3 = 240  0  0",
                           "ICP /   4 = 101  0  0",
                           "ICP /   5 = 102  0  0",
                           "ICP /   7 = 101  0  0",
                           "ICP /   8 = 102  0  0",
                           "ICP /  13 = 8  0  0",
                           "ICP /  20 = 7  0  0",
                       }));
  // Only the three-pin pack without circuit; never the zener, nor a part without a device.
  ASSERT_TRUE(listings.psPrintUndefinedPackages("board1", undefined));
  EXPECT_EQ(undefined.lines, (std::vector<std::string>{
                                 "!File Name: board1  Undefined Analog Packages",
                                 "!Board Name: TB  Time: 10:20:30",
                                 "",
                                 "Part                           Type  Pins  Comment",
                                 std::string(61, '-'),
                                 "RPX                            R     3     No Internal Circuit Defined",
                                 "R9                             R     2     No Value Defined",
                                 "C9                             C     2     No Value Defined",
                             }));
  // A stop through the step report ends the listing early.
  listings.step = [] { return false; };
  TRILines stopped;
  EXPECT_FALSE(listings.psPrintICNListing(stopped));
  EXPECT_EQ(stopped.lines.size(), 1u);
}

TEST_F(TRIListingsTest, StepRecordExamplesAndGridLocation) {
  TltBoard t;
  auto set = t.board->Fixtures()->Item(1);
  // Nets 1 and 2 as in the example: nails 101 and 102 (A's later probe), net C 240.
  qsb::GridView grid;
  for (int i = 1; i <= 8; ++i) {
    grid.SetCoordinates(i, qsb::qviAxes::qvXAxis, std::string(1, static_cast<char>('A' + i - 1)));
    grid.SetCoordinates(i, qsb::qviAxes::qvYAxis, std::to_string(i));
  }
  grid.SetInterval(qsb::qviAxes::qvXAxis, 1);
  grid.SetInterval(qsb::qviAxes::qvYAxis, 1);
  grid.SetRows(8);
  grid.SetColumns(8);
  TRIListings listings;
  listings.SetCB(t.board);
  EXPECT_EQ(listings.pfPartGridLocation(2.5f, 3.5f), "@");  // no grid
  listings.SetGridView(&grid);
  ASSERT_EQ(listings.pfPartGridLocation(2.5f, 3.5f), "C4");
  qsb::CircuitValue value;
  value.SetValue(4700);
  value.SetValueType(TltV::qvVTOhm);
  value.SetpTol(5);
  value.SetnTol(5);
  EXPECT_EQ(
      listings.pfBuildStepRecord("R12", "R", &value, t.net["A"], t.net["B"], 3, 2.5f, 3.5f),
      "   3 R12                              4.7K     C4   101  102     0     0     0     0     0  0  R|"
      "                             0.00K    4.7K    5     5       0     0     0     0     0    0.0     0.0  "
      "0");
  ASSERT_EQ(listings.pfPartGridLocation(4.5f, 1.5f), "E2");
  EXPECT_EQ(
      listings.pfBuildStepRecord("Q3_1b_3e", "Q", nullptr, t.net["C"], t.net["D"], 17, 4.5f, 1.5f),
      "  17 Q3_1b_3e/np                      0.600V   E2   240  0       0     0     0     0     0  1  Q|"
      "                             0.000    0.600V  30.0  30.0    0     0     0     0     0    0.0     0.0  "
      "0");
  // Five digits fill columns 1 to 5; the name follows at 6.
  EXPECT_EQ(listings.pfBuildStepRecord("R1", "R", nullptr, 0, 0, 12345, 0, 0).substr(0, 8), "12345R1/");
  // The tester grid over the board's extents (a one-pin mark widens them): eight columns, eight rows.
  auto mark = t.board->Parts()->Add("MARK", qsb::qviSides::qvTop, 5, 4);
  mark->PinAdd1("1", 5, 4, qsb::qviSides::qvTop, 0, qsb::qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
  t.board->psUpdateBoardExtents();
  const float x0 = t.board->MinX(), y0 = t.board->MinY();
  const float w = t.board->MaxX() - x0, h = t.board->MaxY() - y0;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  qsb::GridView boardGrid;
  gsSetBoardGrid(&boardGrid, t.board.get());
  gsSetBoardGrid(nullptr, t.board.get());  // nothing to lay
  listings.SetGridView(&boardGrid);
  EXPECT_EQ(listings.pfPartGridLocation(x0 + 2.5f * w / 8, y0 + 1.5f * h / 8), "C2");
  EXPECT_EQ(listings.pfPartGridLocation(x0 + 7.9f * w / 8, y0 + 7.9f * h / 8), "H8");
  EXPECT_EQ(listings.pfPartGridLocation(x0 + 2 * w, y0), "@");  // off the board
  // A net beyond every probe has nail 0.
  EXPECT_EQ(listings.Nail(99999), 0);
  EXPECT_EQ(listings.Nail(t.net["A"]), 101);
  (void)set;
}

TEST_F(TRIListingsTest, ValueTextsAndCodes) {
  struct Case {
    float value;
    TltV type;
    float pTol, nTol;
    const char *text, *upper, *lower;
  };
  const Case cases[] = {
      {470, TltV::qvVTOhm, 5, 5, "470", "5", "5"},
      {1000, TltV::qvVTOhm, 1, 1, "1K", "1", "1"},
      {4700, TltV::qvVTOhm, 5, 10, "4.7K", "5", "10"},
      {2.2e6f, TltV::qvVTOhm, 1, 1, "2.2M", "1", "1"},
      {47e-12f, TltV::qvVTFarad, 5, 5, "47pF", "5", "5"},
      {1e-9f, TltV::qvVTFarad, 5, 5, "1000pF", "5", "5"},
      {1e-7f, TltV::qvVTFarad, 10, 10, "100nF", "10", "10"},
      {1e-6f, TltV::qvVTFarad, 10, 10, "1000nF", "10", "10"},
      {4.7e-6f, TltV::qvVTFarad, 20, 20, "4.7uF", "20", "20"},  // kept, not rounded to 5uF
      {0.5f, TltV::qvVTFarad, 5, 5, "500mF", "5", "5"},
      {2, TltV::qvVTFarad, 5, 5, "2F", "5", "5"},
      {1e-6f, TltV::qvVTHenry, 5, 5, "1000nH", "5", "5"},
      {2.2e-6f, TltV::qvVTHenry, 20, 20, "2.2uH", "20", "20"},
      {6.8e-12f, TltV::qvVTFarad, 5, 5, "6.8pF", "5", "5"},
      {0.7f, TltV::qvVTVolt, 0, 0, "0.7V", "0", "0"},
      {3.3f, TltV::qvVTVolt, 2.5f, 2.5f, "3.3V", "2.5", "2.5"},
      {0, TltV::qvVTVolt, 5, 5, "0", "0", "0"},
      {20, TltV::qvVTOnOff, 5, 5, "4.0", "", ""},
      {5, TltV::qvVTOpenClose, 0, 0, "1.0", "", ""},
      {7, TltV::qvVTAmp, 5, 5, "0", "0", "0"},
  };
  for (const Case& c : cases) {
    qsb::CircuitValue value;
    value.SetValue(c.value);
    value.SetValueType(c.type);
    value.SetpTol(c.pTol);
    value.SetnTol(c.nTol);
    std::string text, upper, lower;
    psGetValueText(&value, text, upper, lower);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(upper, c.upper) << c.value;
    EXPECT_EQ(lower, c.lower) << c.value;
  }
  // An on/off value leaves the limit columns empty.
  TltBoard t;
  TRIListings listings;
  listings.SetCB(t.board);
  qsb::CircuitValue onOff;
  onOff.SetValue(20);
  onOff.SetValueType(TltV::qvVTOnOff);
  const std::string record = listings.pfBuildStepRecord("X1", "Z", &onOff, 0, 0, 1, 0, 0);
  EXPECT_EQ(record.substr(record.find('|') + 1, 61),
            std::string(29, ' ') + "0.000    4.0" + std::string(19, ' ') + "0");
  // A diode whose value is 0 keeps the fixed texts.
  qsb::CircuitValue zero;
  zero.SetValueType(TltV::qvVTVolt);
  EXPECT_NE(listings.pfBuildStepRecord("D9", "D", &zero, 0, 0, 1, 0, 0).find("0.600V   @"),
            std::string::npos);

  const std::pair<const char*, const char*> codes[] = {
      {"RES", "R"},   {"CAP", "C"},  {"FUSE", "J"}, {"ZENER", "Z"}, {"LED", "D"},
      {"PJFET", "Q"}, {"XFMR", "L"}, {"CONN", "U"}, {"OTHER", "R"}, {"", "R"}};
  for (const auto& [type, code] : codes) {
    auto part = t.board->Parts()->Add(std::string("X") + type, qsb::qviSides::qvTop, 1, 1);
    for (const char* pin : {"1", "2"})
      part->PinAdd1(pin, pin[0] == '1' ? 1.0f : 1.1f, 1, qsb::qviSides::qvTop, 0,
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->SetPartType(type);
    EXPECT_EQ(pfDATTypeCode(*part), code) << type;
  }
  EXPECT_EQ(pfDATTypeCode(*t.board->Parts()->Item("U1")), "U");  // another word, not two pins
  // A part of another type is listed as its kind: by its device's type, else by its name.
  const struct {
    const char *name, *deviceType, *code;
  } kinds[] = {{"D5", "", "D"}, {"C5", "", "C"}, {"L5", "", "L"}, {"Q5", "", "Q"}, {"CR5", "", "D"},
               {"X5", "CAP", "C"}, {"X6", "DIODE", "D"}, {"D7", "RES", "R"}, {"X7", "", "R"}};
  for (const auto& k : kinds) {
    auto part = t.board->Parts()->Add(k.name, qsb::qviSides::qvTop, 1, 1);
    for (const char* pin : {"1", "2"})
      part->PinAdd1(pin, pin[0] == '1' ? 1.0f : 1.1f, 1, qsb::qviSides::qvTop, 0,
                    qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->SetPartType("OTHER");
    if (*k.deviceType) part->SetDevice(TltBoard::Device(k.deviceType, {"1", "2"}, {}));
    EXPECT_EQ(pfDATTypeCode(*part), k.code) << k.name;
  }
  EXPECT_EQ(pfDATPartType(*t.board->Parts()->Item("RPX")), "U");
  EXPECT_EQ(pfDATPartType(*t.board->Parts()->Item("RN3")), "R");
}

}  // namespace
}  // namespace qx::test
