// The tester tables of a small board: node names, keepers of coincident pads, hidden part pads,
// one-pin parts on vias and tooling holes, generated bead names, the access words under every
// override mode, device classes, and that loading leaves the board as it was but for bead names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>


#include "app/testers/tester_tables.h"
#include "boardlib/enums/nets.h"
#include "boardlib/enums/parts.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "tests/common/cv3070_board.h"

namespace qx::test {
namespace {

using qsb::qviAccessType;
using qsb::qviPadType;
using qsb::qviSides;

// Pads of every type on both sides of a small board; the indices name the cases.
struct PadsBoard : qsb::test::CV3070Board {
  int32_t n1 = 0, gnd = 0, ncn = 0, bnet = 0;
  int32_t viaTP = 0, padUnderTP = 0, tooling = 0, bead = 0, beadVia = 0, beadPad = 0, beadNoNet = 0;
  int32_t hiddenPad = 0, hiddenVia = 0, coincidentVia = 0, coincidentPin = 0, twinVia1 = 0, twinVia2 = 0;
  int32_t ncTop = 0, ncBottom = 0, smPin = 0, namedPad = 0;

  // Pads are numbered once the layer has indexed them: each is found again by place and type.
  struct Added {
    qsb::Layer* layer;
    float x, y;
    qviPadType type;
    int32_t* index;
  };
  std::vector<Added> added;
  void Pad(qsb::Layer& layer, float x, float y, int32_t net, const char* label, const char* name,
           qviPadType type, int32_t* index) {
    layer.pfAddPad(x, y, circle, net, 0, 0, 0, label, name, static_cast<int32_t>(type), 0);
    added.push_back({&layer, x, y, type, index});
  }
  void NumberPads() {
    std::vector<std::pair<qsb::Layer*, int32_t>> taken;
    for (const Added& a : added) {
      for (int32_t i = 1; i <= a.layer->PadsCount(); ++i) {
        if (a.layer->PadX(i) != a.x || a.layer->PadY(i) != a.y || a.layer->QVPadType(i) != a.type) continue;
        if (std::find(taken.begin(), taken.end(), std::make_pair(a.layer, i)) != taken.end()) continue;
        taken.emplace_back(a.layer, i);
        *a.index = i;
        break;
      }
    }
  }

  PadsBoard() {
    n1 = Net("N1");
    gnd = Net("GND");
    ncn = Net("NCN");
    bnet = Net("BNET");
    board->Nets()->LookUpID(ncn)->SetNoConnect(true);
    board->Nets()->LookUpID(bnet)->SetCoverage(qsb::qviCoverage::qvCComplete);
    auto r1 = AddPart("R1", "RES", {{"1", n1}, {"2", gnd}});
    // TP1: a one-pin part on a via, with a test pad at the same place (the first stays).
    auto tp1 = board->Parts()->Add("TP1", qviSides::qvTop, 5.0f, 5.0f);
    tp1->PinAdd1("1", 5.0f, 5.0f, qviSides::qvTop, n1, qviAccessType::qvATAccessible,
                 qsb::qviPinConnect::qviPMNone);
    tp1->psSizePartFromPads(false);
    Pad(*top, 5.0f, 5.0f, n1, "Via", "", qviPadType::qvPTVia, &viaTP);
    Pad(*top, 5.0f, 5.0f, n1, "Test Pad", "", qviPadType::qvPTPad, &padUnderTP);
    // T9: a one-pin part on a tooling hole.
    auto t9 = board->Parts()->Add("T9", qviSides::qvTop, 6.0f, 6.0f);
    t9->PinAdd1("1", 6.0f, 6.0f, qviSides::qvTop, gnd, qviAccessType::qvATAccessible,
                qsb::qviPinConnect::qviPMNone);
    t9->psSizePartFromPads(false);
    Pad(*top, 6.0f, 6.0f, gnd, "Test Pad", "", qviPadType::qvPTPad, &tooling);
    auto drill = board->DrillCollection()->Add("TOOLING");
    drill->SetHoleType(qsb::qviGCHoleType::qvHTTooling);
    drill->DrillAdd(6.0f, 6.0f, 0.125f, false);
    // Unnamed beads.
    Pad(*top, 7.0f, 1.0f, n1, "Bead", "", qviPadType::qvPTBead, &bead);
    Pad(*top, 7.0f, 2.0f, gnd, "Bead Via", "", qviPadType::qvPTBeadVia, &beadVia);
    Pad(*bottom, 7.0f, 3.0f, gnd, "Bead Pad", "", qviPadType::qvPTBeadPad, &beadPad);
    Pad(*top, 7.0f, 4.0f, 0, "Bead", "", qviPadType::qvPTBead, &beadNoNet);
    Pad(*top, 7.5f, 4.0f, gnd, "Test Pad", "PADX", qviPadType::qvPTPad, &namedPad);
    // U7 is hidden (on the top): its pad on the top and its via seen from the bottom.
    auto u7 = AddPart("U7", "LOGIC", {{"1", n1}, {"2", gnd}});
    u7->SetVisible(false);
    Pad(*top, 8.0f, 1.0f, n1, "Test Pad", "U7-1", qviPadType::qvPTPad, &hiddenPad);
    Pad(*bottom, 8.0f, 2.0f, n1, "Via", "U7-3", qviPadType::qvPTVia, &hiddenVia);
    // A via and a TH pin at one place; two vias at one place.
    Pad(*top, 9.0f, 1.0f, bnet, "Via", "", qviPadType::qvPTVia, &coincidentVia);
    Pad(*top, 9.0f, 1.0f, bnet, "TH Pin", "J9-1", qviPadType::qvPTTHPin, &coincidentPin);
    Pad(*bottom, 9.0f, 5.0f, bnet, "Via", "", qviPadType::qvPTVia, &twinVia1);
    Pad(*bottom, 9.0f, 5.0f, bnet, "Via", "", qviPadType::qvPTVia, &twinVia2);
    // The no-connect net: one pad on each side.
    Pad(*top, 10.0f, 1.0f, ncn, "Test Pad", "", qviPadType::qvPTPad, &ncTop);
    Pad(*bottom, 10.0f, 1.0f, ncn, "Via", "", qviPadType::qvPTVia, &ncBottom);
    board->Nets()->RecountNetPins();
    NumberPads();
    smPin = top->FindPad(r1->PinX(1), r1->PinY(1));
  }
};

TEST(TesterTablesTest, NodeNamesKeepersAndHiddenPads) {
  PadsBoard b;
  TesterTables t;
  TestProgrammerOptions o;
  ASSERT_TRUE(t.SetCB(b.board, o));
  EXPECT_FALSE(t.SetCB(b.board, o));  // the same board again does nothing
  auto& top = t.TopPads;
  auto& bottom = t.BottomPads;
  ASSERT_EQ(top.size(), static_cast<size_t>(b.top->PadsCount()) + 1);

  EXPECT_EQ(top[static_cast<size_t>(b.smPin)].NodeName, "");  // SM pins take the layer's (empty) name
  EXPECT_TRUE(top[static_cast<size_t>(b.viaTP)].OnePinPart);
  EXPECT_EQ(top[static_cast<size_t>(b.viaTP)].NodeName, "TP1");
  EXPECT_EQ(top[static_cast<size_t>(b.tooling)].NodeName, "T9");
  EXPECT_EQ(top[static_cast<size_t>(b.tooling)].FixtureType, 1);
  EXPECT_TRUE(top[static_cast<size_t>(b.tooling)].ToolingHole);
  EXPECT_TRUE(t.IsToolingPart(b.board->Parts()->Item("T9").get()));
  // The board keeps the part's fixture type.
  EXPECT_EQ(b.board->Parts()->Item("T9")->FixtureType(), qsb::qviPartFixtureType{});
  EXPECT_EQ(top[static_cast<size_t>(b.bead)].NodeName, "BD1");
  EXPECT_EQ(top[static_cast<size_t>(b.beadVia)].NodeName, "BDV1");
  EXPECT_EQ(bottom[static_cast<size_t>(b.beadPad)].NodeName, "BDV2");
  EXPECT_EQ(top[static_cast<size_t>(b.beadNoNet)].NodeName, "");
  EXPECT_EQ(top[static_cast<size_t>(b.namedPad)].NodeName, "PADX");
  // Generated bead names are the pads' names from now on.
  EXPECT_EQ(b.top->PadName(b.bead), "BD1");
  EXPECT_EQ(b.bottom->PadName(b.beadPad), "BDV2");
  EXPECT_EQ(b.top->PadName(b.beadNoNet), "");

  const TesterPad& hp = top[static_cast<size_t>(b.hiddenPad)];
  EXPECT_TRUE(hp.HiddenPartPad && hp.HiddenPartPin);
  EXPECT_EQ(hp.PadType, 1);
  const TesterPad& hv = bottom[static_cast<size_t>(b.hiddenVia)];
  EXPECT_TRUE(hv.HiddenPartPad && hv.HiddenPartPin);
  EXPECT_EQ(hv.PadType, 3);  // a via on the side opposite the part counts as a TH leg
  EXPECT_EQ(hv.NodeName, "U7-3");

  std::vector<int32_t> pads;
  // The one-pin part's pad keeps its place; the test pad under it goes.
  t.pfGetNetPads(b.n1, 1, pads);
  EXPECT_NE(std::find(pads.begin(), pads.end(), b.viaTP), pads.end());
  EXPECT_EQ(std::find(pads.begin(), pads.end(), b.padUnderTP), pads.end());
  // A via and a TH pin: the pin stays. Two vias: the first stays. The first call counts the
  // layer's pads of the net; later calls count the list.
  // BNET has no part pins, so it is a no-connect net the scan counted first: the layer's two
  // pads on each side make it no single-pad net.
  ASSERT_TRUE(b.board->Nets()->LookUpID(b.bnet)->NoConnect());
  EXPECT_FALSE(t.NetSinglePadsOf(b.bnet));
  EXPECT_EQ(t.pfGetNetPads(b.bnet, 1, pads), 1);
  EXPECT_EQ(pads, std::vector<int32_t>{b.coincidentPin});
  EXPECT_EQ(t.pfGetNetPads(b.bnet, 2, pads), 1);
  EXPECT_EQ(pads, std::vector<int32_t>{b.twinVia1});
  const int32_t count = t.pfGetNetPads(b.n1, 1, pads);
  EXPECT_EQ(count, static_cast<int32_t>(pads.size()));

  EXPECT_TRUE(t.NetSinglePadsOf(b.ncn));
  EXPECT_FALSE(t.NetSinglePadsOf(b.n1));
  EXPECT_EQ(top[static_cast<size_t>(b.ncTop)].OppositePad, 0);  // only vias look across
  EXPECT_EQ(top[static_cast<size_t>(b.coincidentVia)].OppositePad, 0);

  // The pin list is grouped by net: a net's pins come in one run, each with its net's name.
  ASSERT_FALSE(t.PinList.empty());
  std::set<int32_t> ended;
  for (size_t i = 0; i < t.PinList.size(); ++i) {
    const TesterPin& pin = t.PinList[i];
    EXPECT_EQ(ended.count(pin.NetID), 0u) << pin.NetName << " again at " << i;
    if (i + 1 < t.PinList.size() && t.PinList[i + 1].NetID != pin.NetID) ended.insert(pin.NetID);
    if (pin.NetID == b.n1) { EXPECT_EQ(pin.NetName, "N1"); }
  }
  EXPECT_NE(std::find_if(t.PinList.begin(), t.PinList.end(), [&](const TesterPin& p) { return p.NetID == b.n1; }),
            t.PinList.end());
  EXPECT_EQ(t.OriginTable.front().name, "System (0,0)");
  // The board has a tooling hole but no outline polygon: no tooling origin.
  EXPECT_EQ(t.OriginTable.back().name, "Board Lower Left Corner");
}

// The tooling origin is the tooling hole nearest the lower-left corner of the board's outline
// polygon, not of its extents.
TEST(TesterTablesTest, TheToolingOriginIsTheHoleNearestTheOutlinesCorner) {
  PadsBoard b;
  std::shared_ptr<qsb::Drill> drill;
  for (const auto& d : *b.board->DrillCollection())
    if (d->HoleType() == qsb::qviGCHoleType::qvHTTooling) drill = d;
  ASSERT_NE(drill, nullptr);
  drill->DrillAdd(20.0f, 20.0f, 0.125f, false);
  auto outline = b.board->Outline("", "", "")->PolyGon("", "", "");
  outline->StartAt(19.0f, 19.5f);
  outline->LineTo(19.0f, 30.0f);
  outline->LineTo(30.0f, 30.0f);
  outline->LineTo(30.0f, 19.5f);
  outline->LineTo(19.0f, 19.5f);
  TesterTables t;
  TestProgrammerOptions o;
  ASSERT_TRUE(t.SetCB(b.board, o));
  ASSERT_EQ(t.OriginTable.back().name, "Board Lower Left Tooling");
  EXPECT_EQ(t.OriginTable.back().X, 20.0f);
  EXPECT_EQ(t.OriginTable.back().Y, 20.0f);
}

// A hidden part's pad goes on through the node names: a one-pin part lying on it makes it that
// part's pad, with the part's name. A no-connect net with two pads at one place counts both when the nets are scanned.
TEST(TesterTablesTest, HiddenOnePinPartsAndTheScannedPadCount) {
  PadsBoard b;
  auto tp7 = b.board->Parts()->Add("TP7", qviSides::qvTop, 11.0f, 1.0f);
  tp7->PinAdd1("1", 11.0f, 1.0f, qviSides::qvTop, b.n1, qviAccessType::qvATAccessible,
               qsb::qviPinConnect::qviPMNone);
  tp7->psSizePartFromPads(false);
  int32_t hiddenOnePin = 0, nc2a = 0, nc2b = 0;
  b.Pad(*b.top, 11.0f, 1.0f, b.n1, "Test Pad", "U7-5", qviPadType::qvPTPad, &hiddenOnePin);
  const int32_t nc2 = b.Net("NC2");
  b.board->Nets()->LookUpID(nc2)->SetNoConnect(true);
  b.Pad(*b.top, 12.0f, 1.0f, nc2, "Via", "", qviPadType::qvPTVia, &nc2a);
  b.Pad(*b.top, 12.0f, 1.0f, nc2, "Via", "", qviPadType::qvPTVia, &nc2b);
  b.board->Nets()->RecountNetPins();
  b.NumberPads();
  TesterTables t;
  TestProgrammerOptions o;
  ASSERT_TRUE(t.SetCB(b.board, o));
  const TesterPad& pad = t.TopPads[static_cast<size_t>(hiddenOnePin)];
  EXPECT_TRUE(pad.HiddenPartPad);
  EXPECT_TRUE(pad.OnePinPart);
  EXPECT_EQ(pad.NodeName, "TP7");
  std::vector<int32_t> layerPads;
  if (b.top->PadsOnNet(nc2, layerPads) > 1) EXPECT_FALSE(t.NetSinglePadsOf(nc2));
  EXPECT_TRUE(t.NetSinglePadsOf(b.ncn));
}

TEST(TesterTablesTest, AnotherBoardStartsTheBeadNamesAgainAndReplacesItsOrigins) {
  PadsBoard a, b;
  TesterTables t;
  TestProgrammerOptions o;
  t.SetCB(a.board, o);
  t.SetCB(b.board, o);
  EXPECT_EQ(t.TopPads[static_cast<size_t>(b.bead)].NodeName, "BD1");
  int corners = 0;
  for (const OriginEntry& e : t.OriginTable) corners += e.name == "Board Lower Left Corner";
  EXPECT_EQ(corners, 1);
  // Loading the first board again keeps the names it was given.
  t.SetCB(a.board, o);
  EXPECT_EQ(t.TopPads[static_cast<size_t>(a.bead)].NodeName, "BD1");
}

TEST(TesterTablesTest, AccessWordsFollowTheOverrideAndTheTable) {
  struct Case {
    const char* desc;
    int32_t type;
    int32_t own;
    bool probed, onePin, dft;
    int32_t coverage;
    const char* override0;
    const char* override1;
    const char* override2;
  };
  const Case cases[] = {
      {"Test Pad", 1, 0, false, false, true, 0, "", "PREFERRED", "PREFERRED"},
      {"Test Pad", 1, 2, false, false, true, 0, "NO_PROBE", "NO_PROBE", "PREFERRED"},
      {"Test Pad", 1, 0, true, false, true, 0, "", "MANDATORY", "MANDATORY"},
      {"Via", 2, 0, false, false, true, 0, "", "PREFERRED", "PREFERRED"},
      {"Via", 2, 0, false, false, false, 0, "", "UNRELIABLE", "UNRELIABLE"},
      {"Bead Via", 9, 0, false, false, true, 0, "", "PREFERRED", "PREFERRED"},
      {"Via", 2, 0, false, true, true, 0, "", "PREFERRED", "PREFERRED"},
      {"Under Part Pad", 1, 0, false, false, true, 0, "", "NO_ACCESS", "NO_ACCESS"},
      {"TH Leg", 3, 0, false, false, false, 0, "", "NO_PROBE", "NO_PROBE"},
      {"SM Pin", 5, 3, false, false, true, 0, "PREFERRED", "PREFERRED", "PREFERRED"},  // entry 0 keeps
      {"Masked Pad", 1, 0, false, false, true, 0, "", "NO_PROBE", "NO_PROBE"},
      {"TH Pin", 6, 0, false, false, true, 0, "", "NO_PROBE", "NO_PROBE"},
      // A net of complete boundary-scan coverage takes the BScan entries whatever the override.
      {"Test Pad", 1, 0, false, false, true, 2, "NO_PROBE", "NO_PROBE", "NO_PROBE"},
  };
  TestProgrammerOptions o;
  for (const Case& c : cases) {
    TesterPad pad;
    pad.PadTypeDesc = c.desc;
    pad.PadType = c.type;
    pad.Access = c.own;
    pad.Probed = c.probed;
    pad.OnePinPart = c.onePin;
    pad.DFTAccess = c.dft;
    pad.Coverage = c.coverage;
    const char* expected[] = {c.override0, c.override1, c.override2};
    for (int32_t mode = 0; mode <= 2; ++mode) {
      o.Override = mode;
      EXPECT_EQ(TesterTables::pfGetPadAccessText(pad, o), expected[mode])
          << c.desc << " own " << c.own << " override " << mode;
    }
  }
}

TEST(TesterTablesTest, DeviceClassesOfTypesAndPinCounts) {
  struct Case {
    const char* type;
    int32_t pins;
    const char* cls;
  };
  const Case cases[] = {
      {"RES", 2, "Resistor"},     {"res", 3, "Pin Library"}, {"CAP", 2, "Capacitor"},
      {"NPN", 3, "Transistor"},   {"NPN", 4, "Pin Library"}, {"DIODE", 2, "Diode"},
      {"LED", 3, "Pin Library"},  {"MOSFET", 3, "FET"},      {"MOSFET", 4, "Pin Library"},
      {"WIDGET", 2, "Undefined"}, {"ZENER", 2, "Zener"},     {"CONN", 40, "Connector"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TesterTables::pfGetDeviceClass(c.type, c.pins), c.cls) << c.type << c.pins;
}

TEST(TesterTablesTest, TestPointNumbersStartAboveTheBoardsOwn) {
  PadsBoard b;
  b.board->Parts()->Add("TP12345", qviSides::qvTop, 1, 1);
  b.board->Parts()->Add("TP99999999999", qviSides::qvTop, 1, 1);  // beyond 32 bits: not a number here
  TesterTables t;
  TestProgrammerOptions o;
  t.SetCB(b.board, o);
  EXPECT_EQ(t.MaxTPNumber, 12345);
  EXPECT_EQ(t.TPNumberBase, 13000);
  EXPECT_EQ(t.TPNameCount, 13000);
}

}  // namespace
}  // namespace qx::test
