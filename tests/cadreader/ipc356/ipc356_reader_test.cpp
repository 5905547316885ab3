// The IPC-D-356A reader on hand-made files: every record it reads, checked record by record, the
// same board in metric units, and damaged copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/gencam/layer_set.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/ipc356/ipc356_pad_stacks.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "tests/cadreader/board_refs.h"
#include "tests/cadreader/ipc356/ipc356_fixture.h"

namespace qdr::test {
namespace {

// A length in file units: tenths of a thousandth, or micrometres.
std::string N(double inches, bool metric, int digits, bool sign = false) {
  const long v = std::lround(inches / (metric ? 0.00003937008 : 0.0001));
  char text[32];
  if (sign)
    std::snprintf(text, sizeof text, "%c%0*ld", v < 0 ? '-' : '+', digits - 1, std::labs(v));
  else
    std::snprintf(text, sizeof text, "%0*ld", digits, v);
  return text;
}

// A record with its lengths given in inches.
std::string L(Rec r, double x, double y, double width = 0, double height = 0, double hole = 0,
              bool metric = false) {
  r.x = N(x, metric, 7, true);
  r.y = N(y, metric, 7, true);
  if (width > 0) r.width = N(width, metric, 4);
  if (height > 0) r.height = N(height, metric, 4);
  if (hole > 0) r.hole = N(hole, metric, 4);
  return Line(r);
}

// One record of every kind the reader acts on.
std::string HandMade(bool metric) {
  std::string t = "C  hand-made from the published layout\n";
  t += metric ? "P  UNITS CUST 1\n" : "P  UNITS CUST 0\n";
  t += "P  NNAME1     VERY_LONG_NET_NAME_01\n";
  auto add = [&](const Rec& r, double x, double y, double w = 0, double h = 0, double hole = 0) {
    t += L(r, x, y, w, h, hole, metric) + "\n";
  };
  // A drilled pin with a top and a bottom pad of its own.
  add({"317", "NNAME1", "U1", "1", "", 'P', "00"}, 1.25, 2, 0.06, 0, 0.035);
  add({"027", "", "", "", "", ' ', "01"}, 1.25, 2, 0.07);
  add({"017", "", "", "", "", ' ', "02"}, 1.25, 2, 0.07);
  // SMD pads (first mask record: code 0 on top gives the masked key), a via, a test pad.
  add({"327", "GND", "U1", "2", "", ' ', "01", "", "", "", "", "090", "S0"}, 1.3, 2, 0.05, 0.08);
  add({"317", "GND", "VIA", "", "", 'P', "00"}, 1.4, 2, 0, 0, 0.02);
  add({"327", "GND", "", "TP1", "", ' ', "02", "", "", "", "", "", "S2"}, 1.5, 2, 0.04);
  add({"327", "GND", "U1", "3", "", ' ', "01", "", "", "", "", "", "S0"}, 1.6, 2, 0.05);
  // Pins of no net: plated ones get nets of their own, an unplated one none.
  add({"317", "N/C", "U2", "1", "", 'P', "00"}, 2, 2, 0.05, 0, 0.03);
  add({"317", "N/C", "U2", "2", "", 'P', "00"}, 2.1, 2, 0.05, 0, 0.03);
  add({"317", "N/C", "U2", "3", "", 'U', "00"}, 2.2, 2, 0.05, 0, 0.03);
  // A mounting hole of a part: a designator and no pin.
  add({"317", "N/C", "U3", "", "", 'P', "00"}, 3, 3, 0.18, 0, 0.125);
  // Test points ("P" in column 22), a tooling hole.
  add({"099", "GND", " P", "", "", ' ', "00"}, 4, 4);
  add({"099", "GND", " P", "", "", ' ', "01"}, 4.1, 4);
  add({"099", "GND", "", "", "", ' ', "01"}, 4.2, 4);
  add({"367", "", "", "", "", 'U', "00"}, 0, 0, 0, 0, 0.125);
  // A conductor record: not read.
  add({"379", "GND", "U5", "1", "", ' ', "01"}, 5, 5, 0.05);
  // A pad of no net, in the 390 layout.
  std::string pad(49, ' ');
  pad.replace(0, 3, "390");
  pad.replace(3, 11, "NON_NET_PAD");
  pad.replace(18, 3, "L01");
  pad.replace(24, 6, N(4.5, metric, 6));
  pad.replace(32, 6, N(4.5, metric, 6));
  pad.replace(40, 4, N(0.05, metric, 4));
  t += pad.substr(0, 44) + "\n";
  t += "999\n";
  t += L({"317", "AFTER", "U9", "1", "", ' ', "00"}, 1, 1, 0.05) + "\n";
  return t;
}

const qsb::Net* NetNamed(qsb::CircuitBoard& board, const std::string& name) {
  return board.Nets()->LookUp(name).get();
}

std::shared_ptr<qsb::Drill> DrillNamed(qsb::CircuitBoard& board, const std::string& name) {
  for (const auto& d : *board.DrillCollection())
    if (d->Name() == name) return d;
  return nullptr;
}

TEST_F(IpcReaderTest, HandMadeFileRecordByRecord) {
  ASSERT_TRUE(Read(HandMade(false)));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(Warnings().empty());

  // Layers and their sets.
  for (const char* name : {"TOP", "BOTTOM", "TOPSOLDERMASK", "BOTTOMSOLDERMASK"})
    EXPECT_TRUE(board->Layers()->Item(name)) << name;
  auto atm = gfFindLayerSet(board->Layers(), "ATM");
  ASSERT_TRUE(atm);
  EXPECT_EQ(atm->pfLayerRefs(),
            (std::vector<std::string>{"TOP", "TOPSOLDERMASK", "BOTTOM", "BOTTOMSOLDERMASK"}));
  ASSERT_TRUE(board->Layers()->pfFindLayerSet("ATBM"));
  EXPECT_EQ(board->Layers()->pfFindLayerSet("ATBM")->Count(), 3);

  // Nets with their long names, aliases and references.
  const qsb::Net* longNet = NetNamed(*board, "VERY_LONG_NET_NAME_01");
  const qsb::Net* gnd = NetNamed(*board, "GND");
  ASSERT_TRUE(longNet && gnd);
  EXPECT_EQ(longNet->NetAlias(1), "NNAME1");
  EXPECT_EQ(NetRefs(*longNet), std::vector<std::string>{"pin U1-1"});
  EXPECT_EQ(NetRefs(*gnd), (std::vector<std::string>{"pin U1-2", "via PSHD20ATC25 (1.4000,2.0000)",
                                                     "pin U1-3", "testpad PSBTMC40 (1.5000,2.0000)"}));
  ASSERT_TRUE(NetNamed(*board, "N/C1") && NetNamed(*board, "N/C2"));
  EXPECT_EQ(NetRefs(*NetNamed(*board, "N/C1")), std::vector<std::string>{"pin U2-1"});
  EXPECT_FALSE(NetNamed(*board, "N/C3"));
  EXPECT_FALSE(NetNamed(*board, "AFTER"));  // after the end record
  EXPECT_EQ(board->Nets()->Count(), 4);

  // Parts, sides and pins with their pad stacks.
  auto u1 = board->Parts()->LookUp("U1");
  auto u2 = board->Parts()->LookUp("U2");
  ASSERT_TRUE(u1 && u2);
  EXPECT_FALSE(board->Parts()->LookUp("U3"));  // a hole, not a part
  EXPECT_FALSE(board->Parts()->LookUp("U5"));  // a 379 record
  EXPECT_EQ(u1->Side(), qsb::qviSides::qvTop);
  const std::string g = std::to_string(gnd->ID());
  EXPECT_EQ(PartRefs(*u1),
            (std::vector<std::string>{"1 PSHD35TOPC70BOTTOMC70 (1.25,2) " + std::to_string(longNet->ID()),
                                      "2 PSTTMR50x80 (1.3,2),90 " + g, "3 PSTOPC50 (1.6,2) " + g}));
  EXPECT_EQ(PartRefs(*u2), (std::vector<std::string>{
                               "1 PSHD30ATC50 (2,2) " + std::to_string(NetNamed(*board, "N/C1")->ID()),
                               "2 PSHD30ATC50 (2.1,2) " + std::to_string(NetNamed(*board, "N/C2")->ID()),
                               "3 PSHD30ATC50 (2.2,2) 0"}));

  // The library: shapes, holes and pad stacks by name.
  qsb::PadStacks& stacks = *ImportContext().gPadStacks;
  qsb::Primitives& primitives = *ImportContext().gPrimitives;
  for (const char* name : {"C60", "C70", "R50x80", "C25", "C40", "C50", "HD35", "HD20", "HD30", "HD125"})
    EXPECT_TRUE(primitives.Item(name)) << name;
  for (const char* name : {"PSHD35ATC60", "PSHD35TOPC70BOTTOMC70", "PSTOPC70", "PSBOTTOMC70", "PSTTMR50x80",
                           "PSHD20ATC25", "PSBTMC40", "PSTOPC50", "PSHD30ATC50", "HD35"})
    EXPECT_TRUE(stacks.Item(name)) << name;
  EXPECT_FALSE(stacks.Item("PSHD35TTMR50x80"));  // an SMD pad after a drilled one has no hole

  // The mounting hole: a plated drill point of the main table and its copper on both sides.
  auto main = DrillNamed(*board, "Main");
  ASSERT_TRUE(main);
  ASSERT_EQ(main->DrillCount(), 1);
  EXPECT_NEAR(main->DrillX(1), 3, 1e-5);
  EXPECT_NEAR(main->DrillDiameter(1), 0.125, 1e-5);
  EXPECT_TRUE(main->DrillPlated(1));
  EXPECT_GT(board->Layers()->Item("TOP")->FindPad(3, 3), 0);
  EXPECT_GT(board->Layers()->Item("BOTTOM")->FindPad(3, 3), 0);

  // Test points: a pair for both sides, bottom first, then one on top; none without "P".
  auto set = board->Fixtures()->Item("MFK|");
  ASSERT_TRUE(set);
  ASSERT_EQ(set->TPCount(), 3);
  const std::vector<std::pair<int32_t, qsb::qviSides>> expected = {
      {1, qsb::qviSides::qvBottom}, {2, qsb::qviSides::qvTop}, {3, qsb::qviSides::qvTop}};
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(set->TPNumber(i), expected[static_cast<size_t>(i - 1)].first);
    EXPECT_EQ(set->TPSide(i), expected[static_cast<size_t>(i - 1)].second);
    EXPECT_EQ(set->TPNetID(i), gnd->ID());
  }
  EXPECT_NEAR(set->TPX(3), 4.1, 1e-5);

  // The tooling hole and the pad of no net.
  auto tooling = DrillNamed(*board, "Tooling");
  ASSERT_TRUE(tooling);
  EXPECT_EQ(tooling->HoleType(), qsb::qviGCHoleType::qvHTTooling);
  ASSERT_EQ(tooling->DrillCount(), 1);
  EXPECT_FALSE(tooling->DrillPlated(1));
  const int32_t pad = board->Layers()->Item("TOP")->FindPad(4.5, 4.5);
  ASSERT_GT(pad, 0);
  EXPECT_EQ(board->Layers()->Item("TOP")->PadNetID(pad), 0);
}

TEST_F(IpcReaderTest, PadsOfOneShapeShareTheirDefinitionsAndOtherShapesGetTheirOwn) {
  // Records one after the other in one load: a shape met again takes the names of its first
  // record; the hole, the side, the height and the mask layer key (with its latch) each make
  // another shape.
  struct Case {
    float width, height, hole;
    int32_t access;
    bool mask;
    int16_t maskCode;
    const char* stack;
  };
  const Case cases[] = {
      {0.05f, 0, 0.03f, 3, false, 0, "PSHD30ATC50"}, {0.05f, 0, 0, 1, false, 0, "PSTOPC50"},
      {0.05f, 0, 0.03f, 3, false, 0, "PSHD30ATC50"}, {0.05f, 0, 0.035f, 3, false, 0, "PSHD35ATC50"},
      {0.05f, 0, 0, 2, false, 0, "PSBOTTOMC50"},     {0.05f, 0.08f, 0, 1, false, 0, "PSTOPR50x80"},
      {0.05f, 0, 0, 1, false, 0, "PSTOPC50"},        {0.05f, 0, 0, 1, true, 0, "PSTTMC50"},
      {0.05f, 0, 0, 1, true, 1, "PSTTMC50"},         {0.05f, 0, 0, 1, true, 0, "PSTOPC50"},
  };
  IPCPadState state;
  qsb::PadStacks& stacks = *ImportContext().gPadStacks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stack);
    IPCRecord r;
    r.PadWidth = c.width;
    r.PadHeight = c.height;
    r.Rectangle = c.height > 0;
    r.HoleDiam = c.hole;
    r.Access = c.access;
    r.SolderMask = c.mask;
    r.SolderMaskCode = c.maskCode;
    IPCPadGroupEntry entry;
    psDefineIPCPad(r, state, entry);
    EXPECT_EQ(entry.PadStackName, c.stack);
    EXPECT_EQ(entry.HoleName, c.hole > 0 ? "HD" + pfThousandths(c.hole) : "");
    EXPECT_EQ(entry.Access, c.access);
    EXPECT_TRUE(stacks.Item(entry.PadStackName));
    EXPECT_TRUE(ImportContext().gPrimitives->Item(entry.PrimitiveName));
  }
  // Ten records of six shapes: the masked records give the layer keys of two shapes met before.
  EXPECT_EQ(state.Defined.size(), 6u);
}

// Every position of the metric copy, as numbers.
std::vector<double> Numbers(const std::vector<std::string>& refs) {
  std::vector<double> out;
  for (const std::string& r : refs) {
    const size_t open = r.find('(');
    size_t at = open + 1;
    while (open != std::string::npos && at < r.size()) {
      out.push_back(std::atof(r.c_str() + at));
      at = r.find_first_of(",)", at);
      if (at == std::string::npos || r[at] == ')') break;
      ++at;
    }
  }
  return out;
}

TEST_F(IpcReaderTest, MetricCopyGivesTheSameBoard) {
  ASSERT_TRUE(Read(HandMade(false)));
  auto inchBoard = board;
  const auto inchU1 = PartRefs(*inchBoard->Parts()->LookUp("U1"));
  const auto inchGnd = NetRefs(*inchBoard->Nets()->LookUp("GND"));
  const float inchTP = inchBoard->Fixtures()->Item("MFK|")->TPX(3);

  board = product->CircuitBoards().Add("M");
  ImportContext().gCircuitBoard = board;
  ASSERT_TRUE(Read(HandMade(true)));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  const auto metricU1 = PartRefs(*board->Parts()->LookUp("U1"));
  ASSERT_EQ(metricU1.size(), inchU1.size());
  for (size_t i = 0; i < inchU1.size(); ++i)  // the same pad stacks
    EXPECT_EQ(metricU1[i].substr(0, metricU1[i].find('(')), inchU1[i].substr(0, inchU1[i].find('(')));
  const auto a = Numbers(inchU1), b = Numbers(metricU1);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.0001) << i;
  const auto c = Numbers(inchGnd), d = Numbers(NetRefs(*board->Nets()->LookUp("GND")));
  ASSERT_EQ(c.size(), d.size());
  for (size_t i = 0; i < c.size(); ++i) EXPECT_NEAR(c[i], d[i], 0.0001) << i;
  EXPECT_NEAR(board->Fixtures()->Item("MFK|")->TPX(3), inchTP, 0.0001);
  EXPECT_NEAR(DrillNamed(*board, "Main")->DrillDiameter(1), 0.125, 0.0001);
}

TEST(IpcUnits, ParameterRecords) {
  struct Case {
    const char* line;
    float unit, angle;
  };
  const Case cases[] = {
      {"P  UNITS CUST 0", 0.0001f, 1},         {"P  UNITS CUST 1", 0.00003937008f, 1},
      {"P  UNITS CUST 2", 0.0001f, 57.29578f}, {"P  UNITS SI", 0.00003937008f, 1},
      {"P  UNITS CUST", 0.0001f, 1},           {"P  UNITS CUST 0 SI 1", 0.0001f, 1},  // the digit after CUST
      {"P  UNITS SI CUST 0", 0.0001f, 1},      // "CUST" decides wherever it stands
      {"P  UNITS=SI", 0.00003937008f, 1},      // "SI" need not stand apart
      {"P  UNITS=CUST 1", 0.00003937008f, 1},  // nor "CUST"
      {"P  UNITS=CUST 2", 0.0001f, 57.29578f},
  };
  for (const Case& c : cases) {
    IPCUnits units;
    psReadIPCUnits(c.line, units);
    EXPECT_FLOAT_EQ(units.UnitFactor, c.unit) << c.line;
    EXPECT_FLOAT_EQ(units.AngleFactor, c.angle) << c.line;
  }
}

// Runs the "ipc356a" reader a user runs on the text, into a product of its own.
std::shared_ptr<qsb::Product> RunIpcReader(QuorvexDataReader& root, const std::string& path, bool& result) {
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  auto reader = root.CADReaders().Item("ipc356a");
  EXPECT_TRUE(reader);
  if (!reader) return product;
  reader->SetFilePath(1, path);
  result = reader->Run();
  return product;
}

// A units record whose "SI" or "CUST" does not stand apart as a word still makes the file's
// lengths micrometres: imported through the "ipc356a" slot, a tooling hole 25400 units from the
// origin lies one inch away.
TEST_F(IpcReaderTest, MicrometreUnitsWhereverTheirWordStands) {
  for (const char* units : {"P  UNITS=SI", "P  UNITS=CUST 1"}) {
    SCOPED_TRACE(units);
    std::string text = std::string(units) + "\n";
    text += Line({"367", "", "", "", "1000", 'U', "00", "+025400", "+000000"}) + "\n999\n";
    bool result = false;
    auto read = RunIpcReader(*root, Write("units.ipc", text), result);
    ASSERT_TRUE(result);
    ASSERT_EQ(read->CircuitBoards().Count(), 1);
    auto tooling = DrillNamed(*read->CircuitBoards().Item(1), "Tooling");
    ASSERT_TRUE(tooling);
    ASSERT_EQ(tooling->DrillCount(), 1);
    EXPECT_NEAR(tooling->DrillX(1), 1.0, 1e-4);
    EXPECT_NEAR(tooling->DrillDiameter(1), 0.03937, 1e-4);
  }
}

TEST(IpcPadStacks, LayerKeysByAccessMaskAndLatch) {
  struct Case {
    int32_t access;
    bool mask;
    int16_t code;
    const char* clear;  // latch clear
    const char* set;    // latch set
  };
  const Case cases[] = {
      {1, false, 0, "TOP", "TOP"},   {2, false, 0, "BOTTOM", "BOTTOM"},
      {3, false, 0, "AT", "AT"},     {1, true, 0, "TTM", "TOP"},
      {1, true, 2, "TTM", "TTM"},    {1, true, 3, "TOP", "TTM"},
      {2, true, 0, "BTM", "BOTTOM"}, {2, true, 1, "BTM", "BTM"},
      {2, true, 3, "BOTTOM", "BTM"}, {3, true, 0, "ATM", "AT"},
      {3, true, 1, "ATBM", "ATTM"},  {3, true, 2, "ATTM", "ATBM"},
      {3, true, 3, "AT", "ATM"},     {0, true, 0, "", ""},
  };
  for (const Case& c : cases) {
    IPCRecord r;
    r.Access = c.access;
    r.SolderMask = c.mask;
    r.SolderMaskCode = c.code;
    bool latch = false;
    EXPECT_EQ(pfLayerStackKey(r, latch), c.clear) << c.access << c.code;
    EXPECT_FALSE(latch);
    latch = true;
    EXPECT_EQ(pfLayerStackKey(r, latch), c.set) << c.access << c.code;
  }
  // A top pad with code 1 and a bottom pad with code 2 set the latch.
  for (auto [access, code] : {std::pair{1, 1}, std::pair{2, 2}}) {
    IPCRecord r;
    r.Access = access;
    r.SolderMask = true;
    r.SolderMaskCode = static_cast<int16_t>(code);
    bool latch = false;
    pfLayerStackKey(r, latch);
    EXPECT_TRUE(latch);
  }
  EXPECT_EQ(pfThousandths(0.0625f), "62");  // halves to the even number
  EXPECT_EQ(pfThousandths(0.0635f), "64");
}

TEST(IpcColumns, MaskFieldOneColumnEarlyAndTooShortRecords) {
  IPCUnits units;
  IPCRecord r;
  // As KiCad writes it: "S" in column 72.
  ParseIPCLine("317+3.3V            VIA        MD0157PA00X+034398Y+008400X0350Y0000R000S3", units, r);
  EXPECT_TRUE(r.Fault.empty()) << r.Fault;
  EXPECT_TRUE(r.ViaRecord);
  EXPECT_TRUE(r.SolderMask);
  EXPECT_EQ(r.SolderMaskCode, 3);
  EXPECT_NEAR(r.X, 3.4398, 1e-5);
  EXPECT_NEAR(r.HoleDiam, 0.0157, 1e-6);
  EXPECT_TRUE(r.Plated);
  EXPECT_EQ(r.Access, 3);
  // As the standard has it: "S" in column 73.
  ParseIPCLine("327unconnected-_B   BUS1  -A1         A02X+037500Y+001850X0400Y1800R000 S3", units, r);
  EXPECT_TRUE(r.SolderMask);
  EXPECT_EQ(r.SolderMaskCode, 3);
  EXPECT_EQ(r.Access, 2);
  EXPECT_TRUE(r.PartRecord);
  EXPECT_EQ(r.Pin, "A1");
  EXPECT_TRUE(r.Rectangle);
  // A sign before a negative number, as pcb-rnd writes it.
  ParseIPCLine("327Net-_C1-Pad1_    C1    -1          A01X+-28570Y+041300X0490Y0709R-00 S3", units, r);
  EXPECT_TRUE(r.Fault.empty()) << r.Fault;
  EXPECT_NEAR(r.X, -2.857, 1e-5);
  // Fields are cleared: a short record after a drilled via takes nothing of it and is refused.
  ParseIPCLine("317+3.3V            VIA        MD0157PA00X+034398Y+008400X0350Y0000R000S3", units, r);
  ParseIPCLine("327GND              U1    -2         A01X+0130", units, r);
  EXPECT_FALSE(r.Fault.empty());
  EXPECT_EQ(r.HoleDiam, 0);
  EXPECT_FALSE(r.Plated);
  EXPECT_FALSE(r.SolderMask);
  EXPECT_EQ(r.Y, 0);
}

// Each form a coordinate column takes reads as the general number reading of its text: signs,
// leading zeros, a point, a negative zero (its sign kept), the widest whole numbers a column holds.
TEST(IpcColumns, CoordinatesReadAsTheirText) {
  const IPCUnits units;
  const char* const xs[] = {"+034398", "-034398", "0000000", "-000000", "+-28570",
                            "+999999", "9999999", "-999999", "0012.50", "-.50000"};
  for (const char* x : xs) {
    char line[128];
    std::snprintf(line, sizeof line, "327GND              U1    -2          A01X%-7sY+001850X0400Y1800R000 S3",
                  x);
    const std::string text = line;
    IPCRecord r;
    ParseIPCLine(text, units, r);
    SCOPED_TRACE(text);
    ASSERT_TRUE(r.Fault.empty()) << r.Fault;
    std::string column(text.substr(42, 7));
    if (column.rfind("+-", 0) == 0) column.erase(0, 1);
    const float expected = static_cast<float>(platform::LeadingNumber(column)) * units.UnitFactor;
    EXPECT_EQ(r.X, expected);
    EXPECT_EQ(std::signbit(r.X), std::signbit(expected));
    EXPECT_NEAR(r.Y, 1850.0f * units.UnitFactor, 1e-6);
  }
}

TEST_F(IpcReaderTest, DamagedCopiesAreSkippedWithAnEntryEach) {
  const std::string good = HandMade(false);
  const std::string cut = "327GND              U1    -2         A01X+0130";
  const std::string binary = std::string("3\x01\x02\xfe\xff", 5) + std::string(60, '\x7f');
  const std::string huge = "317" + std::string(99997, 'A');
  const std::string letters = Line({"317", "GND", "U7", "1", "", ' ', "00", "+01A500", "+020000", "0500"});
  std::string text = good;
  const size_t at = text.find("999\n");
  text.insert(at, cut + "\n" + binary + "\n" + huge + "\n" + letters + "\n");
  ASSERT_TRUE(Read(text, 700));
  const int first = 21;  // the line number of the first damaged line
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "Syntax Error|IPC356A Line " + std::to_string(first) + "|" + cut,
                "Syntax Error|IPC356A Line " + std::to_string(first + 1) + "|" + binary,
                "Syntax Error|IPC356A Line " + std::to_string(first + 2) + "|" + huge.substr(0, 256),
                "Syntax Error|IPC356A Line " + std::to_string(first + 3) + "|" + letters}));
  // The rest of the file is read as before.
  EXPECT_FALSE(board->Parts()->LookUp("U7"));
  ASSERT_TRUE(board->Parts()->LookUp("U2"));
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U2")).size(), 3u);
  EXPECT_EQ(board->Fixtures()->Item("MFK|")->TPCount(), 3);
}

TEST_F(IpcReaderTest, FileCutMidRecordAndWithoutEndRecord) {
  std::string text = HandMade(false);
  text = text.substr(0, text.find("099GND"));
  text += "099GND               P  A00X+04";  // the file ends inside a record
  ASSERT_TRUE(Read(text));
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0].rfind("Syntax Error|IPC356A Line ", 0), 0u);
  // No 999 record: the log says the file was cut short (the add-board step refuses it on this).
  EXPECT_EQ(Errors()[1].rfind("WARNING: The file ends inside its test records (no 999 line)", 0), 0u) << Errors()[1];
  // The last group is finished at the end of the file: the hole U3 is there, U2's pins too.
  EXPECT_EQ(PartRefs(*board->Parts()->LookUp("U2")).size(), 3u);
  EXPECT_EQ(DrillNamed(*board, "Main")->DrillCount(), 1);
}

// Records of other codes on through-hole or surface pads (second digit 1 or 2) put their pins on
// their nets and make their parts; a 379 record is left out.
TEST_F(IpcReaderTest, OtherPadCodesJoinTheirNetsAndParts) {
  std::string text = "P  UNITS CUST 0\n";
  text += Line({"317", "GND", "U1", "1", "", ' ', "00", "+010000", "+010000", "0500"}) + "\n";
  text += Line({"312", "GND", "U6", "1", "", ' ', "01", "+020000", "+010000", "0500"}) + "\n";
  text += Line({"011", "VCC", "U7", "2", "", ' ', "02", "+030000", "+010000", "0500"}) + "\n";
  text += Line({"379", "VCC", "U5", "1", "", ' ', "01", "+040000", "+010000", "0500"}) + "\n";
  text += "999\n";
  ASSERT_TRUE(Read(text));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  ASSERT_TRUE(NetNamed(*board, "GND") && NetNamed(*board, "VCC"));
  EXPECT_EQ(NetRefs(*NetNamed(*board, "GND")), (std::vector<std::string>{"pin U1-1", "pin U6-1"}));
  EXPECT_EQ(NetRefs(*NetNamed(*board, "VCC")), std::vector<std::string>{"pin U7-2"});
  ASSERT_TRUE(board->Parts()->LookUp("U6") && board->Parts()->LookUp("U7"));
  EXPECT_EQ(board->Parts()->LookUp("U7")->Side(), qsb::qviSides::qvBottom);
  EXPECT_FALSE(board->Parts()->LookUp("U5"));
}

TEST_F(IpcReaderTest, FileWithoutPadShapesGetsTheWarning) {
  std::string text = "P  UNITS CUST 0\n";
  text += Line({"317", "GND", "U1", "1", "0350", 'P', "00", "+010000", "+010000"}) + "\n";
  ASSERT_TRUE(Read(text));
  EXPECT_EQ(Warnings(), std::vector<std::string>{
                            "IPC356A|Pad Shapes|No Pad Shapes Defined In File! Defaults Shapes Were Used."});
  // The default pad is 1.25 times the hole.
  EXPECT_TRUE(ImportContext().gPadStacks->Item("PSHD35ATC44"));
}

TEST_F(IpcReaderTest, ManyLongNamesHaveNoCap) {
  std::string text = "P  UNITS CUST 0\n";
  const int count = 40000;
  for (int i = 1; i <= count; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "P  NNAME%-5d LONG_NAME_%d\n", i, i);
    text += line;
  }
  text += Line({"317", "NNAME39999", "U1", "1", "", ' ', "01", "+010000", "+010000", "0500"}) + "\n";
  text += "999\n";
  ASSERT_TRUE(Read(text));
  EXPECT_TRUE(Errors().empty());
  auto net = board->Nets()->LookUp("LONG_NAME_39999");
  ASSERT_TRUE(net);
  EXPECT_EQ(net->NetAlias(1), "NNAME39999");
}

// A net-name line gives its full name trimmed (a longer line than 72 characters columns 15 to 71):
// a name padded with blanks matches the same net of other files.
TEST_F(IpcReaderTest, LongNamesAreTrimmed) {
  std::string longLine = "P  NNAME2     LONG_TWO";
  longLine.resize(72, ' ');
  longLine += "EXTRA";
  std::string text = "P  UNITS CUST 0\n";
  text += "P  NNAME1     PWR_A   \n" + longLine + "\n";
  text += Line({"317", "NNAME1", "U1", "1", "", ' ', "01", "+010000", "+010000", "0500"}) + "\n";
  text += Line({"317", "NNAME2", "U1", "2", "", ' ', "01", "+020000", "+010000", "0500"}) + "\n";
  text += "999\n";
  bool result = false;
  auto read = RunIpcReader(*root, Write("names.ipc", text), result);
  ASSERT_TRUE(result);
  ASSERT_EQ(read->CircuitBoards().Count(), 1);
  std::vector<std::string> names;
  for (const auto& net : *read->CircuitBoards().Item(1)->Nets()) names.push_back(net->Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"LONG_TWO", "PWR_A"}));
}

// A load that cannot go on tells the user in its message box alone, and reports the failure.
TEST_F(IpcReaderTest, AFailedLoadShowsItsMessageBoxOnly) {
  std::string text = "P  UNITS CUST 0\n";
  text += Line({"317", "GND", "U1", "1", "", ' ', "01", "+010000", "+010000", "0500"}) + "\n";
  text += std::string(cFileReader::kMaxLineLength + 10, 'C') + "\n999\n";
  bool result = true;
  RunIpcReader(*root, Write("cut.ipc", text), result);
  EXPECT_FALSE(result);
  ASSERT_EQ(prompts->Shown().size(), 1u);
  EXPECT_EQ(prompts->Last().title, "Load IPC");
  EXPECT_EQ(prompts->Last().text, "Error loading file " + platform::FormatInt(platform::err::kOverflow));
  for (const std::string& entry : Errors())
    EXPECT_EQ(entry.rfind("Load IPC|", 0), std::string::npos) << entry;
}

// The pad of a compiled board at a place on a trace layer: "width pin|no-pin net", or "none".
std::string PadAt(qsb::CircuitBoard& board, const char* layerName, float x, float y) {
  auto layer = board.Layers()->Item(layerName);
  const int32_t pad = layer ? layer->FindPad(x, y) : 0;
  if (pad < 1) return "none";
  char width[32];
  std::snprintf(width, sizeof width, "%.3f", layer->PadWidth(pad));
  const bool pin = layer->Pads()[static_cast<size_t>(pad)].PinIndex > 0;
  auto net = board.Nets()->LookUpID(layer->PadNetID(pad));
  return std::string(width) + (pin ? " pin " : " no-pin ") + (net ? net->Name() : "-");
}

// A record of the designator "TP" names a test point, not a part: its pad becomes a test pad of
// its net, never a second pad of the pin before it.
TEST_F(IpcReaderTest, TestPointRecordsAreTestPadsOfTheirNet) {
  std::string text = "P  UNITS CUST 0\n";
  text += Line({"317", "GND", "U1", "1", "0350", 'P', "00", "+010000", "+010000", "0600"}) + "\n";
  text += Line({"327", "GND", "TP", "1", "", ' ', "01", "+050000", "+050000", "0400"}) + "\n999\n";
  bool result = false;
  auto read = RunIpcReader(*root, Write("tp.ipc", text), result);
  ASSERT_TRUE(result);
  ASSERT_EQ(read->CircuitBoards().Count(), 1);
  auto& pcb = *read->CircuitBoards().Item(1);
  auto u1 = pcb.Parts()->LookUp("U1");
  ASSERT_TRUE(u1);
  EXPECT_EQ(u1->PinCount(), 1);
  EXPECT_FALSE(pcb.Parts()->LookUp("TP"));
  EXPECT_EQ(PadAt(pcb, "TOP", 1, 1), "0.060 pin GND");
  EXPECT_EQ(PadAt(pcb, "TOP", 5, 5), "0.040 no-pin GND");
}

// A 317 or 327 record that cannot be read still ends the feature before it: the continuation
// record after it does not add its pad to the earlier pin, which keeps its pads on both sides.
TEST_F(IpcReaderTest, ARejectedPadRecordEndsTheFeatureBeforeIt) {
  for (const char* code : {"317", "327"}) {
    SCOPED_TRACE(code);
    std::string text = "P  UNITS CUST 0\n";
    text += Line({"317", "GND", "U1", "1", "0350", 'P', "00", "+010000", "+010000", "0600"}) + "\n";
    const std::string bad = Line({code, "VCC", "U2", "2", "0350", 'P', "00", "+020000", "+02X000", "0600"});
    text += bad + "\n";
    text += Line({"027", "VCC", "U2", "2", "", ' ', "01", "+020000", "+020000", "0700"}) + "\n";
    text += Line({"317", "GND", "U3", "1", "0350", 'P', "00", "+030000", "+030000", "0600"}) + "\n999\n";
    bool result = false;
    auto read = RunIpcReader(*root, Write("rejected.ipc", text), result);
    ASSERT_TRUE(result);
    auto reader = root->CADReaders().Item("ipc356a");
    ASSERT_EQ(reader->ErrorCount(), 1);
    EXPECT_EQ(reader->ErrorSection(0), "IPC356A Line 3");
    auto& pcb = *read->CircuitBoards().Item(1);
    EXPECT_EQ(PadAt(pcb, "TOP", 1, 1), "0.060 pin GND");
    EXPECT_EQ(PadAt(pcb, "BOTTOM", 1, 1), "0.060 pin GND");
    EXPECT_EQ(PadAt(pcb, "TOP", 3, 3), "0.060 pin GND");
  }
}

// Lines of codes the reader does not act on (a 378 conductor, a 389 outline) are not read, so
// however long they run they do not count as giving pad shapes: a file whose pads all took the
// default shape gets the warning.
TEST_F(IpcReaderTest, LongLinesOfOtherCodesGiveNoPadShapes) {
  std::string text = "P  UNITS CUST 0\n";
  text += Line({"317", "GND", "U1", "1", "0350", 'P', "00", "+010000", "+010000"}) + "\n";
  text += "378GND              L01 X+010000Y+010000 X+020000Y+010000 X+030000Y+010000 X+040000Y+010000\n";
  text += "389BOARD_EDGE           X+000000Y+000000 X+050000Y+000000 X+050000Y+050000 X+000000Y+050000\n";
  text += "999\n";
  bool result = false;
  RunIpcReader(*root, Write("noshapes.ipc", text), result);
  ASSERT_TRUE(result);
  auto reader = root->CADReaders().Item("ipc356a");
  EXPECT_EQ(reader->ErrorCount(), 0);
  ASSERT_EQ(reader->WarningsCount(), 1);
  EXPECT_EQ(reader->WarningsLine(0), "No Pad Shapes Defined In File! Defaults Shapes Were Used.");
}

}  // namespace
}  // namespace qdr::test
