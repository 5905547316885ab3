// Placing a board: moves, flips and quarter turns reach every owned object, inverse placements
// restore every coordinate, and points map back into the board's own frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/view_state.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Holds a board with one or more of each kind of owned object, placed off centre so that a wrong
// turn or mirror shows in the numbers. Coordinates() and Sides() flatten the state into lists; a
// test takes them before a placement and compares them after its inverse. An object kind added to
// the board is covered by the round-trip tests only once it is also added to these lists.
class BoardTransformsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    board = std::make_shared<CircuitBoard>();
    // Away from the origin, so that a turn about the datum gives other results than a turn about
    // (0, 0).
    board->SetXDatum(0.5f);
    board->SetYDatum(0.25f);
    top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    // The two view flags must differ, or swapping them in a flip would not show in Sides().
    top->SetViewTop(true);
    top->SetViewBottom(false);
    top->AddTrace(1, 1, 3, 1, 0.01f, 1);
    // 0.05 high around y = 3, so its upper edge is at 3.025; the outline reset test depends on
    // that.
    top->AddPad(qviShapesTypes::qvSTRectangle, 2, 3, 0.1f, 0.05f, 0, 0, 1, qviAccessType::qvATAccessible);
    auto drill = board->DrillCollection()->Add("1");
    drill->DrillAdd(4, 2, 0.03f, true);
    auto part = board->Parts()->Add("U1", qviSides::qvTop, 2.5f, 1.5f, 0.4f, 0.2f);
    // Goes straight into the pin table that the parts share. Record 0 of the table is an empty
    // one, so these two pins are found at indexes 1 and 2.
    board->Parts()->pfAddPinToTable("1", 2.3f, 1.5f, 1, false, 0, part->ID(), "", "U1.1", 0, 0, 0, 1, false,
                                    0);
    board->Parts()->pfAddPinToTable("2", 2.7f, 1.6f, 1, false, 0, part->ID(), "", "U1.2", 0, 0, 0, 2, false,
                                    0);
    auto set = board->Fixtures()->Add("MFK|");
    // On the bottom while the part is on the top, so one flip is checked in both directions.
    set->TPAdd(1, "TP1", 3.5f, 0.5f, qviSides::qvBottom, 0);
    board->SetTextObjects(std::make_shared<TextObjects>());
    board->TextObjects()->Add("T")->AddText("REF", 1.5f, 2.5f, 0);
    // A rectangle of 5 by 4 from the origin, whose fifth vertex returns to the start.
    auto outline = board->Outline()->PolyGon("", "", "");
    outline->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 0, 0);
    outline->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 0, 4);
    outline->VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 5, 4);
    outline->VertexAdd(4, qviPolyGonElementType::qvPGDLINETO, 5, 0);
    outline->VertexAdd(5, qviPolyGonElementType::qvPGDLINETO, 0, 0);
    auto keepOut = std::make_shared<KeepOut>();
    keepOut->SetSide(qviSides::qvTop);
    // A triangle with corners (1, 1), (1, 2) and (2, 2): the half of the unit square above its
    // diagonal.
    keepOut->Outline().VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 1, 1);
    keepOut->Outline().VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 1, 2);
    keepOut->Outline().VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 2, 2);
    keepOut->Outline().VertexAdd(4, qviPolyGonElementType::qvPGDLINETO, 1, 1);
    board->KeepOuts().Add(keepOut);
    // Called last, so that the extents take in everything added above.
    board->psUpdateBoardExtents();
  }

  // Every coordinate of every owned object, and the datum, in one list.
  std::vector<float> Coordinates() {
    // The order is fixed, so two lists of the same contents can be compared by position. The index
    // printed by ExpectNear counts from here: 0 and 1 are the datum, then come the traces.
    std::vector<float> out{board->XDatum(), board->YDatum()};
    auto layer = top;
    for (const LineRecord& r : layer->Lines()) {
      out.push_back(r.X);
      out.push_back(r.Y);
    }
    for (int32_t i = 1; i <= layer->PadsCount(); ++i) {
      out.push_back(layer->PadX(i));
      out.push_back(layer->PadY(i));
    }
    auto drill = board->DrillCollection()->Item(1);
    out.push_back(drill->DrillX(1));
    out.push_back(drill->DrillY(1));
    auto part = board->Parts()->Item(1);
    out.push_back(part->XCenter());
    out.push_back(part->YCenter());
    // Includes the empty record 0, so a placement that shifted it without shifting it back would
    // be noticed too.
    for (const PinRecord& pin : board->Parts()->pfPinTable()) {
      out.push_back(pin.X);
      out.push_back(pin.Y);
    }
    auto set = board->Fixtures()->Item(1);
    out.push_back(set->TPX(1));
    out.push_back(set->TPY(1));
    auto text = board->TextObjects()->Item(1);
    out.push_back(text->TextX(1));
    out.push_back(text->TextY(1));
    for (GCPolyGon* polygon : {board->pfOutlinePolygon().get(), &board->KeepOuts().Item(1)->Outline()})
      for (int32_t i = 1; i <= polygon->VertexCount(); ++i) {
        out.push_back(polygon->VertexLoc(qviAxes::qvXAxis, i));
        out.push_back(polygon->VertexLoc(qviAxes::qvYAxis, i));
      }
    return out;
  }
  static void ExpectNear(const std::vector<float>& a, const std::vector<float>& b) {
    // Must come before the loop, which indexes `b` by the size of `a`. The assertion leaves only
    // this helper, and the calling test runs on. The tolerance below absorbs the rounding of
    // repeated float turns.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "coordinate " << i;
  }
  // Companion to Coordinates() for what a flip changes besides positions: the sides of pins, part,
  // test point and layer, and the layer's view flags. They are plain integers, so they are
  // compared exactly.
  std::vector<int32_t> Sides() {
    std::vector<int32_t> out;
    for (const PinRecord& pin : board->Parts()->pfPinTable()) out.push_back(pin.Side);
    out.push_back(static_cast<int32_t>(board->Parts()->Item(1)->Side()));
    out.push_back(static_cast<int32_t>(board->Fixtures()->Item(1)->TPSide(1)));
    out.push_back(static_cast<int32_t>(top->Surface()));
    out.push_back(top->ViewTop() ? 1 : 0);
    out.push_back(top->ViewBottom() ? 1 : 0);
    return out;
  }

  std::shared_ptr<CircuitBoard> board;
  std::shared_ptr<Layer> top;
};

TEST_F(BoardTransformsTest, InversePlacementsRestoreEveryCoordinate) {
  const std::vector<float> start = Coordinates();
  const std::vector<int32_t> sides = Sides();

  board->SetRotation(3, 90);
  EXPECT_EQ(board->Rotation(), 90);
  EXPECT_NEAR(board->XDatum(), 0.5f, 1e-5f);  // the datum stays where it was
  EXPECT_NEAR(board->YDatum(), 0.25f, 1e-5f);
  const std::vector<float> turned = Coordinates();
  // A quarter turn counter-clockwise about the datum: (2, 3) goes to (0.5 - 2.75, 0.25 + 1.5).
  auto layer = top;
  EXPECT_NEAR(layer->PadX(1), -2.25f, 1e-4f);
  EXPECT_NEAR(layer->PadY(1), 1.75f, 1e-4f);
  // For axis 3 the value is an absolute angle, so going from 90 to 0 turns the contents back by
  // 90. The X axis below works differently: each 180 flips again.
  board->SetRotation(3, 0);
  ExpectNear(Coordinates(), start);

  // Two X flips: the first turns the board over, the second back.
  board->SetRotation(1, 180);
  // Guards the round trip: without it, a flip that did nothing would pass the checks that follow.
  EXPECT_NE(Sides(), sides);
  board->SetRotation(1, 180);  // the same value flips again
  ExpectNear(Coordinates(), start);
  EXPECT_EQ(Sides(), sides);

  // Four counter-clockwise quarter turns about a fulcrum, and four clockwise ones.
  for (auto dir : {qviRotateDirection::qvDCCLKW, qviRotateDirection::qvDCLKW}) {
    // The fulcrum (1, 2) is not the datum, so the datum itself travels and has to come back. Four
    // steps of 90 make 360, which is stored as 0.
    for (int i = 0; i < 4; ++i) board->Rotate(dir, qviAxes::qvZAxis, 1.0f, 2.0f);
    EXPECT_EQ(board->Rotation(), 0);
    ExpectNear(Coordinates(), start);
  }
  (void)turned;
}

TEST_F(BoardTransformsTest, FlipsKeepTheFulcrumAndSwapSides) {
  const std::vector<int32_t> sides = Sides();
  // Mirroring about y = 2 turns y into 4 - y: the pad goes from 3 to 1 and the text from 2.5 to
  // 1.5.
  board->Rotate(qviRotateDirection::qvDCLKW, qviAxes::qvXAxis, 0.0f, 2.0f);
  EXPECT_EQ(board->Rotation(1), 180);
  // Mirrored about y = 2: the pad at (2, 3) lands at (2, 1); the text follows the same line.
  auto layer = top;
  EXPECT_NEAR(layer->PadY(1), 1.0f, 1e-4f);
  EXPECT_NEAR(board->TextObjects()->Item(1)->TextY(1), 1.5f, 1e-4f);
  EXPECT_EQ(board->Parts()->Item(1)->Side(), qviSides::qvBottom);
  // Index 1 is the first real pin, and 2 is the table's number for the bottom side.
  EXPECT_EQ(board->Parts()->pfPinTable()[1].Side, 2);
  EXPECT_EQ(board->Fixtures()->Item(1)->TPSide(1), qviSides::qvTop);
  EXPECT_FALSE(layer->ViewTop());
  EXPECT_TRUE(layer->ViewBottom());
  // A mirror turns the lowest edge into the highest, so the limits must be put back in order after
  // it.
  EXPECT_LE(board->MinY(), board->MaxY());
  // The same flip is its own inverse: 4 - 1 gives 3 again and the stored 180 returns to 0.
  board->Rotate(qviRotateDirection::qvDCLKW, qviAxes::qvXAxis, 0.0f, 2.0f);
  EXPECT_EQ(board->Rotation(1), 0);
  EXPECT_EQ(Sides(), sides);
  EXPECT_NEAR(layer->PadY(1), 3.0f, 1e-4f);
}

// A board turned over by its Rotation mirrors its layers without moving them: the layer's kept
// polylines are built again from the mirrored traces.
TEST_F(BoardTransformsTest, TurningOverRenewsTheKeptPolyLines) {
  for (const int32_t axis : {1, 2}) {
    SCOPED_TRACE(axis);
    // Taken anew for each axis, since the second pass starts from a board already turned over
    // about X. The list must keep its old values through the flip, because the last check compares
    // against it.
    const auto before = top->PolyLines(0);
    ASSERT_EQ(before->Count(), 1);
    board->SetRotation(axis, 180);
    const auto after = top->PolyLines(0);
    // Built from the trace as it is now, which makes it the reference for the kept list. Both come
    // from the same mirrored numbers, so exact equality is expected.
    const auto fresh = top->PolyLine(1);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(after->Count(), 1);
    ASSERT_EQ(after->Item(1)->VertexCount(), fresh->VertexCount());
    for (int32_t v = 1; v <= fresh->VertexCount(); ++v)
      for (const auto a : {qviAxes::qvXAxis, qviAxes::qvYAxis})
        EXPECT_EQ(after->Item(1)->VertexLoc(a, v), fresh->VertexLoc(a, v)) << v;
    // Rules out that both lists agree only because nothing was mirrored. Turning about X changes Y
    // and turning about Y changes X, so the coordinate is chosen by axis.
    EXPECT_NE(after->Item(1)->VertexLoc(axis == 1 ? qviAxes::qvYAxis : qviAxes::qvXAxis, 1),
              before->Item(1)->VertexLoc(axis == 1 ? qviAxes::qvYAxis : qviAxes::qvXAxis, 1));
  }
}

TEST_F(BoardTransformsTest, RotationValuesThatCannotBeAppliedChangeNothing) {
  const std::vector<float> start = Coordinates();
  board->SetRotation(3, 45);  // not a quarter turn: refused, not stored without turning
  EXPECT_EQ(board->Rotation(), 0);
  // Axes 1 and 2 only turn the board over, so a quarter turn about them is refused as well.
  board->SetRotation(1, 90);
  EXPECT_EQ(board->Rotation(1), 0);
  ExpectNear(Coordinates(), start);
  // Negative angles are brought into range first: -90 + 360 = 270.
  board->SetRotation(3, -90);  // the same as 270
  EXPECT_EQ(board->Rotation(), 270);
  board->SetRotation(0, 0);  // axis 0 is Z
  ExpectNear(Coordinates(), start);
}

TEST_F(BoardTransformsTest, MoveShiftsContentsAndTheBoardsOwnFields) {
  // Read before the move, because the checks below compare against the old limits.
  const float minX = board->MinX(), maxY = board->MaxY();
  board->Move(1, 2);
  EXPECT_FLOAT_EQ(board->OffsetX(), 1);
  EXPECT_FLOAT_EQ(board->OffsetY(), 2);
  // The datum travels with the contents: 0.5 + 1.
  EXPECT_FLOAT_EQ(board->XDatum(), 1.5f);
  EXPECT_FLOAT_EQ(board->pfCadOriginY(), 2);
  EXPECT_FLOAT_EQ(board->pfAccumulatedMoveX(), 1);
  EXPECT_FLOAT_EQ(board->MinX(), minX + 1);
  EXPECT_FLOAT_EQ(board->MaxY(), maxY + 2);
  // The first pin was placed at 2.3 and moves by 1.
  EXPECT_FLOAT_EQ(board->Parts()->pfPinTable()[1].X, 3.3f);
  EXPECT_FLOAT_EQ(board->Parts()->pfPinTable()[0].X, 0.0f);  // the empty record stays
  EXPECT_FLOAT_EQ(board->KeepOuts().Item(1)->Outline().VertexLoc(qviAxes::qvXAxis, 1), 2);
  // The moved part is found at its new place.
  EXPECT_EQ(board->Parts()->Find(3.5f, 3.5f, qviSides::qvTop), board->Parts()->Item(1));
}

TEST_F(BoardTransformsTest, ExtentsComeFromTheOutlineAndTheContents) {
  // The other contents lie inside the 5 by 4 outline, so it alone sets these limits.
  EXPECT_FLOAT_EQ(board->MinX(), 0);
  EXPECT_FLOAT_EQ(board->MaxX(), 5);
  EXPECT_FLOAT_EQ(board->MaxY(), 4);
  CircuitBoard empty;
  // A board with nothing on it reports a 10 by 10 area instead of an empty or inverted one.
  EXPECT_EQ((std::vector<float>{empty.MinX(), empty.MinY(), empty.MaxX(), empty.MaxY()}),
            (std::vector<float>{0, 0, 10, 10}));
  // A drill point outside the outline widens the extents.
  board->DrillCollection()->Item(1)->DrillAdd(7, 1, 0.03f, true);
  board->psUpdateBoardExtents();
  // Only a lower bound: the hole's centre is at 7, and the test leaves open how much its size
  // adds.
  EXPECT_GE(board->MaxX(), 7);
}

TEST_F(BoardTransformsTest, PointsMapBackIntoTheBoardsFrame) {
  // The move comes first, so the accumulated offset is (1, 0) when the board is turned and both
  // steps have to be undone.
  board->Move(1, 0);
  board->SetRotation(3, 90);
  // The centre is fixed by the turn back; a vector turns about the origin without the move.
  float x = 1, y = 0;
  // With true the pair is a direction: undoing 90 degrees turns (1, 0) clockwise into (0, -1), and
  // the move is left out.
  board->psUnrotateBoardPoint(x, y, true);
  EXPECT_NEAR(x, 0, 1e-5f);
  EXPECT_NEAR(y, -1, 1e-5f);
  const float cx = board->XCenter(), cy = board->YCenter();
  // One unit right of the centre. Turned back about the centre it lies one unit below, and then
  // the accumulated move is subtracted.
  x = cx + 1;
  y = cy;
  board->psUnrotateBoardPoint(x, y, false);
  EXPECT_NEAR(x, cx - board->pfAccumulatedMoveX(), 1e-4f);
  EXPECT_NEAR(y, cy - 1 - board->pfAccumulatedMoveY(), 1e-4f);
  // Gives a single coordinate of the same mapping; with true it is the Y value.
  EXPECT_NEAR(board->pfUnrotateBoardCoord(cx + 1, cy, true), cy - 1 - board->pfAccumulatedMoveY(), 1e-4f);
}

TEST_F(BoardTransformsTest, RotationTextsSetAllThreeAxes) {
  CircuitBoard b;
  b.psParseRotationText("X0Y180Z90");
  EXPECT_EQ((std::vector<int32_t>{b.Rotation(1), b.Rotation(2), b.Rotation(3)}),
            (std::vector<int32_t>{0, 180, 90}));
  // Letters of either case are read, and the text replaces the whole rotation: the 180 about Y
  // from the first text becomes 0.
  b.psParseRotationText("x180y0z270");
  EXPECT_EQ((std::vector<int32_t>{b.Rotation(1), b.Rotation(2), b.Rotation(3)}),
            (std::vector<int32_t>{180, 0, 270}));
  // A Z angle no quarter turn gives reads as none, as the setter would refuse it.
  b.psParseRotationText("X0Y0Z45");
  // The angle was 270 before, so 0 shows that the text overwrites it, where SetRotation would
  // leave the old value in place.
  EXPECT_EQ(b.Rotation(3), 0);
}

TEST_F(BoardTransformsTest, ReversingTheStackSwapsViewsButNotBothSidedLayers) {
  auto both = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "");
  both->SetViewTop(true);
  both->SetViewBottom(true);
  // Taken after the extra layer is added and just before the call, so only the reversal can make a
  // difference.
  const std::vector<float> start = Coordinates();
  board->ReverseLayerStack();
  EXPECT_TRUE(both->ViewTop());
  EXPECT_TRUE(both->ViewBottom());
  // Unlike a flip, this changes the layer's side while every listed coordinate stays where it was.
  EXPECT_EQ(top->Surface(), qviSides::qvBottom);
  ExpectNear(Coordinates(), start);
}

TEST_F(BoardTransformsTest, DragOutlineAndPointQueries) {
  board->SetDrag(true);
  // A reference into the shared model state, so it shows the values of whichever board was dragged
  // last, including the bare one below.
  const DragState& drag = ModelRootState().drag;
  EXPECT_FLOAT_EQ(drag.width, 5);
  EXPECT_FLOAT_EQ(drag.height, 4);
  EXPECT_FLOAT_EQ(drag.centreX, 2.5f);
  EXPECT_TRUE(drag.inProgress);
  // Without an outline or outline layer the extents give the drag box.
  CircuitBoard bare;
  // The box is filled in with false as well; its width of 10 comes from the default extents of an
  // empty board.
  bare.SetDrag(false);
  EXPECT_FLOAT_EQ(drag.width, 10);

  bool hit = false;
  EXPECT_TRUE(board->pfPointOnBoard(2, 2, qviSides::qvTop, hit));
  EXPECT_FALSE(board->pfPointOnBoard(6, 2, qviSides::qvTop, hit));
  EXPECT_TRUE(board->pfPointInBoardOutline(4.9f, 3.9f));

  // At (1.2, 1.8) y is greater than x, so the point is above the diagonal and inside the triangle.
  EXPECT_EQ(board->FindKeepout(1.2f, 1.8f, qviSides::qvTop, qviKeepoutType::qvKONone),
            board->KeepOuts().Item(1));
  EXPECT_EQ(board->FindKeepout(1.2f, 1.8f, qviSides::qvBottom, qviKeepoutType::qvKONone), nullptr);
  // Inside the triangle's bounding box but below its diagonal, so a test against the box alone
  // would wrongly find it.
  EXPECT_EQ(board->FindKeepout(1.8f, 1.2f, qviSides::qvTop, qviKeepoutType::qvKONone), nullptr);
}

TEST_F(BoardTransformsTest, ResetOutlineAndFirstFigure) {
  auto polygon = board->ResetOutline();
  ASSERT_NE(polygon, nullptr);
  // Rebuilt as the rectangle around the trace layer and the parts.
  EXPECT_TRUE(polygon->Closed());
  // The fixture's outline had five vertices; the rebuilt one is closed without repeating its first
  // corner.
  ASSERT_EQ(polygon->VertexCount(), 4);
  EXPECT_TRUE(polygon->Visible());
  // The trace starts at x = 1 and is 0.01 wide; its half width is not added, or this would be
  // 0.995.
  EXPECT_FLOAT_EQ(polygon->Min(qviAxes::qvXAxis), 1.0f);
  EXPECT_FLOAT_EQ(polygon->Max(qviAxes::qvYAxis), 3.025f);  // the pad's upper edge
  CircuitBoard none;
  // With no layers or parts there is nothing to enclose, so the result is null and not a default
  // rectangle.
  EXPECT_EQ(none.ResetOutline(), nullptr);

  // Two figures: only the first stays.
  CircuitBoard two;
  auto outline = two.Outline()->PolyGon("", "", "");
  outline->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, 0, 0);
  outline->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, 0, 1);
  outline->VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, 1, 1);
  // A second start vertex begins a new figure, so the cut falls just before it and three vertices
  // remain.
  outline->VertexAdd(4, qviPolyGonElementType::qvPGDStartAt, 5, 5);
  outline->VertexAdd(5, qviPolyGonElementType::qvPGDLINETO, 5, 6);
  two.psKeepFirstOutlineFigure();
  EXPECT_EQ(outline->VertexCount(), 3);
}

TEST_F(BoardTransformsTest, BoardsMoveBetweenProductsUnderUniqueKeys) {
  auto system = System::Create();
  auto a = system->Products().Add("A");
  auto b = system->Products().Add("B");
  auto first = a->CircuitBoards().Add("X", "X");
  // Both products now hold a board under the key "X", which sets up the clash for the move below.
  b->CircuitBoards().Add("X", "X");
  // A null target is ignored, and the board stays in its product.
  first->MoveToProduct(nullptr);
  EXPECT_EQ(a->CircuitBoards().Count(), 1);
  first->MoveToProduct(b.get());
  EXPECT_EQ(a->CircuitBoards().Count(), 0);
  EXPECT_EQ(b->CircuitBoards().Count(), 2);
  // The back pointer has to change along with the two collections.
  EXPECT_EQ(first->Container(), b.get());
  // "X" is taken in the target, so the arriving board gets another key. It must also be filed
  // under that key, which the lookup below confirms.
  EXPECT_NE(first->Key(), "X");
  EXPECT_EQ(b->CircuitBoards().Item(first->Key()), first);
}

TEST_F(BoardTransformsTest, HoleReferencesJoinTheSharedHoleTable) {
  CircuitBoard b;
  // The text holds x, y and an optional rotation.
  b.HoleRef("", "MH1", "(1, 2, 90)");
  b.HoleRef("", "MH2", "(3, 4)");
  // Two references make three entries because the first slot is not one of them; the second
  // reference is therefore at index 2.
  ASSERT_EQ(b.pfHoleRefs().size(), 3u);
  const auto& holes = ModelRootState().holes;
  const auto [kind, index] = b.pfHoleRefs()[2];
  EXPECT_EQ(kind, 3);
  // The stored index is one-based: it equals the table's size for the newest hole, and 1 is
  // subtracted to read it. The table is shared between boards, so the test counts back from its
  // end and does not assume that it started empty.
  ASSERT_EQ(index, static_cast<int32_t>(holes.size()));
  EXPECT_EQ(holes[static_cast<size_t>(index - 1)].PadStack, "MH2");
  // No third number was given for MH2, so its rotation is 0.
  EXPECT_EQ(holes[static_cast<size_t>(index - 1)].Rotation, 0.0f);
  EXPECT_EQ(holes[static_cast<size_t>(index - 2)].Rotation, 90.0f);
}

TEST_F(BoardTransformsTest, ResetLayersViewsShowsOuterLayersOnTheirOwnSide) {
  auto silk = board->Layers()->Add("SilkBottom", qviLayerTypes::qvLTSilkScreen, "Bottom");
  // The key is passed by pointer and so needs a named string.
  std::string innerKey = "INNER";
  auto lower = board->Layers()->Add("Inner", qviLayerTypes::qvLTTrace, "Mid1", &innerKey);
  auto mask = board->Layers()->Add("Mask", qviLayerTypes::qvLTSolderMask, "Top");
  auto outline = board->Layers()->Add("Outline", qviLayerTypes::qvLTOutline, "");
  // Both flags start as true, so every false below must come from the reset.
  for (const auto& layer : {silk, lower, mask, outline}) {
    layer->SetViewTop(true);
    layer->SetViewBottom(true);
  }
  // Hidden beforehand for the same reason: the last check can pass only if the reset shows it
  // again.
  board->pfOutlinePolygon()->SetVisible(false);
  board->ResetLayersViews();
  auto views = [](const std::shared_ptr<Layer>& l) {
    return std::vector<bool>{l->ViewTop(), l->ViewBottom()};
  };
  EXPECT_EQ(views(top), (std::vector<bool>{true, false}));
  // A silk screen layer counts as an outer layer and is shown from its own side only.
  EXPECT_EQ(views(silk), (std::vector<bool>{false, true}));
  EXPECT_EQ(views(lower), (std::vector<bool>{false, false}));
  // Being on the top is not enough: a solder mask is hidden from both sides, like the inner trace
  // layer and the outline layer.
  EXPECT_EQ(views(mask), (std::vector<bool>{false, false}));
  EXPECT_EQ(views(outline), (std::vector<bool>{false, false}));
  EXPECT_TRUE(board->pfOutlinePolygon()->Visible());
}

}  // namespace
}  // namespace qsb
