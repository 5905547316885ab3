// Board-wide part operations (move, mirror, turn over, rotate, scale) and their inverses, part
// colours and group counts, the pads extent, and the side lists of parts.
#include <gtest/gtest.h>

#include <functional>

#include "boardlib/model/circuit_board.h"
#include "boardlib/model/part_types.h"
#include "boardlib/parts/parts.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Applies the operations of Parts that change all parts at once and checks centres, sizes, pins
// and sides together. A Snapshot flattens that state into two lists, so a test can take it before
// an operation, undo the operation and compare. The fixture's two parts differ in side, size and
// pins, and one pin lies on both sides, which makes a swapped or skipped field visible. The
// remaining tests read the board-wide lists, counts and the extent of the pads, whose rules for
// sides are not the same from one method to the next.
struct Snapshot {
  std::vector<float> values;
  std::vector<int32_t> sides;
  bool operator==(const Snapshot&) const = default;
};

class BoardWideTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    code = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.1f, 0.1f, 0, 0);
    u1 = parts.Add("U1", qviSides::qvTop, 1.5f, 2.0f, 1.0f, 0.5f);
    u1->PinAdd1("1", 1.25f, 2.0f, qviSides::qvTop, 1, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
    u1->PinAdd1("2", 1.75f, 2.25f, qviSides::qvTop, 2, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
    j1 = parts.Add("J1", qviSides::qvBottom, 4.0f, 1.0f, 0.25f, 0.75f);
    j1->PinAdd1("1", 4.0f, 0.75f, qviSides::qvBottom, 3, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
    j1->PinAdd1("2", 4.0f, 1.25f, qviSides::qvBoth, 3, qviAccessType::qvATAccessible,
                qviPinConnect::qviPMNone);
    // Gives each real pin the round pad of 0.1 that the extent test needs. Record 0 of the table
    // has side 0 and so keeps shape code 0.
    for (PinRecord& r : parts.pfPinTable()) r.ShapeCode = r.Side ? code : 0;
  }
  // Relies on parts and pins being walked in the same order each time, since values are matched by
  // position. The pin table's empty record is included, so a transform that moved it would be
  // noticed.
  Snapshot Take() {
    Snapshot s;
    for (const auto& part : parts) {
      s.values.insert(s.values.end(), {part->XCenter(), part->YCenter(), part->Width(), part->Height()});
      s.sides.push_back(static_cast<int32_t>(part->Side()));
    }
    for (const PinRecord& r : parts.pfPinTable()) {
      s.values.insert(s.values.end(), {r.X, r.Y});
      s.sides.push_back(r.Side);
    }
    return s;
  }
  // Allows for rounding in the coordinates but wants the sides exactly equal. The size check stops
  // the function before the loop could read past the shorter list.
  static void ExpectNear(const Snapshot& a, const Snapshot& b) {
    ASSERT_EQ(a.values.size(), b.values.size());
    for (size_t i = 0; i < a.values.size(); ++i) EXPECT_NEAR(a.values[i], b.values[i], 1e-5) << i;
    EXPECT_EQ(a.sides, b.sides);
  }

  // Must be declared before parts, which is bound to this board's collection while the fixture is
  // being constructed.
  CircuitBoard board;
  Parts& parts = *board.Parts();
  std::shared_ptr<Part> u1, j1;
  int32_t code = 0;
};

TEST_F(BoardWideTest, EveryTransformIsUndoneByItsInverse) {
  const Snapshot start = Take();
  struct Case {
    const char* name;
    std::function<void()> forward, back;
  };
  // The mirrors, the turn over and the diagonal swap are their own inverses, so they run twice
  // with the same arguments. The move is undone by opposite offsets, and the scaling by 0.5 after
  // 2.
  const Case cases[] = {
      {"move", [&] { parts.psMoveAllParts(2.5f, -1.0f); }, [&] { parts.psMoveAllParts(-2.5f, 1.0f); }},
      {"mirror top to bottom", [&] { parts.psMirrorAllTopToBottom(0); },
       [&] { parts.psMirrorAllTopToBottom(0); }},
      {"mirror left to right", [&] { parts.psMirrorAllLeftToRight(3); },
       [&] { parts.psMirrorAllLeftToRight(3); }},
      {"turn over", [&] { parts.psSwapPartSides(); }, [&] { parts.psSwapPartSides(); }},
      {"diagonal", [&] { parts.psMirrorPinsDiagonal(1, 2); }, [&] { parts.psMirrorPinsDiagonal(1, 2); }},
      {"scale", [&] { parts.psScaleAllParts(2); }, [&] { parts.psScaleAllParts(0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, as otherwise the check below could not tell that this transform
    // made it invalid.
    parts.psBuildPartsSearchTable();
    c.forward();
    EXPECT_FALSE(parts.pfPartsSearchTableValid());
    // Without this check a transform that does nothing would pass, because its inverse would find
    // the start state unchanged.
    EXPECT_FALSE(Take() == start);
    c.back();
    ExpectNear(Take(), start);
  }
}

TEST_F(BoardWideTest, TurningOverSwapsOnlyTopAndBottom) {
  parts.psSwapPartSides();
  EXPECT_EQ(u1->PinSide(1), qviSides::qvBottom);
  EXPECT_EQ(j1->PinSide(1), qviSides::qvTop);
  EXPECT_EQ(j1->PinSide(2), qviSides::qvBoth);
  EXPECT_EQ(parts.pfPinTable()[0].Side, 0);
  parts.psMoveAllParts(1, 1);
  EXPECT_EQ(parts.pfPinTable()[0].X, 0.0f);                   // the empty record stays where it is
  // U1's centre (1.5, 2) moved by (1, 1) is (2.5, 3), and after turning over the part has to be
  // looked for on the bottom.
  EXPECT_EQ(parts.Find(2.5f, 3.0f, qviSides::qvBottom), u1);  // the search table is refilled
}

// The centre goes from 1.5 to 3 while pin 1 stays at 1.25. A caller that wants the pins scaled as
// well cannot count on this method for it.
TEST_F(BoardWideTest, ScalingScalesCentresAndSizesNotPins) {
  parts.psScaleAllParts(2);
  EXPECT_FLOAT_EQ(u1->XCenter(), 3.0f);
  EXPECT_FLOAT_EQ(u1->Width(), 2.0f);
  EXPECT_FLOAT_EQ(u1->PinX(1), 1.25f);
  EXPECT_FLOAT_EQ(u1->PinY(2), 2.25f);
}

TEST_F(BoardWideTest, QuarterTurnsAboutTheBoardCentre) {
  const Snapshot start = Take();
  auto turn = [&](int32_t degrees) {
    // Only the stored angle: the board's own rotation would turn the parts as well.
    board.psParseRotationText("X0Y0Z" + std::to_string(degrees));
    // Set again before each turn, so that all turns share the centre (2, 1) even though the parts
    // have moved meanwhile.
    board.psSetExtents(0, 0, 4, 2);  // centre (2, 1)
    parts.psRotateAllParts(board);
  };
  turn(90);
  // Counter-clockwise about (2, 1): (1.25, 2) -> (1, 0.25).
  EXPECT_NEAR(u1->PinX(1), 1.0f, 1e-5);
  // From the centre the pin is at (-0.75, 1). A quarter turn makes that (-1, -0.75), which is (1,
  // 0.25) on the board.
  EXPECT_NEAR(u1->PinY(1), 0.25f, 1e-5);
  EXPECT_NEAR(u1->XCenter(), 1.0f, 1e-5);
  EXPECT_NEAR(u1->YCenter(), 0.5f, 1e-5);
  // 270 degrees after 90 complete a full turn, so the start state must come back.
  turn(270);
  ExpectNear(Take(), start);
  turn(180);
  turn(180);
  ExpectNear(Take(), start);
  const Snapshot before = Take();
  turn(45);  // not a quarter turn: nothing
  ExpectNear(Take(), before);
}

// The parts are swapped before their pins: a centroid or package origin not set yet is worked
// out from the pins where they still are, then swapped with the rest.
TEST_F(BoardWideTest, ADiagonalSwapTakesAnUnsetCentroidAlong) {
  // The pins at (1, 0) and (3, 0) have their centroid at (2, 0), which the swap turns into (0, 2).
  // Were the pins swapped first, the centroid worked out from them would already be (0, 2) and be
  // swapped back to (2, 0).
  auto p = parts.Add("P9", qviSides::qvTop, 2, 0, 3, 0.5f);
  p->PinAdd("1", 1, 0, qviSides::qvTop);
  p->PinAdd("2", 3, 0, qviSides::qvTop);
  parts.psMirrorPinsDiagonal(0, 0);
  EXPECT_NEAR(p->PinX(1), 0.0f, 1e-6);
  EXPECT_NEAR(p->PinY(1), 1.0f, 1e-6);
  EXPECT_NEAR(p->Centroid(qviAxes::qvXAxis), 0.0f, 1e-6);
  EXPECT_NEAR(p->Centroid(qviAxes::qvYAxis), 2.0f, 1e-6);
  EXPECT_NEAR(p->PackageOrigin(qviAxes::qvXAxis), 0.0f, 1e-6);
  EXPECT_NEAR(p->PackageOrigin(qviAxes::qvYAxis), 2.0f, 1e-6);
}

TEST_F(BoardWideTest, SideListsOfParts) {
  auto bare = parts.Add("X1", qviSides::qvBoth, 0, 0, 0.2f, 0.2f);
  std::vector<int32_t> id, color, fill;
  std::vector<float> minX, minY, maxX, maxY, rotation;
  std::vector<bool> visible;
  std::vector<qviFillStyle> style;
  // Returns how many parts were listed; the lists themselves are filled through the references.
  auto list = [&](qviSides side) {
    return parts.GetPartsMaxMins(side, id, minX, minY, maxX, maxY, color, fill, visible, style, rotation);
  };
  EXPECT_EQ(list(qviSides::qvBoth), 3);
  EXPECT_EQ(list(qviSides::qvTop), 2);  // U1 and the part on both sides
  // U1 comes first, and its box is derived from centre and size: 1.5 - 0.5 = 1 and 2 + 0.25 =
  // 2.25.
  EXPECT_FLOAT_EQ(minX[0], 1.0f);
  EXPECT_FLOAT_EQ(maxY[0], 2.25f);
  EXPECT_EQ(list(qviSides::qvAny), 1);  // only the part on both sides
  // X1, the single part listed for this side, has no pins, so leaving out such parts empties the
  // list.
  parts.SetShowZeroPinParts(false);
  EXPECT_EQ(list(qviSides::qvAny), 0);
  // The lists are sized for all three parts and not for the number returned. A reader has to stop
  // at the returned count; the entries after it are 0.
  EXPECT_EQ(id.size(), 3u);
  for (const auto& part : parts) part->SetVisible(false);
  EXPECT_EQ(list(qviSides::qvBoth), 0);
  EXPECT_EQ(id, std::vector<int32_t>(3, 0));

  std::vector<float> x, y;
  std::vector<int32_t> pen, net;
  parts.GetOutlines(qviSides::qvTop, x, y, pen, net);
  EXPECT_EQ(x.size(), 1u);  // all hidden: the empty record only
  u1->SetVisible(true);
  u1->psBuildOutlineLines(0);
  parts.GetOutlines(qviSides::qvTop, x, y, pen, net);
  EXPECT_EQ(x.size(), u1->pfOutlineLines().size() + 1);
  EXPECT_EQ(pen[0], 0);
  (void)bare;
}

// Every listed part's body records follow the empty record, part after part, in order.
TEST_F(BoardWideTest, OutlinesOfTwoPartsFollowEachOther) {
  u1->psBuildOutlineLines(0);
  j1->psBuildOutlineLines(0);
  const LineArray& a = u1->pfOutlineLines();
  const LineArray& b = j1->pfOutlineLines();
  // Makes sure that both bodies are really drawn, as two empty ones would let the comparison pass
  // without checking anything.
  ASSERT_GE(a.size(), 2u);
  ASSERT_GE(b.size(), 2u);
  std::vector<float> x, y;
  std::vector<int32_t> pen, net;
  parts.GetOutlines(qviSides::qvBoth, x, y, pen, net);
  ASSERT_EQ(x.size(), 1 + a.size() + b.size());
  ASSERT_EQ(y.size(), x.size());
  ASSERT_EQ(pen.size(), x.size());
  ASSERT_EQ(net.size(), x.size());
  EXPECT_EQ(x.at(0), 0.0f);
  EXPECT_EQ(pen.at(0), 0);
  // Starts behind the empty record and runs on through both parts, so a gap or an overlap between
  // them shifts what follows and fails.
  size_t at = 1;
  for (const LineArray* lines : {&a, &b})
    for (const LineRecord& r : *lines) {
      EXPECT_EQ(x.at(at), r.X) << at;
      EXPECT_EQ(y.at(at), r.Y) << at;
      EXPECT_EQ(pen.at(at), r.Pen) << at;
      EXPECT_EQ(net.at(at), r.NetID) << at;
      ++at;
    }
}

TEST_F(BoardWideTest, ColoursCountsAndPadsExtent) {
  u1->SetPartType("RES");
  j1->SetPartType("CAP");
  parts.Add("R9", qviSides::qvBoth)->SetPartType("RES");
  // An empty type and a pin count of 0 set no condition. Sides work differently here than in
  // GetPartsMaxMins: any side counts all three parts, and asking for both sides does not take in
  // J1, which is on the bottom.
  EXPECT_EQ(parts.CountGroup(qviSides::qvAny, "", 0), 3);
  EXPECT_EQ(parts.CountGroup(qviSides::qvTop, "res", 2), 1);
  EXPECT_EQ(parts.CountGroup(qviSides::qvTop, "R*", 0), 1);  // the part on both sides is not on top
  EXPECT_EQ(parts.CountGroup(qviSides::qvBoth, "C*", 0), 0);

  u1->SetPinColor(1, 255);
  u1->SetFillColor(qviSetColor::qvSCScreen, 77);
  u1->SetFillStyle(qviFillStyle::qvFillTransparent);
  parts.ResetPartColors();
  EXPECT_EQ(u1->PinColor(1), 0);
  EXPECT_EQ(u1->FillColor(qviSetColor::qvSCScreen), gfGetPartTypeColor("RES"));
  // The board-wide reset keeps the fill style, unlike ResetColors on a single part, which puts it
  // back to solid.
  EXPECT_EQ(u1->FillStyle(), qviFillStyle::qvFillTransparent);

  // Pads reach 0.05 beyond their pins: 1.25 - 0.05 = 1.2 on the left and 2.25 + 0.05 = 2.3 at the
  // top. The width runs to J1's pads at 4.05, so it is 4.05 - 1.2 = 2.85.
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMin, qviAxes::qvXAxis), 1.2f, 1e-5);
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMax, qviAxes::qvYAxis), 2.3f, 1e-5);
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEWidth, qviAxes::qvXAxis), 2.85f, 1e-5);
  // The centre and the Z axis are not worked out here and answer 0, which must not be taken for a
  // position.
  EXPECT_EQ(parts.PadsExtent(qviMetric::qvMECenter, qviAxes::qvXAxis), 0.0f);
  EXPECT_EQ(parts.PadsExtent(qviMetric::qvMEMin, qviAxes::qvZAxis), 0.0f);
  parts.psMoveAllParts(10, 0);  // kept: not refreshed by moves
  EXPECT_NEAR(parts.PadsExtent(qviMetric::qvMEMin, qviAxes::qvXAxis), 1.2f, 1e-5);
}

// With no pads to narrow them, the extents keep the values the search starts from, and the width
// is -1000000 - 1000000 = -2000000. A negative width thus tells a caller that there was nothing to
// measure.
TEST_F(BoardWideTest, PadsExtentWithoutPins) {
  CircuitBoard empty;
  empty.Parts()->Add("X");
  EXPECT_EQ(empty.Parts()->PadsExtent(qviMetric::qvMEMin, qviAxes::qvXAxis), 1000000.0f);
  EXPECT_EQ(empty.Parts()->PadsExtent(qviMetric::qvMEWidth, qviAxes::qvXAxis), -2000000.0f);
}

}  // namespace
}  // namespace qsb
