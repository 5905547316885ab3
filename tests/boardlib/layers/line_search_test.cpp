/*
 * Checks the searches that find pads, vertices, traces, arcs and corners in a line array. They
 * walk records in order, a select giving the shape for what follows and a draw forming a segment
 * with the point before it. Details of a hit go to one hit record in the layers module's state,
 * which the next search may overwrite, so a test reads or copies it first. The trace searches
 * return the index of the draw found, with 0 for none. A final randomised test holds the corner
 * index to the answers of the plain walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/line_search.h"
#include "boardlib/layers/trace_corner_index.h"
#include "boardlib/model/circuit_board.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

class LineSearchTest : public test::LibraryTest {
 protected:
  // The shape codes belong to this board's tables, so the searches must be given the same board to
  // get the sizes back.
  void SetUp() override {
    test::LibraryTest::SetUp();
    round = board.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
    square = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.1f, 0.1f, 0, 0);
  }
  // A reference to the shared state, not a copy, so values kept across another search have to be
  // copied out.
  HitRecord& Hit() { return LayersState().hit; }
  CircuitBoard board;
  int32_t round = 0, square = 0;
};

TEST_F(LineSearchTest, VertexBeatsACloserTraceAndTheNearestVertexWins) {
  // The searched X of 1.004 is 0.004 from the vertex at 1 and 0.006 from the one at 1.01. Both are
  // within the aperture's half width of 0.01, and the nearer one gives net 4.
  LineArray lines = {
      {0, 0, round, 0, 0}, {0, 0, 2, 4, 0}, {1, 0, 1, 4, 0}, {1.01f, 0, 2, 5, 0}, {2, 0, 1, 5, 0}};
  // (1.005, 0) lies on the first trace and 0.005 from two vertices (1, 0) and (1.01, 0).
  ASSERT_TRUE(
      gfFindAtPointInLineArray(lines, 0, false, 1.004f, 0, false, 0, 0, &board, nullptr, false, false));
  EXPECT_TRUE(Hit().VertexHit);
  EXPECT_EQ(Hit().HitX, 1.0f);
  EXPECT_EQ(Hit().HitNet, 4);
  EXPECT_EQ(Hit().HitPen, 1);
}

TEST_F(LineSearchTest, TraceFootPointWithNetBit30Cleared) {
  LineArray lines = {{0, 0, round, 0, 0}, {0, 0, 2, 7 | pen::kNetFlag, 0}, {1, 0, 1, 7 | pen::kNetFlag, 0}};
  ASSERT_TRUE(
      gfFindAtPointInLineArray(lines, 0, false, 0.5f, 0.005f, false, 0, 0, &board, nullptr, false, false));
  EXPECT_FALSE(Hit().VertexHit);
  // The distance from the start is measured to the searched point, sqrt(0.5² + 0.005²), about
  // 0.500025, and laid off along the trace. This is why X is compared with a tolerance.
  EXPECT_NEAR(Hit().HitX, 0.5f, 0.0001f);  // the foot keeps the distance from the start
  EXPECT_EQ(Hit().HitNet, 7);
  EXPECT_FLOAT_EQ(Hit().TraceWidth, 0.02f);
  EXPECT_FALSE(
      gfFindAtPointInLineArray(lines, 0, false, 0.5f, 0.5f, false, 0, 0, &board, nullptr, false, false));
}

TEST_F(LineSearchTest, PadWithoutNetDoesNotStopATraceLayerSearch) {
  // Two pads lie on the same spot, the first without a net. With StopAtFirst 0 the walk goes on to
  // record 2, which has net 9; with 5 it ends at record 1.
  LineArray lines = {{0, 0, square, 0, 0}, {5, 5, 3, 0, 0}, {5, 5, 3, 9, 0}};
  ASSERT_TRUE(
      gfFindAtPointInLineArray(lines, 0, false, 5.01f, 5, false, 0, 0, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitIndex, 2);
  EXPECT_EQ(Hit().HitNet, 9);
  EXPECT_FLOAT_EQ(Hit().PadWidth, 0.1f);
  EXPECT_EQ(Hit().HitAperture, square);
  // A non-zero StopAtFirst ends at the first pad.
  ASSERT_TRUE(
      gfFindAtPointInLineArray(lines, 5, false, 5.01f, 5, false, 0, 0, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitIndex, 1);
  // The net filter passes only pads of its nets.
  EXPECT_FALSE(
      gfFindAtPointInLineArray(lines, 5, false, 5.01f, 5, true, 3, 4, &board, nullptr, false, false));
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
  // The reach is 0, but the point is 0.005 from the centre line and the trace's half width is
  // 0.01, so it still hits. The result 2 is the draw that ends the segment, not its move.
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1, 0.005f, &board, nullptr, 0), 2);
  EXPECT_EQ(Hit().HitNet, 6);
  EXPECT_FLOAT_EQ(Hit().SegEndX, 2);
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 2.005f, 1, &board, nullptr, 0), 3);

  const std::vector<int32_t> segments = {0, 1, 2, 3};
  // The probe from (1.5, 1) to (2.5, 1) crosses the vertical trace at X = 2, which is the segment
  // ending at record 3.
  EXPECT_EQ(gfFindCrossingTrace(lines, segments, 1.5f, 1, 2.5f, 1, &board, nullptr), 3);
  EXPECT_EQ(Hit().HitIndex, 3);
  EXPECT_EQ(gfFindCrossingTrace(lines, segments, 5, 5, 6, 6, &board, nullptr), 0);
}

TEST_F(LineSearchTest, CornerSearchKeepsToItsNet) {
  LineArray lines = {{0, 0, 2, 4, 0}, {1, 0, 1, 4, 0}, {3, 3, 2, 5, 0}, {4, 3, 1, 5, 0}};
  const std::vector<int32_t> segments = {0, 1, 2, 3};
  float cx = 0, cy = 0;
  // The nearest corner is the move at record 2, yet the result is 3, because a corner is reported
  // through the draw it belongs to. The corner's own coordinates come back in cx and cy.
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 3.01f, 3, 0.05f, cx, cy, 5), 3);
  EXPECT_EQ(cx, 3);
  EXPECT_EQ(Hit().HitNet, 5);
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 0.99f, 0, 0.05f, cx, cy, 5), 0);
  // Net 0 accepts any net, so the corner at (1, 0), refused for net 5 just before, is now found.
  EXPECT_EQ(gfFindTraceCorner(lines, segments, 0.99f, 0, 0.05f, cx, cy, 0), 1);
}

TEST_F(LineSearchTest, PointOnArc) {
  float ox = 0, oy = 0;
  // The arguments are the point, then the arc's start, centre and end. Equal start and end mean a
  // full circle, so the opposite point (-1, 0) is on it.
  EXPECT_TRUE(gfPointOnArc(-1, 0, 1, 0, 0, 0, 1, 0, 0, 0.002f, ox, oy));   // full circle
  EXPECT_FALSE(gfPointOnArc(0, -1, 1, 0, 0, 0, 0, 1, 1, 0.002f, ox, oy));  // outside the CCW quarter
  // Clockwise from (1, 0) to (0, 1) passes through (0, -1); counter-clockwise it does not. In the
  // last call the point is 0.1 off the radius, far beyond the 0.002 tolerance.
  EXPECT_TRUE(gfPointOnArc(0, -1, 1, 0, 0, 0, 0, 1, 0, 0.002f, ox, oy));   // on the CW three quarters
  EXPECT_FALSE(gfPointOnArc(0, 1.1f, 1, 0, 0, 0, 0, 1, 1, 0.002f, ox, oy));
}

// Bit 30 of a record's net ID is a flag: the net filter and the corner search compare the net
// without it.
TEST_F(LineSearchTest, NetComparisonsIgnoreTheFlagBit) {
  const int32_t flagged = 5 | pen::kNetFlag;
  LineArray pads = {{0, 0, square, 0, 0}, {5, 5, 3, flagged, 0}};
  // The filter takes two nets and a match with either is enough: net 5 is given as the first here
  // and as the second below.
  ASSERT_TRUE(gfFindAtPointInLineArray(pads, 0, false, 5.01f, 5, true, 5, 0, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitNet, 5);
  EXPECT_EQ(Hit().HitIndex, 1);

  LineArray trace = {{0, 0, round, 0, 0}, {0, 0, 2, flagged, 0}, {1, 0, 1, flagged, 0}};
  ASSERT_TRUE(
      gfFindAtPointInLineArray(trace, 0, false, 0.5f, 0.005f, true, 0, 5, &board, nullptr, false, false));
  EXPECT_EQ(Hit().HitNet, 5);
  EXPECT_FALSE(
      gfFindAtPointInLineArray(trace, 0, false, 0.5f, 0.005f, true, 6, 7, &board, nullptr, false, false));

  const std::vector<int32_t> segments = {1, 2};
  struct Case {
    float x, y;      // searched point
    int32_t net;     // net asked for
    int32_t record;  // draw found, 0 for none
    float cornerX;   // corner reported
  };
  for (const Case c :
       {Case{0.01f, 0, 5, 2, 0}, Case{0.99f, 0, 5, 2, 1}, Case{0.01f, 0, 6, 0, 0}, Case{0.01f, 0, 0, 2, 0}}) {
    SCOPED_TRACE(c.net);
    float cx = -1, cy = -1;
    EXPECT_EQ(gfFindTraceCorner(trace, segments, c.x, c.y, 0.05f, cx, cy, c.net), c.record);
    // The corner outputs are looked at only after a hit; a miss promises nothing about them.
    if (c.record != 0) {
      EXPECT_EQ(cx, c.cornerX);
      EXPECT_EQ(Hit().HitNet, 5);
    }
  }
}

// RoundApertures: a square pad is searched as a circle of its smaller half size, and the hit
// reports the aperture's own shape and full sizes.
TEST_F(LineSearchTest, RoundAperturesSearchPadsAsCircles) {
  const int32_t oblong = board.pfGetBoardShapeCode(qviShapesTypes::qvSTRectangle, 0.2f, 0.1f, 0, 0);
  LineArray lines = {{0, 0, oblong, 0, 0}, {5, 5, 3, 9, 0}};
  struct Case {
    float round;
    float x, y;
    bool hit;
  };
  // The half sizes are 0.1 and 0.05. As a circle of radius 0.05 the pad loses (5.09, 5), and also
  // (5.04, 5.04), which is about 0.057 from the centre though inside the rectangle.
  for (const Case c : {Case{0, 5.09f, 5, true}, Case{1, 5.09f, 5, false}, Case{1, 5.04f, 5, true},
                       Case{0, 5.04f, 5.04f, true}, Case{1, 5.04f, 5.04f, false}}) {
    SCOPED_TRACE(testing::Message() << c.round << " " << c.x << "," << c.y);
    LayersState().roundApertures = c.round;
    EXPECT_EQ(gfFindAtPointInLineArray(lines, 1, false, c.x, c.y, false, 0, 0, &board, nullptr, false, false),
              c.hit);
    if (c.hit) {
      EXPECT_EQ(Hit().HitShape, 2);
      EXPECT_FLOAT_EQ(Hit().PadWidth, 0.2f);
      EXPECT_FLOAT_EQ(Hit().PadHeight, 0.1f);
      EXPECT_EQ(Hit().TraceWidth, 0);
      EXPECT_EQ(Hit().HitPen, 3);
    }
  }
}

// Draws drawn with an arc definition aperture are arcs: the through-point search skips them.
TEST_F(LineSearchTest, ThroughPointSkipsDrawsOfAnArcDefinition) {
  Primitive3Entry arc;
  arc.Kind = primkind::kArcDefinition;
  arc.D1 = 0.02f;
  board.pfShapeTables().Primitives3.push_back(arc);
  // Codes from 90000 on count through this table, so the entry just added has the code 90000 plus
  // its index. It must be computed after the push.
  const int32_t arcCode = 90000 + static_cast<int32_t>(board.pfShapeTables().Primitives3.size()) - 1;
  // Two parallel traces differ in aperture alone. Finding the one at Y = 1 shows that the skipping
  // ends with the next aperture select.
  LineArray lines = {{0, 0, arcCode, 0, 0}, {0, 0, 2, 6, 0}, {2, 0, 1, 6, 0},
                     {0, 0, round, 0, 0},   {0, 1, 2, 6, 0}, {2, 1, 1, 6, 0}};
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1, 0, &board, nullptr, 0.01f), 0);
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1, 1, &board, nullptr, 0.01f), 5);
  EXPECT_EQ(Hit().HitAperture, round);
  EXPECT_FLOAT_EQ(Hit().TraceWidth, 0.02f);
  EXPECT_FLOAT_EQ(Hit().HitX, 1);
}

// Removed records are neither pads nor traces nor vertices to a search.
TEST_F(LineSearchTest, RemovedRecordsAreNotFound) {
  // The removed mark is a bit added to the pen code, so these no longer equal the plain codes 1, 2
  // and 3. Each probe below aims at a place where the unmarked record would be hit.
  LineArray lines = {{0, 0, square, 0, 0},
                     {1, 1, 3 | pen::kRemoved, 4, 0},
                     {0, 0, 2 | pen::kRemoved, 4, 0},
                     {2, 0, 1 | pen::kRemoved, 4, 0}};
  EXPECT_FALSE(gfFindAtPointInLineArray(lines, 1, false, 1, 1, false, 0, 0, &board, nullptr, false, false));
  EXPECT_FALSE(gfFindAtPointInLineArray(lines, 1, false, 2, 0, false, 0, 0, &board, nullptr, false, false));
  EXPECT_EQ(gfFindTraceThroughPoint(lines, 1, 0, &board, nullptr, 0.01f), 0);
  const std::vector<int32_t> all = {0, 1, 2, 3};
  float cx = 0, cy = 0;
  EXPECT_EQ(gfFindTraceCorner(lines, all, 2, 0, 0.05f, cx, cy, 0), 0);
  EXPECT_EQ(gfFindCrossingTrace(lines, all, 1, -1, 1, 1, &board, nullptr), 0);
}

// The corner index answers as the walk does: the same record, corner and hit segment for points
// near corners, between them and far off, for one net and any net, on paths of several draws
// with apertures, pads and flagged nets among them, and for reaches that are not finite.
TEST_F(LineSearchTest, TraceCornerIndexAnswersAsTheWalk) {
  // A fixed seed makes every run use the same paths and probes, so a failing probe number can be
  // repeated.
  std::mt19937 random(131);
  std::uniform_real_distribution<float> place(0, 2), step(-0.05f, 0.05f);
  LineArray lines = {{0, 0, round, 0, 0}};
  for (int path = 0; path < 300; ++path) {
    const int32_t net = 1 + static_cast<int32_t>(random() % 40);
    const int32_t id = path % 7 == 0 ? net | pen::kNetFlag : net;
    if (path % 11 == 0) lines.push_back({place(random), place(random), path % 2 ? round : square, 0, 0});
    if (path % 13 == 0) lines.push_back({place(random), place(random), pen::kFlash, net, 0});
    float x = place(random), y = place(random);
    lines.push_back({x, y, pen::kMove, id, 0});
    for (int d = 0, draws = 1 + static_cast<int>(random() % 3); d < draws; ++d) {
      x += step(random);
      y += step(random);
      // On every 17th path the draws have another net than their move, so a mix-up of which record
      // supplies the net would show.
      lines.push_back({x, y, pen::kDraw, path % 17 == 0 ? net + 1 : id, 0});
    }
  }
  std::vector<int32_t> segments;
  // Flashes are left out of the list, while aperture selects stay in, so both searches have to
  // pass over records that are not part of a trace.
  for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i)
    if (lines[static_cast<size_t>(i)].Pen != pen::kFlash) segments.push_back(i);
  const TraceCornerIndex index(lines, segments);
  int found = 0;
  for (int probe = 0; probe < 3000; ++probe) {
    const LineRecord& near = lines[1 + random() % (lines.size() - 1)];
    const bool onCorner = probe % 3 != 0;
    // Two probes in three lie within 0.01 of a record's point in X and Y. The others range from
    // -0.1 to 2.3 and so also fall outside the area where paths start.
    const float x = onCorner ? near.X + step(random) / 5 : place(random) * 1.2f - 0.1f;
    const float y = onCorner ? near.Y + step(random) / 5 : place(random) * 1.2f - 0.1f;
    // The finite reach cycles from 0.002 to 0.042. Every 500th probe has an infinite one, and
    // since 500 is a multiple of 4, those probes ask for any net.
    const float radius = probe % 500 == 0 ? std::numeric_limits<float>::infinity() : 0.002f + (probe % 5) * 0.01f;
    const int32_t net = probe % 4 == 0 ? 0 : 1 + static_cast<int32_t>(random() % 40);
    SCOPED_TRACE(probe);
    // The two searches get different starting values, so a corner that neither of them wrote could
    // not compare as equal.
    float walkX = -1, walkY = -1, indexX = -2, indexY = -2;
    const int32_t walked = gfFindTraceCorner(lines, segments, x, y, radius, walkX, walkY, net);
    const HitRecord walkHit = Hit();
    // Without this reset the index could pass on the values the walk left in the shared hit
    // record.
    Hit() = HitRecord{};
    const int32_t indexed = index.Find(lines, x, y, radius, indexX, indexY, net);
    ASSERT_EQ(indexed, walked);
    if (walked == 0) continue;
    ++found;
    EXPECT_EQ(indexX, walkX);
    EXPECT_EQ(indexY, walkY);
    EXPECT_EQ(Hit().SegStartX, walkHit.SegStartX);
    EXPECT_EQ(Hit().SegStartY, walkHit.SegStartY);
    EXPECT_EQ(Hit().SegEndX, walkHit.SegEndX);
    EXPECT_EQ(Hit().HitNet, walkHit.HitNet);
  }
  EXPECT_GT(found, 300);  // the cases find corners, not only misses
  float cx = 0, cy = 0;
  // A coordinate that is not a number must end as a miss.
  EXPECT_EQ(index.Find(lines, std::nanf(""), 1, 0.1f, cx, cy, 0), 0);
}

}  // namespace
}  // namespace qsb
