// A click on a board: what the hit test reports for vias, pin pads, parts, hidden layers and
// views, test points, and the events it raises.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Builds a new board before each test: one trace layer seen from the top, three nets and two
// parts, spaced so that a click can meet one object at a time. The event handlers append short
// texts to `events`, so a test checks both which events were raised and their order. Tests go
// through Click unless they need a surface.
class BoardHitTestTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    board = std::make_shared<CircuitBoard>();
    top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    via = board->Nets()->Add("VIA_NET");
    pinNet = board->Nets()->Add("R1_NET");
    smNet = board->Nets()->Add("U1_NET");
    // One round shape, 0.05 in both sizes, shared by the four pads below.
    const int32_t round = board->pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    top->pfAddPad(5, 5, round, via->ID(), 0, 0, 0, "Via (50)", "", static_cast<int32_t>(qviPadType::qvPTVia),
                  0);
    // A surface pad far from its part, labelled with the part and pin.
    top->pfAddPad(8, 1, round, smNet->ID(), 0, 0, 0, "SM Pin: U1-3", "",
                  static_cast<int32_t>(qviPadType::qvPTSMPin), 0);
    // U1 covers x 0.3 to 0.7 and y 3.8 to 4.2, far from its pad at (8, 1), so position cannot link
    // the two. Its pins are added with net 0, which means the net of a click on that pad has to
    // come from the pad.
    u1 = board->Parts()->Add("U1", qviSides::qvTop, 0.5f, 4.0f, 0.4f, 0.4f);
    u1->PinAdd1("1", 0.4f, 4.0f, qviSides::qvTop, 0, {}, {});
    u1->PinAdd1("2", 0.5f, 4.0f, qviSides::qvTop, 0, {}, {});
    u1->PinAdd1("3", 0.6f, 4.0f, qviSides::qvTop, 0, {}, {});
    // R1 covers x 1.5 to 2.5 and y 1.75 to 2.25; later clicks are placed against these edges.
    r1 = board->Parts()->Add("R1", qviSides::qvTop, 2.0f, 2.0f, 1.0f, 0.5f);
    r1->PinAdd1("1", 1.6f, 2.0f, qviSides::qvTop, pinNet->ID(), {}, {});
    r1->PinAdd1("2", 2.4f, 2.0f, qviSides::qvTop, pinNet->ID(), {}, {});
    // Same spots and net as R1's two pins, so a click there meets pad, pin and net together.
    top->pfAddPad(1.6f, 2.0f, round, pinNet->ID(), 0, 0, 0, "", "", 0, 0);
    top->pfAddPad(2.4f, 2.0f, round, pinNet->ID(), 0, 0, 0, "", "", 0, 0);
    board->Events().ClickedOnPart = [this](Part* p) { events.push_back("part " + p->Name()); };
    board->Events().ClickedOnPin = [this](int32_t i) { events.push_back("pin " + std::to_string(i)); };
    board->Events().ClickedOnNet = [this](Net* n) { events.push_back("net " + n->Name()); };
    // The set and the point number arrive as two separate events, so this one records only that a
    // set was reported.
    board->Events().ClickedOnFixture = [this](Fixture*) { events.push_back("set"); };
    board->Events().ClickedOnTestPoint = [this](int32_t i) {
      events.push_back("point " + std::to_string(i));
    };
  }
  BoardHit Click(float x, float y, bool& result) {
    BoardHit hit;
    // Leaves only this click's events in the list, since some tests click more than once.
    events.clear();
    // With no surface there is nothing to measure text on, so these clicks cannot hit a board
    // text.
    result = board->pfHitTestBoard(nullptr, x, y, qviSides::qvTop, hit);
    return hit;
  }

  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top;
  std::shared_ptr<Net> via, pinNet, smNet;
  std::shared_ptr<Part> u1, r1;
  std::vector<std::string> events;
};

TEST_F(BoardHitTestTest, AViaGivesItsNetAndNoPart) {
  bool result = false;
  const BoardHit hit = Click(5, 5, result);
  EXPECT_TRUE(result);
  EXPECT_EQ(hit.part, nullptr);
  EXPECT_EQ(hit.net, via);
  // Comparing the whole list also proves that no part or pin event was raised.
  EXPECT_EQ(events, (std::vector<std::string>{"net VIA_NET"}));
}

TEST_F(BoardHitTestTest, ALabelledPinPadNamesItsPartAndPin) {
  bool result = false;
  const BoardHit hit = Click(8, 1, result);
  EXPECT_EQ(hit.part, u1);
  // The 3 comes from "U1-3" in the pad's label; the click is nowhere near the pin itself.
  EXPECT_EQ(hit.pinIndex, 3);
  EXPECT_EQ(hit.net, smNet);
  EXPECT_EQ(events, (std::vector<std::string>{"part U1", "pin 3", "net U1_NET"}));
}

TEST_F(BoardHitTestTest, APartIsReportedOnItsPinOrInsideItsBodyOnly) {
  bool result = false;
  BoardHit hit = Click(1.6f, 2.0f, result);
  EXPECT_EQ(hit.part, r1);
  EXPECT_EQ(hit.partID, r1->ID());
  EXPECT_EQ(hit.pinIndex, 1);
  // `pinNet` in the hit is a net ID, unlike `net`, which is the object.
  EXPECT_EQ(hit.pinNet, pinNet->ID());
  // The order is fixed: part, then pin, then net.
  EXPECT_EQ(events, (std::vector<std::string>{"part R1", "pin 1", "net R1_NET"}));
  // Inside the part's box, on no pin, no body outline: no part.
  hit = Click(2.0f, 2.2f, result);
  EXPECT_EQ(hit.part, nullptr);
  EXPECT_FALSE(result);
}

TEST_F(BoardHitTestTest, AWireFrameViewSearchesNoPadOrTrace) {
  // The click below is the one that finds VIA_NET in the default view, so only the view can make
  // it miss.
  board->SetView(qviCircuitBoardView::qvDrawWireFrame);
  bool result = false;
  const BoardHit hit = Click(5, 5, result);
  EXPECT_EQ(hit.net, nullptr);
  EXPECT_FALSE(result);
}

TEST_F(BoardHitTestTest, AHiddenOuterLayerFindsPartsWithAnAllowance) {
  bool result = false;
  // R1's right edge is at 2.0 + 1.0 / 2 = 2.5, so this click is 0.0015 outside it.
  EXPECT_EQ(Click(2.5015f, 2.0f, result).part, nullptr);  // just beside R1's box
  // With its layer hidden a part is found by its box plus an allowance, which has to be at least
  // 0.0015 here. While the layer is visible, even a click inside the box needs a pin or a body
  // outline.
  top->SetViewTop(false);
  EXPECT_EQ(Click(2.5015f, 2.0f, result).part, r1);
}

TEST_F(BoardHitTestTest, TestPointsOfSetsDrawnOnBothSidesAreNotReported) {
  auto set = board->Fixtures()->Add("MFK|");
  // No pad or part is near (6, 6), so the result depends on the test point alone.
  set->TPAdd(1, "TP1", 6, 6, qviSides::qvTop, 0.05f);
  bool result = false;
  BoardHit hit = Click(6, 6, result);
  EXPECT_EQ(hit.testPointSet, set);
  EXPECT_EQ(hit.testPointIndex, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"set", "point 1"}));
  // The point stays where it is and only the set's view changes, so the second click misses
  // because of that view.
  set->SetView(qviTestPointsView::qvTPDrawAllBothSides);
  hit = Click(6, 6, result);
  EXPECT_EQ(hit.testPointSet, nullptr);
  EXPECT_FALSE(result);
}

TEST_F(BoardHitTestTest, NetsByIDOrPin) {
  // ID 0 stands for no net and gives null instead of an error.
  EXPECT_EQ(board->pfGetNetByIDOrPin(0, qviSides::qvTop), nullptr);
  EXPECT_EQ(board->pfGetNetByIDOrPin(via->ID(), qviSides::qvTop), via);
  EXPECT_EQ(board->pfGetNetByIDOrPin(8388607, qviSides::qvTop), nullptr);  // a net ID nobody has
  // Starts at a value no net has here, so the check below shows that the call wrote the ID.
  int32_t id = -1;
  EXPECT_EQ(board->pfGetNetNameByIDOrPin(pinNet->ID(), qviSides::qvTop, id, false), "R1_NET");
  EXPECT_EQ(id, pinNet->ID());
}

// A pin whose pad is a polygon is found by the pad's own shape, also off the pad's centre.
TEST_F(BoardHitTestTest, APinOnAPolygonPadIsFoundByThePadsShape) {
  PolyDefEntry square;  // a unit square centred on the origin
  // Corners are offsets from the pad's centre, running from -0.5 to 0.5 on both axes.
  for (const auto& v : {std::array<float, 2>{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
    PolyDefElement el;
    el.VertexType = qviPolyGonElementType::qvPGDLINETO;
    el.EndX = v[0];
    el.EndY = v[1];
    square.Elements.push_back(el);
  }
  square.Width = square.Height = 1;
  board->PolyDefs().push_back(square);
  // The code is the base plus the zero-based index of the last definition, so the square must be
  // in the table first. With one entry this is kPolyDefs + 0.
  const int32_t polyCode = shapecode::kPolyDefs + static_cast<int32_t>(board->PolyDefs().size()) - 1;
  auto padNet = board->Nets()->Add("POLY_NET");
  top->pfAddPad(10, 10, polyCode, padNet->ID(), 0, 0, 0, "", "", 0, 0);
  auto q1 = board->Parts()->Add("Q1", qviSides::qvTop, 10, 10, 1.2f, 1.2f);
  // The pad covers 9.5 to 10.5 on both axes, so this pin lies on it but 0.3 and 0.2 away from the
  // centre that is clicked. A search by distance to the pin alone could miss it.
  q1->PinAdd1("1", 10.3f, 10.2f, qviSides::qvTop, padNet->ID(), {}, {});
  bool result = false;
  const BoardHit hit = Click(10, 10, result);
  EXPECT_TRUE(result);
  EXPECT_EQ(hit.part, q1);
  EXPECT_EQ(hit.pinIndex, 1);
}

// The board's hit test finds the text under the click on the view's surface, within the
// surface's visible area, and raises its event after the others.
TEST_F(BoardHitTestTest, BoardTextsAreMeasuredOnTheViewsSurface) {
  // Sits exactly where BOARD does and is added first, so a search that ignored visibility could
  // report it instead.
  auto hidden = board->TextObjects()->Add("H");
  hidden->SetFontHeight(0.5f);
  hidden->AddText("GONE", 6, 7, 0);
  hidden->SetVisible(false);
  auto label = board->TextObjects()->Add("L");
  label->SetFontHeight(0.5f);
  // Takes index 1, so the expected index 2 proves that the right text of the object was found. At
  // y = 9 it is clear of the click.
  label->AddText("FIRST", 6, 9, 0);
  label->AddText("BOARD", 6, 7, 0);
  board->Events().ClickedOnTextObject = [&](TextObject* t, int32_t i) { events.push_back("text " + t->Text(i)); };
  platform::RecordingSurface surface(1000, 1000, 100);
  // The visible area runs from 0 to 10 on both axes and so contains the click.
  surface.Scale(0, 10, 10, 0);

  BoardHit hit;
  // Cleared by hand, because a call with a surface does not go through Click.
  events.clear();
  ASSERT_TRUE(board->pfHitTestBoard(&surface, 6.3f, 7.2f, qviSides::qvTop, hit));
  EXPECT_EQ(hit.textObject, label);
  EXPECT_EQ(hit.textIndex, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"text BOARD"}));
  // Beside the texts, outside the surface's visible area, or without a surface: no text.
  BoardHit miss;
  // Past the right end of BOARD, which starts at x = 6, though at the same height.
  EXPECT_FALSE(board->pfHitTestBoard(&surface, 8.5f, 7.2f, qviSides::qvTop, miss));
  EXPECT_EQ(miss.textObject, nullptr);
  EXPECT_FALSE(board->pfHitTestBoard(nullptr, 6.3f, 7.2f, qviSides::qvTop, miss));
  // Now 20 to 30 on both axes: the text and the click have not moved, but both are outside the
  // visible area.
  surface.Scale(20, 30, 30, 20);
  EXPECT_FALSE(board->pfHitTestBoard(&surface, 6.3f, 7.2f, qviSides::qvTop, miss));
  // A text over a via: the net's event comes first, the text's last.
  surface.Scale(0, 10, 10, 0);
  label->AddText("VIA", 5, 5, 0);
  BoardHit both;
  events.clear();
  ASSERT_TRUE(board->pfHitTestBoard(&surface, 5.02f, 5.02f, qviSides::qvTop, both));
  // back() on an empty vector is undefined, so the test stops here if nothing was raised.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "text VIA");
}

}  // namespace
}  // namespace qsb
