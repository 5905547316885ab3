// Test connect boards on a hand-made board: the board itself, placement from the edge, connector
// copies tied by pairs of test connections, the drag that ties two pins and the copies' probes.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_outline_polygon.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/recording_surface.h"
#include "tests/app/testers/testers_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

// Exercises clsCircuitEdit against a small product whose board B carries three connectors and one
// IC on nets N1 to N3. The fixture lays out that board, and TestBoard creates and builds the test
// board TC in the session's current product, so that product has to be set first. The tests then
// let the edit object copy connectors onto TC, and read the result back from three places: the
// copied parts, the test connections kept by both boards, and the record each net holds of its
// connection. Board, parts and edit object are shared members, so steps within a test build on the
// ones before.
class TestConnectBoardTest : public TestersTest {
 protected:
  void SetUp() override {
    TestersTest::SetUp();
    product = std::make_shared<qsb::Product>();
    CurrentSession().SetCurrentProduct(product);
    board = product->CircuitBoards().Add("B", "B");
    auto outline = gfGetCBOutlinePolyGon(board.get());
    outline->StartAt(0, 0);
    outline->LineTo(0, 10);
    outline->LineTo(100, 10);
    outline->LineTo(100, 0);
    outline->LineTo(0, 0);
    // The nets have to exist before the parts, because Connector dereferences the result of
    // looking up each pin's net name.
    for (const char* n : {"N1", "N2", "N3"}) board->Nets()->Add(n)->SetNoConnect(false);
    // J1 lies along X at the top edge, J2 at the bottom edge, J3 upright near the right edge.
    j1 = Connector("J1", "CONN", 50, 9, 2, 0.5f, {{"1", -1, 0, "N1"}, {"2", 1, 0, "N2"}, {"3", 0, 0, ""}, {"4", 0.5f, 0, "N1"}});
    j2 = Connector("J2", "CONN", 50, 1, 2, 0.5f, {{"1", 0, 0, "N3"}});
    j3 = Connector("J3", "CONN", 95, 5, 0.5f, 2, {{"1", 0, 0, "N2"}});
    // U4 has the size and pin layout of J3 but the type IC, so a test that finds no copy of it
    // shows that the part type decides what is copied.
    Connector("U4", "IC", 20, 5, 0.5f, 2, {{"1", 0, 0, "N3"}});
  }
  // dx and dy are offsets from the part's centre. An empty net name, never a null pointer, stands
  // for a pin on no net.
  struct PinSpec {
    const char* name;
    float dx, dy;
    const char* net;
  };
  std::shared_ptr<qsb::Part> Connector(const std::string& name, const std::string& type, float x, float y, float w,
                                       float h, std::vector<PinSpec> pins) {
    auto p = board->Parts()->Add(name, qsb::qviSides::qvTop, x, y, w, h);
    for (const PinSpec& pin : pins) {
      // Net ID 0 marks a pin without a net; the lookup runs only for a name that is not empty, and
      // that name must already be on the board.
      const int32_t net = *pin.net ? board->Nets()->LookUp(pin.net)->ID() : 0;
      p->PinAdd1(pin.name, x + pin.dx, y + pin.dy, qsb::qviSides::qvTop, net, {}, {});
    }
    p->SetPartType(type);
    return p;
  }
  // Build works on the board that Create returns, so the two calls keep this order. Both act in
  // the session's current product, not in the fixture's product member.
  std::shared_ptr<qsb::CircuitBoard> TestBoard() {
    auto tc = edit.CreateTestBoard("TC");
    edit.BuildTestConnectBoard(*tc);
    return tc;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Part> j1, j2, j3;
  clsCircuitEdit edit;
};

TEST_F(TestConnectBoardTest, TheBoardIsMarkedOnceAndBuiltOnce) {
  auto tc = edit.CreateTestBoard("TC");
  ASSERT_TRUE(tc);
  EXPECT_EQ(edit.CreateTestBoard("TC"), tc);
  int marks = 0;
  // Parameters are numbered from 1, and each comparison adds 0 or 1. Create has run twice by now,
  // so a second mark would make the sum 2.
  for (int32_t i = 1; i <= tc->ParametersCount(); ++i) marks += tc->Parameters(i) == "TestConnect";
  EXPECT_EQ(marks, 1);
  edit.BuildTestConnectBoard(*tc);
  const int32_t vertices = gfGetCBOutlinePolyGon(tc.get())->VertexCount();
  EXPECT_GE(vertices, 4);
  edit.BuildTestConnectBoard(*tc);
  EXPECT_EQ(gfGetCBOutlinePolyGon(tc.get())->VertexCount(), vertices);  // no second loop
  EXPECT_FLOAT_EQ(tc->MinX(), 0);
  EXPECT_FLOAT_EQ(tc->MaxX(), 20);
  EXPECT_FLOAT_EQ(tc->MinY(), 0);
  EXPECT_FLOAT_EQ(tc->MaxY(), 10);
  EXPECT_TRUE(gfFindLayer(tc.get(), "TOP", 0));
  EXPECT_TRUE(gfFindLayer(tc.get(), "BOTTOM", 0));
  EXPECT_TRUE(gfFindDrill(*tc, static_cast<int32_t>(qsb::qviGCHoleType::qvHTElectrical), "Top", "Bottom"));
  EXPECT_TRUE(tc->Fixtures()->Item(std::string_view("MFK|")));
  // Without a current product there is nothing to add a board to, and CreateTestBoard returns an
  // empty pointer.
  CurrentSession().SetCurrentProduct(nullptr);
  EXPECT_FALSE(edit.CreateTestBoard("TC2"));
}

TEST_F(TestConnectBoardTest, PlacementFromTheEdge) {
  struct Case {
    std::shared_ptr<qsb::Part> part;
    // The expected places are the centre mirrored across the edge and moved 1 further out: J1 goes
    // from 9 over the edge at 10 to 11, then 12; J2 from 1 to -1, then -2; J3 from 95 to 105, then
    // 106. J3's centre is 5 from the top, bottom and right edges alike, so distance alone does not
    // single out the right one.
    float x, y;
  } const cases[] = {{j1, 50, 12}, {j2, 50, -2}, {j3, 106, 5}};
  for (const Case& c : cases) {
    float x = 0, y = 0;
    clsCircuitEdit::psPlaceFromEdge(*c.part, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.part->Name();
    EXPECT_FLOAT_EQ(y, c.y) << c.part->Name();
  }
}

TEST_F(TestConnectBoardTest, ConnectorCopiesAreTiedPinByPin) {
  auto tc = TestBoard();
  edit.BuildTestConnectors(*board, *tc);
  auto copy = tc->Parts()->LookUp("J1");
  ASSERT_TRUE(copy);
  EXPECT_FALSE(tc->Parts()->LookUp("U4"));  // no connector
  ASSERT_EQ(copy->PinCount(), 3);  // the pin on no net is not copied
  EXPECT_EQ((Texts{copy->PinName(1), copy->PinName(2), copy->PinName(3)}), (Texts{"1", "2", "4"}));
  // The copy keeps the pin offsets: J1's centre moves from 50, 9 to 50, 12, and pin 1 lies 1 to
  // the left of it, at 49, 12.
  EXPECT_FLOAT_EQ(copy->PinX(1), 49);
  EXPECT_FLOAT_EQ(copy->PinY(1), 12);
  // Two pins on N1: one test board net with two pins.
  auto n1 = tc->Nets()->LookUp("N1");
  ASSERT_TRUE(n1);
  EXPECT_EQ(copy->PinNetID(1), n1->ID());
  EXPECT_EQ(copy->PinNetID(3), n1->ID());
  // A pair of test connections for every copied pin.
  for (const char* key : {"J1-1", "J1-2", "J1-4"}) EXPECT_TRUE(board->TestConnections().Contains(key)) << key;
  // Each board keys its connections by its own pin index. The skipped pin 3 shifts the copy's
  // numbering, so source pin 4 is J1-4 on B but J1-3 on TC, although the copied pin is still named
  // 4.
  for (const char* key : {"J1-1", "J1-2", "J1-3"}) EXPECT_TRUE(tc->TestConnections().Contains(key)) << key;
  auto item = board->TestConnections().Item(std::string_view("J1-4"));
  EXPECT_EQ(item->ToCircuitBoard(), "TC");
  EXPECT_EQ(item->ToPart(), "J1");
  EXPECT_EQ(item->ToPin(), 3);
  EXPECT_EQ(item->ToNetID(), n1->ID());
  // A net holds one record however many of its pins are tied, and the last pair linked wins. N1 is
  // tied through pins 1 and 4, so B's record points to copy pin 3 and TC's record to source pin 4.
  auto backN1 = board->Nets()->LookUp("N1")->Connect();
  EXPECT_EQ(backN1->ToPin(), 3);  // the second pair on the net
  EXPECT_EQ(n1->Connect()->ToPin(), 4);

  // Linking again keeps the existing item, rewrites the nets' records.
  clsCircuitEdit::psLinkTestConnects(board->Nets()->LookUp("N1"), *j1, 1, tc->Nets()->LookUp("N2"), *copy, 2);
  // J1-1 already existed, so it still leads to copy pin 1 although the call named pin 2. Only the
  // net's record moved, from 3 to 2.
  EXPECT_EQ(board->TestConnections().Item(std::string_view("J1-1"))->ToPin(), 1);
  EXPECT_EQ(board->Nets()->LookUp("N1")->Connect()->ToPin(), 2);

  edit.AddTestConnector(*j1, *tc, 0, 0.5f);
  EXPECT_EQ(messages->Last().text, "Part J1 already has a connector!");

  // Probes on test pins: one 0.00005 away stops it, one 0.0002 away does not.
  auto set = gfGetOrAddFixture(tc.get(), "MFK|");
  set->TPAdd(7, "X", 49.00005f, 12.00005f, qsb::qviSides::qvBottom, 0.064f);
  // Pin 1 of the copy is at 49, 12, practically under the probe just added; 0 means that no probe
  // was placed.
  EXPECT_EQ(clsCircuitEdit::AddProbeToTestConnectPartPin(copy.get(), 1), 0);
  // Pin 2 is at 51, 12, about 2 away from the existing probe, so it gets its own. The result is
  // the probe's index in the set, not its number: the number continues after 7, and the name joins
  // part and pin.
  const int32_t added = clsCircuitEdit::AddProbeToTestConnectPartPin(copy.get(), 2);
  ASSERT_GT(added, 0);
  EXPECT_EQ(set->TPNumber(added), 8);
  EXPECT_EQ(set->TPName(added), "J1-2");
}

TEST_F(TestConnectBoardTest, ConnectorsOfACircuitAndTheirProbes) {
  auto tc = TestBoard();
  edit.BuildTestConnectors(*board, *tc);
  auto circuit = board->Circuits()->Add("Rail", "Rail");
  edit.SetCircuit(circuit);
  std::vector<std::string> parts;
  EXPECT_EQ(edit.CountConnectorsOnCircuit(parts), 0);
  // With nothing found the list still holds one empty text, so its size is no substitute for the
  // returned count.
  EXPECT_EQ(parts, (Texts{""}));
  auto u9 = board->Parts()->Add("U9", qsb::qviSides::qvTop, 60, 5, 1, 1);
  u9->PinAdd1("1", 60, 5, qsb::qviSides::qvTop, board->Nets()->LookUp("N1")->ID(), {}, {});
  u9->PinAdd1("2", 61, 5, qsb::qviSides::qvTop, board->Nets()->LookUp("N2")->ID(), {}, {});
  auto e9 = circuit->AddElement(u9);
  // The included pins bring their nets into the circuit, here N1 and N2. U9 has no connector type,
  // so it does not count itself.
  e9->SetIncludePartPin(1, true);
  e9->SetIncludePartPin(2, true);
  EXPECT_EQ(edit.CountConnectorsOnCircuit(parts), 2);  // J1 (N1, N2) and J3 (N2); J2 is on N3 only
  EXPECT_EQ(parts, (Texts{"J1", "J3"}));
  // Nodes whose nets lead to no test board pin through an element copy: nothing.
  gfGetOrAddFixture(board.get(), "MFK|");
  EXPECT_EQ(edit.AddProbesToCircuitConnectors(*circuit, tc.get()), 0);
  // With J1 in the circuit its copy's pins on N1 and N2 get one test point per node.
  edit.AddPart(j1, false);
  EXPECT_EQ(edit.CountConnectorsOnCircuit(parts), 1);  // an element is not listed
  // The copy of J1 has two pins on N1 and one on N2, yet the result is 2 and not 3, because a node
  // gets a single test point.
  EXPECT_EQ(edit.AddProbesToCircuitConnectors(*circuit, tc.get()), 2);
  EXPECT_EQ(edit.AddProbesToCircuitConnectors(*circuit, tc.get()), 0);  // already probed there
  EXPECT_EQ(edit.AddProbesToCircuitConnectors(*circuit, nullptr), 0);
}

TEST_F(TestConnectBoardTest, EveryConnectorOfTheVideoBoardIsCopiedWithItsConnectedPins) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  const auto video = quorvex::test::ImportSharedGenCad("video.cad", dir);
  ASSERT_TRUE(video.read);
  // TestBoard creates TC in the current product, so the imported one must be current before it is
  // called.
  CurrentSession().SetCurrentProduct(video.product);
  auto vb = video.Board();
  // The board's connectors P1 .. P11 as the engineer types them.
  for (const auto& part : *vb->Parts())
    if (part->Name().size() > 1 && part->Name()[0] == 'P' && std::isdigit(static_cast<unsigned char>(part->Name()[1])))
      part->Device() ? part->Device()->SetDeviceType("CONN") : part->SetPartType("CONN");
  auto tc = TestBoard();
  edit.BuildTestConnectors(*vb, *tc);
  int connectors = 0;
  for (const auto& part : *vb->Parts()) {
    if (part->PartType() != "CONN") continue;
    ++connectors;
    auto copy = tc->Parts()->LookUp(part->Name());
    ASSERT_TRUE(copy) << part->Name();
    int32_t connected = 0;
    for (int32_t i = 1; i <= part->PinCount(); ++i) {
      // A pin whose net ID finds no net is not copied, so only the others count towards the copy's
      // expected pin count.
      auto net = vb->Nets()->LookUpID(part->PinNetID(i));
      if (!net) continue;
      ++connected;
      const std::string key = part->Name() + "-" + std::to_string(i);
      ASSERT_TRUE(vb->TestConnections().Contains(key)) << key;
      auto item = vb->TestConnections().Item(std::string_view(key));
      EXPECT_EQ(item->ToCircuitBoard(), "TC");
      EXPECT_EQ(item->ToPart(), part->Name());
      // Follows the tie to the copy's pin and back again; the way back must end at the pin it
      // started from, even where skipped pins make the two indices differ.
      auto back = tc->TestConnections().Item(std::string_view(part->Name() + "-" + std::to_string(item->ToPin())));
      ASSERT_TRUE(back) << key;
      EXPECT_EQ(back->ToPin(), i);
      // Net IDs belong to their own board, so nets of the two boards are compared by name.
      EXPECT_EQ(tc->Nets()->LookUpID(copy->PinNetID(item->ToPin()))->Name(), net->Name());
    }
    EXPECT_EQ(copy->PinCount(), connected) << part->Name();
  }
  // Keeps the test from passing without having compared a single connector.
  EXPECT_GT(connectors, 0);
}

TEST_F(TestConnectBoardTest, DragTiesAPinOfAnotherBoard) {
  auto tc = TestBoard();
  board->SetVisible(false);  // B overlaps the test board's area; the drag starts on board D
  auto d = product->CircuitBoards().Add("D", "D");
  auto outline = gfGetCBOutlinePolyGon(d.get());
  outline->StartAt(0, 100);
  outline->LineTo(0, 110);
  outline->LineTo(100, 110);
  outline->LineTo(100, 100);
  outline->LineTo(0, 100);
  auto m1 = d->Nets()->Add("M1");
  auto j5 = d->Parts()->Add("J5", qsb::qviSides::qvTop, 50, 105, 2, 0.5f);
  j5->PinAdd1("1", 49, 105, qsb::qviSides::qvTop, m1->ID(), {}, {});
  j5->PinAdd1("2", 51, 105, qsb::qviSides::qvTop, m1->ID(), {}, {});
  j5->SetPartType("CONN");
  // Asks for the copy at 10, 5, a place inside the outlines of both TC and B, which is why B had
  // to be hidden first.
  edit.AddTestConnector(*j5, *tc, 10, 5);
  auto copy = tc->Parts()->LookUp("J5");
  ASSERT_TRUE(copy);
  auto circuit = d->Circuits()->Add("Rail", "Rail");
  edit.SetCircuit(circuit);
  auto control = qsb::Quorvex::Create(std::make_shared<platform::RecordingSurface>());
  qsb::Quorvex& view = *control;
  // The press is at the place of J5's pin 2; the start is remembered as the part and its pin
  // index.
  edit.TestConnectMouseDown(view, 51, 105);
  EXPECT_EQ(edit.FromPart(), j5);
  EXPECT_EQ(edit.FromPinIndex(), 2);
  // A press on no pin clears the start; a release then ties nothing.
  edit.TestConnectMouseDown(view, 30, 103);
  EXPECT_EQ(messages->Last().text, "No pin found.");
  EXPECT_FALSE(edit.FromPart());
  // Empties the list of shown messages, so that the counts below cover only what follows.
  messages->ClearShown();
  edit.TestConnectMouseUp(view, copy->PinX(1), copy->PinY(1));
  EXPECT_TRUE(messages->Shown().empty());
  edit.TestConnectMouseDown(view, 51, 105);
  edit.TestConnectMouseUp(view, 30, 103);  // the start board
  EXPECT_EQ(messages->Last().text, "End the interconnection on another circuit board!");
  edit.TestConnectMouseUp(view, 500, 500);  // outside every board: nothing said
  // The one message is the refusal on the start board. Neither refused release drops the start, so
  // the release further down can still finish the drag without a new press.
  EXPECT_EQ(messages->Shown().size(), 1u);
  // Makes sure that the release point resolves to TC; if B were found there, the next step would
  // test a different board.
  ASSERT_EQ(product->CircuitBoards().Find(copy->PinX(1), copy->PinY(1)), tc);
  edit.TestConnectMouseUp(view, copy->PinX(1), copy->PinY(1));
  EXPECT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(m1->Connect()->ToPart(), "J5");
  // The drag ran from pin 2 of J5 to pin 1 of the copy, so 1 shows that the record follows the end
  // of the drag and not the index of the start pin.
  EXPECT_EQ(m1->Connect()->ToPin(), 1);
  EXPECT_EQ(m1->Connect()->ToCircuitBoard(), "TC");
  EXPECT_TRUE(d->TestConnections().Contains("J5-2"));
}

TEST_F(TestConnectBoardTest, BoardCopiesAndConnectionsSurviveSaveAndOpen) {
  // The product made by SetUp stands outside the session's system. This test saves the session, so
  // it builds its board in a product added to that system.
  CurrentSession().NewModel();
  product = CurrentSession().System().Products().Add("P", "P");
  CurrentSession().SetCurrentProduct(product);
  board = product->CircuitBoards().Add("B", "B");
  auto n1 = board->Nets()->Add("N1");
  auto j = board->Parts()->Add("J1", qsb::qviSides::qvTop, 50, 9, 2, 0.5f);
  j->PinAdd1("1", 49, 9, qsb::qviSides::qvTop, n1->ID(), {}, {});
  j->PinAdd1("2", 51, 9, qsb::qviSides::qvTop, n1->ID(), {}, {});
  j->SetPartType("CONN");
  auto tc = TestBoard();
  edit.BuildTestConnectors(*board, *tc);
  const std::string path = (dir / "tc.qxf").string();
  CurrentSession().SaveProject(path);
  // Drops the model before opening, so that what is checked below comes from the file. The checks
  // go through the reopened product, because the older pointers still hold the objects from before
  // the save.
  CurrentSession().NewModel();
  ASSERT_TRUE(CurrentSession().Open(path)) << CurrentSession().LastFailure();
  auto reopened = CurrentSession().System().Products().Item(std::string_view("P"));
  ASSERT_TRUE(reopened);
  auto b = reopened->CircuitBoards().Item(std::string_view("B"));
  auto t = reopened->CircuitBoards().Item(std::string_view("TC"));
  ASSERT_TRUE(b && t);
  EXPECT_EQ(t->Parameters(1), "TestConnect");
  auto copy = t->Parts()->LookUp("J1");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->PinCount(), 2);
  for (const char* key : {"J1-1", "J1-2"}) {
    ASSERT_TRUE(b->TestConnections().Contains(key)) << key;
    ASSERT_TRUE(t->TestConnections().Contains(key)) << key;
    EXPECT_EQ(b->TestConnections().Item(std::string_view(key))->ToCircuitBoard(), "TC");
    EXPECT_EQ(t->TestConnections().Item(std::string_view(key))->ToCircuitBoard(), "B");
  }
  // Both pins of J1 are on N1, so the net's record names the pair linked last, and it must return
  // from the file unchanged.
  EXPECT_EQ(b->Nets()->LookUp("N1")->Connect()->ToPin(), 2);
  EXPECT_EQ(t->Nets()->LookUp("N1")->Connect()->ToPart(), "J1");
}

}  // namespace
}  // namespace qx::test
