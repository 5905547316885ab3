// The circuit designer's logic on a hand-made board and on the video board: loading, choosing a
// circuit, clicks by heading, the highlights, the sub-circuit of a row, every menu command with
// scripted prompts, the test connect items and the probes macro run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/fixture_lookups.h"
#include "app/model/board_outline_polygon.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/testers/circuit_design_form.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/keyed_collection.h"
#include "platform/ui/flex_grid.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using NC = qsb::qviGCNetClass;
using Texts = std::vector<std::string>;
using platform::FlexGrid;
using platform::MsgBoxResult;

class CircuitDesignFormTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    gCircuitEdit().reset();
    product = std::make_shared<qsb::Product>();
    CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B", "B");
    auto outline = gfGetCBOutlinePolyGon(board.get());
    outline->StartAt(0, 0);
    outline->LineTo(0, 10);
    outline->LineTo(30, 10);
    outline->LineTo(30, 0);
    outline->LineTo(0, 0);
    Net("S1", NC::qvNCSignal);
    Net("S2", NC::qvNCSignal);
    Net("T1", NC::qvNCTapPort);
    Net("CR", NC::qvNCCritical);
    Net("GND", NC::qvNCGround);
    Net("VCC", NC::qvNCFixed);
    u1 = Part("U1", "LOGIC", 5, {"S1", "S2", "T1", "CR", "GND"});
    u2 = Part("U2", "LOGIC", 10, {"S1", "S2", "T1"});
    r1 = Part("R1", "RES", 15, {"S2", "VCC"});
    j5 = Part("J5", "CONN", 25, {"S1", "CR"});
    CurrentSession().SetCurrentBoard(board);
    calls.setCurrentPart = [this](const std::shared_ptr<qsb::Part>& p) { log.push_back("part " + p->Name()); };
    calls.setCurrentNet = [this](qsb::Net* n) { log.push_back("net " + n->Name()); };
    calls.redrawViewPorts = [this] { log.push_back("redraw"); };
    calls.redrawAll = [this] { log.push_back("redrawAll"); };
    calls.rebuildProjectTree = [this] { log.push_back("tree"); };
  }
  void TearDown() override {
    gCircuitEdit().reset();
    TestersTest::TearDown();
  }
  std::shared_ptr<qsb::Net> Net(const std::string& name, NC cls) {
    auto net = board->Nets()->Add(name);
    net->SetClass(cls);
    net->SetNoConnect(false);
    return net;
  }
  std::shared_ptr<qsb::Part> Part(const std::string& name, const std::string& type, float x, const Texts& nets) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, x, 5, 1, 1);
    for (size_t i = 0; i < nets.size(); ++i)
      p->PinAdd1(std::to_string(i + 1), x + 0.1f * static_cast<float>(i), 5, qsb::qviSides::qvTop,
                 board->Nets()->LookUp(nets[i])->ID(), {}, {});
    p->SetPartType(type);
    return p;
  }
  std::unique_ptr<frmCircuitDesign> Load() {
    auto form = std::make_unique<frmCircuitDesign>();
    form->calls = calls;
    form->Form_Load();
    return form;
  }
  // The circuit "Rail Test" made through "Empty Circuit".
  void AddCircuit(frmCircuitDesign& form, const std::string& name) {
    messages->QueueText(name);
    form.MenuClick("mnuAddCircuit", 0);
  }
  static int32_t Column(const FlexGrid& g, const std::string& heading) {
    return frmCircuitDesign::pfGetGridColumn(g, heading);
  }
  static int32_t XOf(const FlexGrid& g, int32_t col) {
    int32_t x = 0;
    for (int32_t c = g.LeftCol(); c < col; ++c) x += g.ColWidth(c);
    return x + 10;
  }
  static int32_t RowOf(const FlexGrid& g, const std::string& heading, const std::string& text) {
    const int32_t col = frmCircuitDesign::pfGetGridColumn(g, heading);
    for (int32_t r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, col) == text) return r;
    return -1;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Part> u1, u2, r1, j5;
  frmCircuitDesign::Calls calls;
  Texts log;
};

TEST_F(CircuitDesignFormTest, LoadTakesTheCurrentBoardAndTheLastTestConnectBoard) {
  auto first = product->CircuitBoards().Add("TC1", "TC1");
  first->SetParameters(0, "TestConnect");
  auto second = product->CircuitBoards().Add("TC2", "TC2");
  second->SetParameters(0, "Other");
  second->SetParameters(0, "TestConnect");
  board->Circuits()->Add("Old", "Old");
  gCircuitEdit() = std::make_shared<clsCircuitEdit>();
  gCircuitEdit()->SetCircuit(board->Circuits()->Item(1));
  auto form = Load();
  EXPECT_EQ(form->mCB(), board.get());
  EXPECT_EQ(form->mTestCB(), second);
  EXPECT_EQ(form->movCircuitEdit(), gCircuitEdit().get());
  EXPECT_FALSE(gCircuitEdit()->Circuit()) << "the editor starts unbound";
  EXPECT_FALSE(form->mCurrentCircuit());
  EXPECT_EQ(form->mNetFilter, 1);
  EXPECT_EQ(form->cmbCircuitNets.size(), 4u);
  EXPECT_TRUE(form->fgCircuit[0].Visible());
  EXPECT_FALSE(form->fgCircuit[1].Visible());
  EXPECT_FALSE(form->fgCircuit[2].Visible());
  ASSERT_EQ(form->fgCircuits.Rows(), 4);
  EXPECT_EQ(form->fgCircuits.TextMatrix(1, 0), "Old");
  EXPECT_EQ(form->fgCircuit[1].TextMatrix(0, 1), "Net");
  // The part test and net class items take their names when the window loads.
  for (const auto& e : frmCircuitDesign::MenuEntries()) {
    if (std::string(e.control) == "mnuPartTestSet" && e.index == 3) {
      EXPECT_EQ(frmCircuitDesign::MenuCaption(e), "Boundary Scan");
    }
    if (std::string(e.control) == "mnuSetNetClass" && e.index == 5) {
      EXPECT_EQ(frmCircuitDesign::MenuCaption(e), gfGetNetClassName(6, false));
    }
  }
  // Closed and loaded again: the editor unbound, the board read anew.
  form->Form_Unload();
  EXPECT_FALSE(form->mCB());
  CurrentSession().SetCurrentBoard(second);
  form->Form_Load();
  EXPECT_EQ(form->mCB(), second.get());
}

TEST_F(CircuitDesignFormTest, EmptyCircuitNamesAreKeyedWithUnderscoresAndRefusedTwice) {
  auto form = Load();
  AddCircuit(*form, "Rail Test");
  ASSERT_TRUE(form->mCurrentCircuit());
  EXPECT_EQ(form->mCurrentCircuit()->Key(), "Rail_Test");
  EXPECT_EQ(messages->Shown()[0].text, "Enter the Circuit name.");
  EXPECT_EQ(messages->Shown()[0].title, "Add Circuit");
  EXPECT_EQ(gCircuitEdit()->Circuit(), form->mCurrentCircuit());
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  EXPECT_EQ(form->fgCircuits.CellAt(1, 0)->foreColor, clsCircuitEdit::kHeadingBlue);
  for (const char* again : {"Rail Test", "Rail_Test"}) {
    AddCircuit(*form, again);
    EXPECT_EQ(messages->Last().text, std::string(again) + " already exists.");
  }
  EXPECT_EQ(board->Circuits()->Count(), 1);
  // A cancelled prompt adds nothing.
  messages->QueueCancel();
  form->MenuClick("mnuAddCircuit", 0);
  EXPECT_EQ(board->Circuits()->Count(), 1);
}

TEST_F(CircuitDesignFormTest, AddPartListsItsPinsAndClicksMakeItemsCurrent) {
  auto form = Load();
  AddCircuit(*form, "Rail Test");
  messages->QueueText("U9");
  form->MenuClick("mnuParts", 0);
  EXPECT_EQ(messages->Last().text, "Part U9 does not exist!");
  gCircuitEdit()->AddPart(u2, true);
  const int32_t before = form->RefreshCount();
  messages->QueueText("U1");
  form->MenuClick("mnuParts", 0);
  EXPECT_EQ(form->RefreshCount(), before + 1) << "the editor's AddedElement refreshes once";
  EXPECT_EQ(log.back(), "part U1");
  FlexGrid& pins = form->fgCircuit[0];
  // One row per included pin of the two elements.
  int32_t included = 0;
  for (const auto& e : form->mCurrentCircuit()->Elements()) included += e->IncludedPinsCount();
  ASSERT_GT(included, 2);
  ASSERT_EQ(pins.Rows(), included + 1);

  // A left click on a Net cell: the net becomes current and is highlighted.
  log.clear();
  const int32_t row = RowOf(pins, "Net", "S1");
  ASSERT_GT(row, 0);
  pins.SetRow(row);
  form->fgCircuit_MouseUp(0, 1, XOf(pins, Column(pins, "Net")));
  EXPECT_EQ(log, (Texts{"net S1"}));
  ASSERT_TRUE(form->mNet());
  EXPECT_EQ(form->mNet()->Name(), "S1");
  EXPECT_EQ(pins.CellAt(row, Column(pins, "Net"))->backColor, form->mHighlightColors[0]);
  // "Set Net Class" acts on that net, not on the main window's current net.
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, board->Nets()->LookUp("S2"));
  form->MenuClick("mnuSetNetClass", 6);  // class 7, critical
  EXPECT_EQ(board->Nets()->LookUp("S1")->Class(), NC::qvNCCritical);
  EXPECT_EQ(board->Nets()->LookUp("S2")->Class(), NC::qvNCSignal);
  EXPECT_EQ(pins.TextMatrix(row, Column(pins, "Class")), gfGetNetClassName(7, false));

  // A Part cell; a scrolled grid finds the column from the columns in view.
  log.clear();
  pins.SetRow(1);
  pins.SetLeftCol(1);
  form->fgCircuit_MouseUp(0, 1, 10);  // the first column in view is "Part"
  EXPECT_EQ(log, (Texts{"part " + pins.TextMatrix(1, 1)}));
  EXPECT_EQ(frmCircuitDesign::pfGetGridColAtX(pins, 1 << 20), 0) << "right of the last column";
  pins.SetLeftCol(0);
  // A cell naming no net clears the kept net.
  pins.SetTextMatrix(1, Column(pins, "Net"), "NOPE");
  form->fgCircuit_MouseUp(0, 1, XOf(pins, Column(pins, "Net")));
  EXPECT_FALSE(form->mNet());
}

TEST_F(CircuitDesignFormTest, ConnectorCellsAndTheTestConnectorProbe) {
  auto form = Load();
  AddCircuit(*form, "C");
  FlexGrid& pins = form->fgCircuit[0];
  const int32_t connector = Column(pins, "Connector");
  pins.SetRows(3);
  pins.SetTextMatrix(1, connector, "J5-12");
  pins.SetRow(1);
  form->fgCircuit_MouseUp(0, 1, XOf(pins, connector));
  EXPECT_EQ(log, (Texts{"part J5"}));
  pins.SetRow(2);
  form->fgCircuit_MouseUp(0, 1, XOf(pins, connector));
  EXPECT_EQ(log.size(), 1u) << "an empty cell does nothing";

  // A test board with J5's copy tied to J5 pin 1; U1 pin 1 reaches it through the Pins row of J5.
  messages->QueueText("TC");
  form->MenuClick("mnuCreateTestBoard", 0);
  ASSERT_TRUE(form->mTestCB());
  form->MenuClick("mnuTestConnect", 2);
  auto copy = form->mTestCB()->Parts()->LookUp("J5");
  ASSERT_TRUE(copy);
  gCircuitEdit()->AddPart(u1, true);  // shares S1 with J5's pin 1
  gCircuitEdit()->AddPart(j5, true);
  const int32_t row = RowOf(pins, "Part", "J5");
  ASSERT_GT(row, 0);
  pins.SetRow(row);
  ASSERT_EQ(pins.RowData(row), 1);
  // A dismissed pop-up adds no probe; choosing the item adds one.
  int32_t answer = -1;
  form->calls.popupAddProbe = [&answer] { return answer; };
  auto set = gfGetFixture(form->mTestCB().get(), "MFK|");
  ASSERT_TRUE(set);
  const int32_t points = set->TPCount();
  form->fgCircuit_MouseUp(0, 2, XOf(pins, connector));
  EXPECT_EQ(set->TPCount(), points);
  EXPECT_EQ(form->mPopupChoice, -1);
  answer = 0;
  form->fgCircuit_MouseUp(0, 2, XOf(pins, connector));
  EXPECT_EQ(set->TPCount(), points + 1);
  // The listing shows the probe on the connection.
  EXPECT_NE(form->fgCircuit[1].TextMatrix(RowOf(form->fgCircuit[1], "Part", "J5"), Column(form->fgCircuit[1], "Connect"))
                .find(", Prb: "),
            std::string::npos);
}

TEST_F(CircuitDesignFormTest, ChoosingACircuitRefillsOnceAndHighlightsItsRow) {
  board->Circuits()->Add("A", "A");
  board->Circuits()->Add("B", "B");
  auto form = Load();
  form->fgCircuits.SetRow(4);
  form->fgCircuits_SelChange();
  ASSERT_TRUE(form->mCurrentCircuit());
  EXPECT_EQ(form->mCurrentCircuit()->Name(), "B");
  const int32_t refreshes = form->RefreshCount();
  form->fgCircuits.SetRow(5);  // another row of the same circuit
  form->fgCircuits_SelChange();
  EXPECT_EQ(form->RefreshCount(), refreshes);
  for (int32_t r = 1; r <= 6; ++r) {
    const bool b = r >= 4;
    EXPECT_EQ(form->fgCircuits.CellAt(r, 0)->foreColor, b ? clsCircuitEdit::kHeadingBlue : FlexGrid::kDefaultColor);
    EXPECT_EQ(form->fgCircuits.CellAt(r, 1)->backColor, b ? clsCircuitEdit::kProbedBlue : FlexGrid::kDefaultColor);
  }
  // A name no row carries clears every mark and scrolls nowhere.
  form->fgCircuits.SetTopRow(2);
  form->HighlightCircuit(form->fgCircuits, "none", true);
  EXPECT_EQ(form->fgCircuits.CellAt(4, 0)->foreColor, FlexGrid::kDefaultColor);
  EXPECT_EQ(form->fgCircuits.TopRow(), 2);
  // A row out of view is scrolled to the top.
  form->fgCircuits.SetVisibleRows(2);
  form->HighlightCircuit(form->fgCircuits, "B", true);
  EXPECT_EQ(form->fgCircuits.TopRow(), 6) << "the last row carrying the name";
  // Exact names only.
  EXPECT_FALSE(frmCircuitDesign::pfLookUpCircuit(board.get(), "b"));
}

TEST_F(CircuitDesignFormTest, SubCircuitFollowsTheRowAndPartTestsAreSetOnItsElement) {
  auto form = Load();
  AddCircuit(*form, "Main");
  gCircuitEdit()->AddPart(u2, true);
  gCircuitEdit()->AddPart(r1, true);  // shares S2 with U2
  messages->QueueText("Sub");
  form->MenuClick("mnuCircuits", 3);
  ASSERT_EQ(form->mCurrentCircuit()->Circuits().Count(), 1);
  EXPECT_FALSE(gCircuitEdit()->SubCircuit()) << "a new sub-circuit is not bound";
  auto sub = form->mCurrentCircuit()->Circuits().Item(1);
  gCircuitEdit()->SetSubCircuit(sub);
  gCircuitEdit()->AddPart(u1, true);
  FlexGrid& pins = form->fgCircuit[0];
  const int32_t subRow = RowOf(pins, "Part", "U1"), mainRow = RowOf(pins, "Part", "U2");
  ASSERT_GT(subRow, 0);
  ASSERT_GT(mainRow, 0);
  EXPECT_EQ(pins.TextMatrix(subRow, 0), "Sub");
  pins.SetRow(mainRow);
  form->fgCircuit_MouseUp(0, 1, 1 << 20);
  EXPECT_FALSE(gCircuitEdit()->SubCircuit());
  pins.SetRow(subRow);
  std::string circuitName;
  int32_t pin = 0;
  auto element = form->pfGetCircuitElementFromGrid(circuitName, pin);
  ASSERT_TRUE(element);
  EXPECT_EQ(gCircuitEdit()->SubCircuit(), sub);
  EXPECT_EQ(circuitName, "Sub");
  EXPECT_EQ(element->Name(), "U1");
  EXPECT_EQ(pin, pins.RowData(subRow));
  form->MenuClick("mnuPartTestSet", 3);
  EXPECT_EQ(element->TestType(), qsb::qviPartTestType::qvPTTBoundaryScan);
  form->MenuClick("mnuPartTestClear", 0);
  EXPECT_EQ(element->TestType(), qsb::qviPartTestType::qvPTTNone);
  // With the Parts tab shown, the hidden Nets listing's row is used.
  form->TabStrip1_Click(2);
  EXPECT_TRUE(form->fgCircuit[2].Visible());
  EXPECT_FALSE(form->fgCircuit[0].Visible());
  form->fgCircuit[1].SetRow(RowOf(form->fgCircuit[1], "Part", "U2"));
  element = form->pfGetCircuitElementFromGrid(circuitName, pin);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->Name(), "U2");
  EXPECT_EQ(circuitName, "Main");
  // "Remove Pin" takes the selected row's pin out of its element.
  form->TabStrip1_Click(0);
  pins.SetRow(RowOf(pins, "Part", "U2"));
  const int32_t included = element->IncludedPinsCount();
  const int32_t rowPin = pins.RowData(pins.Row());
  form->MenuClick("mnuParts", 13);
  EXPECT_EQ(element->IncludedPinsCount(), included - 1);
  EXPECT_FALSE(element->IncludePartPin(rowPin));
  // Removing the sub-circuit asks first.
  gCircuitEdit()->SetSubCircuit(sub);
  messages->QueueAnswer(MsgBoxResult::Yes);
  form->MenuClick("mnuCircuits", 4);
  EXPECT_EQ(messages->Last().text, "Remove the Sub-Circuit Sub?");
  EXPECT_EQ(form->mCurrentCircuit()->Circuits().Count(), 0);
  form->MenuClick("mnuCircuits", 4);
  EXPECT_EQ(messages->Last().text, "No Sub-Circuit Selected.");
}

TEST_F(CircuitDesignFormTest, SevenSeriesNetsColourTheFirstSix) {
  auto form = Load();
  FlexGrid g;
  g.SetCols(3);
  g.SetRows(1);
  g.SetTextMatrix(0, 0, "Sub-Circuit");
  g.SetTextMatrix(0, 1, "Net");
  g.SetTextMatrix(0, 2, "Series Net");
  // A chain N1-N2-...-N7 listed out of order, a repeated pair and a cycle back to N1.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"N3", "N4"}, {"N1", "N2"}, {"N5", "N4"}, {"N2", "N3"}, {"N1", "N2"}, {"N6", "N5"}, {"N7", "N6"}, {"N7", "N1"}, {"X", ""}};
  for (const auto& [a, b] : rows) {
    g.SetRows(g.Rows() + 1);
    g.SetTextMatrix(g.Rows() - 1, 1, a);
    g.SetTextMatrix(g.Rows() - 1, 2, b);
  }
  std::vector<std::string> nets;
  EXPECT_EQ(frmCircuitDesign::pfGetSeriesConnectedNets(g, 1, 2, "N1", nets), 6);
  // Each append restarts the scan: N1, then N2 (row 2), N3 (row 4), N4 (row 1), N5, N6, N7.
  EXPECT_EQ(nets, (Texts{"N1", "N2", "N3", "N4", "N5", "N6", "N7"}));
  g.SetRow(3);
  g.SetCol(2);
  auto n1 = board->Nets()->Add("N1");
  form->psHighlightNet(g, *n1);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 2);
  auto colourOf = [&](const std::string& net) {
    for (int32_t r = 1; r < g.Rows(); ++r)
      for (int32_t c : {1, 2})
        if (g.TextMatrix(r, c) == net) return g.CellAt(r, c)->backColor;
    return -2;
  };
  for (size_t j = 0; j < 6; ++j) EXPECT_EQ(colourOf(nets[j]), form->mHighlightColors[j]) << nets[j];
  EXPECT_EQ(colourOf("N7"), FlexGrid::kDefaultColor) << "the seventh stays uncoloured";
  // Without a series column only the net itself is coloured; earlier colours are reset.
  g.SetTextMatrix(0, 2, "Other");
  form->psHighlightNet(g, *n1);
  EXPECT_EQ(g.CellAt(4, 1)->backColor, FlexGrid::kDefaultColor) << "N2's Net cell";
  EXPECT_EQ(g.CellAt(2, 1)->backColor, form->mHighlightColors[0]) << "N1's Net cell";
}

TEST_F(CircuitDesignFormTest, BuilderCommandsAndBulkAddsRefreshOnce) {
  auto form = Load();
  messages->QueueAnswer(MsgBoxResult::OK);
  form->MenuClick("mnuAddCircuit", 2);
  EXPECT_EQ(messages->Last().text, "No part selected!");
  board->Parts()->SetCurrent(u1);
  messages->QueueText("");
  form->MenuClick("mnuAddCircuit", 2);
  EXPECT_EQ(messages->Last().defaultText, "BSCAN_U1") << "the proposed name";
  EXPECT_EQ(board->Circuits()->Count(), 0);

  AddCircuit(*form, "Grow");
  // Parts connected to U1: asked with the count, one refresh for all of them.
  std::vector<std::string> names;
  const int32_t expected = gCircuitEdit()->ConnectedParts(*u1, names);
  int32_t refreshes = form->RefreshCount();
  messages->QueueAnswer(MsgBoxResult::Yes);
  form->MenuClick("mnuParts", 5);
  EXPECT_EQ(messages->Last().text, "This will add " + std::to_string(expected) + " parts to the circuit. Continue?");
  EXPECT_EQ(form->RefreshCount(), refreshes + 1);
  EXPECT_EQ(form->mCurrentCircuit()->Elements().Count(), expected);
  // The pins of every ground net, told with the count; none on a board without them is 0.
  messages->QueueAnswer(MsgBoxResult::OK);
  form->MenuClick("mnuNets", 2);
  EXPECT_EQ(messages->Last().text.rfind("Added ", 0), 0u);
  board->Nets()->LookUp("GND")->SetClass(NC::qvNCSignal);
  form->MenuClick("mnuNets", 2);
  EXPECT_EQ(messages->Last().text, "Added 0 pins to the circuit.");
  // "Add Pin" with a pin name the part lacks.
  messages->QueueText("99");
  form->MenuClick("mnuParts", 10);
  EXPECT_EQ(messages->Last().text, "Pin Not Found!");
  EXPECT_EQ(messages->Shown()[messages->Shown().size() - 2].title, "Add Pin To U1");
  // "Add Pins From Connectors" asks with the count of connectors on the circuit's nets.
  std::vector<std::string> connectors;
  const int32_t onCircuit = gCircuitEdit()->CountConnectorsOnCircuit(connectors);
  messages->QueueAnswer(onCircuit > 0 ? MsgBoxResult::No : MsgBoxResult::OK);
  form->MenuClick("mnuParts", 3);
  EXPECT_EQ(messages->Last().text, onCircuit > 0 ? "This will add " + std::to_string(onCircuit) +
                                                       " parts to the circuit. Continue?"
                                                 : std::string("No Connecters are connected to the circuit."));

  // Sorting lays the Nets listing out again.
  form->MenuClick("mnuSortNets", 2);
  EXPECT_EQ(form->mNetSortBy, 2);
  EXPECT_EQ(form->fgCircuit[1].TextMatrix(0, 1), "BSCAN");
  // Highlights redraw the views, also with nothing bound.
  auto outside = board->Parts()->Add("X9", qsb::qviSides::qvTop, 28, 2, 1, 1);
  const int32_t plain = outside->FillColor(qsb::qviSetColor::qvSCScreen);
  form->MenuClick("mnuView", 0);
  EXPECT_NE(outside->FillColor(qsb::qviSetColor::qvSCScreen), plain) << "a part outside the circuit is greyed";
  auto inside = form->mCurrentCircuit()->Elements().Item(1)->Part();
  ASSERT_TRUE(inside);
  EXPECT_NE(outside->FillColor(qsb::qviSetColor::qvSCScreen), inside->FillColor(qsb::qviSetColor::qvSCScreen));
  log.clear();
  form->MenuClick("mnuView", 3);
  EXPECT_EQ(log, (Texts{"redraw"}));

  // Removing one of two circuits shows the first left; removing the only one leaves none.
  AddCircuit(*form, "Second");
  messages->QueueAnswer(MsgBoxResult::Yes);
  form->MenuClick("mnuCircuits", 1);
  EXPECT_EQ(messages->Last().text, "Remove the circuit Second?");
  ASSERT_TRUE(form->mCurrentCircuit());
  EXPECT_EQ(form->mCurrentCircuit()->Name(), "Grow");
  messages->QueueAnswer(MsgBoxResult::Yes);
  form->MenuClick("mnuCircuits", 1);
  EXPECT_FALSE(form->mCurrentCircuit());
  EXPECT_FALSE(gCircuitEdit()->Circuit());
  EXPECT_EQ(form->fgCircuits.Rows(), 1);
}

TEST_F(CircuitDesignFormTest, SetPartGridRowLooksInThePartColumn) {
  auto form = Load();
  AddCircuit(*form, "Main");
  for (const auto& p : {u1, u2, r1}) gCircuitEdit()->AddPart(p, true);
  FlexGrid& pins = form->fgCircuit[0];
  const int32_t r1Row = RowOf(pins, "Part", "R1");
  ASSERT_GT(r1Row, 1);
  form->SetPartGridRow("R1");
  EXPECT_EQ(pins.TopRow(), r1Row);
  EXPECT_FALSE(form->mbSettingPartRow);
  form->SetPartGridRow("Main");  // the sub-circuit column is not searched
  EXPECT_EQ(pins.TopRow(), r1Row);
}

TEST_F(CircuitDesignFormTest, TestConnectItemsNeedTheirBoardsAndMarkers) {
  auto form = Load();
  board->Parts()->SetCurrent(j5);
  form->MenuClick("mnuTestConnectPart", 0);
  EXPECT_EQ(messages->Last().text, "No Test Board defined!");
  form->MenuClick("mnuTestConnect", 2);
  EXPECT_EQ(messages->Last().text, "No Test Connect Board defined!");
  // "Set Current Board as Test Connect" twice: the mark twice, the board the test board.
  auto shown = product->CircuitBoards().Add("TV", "TV");
  form->calls.viewBoard = [&shown] { return shown.get(); };
  form->MenuClick("mnuCreateTestBoard", 1);
  form->MenuClick("mnuCreateTestBoard", 1);
  int marks = 0;
  for (int32_t i = 1; i <= shown->ParametersCount(); ++i) marks += shown->Parameters(i) == "TestConnect";
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(form->mTestCB(), shown);
  // "Center At Mark 1" without the marker changes nothing; with it the copy is centred there.
  form->calls.marker1 = [](const std::string&, float&, float&) { return false; };
  form->MenuClick("mnuTestConnectPart", 1);
  EXPECT_FALSE(shown->Parts()->LookUp("J5"));
  gCircuitEdit()->BuildTestConnectBoard(*shown);
  form->calls.marker1 = [](const std::string& title, float& x, float& y) {
    EXPECT_EQ(title, "Add Test Connector at Mark 1");
    x = 7;
    y = 3;
    return true;
  };
  log.clear();
  form->MenuClick("mnuTestConnectPart", 1);
  auto copy = shown->Parts()->LookUp("J5");
  ASSERT_TRUE(copy) << messages->Last().text;
  // Centred at the marker (within the copy's pin spread), not placed beyond the board's edge.
  EXPECT_NEAR(copy->XCenter(), 7, 0.1);
  EXPECT_NEAR(copy->YCenter(), 3, 0.1);
  EXPECT_EQ(log, (Texts{"tree", "redrawAll"}));
  // Probes on the circuit's connector pins with no circuit: nothing at all.
  messages->ClearShown();
  form->MenuClick("mnuTestConnect", 4);
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(CircuitDesignFormTest, ProbesMacroRunNeedsACircuitAndFiltersNets) {
  auto form = Load();
  form->cmdRunMacro_Click();
  EXPECT_EQ(messages->Last().text, "No Macro Selected!");
  AddCircuit(*form, "M");
  for (const auto& p : {u1, u2}) gCircuitEdit()->AddPart(p, true);
  // No board probe model: nothing runs.
  EXPECT_EQ(form->RunMacroOnCircuit(), 0);
  form->cmdRunMacro_Click();
  EXPECT_EQ(messages->Last().text, "Added 0 probes to the circuit M.");
  struct Case {
    int16_t filter;
    const char* net;
    bool passes;
  };
  auto cr = board->Nets()->LookUp("CR"), s1 = board->Nets()->LookUp("S1");
  const std::vector<Case> cases = {{1, "S1", true}, {2, "CR", true}, {2, "T1", false}, {3, "T1", true},
                                   {3, "CR", false}, {4, "S1", false}, {9, "S1", false}};
  for (const auto& c : cases) {
    form->mNetFilter = c.filter;
    EXPECT_EQ(form->pfNetPassesCircuitFilter(board->Nets()->LookUp(c.net).get()), c.passes) << c.filter << c.net;
  }
  board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, s1);
  form->mNetFilter = 4;
  EXPECT_TRUE(form->pfNetPassesCircuitFilter(s1.get()));
  EXPECT_FALSE(form->pfNetPassesCircuitFilter(cr.get()));
  form->cmbCircuitNets_Click(2);
  EXPECT_EQ(form->mNetFilter, 3);
}

TEST_F(CircuitDesignFormTest, VideoCircuitGrownFromOnePartListsItsIncludedPins) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", dir);
  ASSERT_TRUE(video.read);
  CurrentSession().SetCurrentProduct(video.product);
  auto vb = video.Board();
  CurrentSession().SetCurrentBoard(vb);
  auto form = Load();
  AddCircuit(*form, "Grown");
  auto start = vb->Parts()->LookUp("U1");
  ASSERT_TRUE(start);
  gCircuitEdit()->BuildCircuit(start);
  form->RefreshGrid();
  int32_t included = 0;
  for (const auto& e : form->mCurrentCircuit()->Elements())
    if (auto p = e->Part())
      for (int32_t i = 1; i <= p->PinCount(); ++i) included += e->IncludePartPin(i);
  ASSERT_GT(included, 0);
  EXPECT_EQ(form->fgCircuit[0].Rows() - 1, included);
  EXPECT_EQ(form->fgCircuits.TextMatrix(1, 2), std::to_string(included));
}

}  // namespace
}  // namespace qx::test
