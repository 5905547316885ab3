// The circuit designer's pin and node listings on a hand-made board: the cell rules by column
// kind, the rows of circuits, sub-circuits and pin-less elements, and the connection texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/flex_grid.h"
#include "tests/app/testers/testers_fixture.h"

namespace qx::test {
namespace {

using NC = qsb::qviGCNetClass;
using Texts = std::vector<std::string>;
using platform::FlexGrid;

// The pin's type decides first when it is TDI, TCK, TMS, TDO or RST, whatever the coverage.
// Otherwise the coverage picks the word, and the net class matters when coverage is none: a TAP
// net then gives "TAP Port" and a signal net "None". With complete coverage the same TAP net gives
// "Interconnect".
TEST(CircuitListingWords, ScanTypeNames) {
  using B = qsb::qviBoundaryScanType;
  using C = qsb::qviCoverage;
  const int32_t tap = static_cast<int32_t>(NC::qvNCTapPort), sig = static_cast<int32_t>(NC::qvNCSignal);
  struct Case {
    C coverage;
    int32_t netClass;
    B pin;
    std::string word;
  };
  const std::vector<Case> cases = {
      {C::qvCComplete, sig, B::qvBSTTDI, "TDI"}, {C::qvCNone, tap, B::qvBSTTCK, "TCK"},
      {C::qvCNone, sig, B::qvBSTTMS, "TMS"},     {C::qvCPartial, sig, B::qvBSTTDO, "TDO"},
      {C::qvCNone, sig, B::qvBSTRST, "RST"},     {C::qvCNone, tap, B::qvBSTIn, "TAP Port"},
      {C::qvCNone, sig, B::qvBSTNone, "None"},   {C::qvCPartial, sig, B::qvBSTOut, "Out Only"},
      {C::qvCComplete, tap, B::qvBSTInOut, "Interconnect"}, {C::qvCBiDir, sig, B::qvBSTNone, "Interconnect"},
      {C::qvCInOnly, sig, B::qvBSTLinkage, "In Only"},      {C::qvCOutOnly, sig, B::qvBSTBuffer, "Out Only"},
  };
  // The function takes plain integers, hence the casts from the enum types.
  for (const auto& c : cases)
    EXPECT_EQ(clsCircuitEdit::pfGetScanTypeName(static_cast<int32_t>(c.coverage), c.netClass, static_cast<int32_t>(c.pin)),
              c.word)
        << c.word;
  // A bare number such as 9 can be passed as coverage; the answer is then the word "None", not an
  // empty text.
  EXPECT_EQ(clsCircuitEdit::pfGetScanTypeName(9, sig, 0), "None");
}

// Builds two boards in one product: B, with the circuit under test, and TC, which the connection
// tests use as the far end. The nets and parts are chosen so that different cell rules apply on B,
// and the expected tables below depend on these exact pins.
class CircuitListingsTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    tc = product->CircuitBoards().Add("TC", "TC");
    // S1 and S2 get different coverage because the BSCAN column draws its word from it: "Out Only"
    // for the partial S2, for instance.
    Net(board, "S1", NC::qvNCSignal)->SetCoverage(qsb::qviCoverage::qvCComplete);
    Net(board, "S2", NC::qvNCSignal)->SetCoverage(qsb::qviCoverage::qvCPartial);
    Net(board, "S3", NC::qvNCSignal);
    Net(board, "T1", NC::qvNCTapPort);
    Net(board, "VCC", NC::qvNCFixed);
    Net(board, "GND", NC::qvNCGround);
    Net(board, "N0", NC::qvNCNone);
    // A net's place in the list is its pin number, so U1 has S2 on pin 3 and N0 on pin 4. The
    // empty name at the end gives pin 6 no net.
    u1 = Part(board, "U1", "LOGIC", {"S1", "T1", "S2", "N0", "S3", ""});
    u2 = Part(board, "U2", "LOGIC", {"S1", "T1", "S2", "N0"});
    r1 = Part(board, "R1", "RES", {"S2", "VCC"});  // pull-up
    r2 = Part(board, "R2", "RES", {"S3", "S2"});   // series: S3 has two pins
    j5 = Part(board, "J5", "CONN", {"GND", "S2"});
    // Overrides the word for this one pin: S1 has complete coverage, yet U1 pin 1 is listed as
    // "TDI".
    u1->SetPinBoundaryScanType(1, qsb::qviBoundaryScanType::qvBSTTDI);
    // Comes after the last part so that the pins of all five are counted. S3 then has two, U1-5
    // and R2-1.
    board->Nets()->RecountNetPins();
    circuit = board->Circuits()->Add("Main", "Main");
    edit.SetCircuit(circuit);
    // The headings must be in place before a test looks up a cell, since Cells and Column find
    // columns by the text in row 0.
    clsCircuitEdit::InitPartPinFlexGrid(pins);
    clsCircuitEdit::InitCircuitNodesFlexGrid(nodes, 0);
  }
  static std::shared_ptr<qsb::Net> Net(const std::shared_ptr<qsb::CircuitBoard>& b, const std::string& name, NC cls) {
    auto net = b->Nets()->Add(name);
    net->SetClass(cls);
    return net;
  }
  // Adds a part whose pin i + 1 lies on nets[i]; an empty name becomes net ID 0, meaning no net.
  // Other names must already exist on the board, because the lookup result is dereferenced.
  static std::shared_ptr<qsb::Part> Part(const std::shared_ptr<qsb::CircuitBoard>& b, const std::string& name,
                                         const std::string& type, const Texts& nets) {
    auto p = b->Parts()->Add(name, qsb::qviSides::qvTop, 1, 1, 0.1f, 0.1f);
    // The part just added is included in the count, so the first part's pins start at x = 10 and
    // the second's at 20. Up to ten pins per part therefore never share a position.
    for (size_t i = 0; i < nets.size(); ++i)
      p->PinAdd1(std::to_string(i + 1), static_cast<float>(i) + p->PinCount() * 0.0f + 10.0f * b->Parts()->Count(), 2,
                 qsb::qviSides::qvTop, nets[i].empty() ? 0 : b->Nets()->LookUp(nets[i])->ID(), {}, {});
    p->SetPartType(type);
    return p;
  }
  // Adds the part to the circuit and includes just the listed pins, numbered from 1. An empty list
  // would leave an element without pins. The element is returned for further setup.
  std::shared_ptr<qsb::CircuitElement> Include(qsb::Circuit& c, const std::shared_ptr<qsb::Part>& p,
                                               const std::vector<int32_t>& pinsIn) {
    auto e = c.AddElement(p);
    for (int32_t i : pinsIn) e->SetIncludePartPin(i, true);
    return e;
  }
  // The row's texts under the given headings.
  static Texts Cells(const FlexGrid& g, int32_t row, const Texts& headings) {
    // The result follows the order of the requested headings, not that of the grid, so expected
    // rows hold under any column order. A heading the grid lacks adds nothing, which leaves the
    // row too short and fails the comparison.
    Texts out;
    for (const auto& h : headings)
      for (int32_t c = 0; c < g.Cols(); ++c)
        if (g.TextMatrix(0, c) == h) out.push_back(g.TextMatrix(row, c));
    return out;
  }
  // Returns the first column with that heading, or -1 if there is none. Callers pass the result
  // straight on as a column, so the heading must be spelled as in the grid.
  static int32_t Column(const FlexGrid& g, const std::string& heading) {
    for (int32_t c = 0; c < g.Cols(); ++c)
      if (g.TextMatrix(0, c) == heading) return c;
    return -1;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board, tc;
  std::shared_ptr<qsb::Part> u1, u2, r1, r2, j5;
  std::shared_ptr<qsb::Circuit> circuit;
  clsCircuitEdit edit;
  FlexGrid pins, nodes;
};

TEST_F(CircuitListingsTest, EmptyCircuitsAndNoCircuit) {
  // No circuit at all leaves one blank row under the heading, unlike an existing circuit with
  // nothing in it, which leaves none.
  edit.FillFlexGrid_CircuitPins(pins, nullptr, board.get());
  EXPECT_EQ(pins.Rows(), 2);
  EXPECT_EQ(pins.TextMatrix(1, 0), "");
  edit.FillFlexGrid_CircuitPins(pins, circuit.get(), board.get());
  EXPECT_EQ(pins.Rows(), 1) << "no elements and no sub-circuits: the heading alone";
  // A sub-circuit without nodes: one node row with its name only.
  circuit->CircuitRef("Sub", "Sub");
  edit.FillFlexGrid_CircuitNodes(nodes, circuit.get(), board.get(), 0);
  // Main has no nodes either but gets no row; the single row under the heading belongs to Sub.
  ASSERT_EQ(nodes.Rows(), 2);
  EXPECT_EQ(nodes.TextMatrix(1, 0), "Sub");
  for (int32_t c = 1; c < nodes.Cols(); ++c) EXPECT_EQ(nodes.TextMatrix(1, c), "");
  EXPECT_TRUE(nodes.Visible());
}

TEST_F(CircuitListingsTest, PinRowsFollowTheCellRules) {
  // Pin 4 lies on N0, a net without a class, and pin 6 on no net at all. The two cases must stay
  // distinct: the first is listed with class "Any", the second with empty net cells.
  Include(*circuit, u1, {1, 2, 4, 6});
  Include(*circuit, r1, {1});
  Include(*circuit, r2, {2});
  Include(*circuit, j5, {2});
  // U2 is used twice: here without pins, and in Sub with pin 3. The first gives one row showing
  // its test type, the second an ordinary pin row.
  auto u2e = circuit->AddElement(u2);  // includes nothing
  u2e->SetTestType(qsb::qviPartTestType::qvPTTBoundaryScan);
  auto sub = circuit->CircuitRef("Sub", "Sub");
  Include(*sub, u2, {3});
  auto set = gfGetOrAddFixture(board.get(), "MFK|");
  // S1 is the one probed net, so of the nine rows just U1 pin 1 reads "Yes".
  set->TPAddWithNet(1, "1", 0, 0, qsb::qviSides::qvTop, 0.05f, board->Nets()->LookUp("S1")->ID());
  ASSERT_EQ(board->Fixtures()->Current(), set);

  edit.FillFlexGrid_CircuitPins(pins, circuit.get(), board.get());
  const Texts all = {"Sub-Circuit", "Part", "Type", "Pin", "Net", "Class", "BSCAN", "Probed", "Connector"};
  // Rows follow the order in which elements were added, with the sub-circuit last. "J5-2" appears
  // on every S2 row because J5's pin 2 lies on S2, including on J5's own row. R1 reads as a
  // pull-up since it joins S2 to VCC, and R2 as series since it joins S3 to S2.
  const std::vector<Texts> expected = {
      {"Main", "U1", "LOGIC", "1", "S1", "Signal", "TDI", "Yes", ""},
      {"Main", "U1", "LOGIC", "2", "T1", gfGetNetClassName(6, false), "TAP Port", "No", ""},
      {"Main", "U1", "LOGIC", "4", "N0", "Any", "None", "No", ""},
      // A pin without a net has no node: its net cells stay empty.
      {"Main", "U1", "LOGIC", "6", "", "", "", "No", ""},
      {"Main", "R1", "Pull-Up RES", "1", "S2", "Signal", "Out Only", "No", "J5-2"},
      {"Main", "R2", "Series RES", "2", "S2", "Signal", "Out Only", "No", "J5-2"},
      {"Main", "J5", "CONN", "2", "S2", "Signal", "Out Only", "No", "J5-2"},
      // The element without pins: the part in column 1 and its test type under "Pin".
      {"Main", "U2", "", "Boundary Scan", "", "", "", "", ""},
      {"Sub", "U2", "LOGIC", "3", "S2", "Signal", "Out Only", "No", "J5-2"},
  };
  // The heading plus nine rows: four for U1, one each for R1, R2, J5 and the pin-less U2, and one
  // from Sub.
  ASSERT_EQ(pins.Rows(), 10);
  for (int32_t r = 1; r <= 9; ++r) EXPECT_EQ(Cells(pins, r, all), expected[r - 1]) << "row " << r;
  EXPECT_EQ(pins.RowData(1), 1);
  // RowData holds the pin's number in the part, not the row. U1 pin 3 is not included, so row 3
  // holds pin 4.
  EXPECT_EQ(pins.RowData(3), 4);
  const int32_t probed = Column(pins, "Probed"), type = Column(pins, "Type");
  EXPECT_EQ(pins.CellAt(1, probed)->backColor, clsCircuitEdit::kProbedBlue);
  EXPECT_EQ(pins.CellAt(2, probed)->backColor, clsCircuitEdit::kUnprobedRed);
  EXPECT_EQ(pins.CellAt(7, type)->foreColor, clsCircuitEdit::kHeadingBlue) << "a connector's type in blue";
  EXPECT_EQ(pins.CellAt(6, type)->foreColor, FlexGrid::kDefaultColor);
  // U1's four rows form one merged cell in the Part column, whose top is row 1.
  EXPECT_EQ(pins.MergedTop(4, Column(pins, "Part")), 1);
}

// An element gets one row however many pins it includes, and its probe and connector cells go by
// those pins. R1 touches the probed S2 but includes no pin, so it reads "No" with no connector.
TEST_F(CircuitListingsTest, PartsGridListsOneRowPerElement) {
  Include(*circuit, u1, {1, 2});
  Include(*circuit, j5, {2});
  auto none = circuit->AddElement(r1);  // includes nothing
  none->SetTestType(qsb::qviPartTestType::qvPTTInCircuit);
  auto sub = circuit->CircuitRef("Sub", "Sub");
  Include(*sub, r2, {2});
  auto set = gfGetOrAddFixture(board.get(), "MFK|");
  set->TPAddWithNet(1, "1", 0, 0, qsb::qviSides::qvTop, 0.05f, board->Nets()->LookUp("S2")->ID());
  // Made locally, because the shared setup prepares just the pin and node grids.
  FlexGrid parts;
  clsCircuitEdit::InitPartsFlexGrid(parts);
  edit.FillFlexGrid_CircuitParts(parts, circuit.get(), board.get());
  const Texts cols = {"Sub-Circuit", "Part", "Type", "Test", "Probed", "Connect"};
  std::vector<Texts> rows;
  for (int32_t r = 1; r < parts.Rows(); ++r) rows.push_back(Cells(parts, r, cols));
  const std::vector<Texts> expected = {
      {"Main", "U1", "LOGIC", "None", "No", ""},        // S1 unprobed
      {"Main", "J5", "CONN", "None", "Yes", "J5-2"},    // S2 probed, reaches J5's pin 2
      {"Main", "R1", "Pull-Up RES", "In Circuit", "No", ""},
      {"Sub", "R2", "Series RES", "None", "Yes", "J5-2"},
  };
  // Comparing the whole list also checks the number of rows, so a surplus or missing row fails
  // here too.
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(parts.CellAt(2, Column(parts, "Probed"))->backColor, clsCircuitEdit::kProbedBlue);
  EXPECT_EQ(parts.CellAt(1, Column(parts, "Probed"))->backColor, clsCircuitEdit::kUnprobedRed);
}

TEST_F(CircuitListingsTest, NodeRowsWithProbeTypesAndConnections) {
  // A connector copy on the test board, tied to U1 pin 3 (S2) by a test connection stored under
  // the part's name; the copy's pin carries test point 7.
  auto tcNet = Net(tc, "TS2", NC::qvNCSignal);
  auto copy = Part(tc, "J9", "CONN", {"TS2", "TS2"});
  auto tcSet = gfGetOrAddFixture(tc.get(), "MFK|");
  // The test point sits at the coordinates of pin 2 and on its net, matching the pin that the link
  // below names. Both pins of J9 lie on TS2, so the net alone would not tell them apart.
  tcSet->TPAddWithNet(7, "7", copy->PinX(2), copy->PinY(2), qsb::qviSides::qvBottom, 0.05f, tcNet->ID());
  // Ties the two ends together, net, part and pin on each board: S2 at U1-3 on B with TS2 at J9-2
  // on TC.
  clsCircuitEdit::psLinkTestConnects(board->Nets()->LookUp("S2"), *u1, 3, tcNet, *copy, 2);
  // The connection leads to another board of the same product, so that product is made current
  // before the listing is filled.
  CurrentSession().SetCurrentProduct(product);

  Include(*circuit, u1, {1, 3});
  Include(*circuit, u2, {1});
  Include(*circuit, j5, {1});
  edit.FillFlexGrid_CircuitNodes(nodes, circuit.get(), board.get(), 0);
  const Texts cols = {"Sub-Circuit", "Net", "Class", "Probe Type", "Connect", "Part", "Type", "Pin"};
  std::vector<Texts> rows;
  for (int32_t r = 1; r < nodes.Rows(); ++r) rows.push_back(Cells(nodes, r, cols));
  // Nodes are listed net by net, with one row per included pin, so S1 takes two rows. The text
  // before the colon is the far board's key; for J5, a connector on the board itself, it is empty.
  // J5-2 also lies on S2 but is not included, so it adds no row.
  const std::vector<Texts> expected = {
      {"Main", "S1", "Signal", "Digital", "", "U1", "LOGIC", "1"},
      {"Main", "S1", "Signal", "Digital", "", "U2", "LOGIC", "1"},
      {"Main", "S2", "Signal", "Digital", "TC: J9-2, Prb: 7", "U1", "LOGIC", "3"},
      {"Main", "GND", "Ground", "Ground", ": J5-1", "J5", "CONN", "1"},
  };
  EXPECT_EQ(rows, expected);
  const int32_t connect = Column(nodes, "Connect");
  // Blue marks a connection that ends in a probe. Row 4 reaches a connector without one and keeps
  // the default colour.
  EXPECT_EQ(nodes.CellAt(3, connect)->backColor, clsCircuitEdit::kProbedBlue);
  EXPECT_EQ(nodes.CellAt(4, connect)->backColor, FlexGrid::kDefaultColor);

  // Without the test point: the same text without the probe and without colour.
  tcSet->TPDelete(1);
  edit.FillFlexGrid_CircuitNodes(nodes, circuit.get(), board.get(), 0);
  EXPECT_EQ(nodes.TextMatrix(3, connect), "TC: J9-2");
  EXPECT_EQ(nodes.CellAt(3, connect)->backColor, FlexGrid::kDefaultColor);
}

// A test connection is stored under the part's key and the pin, here the key followed by "-3".
// Renaming the part must not break the search, so the lookup has to use the key and not the
// current name.
TEST_F(CircuitListingsTest, RenamedPartsConnectionIsFoundUnderItsKey) {
  auto tcNet = Net(tc, "TS2", NC::qvNCSignal);
  auto copy = Part(tc, "J9", "CONN", {"TS2", "TS2"});
  // Links to pin 1 with no test point set up on TC, which is why the probe found below is 0.
  clsCircuitEdit::psLinkTestConnects(board->Nets()->LookUp("S2"), *u1, 3, tcNet, *copy, 1);
  CurrentSession().SetCurrentProduct(product);
  const std::string key = u1->Key();
  u1->SetName("U1X");
  // The test depends on the key surviving the rename; if it changed, the lookup below would prove
  // nothing.
  ASSERT_EQ(u1->Key(), key);
  std::string boardKey, pinName;
  // Starts at -1 so that a result of 0 shows the search wrote it.
  int32_t probe = -1;
  auto to = edit.pfFindTestConnection(board.get(), u1.get(), 3, nullptr, boardKey, pinName, probe);
  ASSERT_TRUE(to);
  EXPECT_EQ(to->Name(), "J9");
  EXPECT_EQ(boardKey, "TC");
  EXPECT_EQ(pinName, "1");
  EXPECT_EQ(probe, 0);
  // A connection to a board the product lacks leads nowhere.
  board->TestConnections().Item(std::string_view(key + "-3"))->SetToCircuitBoard("gone");
  // The three output variables still hold values from the first search, so just the returned part
  // is checked.
  EXPECT_FALSE(edit.pfFindTestConnection(board.get(), u1.get(), 3, nullptr, boardKey, pinName, probe));
}

// Probe type depends on the parts at the circuit's node as well as on the net. VCC reads "Analog"
// with just a resistor on it and "Power" once a connector joins. S2 reads "Digital" with J5 and
// the logic part U1 on it.
TEST_F(CircuitListingsTest, ProbeTypesAndTestConnectBoards) {
  auto c = board->Circuits()->Add("P", "P");
  Include(*c, r1, {2});
  Include(*c, j5, {1});
  // The nodes exist because including a pin brings its net into the circuit: R1 pin 2 gives VCC
  // and J5 pin 1 gives GND.
  auto vcc = c->Nodes().Item(std::string_view("VCC"));
  auto gnd = c->Nodes().Item(std::string_view("GND"));
  ASSERT_TRUE(vcc && gnd);
  EXPECT_EQ(clsCircuitEdit::pfGetNodeProbeType(board.get(), *c, *vcc), "Analog");
  EXPECT_EQ(clsCircuitEdit::pfGetNodeProbeType(board.get(), *c, *gnd), "Ground");
  Include(*c, j5, {2});
  Include(*c, u1, {3});
  auto s2 = c->Nodes().Item(std::string_view("S2"));
  EXPECT_EQ(clsCircuitEdit::pfGetNodeProbeType(board.get(), *c, *s2), "Digital");
  // Without a board the answer is an empty text, even for a node that was "Digital" a moment
  // before.
  EXPECT_EQ(clsCircuitEdit::pfGetNodeProbeType(nullptr, *c, *s2), "");
  // A power net with a connector on it.
  j5->SetPinNetID(1, board->Nets()->LookUp("VCC")->ID());
  // The line above moves J5's pin 1 from GND to VCC on the part; this one enters the same pin at
  // the circuit's node, under the part's key. The probe type is asked for after both are done.
  vcc->ConnectDef(j5->Key(), "1", "Pin");
  EXPECT_EQ(clsCircuitEdit::pfGetNodeProbeType(board.get(), *c, *vcc), "Power");

  EXPECT_FALSE(clsCircuitEdit::pfIsTestConnectBoard(*board));
  board->SetParameters(1, "testconnect");
  EXPECT_FALSE(clsCircuitEdit::pfIsTestConnectBoard(*board)) << "the text is compared exactly";
  // The first parameter still holds the lower-case text, so this match shows that the search goes
  // on past a parameter that does not fit.
  board->SetParameters(2, "TestConnect");
  EXPECT_TRUE(clsCircuitEdit::pfIsTestConnectBoard(*board));
}

}  // namespace
}  // namespace qx::test
