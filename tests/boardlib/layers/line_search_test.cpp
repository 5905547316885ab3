#include <gtest/gtest.h>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LineSearchTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    test::LibraryTest::SetUp();
    round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
    square = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.1f, 0.1f, 0, 0);
  }
  HitRecord& Hit() { return State().layers.hit; }
  CircuitBoard board;
  int32_t round = 0, square = 0;
};

TEST_F(LineSearchTest, VertexBeatsACloserTraceAndTheNearestVertexWins) {
  LineArray lines = {{0, 0, round, 0, 0}, {0, 0, 2, 4, 0}, {1, 0, 1, 4, 0}, {1.01f, 0, 2, 5, 0}, {2, 0, 1, 5, 0}};
  // (1.005, 0) lies on the first trace and 0.005 from two vertices (1, 0) and (1.01, 0).
  ASSERT_TRUE(gfFindAtPointInLineArray(lines, 0, false, 1.004f, 0, false, 0, 0, &board, nullptr, false, false));
  EXPECT_TRUE(Hit().VertexHit);
  EXPECT_EQ(Hit().HitX, 1.0f);
  EXPECT_EQ(Hit().HitNet, 4);
  EXPECT_EQ(Hit().HitPen, 1);
}

TEST_F(LineSearchTest, TraceFootPointWithNetBit30Cleared) {
  LineArray lines = {{0, 0, round, 0, 0}, {0, 0, 2, 7 | pen::kNetFlag, 0}, {1, 0, 1, 7 | pen::kNetFlag, 0}};
  ASSERT_TRUE(gfFindAtPointInLineArray(lines, 0, false, 0.5f, 0.005f, false, 0, 0, &board, nullptr, false, false));
  EXPECT_FALSE(Hit().VertexHit);
  EXPECT_NEAR(Hit().HitX, 0.5f, 0.0001f);  // the foot keeps the distance from the start
  EXPECT_EQ(Hit().HitNet, 7);
  EXPECT_FLOAT_EQ(Hit().TraceWidth, 0.02f);
  EXPECT_FALSE(gfFindAtPointInLineArray(lines, 0, false, 0.5f, 0.5f, false, 0, 0, &board, nullptr, false, false));
}

TEST_F(LineSearchTest, PadWithoutNetDoesNotStopATraceLayerSearch) {
  LineArray lines = {{0, 0, square, 0, 0}, {5, 5, 3, 0, 0}, {5, 5, 3, 9, 0}};
  ASSERT_TRUE(gfFindAtPointInLineArray(lines, 0, false, 5.01f, 5, false, 0, 0, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitIndex, 2);
  EXPECT_EQ(Hit().HitNet, 9);
  EXPECT_FLOAT_EQ(Hit().PadWidth, 0.1f);
  EXPECT_EQ(Hit().HitAperture, square);
  // A non-zero StopAtFirst ends at the first pad.
  ASSERT_TRUE(gfFindAtPointInLineArray(lines, 5, false, 5.01f, 5, false, 0, 0, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitIndex, 1);
  // The net filter passes only pads of its nets.
  EXPECT_FALSE(gfFindAtPointInLineArray(lines, 5, false, 5.01f, 5, true, 3, 4, &board, nullptr, false, false));
}

TEST_F(LineSearchTest, ArcEndIsTestedAsArcByPointSearchAndSkippedByThroughSearch) {
  // Counter-clockwise quarter arc of radius 1 about the origin from (1,0) to (0,1).
  LineArray lines = {{0, 0, round, 0, 0}, {1, 0, 2, 3, 0}, {-1, 0, 8003, 3, 0}, {0, 1, 1, 3, 0}};
  const float p = 0.70710678f;
  ASSERT_TRUE(gfFindAtPointInLineArray(lines, 0, false, p, p, false, 0, 0, &board, nullptr, false, false));
  EXPECT_TRUE(Hit().ArcHit);
  EXPECT_FLOAT_EQ(Hit().ArcCentreX, 0);
  EXPECT_NEAR(Hit().ArcPointX, p, 1e-5);
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 0.5f, 0.5f, &board, nullptr, 0.01f), 0);
  // A point on the chord is not on the arc.
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 0.5f, 0.5f, &board, nullptr, 0), 0);
}

TEST_F(LineSearchTest, ThroughPointAndCrossingSearches) {
  LineArray lines = {{0, 0, round, 0, 0}, {0, 0, 2, 6, 0}, {2, 0, 1, 6, 0}, {2, 2, 1, 6, 0}};
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1, 0.005f, &board, nullptr, 0), 2);
  EXPECT_EQ(Hit().HitNet, 6);
  EXPECT_FLOAT_EQ(Hit().SegEndX, 2);
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 2.005f, 1, &board, nullptr, 0), 3);

  const std::vector<int32_t> segments = {0, 1, 2, 3};
  EXPECT_EQ(gfFindCrossingTrace(lines, segments, 1.5f, 1, 2.5f, 1, &board, nullptr), 3);
  EXPECT_EQ(Hit().HitIndex, 3);
  EXPECT_EQ(gfFindCrossingTrace(lines, segments, 5, 5, 6, 6, &board, nullptr), 0);
}

TEST_F(LineSearchTest, CornerSearchKeepsToItsNet) {
  LineArray lines = {{0, 0, 2, 4, 0}, {1, 0, 1, 4, 0}, {3, 3, 2, 5, 0}, {4, 3, 1, 5, 0}};
  const std::vector<int32_t> segments = {0, 1, 2, 3};
  float cx = 0, cy = 0;
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 3.01f, 3, 0.05f, cx, cy, 5), 3);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(Hit().HitNet, 5);
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 0.99f, 0, 0.05f, cx, cy, 5), 0);
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 0.99f, 0, 0.05f, cx, cy, 0), 1);
}

TEST_F(LineSearchTest, PointOnArc) {
  float ox = 0, oy = 0;
  EXPECT_TRUE(gfPointOnArc(-1, 0, 1, 0, 0, 0, 1, 0, 0, 0.002f, ox, oy));  // full circle
  EXPECT_FALSE(gfPointOnArc(0, -1, 1, 0, 0, 0, 0, 1, 1, 0.002f, ox, oy));  // outside the CCW quarter
  EXPECT_TRUE(gfPointOnArc(0, -1, 1, 0, 0, 0, 0, 1, 0, 0.002f, ox, oy));   // on the CW three quarters
  EXPECT_FALSE(gfPointOnArc(0, 1.1f, 1, 0, 0, 0, 0, 1, 1, 0.002f, ox, oy));
}

}  // namespace
}  // namespace qsb
